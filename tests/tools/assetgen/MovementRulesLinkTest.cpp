// The map validation walks its hero with the game's own movement numbers.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace assetgen::levels
