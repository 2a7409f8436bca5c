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
    e2e::Run ok =
        runScript("frames 3\nexpect frame == 3\nprofile set a 42\nexpect profile.a == 42\n");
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
TEST(Automation, ARunWhoseProgressWasNotSavedExitsWithSix) {
    const std::string dir = scratch().string();
    std::ofstream(dir + "/plainfile") << "x";
    const char* script = "frames 3\nprofile set a 42\nprofile set b 7\nexpect profile.a == 42\n";
    e2e::Run lost = runScript(script, "--profile " + dir + "/plainfile/profile.db");
    EXPECT_EQ(lost.status, 6) << lost.output;
    const std::string said =
        "progress is not being saved: cannot open " + dir + "/plainfile/profile.db";
    const size_t first = lost.output.find(said);
    EXPECT_NE(first, std::string::npos) << lost.output;
    EXPECT_EQ(lost.output.find("progress is not being saved", first + 1), std::string::npos)
        << lost.output;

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
    std::string script =
        std::string(kToLevelStart) +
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
    // The jumps come every 42 frames: the staircases of the last map need them that often.
    for (int i = 0; i < 150; ++i) script += "frames 30\npress jump\nframes 12\npress jump\n";
    script += "dump {DIR}/end.json\n";
    e2e::Run run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.output;
    Json::Value end = readJson(scratch() / "end.json");
    const Json::Value& level = end["level"];
    ASSERT_TRUE(level.isObject()) << "the level ended before the dump";
    // Past the end of the last map the switch answers "no more maps" and the level is won.
    EXPECT_GE(level["m_iSubMap"].asInt(), level["m_iSubMapCount"].asInt() - 1)
        << "stopped on an earlier map";
    EXPECT_GE(level["m_iSubMapCount"].asInt(), 2);
    EXPECT_TRUE(level["m_bWin"].asBool());
}

TEST(Automation, ThePauseControlResumesAsWellAsPauses) {
    // P on the keyboard and Start on a gamepad hold the pause control, as `press pause` does.
    std::string script = std::string(kToLevelStart) +
                         "press pause\nframes 60\nexpect level.m_bPause == 1\n"
                         "press pause\nframes 60\nexpect level.m_bPause == 0\n"
                         "key pause\nframes 60\nexpect level.m_bPause == 1\n"
                         "key pause\nframes 60\nexpect level.m_bPause == 0\n"
                         "dump {DIR}/resumed.json\nhold right\nframes 60\nrelease right\n"
                         "dump {DIR}/moved.json\n";
    e2e::Run run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.output;
    Json::Value resumed = readJson(scratch() / "resumed.json");
    Json::Value moved = readJson(scratch() / "moved.json");
    EXPECT_GT(moved["level"]["m_fHeroX"].asDouble(),
              resumed["level"]["m_fHeroX"].asDouble() + 100.0);
}

TEST(Automation, ARecordingReplaysWithTheScriptAloneToTheSameDump) {
    // A session started with --level, driven by a script, recorded; the recording is then played
    // without --level.
    const std::string recording = (scratch() / "session.txt").string();
    e2e::Run session = runScript(
        "frames 900\nhold right\nframes 90\npress jump\nframes 20\ntap 400 240\nframes 50\n"
        "hold switch\nrelease switch\npress fire\nframes 30\nrelease right\nkey pause\nframes 40\n"
        "key pause\nframes 50\ndump {DIR}/session.json\n",
        "--level 0 --record " + recording);
    ASSERT_EQ(session.status, 0) << session.output;
    std::string recorded = readText(recording);
    EXPECT_NE(recorded.find("\nlevel 0 0\nframes 900\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("hold switch\nrelease switch\n"), std::string::npos) << recorded;
    const std::string live = readText(recording + ".live.json");
    EXPECT_EQ(live, readText(scratch() / "session.json"));

    e2e::Run replay = runScript(recorded);
    ASSERT_EQ(replay.status, 0) << replay.output;
    Json::Value state = readJson(recording + ".dump.json");
    EXPECT_EQ(state["level"]["m_iLevel"].asInt(), 0) << "the replay started no level";
    EXPECT_GT(state["level"]["m_fHeroX"].asDouble(), 100.0);
    EXPECT_EQ(readText(recording + ".dump.json"), live);
}

TEST(Automation, AWindowSessionRecordingReplaysHeadlessToTheSameDump) {
    const std::string recording = (scratch() / "window.txt").string();
    e2e::Run session = runScript("frames 120\nhold right\nframes 60\nrelease right\n",
                                 "--level 0 --record " + recording, true);
    if (session.status == 1 && session.output.find("no display") != std::string::npos) {
        GTEST_SKIP() << "SDL has no dummy video driver here";
    }
    ASSERT_EQ(session.status, 0) << session.output;
    std::string recorded = readText(recording);
    EXPECT_NE(recorded.find("\nlevel 0 0\nframes 120\nhold right\n"), std::string::npos)
        << recorded;
    e2e::Run replay = runScript(recorded);
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(readText(recording + ".dump.json"), readText(recording + ".live.json"));
}

TEST(Automation, TheSceneNamesTheGameScreenInFrontBeforeAndAfterDrawing) {
    e2e::Run run = runScript(
        "level 0\nframes 20\nexpect scene == ccbGameLoadingMenu\nscreenshot {DIR}/loading.png\n"
        "expect scene == ccbGameLoadingMenu\nframes 880\nexpect scene == CGameControler\n"
        "screenshot {DIR}/level.png\nexpect scene == CGameControler\n"
        "hold right\nframes 600\nscreenshot {DIR}/later.png\nexpect scene == CGameControler\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(Automation, EveryWayAScriptEndsHasItsExitStatus) {
    const std::string nowhere = (scratch() / "no-such-folder" / "x").string();
    struct Case {
        std::string script;
        int status;
        const char* says;  // part of the message
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "frames 2\nexpect frame == 2\n",
         0, ""},
        {std::string(kToLevelStart) +
             "expect level.m_bLanded == true\nexpect level.m_bWin == false\n",
         0, ""},
        {"frames 2\nexpect frame == 3\n", 1, "line 2: expected frame == 3, but it is 2"},
        {"frames 2\n" + std::string(100000, 'z') + "\n", 2, ":2: unknown command zzz"},
        {"frames 2\ndump " + nowhere + ".json\nframes 2\n", 4, "line 2: cannot write"},
        {"frames 2\nscreenshot " + nowhere + ".png\nframes 2\n", 4, "line 2: cannot write"},
        // The tutorial's quit question: the back key once the first lesson's talk has closed
        // (a talk box keeps the back key away), then "yes" on its panel.
        {"level -2\nframes 1250\npress right\nframes 2\nkey back\nframes 30\ntap 312 184\n"
         "frames 30\ndump "
         "{DIR}/never.json\n",
         5, "the game quit at frame"},
    };
    for (const Case& c : cases) {
        e2e::Run run = runScript(c.script);
        EXPECT_EQ(run.status, c.status) << c.script.substr(0, 80) << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_LT(run.output.size(), 2000u) << "the output echoes too much";
    }
}

}  // namespace
