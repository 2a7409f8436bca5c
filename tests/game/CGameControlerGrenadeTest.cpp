// Grenades thrown with the grenade button on real frames: where the throw leaves the hand, the
// burst on a monster and on the ground and what each blast deals, a grenade lost off the ground,
// and one grenade out at a time.

#include <gtest/gtest.h>

#include <vector>

#include "classes/CGameControler.h"
#include "classes/ControlButtons.h"
#include "tests/game/CombatFixture.h"

namespace {

using combattest::Arms;
using combattest::CombatTest;
using combattest::kGround;
using combattest::kStanding;

constexpr int kTough = 15;  // 3000 hit points, survives every blast
constexpr int kGrenadeFinger = 7;

class GrenadeTest : public CombatTest {
protected:
    void Throw() {
        const ControlButtons::Button& button = ControlButtons::kButtons[ControlButtons::kGrenade];
        Down(kGrenadeFinger, button.x, button.y);
        Up(kGrenadeFinger, button.x, button.y);
    }
    // Frames until the grenade out is gone (at most `limit`); whether it ever burst.
    bool RunUntilGone(int limit) {
        bool burst = false;
        for (int i = 0; i < limit && game->m_pGrenade != nullptr; ++i) {
            Frames(1);
            burst = burst || game->m_bGrenadeBomb;
        }
        return burst;
    }
};

struct ThrowCase {
    const char* name;
    Arms arms;
    int releaseAfter;  // frames from the press until the grenade leaves the hand
    float startDx;
    float startDy;
    float speedX;
};

class GrenadeThrowTest : public GrenadeTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(GrenadeThrowTest, TheGrenadeLeavesTheHandOnItsFrame) {
    const ThrowCase& c = GetParam();
    GameApp::s_GrenadeNum = 3;
    Start(c.arms);
    Throw();
    Frames(c.releaseAfter - 1);
    EXPECT_EQ(game->m_pGrenade, nullptr);
    EXPECT_EQ(game->m_iGrenadeNum, 2) << "the press takes the grenade";
    Frames(1);
    ASSERT_NE(game->m_pGrenade, nullptr);
    EXPECT_FLOAT_EQ(game->m_fGrenadeX, 300.0f + c.startDx);
    EXPECT_FLOAT_EQ(game->m_fGrenadeY, kStanding + c.startDy);
    EXPECT_FLOAT_EQ(game->m_fGrenadeSpeedX, c.speedX);
    EXPECT_FLOAT_EQ(game->m_fGrenadeSpeedY, 3.8f);
    Frames(1);
    EXPECT_FLOAT_EQ(game->m_fGrenadeX, 300.0f + c.startDx + c.speedX) << "it flies";
}

const ThrowCase kThrowCases[] = {
    {"AHandGrenadeFromTheHand", {0, 2, 3, 10}, 9, 0.0f, 58.67f, 7.6f},
    {"TheSecondHeroThrowsTheSame", {1, 13, 16, 10}, 9, 0.0f, 58.67f, 7.6f},
    {"TheBotLaunchesARoundAhead", {2, 15, 12, 100}, 25, 56.0f, 96.0f, 9.0f},
};

INSTANTIATE_TEST_SUITE_P(Grenades, GrenadeThrowTest, ::testing::ValuesIn(kThrowCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BlastCase {
    const char* name;
    std::vector<float> monsters;  // x of each monster standing on the ground
    std::vector<int> losses;      // hit points each loses
};

class GrenadeBlastTest : public GrenadeTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(GrenadeBlastTest, TheBlastHurtsEveryMonsterWithin200) {
    const BlastCase& c = GetParam();
    Start({0, 2, 3, 10});
    std::vector<MonsterInfomation*> monsters;
    for (float x : c.monsters) monsters.push_back(Monster(kTough, x));
    Throw();
    Frames(9);
    ASSERT_NE(game->m_pGrenade, nullptr);
    EXPECT_TRUE(RunUntilGone(120)) << "it burst";
    EXPECT_EQ(game->m_pGrenade, nullptr) << "gone when the explosion has played";
    for (std::size_t i = 0; i < monsters.size(); ++i)
        EXPECT_EQ(3000 - monsters[i]->m_iBlood, c.losses[i]) << "monster at " << c.monsters[i];
    EXPECT_EQ(Played("MS/Weapon/grenade.mp3"), 1);
    EXPECT_TRUE(game->m_vAttack.empty()) << "the blast is applied once and removed";
}

const BlastCase kBlastCases[] = {
    // The grenade reaches the first body at x 380: it and its neighbour take 500, the far one
    // nothing.
    {"OnAMonster", {420.0f, 520.0f, 650.0f}, {500, 500, 0}},
    // It lands near x 444 before reaching anyone: 250 within 200 of the landing point.
    {"BesideThem", {560.0f, 700.0f}, {250, 0}},
};

INSTANTIATE_TEST_SUITE_P(Grenades, GrenadeBlastTest, ::testing::ValuesIn(kBlastCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrenadeTest, AGrenadeOverAPitIsLostWithoutBursting) {
    Start({0, 2, 3, 10});
    // At the left end of the map, facing left, the grenade lands where there is no ground.
    PlaceHero(60.0f, kStanding, 60.0f);
    game->m_fFace = -1.0f;
    Throw();
    Frames(9);
    ASSERT_NE(game->m_pGrenade, nullptr);
    EXPECT_FALSE(RunUntilGone(200));
    EXPECT_EQ(game->m_pGrenade, nullptr);
    EXPECT_LT(game->m_fGrenadeY, -100.0f);
    EXPECT_EQ(Played("MS/Weapon/grenade.mp3"), 0);
}

TEST_F(GrenadeTest, TheNextThrowWaitsForTheExplosionToEnd) {
    GameApp::s_GrenadeNum = 3;
    Start({0, 2, 3, 10});
    Monster(kTough, 420.0f);
    Throw();
    for (int i = 0; i < 40 && !game->m_bGrenadeBomb; ++i) Frames(1);
    ASSERT_TRUE(game->m_bGrenadeBomb) << "out of the hand and burst on the monster";
    while (game->m_iGrenadeTimer > 0) Frames(1);  // the throw is over, the explosion is not
    ASSERT_TRUE(game->m_bGrenadeBomb);
    Throw();
    EXPECT_EQ(game->m_iGrenadeNum, 2);
    EXPECT_EQ(game->m_iGrenadeTimer, 0);
    RunUntilGone(60);
    ASSERT_EQ(game->m_pGrenade, nullptr);
    Throw();
    EXPECT_EQ(game->m_iGrenadeNum, 1);
    EXPECT_EQ(game->m_iGrenadeTimer, 35);
}

TEST_F(GrenadeTest, InTheAirTheGrenadeLeavesAtOnceAndASecondPressWaits) {
    GameApp::s_GrenadeNum = 3;
    Start({0, 2, 3, 10});
    game->m_fSpeedY = 10.0f;  // rising in a jump
    game->m_iJump = 1;
    Throw();
    ASSERT_NE(game->m_pGrenade, nullptr);
    Throw();
    EXPECT_EQ(game->m_iGrenadeNum, 2) << "one grenade out at a time";
}

TEST_F(GrenadeTest, AMapSwitchTakesTheGrenadeOutWithTheOldMap) {
    GameApp::s_GrenadeNum = 3;
    Start({0, 2, 3, 10});
    Throw();
    Frames(12);
    ASSERT_NE(game->m_pGrenade, nullptr);
    game->SwitchMap();
    EXPECT_EQ(game->m_pGrenade, nullptr);
    EXPECT_FALSE(game->m_bGrenadeBomb);
    Frames(30);
    Throw();
    EXPECT_EQ(game->m_iGrenadeNum, 1) << "the next throw is possible";
}

}  // namespace
