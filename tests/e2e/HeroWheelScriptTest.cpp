// The review scripts of docs/shots/ for the daily wheel and the hero select, run as a player
// would: the wheel on three days in a row of the local clock, and each hero chosen and played.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::reviewScript;
using e2e::runScript;
using e2e::scratch;

// A fresh profile file with the setup script's values.
std::string FreshProfile(const char* name) {
    const std::filesystem::path profile = scratch() / name;
    std::filesystem::remove(profile);
    const std::string args = "--profile " + profile.string();
    EXPECT_EQ(runScript(reviewScript("wheel-setup.txt"), args).status, 0);
    return args;
}

TEST(HeroWheelScript, TheWheelSpinsOnThreeDaysInARowAndTheThirdBringsTheGift) {
    const std::string profile = FreshProfile("wheel.db");
    const char* days[] = {"wheel-day1.txt", "wheel-day2.txt", "wheel-day3.txt"};
    for (int d = 0; d < 3; ++d) {
        const std::string clock = "--clock 2026-12-2" + std::to_string(3 + d) + "T10:00";
        e2e::Run run = runScript(reviewScript(days[d]),
                                 profile + " --seed " + std::to_string(d + 1) + " " + clock);
        ASSERT_EQ(run.status, 0) << days[d] << "\n" << run.output;
    }
    for (const char* picture : {"wheel-spin.png", "wheel-stopped.png", "wheel-prize.png",
                                "wheel-day2.png", "wheel-day3.png"}) {
        EXPECT_GT(std::filesystem::file_size(scratch() / picture), 1000u) << picture;
    }
    const Json::Value third = readJson(scratch() / "wheel-day3.json");
    EXPECT_EQ(third["profile"]["u"].asString(), "3");
    EXPECT_EQ(third["profile"]["k7"].asString(), "1");
    EXPECT_EQ(third["profile"]["r"].asString(), "25");
}

TEST(HeroWheelScript, EachHeroIsChosenAndPlaysTheLevel) {
    for (const char* script : {"hero1.txt", "hero2.txt", "hero3.txt"}) {
        const std::string profile = FreshProfile("hero.db");
        e2e::Run run = runScript(reviewScript(script), profile + " --seed 1");
        ASSERT_EQ(run.status, 0) << script << "\n" << run.output;
    }
    for (const char* picture : {"hero-select.png", "hero2-unlocked.png", "hero3-unlocked.png",
                                "hero1-level.png", "hero2-level.png", "hero3-level.png"}) {
        EXPECT_GT(std::filesystem::file_size(scratch() / picture), 1000u) << picture;
    }
}

}  // namespace
