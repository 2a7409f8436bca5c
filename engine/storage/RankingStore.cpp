/*
 * Keeps one best score per name and tab in a SQLite table and turns a tab into the JSON text of
 * its leading rows plus one player's own standing. Opening tries the file, then a fresh file once
 * the unusable one has been moved aside, then an in-memory database. A store can exist without a
 * connection, so each query goes through a statement wrapper that reports failure instead of using
 * a null handle. Ranks are not stored; they are worked out on reading, and both ways of doing so
 * must order ties alike.
 */
#include "engine/storage/RankingStore.h"

#include <json/json.h>
#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS ranking(name TEXT NOT NULL, tab INTEGER NOT NULL, "
    "score INTEGER NOT NULL, PRIMARY KEY(name, tab))";
constexpr const char* kCheck = "SELECT name, tab, score FROM ranking LIMIT 1";

// A prepared statement that finalises itself.
class Statement {
public:
    // A null connection or a failed prepare leaves m_stmt null, which ok() reports; callers check
    // it before binding. Finalising a null statement does nothing, so the destructor needs no
    // test.
    Statement(sqlite3* db, const char* sql) {
        if (db == nullptr || sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    void bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view need not outlive the
        // bind. The explicit length is needed because a string_view may lack a terminating zero.
        sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    void bind(int index, long long value) { sqlite3_bind_int64(m_stmt, index, value); }
    int step() { return sqlite3_step(m_stmt); }
    long long integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    std::string text(int column) const {
        // The text is fetched before its byte count, because sqlite3_column_text may convert the
        // value and so change its size.
        const unsigned char* raw = sqlite3_column_text(m_stmt, column);
        return raw != nullptr
                   ? std::string(reinterpret_cast<const char*>(raw),
                                 static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)))
                   : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Opens the file and makes sure it holds our table; nullptr (and the connection closed) when it
// cannot be used.
sqlite3* openUsable(const std::string& path, std::string& reason) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still returns a handle, which holds the error message and has to
        // be closed; it is null only when SQLite could not allocate it.
        reason = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    char* error = nullptr;
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
        reason = error != nullptr ? error : "cannot create the table";
        sqlite3_free(error);
        sqlite3_close(db);
        return nullptr;
    }
    Statement check(db, kCheck);
    const int step = check.ok() ? check.step() : SQLITE_ERROR;
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

bool validTab(int tab) {
    return tab >= 0 && tab < RankingStore::kTabCount;
}

}  // namespace

RankingStore::RankingStore(sqlite3* db, std::string path, bool inMemory)
    : m_db(db), m_path(std::move(path)), m_inMemory(inMemory) {}

RankingStore::~RankingStore() {
    sqlite3_close(m_db);
}

std::unique_ptr<RankingStore> RankingStore::open(const std::string& path) {
    std::string reason;
    if (path != ":memory:") {
        std::error_code ec;
        const fs::path folder = fs::path(path).parent_path();
        // A bare file name has no parent folder, so there is nothing to create.
        if (!folder.empty())
            fs::create_directories(folder, ec);
        if (sqlite3* db = openUsable(path, reason))
            return std::unique_ptr<RankingStore>(new RankingStore(db, path, false));
        // Only a file of ours is moved aside; anything else in its place is left alone.
        if (fs::is_regular_file(path, ec)) {
            const std::string aside = path + ".broken";
            Log::warning("ranking file " + path + " is unusable (" + reason + "); moved to " +
                         aside);
            fs::rename(path, aside, ec);
            // If the rename failed, the unusable file is still at the path, so a second open is
            // pointless and the run falls through to memory.
            if (!ec) {
                if (sqlite3* db = openUsable(path, reason))
                    return std::unique_ptr<RankingStore>(new RankingStore(db, path, false));
            }
        }
        Log::warning("ranking file " + path + " cannot be used (" + reason +
                     "); the rankings of this run are kept in memory");
    }
    sqlite3* db = openUsable(":memory:", reason);
    // The store keeps the requested path even here; inMemory() tells that nothing is written to
    // it.
    return std::unique_ptr<RankingStore>(new RankingStore(db, path, true));
}

bool RankingStore::submit(std::string_view name, int tab, long long score) {
    if (name.empty() || !validTab(tab))
        return false;
    // The upsert compares and writes in one statement. With a best of 500, submitting 300 fails
    // the WHERE and changes no row, yet the step still ends in SQLITE_DONE, so the result is true;
    // submitting 700 replaces the 500.
    Statement insert(m_db,
                     "INSERT INTO ranking(name, tab, score) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(name, tab) DO UPDATE SET score = excluded.score "
                     "WHERE excluded.score > ranking.score");
    if (!insert.ok())
        return false;
    insert.bind(1, name);
    insert.bind(2, static_cast<long long>(tab));
    insert.bind(3, score);
    return insert.step() == SQLITE_DONE;
}

std::vector<RankingStore::Entry> RankingStore::top(int tab) const {
    std::vector<Entry> rows;
    if (!validTab(tab))
        return rows;
    Statement select(m_db,
                     "SELECT name, score FROM ranking WHERE tab = ?1 "
                     "ORDER BY score DESC, name ASC LIMIT ?2");
    if (!select.ok())
        return rows;
    select.bind(1, static_cast<long long>(tab));
    select.bind(2, static_cast<long long>(kRows));
    while (select.step() == SQLITE_ROW) {
        // The rank is the number of rows already collected plus one, so the first row gets 1.
        rows.push_back({static_cast<int>(rows.size()) + 1, select.text(0), select.integer(1)});
    }
    return rows;
}

RankingStore::Entry RankingStore::standing(std::string_view name, int tab) const {
    Entry own;
    if (name.empty() || !validTab(tab))
        return own;
    Statement score(m_db, "SELECT score FROM ranking WHERE tab = ?1 AND name = ?2");
    if (!score.ok())
        return own;
    score.bind(1, static_cast<long long>(tab));
    score.bind(2, name);
    if (score.step() != SQLITE_ROW)
        return own;
    own.name = std::string(name);
    own.score = score.integer(0);
    // Counts the rows that sort before this one under the same order as top(): higher scores, then
    // equal scores with a smaller name. With A 900, B 700 and C 700, two rows precede C, so its
    // order is 3. If this query fails, order stays 0 and rankingText shows no standing.
    Statement ahead(m_db,
                    "SELECT COUNT(*) FROM ranking WHERE tab = ?1 AND "
                    "(score > ?2 OR (score = ?2 AND name < ?3))");
    if (!ahead.ok())
        return own;
    ahead.bind(1, static_cast<long long>(tab));
    ahead.bind(2, own.score);
    ahead.bind(3, name);
    if (ahead.step() == SQLITE_ROW)
        own.order = static_cast<int>(ahead.integer(0)) + 1;
    return own;
}

std::string RankingStore::rankingText(std::string_view name, int tab) const {
    auto element = [](const Entry& entry) {
        Json::Value out(Json::objectValue);
        if (entry.order > 0) {
            out["order"] = entry.order;
            out["playerNameString"] = entry.name;
            // The cast picks one Json::Value constructor; where Json::Int64 is long, a plain long
            // long would be ambiguous.
            out["score"] = static_cast<Json::Int64>(entry.score);
        } else {
            out["order"] = Json::Value(Json::nullValue);
        }
        return out;
    };
    Json::Value list(Json::arrayValue);
    const std::vector<Entry> rows = top(tab);
    // Short tabs are padded with default entries, whose order 0 becomes null, so the player's own
    // standing is at index 5 however few rows exist.
    for (int i = 0; i < kRows; ++i)
        list.append(element(i < static_cast<int>(rows.size()) ? rows[i] : Entry{}));
    list.append(element(standing(name, tab)));
    Json::Value root(Json::objectValue);
    root["gameChartsSingleVos"] = list;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, root);
}

}  // namespace engine
