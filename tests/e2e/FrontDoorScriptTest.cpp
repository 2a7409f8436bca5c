// The review scripts of docs/shots/ for the way into the game, run as a player would: a first
// launch on a fresh profile file, then a second launch on the same file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::reviewScript;
using e2e::runScript;
using e2e::scratch;

TEST(FrontDoorScript, AFreshProfileSeesTheComicAndTheTutorialThenTheMenuOpensEachPanel) {
    const std::filesystem::path profile = scratch() / "frontdoor.db";
    std::filesystem::remove(profile);
    const std::string args = "--profile " + profile.string();
    for (const char* shots : {"frontdoor-first.txt", "frontdoor.txt"}) {
        const std::string script = reviewScript(shots);
        ASSERT_FALSE(script.empty()) << shots;
        e2e::Run run = runScript(script, args);
        ASSERT_EQ(run.status, 0) << shots << "\n" << run.output;
    }
    for (const char* picture : {"comic1.png", "tutorial.png", "menu.png", "help-controls.png",
                                "settings.png", "leaderboard.png", "exit.png"}) {
        EXPECT_GT(std::filesystem::file_size(scratch() / picture), 1000u) << picture;
    }
    const Json::Value menu = readJson(scratch() / "menu.json");
    EXPECT_EQ(menu["scene"].asString(), "ccbLoginMenu");
    EXPECT_EQ(menu["profile"]["f"].asString(), "6");
    EXPECT_EQ(menu["profile"]["_f"].asString(), "1") << "the pointing hand was shown once";
}

}  // namespace
