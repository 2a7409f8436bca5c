/*
 * Exercises resource reading and the counting of resource problems on real files in a temporary
 * folder. The fixture makes that folder the resource root, silences the log and clears the
 * counters, since all of these are global and would otherwise carry over between tests. Tests then
 * create files under the root and read them back by relative path.
 */
#include "engine/core/FileSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

using engine::FileSystem;
using engine::Log;
using engine::LogLevel;

namespace {

// A resource root of its own; the previous root, strictness and log level come back afterwards.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = FileSystem::resourceRoot();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("qv-fs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        FileSystem::setResourceRoot(root.string());
        Log::setLevel(LogLevel::Off);
        // Reports are made once per path, so paths already reported by an earlier test must be
        // forgotten.
        Log::resetOnce();
        FileSystem::resetResourceProblemCount();
    }
    void TearDown() override {
        FileSystem::setStrict(false);
        FileSystem::setResourceRoot(previousRoot);
        Log::setLevel(LogLevel::Info);
        std::error_code ignored;
        // The overload with an error code does not throw when the folder cannot be removed.
        std::filesystem::remove_all(root, ignored);
    }
    void write(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << bytes;
    }

    std::filesystem::path root;
    std::string previousRoot;
};

}  // namespace

TEST_F(FileSystemTest, ReadsWholeFilesIncludingEmptyOnes) {
    // The explicit length keeps the zero byte and what follows; a plain literal would end at "ab".
    write("Tile/a.bin", std::string("ab\0c", 4));
    write("empty.txt", "");
    auto bytes = FileSystem::readBytes("Tile/a.bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), std::string("ab\0c", 4));
    auto empty = FileSystem::readText("empty.txt");
    // An empty file is a successful read, so the result is present but holds no text.
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, "");
    EXPECT_EQ(FileSystem::resourceProblemCount(), 0);
}

// A folder or a pipe where a resource should be, or no file at all: nothing comes back, nothing
// throws or blocks, and each path is one resource problem however often it is asked for.
TEST_F(FileSystemTest, EveryReadErrorIsOneReportedProblemPerPath) {
    std::filesystem::create_directories(root / "tu" / "bg.png");
    // Opening a pipe for reading normally waits for a writer, so a reader that does not check the
    // file type would hang here.
    ASSERT_EQ(::mkfifo((root / "pipe.plist").c_str(), 0600), 0);
    const char* paths[] = {"tu/bg.png", "pipe.plist", "absent.png", "absent/folder/x.png", ""};
    for (int round = 0; round < 2; ++round) {
        for (const char* path : paths) {
            EXPECT_FALSE(FileSystem::readBytes(path)) << path;
            EXPECT_FALSE(FileSystem::readText(path)) << path;
        }
    }
    // Two rounds of two reads over five paths make 20 failures, but only one problem per path.
    EXPECT_EQ(FileSystem::resourceProblemCount(), 5);
}

TEST_F(FileSystemTest, StrictModeAlsoLogsAnErrorForAnUnreadableResource) {
    std::filesystem::create_directories(root / "folder.png");
    FileSystem::setStrict(true);
    Log::resetProblemCount();
    EXPECT_FALSE(FileSystem::readBytes("folder.png"));
    // Both messages are counted although the fixture has set the log level to Off.
    EXPECT_EQ(Log::problemCount(), 2) << "the warning and the strict error";
    EXPECT_EQ(FileSystem::resourceProblemCount(), 1);
}

TEST_F(FileSystemTest, OnlyResourceReportsCountAsResourceProblems) {
    Log::warning("a documented fallback of a table");
    FileSystem::reportMissing("Tile/x.png", "picture");
    FileSystem::reportUnreadable("Tile/y.png", "not a picture");
    FileSystem::reportUnreadable("Tile/y.png", "not a picture");
    // The plain warning does not count and the repeated report of y.png adds nothing, which leaves
    // one problem for each picture.
    EXPECT_EQ(FileSystem::resourceProblemCount(), 2);
}
