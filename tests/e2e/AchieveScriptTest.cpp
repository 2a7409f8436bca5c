// The review script of docs/shots/ for the achievements, the name and the leaderboard, run as a
// player would: a level won, a reward claimed, the name changed, the leaderboard opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::readText;
using e2e::runScript;
using e2e::scratch;

TEST(AchieveScript, AWonLevelsRewardIsClaimedAndTheLeaderboardShowsTheNewName) {
    const std::string script = e2e::reviewScript("achieve.txt");
    ASSERT_FALSE(script.empty());
    e2e::Run run = runScript(script, "--seed 1");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* picture : {"board-claimable.png", "board.png", "leaderboard.png"})
        EXPECT_GT(std::filesystem::file_size(scratch() / picture), 1000u) << picture;
    const Json::Value after = readJson(scratch() / "after.json");
    EXPECT_EQ(after["profile"]["name"].asString(), "Kira");
    EXPECT_EQ(after["profile"]["m12"].asString(), "1");
    const Json::Value& rank = after["menu"]["rank"];
    ASSERT_TRUE(rank.isArray());
    EXPECT_EQ(rank[5]["name"].asString(), "Kira");
    EXPECT_EQ(std::to_string(rank[5]["score"].asInt()), after["profile"]["z"].asString())
        << "the kills tab ranks the profile's kills under the new name";
    bool oldNameRanked = false;
    for (const Json::Value& row : rank) oldNameRanked = oldNameRanked || row["name"] == "Rookie";
    EXPECT_TRUE(oldNameRanked) << "the name that played the level keeps its row";
}

}  // namespace
