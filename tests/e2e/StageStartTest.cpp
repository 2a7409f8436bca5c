// Every stage a screen can start, from its loading screen: once play begins the hero stands on
// ground, runs and jumps, and lands again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRun.h"

namespace {

using e2e::readJson;
using e2e::runScript;
using e2e::scratch;

std::vector<int> StartableStages() {
    std::vector<int> stages = {-2};
    for (int level = 0; level <= 30; ++level) stages.push_back(level);
    for (int level = 49; level <= 60; ++level) stages.push_back(level);
    return stages;
}

class StageStart : public ::testing::TestWithParam<int> {};

TEST_P(StageStart, TheHeroStandsRunsAndJumpsOncePlayBegins) {
    const int stage = GetParam();
    // Long enough for the loading screen, the plane drop and the limit counter's introduction.
    std::string script = "level " + std::to_string(stage) + "\nframes 900\n";
    script += "dump {DIR}/start.json\nframes 30\ndump {DIR}/still.json\n";
    script += "hold right\nframes 40\nrelease right\ndump {DIR}/ran.json\n";
    script += "press jump\nframes 8\ndump {DIR}/jumped.json\nframes 240\ndump {DIR}/landed.json\n";
    e2e::Run run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.output;

    const Json::Value start = readJson(scratch() / "start.json")["level"];
    const Json::Value still = readJson(scratch() / "still.json")["level"];
    const Json::Value ran = readJson(scratch() / "ran.json")["level"];
    const Json::Value jumped = readJson(scratch() / "jumped.json")["level"];
    const Json::Value landed = readJson(scratch() / "landed.json")["level"];
    ASSERT_TRUE(start.isObject() && landed.isObject()) << "no level running";
    EXPECT_EQ(start["m_iLevel"].asInt(), stage);

    // Standing: not falling, no jump under way, and still at the same height half a second later.
    EXPECT_FALSE(start["m_bFalling"].asBool()) << "y " << start["m_fHeroY"].asDouble();
    EXPECT_EQ(start["m_iJump"].asInt(), 0);
    EXPECT_EQ(start["m_fHeroY"].asDouble(), still["m_fHeroY"].asDouble());
    EXPECT_FALSE(still["m_bFalling"].asBool());
    EXPECT_FALSE(still["m_bDead"].asBool());
    // The tutorial reveals its controls lesson by lesson; it is started with none shown.
    if (stage == -2) {
        EXPECT_EQ(ran["m_fHeroX"].asDouble(), still["m_fHeroX"].asDouble());
        return;
    }

    // Running: 40 frames of the run step carry the hero well over 60 points.
    EXPECT_GT(ran["m_fHeroX"].asDouble(), still["m_fHeroX"].asDouble() + 60.0)
        << "from x " << still["m_fHeroX"].asDouble() << " y " << still["m_fHeroY"].asDouble();

    // Jumping: the hero leaves the ground upwards, then comes back down onto it.
    EXPECT_GT(jumped["m_fHeroY"].asDouble(), ran["m_fHeroY"].asDouble() + 20.0)
        << "from y " << ran["m_fHeroY"].asDouble();
    EXPECT_GE(jumped["m_iJump"].asInt(), 1);
    EXPECT_FALSE(landed["m_bFalling"].asBool()) << "y " << landed["m_fHeroY"].asDouble();
    EXPECT_EQ(landed["m_iJump"].asInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryStage, StageStart, ::testing::ValuesIn(StartableStages()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param < 0 ? "Tutorial"
                                                   : "Stage" + std::to_string(info.param);
                         });

}  // namespace
