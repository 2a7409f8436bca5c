// Firing on real frames: what one pull of the trigger creates for each weapon kind, the empty
// gun, the flame's and gun 8's lifetimes, gun 9's fragments, the cartridge cases and the combo.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "tests/game/CombatFixture.h"

namespace {

using combattest::Arms;
using combattest::CombatTest;
using combattest::kGround;

constexpr float kDegree = 0.0174532925f;

TEST_F(CombatTest, AnEmptyGunClicksAtMostEveryTenFramesAndCreatesNothing) {
    Start({0, 2, 3, 0});
    HoldFire();
    Frames(30);
    EXPECT_TRUE(game->m_vAttack.empty());
    EXPECT_TRUE(game->m_vShells.empty());
    EXPECT_EQ(game->m_iBulletNum, 0);
    EXPECT_EQ(Played("MS4/noBullet.mp3"), 3);  // frames 1, 11 and 21
    EXPECT_EQ(Played("MS/Weapon/"), 0);
    EXPECT_TRUE(game->m_bNoFire);
}

struct TriggerCase {
    const char* name;
    Arms arms;
    bool blade;         // the blade in hand instead of the gun
    int attacks;        // records one pull creates
    int bulletsLeft;    // of arms.bullets
    int sprites;        // records with a sprite
    int type;           // of the first record
    float angleSpread;  // largest minus smallest flight angle, radians
    float ySpread;      // highest minus lowest start point
};

class TriggerTest : public CombatTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, OnePullCreatesTheWeaponsAttacks) {
    const TriggerCase& c = GetParam();
    Start(c.arms);
    if (c.blade)
        TakeBlade();
    FireOnce();
    ASSERT_EQ(static_cast<int>(game->m_vAttack.size()), c.attacks);
    EXPECT_EQ(game->m_iBulletNum, c.bulletsLeft);
    int sprites = 0;
    float lowAngle = 10.0f, highAngle = -10.0f, lowY = 1e9f, highY = -1e9f;
    int serial = 0;
    for (const auto& attack : game->m_vAttack) {
        sprites += attack->m_pSprite != nullptr ? 1 : 0;
        lowAngle = std::min(lowAngle, attack->m_fAngle);
        highAngle = std::max(highAngle, attack->m_fAngle);
        lowY = std::min(lowY, attack->m_fY);
        highY = std::max(highY, attack->m_fY);
        EXPECT_GT(attack->m_iSerial, serial) << "every attack takes the next serial";
        serial = attack->m_iSerial;
    }
    EXPECT_EQ(sprites, c.sprites);
    EXPECT_EQ(game->m_vAttack[0]->m_iType, c.type);
    EXPECT_NEAR(highAngle - lowAngle, c.angleSpread, 1e-4f);
    EXPECT_NEAR(highY - lowY, c.ySpread, 1e-3f);
    EXPECT_EQ(game->m_bNoFire, c.blade || c.type == -2);
}

const TriggerCase kTriggerCases[] = {
    {"Pistol", {0, 2, 3, 7}, false, 1, 6, 1, 1, 0.0f, 0.0f},
    {"Gun16WithOneBulletFiresItsRowAndEmpties", {1, 13, 16, 1}, false, 3, 0, 3, 1, 0.0f, 20.0f},
    {"Gun16TakesThreeBullets", {1, 13, 16, 5}, false, 3, 2, 3, 1, 0.0f, 20.0f},
    {"Gun5FansOutByTwentyDegrees", {2, 15, 5, 1}, false, 3, 0, 3, 1, 40.0f * kDegree, 0.0f},
    {"Gun8IsAnInvisibleBlast", {2, 15, 8, 4}, false, 1, 3, 0, 1, 0.0f, 0.0f},
    {"TheFlamethrowerLightsOneFlame", {2, 15, 12, 4}, false, 1, 3, 1, -2, 0.0f, 0.0f},
    {"ASwingTakesNoBullet", {0, 2, 3, 4}, true, 1, 4, 0, 0, 0.0f, 0.0f},
};

INSTANTIATE_TEST_SUITE_P(Weapons, TriggerTest, ::testing::ValuesIn(kTriggerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatTest, NoAttackWhileKnockedBackOrDead) {
    Start({0, 2, 3, 50});
    game->m_iHurt = 5;
    game->CreateAttack();
    game->m_iHurt = 0;
    game->m_bDead = true;
    game->CreateAttack();
    EXPECT_TRUE(game->m_vAttack.empty());
    EXPECT_EQ(game->m_iBulletNum, 50);
}

struct LifetimeCase {
    const char* name;
    Arms arms;
    int held;     // frames the trigger is held
    int present;  // frames after the release at which the attack still lives
    int gone;     // ... and by which it is gone
};

class LifetimeTest : public CombatTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(LifetimeTest, TheInvisibleAttacksLiveTheirFrames) {
    const LifetimeCase& c = GetParam();
    Start(c.arms);
    HoldFire();
    Frames(c.held);
    ReleaseFire();
    Frames(c.present);
    EXPECT_FALSE(game->m_vAttack.empty());
    Frames(c.gone - c.present);
    EXPECT_TRUE(game->m_vAttack.empty());
    EXPECT_EQ(game->m_pFireNode, nullptr);
    EXPECT_EQ(game->m_pFireAttack, nullptr);
}

const LifetimeCase kLifetimeCases[] = {
    // One blast, created on the first frame, removed when its 20 frames have counted down.
    {"Gun8BlastLivesTwentyFrames", {2, 15, 8, 4}, 1, 19, 20},
    // Fed every 4 frames while held, the flame dies 10 frames after the last feed.
    {"TheFlameOutlivesTheTriggerByTenFrames", {2, 15, 12, 50}, 13, 5, 11},
};

INSTANTIATE_TEST_SUITE_P(Weapons, LifetimeTest, ::testing::ValuesIn(kLifetimeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatTest, AHeldFlamethrowerFeedsOneFlame) {
    Start({2, 15, 12, 50});
    HoldFire();
    Frames(20);
    ASSERT_EQ(game->m_vAttack.size(), 1u);
    EXPECT_EQ(game->m_vAttack[0].get(), game->m_pFireAttack);
    EXPECT_NE(game->m_pFireNode, nullptr);
    EXPECT_EQ(game->m_iBulletNum, 45);  // frames 1, 5, 9, 13 and 17
    EXPECT_EQ(Played("MS2/firegun.mp3"), 5);
}

struct FragmentCase {
    const char* name;
    bool monster;  // one monster on screen, high above the shot's path
};

class FragmentTest : public CombatTest, public ::testing::WithParamInterface<FragmentCase> {};

TEST_P(FragmentTest, Gun9BurstsAtTheScreenEdgeIntoThreeHomingShots) {
    Start({0, 2, 9, 10});
    if (GetParam().monster)
        Monster(0, 600.0f, 300.0f);
    FireOnce();
    // The shot reaches the screen's edge after some 45 frames; the fragments fly 0.5 to 0.6 s.
    Frames(90);
    std::vector<AttackingObject*> homing;
    for (const auto& attack : game->m_vAttack) {
        if (attack->m_bSplit == 0)
            homing.push_back(attack.get());
    }
    ASSERT_EQ(homing.size(), 3u);
    for (AttackingObject* shot : homing) {
        EXPECT_FALSE(shot->m_bWallCheck);
        EXPECT_EQ(shot->m_iType, 1);
        if (GetParam().monster) {
            EXPECT_GT(shot->m_fSpeedY, 0.0f) << "up towards the monster";
            EXPECT_LT(shot->m_fSpeedX, 0.0f) << "back towards it";
        } else {
            EXPECT_EQ(shot->m_fSpeedY, 0.0f) << "level";
            EXPECT_FLOAT_EQ(std::fabs(shot->m_fSpeedX), 10.0f);
        }
    }
    if (!GetParam().monster) {
        const float y = homing[0]->m_fY;
        const float x = homing[0]->m_fX;
        Frames(3);
        ASSERT_FALSE(game->m_vAttack.empty());
        EXPECT_EQ(homing[0]->m_fY, y);
        EXPECT_NE(homing[0]->m_fX, x);
    }
}

const FragmentCase kFragmentCases[] = {{"NoMonsterFliesStraight", false},
                                       {"AMonsterOnScreenIsAimedAt", true}};

INSTANTIATE_TEST_SUITE_P(Weapons, FragmentTest, ::testing::ValuesIn(kFragmentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatTest, ACartridgeCaseFliesBackBouncesAndLiesUntilItRunsOut) {
    Start({0, 2, 3, 50});
    HoldFire();
    Frames(40);  // four shots, one case: a case at most every 50 frames
    ReleaseFire();
    ASSERT_EQ(game->m_vShells.size(), 1u);
    const Shells& shell = *game->m_vShells[0];
    EXPECT_LT(shell.m_fShellX, game->m_fHeroX) << "thrown back behind the hero";
    EXPECT_EQ(Played("MS/Sound/ShellDrop.mp3"), 1) << "a first bounce";
    Frames(30);  // two bounces, then it lies still
    ASSERT_EQ(game->m_vShells.size(), 1u);
    EXPECT_EQ(shell.m_fShellSpeedX, 0.0f);
    EXPECT_NEAR(shell.m_fShellY, kGround, 6.0f);
    EXPECT_EQ(Played("MS/Sound/ShellDrop.mp3"), 2);
    Frames(31);  // its 100 frames after the one it was thrown in
    EXPECT_TRUE(game->m_vShells.empty());
}

TEST_F(CombatTest, TheComboEndsWhenItsTimeRunsOut) {
    Start({0, 2, 3, 50});
    game->m_iCombo = 3;
    game->m_iComboTime = 5;
    Frames(3);
    EXPECT_TRUE(game->m_bComboShow);
    EXPECT_EQ(game->m_iCombo, 3);
    Frames(2);
    EXPECT_EQ(game->m_iCombo, 0);
    EXPECT_FALSE(game->m_bComboShow);
}

}  // namespace
