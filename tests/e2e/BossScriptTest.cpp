// The review scripts of docs/shots fight each boss on its challenge level to the end of the boss
// reward, run level 29 to its boss warning, and play boss stages of the worlds to their win. Their
// own `expect` lines hold the outcome; the dump they leave shows the landed crates and the cleared
// arena. Pictures are left out here.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::readText;
using e2e::runScript;
using e2e::scratch;

const std::filesystem::path kShots =
    std::filesystem::path(QV_TEST_DATA_DIR) / "../../../docs/shots";

// The script with its output folder in the scratch folder and without its screenshots.
std::string Script(const std::string& file) {
    std::istringstream in(readText(kShots / file));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("screenshot ", 0) == 0)
            continue;
        for (std::size_t at; (at = line.find("OUT")) != std::string::npos;)
            line.replace(at, 3, "{DIR}");
        out += line + "\n";
    }
    return out;
}

struct BossCase {
    const char* name;
    int kind;
    int level;
};

class BossScriptTest : public ::testing::TestWithParam<BossCase> {};

TEST_P(BossScriptTest, TheHeroKillsTheBossAndTheRewardEnds) {
    const BossCase& c = GetParam();
    const std::string stem = "boss" + std::to_string(c.kind);
    const std::string script = Script(stem + ".txt");
    ASSERT_NE(script.find("expect level.m_bBossBoxOver == true"), std::string::npos);
    e2e::Run run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.output;
    const Json::Value level = readJson(scratch() / (stem + ".json"))["level"];
    EXPECT_EQ(level["m_iLevel"].asInt(), c.level);
    EXPECT_TRUE(level["m_bBossBoxOver"].asBool());
    EXPECT_FALSE(level["m_bBossBox"].asBool()) << "the reward phase is over";
    EXPECT_EQ(level["m_iBoxCount"].asInt(), 16);
    EXPECT_EQ(level["m_vBoxDown"].asInt(), 0);
    EXPECT_EQ(level["objects"].size(), 16u);
    EXPECT_EQ(level["monsters"].size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossScriptTest,
                         ::testing::Values(BossCase{"Brute", 5, 55}, BossCase{"Vehicle", 8, 56},
                                           BossCase{"Plant", 12, 57}, BossCase{"Giant", 13, 58},
                                           BossCase{"Fortress", 14, 59},
                                           BossCase{"Spectre", 17, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// A boss stage played as a player would, from its start through the boss warning and
// the fight to the end of the reward: the level is won. The stages 17 and 29 are handed to the
// bot, whose script waits for the warning, the boss's death and the result.
class BossStageScriptTest : public ::testing::TestWithParam<int> {};

TEST_P(BossStageScriptTest, TheStageIsPlayedFromTheWarningToTheWin) {
    const int level = GetParam();
    const std::string stem = "bossstage" + std::to_string(level);
    const std::string script = Script(stem + ".txt");
    ASSERT_NE(script.find("expect level.m_bBossMovie == true"), std::string::npos);
    ASSERT_NE(script.find("expect level.m_bOutcome == true"), std::string::npos);
    e2e::Run run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.output;
    const Json::Value state = readJson(scratch() / (stem + ".json"));
    const Json::Value& game = state["level"];
    EXPECT_EQ(game["m_iLevel"].asInt(), level);
    EXPECT_TRUE(game["m_bBossBoxOver"].asBool());
    EXPECT_TRUE(game["m_bOutcome"].asBool()) << "the result panel shows";
    EXPECT_FALSE(game["relifePanel"].asBool());
    EXPECT_EQ(game["monsters"].size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Stages, BossStageScriptTest, ::testing::Values(5, 11, 17, 23, 29),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(BossWarning, TheBannerPlaysWhileTheCameraPansToTheArena) {
    e2e::Run run = runScript(Script("banner.txt"));
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
