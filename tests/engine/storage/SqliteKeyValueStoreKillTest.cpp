// A child process saves in a loop like the game does (every write flushed at once) and reports
// each flushed key through a pipe; it is killed with SIGKILL somewhere in the middle of a write.
// Whatever it reported must be in the file afterwards, and the file must be intact.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "TempFolder.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace {

std::string keyOf(int i) {
    return "k" + std::to_string(i % 97);
}
// Values name their round so a value left from an earlier round can never pass for a newer one.
std::string valueOf(int round, int i) {
    return std::to_string(i) + "'" + std::to_string(round) +
           std::string(static_cast<size_t>(i % 50), 'v');
}

[[noreturn]] void saveUntilKilled(const std::string& file, int round, int reportFd) {
    auto store = engine::SqliteKeyValueStore::open(file);
    if (!store)
        _exit(3);
    for (int i = 0;; ++i) {
        store->set(keyOf(i), valueOf(round, i));
        store->flush();
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
            _exit(4);
    }
}

std::string integrityCheck(const std::string& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

}  // namespace

TEST(SqliteKeyValueStoreKill, FlushedWritesSurviveSigkill) {
    TempFolder folder;
    const std::string file = folder.file("profile.db");
    // Three rounds on the same file, killed after different amounts of work.
    const int reportsBeforeKill[] = {1, 150, 400};
    // Key -> index of the newest write the child reported as flushed for it.
    std::map<std::string, int> expected;
    for (int round = 0; round < 3; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            saveUntilKilled(file, round, fds[1]);
        }
        close(fds[1]);

        int reports = 0;
        int index = 0;
        while (reports < reportsBeforeKill[round] &&
               read(fds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
            expected[keyOf(index)] = index;
            ++reports;
        }
        kill(child, SIGKILL);
        // Reports already in the pipe were flushed before they were sent.
        while (read(fds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
            expected[keyOf(index)] = index;
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        ASSERT_FALSE(expected.empty());

        EXPECT_EQ(integrityCheck(file), "ok");
        auto store = engine::SqliteKeyValueStore::open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->movedAsideTo().empty());
        // The child may have flushed one more write than it could report before it died, so a
        // key may hold a newer value of the same round than the reported one, never an older.
        for (const auto& [key, reported] : expected) {
            const std::string stored = store->get(key);
            const int storedIndex = std::atoi(stored.c_str());
            EXPECT_TRUE(stored == valueOf(round, reported) ||
                        (storedIndex > reported && stored == valueOf(round, storedIndex)))
                << "round " << round << " key " << key << " holds " << stored;
        }
        expected.clear();
    }
}
