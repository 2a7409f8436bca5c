// The desktop build with a window (on a virtual X display), as a player starts it: it must end
// cleanly, leak checks included.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "GameRun.h"

namespace {

TEST(WindowedRun, AScriptedRunInAWindowEndsWithStatusZero) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run not installed";
    const std::string dir = e2e::scratch().string();
    std::ofstream(dir + "/windowed.txt") << "frames 60\n";
    // The suppressions test.sh uses, also when this test runs on its own.
    const std::string suppressions = std::string(QV_TEST_DATA_DIR) + "/../../lsan.supp";
    const char* lsan = std::getenv("LSAN_OPTIONS");
    const std::string command =
        "LSAN_OPTIONS='" + std::string(lsan ? lsan : "suppressions=" + suppressions) +
        "' xvfb-run -a " + QV_BINARY_DIR + "/qorvaden --profile :memory: --resources " +
        QV_RESOURCE_DIR + " --script " + dir + "/windowed.txt >" + dir + "/windowed.log 2>&1";
    const int raw = std::system(command.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    EXPECT_EQ(status, 0) << e2e::readText(dir + "/windowed.log");
}

}  // namespace
