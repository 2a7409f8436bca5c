#pragma once
// The persistent key-value store: one SQLite file holding the table
// kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) in WAL mode. Writes are kept in memory
// and flush() commits them in one transaction, so whatever was flushed survives the process being
// killed at any later moment. Keys and values are always bound as parameters.
//
// A file that is not a valid store (garbage, truncated, damaged, another schema) is never written
// to: it is renamed to "<file>.broken-<timestamp>" (with its "-wal" beside it) and a fresh store
// takes its place.
//
// When a flush cannot reach the file (a full disk, a read-only file, a lock held elsewhere) the
// values stay in memory, the player is told once, and every later flush tries again.

#include <map>
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveReport.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteKeyValueStore : public KeyValueStore {
public:
    // Opens or creates the store at `path` (creating its folder). nullptr when the file cannot
    // be used at all (no permission, locked by another process, a folder in the way): the reason
    // goes to `whyNot` when given, else to the log.
    static std::unique_ptr<SqliteKeyValueStore> open(const std::string& path,
                                                     std::string* whyNot = nullptr);
    // $XDG_DATA_HOME/qorvaden/profile.db, or ~/.local/share/qorvaden/profile.db without it.
    static std::string defaultPath();

    // Commits what was written since the last flush; says so when that fails.
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::string get(std::string_view key) const override;
    void set(std::string_view key, std::string_view value) override;
    void flush() override;
    std::vector<Entry> entries() const override;
    bool savesFailed() const override { return m_report.everFailed(); }

    // False while flushes do not reach the file.
    bool saving() const { return m_report.saving(); }
    // Caps the file at `pages` database pages (no lower than it is now): a full disk in
    // miniature, for tests.
    void setPageLimit(int pages);

    const std::string& path() const { return m_path; }
    // Where a broken file found at open() was moved to; empty when none was.
    const std::string& movedAsideTo() const { return m_movedAsideTo; }

private:
    // One SQLite connection with the store's statements prepared on it.
    struct Connection {
        sqlite3* db = nullptr;
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* list = nullptr;
        void close();
    };

    explicit SqliteKeyValueStore(std::string path);
    // Opens the file (read-only when it may not be written) and prepares `connection` on it.
    bool connect(Connection& connection, std::string& whyNot) const;
    // Sets `connection` up on `db` (taking it over); the reason when it cannot be used.
    bool prepare(sqlite3* db, Connection& connection, std::string& whyNot) const;
    // Writes every pending value in one transaction; the reason when it could not.
    bool commitPending(std::string& reason);
    // Replaces a read-only connection by a writable one once the file allows it.
    bool reopenWritable(std::string& reason);

    std::string m_path;
    std::string m_movedAsideTo;
    Connection m_connection;
    bool m_readOnly = false;
    int m_pageLimit = 0;
    // Written since the last successful commit; reads look here first.
    std::map<std::string, std::string, std::less<>> m_pending;
    SaveReport m_report;
};

// The store the game runs on: the SQLite file at `path` (the default path when empty), or, when
// that cannot be opened, an in-memory store so the game still runs (it says that progress is not
// being saved, and why).
std::unique_ptr<KeyValueStore> openProfileStore(const std::string& path = {});

}  // namespace engine
