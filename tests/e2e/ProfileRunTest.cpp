// The stored profile across runs of the real program on one profile file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameRun.h"

namespace {

using e2e::runScript;
using e2e::scratch;

// A profile file of its own for each test, new at its start.
std::string freshProfile(const char* name) {
    const std::filesystem::path file = scratch() / name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    return file.string();
}

TEST(ProfileRuns, MoneyAndStarsSurviveTenDirectLevelStarts) {
    const std::string profile = "--profile " + freshProfile("starts.db");
    // Progress stored without the guide marker, as a level started directly leaves it.
    e2e::Run stored =
        runScript("profile set a 1234\nprofile set h0 3\nprofile set k7 1\nframes 1\n", profile);
    ASSERT_EQ(stored.status, 0) << stored.output;
    for (int start = 0; start < 10; ++start) {
        e2e::Run run = runScript("frames 30\nexpect app.s_Money == 1234\n", profile + " --level 0");
        ASSERT_EQ(run.status, 0) << "start " << start << ": " << run.output;
    }
    // A script's own level start loads the same profile.
    e2e::Run check = runScript(
        "level 0\nframes 30\nexpect app.s_Money == 1234\n"
        "expect profile.a == 1234\nexpect profile.h0 == 3\nexpect profile.k7 == 1\n",
        profile);
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST(ProfileRuns, ThePauseMenuSoundSwitchIsStoredWhenItIsTurned) {
    const std::string profile = "--profile " + freshProfile("sound.db");
    e2e::Run muted = runScript(
        "level 0\nframes 900\nexpect level.m_bStarted == 1\n"
        "press pause\nframes 60\nexpect level.m_bPause == 1\n"
        "tap 408 159\nframes 10\nexpect app.s_VoiceOpen == 0\n",
        profile);
    ASSERT_EQ(muted.status, 0) << muted.output;
    // The run ended without a full save, as closing the window does.
    e2e::Run next = runScript("frames 1\nexpect profile.d == 0\n", profile);
    EXPECT_EQ(next.status, 0) << next.output;
}

}  // namespace
