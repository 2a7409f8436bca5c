// Saving that stops: a full disk (the file capped at its current size, SQLite's max_page_count)
// and a read-only profile. The player is told once, the values stay in memory, and the next flush
// after the cause is gone saves all of them.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "engine/storage/SqliteKeyValueStore.h"

using engine::SqliteKeyValueStore;

namespace {

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

int lineCount(const std::string& text) {
    return occurrences(text, "\n");
}

// A profile holding one value, "a" = 4999999, written and closed.
bool storeProfile(const std::string& file) {
    auto store = SqliteKeyValueStore::open(file);
    if (!store)
        return false;
    store->set("a", "4999999");
    store->flush();
    return true;
}

std::string storedValue(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value = "<absent>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

std::string keyOf(int i) {
    return "k" + std::to_string(i);
}
// Long enough that every value needs room the capped file does not have.
std::string valueOf(int i) {
    return std::to_string(i) + std::string(300, 'v');
}

}  // namespace

// The first start writes a few hundred keys, each flushed. On a full disk that once gave an error
// per flush and kept one key.
TEST(SqliteKeyValueStoreFull, AFullDiskIsSaidOnceAndEverythingIsSavedWhenThereIsRoomAgain) {
    TempFolder folder;
    const std::string file = folder.file("profile.db");
    auto store = SqliteKeyValueStore::open(file);
    ASSERT_NE(store, nullptr);
    store->setPageLimit(1);

    testing::internal::CaptureStderr();
    for (int i = 0; i < 210; ++i) {
        store->set(keyOf(i), valueOf(i));
        store->flush();
    }
    const std::string full = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(full), 1) << full;
    EXPECT_EQ(occurrences(full, "progress is not being saved: "), 1) << full;
    EXPECT_EQ(occurrences(full, file), 1) << full;
    EXPECT_TRUE(store->savesFailed());
    for (int i = 0; i < 210; ++i) ASSERT_EQ(store->get(keyOf(i)), valueOf(i)) << i;
    EXPECT_EQ(store->entries().size(), 210u);

    store->setPageLimit(1 << 30);
    testing::internal::CaptureStderr();
    store->set("a", "1");
    store->flush();
    store->set("b", "2");
    store->flush();
    const std::string again = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(again), 1) << again;
    EXPECT_EQ(occurrences(again, "progress is being saved again"), 1) << again;
    EXPECT_TRUE(store->savesFailed());  // the run still had an outage

    store.reset();
    for (int i = 0; i < 210; ++i) ASSERT_EQ(storedValue(file, keyOf(i)), valueOf(i)) << i;
    EXPECT_EQ(storedValue(file, "b"), "2");
}

// A save that fails on an existing profile leaves what was stored before untouched, and what
// was not saved by the end is said to be lost.
TEST(SqliteKeyValueStoreFull, AnExistingProfileOnAFullDiskKeepsItsOldValues) {
    TempFolder folder;
    const std::string file = folder.file("profile.db");
    ASSERT_TRUE(storeProfile(file));
    testing::internal::CaptureStderr();
    {
        auto store = SqliteKeyValueStore::open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->savesFailed());
        store->setPageLimit(1);
        store->set("a", "5");
        for (int i = 0; i < 50; ++i) {
            store->set(keyOf(i), std::string(5000, 'w'));  // more than the file's free room
            store->flush();
        }
        EXPECT_EQ(store->get("a"), "5");
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(log, "progress is not being saved: "), 1) << log;
    EXPECT_EQ(occurrences(log, "are lost"), 1) << log;
    EXPECT_EQ(storedValue(file, "a"), "4999999");
    EXPECT_EQ(storedValue(file, keyOf(0)), "<absent>");
}

// The profile is read, so the game goes on with the player's progress; saving resumes once the
// file may be written again. Run in a child process that gives up root (root may write anything).
TEST(SqliteKeyValueStoreFull, AReadOnlyProfileIsReadAndSavedOnceItMayBeWrittenAgain) {
    TempFolder folder;
    const std::string file = folder.file("profile.db");
    const std::string logFile = folder.file("log.txt");
    ASSERT_TRUE(storeProfile(file));
    const uid_t nobody = 65534;
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.path().c_str(), nobody, nobody), 0);
        ASSERT_EQ(chown(file.c_str(), nobody, nobody), 0);
    }
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(10);
        if (!std::freopen(logFile.c_str(), "w", stderr))
            _exit(11);
        auto store = SqliteKeyValueStore::open(file);
        if (!store)
            _exit(12);
        if (store->get("a") != "4999999")
            _exit(13);
        if (!store->savesFailed())
            _exit(14);
        store->set("a", "5");
        store->flush();
        store->set("b", "7");
        store->flush();
        if (store->get("a") != "5" || store->get("b") != "7")
            _exit(15);
        if (chmod(file.c_str(), 0644) != 0)
            _exit(16);
        store->set("c", "9");
        store->flush();
        std::fflush(stderr);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string log = TempFolder::read(logFile);
    ASSERT_TRUE(WIFEXITED(status)) << log;
    ASSERT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_EQ(lineCount(log), 2) << log;
    EXPECT_EQ(occurrences(log, "progress is not being saved: " + file + " is read-only"), 1) << log;
    EXPECT_EQ(occurrences(log, "progress is being saved again"), 1) << log;
    EXPECT_EQ(storedValue(file, "a"), "5");
    EXPECT_EQ(storedValue(file, "b"), "7");
    EXPECT_EQ(storedValue(file, "c"), "9");
}

// The system refuses the writes (the file-size limit gives the same failed write() a full disk
// does, with "File too large" for "No space left on device"): an I/O error in the middle of
// writing the log. Once writes go through again, the next flush saves everything. In a child
// process, as the limit is the process's.
TEST(SqliteKeyValueStoreFull, WritesTheSystemRefusesAreSavedOnceItTakesThemAgain) {
    TempFolder folder;
    const std::string file = folder.file("profile.db");
    const std::string logFile = folder.file("log.txt");
    ASSERT_TRUE(storeProfile(file));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!std::freopen(logFile.c_str(), "w", stderr))
            _exit(11);
        std::signal(SIGXFSZ, SIG_IGN);
        auto store = SqliteKeyValueStore::open(file);
        if (!store)
            _exit(12);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit tight = limit;
        tight.rlim_cur = 64 * 1024;  // the log may grow to 64 KiB
        if (setrlimit(RLIMIT_FSIZE, &tight) != 0)
            _exit(13);
        for (int i = 0; i < 100; ++i) {
            store->set(keyOf(i), std::string(2000, 'w'));
            store->flush();
        }
        if (store->saving() || store->get(keyOf(99)).size() != 2000)
            _exit(14);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(15);
        store->set("a", "5");
        store->flush();
        if (!store->saving())
            _exit(16);
        std::fflush(stderr);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string log = TempFolder::read(logFile);
    ASSERT_TRUE(WIFEXITED(status)) << log;
    ASSERT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_EQ(lineCount(log), 2) << log;
    EXPECT_EQ(occurrences(log, "progress is not being saved: cannot write " + file), 1) << log;
    EXPECT_EQ(occurrences(log, "progress is being saved again"), 1) << log;
    EXPECT_EQ(storedValue(file, "a"), "5");
    for (int i = 0; i < 100; ++i) ASSERT_EQ(storedValue(file, keyOf(i)).size(), 2000u) << i;
}
