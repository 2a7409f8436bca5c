// The way from the main menu leads through the hero select onto the world map; a level's way back
// to the front end lands on its chapter's stages.

#include <gtest/gtest.h>

#include <filesystem>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::runScript;
using e2e::scratch;

TEST(QuickPlay, TheMainMenusStartGoesThroughTheHeroSelectOntoTheWorldMap) {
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
        "frames 400\nexpect scene == ccbLayer\nexpect map.status == 0\n"
        "expect level == null\n",
        "--profile " + profile);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(readJson(scratch() / "loading.json")["scene"].asString(), "ccbGameLoadingMenu");
}

TEST(QuickPlay, ThePauseMenusWorldMapButtonLeadsToTheChaptersStages) {
    e2e::Run run = runScript(
        "level 3\nframes 900\nexpect level.m_bStarted == 1\n"
        "press pause\nframes 60\ntap 400 252\n"  // the WORLD MAP button
        "frames 200\ndump {DIR}/loading.json\n"
        "frames 300\nexpect scene == ccbLevelMenu\nexpect map.status == 2\n"
        "expect map.stages.m_iChapter == 0\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(readJson(scratch() / "loading.json")["scene"].asString(), "ccbGameLoadingMenu");
}

}  // namespace
