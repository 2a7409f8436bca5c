// Hits on real frames against monsters placed on the fixture maps: serials, pierce, walls,
// swing windows, blasts, and what a kill counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include <set>
#include <vector>

#include "classes/CGameControler.h"
#include "engine/core/Random.h"
#include "engine/ui/ProgressBar.h"
#include "tests/game/CombatFixture.h"

namespace {

using combattest::Arms;
using combattest::CombatTest;
using combattest::kGround;

constexpr int kTough = 15;   // a monster with 3000 hit points that shows every hit
constexpr int kZombie = 0;   // 100 hit points
constexpr int kFeigner = 3;  // may feign death

struct PierceCase {
    const char* name;
    int gun;
    bool hurtable;
    int firstLoss;   // hit points the nearer monster loses
    int secondLoss;  // ... and the farther one
};

class PierceTest : public CombatTest, public ::testing::WithParamInterface<PierceCase> {};

TEST_P(PierceTest, AShotHitsEachMonsterOnceAtMost) {
    const PierceCase& c = GetParam();
    Start({0, 2, c.gun, 10});
    MonsterInfomation* nearer = Monster(kTough, 500.0f);
    MonsterInfomation* farther = Monster(kTough, 650.0f);
    nearer->m_bHurtable = c.hurtable;
    farther->m_bHurtable = c.hurtable;
    FireOnce();
    Frames(50);  // through both bodies (8 frames each) and off the screen
    EXPECT_EQ(nearer->m_iBlood, 3000 - c.firstLoss);
    EXPECT_EQ(farther->m_iBlood, 3000 - c.secondLoss);
    EXPECT_TRUE(game->m_vAttack.empty());
}

const PierceCase kPierceCases[] = {
    {"APiercingShotHitsBothOnce", 11, true, 25, 25},
    {"AnOrdinaryShotEndsInTheFirst", 3, true, 30, 0},
    {"AnUnhurtableMonsterAbsorbsTheShot", 3, false, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Shots, PierceTest, ::testing::ValuesIn(kPierceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatTest, Gun16sRowHitsOneMonsterOnConsecutiveFramesInAnyOrder) {
    Start({1, 13, 16, 10});
    // Aimed upwards (the auto-aim locks on the body at 0.5 radians), the row's leading shot (the
    // newest serial) reaches the body first.
    MonsterInfomation* monster = Monster(kTough, 390.0f, 150.0f);
    monster->m_iWait = 0;
    Frames(1);
    ASSERT_TRUE(game->m_bAimLock);
    EXPECT_NEAR(game->m_fAimAngle, 0.5f, 0.01f);
    FireOnce();
    std::set<int> hitFrames;
    int blood = monster->m_iBlood;
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        if (monster->m_iBlood != blood)
            hitFrames.insert(frame);
        blood = monster->m_iBlood;
    }
    EXPECT_EQ(monster->m_iBlood, 3000 - 3 * 150);
    EXPECT_GE(hitFrames.size(), 2u);
}

struct WallCase {
    const char* name;
    bool wallCheck;
    bool monsterHit;
};

class WallTest : public CombatTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, AShotIntoAWallEndsThere) {
    // Level 3's fixture map has a wall from x 700 to 740, up to 400.
    Start({0, 2, 3, 10}, 3);
    MonsterInfomation* behind = Monster(kTough, 790.0f);
    FireOnce();
    ASSERT_EQ(game->m_vAttack.size(), 1u);
    game->m_vAttack[0]->m_bWallCheck = GetParam().wallCheck;
    float lastX = 0.0f;
    for (int frame = 0; frame < 60 && !game->m_vAttack.empty(); ++frame) {
        lastX = game->m_vAttack[0]->m_fX;
        Frames(1);
    }
    EXPECT_TRUE(game->m_vAttack.empty());
    EXPECT_EQ(behind->m_iBlood < 3000, GetParam().monsterHit);
    if (GetParam().wallCheck) {
        EXPECT_LT(lastX, 700.0f) << "the last point before the wall";
    }
}

const WallCase kWallCases[] = {{"TheWallStopsIt", true, false},
                               {"AShotThatIgnoresWallsPasses", false, true}};

INSTANTIATE_TEST_SUITE_P(Shots, WallTest, ::testing::ValuesIn(kWallCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WindowCase {
    const char* name;
    int blade;
    int enterAfter;  // frames after the pull at which the monster steps into the box; -1 inside
    bool hit;
};

class SwingWindowTest : public CombatTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(SwingWindowTest, ASwingHitsWhatIsInItsBoxWhenItsWindowOpens) {
    const WindowCase& c = GetParam();
    Start({c.blade == 13 ? 1 : 0, c.blade, c.blade == 13 ? 16 : 3, 10});
    TakeBlade();
    MonsterInfomation* monster = Monster(kTough, c.enterAfter < 0 ? 380.0f : 900.0f);
    FireOnce();
    if (c.enterAfter >= 0) {
        Frames(c.enterAfter);
        monster->m_fX = 380.0f;
    }
    Frames(40);
    EXPECT_EQ(monster->m_iBlood < 3000, c.hit);
    EXPECT_EQ(Played("MS/Sound/EfMonsterBeCutted.mp3"), c.hit ? 1 : 0);
    EXPECT_TRUE(game->m_vAttack.empty()) << "the swing is over";
}

const WindowCase kWindowCases[] = {
    // The window of blade 2 opens 15 frames after the pull (its timer at 20).
    {"InsideFromTheStart", 2, -1, true},
    {"EnteringBeforeTheWindowOpens", 2, 5, true},
    {"EnteringAfterTheWindowOpened", 2, 20, false},
    // Blade 13's opens at 16: a monster entering at frame 17 is still in time.
    {"Blade13OpensLater", 13, 17, true},
};

INSTANTIATE_TEST_SUITE_P(Swings, SwingWindowTest, ::testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct OneHitPointCase {
    const char* name;
    int blade;
    bool blast;    // a grenade's blast instead of a swing
    int deadTime;  // -1 bursts, 100 lies
};

class OneHitPointTest : public CombatTest, public ::testing::WithParamInterface<OneHitPointCase> {};

TEST_P(OneHitPointTest, AKillBurstsExceptByBlade2) {
    const OneHitPointCase& c = GetParam();
    Start({0, c.blade, 3, 10});
    MonsterInfomation* monster = Monster(kZombie, 380.0f);
    monster->m_iBlood = 1;
    if (c.blast) {
        auto blast = std::make_unique<AttackingObject>();
        blast->m_iType = -1;
        blast->m_fX = 400.0f;
        blast->m_fY = kGround;
        blast->m_iDamage = 300;
        blast->m_iSerial = ++game->m_iAttackSerial;
        game->m_vAttack.push_back(std::move(blast));
        Frames(1);
    } else {
        TakeBlade();
        FireOnce();
        // Up to the frame of the kill: the next frames play the death out and free the record.
        for (int frame = 0; frame < 20 && game->m_iKillNum == 0; ++frame) Frames(1);
    }
    EXPECT_FALSE(monster->m_bLive);
    EXPECT_EQ(monster->m_iDeadTime, c.deadTime);
    EXPECT_EQ(game->m_iKillNum, 1);
    EXPECT_EQ(monster->m_pBloodBack, nullptr) << "the bar goes with the death";
    EXPECT_EQ(game->m_iCombo, c.blast ? 0 : 1);
}

const OneHitPointCase kOneHitPointCases[] = {
    {"TheBlastBurstsIt", 2, true, -1},
    {"Blade2LeavesTheBody", 2, false, 100},
    {"Blade6BurstsIt", 6, false, -1},
};

INSTANTIATE_TEST_SUITE_P(Kills, OneHitPointTest, ::testing::ValuesIn(kOneHitPointCases),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr std::uint64_t kMixedDeathsSeed = 1;

TEST_F(CombatTest, FeignedKillsCountForStarsButNotForCombosOrTheKillCount) {
    Start({0, 2, 3, 10});
    // The drop rolls of the kills draw from the same source as the feigning: a seed whose
    // sequence mixes feigned and real deaths.
    engine::Random::shared().seed(kMixedDeathsSeed);
    game->m_aStarOn[3] = 1;
    game->m_aStarValue[3] = 10;
    game->m_iNeedKill = 20;
    TakeBlade();
    std::vector<MonsterInfomation*> monsters;
    for (int i = 0; i < 8; ++i) {
        monsters.push_back(Monster(kFeigner, 370.0f + 5.0f * static_cast<float>(i)));
        monsters.back()->m_iBlood = 1;
    }
    FireOnce();
    Frames(20);
    int feigned = 0;
    for (MonsterInfomation* monster : monsters) {
        EXPECT_FALSE(monster->m_bLive);
        feigned += monster->m_bFeign ? 1 : 0;
    }
    ASSERT_GT(feigned, 0);
    ASSERT_LT(feigned, 8);
    const int real = 8 - feigned;
    EXPECT_EQ(game->m_aStarValue[3], 10 - 8) << "every kill counts for the star";
    EXPECT_EQ(game->m_iKillNum, real);
    EXPECT_EQ(game->m_iCombo, real);
    EXPECT_EQ(game->m_iMaxCombo, real);
    EXPECT_EQ(game->m_iNeedKill, 20 - real);

    // A feigner that rises is killed for good the next time, and counts then.
    MonsterInfomation* riser = nullptr;
    for (MonsterInfomation* monster : monsters) {
        if (monster->m_bFeign)
            riser = monster;
    }
    riser->m_bFeign = false;
    riser->m_bLive = true;
    riser->m_iBlood = 1;
    Frames(20);  // the blade's interval has run out
    FireOnce();
    Frames(20);
    EXPECT_FALSE(riser->m_bLive);
    EXPECT_FALSE(riser->m_bFeign);
    EXPECT_EQ(game->m_iKillNum, real + 1);
    EXPECT_EQ(game->m_iCombo, real + 1);
    EXPECT_EQ(game->m_aStarValue[3], 10 - 9);
}

TEST_F(CombatTest, ABossShowsItsBarAndStartsTheRewardWhenKilled) {
    Start({0, 2, 3, 10});
    MonsterInfomation* boss = Monster(5, 500.0f);
    ASSERT_NE(game->m_pBossBlood, nullptr);
    game->MonsterBeAttack(boss, 4000, 1);
    EXPECT_NEAR(game->m_pBossBlood->getPercentage(), 4000.0f * 92.0f / 8000.0f + 1.0f, 1e-3f);
    EXPECT_TRUE(boss->m_bLive);
    EXPECT_EQ(boss->m_iDeadTime, 100);
    EXPECT_TRUE(game->MonsterBeAttack(boss, 4000, 1));
    // The reward takes the boss's record and body off the map at once.
    EXPECT_TRUE(game->m_bBossBox);
    EXPECT_TRUE(game->m_vMonster.empty());
    EXPECT_FLOAT_EQ(game->m_pBossBlood->getPercentage(), 0.0f);
    EXPECT_EQ(game->m_iKillNum, 1);
}

TEST_F(CombatTest, Boss2TakesItsDamageOnItsWeaponsLastFirst) {
    Start({0, 2, 3, 10});
    MonsterInfomation* boss = Monster(8, 600.0f);
    EXPECT_FALSE(game->MonsterBeAttack(boss, 12000, 1));
    EXPECT_FALSE(boss->m_bPart3Live);
    EXPECT_TRUE(boss->m_bPart2Live);
    EXPECT_FALSE(game->MonsterBeAttack(boss, 12000, 1));
    EXPECT_FALSE(boss->m_bPart2Live);
    EXPECT_TRUE(boss->m_bLive);
    EXPECT_FALSE(game->m_bBossBox);
    EXPECT_TRUE(game->MonsterBeAttack(boss, 12000, 1));
    EXPECT_TRUE(game->m_bBossBox) << "the first weapon's fall is the boss's death";
    EXPECT_FLOAT_EQ(game->m_fBossWall, -1.0f);
}

TEST_F(CombatTest, TheFlameSetsASurvivorBurningAndBurnsAKillToAsh) {
    Start({2, 15, 12, 50});
    MonsterInfomation* survivor = Monster(kTough, 380.0f);
    MonsterInfomation* victim = Monster(kZombie, 400.0f);
    victim->m_iBlood = 1;
    HoldFire();
    // Up to the frame of the kill: the next frame turns the victim to ash and frees its record.
    for (int frame = 0; frame < 3 && game->m_iKillNum == 0; ++frame) Frames(1);
    ASSERT_EQ(game->m_iKillNum, 1);
    EXPECT_TRUE(victim->m_bBurnt);
    Frames(1);
    EXPECT_TRUE(std::none_of(game->m_vMonster.begin(), game->m_vMonster.end(),
                             [victim](const auto& m) { return m.get() == victim; }));
    ReleaseFire();
    EXPECT_LT(survivor->m_iBlood, 3000);
    ASSERT_NE(survivor->m_pBurn, nullptr);
    EXPECT_TRUE(survivor->m_pBurn->isVisible());
    Frames(40);
    EXPECT_FALSE(survivor->m_pBurn->isVisible()) << "hidden when the burning has played";
}

}  // namespace

namespace {

// A flame still burning when the walk out of the map starts, and a monster with its bar, are
// cleared when the level moves on to its next map.
TEST_F(CombatTest, TheWalkOutAndTheNextMapClearTheFlameAndTheMonsters) {
    Start({2, 15, 12, 50});
    MonsterInfomation* monster = Monster(kTough, 500.0f);
    HoldFire();
    Frames(3);
    game->MonsterBeAttack(monster, 10, 2);  // its bar shows
    ASSERT_NE(game->m_pFireNode, nullptr);
    const float right = static_cast<float>(game->m_iMapNums) * 800.0f;
    PlaceHero(right - 90.0f, combattest::kStanding, 600.0f);
    Frames(2);  // the end test starts the walk, the next frame walks
    ASSERT_TRUE(game->m_bRunOut);
    EXPECT_EQ(game->m_pFireNode, nullptr);
    EXPECT_EQ(game->m_pFireAttack, nullptr);
    ReleaseFire();
    Frames(240);  // out of the map, the wipe, the next map
    EXPECT_EQ(game->m_iSubMap, 1);
    EXPECT_TRUE(game->m_vAttack.empty());
    EXPECT_TRUE(game->m_vMonster.empty());
}

// The smoke puff lives on the map: the next map starts without one, and the gun smokes again.
TEST_F(CombatTest, TheNextMapStartsWithoutTheOldSmoke) {
    Start({0, 2, 3, 50});
    FireOnce();
    ASSERT_NE(game->m_pSmoke, nullptr);
    const float right = static_cast<float>(game->m_iMapNums) * 800.0f;
    PlaceHero(right - 90.0f, combattest::kStanding, 600.0f);
    Frames(2);
    game->SwitchMap();
    EXPECT_EQ(game->m_pSmoke, nullptr);
}

}  // namespace
