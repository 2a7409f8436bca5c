// The bot plays the real program headless: it finishes level 0 and reports it, a seed plays the
// same game again, a script hands it the controls and takes them back, and it finishes the
// tutorial with each hero.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::readText;
using e2e::runScript;
using e2e::scratch;

// `--bot` from the start of `level`; the report line, or "" when the program failed.
std::string botReport(int level, int seed, int frames, const std::string& name) {
    const std::filesystem::path report = scratch() / (name + ".json");
    std::filesystem::remove(report);
    const std::string command = std::string(QV_BINARY_DIR) +
                                "/qorvaden --headless --profile :memory: --clock 2026-12-23T10:00"
                                " --resources " QV_RESOURCE_DIR " --seed " +
                                std::to_string(seed) + " --level " + std::to_string(level) +
                                " --bot --frames " + std::to_string(frames) + " --report " +
                                report.string() + " >" + (scratch() / (name + ".log")).string() +
                                " 2>&1";
    if (std::system(command.c_str()) != 0)
        return "";
    return readText(report);
}

Json::Value parse(const std::string& line) {
    Json::Value v;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(line);
    Json::parseFromStream(builder, in, &v, &errors);
    return v;
}

TEST(BotRun, FinishesLevelZeroAndTheSameSeedPlaysTheSameGame) {
    const std::string first = botReport(0, 1, 9000, "first");
    ASSERT_FALSE(first.empty());
    const Json::Value r = parse(first);
    EXPECT_EQ(r["level"].asInt(), 0);
    EXPECT_TRUE(r["won"].asBool()) << first;
    EXPECT_EQ(r["reason"].asString(), "won");
    EXPECT_GE(r["stars"].asInt(), 1);
    EXPECT_GT(r["kills"].asInt(), 0);
    EXPECT_GT(r["shots"].asInt(), 0);
    EXPECT_GT(r["frames"].asInt(), 600);
    EXPECT_LT(r["frames"].asInt(), 9000) << "it stopped when the level ended";
    EXPECT_EQ(botReport(0, 1, 9000, "again"), first);
}

TEST(BotRun, ARunCutShortSaysSo) {
    const Json::Value r = parse(botReport(0, 2, 1200, "short"));
    EXPECT_FALSE(r["won"].asBool());
    EXPECT_EQ(r["reason"].asString(), "frames");
    EXPECT_EQ(r["deaths"].asInt(), 0);
}

TEST(BotRun, AScriptHandsTheControlsToTheBotAndTakesThemBack) {
    e2e::Run run = runScript(
        "level 0\nframes 900\ndump {DIR}/before.json\nbot on\nframes 240\nbot off\nframes 40\n"
        "dump {DIR}/off.json\nframes 120\ndump {DIR}/later.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const double before = readJson(scratch() / "before.json")["level"]["m_fHeroX"].asDouble();
    const Json::Value off = readJson(scratch() / "off.json")["level"];
    const Json::Value later = readJson(scratch() / "later.json")["level"];
    EXPECT_GT(off["m_fHeroX"].asDouble(), before + 200.0) << "the bot ran on";
    EXPECT_DOUBLE_EQ(later["m_fHeroX"].asDouble(), off["m_fHeroX"].asDouble())
        << "no finger is left down after bot off";
    EXPECT_FALSE(later["m_bFire"].asBool());
}

// The bot follows the tutorial's guide through every lesson to the hero piece, with each of the
// three heroes, and the run counts as won when the tutorial hands over to the hero select.
class BotTutorial : public testing::TestWithParam<int> {};

TEST_P(BotTutorial, FinishesTheTutorial) {
    const int hero = GetParam();
    const std::string name = "tutorial-" + std::to_string(hero);
    const std::filesystem::path report = scratch() / (name + ".json");
    std::filesystem::remove(report);
    // The first `level` gives the empty store the first-run profile; then the hero is chosen.
    e2e::Run run = runScript("level -2\nframes 5\nprofile set _g " + std::to_string(hero) +
                                 "\nlevel -2\nbot on\nframes 10000\n"
                                 "expect scene != CGameControler\nexpect app.s_FirstLogin == 2\n",
                             "--seed 1 --report " + report.string());
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string line = readText(report);
    const Json::Value r = parse(line);
    EXPECT_EQ(r["level"].asInt(), -2) << line;
    EXPECT_TRUE(r["won"].asBool()) << line;
    EXPECT_EQ(r["reason"].asString(), "won");
    EXPECT_GT(r["kills"].asInt(), 10) << "the fighting lessons were fought";
}

INSTANTIATE_TEST_SUITE_P(EachHero, BotTutorial, testing::Values(0, 1, 2));

// --kit fills the profile before the level starts: the hero of a late level carries the last
// world's blade and gun, upgraded, with their bullets and grenades, where a fresh profile gives
// the first run's gun and none.
TEST(BotRun, TheKitOfALateLevelIsWhatTheHeroCarries) {
    e2e::Run run = runScript("frames 600\ndump {DIR}/kit.json\n", "--level 29 --kit");
    ASSERT_EQ(run.status, 0) << run.output;
    const Json::Value state = readJson(scratch() / "kit.json");
    EXPECT_EQ(state["level"]["m_aWeapon"][0].asInt(), 6);
    EXPECT_EQ(state["level"]["m_aWeapon"][1].asInt(), 11);
    EXPECT_EQ(state["level"]["m_iBulletNum"].asInt(), 999);
    EXPECT_EQ(state["level"]["m_iGrenadeNum"].asInt(), 10);
    EXPECT_EQ(state["app"]["s_WeaponLevel"][11].asInt(), 3);
    EXPECT_EQ(state["app"]["s_WeaponLevel"][6].asInt(), 3);

    run = runScript("frames 600\ndump {DIR}/nokit.json\n", "--level 29");
    ASSERT_EQ(run.status, 0) << run.output;
    const Json::Value plain = readJson(scratch() / "nokit.json");
    EXPECT_EQ(plain["level"]["m_iGrenadeNum"].asInt(), 0);
    EXPECT_EQ(plain["level"]["m_aWeapon"][1].asInt(), 3);
    EXPECT_EQ(plain["app"]["s_WeaponLevel"][11].asInt(), 0);
}

// A boss level ends with the boss reward, not with the exit walk that sets m_bWin: the bot that
// sees the reward end reports the level won.
TEST(BotRun, ABossLevelEndedByItsRewardIsReportedWon) {
    const std::filesystem::path report = scratch() / "boss-report.json";
    std::filesystem::remove(report);
    e2e::Run run = runScript(e2e::reviewScript("boss5.txt") + "bot on\nframes 5\n",
                             "--report " + report.string());
    ASSERT_EQ(run.status, 0) << run.output;
    const Json::Value r = parse(readText(report));
    EXPECT_EQ(r["level"].asInt(), 55);
    EXPECT_TRUE(r["won"].asBool()) << readText(report);
    EXPECT_EQ(r["reason"].asString(), "won");
}

}  // namespace
