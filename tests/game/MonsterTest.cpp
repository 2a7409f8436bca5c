// Monsters through real frames of level 0's fixture map (ground at 100, a 20-point step at
// 600..700, a 30-point wall at 1000..1060, three screens wide): spawning by stage, one spawn a
// frame, bosses waiting for the level's end, waves of the companion levels, patrols and walls,
// the blow's frame, the activity window and the feigned deaths.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "classes/CFrontground.h"
#include "classes/Chopper.h"
#include "classes/MonsterObject.h"
#include "classes/MonsterTable.h"
#include "classes/ccbGameStart.h"
#include "engine/armature/Armature.h"
#include "tests/game/CombatFixture.h"

namespace {

using combattest::CombatTest;
using combattest::kGround;
using combattest::kStanding;

constexpr int kZombie = 0;   // 100 hit points, walk 0.8, sight 200
constexpr int kRunner = 11;  // sight 300

class MonsterTest : public CombatTest {
protected:
    MonsterObject& Pending(int kind, float x, int stage = 0, int delay = 0) {
        auto record = std::make_unique<MonsterObject>();
        record->m_fX = x;
        record->m_fY = kGround;
        record->m_iType = kind;
        record->m_iStage = stage;
        record->m_iDelay = delay;
        auto& list = game->m_pFrontground->GetMonsterObjects();
        list.push_back(std::move(record));
        return *list.back();
    }
    // A monster that acts from the next frame on.
    MonsterInfomation* Awake(int kind, float x) {
        MonsterInfomation* m = Monster(kind, x);
        m->m_iWait = 0;
        m->m_iVoiceTime = 1000;
        return m;
    }
    bool Listed(const MonsterInfomation* m) const {
        return std::any_of(game->m_vMonster.begin(), game->m_vMonster.end(),
                           [m](const auto& r) { return r.get() == m; });
    }
};

TEST_F(MonsterTest, ASpawnNeverLeavesItsStageAndReadySpawnsComeOneAFrame) {
    Start({});
    Pending(kZombie, 500.0f, 1);
    Pending(kZombie, 450.0f);
    Pending(kZombie, 550.0f);
    Frames(1);
    EXPECT_EQ(game->m_vMonster.size(), 1u) << "at most one spawn a frame";
    Frames(1);
    EXPECT_EQ(game->m_vMonster.size(), 2u) << "the second on the next frame";
    Frames(200);
    EXPECT_EQ(game->m_vMonster.size(), 2u) << "the stage-1 record waits";
    EXPECT_EQ(game->m_pFrontground->GetMonsterObjects().size(), 1u);
    game->m_iSpawnStage = 1;
    Frames(1);
    EXPECT_EQ(game->m_vMonster.size(), 3u);
    EXPECT_TRUE(game->m_pFrontground->GetMonsterObjects().empty());
}

TEST_F(MonsterTest, ARepeatingSpawnCountsItsDelayAndItsNumberDown) {
    Start({});
    MonsterObject& record = Pending(kZombie, 500.0f, 0, 3);
    record.m_iNum = 1;
    record.m_iTimeMin = 1;
    record.m_iTimeMax = 2;
    Frames(3);
    EXPECT_TRUE(game->m_vMonster.empty()) << "three frames of delay";
    Frames(1);
    ASSERT_EQ(game->m_vMonster.size(), 1u);
    EXPECT_EQ(record.m_iNum, 0);
    EXPECT_EQ(record.m_iDelay, 50) << "timmin 1 + random mod (2 - 1), in units of 50";
    Frames(51);
    EXPECT_EQ(game->m_vMonster.size(), 2u);
    EXPECT_TRUE(game->m_pFrontground->GetMonsterObjects().empty()) << "num + 1 monsters";
}

struct BossGateCase {
    const char* name;
    int kind;
    float heroX;  // the view's left edge is 300 left of the hero
    bool spawns;
};

class BossGateTest : public MonsterTest, public ::testing::WithParamInterface<BossGateCase> {};

TEST_P(BossGateTest, BossesWaitForTheLastScreensOfTheMap) {
    const BossGateCase& c = GetParam();
    Start({});
    PlaceHero(c.heroX, kStanding, 300.0f);
    Pending(c.kind, c.heroX + 200.0f);
    Frames(3);
    EXPECT_EQ(game->m_vMonster.size(), c.spawns ? 1u : 0u);
}

// Three screens: bosses wait until the left edge reaches (3 - 1.4) x 800 = 1280.
const BossGateCase kBossGateCases[] = {
    {"ABossOnTheScreenWaitsBeforeTheLastScreens", 5, 1570.0f, false},
    {"ABossComesInTheLastScreens", 5, 1590.0f, true},
    {"AZombieComesAnywhere", kZombie, 1570.0f, true},
};

INSTANTIATE_TEST_SUITE_P(Spawns, BossGateTest, ::testing::ValuesIn(kBossGateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterTest, TheFirstWaveComesAfter350FramesAndAnEmptyWaveShowsNothing) {
    Start({}, 2);
    game->m_pFrontground->GetMonsterObjects().clear();
    game->m_vMonster.clear();
    ASSERT_EQ(game->m_iLevelType, CGameControler::kLevelTypeCompanion);
    // 100 frames of delay, wave 1 is due, 250 more frames: wave 1 comes on frame 352.
    // (Start ran the first frame.)
    Frames(350);
    EXPECT_EQ(game->m_iWave, 1);
    EXPECT_EQ(game->m_iWaveShown, 0);
    EXPECT_TRUE(game->m_pFrontground->GetMonsterObjects().empty());
    Frames(1);
    EXPECT_EQ(game->m_iWaveShown, 1);
    EXPECT_FALSE(game->m_pFrontground->GetMonsterObjects().empty());
    EXPECT_TRUE(game->m_pGameStart->isVisible()) << "the banner of wave 1";

    // A wave no spawn object names: nothing comes, no banner; the next is due 250 frames later.
    game->m_pFrontground->GetMonsterObjects().clear();
    game->m_vMonster.clear();
    game->m_pGameStart->setVisible(false);
    // (The wave step on its own: a level that reached wave 4 is won and calls it no more.)
    game->m_iWave = 20;
    game->m_iWaveShown = 19;
    game->m_iWaveDelay = 0;
    game->MonsterFresh();
    EXPECT_EQ(game->m_iWaveShown, 20);
    EXPECT_TRUE(game->m_pFrontground->GetMonsterObjects().empty());
    EXPECT_FALSE(game->m_pGameStart->isVisible());
    game->MonsterFresh();
    EXPECT_EQ(game->m_iWave, 21);
    EXPECT_EQ(game->m_iWaveDelay, 250);
}

TEST_F(MonsterTest, AMonsterMoreThan200FromHomeTurnsBackWhileTheHeroIsInSight) {
    Start({});
    MonsterInfomation* m = Awake(kRunner, 350.0f);
    m->m_fX = 551.0f;  // 251 from the hero: within its sight of 300, beyond 200
    m->m_iFace = 1;
    Frames(1);
    EXPECT_EQ(m->m_iFace, -1);
    EXPECT_EQ(m->m_iReturn, -1);
    EXPECT_LT(m->m_fX, 551.0f);
}

struct WallCase {
    const char* name;
    float x;      // starts here walking right, its home
    bool passes;  // beyond the obstacle after 100 frames
};

class MonsterWallTest : public MonsterTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(MonsterWallTest, AMonsterTurnsAtAWallButClimbsAStep) {
    const WallCase& c = GetParam();
    Start({});
    MonsterInfomation* m = Awake(kZombie, c.x);
    m->m_iFace = 1;
    Frames(100);  // the hero is far below its reach: it patrols
    if (c.passes) {
        EXPECT_GT(m->m_fX, c.x + 30.0f);
        EXPECT_FLOAT_EQ(m->m_fY, 120.8f) << "on the step";
    } else {
        EXPECT_LT(m->m_fX, c.x) << "turned back at the wall";
        EXPECT_LT(m->m_fY, 101.0f);
    }
}

const WallCase kWallCases[] = {
    {"AWallThirtyHighTurnsIt", 990.0f, false},
    {"AStepTwentyHighIsClimbed", 590.0f, true},
};

INSTANTIATE_TEST_SUITE_P(Walking, MonsterWallTest, ::testing::ValuesIn(kWallCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BlowCase {
    const char* name;
    float heroAt12;  // where the hero stands when the attack reaches its 12th frame
    int damage;
};

class BlowTest : public MonsterTest, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(BlowTest, ABlowLandsOnlyOnAHeroStillInReachOnItsTwelfthFrame) {
    const BlowCase& c = GetParam();
    Start({});
    MonsterInfomation* m = Awake(kZombie, 320.0f);
    Frames(1);
    ASSERT_LT(m->m_iAttack, 0) << "the attack starts";
    EXPECT_EQ(game->m_iSpeedDivide, 2);
    while (m->m_iAttack > -12) Frames(1);
    PlaceHero(c.heroAt12, kStanding, 300.0f);
    EXPECT_EQ(game->m_iBeAttackTotal, 0);
    Frames(1);
    EXPECT_EQ(m->m_iAttack, -13);
    EXPECT_EQ(game->m_iBeAttackTotal, c.damage);
    Frames(20);
    EXPECT_EQ(m->m_iAttack, MonsterTable::KindOf(kZombie).attackPause - 3) << "resting";
}

const BlowCase kBlowCases[] = {
    {"TheHeroStays", 300.0f, 5},
    {"TheHeroGotAway", 250.0f, 0},
};

INSTANTIATE_TEST_SUITE_P(Attacks, BlowTest, ::testing::ValuesIn(kBlowCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WindowCase {
    const char* name;
    float x;  // the hero at 300, the view's centre at 400
    bool shown;
    bool acts;
};

class WindowTest : public MonsterTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowTest, AFarMonsterIsHiddenAndIdle) {
    const WindowCase& c = GetParam();
    Start({});
    MonsterInfomation* m = Monster(kZombie, c.x);
    const int wait = m->m_iWait;
    Frames(1);
    EXPECT_EQ(m->m_pArmature->isVisible(), c.shown);
    EXPECT_EQ(m->m_iWait, c.acts ? wait - 1 : wait);
}

const WindowCase kWindowCases[] = {
    {"OnTheScreen", 700.0f, true, true},
    {"JustOffTheScreenStillActs", 1000.0f, false, true},
    {"MoreThan800FromTheCentreRests", 1250.0f, false, false},
};

INSTANTIATE_TEST_SUITE_P(Window, WindowTest, ::testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FeignTest : public MonsterTest, public ::testing::WithParamInterface<int> {};

TEST_P(FeignTest, AFeignedDeathRisesWithHalfItsHitPointsAndCrawls) {
    const int kind = GetParam();
    Start({});
    MonsterInfomation* m = Awake(kind, 600.0f);
    // As a killing blow leaves a monster that feigns.
    m->m_bLive = false;
    m->m_bFeign = true;
    m->m_bCanFeign = false;
    m->m_iBlood = 0;
    Frames(99);
    EXPECT_FALSE(m->m_bLive);
    Frames(1);
    ASSERT_TRUE(Listed(m));
    EXPECT_TRUE(m->m_bLive);
    EXPECT_TRUE(m->m_bCrawl);
    EXPECT_FALSE(m->m_bFeign);
    EXPECT_EQ(m->m_iDeadTime, 100);
    EXPECT_EQ(m->m_iBlood, MonsterTable::KindOf(kind).hitPoints / 2);
    // It crawls on (the hero is out of its reach): the crawling walk plays.
    Frames(2);
    EXPECT_EQ(m->m_pArmature->getCurrentMovementIndex(), MonsterTable::kCrawlMovements.walk);
}

INSTANTIATE_TEST_SUITE_P(Feigners, FeignTest, ::testing::Values(3, 4),
                         [](const auto& info) { return "Kind" + std::to_string(info.param); });

TEST_F(MonsterTest, AKillBurstsIntoGorePiecesAndTheRecordGoes) {
    Start({});
    MonsterInfomation* m = Awake(kZombie, 600.0f);
    m->m_bLive = false;
    m->m_iDeadTime = -1;
    Frames(1);
    EXPECT_FALSE(Listed(m));
    const auto gore = std::count_if(game->m_vMonsterAttack.begin(), game->m_vMonsterAttack.end(),
                                    [](const auto& c) { return c->m_iType == -1; });
    EXPECT_EQ(gore, 6) << "the head and five body parts";
}

TEST_F(MonsterTest, AFallingRockLandsAndBecomesAMonster) {
    Start({});
    MonsterObject& record = Pending(4, 500.0f);
    record.m_fY = 300.0f;
    record.m_iDist = 200;
    Frames(1);
    ASSERT_EQ(game->m_vMonster.size(), 1u);
    MonsterInfomation* m = game->m_vMonster.front().get();
    EXPECT_TRUE(m->m_bFalling);
    EXPECT_EQ(m->m_pArmature, nullptr);
    Frames(100);
    EXPECT_NE(m->m_pRock, nullptr) << "the rock shows after its delay";
    for (int i = 0; i < 60 && m->m_bFalling; ++i) Frames(1);
    EXPECT_FALSE(m->m_bFalling);
    EXPECT_NE(m->m_pArmature, nullptr);
    EXPECT_NEAR(m->m_fY, kGround, 2.0f);
    EXPECT_EQ(m->m_pRockMark, nullptr);
}

}  // namespace

namespace {

TEST_F(MonsterTest, ASummonIsServedOnceARockRainBringsThreeToFiveRocks) {
    Start({});
    game->m_iSummon = 5;
    Frames(1);
    EXPECT_EQ(game->m_iSummon, 0);
    const std::size_t rocks = game->m_vMonster.size();
    EXPECT_GE(rocks, 3u);
    EXPECT_LE(rocks, 5u);
    for (const auto& m : game->m_vMonster) {
        EXPECT_TRUE(m->m_bFalling);
        EXPECT_FALSE(m->m_bCanFeign);
        EXPECT_NE(m->m_pRockMark, nullptr);
    }
    game->m_iSummon = 16 + 1;  // boss 14's plane
    game->m_iSummonX = 700;
    game->m_iSummonY = 300;
    Frames(2);
    ASSERT_EQ(game->m_vMonster.size(), rocks + 1);
    const MonsterInfomation* plane = game->m_vMonster.back().get();
    EXPECT_EQ(plane->m_iType, 16);
    EXPECT_EQ(plane->m_iFace, -1);
    EXPECT_FLOAT_EQ(plane->m_fHeight, 0.0f);
    EXPECT_FLOAT_EQ(plane->m_fX, 700.0f);
}

}  // namespace

namespace {

struct KindCase {
    const char* name;
    int kind;
    float dx;  // from the hero at (300, 100.8)
    float y;
    int frames;
    int projectileType;  // 0: none expected
    int projectiles;
    int damage;  // through BeAttack
};

class KindTest : public MonsterTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindTest, TheSpecialKindsAttackInTheirWays) {
    const KindCase& c = GetParam();
    Start({});
    MonsterInfomation* m = Awake(c.kind, 300.0f + c.dx);
    m->m_fY = c.y;
    Frames(c.frames);
    const auto count = std::count_if(
        game->m_vMonsterAttack.begin(), game->m_vMonsterAttack.end(),
        [&](const auto& p) { return c.projectileType != 0 && p->m_iType == c.projectileType; });
    EXPECT_EQ(count, c.projectiles);
    EXPECT_EQ(game->m_iBeAttackTotal, c.damage);
}

const KindCase kKindCases[] = {
    {"TheThrowerThrowsACleaverFromAfar", 1, 200.0f, kGround, 1, 1, 1, 0},
    {"TheThrowerChopsUpClose", 1, 50.0f, kGround, 14, 0, 0, 8},
    {"TheBirdDropsABombAboveTheHero", 6, 5.0f, 300.0f, 1, 6, 1, 0},
    // Counted a few frames after the fourth shot, before the first has reached the hero.
    {"TheGunnerFiresFourShotsACycle", 10, 300.0f, kGround, 147, 10, 4, 0},
    {"TheBruteHitsFrom150", 15, 150.0f, kGround, 14, 0, 0, 30},
};

INSTANTIATE_TEST_SUITE_P(Kinds, KindTest, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterTest, InACompanionLevelAMonsterAtTheCentreStrikesTheCompanionOnceAnAttack) {
    Start({}, 2);
    game->m_pFrontground->GetMonsterObjects().clear();
    const float centre = static_cast<float>(game->m_iMapNums) * 400.0f;
    MonsterInfomation* m = Awake(kZombie, centre + 10.0f);
    m->m_fY = game->m_fHeroY + 200.0f;  // out of the hero's reach
    Frames(1);
    EXPECT_EQ(game->m_iHostageHp, 95);
    Frames(40);
    EXPECT_EQ(game->m_iHostageHp, 95) << "attacking, then resting";
    Frames(70);
    EXPECT_EQ(game->m_iHostageHp, 90);
}

}  // namespace

namespace {

// The gunner's cycle ends at -160 whether the hero is near or not; before, a gunner more than
// 600 from the hero at that moment counted down for ever and never fired again.
TEST_F(MonsterTest, AFarGunnerStillRestartsItsCycle) {
    Start({});
    MonsterInfomation* m = Awake(10, 1000.0f);
    m->m_aSkill[0] = -159;
    Frames(1);
    EXPECT_EQ(m->m_aSkill[0], 150);
}

}  // namespace
