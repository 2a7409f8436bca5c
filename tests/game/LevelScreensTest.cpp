// The level's scene-file screens and head-up display, read from the generated resource tree.

#include <gtest/gtest.h>

#include <string>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/ccbControlMenu.h"
#include "classes/ccbGameStart.h"
#include "classes/ccbStartGame.h"
#include "engine/core/FileSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ProgressBar.h"
#include "tests/game/LevelRuntimeFixture.h"

namespace {

using leveltest::LevelTest;

class ScreensTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        if (!engine::FileSystem::exists("6.ccbi") || !engine::FileSystem::exists("24.ccbi"))
            GTEST_SKIP() << "the level's scene files are not in " << QV_RESOURCE_DIR;
    }
};

struct BloodCase {
    int blood;
    int bar;  // 0 high, 1 middle, 2 low
    bool alarm;
};

class HealthTest : public ScreensTest, public ::testing::WithParamInterface<BloodCase> {};

TEST_P(HealthTest, TheBarFollowsTheHealth) {
    const BloodCase c = GetParam();
    ccbControlMenu* menu = ccbControlMenu::Create(0);
    scene->addChild(menu);
    menu->Appear();
    menu->ShowBlood(c.blood);  // before the display is ready: nothing shows
    EXPECT_EQ(menu->GetShownBlood(), 100);
    Frames(91);
    ASSERT_TRUE(menu->IsReady());
    menu->ShowBlood(c.blood);
    EXPECT_EQ(menu->GetShownBlood(), c.blood);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(menu->GetBloodBar(i), nullptr);
        EXPECT_EQ(menu->GetBloodBar(i)->isVisible(), i == c.bar) << "bar " << i;
    }
    EXPECT_FLOAT_EQ(menu->GetBloodBar(c.bar)->getPercentage(), static_cast<float>(c.blood));
    EXPECT_EQ(menu->GetBlinkCount(), c.alarm ? 1 : 0);
    // Low health swaps the two frames every 8 frames; otherwise the normal frame stays.
    bool sawNormal = false;
    bool sawAlarm = false;
    for (int frame = 0; frame < 16; ++frame) {
        menu->ShowBlood(c.blood);
        sawNormal = sawNormal || menu->GetBloodNormal()->isVisible();
        sawAlarm = sawAlarm || menu->GetBloodAlarm()->isVisible();
        EXPECT_NE(menu->GetBloodNormal()->isVisible(), menu->GetBloodAlarm()->isVisible());
    }
    EXPECT_TRUE(sawNormal);
    EXPECT_EQ(sawAlarm, c.alarm);
}

INSTANTIATE_TEST_SUITE_P(Health, HealthTest,
                         ::testing::Values(BloodCase{79, 0, false}, BloodCase{78, 1, false},
                                           BloodCase{35, 1, false}, BloodCase{34, 2, true},
                                           BloodCase{0, 2, true}));

// The bars are wide, flat pictures: a health of h shows the left h per cent of the picture at
// its whole height.
TEST_P(HealthTest, TheBarEmptiesAlongItsLengthKeepingItsHeight) {
    const BloodCase c = GetParam();
    ccbControlMenu* menu = ccbControlMenu::Create(0);
    scene->addChild(menu);
    menu->Appear();
    Frames(91);
    menu->ShowBlood(c.blood);
    engine::ProgressBar* bar = menu->GetBloodBar(c.bar);
    const engine::Size picture = bar->getSprite()->getContentSize();
    EXPECT_GT(picture.width, picture.height) << "a horizontal bar";
    const engine::Rect shown = bar->revealedUnitRect();
    EXPECT_FLOAT_EQ(shown.origin.x, 0.0f) << "from the left end";
    EXPECT_NEAR(shown.size.width, static_cast<float>(c.blood) / 100.0f, 1e-5f);
    EXPECT_FLOAT_EQ(shown.origin.y, 0.0f);
    EXPECT_FLOAT_EQ(shown.size.height, 1.0f) << "the whole height";
}

TEST_F(ScreensTest, Wave3ShowsOnlyItsPicture) {
    StartLevel(0);
    ccbGameStart* banner = game->m_pGameStart;
    EXPECT_FALSE(banner->isVisible());
    banner->Wave(5);
    banner->Wave(3);
    EXPECT_TRUE(banner->isVisible());
    for (int tag = 21; tag <= 29; ++tag)
        EXPECT_EQ(banner->GetNumberNode()->getChildByTag(tag)->isVisible(), tag == 23) << tag;
    Frames(91);
    EXPECT_FALSE(banner->isVisible());
}

struct PlaneCase {
    int level;
    bool planeB;
    int goalPictures;
};

class PlaneTest : public ScreensTest, public ::testing::WithParamInterface<PlaneCase> {};

TEST_P(PlaneTest, ThePlaneOfTheLevel) {
    const PlaneCase c = GetParam();
    game = CGameControler::NewGameControler(scene, c.level, 0);
    game->GameLoadingSecond();
    game->PlaneFly();
    auto* plane = dynamic_cast<ccbStartGame*>(game->m_pFrontground->getChildByTag(56));
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->UsesPlaneB(), c.planeB);
    EXPECT_EQ(plane->GetPlaneA()->isVisible(), !c.planeB);
    EXPECT_EQ(plane->GetPlaneB()->isVisible(), c.planeB);
    // Plane A carries the body, the exhaust and the goal pictures 3 x level + 0, 1, 2.
    EXPECT_EQ(static_cast<int>(plane->GetPlaneA()->getChildrenCount()),
              c.planeB ? 0 : 2 + c.goalPictures);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlaneTest,
                         ::testing::Values(PlaneCase{4, false, 3}, PlaneCase{5, true, 0},
                                           PlaneCase{30, true, 0}));

TEST_F(ScreensTest, ThePlaneDropsTheHeroAndPlayBegins) {
    game = CGameControler::NewGameControler(scene, 0, 0);
    game->GameLoadingSecond();
    game->PlaneFly();
    // The intro: in, the first hover, the drop, three more hovers, out; then play begins.
    int frames = 0;
    bool dropped = false;
    while (game->m_pFrontground->getChildByTag(56) != nullptr && frames < 900) {
        Frames(1);
        ++frames;
        dropped = dropped || game->isScheduled("TimerStart");
    }
    EXPECT_LT(frames, 900);
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(game->m_bLanded);
    EXPECT_FALSE(game->isScheduled("TimerStart"));
    EXPECT_TRUE(game->isScheduled("Timer"));
    EXPECT_TRUE(game->isTouchEnabled());
    // The fall ends within the probe's 0.8 above the ground's top (100), and the hero stays.
    const float landed = game->m_fHeroY;
    EXPECT_GE(landed, 100.0f);
    EXPECT_LE(landed, 100.8f);
    Frames(10);
    EXPECT_FLOAT_EQ(game->m_fHeroY, landed);
    EXPECT_FALSE(game->m_bFalling);
    EXPECT_GT(game->m_fHeroX, 100.0f);
    EXPECT_NE(game->getChildByTag(20), nullptr);  // the buttons are up
}

// The entry timeline of the health display by level: with the limit counter on the timed and
// distance levels, without it on the others (the boss challenges included).
struct LayoutCase {
    int level;
    const char* timeline;
};

class ControlMenuLayout : public ScreensTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ControlMenuLayout, TheEntryTimelineFollowsTheLevel) {
    StartLevel(GetParam().level);
    EXPECT_EQ(game->m_pControlMenu->GetAnimationManager()->getLastTimelineName(),
              GetParam().timeline)
        << "level " << GetParam().level;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ControlMenuLayout,
    ::testing::Values(LayoutCase{7, "Default Timeline2"}, LayoutCase{9, "Default Timeline2"},
                      LayoutCase{13, "Default Timeline2"}, LayoutCase{21, "Default Timeline2"},
                      LayoutCase{0, "Default Timeline"}, LayoutCase{55, "Default Timeline"},
                      LayoutCase{60, "Default Timeline"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        return "Level" + std::to_string(info.param.level);
    });

TEST_F(ScreensTest, TheTutorialFromItsLoadingScreenFallsUnderOneGravity) {
    // The loading screen flies every level below 30 in, the tutorial's -2 included.
    game = CGameControler::NewGameControler(scene, -2, -1);
    game->GameLoadingSecond();
    game->PlaneFly();
    int frames = 0;
    while (game->m_pFrontground->getChildByTag(56) != nullptr && frames < 900) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(game->isScheduled("Timer"));
    EXPECT_FALSE(game->isScheduled("TimerStart"));
    // One frame of free fall from rest takes one gravity step.
    PlaceHero(200.0f, 400.0f, 200.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(game->m_fSpeedY, -0.8f);
    EXPECT_FLOAT_EQ(game->m_fHeroY, 399.2f);
}

TEST_F(ScreensTest, TheHudShowsWhatTheHeroCarries) {
    GameApp::s_GrenadeNum = 0;
    GameApp::s_SkillEnergy[0] = 100;
    GameApp::m_Sell2 = 0;
    StartLevel(0);
    EXPECT_FALSE(game->getChildByTag(26)->isVisible());  // no grenades: no grenade button
    EXPECT_TRUE(game->getChildByTag(25)->isVisible());   // a full gauge: the skill button
    EXPECT_NE(game->getChildByTag(39), nullptr);         // ... and its ready animation
    EXPECT_FALSE(game->m_pSkillBadge->isVisible());
    EXPECT_TRUE(game->getChildByTag(220)->isVisible());
    EXPECT_TRUE(game->getChildByTag(221)->isVisible());
    EXPECT_FALSE(game->getChildByTag(222)->isVisible());
    EXPECT_TRUE(game->getChildByTag(227)->isVisible());
    EXPECT_EQ(game->m_pBloodScreen->getOpacity(), 0);
    EXPECT_TRUE(game->m_pDialGun->isVisible());
    EXPECT_FALSE(game->m_pDialMelee->isVisible());
}

}  // namespace
