#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";

// What open() learns about an existing file before it trusts it.
enum class Verdict { Usable, Broken, Unavailable };

// SQLite's message, with the system's when a system call failed.
std::string describe(sqlite3* db) {
    if (db == nullptr) {
        return "out of memory";
    }
    std::string text = sqlite3_errmsg(db);
    const int extended = sqlite3_extended_errcode(db);
    const int code = extended & 0xFF;
    if (const int err = sqlite3_system_errno(db);
        err != 0 && (code == SQLITE_IOERR || code == SQLITE_CANTOPEN)) {
        text += std::string(" (") + std::strerror(err) + ")";
    } else if (extended != code) {
        text += " (SQLite code " + std::to_string(extended) + ")";
    }
    return text;
}

// Whether the file system holding `path` has next to no room left. An I/O error does not always
// keep the system's error (a full disk met while growing the log's index, for one), so the disk
// is asked.
bool diskFull(const std::string& path) {
    struct statvfs disk {};
    const std::string folder = fs::path(path).parent_path().string();
    if (::statvfs(folder.empty() ? "." : folder.c_str(), &disk) != 0) {
        return false;
    }
    constexpr unsigned long long kRoomForASave = 256 * 1024;
    return static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < kRoomForASave;
}

// Why a write did not reach the file, in the player's terms where the cause is a common one.
std::string writeFailure(sqlite3* db, const std::string& path) {
    const int code = sqlite3_extended_errcode(db) & 0xFF;
    const int err = sqlite3_system_errno(db);
    if (code == SQLITE_FULL ||
        (code == SQLITE_IOERR && (err == ENOSPC || err == EDQUOT || diskFull(path)))) {
        return "the disk holding " + path + " is full";
    }
    if (code == SQLITE_READONLY) {
        return path + " is read-only";
    }
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        return path + " is locked by another program";
    }
    return "cannot write " + path + ": " + describe(db);
}

// Whether a failure while reading an existing file comes from its bytes rather than from where it
// lives. Only the latter may keep a file in place: a file that is never moved and never usable
// would leave the player without saving at every start ("unsupported file format", for one, is a
// plain error code, not a corruption one).
bool isBrokenCode(int code) {
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_NOLFS:
        case SQLITE_AUTH:
        case SQLITE_PERM:
            return false;
        default:
            return true;
    }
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

// Checks the schema: either nothing at all (a new or empty file) or exactly the kv table as the
// store creates it, with its key index and nothing else. A trigger, view or other index would
// change what the store's own statements do.
Verdict checkSchema(sqlite3* db, std::string& detail) {
    std::vector<std::string> objects;
    int rc = queryColumn(db,
                         "SELECT type || ' ' || name || ' ' || tbl_name || ' ' || ifnull(sql, '') "
                         "FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_stat%' ESCAPE '\\' "
                         "ORDER BY name",
                         objects);
    if (rc != SQLITE_OK) {
        detail = describe(db);
        return isBrokenCode(rc) ? Verdict::Broken : Verdict::Unavailable;
    }
    const std::vector<std::string> expected = {std::string("table kv kv ") + kCreateTable,
                                               "index sqlite_autoindex_kv_1 kv "};
    if (objects.empty() || objects == expected) {
        return Verdict::Usable;
    }
    detail = "it does not hold the key-value table alone";
    return Verdict::Broken;
}

// What the store needs of a database header. Bytes 18 and 19 are its write and read format
// versions, 1 (rollback journal) or 2 (write-ahead log) in every file SQLite writes: a damaged
// write version above 2 leaves the file readable but makes SQLite refuse every write to it, so a
// profile kept in that state would silently stop saving. Bytes 56..59 name the text encoding: the
// store writes UTF-8 (1; 0 in a file without tables yet) and reads its values byte for byte, so
// a file that says UTF-16 would hand back every value in another encoding.
bool hasUsableHeader(const std::string& path, std::string& detail) {
    constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    std::ifstream in(path, std::ios::binary);
    unsigned char header[60] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::string_view(reinterpret_cast<const char*>(header), kMagic.size()) != kMagic)
        return true;  // not a whole database header: SQLite's own open says what is wrong
    const auto isKnown = [](unsigned char version) { return version == 1 || version == 2; };
    if (!isKnown(header[18]) || !isKnown(header[19])) {
        detail = "its header names a file format that cannot be written";
        return false;
    }
    const unsigned encoding = (unsigned{header[56]} << 24) | (unsigned{header[57]} << 16) |
                              (unsigned{header[58]} << 8) | unsigned{header[59]};
    if (encoding > 1) {
        detail = "its text is not stored as UTF-8";
        return false;
    }
    return true;
}

// Looks at an existing file without changing it (SQLite's recovery of a log left by a killed
// process only rebuilds the log's index). `detail` says what is wrong when it is not usable.
Verdict inspect(const std::string& path, std::string& detail) {
    if (!hasUsableHeader(path, detail))
        return Verdict::Broken;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    Verdict verdict = Verdict::Usable;
    if (rc != SQLITE_OK) {
        verdict = isBrokenCode(rc) ? Verdict::Broken : Verdict::Unavailable;
        detail = describe(db);
    } else {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Closing the last connection copies the log into the file; a file that turns out broken
        // must move aside as it was found, with its log beside it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // The full check: quick_check passes a key index that no longer matches the table, and
        // reading through such an index finds nothing (money 0) while the next save adds a
        // second row under the same key. A profile is a few pages, so the cost is nothing.
        std::vector<std::string> result;
        rc = queryColumn(db, "PRAGMA integrity_check", result);
        if ((rc & 0xFF) == SQLITE_NOMEM) {
            // Out of memory twice in a row on a file of a few pages: the bytes ask for more
            // than any profile needs (a record claiming gigabytes), so the file is broken.
            result.clear();
            rc = queryColumn(db, "PRAGMA integrity_check", result);
        }
        if ((rc & 0xFF) == SQLITE_NOMEM) {
            verdict = Verdict::Broken;
            detail = "checking it takes more memory than any profile needs";
        } else if (rc != SQLITE_OK) {
            verdict = isBrokenCode(rc) ? Verdict::Broken : Verdict::Unavailable;
            detail = describe(db);
        } else if (result != std::vector<std::string>{"ok"}) {
            verdict = Verdict::Broken;
            detail = "it fails the integrity check";
        } else {
            verdict = checkSchema(db, detail);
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
std::string moveAside(const std::string& path, const std::string& detail, std::string& whyNot) {
    const std::string base = path + ".broken-" + timestamp();
    std::string target = base;
    std::error_code error;
    for (int n = 2; fs::exists(target, error) || fs::exists(target + "-wal", error); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, error);
    if (error) {
        whyNot =
            path + " is damaged (" + detail + ") and cannot be moved aside: " + error.message();
        return {};
    }
    if (fs::exists(path + "-wal", error)) {
        fs::rename(path + "-wal", target + "-wal", error);
    }
    // The shared-memory index is rebuilt from the log; a stale one must not meet the fresh file.
    fs::remove(path + "-shm", error);
    Log::error("store: " + path + " was not a valid store (" + detail + "); moved to " + target +
               ", starting a fresh one");
    return target;
}

bool execQuiet(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

void SqliteKeyValueStore::Connection::close() {
    sqlite3_finalize(select);
    sqlite3_finalize(upsert);
    sqlite3_finalize(list);
    sqlite3_close_v2(db);
    *this = Connection();
}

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

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::open(const std::string& path,
                                                               std::string* whyNot) {
    std::string reason;
    auto fail = [&](std::string text) -> std::unique_ptr<SqliteKeyValueStore> {
        if (whyNot) {
            *whyNot = std::move(text);
        } else {
            Log::error("store: " + text);
        }
        return nullptr;
    };

    std::error_code error;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, error);
    }

    std::string movedTo;
    if (fs::is_regular_file(path, error) && fs::file_size(path, error) > 0) {
        std::string detail;
        switch (inspect(path, detail)) {
            case Verdict::Usable:
                break;
            case Verdict::Broken:
                movedTo = moveAside(path, detail, reason);
                if (movedTo.empty())
                    return fail(reason);
                break;
            case Verdict::Unavailable:
                return fail("cannot open " + path + ": " + detail);
        }
    }

    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(path));
    store->m_movedAsideTo = movedTo;
    if (!store->connect(store->m_connection, reason)) {
        return fail(reason);
    }
    // SQLite opens a file it may not write read-only. The profile is still read, so the game
    // goes on with the player's progress; flushes keep trying to get write access.
    store->m_readOnly = sqlite3_db_readonly(store->m_connection.db, "main") == 1;
    if (store->m_readOnly) {
        store->m_report.failed(path + " is read-only");
    }
    return store;
}

SqliteKeyValueStore::SqliteKeyValueStore(std::string path) : m_path(std::move(path)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    flush();
    if (!m_pending.empty()) {
        Log::error("store: " + std::to_string(m_pending.size()) + " changed values of " + m_path +
                   " could not be saved and are lost");
    }
    m_connection.close();
}

bool SqliteKeyValueStore::prepare(sqlite3* db, Connection& connection, std::string& whyNot) const {
    Connection c;
    c.db = db;
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (m_pageLimit > 0) {
        execQuiet(db, ("PRAGMA max_page_count = " + std::to_string(m_pageLimit)).c_str());
    }
    // NORMAL in WAL mode: a commit is in the log before COMMIT returns, so it survives the process
    // dying; only a power cut can take back the last commits, and never corrupts the file. FULL
    // would fsync on every one of a save's hundreds of flushes.
    std::vector<std::string> mode;
    const char* step = "switch to WAL";
    bool ok = queryColumn(db, "PRAGMA journal_mode = WAL", mode) == SQLITE_OK && !mode.empty() &&
              mode[0] == "wal";
    if (ok) {
        step = "set it up";
        ok = execQuiet(db, "PRAGMA synchronous = NORMAL");
    }
    if (ok) {
        // Only a new file lacks the table (open() checked the schema of every other one); a
        // read-only connection must not even try to write it.
        std::vector<std::string> tables;
        ok = queryColumn(db, "SELECT name FROM sqlite_schema WHERE name = 'kv'", tables) ==
             SQLITE_OK;
        if (ok && tables.empty()) {
            step = "create its table";
            ok = execQuiet(db, kCreateTable);
        }
    }
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&c.select, "SELECT value FROM kv WHERE key = ?1"},
        {&c.upsert,
         "INSERT INTO kv(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&c.list, "SELECT key, value FROM kv ORDER BY key"},
    };
    for (const auto& s : statements) {
        if (!ok)
            break;
        step = "prepare its statements";
        ok = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) ==
             SQLITE_OK;
    }
    if (!ok) {
        whyNot = "cannot " + std::string(step) + " on " + m_path + ": " + describe(db);
        c.close();
        return false;
    }
    connection = c;
    return true;
}

bool SqliteKeyValueStore::connect(Connection& connection, std::string& whyNot) const {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(m_path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        whyNot = "cannot open " + m_path + ": " + describe(db);
        sqlite3_close_v2(db);
        return false;
    }
    return prepare(db, connection, whyNot);
}

std::string SqliteKeyValueStore::get(std::string_view key) const {
    if (auto it = m_pending.find(key); it != m_pending.end()) {
        return it->second;
    }
    std::string value;
    sqlite3_stmt* select = m_connection.select;
    if (select == nullptr) {
        return value;
    }
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(select, 0));
        const int size = sqlite3_column_bytes(select, 0);
        if (text && size > 0)
            value.assign(text, static_cast<size_t>(size));
    } else if (rc != SQLITE_DONE) {
        Log::warnOnce("store-read:" + m_path,
                      "store: cannot read " + m_path + ": " + describe(m_connection.db));
    }
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    return value;
}

void SqliteKeyValueStore::set(std::string_view key, std::string_view value) {
    m_pending.insert_or_assign(std::string(key), std::string(value));
}

bool SqliteKeyValueStore::commitPending(std::string& reason) {
    sqlite3* db = m_connection.db;
    sqlite3_stmt* upsert = m_connection.upsert;
    if (db == nullptr) {
        reason = m_path + " can no longer be opened";
        return false;
    }
    bool ok = execQuiet(db, "BEGIN IMMEDIATE");
    for (auto it = m_pending.begin(); ok && it != m_pending.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        ok = sqlite3_step(upsert) == SQLITE_DONE;
        if (!ok) {
            reason = writeFailure(db, m_path);
        }
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
    }
    if (ok && !execQuiet(db, "COMMIT")) {
        ok = false;
    }
    if (!ok) {
        if (reason.empty()) {
            reason = writeFailure(db, m_path);
        }
        // A failed statement or COMMIT may leave the transaction open; the values are still
        // pending, so nothing of it is kept.
        if (sqlite3_get_autocommit(db) == 0) {
            execQuiet(db, "ROLLBACK");
        }
    }
    return ok;
}

bool SqliteKeyValueStore::reopenWritable(std::string& reason) {
    reason = m_path + " is read-only";
    if (::access(m_path.c_str(), W_OK) != 0) {
        return false;
    }
    // The old connection goes first: connections of one process share SQLite's per-file state,
    // and a new one beside the read-only one stays unable to write.
    m_connection.close();
    // SQLite made the log and its index with the file's mode of then, read-only; without write
    // access to the index the file stays read-only for every connection.
    struct stat file {};
    if (::stat(m_path.c_str(), &file) == 0) {
        for (const char* suffix : {"-wal", "-shm"}) {
            const std::string companion = m_path + suffix;
            if (::access(companion.c_str(), F_OK) == 0 && ::access(companion.c_str(), W_OK) != 0) {
                ::chmod(companion.c_str(), file.st_mode & 0777);
            }
        }
    }
    if (connect(m_connection, reason)) {
        if (sqlite3_db_readonly(m_connection.db, "main") == 0) {
            m_readOnly = false;
            return true;
        }
        reason = m_path + " is read-only";
    } else {
        reason = m_path + " can no longer be opened";
    }
    return false;
}

void SqliteKeyValueStore::flush() {
    if (m_pending.empty()) {
        return;
    }
    std::string reason;
    if ((m_readOnly && !reopenWritable(reason)) || !commitPending(reason)) {
        // Each later flush tries again; while the cause lasts it should cost no waiting.
        if (m_connection.db) {
            sqlite3_busy_timeout(m_connection.db, 0);
        }
        m_report.failed(reason);
        return;
    }
    m_pending.clear();
    if (!m_report.saving()) {
        sqlite3_busy_timeout(m_connection.db, kBusyTimeoutMs);
    }
    m_report.succeeded();
}

void SqliteKeyValueStore::setPageLimit(int pages) {
    m_pageLimit = pages;
    if (m_connection.db)
        execQuiet(m_connection.db, ("PRAGMA max_page_count = " + std::to_string(pages)).c_str());
}

std::vector<KeyValueStore::Entry> SqliteKeyValueStore::entries() const {
    std::map<std::string, std::string, std::less<>> all;
    sqlite3_stmt* list = m_connection.list;
    int rc = SQLITE_DONE;
    while (list && (rc = sqlite3_step(list)) == SQLITE_ROW) {
        const auto* key = static_cast<const char*>(sqlite3_column_blob(list, 0));
        const int keySize = sqlite3_column_bytes(list, 0);
        const auto* value = static_cast<const char*>(sqlite3_column_blob(list, 1));
        const int valueSize = sqlite3_column_bytes(list, 1);
        all.insert_or_assign(
            key ? std::string(key, static_cast<size_t>(keySize)) : std::string(),
            value ? std::string(value, static_cast<size_t>(valueSize)) : std::string());
    }
    if (rc != SQLITE_DONE) {
        Log::warnOnce("store-list:" + m_path,
                      "store: cannot list " + m_path + ": " + describe(m_connection.db));
    }
    if (list)
        sqlite3_reset(list);
    for (const auto& [key, value] : m_pending) all.insert_or_assign(key, value);
    return {all.begin(), all.end()};
}

std::unique_ptr<KeyValueStore> openProfileStore(const std::string& path) {
    const std::string file = path.empty() ? SqliteKeyValueStore::defaultPath() : path;
    std::string whyNot;
    if (auto store = SqliteKeyValueStore::open(file, &whyNot)) {
        return store;
    }
    // The stored progress could not be read, so this run starts from a fresh profile; writing
    // that into the file later would overwrite the player's progress, so it is never tried.
    auto memory = std::make_unique<MemoryKeyValueStore>();
    memory->failSaves(whyNot + "; this run keeps its progress in memory only");
    return memory;
}

}  // namespace engine
