// The review scripts of docs/shots that hand the hidden stages and the tower to the bot: each
// plays from the start through the keys, the door or the climb, the boss warning and the fight to
// the end of the boss reward. Their own `expect` lines hold each moment; here the run must end
// with the level won, in the dump and in the bot's report. Pictures are left out here.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::readText;
using e2e::reviewScript;
using e2e::runScript;
using e2e::scratch;

std::string withoutScreenshots(const std::string& script) {
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("screenshot ", 0) != 0)
            out += line + "\n";
    }
    return out;
}

struct StageCase {
    const char* stem;
    int level;
};

class HiddenStageScriptTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(HiddenStageScriptTest, TheBotPlaysTheStageToTheBossRewardAndWins) {
    const StageCase& c = GetParam();
    const std::string stem = c.stem;
    const std::string script = withoutScreenshots(reviewScript(stem + ".txt"));
    ASSERT_NE(script.find("bot on"), std::string::npos);
    ASSERT_NE(script.find("expect level.m_bBossBoxOver == true"), std::string::npos);
    const std::filesystem::path report = scratch() / (stem + "-report.json");
    std::filesystem::remove(report);
    e2e::Run run = runScript(script, "--report " + report.string());
    ASSERT_EQ(run.status, 0) << run.output;

    const Json::Value level = readJson(scratch() / (stem + ".json"))["level"];
    EXPECT_EQ(level["m_iLevel"].asInt(), c.level);
    EXPECT_TRUE(level["m_bBossSequence"].asBool());
    EXPECT_TRUE(level["m_bBossBoxOver"].asBool());
    EXPECT_TRUE(level["m_bOutcome"].asBool());
    EXPECT_EQ(level["monsters"].size(), 0u) << "the boss is dead";

    const Json::Value line = readJson(report);
    EXPECT_EQ(line["level"].asInt(), c.level);
    EXPECT_TRUE(line["won"].asBool()) << readText(report);
    EXPECT_EQ(line["reason"].asString(), "won");
}

INSTANTIATE_TEST_SUITE_P(Stages, HiddenStageScriptTest,
                         ::testing::Values(StageCase{"hidden49", 49}, StageCase{"hidden50", 50},
                                           StageCase{"hidden51", 51}, StageCase{"hidden52", 52},
                                           StageCase{"hidden53", 53}, StageCase{"hidden54", 54},
                                           StageCase{"level30", 30}),
                         [](const auto& info) { return std::string(info.param.stem); });

}  // namespace
