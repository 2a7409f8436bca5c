// The map validation walks its hero with the game's own movement numbers.

#include <gtest/gtest.h>

#include <algorithm>

#include "classes/MovementRules.h"
#include "tools/assetgen/levels/Physics.h"

namespace assetgen::levels {
namespace {

TEST(LevelPhysicsRules, TheValidatedHeroesMoveByTheGamesFigures) {
    const struct {
        HeroProfile hero;
        int heroType;
    } cases[] = {{standardHero(), 0}, {standardHero(), 1}, {thirdHero(), 2}};
    for (const auto& c : cases) {
        const MovementRules::HeroMovement& m = MovementRules::ForHero(c.heroType);
        EXPECT_EQ(c.hero.runSpeed, m.runSpeed) << c.heroType;
        EXPECT_EQ(c.hero.jumpMax, m.jumpMax) << c.heroType;
        EXPECT_EQ(c.hero.jumpSpeed, MovementRules::kJumpSpeed) << c.heroType;
        EXPECT_EQ(c.hero.jumpSpeed3, m.jumpSpeed3) << c.heroType;
        EXPECT_EQ(c.hero.resetsSpeedDivide, m.ignoresZoneSlowdown) << c.heroType;
    }
}

TEST(LevelPhysicsRules, OneAirborneFrameTakesTheGamesGravity) {
    // No ground anywhere: a hero at rest falls by gravity, down to the fastest fall.
    const Collision empty({}, {}, {});
    HeroState s;
    s.x = 100;
    s.y = 10000;
    stepHero(empty, standardHero(), s, {0, false}, 20, 1000);
    EXPECT_EQ(s.vy, -MovementRules::kGravity);
    for (int t = 0; t < 100; ++t) stepHero(empty, standardHero(), s, {0, false}, 20, 1000);
    EXPECT_EQ(s.vy, -MovementRules::kMaxFallSpeed);
}

// The validation's own frame of the hero on flat ground reaches the height the rules give, each
// further jump pressed at the top of the one before.
TEST(LevelPhysicsRules, TheValidatedJumpsReachTheRulesJumpRise) {
    const Collision flat({{0, 0, 2000, 96}}, {}, {});
    const struct {
        HeroProfile hero;
        int heroType;
    } heroes[] = {{standardHero(), 0}, {thirdHero(), 2}};
    for (const auto& h : heroes) {
        for (int jumps = 1; jumps <= 3; ++jumps) {
            HeroState s;
            s.x = 500;
            s.y = 96.8f;
            const float start = s.y;
            float top = s.y;
            int pressed = 0;
            bool press = true;
            for (int t = 0; t < 300; ++t) {
                stepHero(flat, h.hero, s, {0, press}, 20, 1980);
                pressed += press ? 1 : 0;
                top = std::max(top, s.y);
                // The next frame would not rise any more: press again there.
                press = pressed < jumps && s.vy <= MovementRules::kGravity;
            }
            EXPECT_NEAR(top - start, MovementRules::JumpRise(h.heroType, jumps), 1e-3f)
                << h.heroType << " " << jumps;
        }
    }
    EXPECT_NEAR(MovementRules::JumpRise(0, 1), 115.6f, 1e-3f);
    EXPECT_EQ(MovementRules::JumpRise(0, 3), MovementRules::JumpRise(0, 2));  // two jumps only
    EXPECT_GT(MovementRules::JumpRise(2, 3), MovementRules::JumpRise(2, 2));
}

}  // namespace
}  // namespace assetgen::levels
