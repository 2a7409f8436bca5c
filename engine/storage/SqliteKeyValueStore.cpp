#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;

// What open() learns about an existing file before it trusts it.
enum class Verdict { Usable, Broken, Unavailable };

std::string sqliteError(sqlite3* db, std::string_view what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

bool isBrokenCode(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs `sql` and collects the first column of every row. Returns the sqlite result code.
int queryColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        rows.emplace_back(text ? text : "");
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Checks the table layout: either no table at all (a new or empty file) or exactly our kv table.
Verdict checkSchema(sqlite3* db) {
    std::vector<std::string> tables;
    int rc = queryColumn(
        db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
        tables);
    if (rc != SQLITE_OK) {
        return isBrokenCode(rc) ? Verdict::Broken : Verdict::Unavailable;
    }
    if (tables.empty()) {
        return Verdict::Usable;
    }
    if (tables.size() != 1 || tables[0] != "kv") {
        return Verdict::Broken;
    }
    std::vector<std::string> columns;
    rc = queryColumn(db,
                     "SELECT name || ':' || upper(type) || ':' || \"notnull\" || ':' || pk "
                     "FROM pragma_table_info('kv') ORDER BY cid",
                     columns);
    if (rc != SQLITE_OK) {
        return isBrokenCode(rc) ? Verdict::Broken : Verdict::Unavailable;
    }
    const std::vector<std::string> expected = {"key:TEXT:1:1", "value:TEXT:1:0"};
    return columns == expected ? Verdict::Usable : Verdict::Broken;
}

// Looks at an existing file without changing it (beyond what SQLite's own recovery of a WAL left
// by a killed process does, which is exactly what should happen to a good store).
Verdict inspect(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    Verdict verdict = Verdict::Usable;
    if (rc != SQLITE_OK) {
        verdict = isBrokenCode(rc) ? Verdict::Broken : Verdict::Unavailable;
        Log::warning(sqliteError(db, "store: cannot open " + path));
    } else {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        std::vector<std::string> result;
        rc = queryColumn(db, "PRAGMA quick_check", result);
        if (rc != SQLITE_OK) {
            verdict = isBrokenCode(rc) ? Verdict::Broken : Verdict::Unavailable;
            Log::warning(sqliteError(db, "store: cannot check " + path));
        } else if (result != std::vector<std::string>{"ok"}) {
            verdict = Verdict::Broken;
            Log::warning("store: " + path + " fails its integrity check");
        } else {
            verdict = checkSchema(db);
            if (verdict == Verdict::Broken) {
                Log::warning("store: " + path + " does not hold the key-value table");
            }
        }
    }
    sqlite3_close_v2(db);
    return verdict;
}

std::string timestamp() {
    const LocalTime t = Clock::current().localTime();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

// Renames the broken file (and its write-ahead log) to a name that is not taken yet. Returns the
// new name, or empty when the file could not be moved; then nothing may be written at `path`.
std::string moveAside(const std::string& path) {
    const std::string base = path + ".broken-" + timestamp();
    std::string target = base;
    std::error_code error;
    for (int n = 2; fs::exists(target, error) || fs::exists(target + "-wal", error); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, error);
    if (error) {
        Log::error("store: cannot move the broken " + path + " aside: " + error.message());
        return {};
    }
    if (fs::exists(path + "-wal", error)) {
        fs::rename(path + "-wal", target + "-wal", error);
    }
    // The shared-memory index is rebuilt from the log; a stale one must not meet the fresh file.
    fs::remove(path + "-shm", error);
    Log::error("store: " + path + " was not a valid store; moved to " + target +
               ", starting a fresh one");
    return target;
}

}  // namespace

std::string SqliteKeyValueStore::defaultPath() {
    fs::path base;
    // Relative values are to be ignored, as the XDG base-directory rules say.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = fs::current_path();
    }
    const fs::path folder = base / "qorvaden";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        Log::warning("store: cannot create " + folder.string() + ": " + error.message());
    }
    return (folder / "profile.db").string();
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::open(const std::string& path) {
    std::error_code error;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, error);
    }

    std::string movedTo;
    if (fs::is_regular_file(path, error) && fs::file_size(path, error) > 0) {
        switch (inspect(path)) {
            case Verdict::Usable:
                break;
            case Verdict::Broken:
                movedTo = moveAside(path);
                if (movedTo.empty())
                    return nullptr;
                break;
            case Verdict::Unavailable:
                return nullptr;
        }
    }

    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Log::error(sqliteError(db, "store: cannot open " + path));
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(path, db));
    store->m_movedAsideTo = movedTo;
    if (!store->prepare()) {
        return nullptr;
    }
    return store;
}

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, sqlite3* db)
    : m_path(std::move(path)), m_db(db) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    flush();
    sqlite3_finalize(m_select);
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_list);
    sqlite3_close_v2(m_db);
}

bool SqliteKeyValueStore::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        Log::error("store: " + m_path + ": " + sql + ": " + (message ? message : "?"));
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::prepare() {
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // NORMAL in WAL mode: a commit is in the log before COMMIT returns, so it survives the process
    // dying; only a power cut can take back the last commits, and never corrupts the file. FULL
    // would fsync on every one of a save's hundreds of flushes.
    std::vector<std::string> mode;
    if (queryColumn(m_db, "PRAGMA journal_mode = WAL", mode) != SQLITE_OK || mode.empty() ||
        mode[0] != "wal") {
        Log::error(sqliteError(m_db, "store: cannot switch " + m_path + " to WAL"));
        return false;
    }
    if (!exec("PRAGMA synchronous = NORMAL") ||
        !exec(
            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")) {
        return false;
    }
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&m_select, "SELECT value FROM kv WHERE key = ?1"},
        {&m_upsert,
         "INSERT INTO kv(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&m_list, "SELECT key, value FROM kv ORDER BY key"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(m_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) !=
            SQLITE_OK) {
            Log::error(sqliteError(m_db, "store: cannot prepare statements on " + m_path));
            return false;
        }
    }
    return true;
}

std::string SqliteKeyValueStore::get(std::string_view key) const {
    std::string value;
    sqlite3_bind_text(m_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(m_select);
    if (rc == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(m_select, 0));
        const int size = sqlite3_column_bytes(m_select, 0);
        if (text && size > 0)
            value.assign(text, static_cast<size_t>(size));
    } else if (rc != SQLITE_DONE) {
        Log::warnOnce("store-read:" + m_path, sqliteError(m_db, "store: cannot read " + m_path));
    }
    sqlite3_reset(m_select);
    sqlite3_clear_bindings(m_select);
    return value;
}

void SqliteKeyValueStore::set(std::string_view key, std::string_view value) {
    if (!m_inTransaction) {
        m_inTransaction = exec("BEGIN IMMEDIATE");
    }
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(m_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (sqlite3_step(m_upsert) != SQLITE_DONE) {
        Log::warnOnce("store-write:" + m_path, sqliteError(m_db, "store: cannot write " + m_path));
    }
    sqlite3_reset(m_upsert);
    sqlite3_clear_bindings(m_upsert);
}

void SqliteKeyValueStore::flush() {
    if (!m_inTransaction) {
        return;
    }
    if (!exec("COMMIT")) {
        // A failed COMMIT may leave the transaction open (busy) or roll it back (I/O error);
        // SQLite knows which.
        m_inTransaction = sqlite3_get_autocommit(m_db) == 0;
        return;
    }
    m_inTransaction = false;
}

std::vector<KeyValueStore::Entry> SqliteKeyValueStore::entries() const {
    std::vector<Entry> all;
    int rc;
    while ((rc = sqlite3_step(m_list)) == SQLITE_ROW) {
        const auto* key = static_cast<const char*>(sqlite3_column_blob(m_list, 0));
        const int keySize = sqlite3_column_bytes(m_list, 0);
        const auto* value = static_cast<const char*>(sqlite3_column_blob(m_list, 1));
        const int valueSize = sqlite3_column_bytes(m_list, 1);
        all.emplace_back(
            key ? std::string(key, static_cast<size_t>(keySize)) : std::string(),
            value ? std::string(value, static_cast<size_t>(valueSize)) : std::string());
    }
    if (rc != SQLITE_DONE) {
        Log::warnOnce("store-list:" + m_path, sqliteError(m_db, "store: cannot list " + m_path));
    }
    sqlite3_reset(m_list);
    return all;
}

std::unique_ptr<KeyValueStore> openProfileStore(const std::string& path) {
    const std::string file = path.empty() ? SqliteKeyValueStore::defaultPath() : path;
    if (auto store = SqliteKeyValueStore::open(file)) {
        return store;
    }
    Log::error("store: running without a saved profile; nothing will be kept after exit");
    return std::make_unique<MemoryKeyValueStore>();
}

}  // namespace engine
