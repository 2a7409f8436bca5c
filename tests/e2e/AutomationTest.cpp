// The game driven headless through automation scripts: real inputs, real level, real maps.

#include <gtest/gtest.h>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::readText;
using e2e::runScript;
using e2e::scratch;

// Level 0 from its loading screen: after the plane drop the hero stands on the ground.
const char* kToLevelStart =
    "level 0\n"
    "frames 900\n"
    "expect level.m_bStarted == 1\n"
    "expect level.m_bLanded == 1\n";

TEST(Automation, ExpectationsAndMalformedLinesGiveTheirExitStatus) {
    e2e::Run ok = runScript("frames 3\nexpect frame == 3\nprofile set a 42\nexpect profile.a == 42\n");
    EXPECT_EQ(ok.status, 0) << ok.output;
    e2e::Run failed = runScript("frames 3\nexpect frame == 4\n");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.output.find("line 2"), std::string::npos) << failed.output;
    e2e::Run malformed = runScript("frames 3\nfly away\n");
    EXPECT_EQ(malformed.status, 2);
    EXPECT_NE(malformed.output.find(":2:"), std::string::npos) << malformed.output;
}

// The profile cannot be opened (a plain file stands where its folder should be): the run plays
// on, says once that progress is not being saved, and ends with status 4.
TEST(Automation, ARunWhoseProgressWasNotSavedExitsWithFour) {
    const std::string dir = scratch().string();
    std::ofstream(dir + "/plainfile") << "x";
    const char* script = "frames 3\nprofile set a 42\nprofile set b 7\nexpect profile.a == 42\n";
    e2e::Run lost = runScript(script, "--profile " + dir + "/plainfile/profile.db");
    EXPECT_EQ(lost.status, 4) << lost.output;
    const std::string said = "progress is not being saved: cannot open " + dir + "/plainfile/profile.db";
    const size_t first = lost.output.find(said);
    EXPECT_NE(first, std::string::npos) << lost.output;
    EXPECT_EQ(lost.output.find("progress is not being saved", first + 1), std::string::npos) << lost.output;

    e2e::Run kept = runScript(script, "--profile " + dir + "/good/profile.db");
    EXPECT_EQ(kept.status, 0) << kept.output;
}

TEST(Automation, PauseAndResumeThroughThePauseMenu) {
    std::string script = std::string(kToLevelStart) +
                         "press pause\nframes 60\nexpect level.m_bPause == 1\n"
                         "dump {DIR}/paused.json\nframes 60\ndump {DIR}/still.json\n"
                         "tap 400 392\nframes 60\nexpect level.m_bPause == 0\n"
                         "hold right\nframes 60\nrelease right\ndump {DIR}/moved.json\n";
    e2e::Run run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.output;
    Json::Value paused = readJson(scratch() / "paused.json");
    Json::Value still = readJson(scratch() / "still.json");
    Json::Value moved = readJson(scratch() / "moved.json");
    // Nothing moves while paused; running resumes after the menu's resume button.
    EXPECT_EQ(paused["level"]["m_fHeroX"], still["level"]["m_fHeroX"]);
    EXPECT_EQ(paused["level"]["m_iPlayFrame"], still["level"]["m_iPlayFrame"]);
    EXPECT_GT(moved["level"]["m_fHeroX"].asDouble(), still["level"]["m_fHeroX"].asDouble() + 100.0);
}

TEST(Automation, AReplayRunTwiceGivesIdenticalDumps) {
    std::string script = std::string(kToLevelStart) +
                         "hold right\nframes 90\npress jump\nframes 20\npress jump\nframes 100\n"
                         "release right\nhold fire\nframes 30\nrelease fire\ndump {DIR}/replay.json\n";
    ASSERT_EQ(runScript(script).status, 0);
    std::string first = readText(scratch() / "replay.json");
    ASSERT_EQ(runScript(script).status, 0);
    std::string second = readText(scratch() / "replay.json");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST(Automation, LevelZeroIsCrossedToItsEndByRunningAndJumping) {
    // Hold right and jump now and then until the level is won or time runs out.
    std::string script = kToLevelStart;
    script += "hold right\n";
    for (int i = 0; i < 150; ++i) script += "frames 40\npress jump\nframes 12\npress jump\n";
    script += "dump {DIR}/end.json\n";
    e2e::Run run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.output;
    Json::Value end = readJson(scratch() / "end.json");
    const Json::Value& level = end["level"];
    ASSERT_TRUE(level.isObject()) << "the level ended before the dump";
    // Past the end of the last map the switch answers "no more maps" and the level is won.
    EXPECT_GE(level["m_iSubMap"].asInt(), level["m_iSubMapCount"].asInt() - 1) << "stopped on an earlier map";
    EXPECT_GE(level["m_iSubMapCount"].asInt(), 2);
    EXPECT_TRUE(level["m_bWin"].asBool());
}

}  // namespace
