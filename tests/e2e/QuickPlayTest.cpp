// Until the world map exists, every way into it leads on to play instead of a dead end.

#include <gtest/gtest.h>

#include <filesystem>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::runScript;
using e2e::scratch;

TEST(QuickPlay, TheMainMenusStartGoesThroughTheHeroSelectIntoLevelZero) {
    const std::string profile = (scratch() / "returning.db").string();
    std::filesystem::remove(profile);
    ASSERT_EQ(runScript("profile set f 6\nframes 1\n", "--profile " + profile).status, 0);
    e2e::Run run = runScript(
        "frames 120\ntap 400 240\n"                   // skip the comic
        "frames 330\nexpect scene == ccbLoginMenu\n"  // the menu, the day's wheel over it
        "key back\nframes 60\ntap 150 127\n"          // PLAY
        "frames 60\nexpect scene == ccbChoseHero\n"
        "tap 120 240\n"  // the first hero
        "frames 100\ndump {DIR}/loading.json\n"
        "frames 1200\nexpect level.m_bStarted == 1\nexpect level.m_iLevel == 0\n",
        "--profile " + profile);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(readJson(scratch() / "loading.json")["scene"].asString(), "ccbGameLoadingMenu");
}

TEST(QuickPlay, ThePauseMenusWorldMapButtonLeadsBackIntoPlay) {
    e2e::Run run = runScript(
        "level 3\nframes 900\nexpect level.m_bStarted == 1\n"
        "press pause\nframes 60\ntap 400 252\n"  // the WORLD MAP button
        "frames 200\ndump {DIR}/loading.json\n"
        "frames 1300\nexpect level.m_bStarted == 1\nexpect level.m_iLevel == 0\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(readJson(scratch() / "loading.json")["scene"].asString(), "ccbGameLoadingMenu");
}

}  // namespace
