// The review scripts of docs/shots/ for the world map, run as a player would: from the main menu
// to the map, a drag to chapter 2, its stage select, a level and the way back; and a boss
// challenge started from the map's boss mode.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::reviewScript;
using e2e::runScript;
using e2e::scratch;

// Runs `shots` on a profile just made by the profile script.
e2e::Run runOnFreshProfile(const char* shots) {
    const std::filesystem::path profile = scratch() / "worldmap.db";
    std::filesystem::remove(profile);
    const std::string args = "--profile " + profile.string();
    e2e::Run made = runScript(reviewScript("worldmap-profile.txt"), args);
    if (made.status != 0)
        return made;
    return runScript(reviewScript(shots), args);
}

TEST(WorldMapScript, MainMenuToChapterTwoItsSecondStageAndBackToItsStages) {
    e2e::Run run = runOnFreshProfile("worldmap.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* picture :
         {"map-rest.png", "map-drag.png", "stages.png", "stages-after-level.png"}) {
        EXPECT_GT(std::filesystem::file_size(scratch() / picture), 1000u) << picture;
    }
    const Json::Value state = readJson(scratch() / "map.json");
    EXPECT_EQ(state["scene"].asString(), "ccbLoginMenu");
}

TEST(WorldMapScript, BossModeStartsTheSecondBossChallenge) {
    e2e::Run run = runOnFreshProfile("worldmap-boss.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_GT(std::filesystem::file_size(scratch() / "boss-mode.png"), 1000u);
}

}  // namespace
