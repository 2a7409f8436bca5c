// The skills on real frames: a touch on the skill button launches the skill, the cut-in plays,
// the hero's effect runs while the level stands still, and the strike hits the monsters of the
// activity window; the ending refills the gauge from a spare charge. Also the gauge filling up
// and its ready pulse.

#include <gtest/gtest.h>

#include <vector>

#include "classes/CGameControler.h"
#include "classes/ControlButtons.h"
#include "classes/ccbSkillLayer.h"
#include "engine/armature/Armature.h"
#include "engine/ui/ProgressBar.h"
#include "tests/game/CombatFixture.h"

namespace {

using combattest::Arms;
using combattest::CombatTest;
using combattest::kGround;
using combattest::kStanding;

constexpr int kTough = 15;  // 3000 hit points: one strike of 3100 kills it
constexpr int kRock = 4;
constexpr int kBoss = 5;  // 8000 hit points
constexpr int kSkillFinger = 6;
constexpr int kReadyTag = 39;
constexpr int kSkillButtonTag = ControlButtons::kReleasedTag + ControlButtons::kSkill;
constexpr int kGaugeTag = ControlButtons::kReleasedTag + ControlButtons::kSkillGauge;

const Arms kHeroArms[3] = {{0, 2, 3, 10}, {1, 13, 16, 10}, {2, 15, 12, 100}};

class SkillTest : public CombatTest {
protected:
    void StartFull(int heroType, int charges = 0) {
        GameApp::s_SkillEnergy[0] = 100;
        GameApp::m_Sell2 = charges;
        Start(kHeroArms[heroType]);
    }

    void PressSkill() {
        const ControlButtons::Button& button = ControlButtons::kButtons[ControlButtons::kSkill];
        Down(kSkillFinger, button.x, button.y);
        Up(kSkillFinger, button.x, button.y);
    }

    // What a whole skill went through, frame by frame, from the press to the ending.
    struct Run {
        bool cutIn = false;   // the cut-in showed while the level was paused
        bool effect = false;  // the effect held the loop
        int effectFrames = 0;
        int lightning = 0;  // most lightning sprites at once
        bool ended = false;
    };
    Run RunSkill() {
        Run run;
        PressSkill();
        for (int i = 0; i < 900 && !run.ended; ++i) {
            Frames(1);
            run.cutIn = run.cutIn || (game->m_bPause && game->m_pSkillLayer->isVisible());
            if (game->m_bSkillShow) {
                run.effect = true;
                ++run.effectFrames;
            }
            run.lightning = std::max(run.lightning, static_cast<int>(game->m_pSkillArray.size()));
            run.ended = game->m_iSkillRun == 0;
        }
        return run;
    }
};

struct HeroCase {
    const char* name;
    int heroType;
    int effectFrames;  // the effect's own time, in frames
    int lightning;     // lightning sprites (the thunder's, one per monster taking part)
    int achievement;   // the first achievement of the hero's skill family
};

class SkillHeroTest : public SkillTest, public ::testing::WithParamInterface<HeroCase> {};

TEST_P(SkillHeroTest, EachSkillStrikesEveryMonsterInViewWith3100) {
    const HeroCase& c = GetParam();
    StartFull(c.heroType);
    MonsterInfomation* zombie = Monster(kTough, 500.0f);
    MonsterInfomation* boss = Monster(kBoss, 620.0f);
    const Run run = RunSkill();
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.cutIn);
    EXPECT_TRUE(run.effect);
    EXPECT_NEAR(run.effectFrames, c.effectFrames, 2);
    EXPECT_EQ(run.lightning, c.lightning);
    EXPECT_FALSE(zombie->m_bLive) << "at most 3100 hit points die";
    EXPECT_TRUE(boss->m_bLive);
    EXPECT_EQ(boss->m_iBlood, 8000 - 3100);
    Frames(6);
    EXPECT_LT(boss->m_pArmature->getColor().g, 255) << "the boss flushes red";
    // Everything of the effect is gone; the level runs again.
    EXPECT_FALSE(game->m_bSkillShow);
    EXPECT_FALSE(game->m_bPause);
    EXPECT_FALSE(game->m_pSkillLayer->isVisible());
    EXPECT_EQ(game->m_pSkillColumn, nullptr);
    EXPECT_EQ(game->m_pSkillFigure, nullptr);
    EXPECT_EQ(game->m_pSkillBurst, nullptr);
    EXPECT_EQ(game->m_pSkillFly, nullptr);
    EXPECT_TRUE(game->m_pSkillArray.empty());
    EXPECT_EQ(game->m_iSkillEnergy, 0);
    EXPECT_NE(game->m_pSkillBar, nullptr) << "a new, empty fill";
}

const HeroCase kHeroCases[] = {
    {"Thunder", 0, 162, 2, 40},
    {"Plant", 1, 102, 0, 44},
    {"Bot", 2, 96, 0, 48},
};

TEST_P(SkillHeroTest, EachSkillCountsTheAchievementsOfItsHeroOnly) {
    const HeroCase& c = GetParam();
    StartFull(c.heroType);
    Monster(kTough, 500.0f);
    ASSERT_TRUE(RunSkill().ended);
    for (int family : {40, 44, 48}) {
        for (int i = family; i < family + 4; ++i)
            EXPECT_EQ(GameApp::s_AchieveNum[i], family == c.achievement ? 1 : 0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Skills, SkillHeroTest, ::testing::ValuesIn(kHeroCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChargeCase {
    const char* name;
    int charges;
    int energyAfter;
    int chargesAfter;
    bool ready;
};

class SkillChargeTest : public SkillTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(SkillChargeTest, ASpareChargeRefillsTheGauge) {
    const ChargeCase& c = GetParam();
    StartFull(0, c.charges);
    ASSERT_TRUE(RunSkill().ended);
    EXPECT_EQ(game->m_iSkillEnergy, c.energyAfter);
    EXPECT_EQ(game->m_iSkillCount, c.chargesAfter);
    EXPECT_EQ(game->getChildByTag(kReadyTag) != nullptr, c.ready);
    EXPECT_EQ(game->getChildByTag(kSkillButtonTag)->isVisible(), c.ready);
    Frames(1);
    EXPECT_FLOAT_EQ(game->m_pSkillBar->getPercentage(), static_cast<float>(c.energyAfter));
    if (c.ready) {
        ASSERT_TRUE(RunSkill().ended) << "the refilled gauge launches again";
        EXPECT_EQ(game->m_iSkillCount, c.chargesAfter - 1);
    }
}

const ChargeCase kChargeCases[] = {
    {"TwoSpareCharges", 2, 100, 1, true},
    {"NoSpareCharge", 0, 0, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Skills, SkillChargeTest, ::testing::ValuesIn(kChargeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WindowCase {
    const char* name;
    float x;  // the hero stands at 300, 300 from the left: the screen's middle is map x 400
    float y;
    bool companion;
    bool struck;
    bool shown;  // after the strike
};

class SkillWindowTest : public SkillTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(SkillWindowTest, TheStrikeReachesTheActivityWindow) {
    const WindowCase& c = GetParam();
    StartFull(2);
    if (c.companion)
        game->m_iLevelType = CGameControler::kLevelTypeCompanion;
    MonsterInfomation* monster = Monster(kTough, c.x, c.y);
    ASSERT_TRUE(RunSkill().ended);
    EXPECT_EQ(monster->m_iBlood, c.struck ? -100 : 3000);
    EXPECT_EQ(monster->m_pArmature->isVisible(), c.shown);
}

const WindowCase kWindowCases[] = {
    {"InView", 700.0f, kGround, false, true, true},
    {"InTheOuterWindowHidden", 1150.0f, kGround, false, true, false},
    {"FarAwaySpared", 1250.0f, kGround, false, false, false},
    {"FarAboveSpared", 500.0f, kGround + 650.0f, false, false, false},
    {"FarAwayInACompanionLevel", 1250.0f, kGround, true, true, false},
    {"FarAboveInACompanionLevel", 500.0f, kGround + 650.0f, true, true, false},
};

INSTANTIATE_TEST_SUITE_P(Skills, SkillWindowTest, ::testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillTest, AFallingRockIsSparedAnUnhurtableMonsterIsNot) {
    StartFull(0);
    MonsterInfomation* rock = Monster(kRock, 500.0f);
    rock->m_bFalling = true;
    MonsterInfomation* shielded = Monster(kTough, 560.0f);
    shielded->m_bHurtable = false;
    const Run run = RunSkill();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.lightning, 1) << "no lightning on the rock";
    EXPECT_EQ(rock->m_iBlood, 150);
    EXPECT_EQ(shielded->m_iBlood, -100);
}

TEST_F(SkillTest, ThunderMakesMonstersWritheButNotTheBosses) {
    StartFull(0);
    MonsterInfomation* zombie = Monster(kTough, 500.0f);
    MonsterInfomation* boss = Monster(kBoss, 620.0f);
    PressSkill();
    for (int i = 0; i < 400 && game->m_pSkillArray.empty(); ++i) Frames(1);
    ASSERT_EQ(game->m_pSkillArray.size(), 2u) << "lightning on both";
    Frames(1);
    EXPECT_EQ(zombie->m_pArmature->getCurrentMovementIndex(), 4) << "its hurt movement";
    EXPECT_TRUE(zombie->m_pArmature->isPlaying());
    EXPECT_FALSE(zombie->m_pArmature->isPaused()) << "the monsters move again in the lightning";
    EXPECT_EQ(boss->m_pArmature->getCurrentMovementIndex(), 7) << "the boss keeps its stance";
}

TEST_F(SkillTest, TheLevelStandsStillDuringTheEffect) {
    StartFull(0);
    MonsterInfomation* zombie = Monster(kTough, 500.0f);
    const ControlButtons::Button& right = ControlButtons::kButtons[ControlButtons::kRight];
    PressSkill();
    Down(1, right.x, right.y);  // ignored: a skill runs
    const float x = game->m_fHeroX;
    while (game->m_iSkillRun != 0 && !game->m_bSkillShow) Frames(1);
    ASSERT_TRUE(game->m_bSkillShow);
    const int playFrame = game->m_iPlayFrame;
    Frames(60);
    EXPECT_EQ(game->m_iPlayFrame, playFrame);
    EXPECT_EQ(game->m_fHeroX, x);
    EXPECT_EQ(zombie->m_iBlood, 3000) << "the strike comes at the end";
    EXPECT_GT(game->m_iShake, 0) << "the screen shakes";
}

TEST_F(SkillTest, Energy95Plus10FillsTheGaugeAndPulsesEvery201Frames) {
    GameApp::s_SkillEnergy[0] = 95;
    Start(kHeroArms[0]);
    EXPECT_EQ(game->getChildByTag(kReadyTag), nullptr);
    EXPECT_FALSE(game->getChildByTag(kSkillButtonTag)->isVisible());
    game->m_iSkillEnergy += 10;  // an energy item's rise
    game->SkillFullCheck();
    EXPECT_EQ(game->m_iSkillEnergy, 100);
    EXPECT_NE(game->getChildByTag(kReadyTag), nullptr);
    EXPECT_TRUE(game->getChildByTag(kSkillButtonTag)->isVisible());
    int sparkles = 0;
    for (const auto& child : game->getChildren()) {
        if (child->getZOrder() == 11 && child->getPosition().x == 383.0f &&
            child->getPosition().y == 440.0f)
            ++sparkles;
    }
    EXPECT_EQ(sparkles, 1);
    engine::Node* gauge = game->getChildByTag(kGaugeTag);
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        ASSERT_FLOAT_EQ(gauge->getScaleX(), 1.0f) << "no pulse before frame 201, frame " << i;
    }
    float largest = 1.0f;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        largest = std::max(largest, gauge->getScaleX());
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_FLOAT_EQ(game->m_pSkillBar->getPercentage(), 100.0f);
}

TEST_F(SkillTest, ACutInFileWithoutItsTimelineDoesNotHoldTheLevel) {
    StartFull(1);
    // A layer without timelines stands for a scene file that lacks them.
    game->m_pSkillLayer->setAnimationManager(nullptr, game);
    ASSERT_TRUE(RunSkill().ended);
    EXPECT_FALSE(game->m_bPause);
}

}  // namespace
