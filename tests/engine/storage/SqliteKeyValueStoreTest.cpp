/*
 * Exercises the SQLite key-value store on real files in temporary folders: round trips, visibility
 * of writes, the format on disk, damaged or foreign files, and the fallback to memory. Many tests
 * write through the store and then look at the same file through a second plain connection or as
 * raw bytes, so the result does not rest on the store's own reading. The damage tests prepare a
 * file, alter it, open it again and check where it was moved. Scopes and resets around a store
 * matter, because the file is complete without its log only once the store is closed.
 */
#include "engine/storage/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "TempFolder.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"

using engine::KeyValueStore;
using engine::SqliteKeyValueStore;

namespace {

// Runs one SQL text on a file with a plain connection and returns the first column of the rows.
std::vector<std::string> query(const std::string& file, const char* sql) {
    // Errors are not reported: a failed open or statement returns the rows gathered so far, so the
    // caller's comparison fails instead. The create flag lets otherSchema and otherColumns build a
    // new file through this function.
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK) {
        sqlite3_exec(
            db, sql,
            [](void* out, int, char** values, char**) {
                // SQLite passes a null pointer for an SQL NULL, and a std::string cannot be built
                // from one.
                static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] ? values[0]
                                                                                    : "NULL");
                // Any other return value would make sqlite3_exec stop after this row.
                return 0;
            },
            &rows, nullptr);
    }
    // Runs after a failed open too, since SQLite can hand back a handle even then; closing a null
    // one does nothing.
    sqlite3_close(db);
    return rows;
}

// The keys must stay distinct, because the test compares the row count with the size of this
// array. The explicit lengths 7 and 12 keep the bytes after the zero; without them the strings
// would end at "nul" and "before".
const std::pair<std::string, std::string> kAwkwardValues[] = {
    {"plain", "4999999"},
    {"negative", "-12"},
    {"quotes", "it's \"quoted\""},
    {"injection", "x'); DROP TABLE kv; --"},
    {"'; DELETE FROM kv; --", "a key that is SQL"},
    {"percent", "%d %s ?1 :name @x $y"},
    {"empty", ""},
    {"newline", "line one\nline two\r\n"},
    {"unicode", "NP0000 \xe5\x90\x8d\xe5\x89\x8d \xf0\x9f\x8e\xae"},
    {std::string("nul\0key", 7), std::string("before\0after", 12)},
    {"long", std::string(100000, 'z')},
};

}  // namespace

TEST(SqliteKeyValueStore, RoundTripsAwkwardTextAndReadsAbsentKeysAsEmpty) {
    TempFolder folder;
    auto store = SqliteKeyValueStore::open(folder.file("profile.db"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get("a"), "");
    for (const auto& [key, value] : kAwkwardValues) {
        store->set(key, value);
        EXPECT_EQ(store->get(key), value) << key;  // visible before the flush
    }
    store->flush();
    for (const auto& [key, value] : kAwkwardValues) {
        EXPECT_EQ(store->get(key), value) << key;
    }
    // A key cut at its zero byte would have been stored as "nul" and found here.
    EXPECT_EQ(store->get("nul"), "");
    // An empty value and an absent key both read as "", so only the count shows that "empty" has a
    // row. All 11 rows being there also shows that none of the SQL in the texts was run.
    EXPECT_EQ(query(folder.file("profile.db"), "SELECT count(*) FROM kv"),
              std::vector<std::string>{std::to_string(std::size(kAwkwardValues))});
}

TEST(SqliteKeyValueStore, FlushedValuesAreThereAfterReopening) {
    TempFolder folder;
    const std::string file = folder.file("profile.db");
    {
        auto store = SqliteKeyValueStore::open(file);
        ASSERT_NE(store, nullptr);
        store->set("a", "1");
        store->set("b", "2");
        store->flush();
        // Overwrites a value that is already in the file, so the second flush must replace the row
        // and not add one.
        store->set("a", "10");
        store->flush();
    }
    auto store = SqliteKeyValueStore::open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get("a"), "10");
    EXPECT_EQ(store->get("b"), "2");
    EXPECT_TRUE(store->movedAsideTo().empty());

    // The comparison depends on order: "a" comes before "b", and "a" appears once with its newer
    // value.
    const std::vector<KeyValueStore::Entry> expected = {{"a", "10"}, {"b", "2"}};
    EXPECT_EQ(store->entries(), expected);
}

TEST(SqliteKeyValueStore, TheFileIsTheDocumentedTableInWalMode) {
    TempFolder folder;
    const std::string file = folder.file("profile.db");
    {
        auto store = SqliteKeyValueStore::open(file);
        ASSERT_NE(store, nullptr);
        store->set("f", "6");
        store->flush();
    }
    // WAL mode is recorded in the file itself, so a new connection reports it without having set
    // it.
    EXPECT_EQ(query(file, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // SQLite keeps the text of the CREATE statement, so even a change of spacing in the column
    // list fails here.
    EXPECT_EQ(query(file, "SELECT sql FROM sqlite_schema WHERE name = 'kv'"),
              std::vector<std::string>{
                  "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"});
    EXPECT_EQ(query(file, "SELECT value FROM kv WHERE key = 'f'"), std::vector<std::string>{"6"});
}

TEST(SqliteKeyValueStore, UnflushedWritesStayInvisibleToOthersUntilTheFlush) {
    TempFolder folder;
    const std::string file = folder.file("profile.db");
    auto store = SqliteKeyValueStore::open(file);
    ASSERT_NE(store, nullptr);
    store->set("a", "1");
    // The answer "0" also shows that open has already created the table; without it the statement
    // would fail and give no row at all.
    EXPECT_EQ(query(file, "SELECT count(*) FROM kv"), std::vector<std::string>{"0"});
    store->flush();
    EXPECT_EQ(query(file, "SELECT count(*) FROM kv"), std::vector<std::string>{"1"});
}

namespace {

// Pairs a way of making a bad file with the name shown when its case fails. The function must
// leave a file that is not empty, because the test asserts that.
struct BrokenCase {
    const char* name;
    // Writes the bad file at the given path.
    void (*make)(const std::string& file);
};

// A SQLite file starts with a fixed 16-byte text, which these bytes do not match.
void garbage(const std::string& file) {
    TempFolder::write(file, std::string(5000, '\x5a') + "not a database at all");
}

void truncated(const std::string& file) {
    {
        auto store = SqliteKeyValueStore::open(file);
        // The values alone take 2000 * 64 = 128000 bytes, so the file has many pages and cutting
        // it in half removes real content.
        for (int i = 0; i < 2000; ++i) store->set("key" + std::to_string(i), std::string(64, 'v'));
        store->flush();
    }
    // Brings any rows still in the log into the main file, so that halving the file really loses
    // some of them.
    query(file, "PRAGMA wal_checkpoint(TRUNCATE)");
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// A sound database that lacks the kv table, so the content has to be judged and not just the
// file's health.
void otherSchema(const std::string& file) {
    query(file, "CREATE TABLE players(id INTEGER PRIMARY KEY, name TEXT)");
}

// The table name and column names are right, but value has another type and lacks NOT NULL, so
// finding a table called kv is not enough.
void otherColumns(const std::string& file) {
    query(file, "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER)");
}

// A header SQLite refuses as a format it does not know (schema format 9), not as damage.
void unknownFormat(const std::string& file) {
    {
        auto store = SqliteKeyValueStore::open(file);
        store->set("a", "1");
        store->flush();
    }
    std::string bytes = TempFolder::read(file);
    // The schema format is a big-endian number in bytes 44 to 47, so changing the last byte alone
    // makes it 9.
    bytes[47] = 9;
    TempFolder::write(file, bytes);
}

}  // namespace

TEST(SqliteKeyValueStore, ABrokenFileIsMovedAsideUntouched) {
    const BrokenCase cases[] = {{"garbage", garbage},
                                {"truncated", truncated},
                                {"other schema", otherSchema},
                                {"other columns", otherColumns},
                                {"unknown format", unknownFormat}};
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder.file("profile.db");
        c.make(file);
        // Leaves the main file as the only input, so no leftover log can cover the damage.
        // Removing a file that does not exist is not an error.
        std::filesystem::remove(file + "-wal");
        std::filesystem::remove(file + "-shm");
        const std::string before = TempFolder::read(file);
        ASSERT_FALSE(before.empty());

        // The count runs on from case to case, so only its growth during this open says anything.
        const int problems = engine::Log::problemCount();
        auto store = SqliteKeyValueStore::open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_GT(engine::Log::problemCount(), problems);

        const std::string moved = store->movedAsideTo();
        ASSERT_FALSE(moved.empty());
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(moved.rfind(file + ".broken-", 0), 0u) << moved;
        EXPECT_EQ(TempFolder::read(moved), before);

        // The fresh store works and is a real file.
        EXPECT_EQ(store->get("key1"), "");
        store->set("a", "1");
        store->flush();
        // Closes the store before the plain connection reads the file.
        store.reset();
        EXPECT_EQ(query(file, "SELECT value FROM kv WHERE key = 'a'"),
                  std::vector<std::string>{"1"});
        // Compared again because writing to the fresh store must not reach the file that was
        // moved.
        EXPECT_EQ(TempFolder::read(moved), before);
    }
}

TEST(SqliteKeyValueStore, ASecondBrokenFileNeverReplacesTheFirst) {
    // Both opens see the same moment, so a name built from the time alone would be the same twice.
    engine::Clock::setCurrent(std::make_shared<engine::FixedClock>(1798020930000));
    TempFolder folder;
    const std::string file = folder.file("profile.db");
    TempFolder::write(
        file, "first broken file, definitely not SQLite....................................");
    auto first = SqliteKeyValueStore::open(file);
    ASSERT_NE(first, nullptr);
    const std::string firstMoved = first->movedAsideTo();
    // The first store must let go of the file before its fresh database is overwritten with the
    // second broken content.
    first.reset();
    TempFolder::write(file,
                      "second broken file, also not SQLite.....................................");
    auto second = SqliteKeyValueStore::open(file);
    // Comes before the next ASSERT, which leaves the test when it fails and would otherwise keep
    // the fixed clock for later tests.
    engine::Clock::setCurrent(nullptr);
    ASSERT_NE(second, nullptr);

    int brokenFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name.find(".broken-") != std::string::npos) {
            ++brokenFiles;
            const std::string bytes = TempFolder::read(entry.path().string());
            EXPECT_TRUE(bytes.rfind("first", 0) == 0 || bytes.rfind("second", 0) == 0) << name;
        }
    }
    // If the second move had replaced the first file, one would be left.
    EXPECT_EQ(brokenFiles, 2);
    EXPECT_FALSE(firstMoved.empty());
    EXPECT_NE(second->movedAsideTo(), firstMoved);
    EXPECT_EQ(TempFolder::read(firstMoved).rfind("first", 0), 0u);
}

TEST(SqliteKeyValueStore, AnEmptyFileIsAFreshStoreNotABrokenOne) {
    TempFolder folder;
    const std::string file = folder.file("profile.db");
    // SQLite treats a file of zero bytes as a new, empty database.
    TempFolder::write(file, "");
    auto store = SqliteKeyValueStore::open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->movedAsideTo().empty());
    store->set("a", "1");
    store->flush();
    EXPECT_EQ(store->get("a"), "1");
}

TEST(SqliteKeyValueStore, OpenCreatesTheFolder) {
    TempFolder folder;
    // Two folder levels are missing, so creating just the last one would not be enough.
    const std::string file = folder.file("deep/er/profile.db");
    auto store = SqliteKeyValueStore::open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(SqliteKeyValueStore, AnUnusablePathFallsBackToMemory) {
    TempFolder folder;
    // A regular file stands where the path needs a folder, so opening fails whatever rights the
    // test runs with.
    TempFolder::write(folder.file("plainfile"), "x");
    const std::string impossible = folder.file("plainfile/profile.db");
    EXPECT_EQ(SqliteKeyValueStore::open(impossible), nullptr);

    // Starts after the direct open above, so the log holds only what openProfileStore and the two
    // flushes write.
    testing::internal::CaptureStderr();
    auto store = engine::openProfileStore(impossible);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(dynamic_cast<engine::MemoryKeyValueStore*>(store.get()), nullptr);
    store->set("a", "1");
    store->flush();
    store->set("b", "2");
    store->flush();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store->get("a"), "1");
    EXPECT_EQ(TempFolder::read(folder.file("plainfile")), "x");

    // Said once, with the file and the cause; the run counts as one whose saves failed.
    EXPECT_EQ(log.rfind("[error] progress is not being saved: cannot open " + impossible, 0), 0u)
        << log;
    // The first line break is also the last character, so exactly one line was written although
    // flush ran twice.
    EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
    EXPECT_TRUE(store->savesFailed());
}

TEST(MemoryKeyValueStore, FailedSavesAreSaidOnceAndTheirEndIsSaid) {
    engine::MemoryKeyValueStore store;
    testing::internal::CaptureStderr();
    // A flush before any failure must write nothing, as the full comparison of the log below
    // shows.
    store.flush();
    EXPECT_FALSE(store.savesFailed());
    store.failSaves("the test says so");
    store.set("a", "1");
    store.flush();
    store.flush();
    EXPECT_EQ(store.get("a"), "1");
    store.resumeSaves();
    store.flush();
    store.flush();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log,
              "[error] progress is not being saved: the test says so\n"
              "[info] progress is being saved again\n");
    // Stays true after saving resumes: it tells whether saves failed at some point, not whether
    // they fail now.
    EXPECT_TRUE(store.savesFailed());
}

namespace {

// Sets an environment variable for one scope, or unsets it when the value is null, and puts the
// earlier state back at the end. Nested objects for the same variable unwind in reverse order.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may not survive
        // the setenv or unsetenv below.
        if (const char* old = std::getenv(name))
            old_ = old;
        had_ = std::getenv(name) != nullptr;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one set to an empty string, since old_ is empty in both
    // cases.
    bool had_ = false;
};

}  // namespace

TEST(SqliteKeyValueStore, DefaultPathFollowsXdgDataHome) {
    TempFolder folder;
    {
        ScopedEnv xdg("XDG_DATA_HOME", folder.file("data").c_str());
        EXPECT_EQ(SqliteKeyValueStore::defaultPath(), folder.file("data/qorvaden/profile.db"));
        // Asking for the path also creates its folder.
        EXPECT_TRUE(std::filesystem::is_directory(folder.file("data/qorvaden")));
    }
    ScopedEnv home("HOME", folder.file("home").c_str());
    // An unset variable and a relative path must both lead to the folder under HOME.
    const char* unsetOrRelative[] = {nullptr, "relative/dir"};
    for (const char* value : unsetOrRelative) {
        ScopedEnv xdg("XDG_DATA_HOME", value);
        EXPECT_EQ(SqliteKeyValueStore::defaultPath(),
                  folder.file("home/.local/share/qorvaden/profile.db"));
    }
}

namespace {

// A profile as the game leaves it: short keys with decimal values, closed cleanly (no log left).
void writeProfile(const std::string& file) {
    auto store = SqliteKeyValueStore::open(file);
    ASSERT_NE(store, nullptr);
    // Has to be the first row inserted: the key index test looks for "a" with row id 1.
    store->set("a", "4999999");
    for (const char* key : {"b", "c", "d", "e", "f"}) store->set(key, "1");
    // Together with the six keys above this makes 42 short rows, few enough for the index entries
    // to stay on the root page, where that test searches.
    for (int i = 0; i < 36; ++i) store->set("g" + std::to_string(i), "1");
    store->flush();
}

}  // namespace

// One changed byte in the key index leaves every page well formed, so only the full integrity
// check sees that the index no longer matches the table: read through the index, the money would
// be 0, and the next save would add a second row under "a".
TEST(SqliteKeyValueStore, AProfileWhoseKeyIndexDisagreesWithItsTableIsMovedAside) {
    TempFolder folder;
    const std::string file = folder.file("profile.db");
    writeProfile(file);
    // With no log left, the main file holds everything, so the byte changed below is the one
    // SQLite will read.
    ASSERT_FALSE(std::filesystem::exists(file + "-wal"));
    const int pageSize = std::stoi(query(file, "PRAGMA page_size").at(0));
    const int indexPage = std::stoi(
        query(file, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_kv_1'")
            .at(0));

    std::string bytes = TempFolder::read(file);
    // Pages are numbered from 1: with 4096-byte pages, page 3 would start at 2 * 4096 = 8192.
    const size_t pageStart = static_cast<size_t>(indexPage - 1) * static_cast<size_t>(pageSize);
    // The index entry of "a": header of 3 bytes, a 1-byte text (type 15), the row id 1 (type 9).
    const std::string entry = std::string("\x03\x0f\x09", 3) + "a";
    const size_t at = bytes.find(entry, pageStart);
    // Also fails when nothing was found, because npos is larger than any page end.
    ASSERT_LT(at, pageStart + static_cast<size_t>(pageSize));
    // Skips the 3 header bytes to reach the text itself, where 0x61 becomes 0x60.
    bytes[at + 3] = '`';  // sorts before "b" as "a" did, so the page stays in order
    TempFolder::write(file, bytes);
    std::filesystem::remove(file + "-shm");

    auto store = SqliteKeyValueStore::open(file);
    ASSERT_NE(store, nullptr);
    ASSERT_FALSE(store->movedAsideTo().empty());
    EXPECT_EQ(TempFolder::read(store->movedAsideTo()), bytes);
    EXPECT_TRUE(store->entries().empty());
}

// Triggers, views and extra indexes would run or change what the store's statements do; a file
// that has any is not ours.
TEST(SqliteKeyValueStore, AProfileWithSchemaObjectsBesideTheTableIsMovedAside) {
    // Each statement is valid and leaves the kv table's own definition and rows as they were, so
    // only the additional object can give the file away.
    const char* extras[] = {
        "CREATE TRIGGER wipe AFTER INSERT ON kv BEGIN DELETE FROM kv; END",
        "CREATE VIEW everything AS SELECT * FROM kv",
        "CREATE INDEX by_value ON kv(value)",
    };
    for (const char* extra : extras) {
        SCOPED_TRACE(extra);
        TempFolder folder;
        const std::string file = folder.file("profile.db");
        writeProfile(file);
        query(file, extra);
        auto store = SqliteKeyValueStore::open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->movedAsideTo().empty());
    }
}

// The header's format versions (bytes 18 and 19) are 1 or 2 in every file SQLite writes. A damaged
// write version above 2 makes SQLite read the file but refuse every write to it, so a profile kept
// in that state would lose all progress from then on: it is broken and moves aside like any other.
// The same for a header that says the text is UTF-16 (bytes 56..59): the store reads its values
// byte for byte, and "529" would come back as "5\0" "2\0" "9\0".
TEST(SqliteKeyValueStore, AProfileWhoseHeaderRefusesWritesIsMovedAsideAndWritesGoOn) {
    for (const std::size_t offset : {std::size_t{18}, std::size_t{19}, std::size_t{59}}) {
        SCOPED_TRACE(offset);
        TempFolder folder;
        const std::string file = folder.file("profile.db");
        writeProfile(file);
        std::string bytes = TempFolder::read(file);
        ASSERT_GT(bytes.size(), offset);
        // The text encoding is a big-endian number where 1 means UTF-8 and 2 means UTF-16
        // little-endian, so the last byte is enough. The format versions become 0x12 = 18, well
        // above 2.
        bytes[offset] = offset == 59 ? 0x02 : 0x12;
        TempFolder::write(file, bytes);
        auto store = SqliteKeyValueStore::open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->movedAsideTo().empty());
        // A plain comparison keeps a failure from printing both files in full.
        EXPECT_TRUE(TempFolder::read(store->movedAsideTo()) == bytes) << "moved as it was";
        store->set("a", "529");
        store->flush();
        EXPECT_FALSE(store->savesFailed());
        EXPECT_EQ(store->get("a"), "529");
    }
}

// A broken file whose last writes are still in its log: looking at it must not copy the log into
// it (SQLite does so when the last connection closes), so both move aside as they were found.
TEST(SqliteKeyValueStore, ABrokenFileWithALogIsMovedAsideWithItsLogUntouched) {
    TempFolder folder;
    const std::string file = folder.file("profile.db");
    std::string db;
    std::string wal;
    {
        sqlite3* connection = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
        // Switching off automatic checkpoints keeps the table, the row and the view in the log.
        // The view that makes this file broken can therefore be seen only by reading the log as
        // well.
        ASSERT_EQ(sqlite3_exec(connection,
                               "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                               "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT "
                               "NULL);"
                               "INSERT INTO kv VALUES('a', '4999999');"
                               "CREATE VIEW everything AS SELECT * FROM kv;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Both files are read while the connection is open, because closing it would copy the log
        // into the database and delete it.
        db = TempFolder::read(file);
        wal = TempFolder::read(file + "-wal");
        sqlite3_close(connection);
    }
    ASSERT_FALSE(wal.empty());
    // Puts back the state from before the close, as if the program had died with its log in place.
    TempFolder::write(file, db);
    TempFolder::write(file + "-wal", wal);
    std::filesystem::remove(file + "-shm");

    auto store = SqliteKeyValueStore::open(file);
    ASSERT_NE(store, nullptr);
    const std::string moved = store->movedAsideTo();
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(TempFolder::read(moved), db);
    // The log must take the moved file's name plus "-wal", since SQLite finds a log by that name.
    EXPECT_EQ(TempFolder::read(moved + "-wal"), wal);
}
