// Monster projectiles through real frames of level 0's fixture map (ground at 100): what strikes
// the hero and how often, bombs that land and explode harmlessly, the root's single hit while it
// stands, gore pieces coming to rest, and shots that leave.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "classes/CFrontground.h"
#include "classes/Chopper.h"
#include "classes/MonsterTable.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "tests/game/CombatFixture.h"

namespace {

using combattest::CombatTest;
using combattest::kStanding;

// The map x at which the tests take the hero to stand after Begin. Projectiles are placed relative
// to it.
constexpr float kHeroX = 300.0f;

class MonsterAttackTest : public CombatTest {
protected:
    void Begin() {
        // With the level's monsters cleared and no heal boxes left, changes in damage and health
        // come from the one projectile a test adds.
        Start({});
        game->m_pFrontground->GetMonsterObjects().clear();
        game->m_iHealBoxNum = 0;
    }
    // The game's list owns the record, so the pointer must not be followed once the record has
    // left it. `release` is the number of frames it waits: with 5 it turns active on the fifth
    // frame.
    Chopper* Add(int type, float x, float y, float width, float height, int damage, int release) {
        return game->AddMonsterShot(engine::Sprite::create("Animation/grenade/dan1.png"), type, x,
                                    y, width, height, damage, release);
    }
    bool Listed(const Chopper* c) const {
        // Only addresses are compared, so this may be asked about a record that has already been
        // destroyed.
        return std::any_of(game->m_vMonsterAttack.begin(), game->m_vMonsterAttack.end(),
                           [c](const auto& r) { return r.get() == c; });
    }
    // Frames until `c` leaves the list (at most `limit`); the frames it took.
    int UntilGone(const Chopper* c, int limit) {
        int n = 0;
        // The limit ends the loop for a record that stays. The result then equals the limit, which
        // callers treat as a failure.
        while (Listed(c) && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

struct FlightCase {
    const char* name;
    int type;
    float dx;  // from the hero
    float dy;  // above the hero's feet; a cleaver leaves from its thrower's hand instead
    // Speeds and gravity are left at zero for types 1 and 12, whose flight is worked out at
    // release and not taken from the case.
    float speedX;
    float speedY;
    float gravity;
    int release;
    int damage;  // what the hero loses
};

class Flight : public MonsterAttackTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(Flight, AProjectileAimedAtTheHeroStrikesOnceAndGoes) {
    const FlightCase& c = GetParam();
    Begin();
    const float dy = c.type == 1 ? 1.2f * MonsterTable::KindOf(1).height : c.dy;
    Chopper* p = Add(c.type, kHeroX + c.dx, kStanding + dy, 12.0f, 12.0f, 9, c.release);
    p->m_fSpeedX = c.speedX;
    p->m_fSpeedY = c.speedY;
    p->m_fGravity = c.gravity;
    if (c.type == -1)
        p->m_iFace = 1;
    const int frames = UntilGone(p, 400);
    EXPECT_LT(frames, 400) << "the record leaves";
    // The total shows a repeated hit: two strikes of 9 would give 18.
    EXPECT_EQ(game->m_iBeAttackTotal, c.damage);
    EXPECT_EQ(game->m_iBlood, 100 - c.damage);
}

// The 400 frames allowed are ample: the straight shot covers 200 at 5 a frame in 40 frames, and a
// shell gaining 0.8 a frame falls 400 in about 32.
const FlightCase kFlights[] = {
    // The cleaver is lobbed from a thrower's hand and comes down on the hero.
    {"ACleaverLobbedFromAThrower", 1, 200.0f, 0.0f, 0.0f, 0.0f, 0.0f, 14, 9},
    {"ACleaverLobbedFromTheLeft", 1, -250.0f, 0.0f, 0.0f, 0.0f, 0.0f, 14, 9},
    {"AnAimedSeedFromAbove", 12, 300.0f, 146.0f, 0.0f, 0.0f, 0.0f, 5, 9},
    {"AnAimedSeedFromBelowLeft", 12, -200.0f, 10.0f, 0.0f, 0.0f, 0.0f, 5, 9},
    {"AStraightShot", 10, 200.0f, 40.0f, -5.0f, 0.0f, 0.0f, 0, 9},
    {"AStraightShotAboveTheHeroFliesOn", 14, 200.0f, 120.0f, -8.0f, 0.0f, 0.0f, 0, 0},
    {"AShellFallingOnTheHero", 8, 0.0f, 400.0f, 0.0f, 0.0f, 0.8f, 0, 9},
    {"AShellBesideTheHeroBurstsOnTheGround", 8, 100.0f, 400.0f, 0.0f, 0.0f, 0.8f, 0, 0},
    {"AGorePieceNeverHurts", -1, 0.0f, 30.0f, 2.0f, 10.0f, 0.8f, 16, 0},
};

INSTANTIATE_TEST_SUITE_P(Projectiles, Flight, ::testing::ValuesIn(kFlights),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterAttackTest, ABombThatLandsExplodesHarmlesslyAHundredFramesLater) {
    Begin();
    // It starts 150 to the side, so it comes down clear of the hero.
    Chopper* bomb = Add(6, kHeroX + 150.0f, 200.0f, 12.0f, 20.0f, 15, 16);
    int frames = 0;
    while (!bomb->m_bLanded && frames < 200) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(bomb->m_bLanded);
    EXPECT_FALSE(bomb->m_bExploded);
    EXPECT_EQ(bomb->m_iTime, -1);
    // The hero walks onto it: a bomb on the ground is harmless.
    PlaceHero(bomb->m_fX, kStanding, 300.0f);
    // Landing set the age to -1, so 98 frames bring it to -99 and the next one to -100, where it
    // explodes.
    Frames(98);
    EXPECT_FALSE(bomb->m_bExploded);
    Frames(1);
    EXPECT_TRUE(bomb->m_bExploded) << "at age -100";
    EXPECT_EQ(UntilGone(bomb, 100), 50);
    EXPECT_EQ(game->m_iBeAttackTotal, 0);
}

TEST_F(MonsterAttackTest, ABombDroppedOnTheHeroHurtsOnceAndBurnsOut) {
    Begin();
    Chopper* bomb = Add(6, kHeroX, kStanding + 200.0f, 12.0f, 20.0f, 15, 1);
    int frames = 0;
    while (!bomb->m_bExploded && frames < 200) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(bomb->m_bExploded);
    EXPECT_FALSE(bomb->m_bLanded);
    EXPECT_EQ(game->m_iBeAttackTotal, 15);
    // After striking the hero in the air the bomb stays 35 frames, against 50 after exploding on
    // the ground.
    EXPECT_EQ(UntilGone(bomb, 100), 35);
    EXPECT_EQ(game->m_iBeAttackTotal, 15) << "an exploded bomb hits no more";
}

struct RootCase {
    const char* name;
    int enterAge;  // the hero steps into the root's box at this age (0: stands in it from the
                   // start)
    int hitAge;    // the age at which it is hit; 0 for none
};

class Root : public MonsterAttackTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(Root, ARootHitsOnceOnlyWhileItStands) {
    const RootCase& c = GetParam();
    Begin();
    const float rootX = c.enterAge == 0 ? kHeroX : kHeroX + 300.0f;
    Chopper* root = Add(13, rootX, kStanding - 20.0f, 90.0f, 100.0f, 20, 1);
    root->m_bExploded = true;  // its hit is still to come
    // This frame uses up the release count of 1, so the ages in the loop start at -1 and count
    // down.
    Frames(1);                 // released
    int hitAge = 0;
    while (Listed(root)) {
        // m_iTime still holds the last frame's age here. To enter at -45, the hero is placed while
        // it reads -44.
        if (c.enterAge != 0 && root->m_iTime == c.enterAge + 1)
            PlaceHero(rootX, kStanding, 300.0f);  // inside on the frame it turns enterAge
        const int before = game->m_iBeAttackTotal;
        // The age is read before the frame runs, because the root may be destroyed during it.
        const int age = root->m_iTime - 1;  // this frame's age
        Frames(1);
        if (game->m_iBeAttackTotal != before) {
            EXPECT_EQ(hitAge, 0) << "a second hit at age " << age;
            hitAge = age;
        }
    }
    EXPECT_EQ(hitAge, c.hitAge);
    EXPECT_EQ(game->m_iBeAttackTotal, c.hitAge == 0 ? 0 : 20);
}

// The cases fix both ends of the window: a hero standing there from the start is hit at -36, one
// arriving at -50 is still hit, and one arriving at -51 is not.
INSTANTIATE_TEST_SUITE_P(Ages, Root,
                         ::testing::Values(RootCase{"StandingInIt", 0, -36},
                                           RootCase{"SteppingInLate", -45, -45},
                                           RootCase{"SteppingInOnTheLastFrame", -50, -50},
                                           RootCase{"SteppingInTooLate", -51, 0},
                                           RootCase{"LeavingNoChance", -89, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterAttackTest, ARootLastsNinetyFrames) {
    Begin();
    Chopper* root = Add(13, kHeroX + 300.0f, kStanding, 90.0f, 100.0f, 20, 1);
    // The release frame is run first, so that it is not counted among the 90.
    Frames(1);
    EXPECT_EQ(UntilGone(root, 200), 90);
}

TEST_F(MonsterAttackTest, AGorePieceComesToRestAndGoesSixteenFramesLater) {
    Begin();
    // For a gore piece the damage argument of 10 is its spin, which is why m_iDamage is expected
    // to be zero at rest.
    Chopper* piece = Add(-1, kHeroX + 100.0f, 150.0f, 0.0f, 0.0f, 10, 1);
    piece->m_fSpeedX = 3.0f;
    piece->m_fSpeedY = 12.0f;
    piece->m_fGravity = 0.8f;
    piece->m_iFace = -1;
    int frames = 0;
    // Gravity dropping to zero is the sign that the piece has come to rest.
    while (piece->m_fGravity != 0.0f && frames < 300) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(piece->m_fGravity, 0.0f) << "it rests";
    EXPECT_EQ(piece->m_iDamage, 0) << "it stops spinning";
    EXPECT_GE(piece->m_fY, 100.0f - 18.0f) << "on the ground, not in it";
    const float rotation = piece->m_fRotate;
    EXPECT_LT(rotation, 0.0f) << "it spun the way it faced";
    EXPECT_EQ(UntilGone(piece, 100), 16);
}

TEST_F(MonsterAttackTest, AWaitingProjectileIsHiddenUntilItsRelease) {
    Begin();
    Chopper* shot = Add(12, kHeroX + 300.0f, kStanding + 44.0f, 10.0f, 10.0f, 5, 5);
    // The test hides the sprite itself, so its being visible later shows that the release did it.
    shot->m_pSprite->setVisible(false);
    Frames(4);
    EXPECT_FALSE(shot->m_bActive);
    EXPECT_FALSE(shot->m_pSprite->isVisible());
    EXPECT_FLOAT_EQ(shot->m_fX, kHeroX + 300.0f) << "it waits where it is";
    Frames(1);
    EXPECT_TRUE(shot->m_bActive);
    EXPECT_TRUE(shot->m_pSprite->isVisible());
    // The shot starts 44 above kStanding, level with the hero's middle, and 300 to the right. The
    // whole speed of 10 therefore goes into x, to the left, and none into y.
    EXPECT_NEAR(shot->m_fSpeedX, -10.0f, 1e-4) << "aimed level at the hero's middle";
    EXPECT_NEAR(shot->m_fSpeedY, 0.0f, 1e-4);
}

}  // namespace
