#pragma once
// The persistent key-value store: one SQLite file holding the table
// kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) in WAL mode. Writes go into an open
// transaction and flush() commits it, so whatever was flushed survives the process being killed
// at any later moment. Keys and values are always bound as parameters.
//
// A file that is not a valid store (garbage, truncated, another schema) is never written to: it is
// renamed to "<file>.broken-<timestamp>" (with its "-wal" beside it) and a fresh store takes its
// place.

#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteKeyValueStore : public KeyValueStore {
public:
    // Opens or creates the store at `path` (creating its folder). nullptr, logged, when the file
    // cannot be used at all (no permission, locked by another process, a folder in the way).
    static std::unique_ptr<SqliteKeyValueStore> open(const std::string& path);
    // $XDG_DATA_HOME/qorvaden/profile.db, or ~/.local/share/qorvaden/profile.db without it.
    static std::string defaultPath();

    // Commits what was written since the last flush.
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::string get(std::string_view key) const override;
    void set(std::string_view key, std::string_view value) override;
    void flush() override;
    std::vector<Entry> entries() const override;

    const std::string& path() const { return m_path; }
    // Where a broken file found at open() was moved to; empty when none was.
    const std::string& movedAsideTo() const { return m_movedAsideTo; }

private:
    SqliteKeyValueStore(std::string path, sqlite3* db);
    bool prepare();
    bool exec(const char* sql);

    std::string m_path;
    std::string m_movedAsideTo;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_list = nullptr;
    bool m_inTransaction = false;
};

// The store the game runs on: the SQLite file at `path` (the default path when empty), or, when
// that cannot be opened, an in-memory store so the game still runs (logged as an error: nothing
// will be saved).
std::unique_ptr<KeyValueStore> openProfileStore(const std::string& path = {});

}  // namespace engine
