// The captive companion of level 2 (a rescue level): its avatar, cage and health bar in the
// middle of the map, its hurt and the warning tips, its death, and the arrows towards monsters
// out of sight.

#include <gtest/gtest.h>

#include <cmath>

#include "classes/CFrontground.h"
#include "engine/armature/Armature.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/ProgressBar.h"
#include "tests/game/CombatFixture.h"

namespace {

using combattest::CombatTest;
using combattest::kStanding;

class CompanionTest : public CombatTest {
protected:
    // Starts level 2 with the default weapons and empties the map's monster list, so that the
    // map's own monsters do not mix with those a test places. The centre is half the map's length
    // at 800 points to a map piece: 5 pieces would give 2000. The hero ends 500 to the left of it.
    void Begin() {
        Start({}, 2);
        game->m_pFrontground->GetMonsterObjects().clear();
        centre = static_cast<float>(game->m_iMapNums) * 400.0f;
        PlaceHero(centre - 500.0f, kStanding, 400.0f);
    }
    float centre = 0.0f;
};

TEST_F(CompanionTest, TheCompanionStandsCaptiveInTheMiddleWithItsMarkersHidden) {
    Begin();
    ASSERT_NE(game->m_pVIPArmature, nullptr);
    EXPECT_FLOAT_EQ(game->m_pVIPArmature->getPositionX(), centre);
    // The avatar hangs on the level map and scrolls with it, while the tips below hang on the game
    // itself and keep their place on the screen.
    EXPECT_EQ(game->m_pVIPArmature->getParent(),
              static_cast<engine::Node*>(game->m_pFrontground->GetTileMap()));
    ASSERT_NE(game->m_pVIPBlood, nullptr);
    EXPECT_FALSE(game->m_pVIPBlood->isVisible()) << "shown from the first damage on";
    for (engine::Node* tip : {static_cast<engine::Node*>(game->m_pVIPTip1),
                              static_cast<engine::Node*>(game->m_pVIPTip2),
                              static_cast<engine::Node*>(game->m_pEnemyTipL),
                              static_cast<engine::Node*>(game->m_pEnemyTipR)}) {
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->getParent(), game);
        EXPECT_FALSE(tip->isVisible());
    }
    EXPECT_FLOAT_EQ(game->m_pEnemyTipL->getScaleX(), -1.0f);
}

TEST_F(CompanionTest, AStrikeHurtsTheCompanionAndTheTipsPointAtItForFiftyFrames) {
    Begin();
    for (float side : {-500.0f, 500.0f}) {
        PlaceHero(centre + side, kStanding, 400.0f);
        const int hp = game->m_iHostageHp;
        game->HostageHurt(7);
        EXPECT_EQ(game->m_iHostageHp, hp - 7);
        EXPECT_EQ(game->m_iVIPHurt, 50);
        EXPECT_TRUE(game->m_bVIPHurt);
        EXPECT_TRUE(game->m_pVIPTip1->isVisible());
        EXPECT_TRUE(game->m_pVIPTip2->isVisible());
        const bool right = side < 0.0f;  // the companion lies right of the hero
        // The two layouts mirror each other about x 400: 600 and 200, 720 and 80. Turning both
        // scales negative equals half a turn of the second tip.
        EXPECT_FLOAT_EQ(game->m_pVIPTip1->getPositionX(), right ? 600.0f : 200.0f);
        EXPECT_FLOAT_EQ(game->m_pVIPTip2->getPositionX(), right ? 720.0f : 80.0f);
        EXPECT_FLOAT_EQ(game->m_pVIPTip2->getScaleX(), right ? 1.0f : -1.0f);
        EXPECT_FLOAT_EQ(game->m_pVIPTip2->getScaleY(), right ? 1.0f : -1.0f);
        Frames(1);
        EXPECT_TRUE(game->m_pVIPBlood->isVisible());
        EXPECT_FLOAT_EQ(game->m_pVIPBloodBar->getPercentage(),
                        static_cast<float>(game->m_iHostageHp));
        // 1 + 48 + 1 frames: the hurt set to 50 still holds after 49 and runs out on the 50th.
        Frames(48);
        EXPECT_TRUE(game->m_bVIPHurt);
        EXPECT_TRUE(game->m_pVIPTip1->isVisible());
        Frames(1);
        EXPECT_FALSE(game->m_bVIPHurt) << "idle again after 50 frames";
        EXPECT_FALSE(game->m_pVIPTip1->isVisible());
        EXPECT_FALSE(game->m_pVIPTip2->isVisible());
    }
}

TEST_F(CompanionTest, TheCompanionsDeathLosesTheLevelAndItNeverIdlesAgain) {
    Begin();
    // 130 is more than the companion has, so the health would fall below zero and is held at 0.
    // The hurt counter gets -1 in place of 50, which marks a state no countdown ends.
    game->HostageHurt(130);
    Frames(1);
    EXPECT_EQ(game->m_iHostageHp, 0) << "a negative health shows as 0";
    EXPECT_TRUE(game->m_bDead);
    EXPECT_TRUE(game->m_bPause);
    EXPECT_EQ(game->m_iVIPHurt, -1);
    EXPECT_FALSE(game->m_bDialog) << "no revival for the companion";
    game->m_bPause = false;  // even if the loop ran on, the companion stays dead
    // 60 frames are more than the 50 after which an ordinary hurt ends.
    Frames(60);
    EXPECT_EQ(game->m_iVIPHurt, -1);
    EXPECT_TRUE(game->m_bVIPHurt) << "the return to idle never comes";
}

// The height y is compared only when the arrow is shown. The shown rows fit 140 + (distance - 400)
// / 4, held at 300: 700 gives 215, 1040 gives 300, and 1400 would give 390.
struct ArrowCase {
    float distance;
    bool shown;
    float y;
};

class EnemyArrow : public CompanionTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(EnemyArrow, AnArrowPointsAtTheNearestMonsterFartherThan400) {
    const ArrowCase& c = GetParam();
    Begin();
    PlaceHero(centre, kStanding, 400.0f);
    for (float side : {-1.0f, 1.0f}) {
        game->m_vMonster.clear();
        // The nearest and one farther on the same side.
        Monster(0, centre + side * c.distance, game->m_fHeroY + 300.0f);
        // The nearest monster alone decides: in the 400 row this one stands at 700, yet no arrow
        // is expected. Both are 300 above the hero, which puts the nearer one 500 away in a
        // straight line for that row, so only the horizontal distance counts.
        Monster(0, centre + side * (c.distance + 300.0f), game->m_fHeroY + 300.0f);
        game->VIPCheck();
        engine::Sprite* arrow = side < 0.0f ? game->m_pEnemyTipL : game->m_pEnemyTipR;
        engine::Sprite* other = side < 0.0f ? game->m_pEnemyTipR : game->m_pEnemyTipL;
        EXPECT_EQ(arrow->isVisible(), c.shown) << "side " << side;
        if (c.shown) {
            EXPECT_NEAR(arrow->getPositionY(), c.y, 0.5f) << "side " << side;
        }
        EXPECT_FALSE(other->isVisible()) << "no monster on the other side";
    }
    game->m_vMonster.clear();
    // With the list empty, an arrow left showing by the last round must go out.
    game->VIPCheck();
    EXPECT_FALSE(game->m_pEnemyTipL->isVisible());
    EXPECT_FALSE(game->m_pEnemyTipR->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Distances, EnemyArrow,
                         ::testing::Values(ArrowCase{400.0f, false, 0.0f},
                                           ArrowCase{401.0f, true, 140.0f},
                                           ArrowCase{700.0f, true, 215.0f},
                                           ArrowCase{1040.0f, true, 300.0f},
                                           ArrowCase{1400.0f, true, 300.0f}));

}  // namespace
