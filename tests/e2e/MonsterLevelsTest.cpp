// Every ordinary level (0..29) with the monsters of its maps: the hero runs right firing for
// 3000 frames (under the sanitizers in the debug build) and the monsters come and die. One case
// per level, so that ctest runs them side by side.

#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::runScript;
using e2e::scratch;

// Every field of a live monster, as the dump names it.
constexpr const char* kMonsterFields[] = {
    "m_pRock",      "m_pRockMark",  "m_pBloodBack", "m_pBloodBar", "m_pBurn",     "m_pArmature",
    "m_pEffect",    "m_pPart1",     "m_pPart2",     "m_pPart3",    "m_iType",     "m_fHomeX",
    "m_fHomeY",     "m_fX",         "m_fY",         "m_fWidth",    "m_fHeight",   "m_fSpeedY",
    "m_iBlood",     "m_iBloodMax",  "m_iAction",    "m_iFace",     "m_iReturn",   "m_iBloodShow",
    "m_bLive",      "m_bHurtReact", "m_bCanFeign",  "m_bFeign",    "m_bCrawl",    "m_bFalling",
    "m_iFallDelay", "m_iDeadTime",  "m_iWait",      "m_iAttack",   "m_iStun",     "m_aSkill",
    "m_iVoiceTime", "m_iVoice",     "m_iHitSerial", "m_bBurnt",    "m_bHurtable", "m_bPart1Live",
    "m_bPart2Live", "m_bPart3Live",
};

constexpr int kDumps = 6;  // one every 504 frames

class MonsterLevels : public ::testing::TestWithParam<int> {};

TEST_P(MonsterLevels, RunThreeThousandFramesWithTheirMonsters) {
    const int level = GetParam();
    const std::string name = "monsters" + std::to_string(level) + "_";
    std::string script =
        "level " + std::to_string(level) + "\nframes 1000\nhold right\nhold fire\n";
    // Jumps every 42 frames carry the hero over the gaps (a fall has no end yet).
    for (int i = 0; i < kDumps; ++i) {
        for (int j = 0; j < 12; ++j) script += "frames 30\npress jump\nframes 12\npress jump\n";
        script += "dump {DIR}/" + name + std::to_string(i) + ".json\n";
    }
    const e2e::Run run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.output;
    int seen = 0;
    int kills = 0;
    for (int i = 0; i < kDumps; ++i) {
        const Json::Value dump = readJson(scratch() / (name + std::to_string(i) + ".json"));
        const Json::Value& game = dump["level"];
        ASSERT_TRUE(game.isObject()) << "the level ended before dump " << i;
        seen += static_cast<int>(game["monsters"].size());
        kills = game["m_iKillNum"].asInt();
        for (const Json::Value& m : game["monsters"]) {
            EXPECT_GE(m["m_iType"].asInt(), 0);
            EXPECT_LT(m["m_iType"].asInt(), 18);
            for (const char* field : kMonsterFields) EXPECT_TRUE(m.isMember(field)) << field;
        }
    }
    EXPECT_GT(seen + kills, 0) << "no monster came in 3000 frames";
}

INSTANTIATE_TEST_SUITE_P(EveryOrdinaryLevel, MonsterLevels, ::testing::Range(0, 30),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace

namespace {

// Holding right and fire through level 0: the map's monsters come, fight and die; the dump and
// the screenshot taken among them show them. (The kills' drop rolls draw from the same random
// source as the spawns, so the moment with a monster on the screen follows the drops.)
TEST(MonsterLevelZero, HoldingRightAndFireKillsTheMapsMonsters) {
    const e2e::Run run = e2e::runScript(
        "level 0\nframes 900\nhold right\nhold fire\nframes 1000\n"
        "expect level.m_iKillNum >= 3\n"
        "screenshot {DIR}/monsters.png\ndump {DIR}/monsters.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const Json::Value dump = e2e::readJson(e2e::scratch() / "monsters.json");
    const Json::Value& monsters = dump["level"]["monsters"];
    ASSERT_GE(monsters.size(), 1u) << "a monster on the screen at the screenshot";
    EXPECT_TRUE(monsters[0]["m_pArmature"].asBool());
    EXPECT_TRUE(std::filesystem::exists(e2e::scratch() / "monsters.png"));
}

}  // namespace
