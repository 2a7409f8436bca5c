// The camera of a running level: where the level map and the background stand for a hero at a
// given place, at and around each limit of the view (the rise above the base height, the base
// itself, the depth and floor of a hidden stage, the background's half speed and its repeat), so
// that moving any limit by one point moves one of these numbers.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "classes/CBackground.h"
#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "tests/game/LevelRuntimeFixture.h"

namespace {

using leveltest::LevelTest;

constexpr float kStanding = 100.8f;
constexpr int kHiddenStage = 49;
constexpr int kHiddenStageBase = 1440;  // the first hidden stage's map offset

struct CameraCase {
    const char* name;
    int level;
    int base;  // the map's base height B (m_iMapOffsetY)
    float heroX, heroY, screenX;
    float frontX, frontY;  // the level map
    float backX, backY;    // the background
    int mapShiftY;
    bool farShown;  // backdrop and background map
};

// clang-format off
const CameraCase kCases[] = {
    // name                           level         base              hero x   hero y     screen  front x   front y  back x   back y   shift far
    {"StandingOnTheBase",            0,            0,                500.0f,  kStanding, 400.0f, -100.0f,  0.0f,    -50.0f,  0.0f,    0,    true},
    {"AtTheRiseLimit",               0,            0,                500.0f,  240.0f,    400.0f, -100.0f,  0.0f,    -50.0f,  0.0f,    0,    true},
    {"JustAboveTheRiseLimit",        0,            0,                500.0f,  241.0f,    400.0f, -100.0f,  -1.0f,   -50.0f,  -0.25f,  -1,   true},
    {"HighAboveTheBase",             0,            0,                500.0f,  640.0f,    400.0f, -100.0f,  -400.0f, -50.0f,  -100.0f, -400, true},
    {"OnARaisedBase",                0,            200,              500.0f,  300.0f,    400.0f, -100.0f,  -200.0f, -50.0f,  0.0f,    -200, true},
    {"AboveARaisedBase",             0,            200,              500.0f,  441.0f,    400.0f, -100.0f,  -201.0f, -50.0f,  -0.25f,  -201, true},
    {"BackgroundAtHalfSpeed",        0,            0,                1999.0f, kStanding, 400.0f, -1599.0f, 0.0f,    -799.0f, 0.0f,    0,    true},
    {"BackgroundRepeats",            0,            0,                4000.0f, kStanding, 400.0f, -3600.0f, 0.0f,    -200.0f, 0.0f,    0,    true},
    {"HiddenStageJustBelowTheBase",  kHiddenStage, kHiddenStageBase, 500.0f,  1439.0f,   400.0f, -100.0f,  -960.0f, -50.0f,  0.0f,    -960, false},
    {"HiddenStageAboveItsDepth",     kHiddenStage, kHiddenStageBase, 500.0f,  1090.5f,   400.0f, -100.0f,  -960.0f, -50.0f,  0.0f,    -960, false},
    {"HiddenStageBelowItsDepth",     kHiddenStage, kHiddenStageBase, 500.0f,  1089.5f,   400.0f, -100.0f,  -959.5f, -50.0f,  0.0f,    -959, true},
    {"HiddenStageDeepDown",          kHiddenStage, kHiddenStageBase, 500.0f,  1000.0f,   400.0f, -100.0f,  -870.0f, -50.0f,  0.0f,    -870, true},
    {"HiddenStageJustAboveItsFloor", kHiddenStage, kHiddenStageBase, 500.0f,  131.0f,    400.0f, -100.0f,  -1.0f,   -50.0f,  0.0f,    -1,   true},
    {"HiddenStageBelowItsFloor",     kHiddenStage, kHiddenStageBase, 500.0f,  129.5f,    400.0f, -100.0f,  0.0f,    -50.0f,  0.0f,    0,    true},
};
// clang-format on

void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraTest : public LevelTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraTest, TheViewFollowsTheHeroWithinItsLimits) {
    const CameraCase& c = GetParam();
    StartLevel(c.level);
    game->m_iMapOffsetY = c.base;
    ASSERT_NE(game->m_pBackground->GetTileMap(), nullptr);
    game->m_pBackground->GetTileMap()->setVisible(true);  // whatever the start left, shown
    PlaceHero(c.heroX, c.heroY, c.screenX);

    EXPECT_NEAR(game->m_pFrontground->getPositionX(), c.frontX, 1e-3f);
    EXPECT_NEAR(game->m_pFrontground->getPositionY(), c.frontY, 1e-3f);
    EXPECT_NEAR(game->m_pBackground->getPositionX(), c.backX, 1e-3f);
    EXPECT_NEAR(game->m_pBackground->getPositionY(), c.backY, 1e-3f);
    EXPECT_EQ(game->m_iMapShiftY, c.mapShiftY);
    EXPECT_EQ(game->m_pBackground->GetTileMap()->isVisible(), c.farShown);
}

INSTANTIATE_TEST_SUITE_P(Limits, CameraTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CameraCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
