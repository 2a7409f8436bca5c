// Bosses on level 0's fixture map (ground at 100, three screens wide), the hero standing at x 300:
// each boss's first blow on the frame its timers give, only within its reach; each boss's shells,
// seeds, roots and shots shown on their way and striking the hero; the phase changes (boss 12's
// dive once its damage budget is spent, boss 13's weak form, boss 14 hurtable only when alone,
// boss 17's heal) and the plane's dive.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "classes/CHero.h"
#include "classes/Chopper.h"
#include "classes/MonsterTable.h"
#include "engine/armature/Armature.h"
#include "engine/ui/ProgressBar.h"
#include "tests/game/CombatFixture.h"

namespace {

using combattest::CombatTest;
using combattest::kGround;
using combattest::kStanding;

class BossTest : public CombatTest {
protected:
    // A boss that acts from the next frame on, its standby sound out of the way.
    MonsterInfomation* Awake(int kind, float x, float y = kGround) {
        MonsterInfomation* m = Monster(kind, x, y);
        m->m_iWait = 0;
        m->m_iVoiceTime = 100000;
        return m;
    }
    // Frames until the hero is first hurt (0 when not within `limit` frames).
    int FramesToFirstHurt(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (game->m_iBeAttackTotal != 0)
                return frame;
        }
        return 0;
    }
    int Projectiles(int type) const {
        return static_cast<int>(
            std::count_if(game->m_vMonsterAttack.begin(), game->m_vMonsterAttack.end(),
                          [type](const auto& c) { return c->m_iType == type; }));
    }
};

// ---- the first blow: its frame, its damage and its reach ------------------------------------

struct FirstBlowCase {
    const char* name;
    int kind;
    float bossX;
    float heroX;  // the hero stands here from the start
    int frame;    // the frame of the first hurt; 0: none within `limit`
    int damage;
    int limit;
};

class BossFirstBlowTest : public BossTest, public ::testing::WithParamInterface<FirstBlowCase> {};

TEST_P(BossFirstBlowTest, TheFirstBlowLandsOnItsFrameAndOnlyWithinReach) {
    const FirstBlowCase& c = GetParam();
    Start({});
    PlaceHero(c.heroX, kStanding, c.heroX);
    Awake(c.kind, c.bossX);
    EXPECT_EQ(FramesToFirstHurt(c.limit), c.frame);
    EXPECT_EQ(game->m_iBeAttackTotal, c.damage);
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, BossFirstBlowTest,
    ::testing::Values(
        // Boss 5 opens with its stomp: 20 within 40 of the shock wave (a quarter of its width
        // in front of it), on the 10th frame; it stands still for the whole stomp.
        FirstBlowCase{"Boss5StompInReach", 5, 360.0f, 300.0f, 10, 20, 40},
        FirstBlowCase{"Boss5StompOutOfReach", 5, 380.0f, 300.0f, 0, 0, 40},
        // Boss 8's first weapon counts 100 down, picks a close attack, lands 15 at -18.
        FirstBlowCase{"Boss8CloseAttack", 8, 400.0f, 300.0f, 119, 15, 200},
        // Boss 13 tramples after 100 frames: 30 at -19 within 140; farther off it first walks up.
        FirstBlowCase{"Boss13Trample", 13, 400.0f, 300.0f, 120, 30, 125},
        FirstBlowCase{"Boss13NoTrampleFarOff", 13, 460.0f, 300.0f, 0, 0, 125},
        // Boss 14 slams after 200 frames: 30 at -30 on a hero at its height.
        FirstBlowCase{"Boss14Slam", 14, 500.0f, 300.0f, 231, 30, 300},
        // Boss 17 strikes after 200 frames within 120: 30 from -39 on.
        FirstBlowCase{"Boss17Strike", 17, 400.0f, 300.0f, 239, 30, 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossTest, Boss5ShakesTheScreenAndCallsTheRockRainWithItsStomp) {
    Start({});
    Awake(5, 330.0f);
    Frames(10);
    EXPECT_GT(game->m_iShake, 30) << "a 40-frame shake";
    // The request at -19 is served by the next frame's spawning step: 3 to 5 falling rocks.
    Frames(11);
    const auto rocks = std::count_if(game->m_vMonster.begin(), game->m_vMonster.end(),
                                     [](const auto& m) { return m->m_iType == 4; });
    EXPECT_GE(rocks, 3);
    EXPECT_LE(rocks, 5);
}

TEST_F(BossTest, Boss12SpitsItsSeedOnTheTwentiethFrameOfItsFirstCycle) {
    Start({});
    MonsterInfomation* boss = Awake(12, 500.0f);
    EXPECT_FALSE(boss->m_bHurtable);
    Frames(200);
    EXPECT_TRUE(boss->m_bHurtable) << "hurtable while it spits";
    Frames(19);
    EXPECT_EQ(Projectiles(12), 0);
    Frames(1);
    ASSERT_EQ(Projectiles(12), 1);
    const Chopper& seed = *game->m_vMonsterAttack.back();
    EXPECT_EQ(seed.m_iDamage, 20);
    // The attack step after the boss's has already counted the first of its 5 waiting frames.
    EXPECT_EQ(seed.m_iTime, 4);
    EXPECT_FALSE(seed.m_pSprite->isVisible()) << "hidden while it waits";
    EXPECT_FLOAT_EQ(seed.m_fX, 500.0f - 40.0f);
    EXPECT_FLOAT_EQ(seed.m_fY, kGround + 146.0f);
    EXPECT_FLOAT_EQ(seed.m_fWidth, 40.0f);
    Frames(3);
    EXPECT_FALSE(seed.m_bActive);
    Frames(1);
    EXPECT_TRUE(seed.m_bActive) << "released on its fifth frame";
    EXPECT_TRUE(seed.m_pSprite->isVisible());
    EXPECT_LT(seed.m_fSpeedX, 0.0f) << "aimed at the hero on its left";
    EXPECT_LT(seed.m_fSpeedY, 0.0f) << "and down at him";
}

TEST_F(BossTest, Boss8DropsAShellOnAFarHeroAndItsBeamSlowsHim) {
    Start({});
    PlaceHero(300.0f, kStanding, 300.0f);
    MonsterInfomation* boss = Awake(8, 600.0f);
    EXPECT_FLOAT_EQ(game->m_fBossWall, 590.0f);
    Frames(119);
    ASSERT_EQ(Projectiles(8), 1) << "a far attack drops a shell at -18";
    const Chopper& shell = *game->m_vMonsterAttack.back();
    EXPECT_FLOAT_EQ(shell.m_fX, 300.0f);
    EXPECT_FLOAT_EQ(shell.m_fY, 500.0f);
    EXPECT_EQ(shell.m_iDamage, 20);
    // The beam of weapon 1 strikes a hero between 140 and 410 to its left once.
    boss->m_aSkill[0] = boss->m_aSkill[1] = boss->m_aSkill[2] = 1000;
    boss->m_aSkill[10] = 0;
    boss->m_aSkill[3] = 0;
    Frames(21);
    EXPECT_EQ(game->m_iSlow, -1);
    EXPECT_NE(boss->m_pEffect, nullptr) << "the beam shows at -20";
    Frames(1);
    EXPECT_GE(game->m_iSlow, 440) << "slowed for 450 frames";
    Frames(60);
    EXPECT_EQ(boss->m_pEffect, nullptr) << "the beam ends below -79";
    EXPECT_EQ(boss->m_aSkill[10], 0);
    EXPECT_GE(boss->m_aSkill[3], 299) << "the long timer restarts at 300 or more";
}

TEST_F(BossTest, Boss8LosingAWeaponMidAttackLetsTheOthersGoOn) {
    Start({});
    MonsterInfomation* boss = Awake(8, 600.0f);
    boss->m_aSkill[0] = boss->m_aSkill[1] = 1000;
    boss->m_aSkill[2] = 0;  // weapon 3 attacks now
    Frames(5);
    ASSERT_NE(boss->m_aSkill[10], 0);
    game->MonsterBeAttack(boss, 12000, 1);
    EXPECT_FALSE(boss->m_bPart3Live);
    Frames(1);
    EXPECT_EQ(boss->m_aSkill[10], 0) << "the attack of a destroyed weapon ends";
    const int timer = boss->m_aSkill[1];
    Frames(1);
    EXPECT_EQ(boss->m_aSkill[1], timer - 1) << "the working weapons count down again";
}

// ---- projectiles: shown while they fly, striking the hero by their damage -------------------

struct ProjectileCase {
    const char* name;
    int kind;
    float bossX;
    float bossY;
    void (*arrange)(MonsterInfomation*);  // timers that leave only this attack
    int type;
    bool flies;  // a root stands where it bursts up
    int damage;  // the hero's first hurt
    int limit;
};

class BossProjectileTest : public BossTest, public ::testing::WithParamInterface<ProjectileCase> {};

TEST_P(BossProjectileTest, ItIsSeenOnItsWayAndStrikesTheHeroByItsDamage) {
    const ProjectileCase& c = GetParam();
    Start({});
    MonsterInfomation* boss = Awake(c.kind, c.bossX, c.bossY);
    c.arrange(boss);
    std::map<const Chopper*, engine::Point> from;
    bool moved = false;
    for (int frame = 0; frame < c.limit && game->m_iBeAttackTotal == 0; ++frame) {
        Frames(1);
        for (const auto& p : game->m_vMonsterAttack) {
            if (p->m_iType != c.type || !p->m_bActive)
                continue;
            ASSERT_NE(p->m_pSprite, nullptr);
            EXPECT_TRUE(p->m_pSprite->isVisible());
            EXPECT_FLOAT_EQ(p->m_pSprite->getPositionX(), p->m_fX) << "its picture goes with it";
            EXPECT_FLOAT_EQ(p->m_pSprite->getPositionY(), p->m_fY);
            const auto [at, first] = from.try_emplace(p.get(), engine::Point{p->m_fX, p->m_fY});
            if (!first && (at->second.x != p->m_fX || at->second.y != p->m_fY))
                moved = true;
        }
    }
    EXPECT_FALSE(from.empty()) << "released";
    EXPECT_EQ(moved, c.flies);
    EXPECT_EQ(game->m_iBeAttackTotal, c.damage);
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, BossProjectileTest,
    ::testing::Values(
        // Weapon 1 alone, far from the hero: its shell falls on him from y 500.
        ProjectileCase{"Boss8Shell", 8, 800.0f, kGround,
                       [](MonsterInfomation* m) {
                           m->m_aSkill[0] = 0;
                           m->m_aSkill[1] = m->m_aSkill[2] = 100000;
                       },
                       8, true, 20, 150},
        // The first spit cycle: the seed waits 5 frames, then flies at the hero.
        ProjectileCase{"Boss12Seed", 12, 500.0f, kGround,
                       [](MonsterInfomation* m) { m->m_aSkill[1] = 1; }, 12, true, 20, 100},
        // Straight into the roots: the first bursts up under the hero.
        ProjectileCase{"Boss12Root", 12, 500.0f, kGround,
                       [](MonsterInfomation* m) {
                           m->m_aSkill[1] = 1;
                           m->m_aSkill[3] = 0;
                       },
                       13, false, 20, 120},
        ProjectileCase{"Boss13Burst", 13, 700.0f, kGround,
                       [](MonsterInfomation* m) {
                           m->m_aSkill[0] = m->m_aSkill[3] = 100000;
                           m->m_aSkill[1] = 0;
                       },
                       14, true, 10, 100},
        // A plane that has climbed fires at a point 40 above the hero's feet.
        ProjectileCase{"PlaneShot", MonsterTable::kPlaneKind, 500.0f, 300.0f,
                       [](MonsterInfomation* m) {
                           m->m_aSkill[0] = 0;
                           m->m_aSkill[2] = 1;
                       },
                       14, true, 5, 150},
        // The right ghost's shot comes down on the hero across the arena.
        ProjectileCase{"Boss17GhostShot", 17, 1000.0f, kGround,
                       [](MonsterInfomation* m) {
                           m->m_aSkill[0] = m->m_aSkill[1] = m->m_aSkill[2] = 1000000;
                           m->m_aSkill[3] = 1000000;
                           m->m_aSkill[5] = 1000;
                       },
                       14, true, 10, 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossTest, APlanesShotPointsAlongItsFlight) {
    Start({});
    MonsterInfomation* plane = Awake(MonsterTable::kPlaneKind, 600.0f, 400.0f);
    plane->m_aSkill[0] = 0;
    plane->m_aSkill[2] = 1;
    Frames(12);
    ASSERT_EQ(Projectiles(14), 1) << "fired at -10";
    Frames(5);
    ASSERT_EQ(Projectiles(14), 1);
    const Chopper& shot = *game->m_vMonsterAttack.back();
    // Down and to the left: the picture, drawn pointing right, turns clockwise.
    const float degrees = -std::atan2(shot.m_fSpeedY, shot.m_fSpeedX) * 180.0f / 3.14159265f;
    EXPECT_GT(degrees, 90.0f);
    EXPECT_NEAR(shot.m_pSprite->getRotation(), degrees, 0.01f);
}

// ---- phase changes ---------------------------------------------------------------------------

TEST_F(BossTest, Boss12DivesOnceItsDamageBudgetIsSpentAndLurksUnhurtable) {
    Start({});
    MonsterInfomation* boss = Awake(12, 500.0f);
    Frames(200);
    ASSERT_TRUE(boss->m_bHurtable);
    game->MonsterBeAttack(boss, 4999, 1);
    EXPECT_EQ(boss->m_aSkill[0], 1) << "the budget takes every hit";
    game->MonsterBeAttack(boss, 2, 1);
    ASSERT_LT(boss->m_aSkill[0], 0);
    // The dive starts at the next surface event.
    int frames = 0;
    while (boss->m_aSkill[2] != 2 && frames < 400) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(boss->m_aSkill[2], 2) << "mode 2: the dive";
    EXPECT_FALSE(boss->m_bHurtable);
    float highest = boss->m_fY;
    for (int i = 0; i < 200 && boss->m_aSkill[4] == 0; ++i) {
        Frames(1);
        highest = std::max(highest, boss->m_fY);
    }
    EXPECT_FLOAT_EQ(highest, kGround + 480.0f) << "it rises 480 above the ground line";
    EXPECT_EQ(boss->m_aSkill[4], 1) << "lurking";
    EXPECT_FLOAT_EQ(boss->m_fY, kGround);
    EXPECT_EQ(boss->m_aSkill[3], 2) << "two leaps";
    EXPECT_FALSE(boss->m_bHurtable);
}

TEST_F(BossTest, Boss12LeapsOntoTheHeroAndCrushesHimOnce) {
    Start({});
    MonsterInfomation* boss = Awake(12, 500.0f);
    boss->m_aSkill[4] = 1;  // lurking
    boss->m_aSkill[3] = 1;
    boss->m_aSkill[1] = 1;
    Frames(71);
    EXPECT_FLOAT_EQ(boss->m_fX, 300.0f) << "over the hero at -69";
    EXPECT_GT(boss->m_fY, kGround + 400.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(boss->m_fY, kGround);
    EXPECT_EQ(game->m_iBeAttackTotal, 20) << "crushed once";
}

struct FormCase {
    const char* name;
    int hitPoints;
    float shotY;       // first shot's height above the feet
    float shotSpeedY;  // its vertical speed
};

class Boss13FormTest : public BossTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(Boss13FormTest, TheBurstComesFromTheFormsMuzzles) {
    const FormCase& c = GetParam();
    Start({});
    MonsterInfomation* boss = Awake(13, 700.0f);
    boss->m_iBlood = c.hitPoints;
    boss->m_aSkill[0] = boss->m_aSkill[3] = 100000;
    boss->m_aSkill[1] = 0;
    Frames(10);
    EXPECT_EQ(Projectiles(14), 0);
    Frames(1);
    ASSERT_EQ(Projectiles(14), 2);
    const Chopper& first = *game->m_vMonsterAttack[0];
    // The attack step of the same frame has already moved it once.
    EXPECT_FLOAT_EQ(first.m_fY, kGround + c.shotY + c.shotSpeedY);
    EXPECT_FLOAT_EQ(first.m_fSpeedY, c.shotSpeedY);
    EXPECT_LT(first.m_fSpeedX, 0.0f) << "towards the hero on its left";
    EXPECT_EQ(first.m_iDamage, 10);
}

INSTANTIATE_TEST_SUITE_P(Forms, Boss13FormTest,
                         ::testing::Values(FormCase{"Strong", 15001, 113.0f, -2.3f},
                                           FormCase{"Weak", 15000, 90.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossTest, Boss13WalksUpOnlyInItsStrongForm) {
    Start({});
    MonsterInfomation* strong = Awake(13, 700.0f);
    strong->m_aSkill[0] = strong->m_aSkill[1] = strong->m_aSkill[3] = 100000;
    Frames(150);
    EXPECT_LT(strong->m_fX, 700.0f) << "it walks once its walk timer has run out";
    strong->m_iBlood = 15000;
    const float x = strong->m_fX;
    const int leap = strong->m_aSkill[0];
    Frames(50);
    EXPECT_FLOAT_EQ(strong->m_fX, x) << "the weak form stands";
    EXPECT_EQ(strong->m_aSkill[0], leap) << "and never leaps";
    EXPECT_EQ(strong->m_iAction, 8);
}

TEST_F(BossTest, Boss14IsHurtableOnlyWhenAloneAfterItsSummons) {
    Start({});
    PlaceHero(100.0f, kStanding, 100.0f);
    MonsterInfomation* boss = Awake(14, 600.0f);
    EXPECT_FLOAT_EQ(game->m_fBossWall, 405.0f);
    boss->m_aSkill[1] = boss->m_aSkill[2] = 100000;
    game->MonsterBeAttack(boss, 11001, 1);
    Frames(1);
    EXPECT_EQ(boss->m_aSkill[0], 1) << "a spent budget starts the summons";
    EXPECT_FALSE(boss->m_bHurtable);
    Frames(60);
    EXPECT_EQ(game->m_vMonster.size(), 2u) << "stage 1 summons one monster";
    // Through the fourteen stages; the planes are the last five. The summoned monsters beat a
    // hero who stands still, and a dead hero's revival panel would stop the level: he is healed
    // every frame, as this is about the boss's stages.
    for (int i = 0; i < 14 * 71 && boss->m_aSkill[0] != -1; ++i) {
        game->m_iBlood = 100;
        Frames(1);
    }
    EXPECT_FALSE(game->m_bDialog);
    ASSERT_EQ(boss->m_aSkill[0], -1);
    EXPECT_EQ(boss->m_aSkill[4], 11000);
    const auto planes =
        std::count_if(game->m_vMonster.begin(), game->m_vMonster.end(),
                      [](auto& m) { return m->m_iType == MonsterTable::kPlaneKind; });
    EXPECT_EQ(planes, 5);
    Frames(5);
    EXPECT_FALSE(boss->m_bHurtable) << "waits while its summons live";
    while (game->m_vMonster.size() > 1) {
        auto it = std::find_if(game->m_vMonster.begin(), game->m_vMonster.end(),
                               [boss](auto& m) { return m.get() != boss; });
        game->MonsterRemove(it->get());
    }
    ASSERT_EQ(game->m_pHero->MonsterCount(), 1);
    Frames(1);
    EXPECT_EQ(boss->m_aSkill[0], 0);
    EXPECT_TRUE(boss->m_bHurtable);
}

TEST_F(BossTest, APlaneDivesBelow161HitPointsAndDestroysItself) {
    Start({});
    MonsterInfomation* plane = Awake(MonsterTable::kPlaneKind, 500.0f, 300.0f);
    Frames(50);
    EXPECT_FLOAT_EQ(plane->m_fY, 400.0f) << "climbs 2 a frame for 50 frames";
    game->MonsterBeAttack(plane, 640, 1);
    ASSERT_TRUE(plane->m_bLive);
    ASSERT_EQ(plane->m_iBlood, 160);
    const int hurtBefore = game->m_iBeAttackTotal;
    int frames = 0;
    while (plane->m_bLive && frames < 300) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(plane->m_bLive) << "its own 200 damage kills it";
    EXPECT_GT(frames, 50) << "50 frames of warning before the dive";
    EXPECT_EQ(game->m_iBeAttackTotal - hurtBefore, 30) << "its explosion hurts the hero near it";
}

TEST_F(BossTest, APlaneThatDivesPastTheHeroBurstsEvenWhenHeLeavesItBehind) {
    // The fortress waits for its last summon to die: a plane left alive off the screen would
    // keep it unhurtable for good.
    Start({});
    MonsterInfomation* plane = Awake(MonsterTable::kPlaneKind, 600.0f, 300.0f);
    Frames(50);
    game->MonsterBeAttack(plane, 640, 1);
    ASSERT_TRUE(plane->m_bLive);
    int frames = 0;
    while (plane->m_bLive && plane->m_aSkill[5] > 0 && frames < 100) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(plane->m_bLive);
    ASSERT_LE(plane->m_aSkill[5], 0) << "the dive has begun";
    // The hero runs off: the plane is now beyond the monsters' activity window.
    PlaceHero(2300.0f, kStanding, 300.0f);
    Frames(300);
    // Its record goes once it is dead: look for it alive among the monsters.
    const bool alive =
        std::any_of(game->m_vMonster.begin(), game->m_vMonster.end(),
                    [plane](const auto& m) { return m.get() == plane && m->m_bLive; });
    EXPECT_FALSE(alive) << "it flew away and destroyed itself";
}

TEST_F(BossTest, Boss17HealsAfter2500FramesOfFightingNeverAboveItsMaximum) {
    Start({});
    MonsterInfomation* boss = Awake(17, 700.0f);
    boss->m_aSkill[0] = boss->m_aSkill[1] = boss->m_aSkill[2] = 1000000;
    boss->m_iBlood = boss->m_iBloodMax - 3000;
    boss->m_fX = 700.0f;
    Frames(2500);
    EXPECT_EQ(boss->m_iBlood, boss->m_iBloodMax - 3000);
    Frames(1);
    EXPECT_EQ(boss->m_iBlood, boss->m_iBloodMax) << "5000 more, capped";
    EXPECT_FLOAT_EQ(game->m_pBossBlood->getPercentage(), 93.0f);
    Frames(31);
    EXPECT_EQ(boss->m_aSkill[5], 999) << "the ghosts start at -30";
    EXPECT_TRUE(boss->m_pPart1->isVisible());
    EXPECT_TRUE(boss->m_pPart2->isVisible());
    boss->m_iBlood = 1000;
    Frames(15 + 2400);
    EXPECT_EQ(boss->m_iBlood, 1000);
    Frames(1);
    EXPECT_EQ(boss->m_iBlood, 6000) << "the next heal 2400 fighting frames later";
}

TEST_F(BossTest, Boss17GhostsShootAcrossTheArenaTwiceEachHundredFrames) {
    Start({});
    MonsterInfomation* boss = Awake(17, 700.0f);
    boss->m_aSkill[0] = boss->m_aSkill[1] = boss->m_aSkill[2] = boss->m_aSkill[3] = 1000000;
    boss->m_aSkill[5] = 1000;
    Frames(100);
    EXPECT_EQ(Projectiles(14), 4) << "at 980 and 985 both ghosts fire";
    EXPECT_TRUE(boss->m_pPart1->isVisible());
    Frames(900);
    EXPECT_FALSE(boss->m_pPart1->isVisible()) << "hidden again at the end";
    EXPECT_FALSE(boss->m_pPart2->isVisible());
}

}  // namespace
