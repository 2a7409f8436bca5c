// The movement rules in numbers: the figures of each hero type, and the level moving the hero
// with them.

#include "classes/MovementRules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "classes/ControlButtons.h"
#include "tests/game/LevelRuntimeFixture.h"

namespace {

// The expected figures of one hero type, shared by the plain table test and the level tests below.
struct HeroCase {
    int heroType;
    float runSpeed;
    int jumpMax;
    float jumpSpeed3;
    bool ignoresZoneSlowdown;
};

// Hero type 3 lies past the table just as -1 lies before it, and both get the figures of type 0.
constexpr HeroCase kHeroCases[] = {
    {0, 4.3f, 2, 14.1f, false}, {1, 4.3f, 2, 14.1f, false},
    {2, 3.8f, 3, 11.8f, true},  {-1, 4.3f, 2, 14.1f, false},  // outside the table: hero type 0
    {3, 4.3f, 2, 14.1f, false},
};

TEST(MovementRules, EachHeroTypeHasItsRunStepJumpsAndThirdTakeOff) {
    for (const HeroCase& c : kHeroCases) {
        const MovementRules::HeroMovement& m = MovementRules::ForHero(c.heroType);
        EXPECT_FLOAT_EQ(m.runSpeed, c.runSpeed) << c.heroType;
        EXPECT_EQ(m.jumpMax, c.jumpMax) << c.heroType;
        EXPECT_FLOAT_EQ(m.jumpSpeed3, c.jumpSpeed3) << c.heroType;
        EXPECT_EQ(m.ignoresZoneSlowdown, c.ignoresZoneSlowdown) << c.heroType;
    }
}

class LevelMovementTest : public leveltest::LevelTest,
                          public ::testing::WithParamInterface<HeroCase> {};

TEST_P(LevelMovementTest, TheLevelTakesTheHeroTypesFiguresFromTheRules) {
    const HeroCase c = GetParam();
    // Has to be set before StartLevel, since the level's own fields are compared as soon as that
    // returns.
    GameApp::s_HeroType = c.heroType;
    StartLevel(0);
    EXPECT_FLOAT_EQ(game->m_fRunSpeed, c.runSpeed);
    EXPECT_EQ(game->m_iJumpMax, c.jumpMax);
    EXPECT_FLOAT_EQ(game->m_fJumpSpeed3, c.jumpSpeed3);
    // One frame of running on flat ground moves the hero by the run step.
    game->m_fHeroX = 300.0f;
    game->m_fHeroY = 100.8f;
    // World x and screen x are both 300, which puts the view's left edge at the start of the map.
    game->m_fHeroScreenX = 300.0f;
    game->SetLocation();
    const engine::Point right{ControlButtons::kButtons[ControlButtons::kRight].x,
                              ControlButtons::kButtons[ControlButtons::kRight].y};
    Down(1, right.x, right.y);
    Frames(1);
    // One step and no run-up: type 0 ends at 304.3, type 2 at 303.8.
    EXPECT_FLOAT_EQ(game->m_fHeroX, 300.0f + c.runSpeed);
}

TEST_P(LevelMovementTest, AJumpInTheLevelRisesByTheRulesJumpRise) {
    const HeroCase c = GetParam();
    GameApp::s_HeroType = c.heroType;
    StartLevel(0);
    game->m_fHeroX = 300.0f;
    game->m_fHeroY = 100.8f;
    game->m_fHeroScreenX = 300.0f;
    game->SetLocation();
    Frames(1);
    const engine::Point jump{ControlButtons::kButtons[ControlButtons::kJump].x,
                             ControlButtons::kButtons[ControlButtons::kJump].y};
    Down(1, jump.x, jump.y);
    // The peak falls on a single frame somewhere in the 40, so the highest position is kept rather
    // than the last, by which time the hero may be down again.
    float top = game->m_fHeroY;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        top = std::max(top, game->m_fHeroY);
    }
    // The level adds its rise up frame by frame in floats, hence a tolerance instead of equality.
    EXPECT_NEAR(top - 100.8f, MovementRules::JumpRise(c.heroType, 1), 1e-3f);
}

// Only the three real hero types are played; the two fallback rows are checked against the table
// alone.
INSTANTIATE_TEST_SUITE_P(Heroes, LevelMovementTest,
                         ::testing::Values(kHeroCases[0], kHeroCases[1], kHeroCases[2]));

}  // namespace
