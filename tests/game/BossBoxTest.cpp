// The boss entrance and the boss reward on level 0's fixture map (three screens wide): the warning
// banner and the pan, the crate rain (sixteen crates, one every ten frames from 450 down to 300),
// the crates' landing under each level's floor, the reward panel and its end, and the tutorial's
// reward without the panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/CFrontground.h"
#include "classes/MapObject.h"
#include "classes/ccbBossBox.h"
#include "classes/ccbGameBossMenu.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "tests/game/CombatFixture.h"

namespace {

using combattest::CombatTest;
using combattest::kGround;
using combattest::kStanding;

// Drives the end of a boss fight, and in the last test its entrance, frame by frame, reading the
// game's own fields after each step. The reward starts either by killing a boss or by calling
// BossBoxStart directly; m_iWinDelay then counts down from 450, so frame n handles the value 451 -
// n. A crate sits in m_vBoxDown while it falls, then counts in m_iBoxCount and becomes a
// frontground object. Tests that need another level number or type overwrite it after Start, which
// keeps the fixture map while the level's rules change.
constexpr int kRewardParticleTag = 932;

class BossBoxTest : public CombatTest {
protected:
    // Finds the panel by its type among the game's direct children, so no tag is needed. Returns
    // null while no panel is up; the game keeps ownership.
    ccbBossBox* Panel() const {
        for (const auto& child : game->getChildren()) {
            if (auto* panel = dynamic_cast<ccbBossBox*>(child.get()))
                return panel;
        }
        return nullptr;
    }
    // The win delay of every frame on which a crate started to fall, through the reward phase.
    std::vector<int> RainFrames(int frames) {
        std::vector<int> delays;
        std::size_t falling = game->m_vBoxDown.size();
        int landed = game->m_iBoxCount;
        for (int i = 0; i < frames; ++i) {
            const int delay = game->m_iWinDelay;
            Frames(1);
            const std::size_t nowFalling = game->m_vBoxDown.size();
            const int nowLanded = game->m_iBoxCount;
            // A landing moves a crate from the falling list to the landed count and leaves the sum
            // of both unchanged, so growth of the sum means new crates. With one falling and two
            // landed, a frame that lands one and starts another gives 1 - 1 + (3 - 2) = 1.
            const int added =
                static_cast<int>(nowFalling) - static_cast<int>(falling) + (nowLanded - landed);
            for (int k = 0; k < added; ++k) delays.push_back(delay);
            falling = nowFalling;
            landed = nowLanded;
        }
        return delays;
    }
};

TEST_F(BossBoxTest, ABossDeathClearsTheLevelAndStartsTheReward) {
    Start({});
    MonsterInfomation* boss = Monster(5, 500.0f);
    Monster(0, 400.0f);
    ASSERT_EQ(game->m_pHero->MonsterCount(), 2);
    // An enemy shot in flight, so that the clearing of m_vMonsterAttack has something to remove.
    game->BossShot("bullet/10/1.png", 0, {}, 14, 450.0f, 150.0f, 0.0f, 10.0f, 10, 0);
    ASSERT_EQ(game->m_vMonsterAttack.size(), 1u);
    game->m_bAimFlat = true;
    // One blow far above the boss's hit points. No frame runs after it, so the checks below see
    // what the death itself did, with the countdown still at its full 450.
    game->MonsterBeAttack(boss, 100000, 1);
    EXPECT_TRUE(game->m_vMonster.empty());
    EXPECT_EQ(game->m_pHero->MonsterCount(), 0) << "every armature leaves the map";
    EXPECT_TRUE(game->m_vMonsterAttack.empty());
    EXPECT_TRUE(game->m_bBossBox);
    EXPECT_FALSE(game->m_bBossBoxOver);
    EXPECT_EQ(game->m_iWinDelay, 450);
    EXPECT_EQ(game->m_iWeaponSlot, 0) << "the melee weapon in hand";
    EXPECT_FALSE(game->m_bAimFlat);
    EXPECT_EQ(game->m_pFrontground->GetObjectNum(), 0);
    EXPECT_NE(game->m_pFrontground->GetTileMap()->getChildByTag(kRewardParticleTag), nullptr);
}

TEST_F(BossBoxTest, SixteenCratesFallOnceEveryTenFramesFrom450To300) {
    Start({});
    game->BossBoxStart(500.0f, kGround);
    // The last crate starts on frame 151, at 300, which leaves 49 frames for it to land.
    const std::vector<int> delays = RainFrames(200);
    std::vector<int> expected;
    // Both ends count: (450 - 300) / 10 + 1 = 16 crates.
    for (int n = 450; n >= 300; n -= 10) expected.push_back(n);
    EXPECT_EQ(delays, expected);
    EXPECT_TRUE(game->m_vBoxDown.empty()) << "all have landed";
    EXPECT_EQ(game->m_iBoxCount, 16);
    EXPECT_EQ(game->m_pFrontground->GetObjectNum(), 16);
    const MapObject* crates = game->m_pFrontground->GetMapObjects();
    // Left edge of the last screen: with three screens, (3 - 1) x 800 = 1600, so crates must lie
    // from 1600 up to but not including 2400.
    const float lastScreen = static_cast<float>(game->m_iMapNums - 1) * 800.0f;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(crates[i].m_iId, 1) << "an ordinary crate";
        EXPECT_EQ(crates[i].m_strPicture, "Tile/xiangzi.png");
        EXPECT_FLOAT_EQ(crates[i].m_fWidth, 68.0f);
        EXPECT_FLOAT_EQ(crates[i].m_fHeight, 50.0f);
        EXPECT_GE(crates[i].m_fX, lastScreen);
        EXPECT_LT(crates[i].m_fX, lastScreen + 800.0f);
    }
}

struct FloorCase {
    const char* name;
    int level;
    float floor;
};

class BossBoxFloorTest : public BossBoxTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(BossBoxFloorTest, ACrateLandsOnTheFirstFrameBelowTheFloor) {
    const FloorCase& c = GetParam();
    Start({});
    // Set after Start and before the rain, so only the floor height follows the case's level; the
    // map is still the fixture's.
    game->m_iLevel = c.level;
    game->BossBoxStart(500.0f, kGround);
    Frames(520);
    ASSERT_EQ(game->m_iBoxCount, 16);
    const MapObject* crates = game->m_pFrontground->GetMapObjects();
    for (int i = 0; i < 16; ++i) {
        EXPECT_LT(crates[i].m_fY, c.floor);
        // The band is 10 deep: for a floor of 120 a crate must rest at 110 or above but below 120.
        // One that stopped a frame late, or fell much faster, would drop out of it.
        EXPECT_GE(crates[i].m_fY, c.floor - 10.0f);
    }
}

// Levels 55 and 56 sit on either side of the step from 120 to 110, and 54 just before them has a
// floor of its own.
INSTANTIATE_TEST_SUITE_P(Levels, BossBoxFloorTest,
                         ::testing::Values(FloorCase{"Stage", 5, 120.0f},
                                           FloorCase{"FirstChallenge", 55, 120.0f},
                                           FloorCase{"SecondChallenge", 56, 110.0f},
                                           FloorCase{"LastChallenge", 60, 110.0f},
                                           FloorCase{"HiddenBoss", 54, 100.0f},
                                           FloorCase{"TopOfTheTower", 30, 3460.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossBoxTest, ThePanelComesAt330AndItsEndWinsTheLevelOnce) {
    Start({});
    game->BossBoxStart(500.0f, kGround);
    // These frames handle 450 down to 331; the next one handles 330.
    Frames(120);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_NE(game->m_pFrontground->GetTileMap()->getChildByTag(kRewardParticleTag), nullptr);
    Frames(1);
    ccbBossBox* panel = Panel();
    ASSERT_NE(panel, nullptr) << "at m_iWinDelay 330";
    EXPECT_EQ(panel->getZOrder(), 4);
    EXPECT_FLOAT_EQ(panel->getScale(), 0.9f);
    EXPECT_EQ(game->m_pFrontground->GetTileMap()->getChildByTag(kRewardParticleTag), nullptr);
    int frames = 0;
    // The cap makes a timeline that never reports its end fail the assertion below instead of
    // hanging the test.
    while (!game->m_bBossBoxOver && frames < 600) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(game->m_bBossBoxOver) << "the panel's timeline ends with \"over\"";
    EXPECT_GT(frames, 200) << "the panel shows for a while";
    Frames(1);
    EXPECT_FALSE(game->m_bBossBox) << "the next frame wins and the reward phase is over";
}

TEST_F(BossBoxTest, TheTutorialsRewardHasNoPanelAndGrantsTheFirstHeroPieceOnce) {
    Start({});
    // The type must be set before BossBoxStart, as the piece is granted inside that call, before
    // any frame runs.
    game->m_iLevelType = CGameControler::kLevelTypeTutorial;
    GameApp::s_Hero3Array[0] = 0;
    GameApp::s_Hero3 = 5;
    game->BossBoxStart(500.0f, kGround);
    EXPECT_EQ(GameApp::s_Hero3Array[0], 1);
    EXPECT_EQ(GameApp::s_Hero3, 4);
    EXPECT_EQ(game->m_iGuideState, 14);
    EXPECT_EQ(game->m_iGuideDropCount, 12);
    // Goes past 330, where the panel would come, to 300, where the last crate starts. Some crates
    // may still be in the air, hence the sum of landed and falling below.
    Frames(151);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(game->m_pFrontground->GetTileMap()->getChildByTag(kRewardParticleTag), nullptr)
        << "the particle still goes at 330";
    EXPECT_EQ(game->m_iBoxCount + static_cast<int>(game->m_vBoxDown.size()), 16);
    game->BossBoxStart(500.0f, kGround);
    EXPECT_EQ(GameApp::s_Hero3, 4) << "a piece already collected is not granted again";
}

TEST_F(BossBoxTest, TheBossSequenceShowsTheBannerPansAndClearsTheOrdinaryMonsters) {
    Start({});
    game->m_iLevelType = CGameControler::kLevelTypeBoss;
    game->m_iSubMap = game->m_iSubMapCount - 1;  // the last map of the level
    // The view spans 1300 to 2100, so this monster is on screen when the sequence starts and the
    // boss at 2300 is still beyond its right edge.
    Monster(0, 1500.0f);
    MonsterInfomation* boss = Monster(5, 2300.0f);
    PlaceHero(1800.0f, kStanding, 500.0f);  // the view starts at 1300 > (3 - 1.4) x 800
    Frames(1);
    ASSERT_TRUE(game->m_bBossMovie);
    EXPECT_TRUE(game->m_bCameraFollow);
    EXPECT_NE(dynamic_cast<ccbGameBossMenu*>(game->getChildByTag(798)), nullptr);
    EXPECT_EQ(game->m_pFrontground->GetObjectNum(), 0);
    Frames(60);
    EXPECT_LT(game->m_fHeroScreenX, 500.0f) << "the camera pans to the last screen";
    Frames(180);
    EXPECT_FALSE(game->m_bBossMovie) << "3 s later the pan ends";
    EXPECT_EQ(game->getChildByTag(798), nullptr);
    // Hero position minus screen position is the view's left edge in map coordinates; (3 - 1) x
    // 800 = 1600 puts the view exactly on the last screen.
    EXPECT_FLOAT_EQ(game->m_fHeroX - game->m_fHeroScreenX, 1600.0f);
    ASSERT_EQ(game->m_vMonster.size(), 1u) << "only the boss stays";
    EXPECT_EQ(game->m_vMonster[0].get(), boss);
    EXPECT_EQ(game->m_pHero->MonsterCount(), 1);
    // The view at 1600 is still past the 1280 threshold, so position alone would not keep the
    // sequence from starting again.
    Frames(5);
    EXPECT_FALSE(game->m_bBossMovie) << "the sequence starts once";
}

}  // namespace
