// The tutorial's holds, script steps, supply drop and end, and the opening talks of levels.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/ControlButtons.h"
#include "classes/LaunchRoute.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "tests/game/LevelRuntimeFixture.h"

namespace {

using namespace ControlButtons;

constexpr int kOverlayTag = 196;
constexpr int kBoxTag = 197;
constexpr int kMarkTag = 194;
constexpr float kFloor = 96.0f;  // the tutorial map's ground
constexpr int kDial = CGameControler::kGuideDialControl;

class GuideTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        auto recording = std::make_unique<engine::RecordingAudio>();
        audio = recording.get();
        engine::Audio::setShared(std::move(recording));
    }
    void TearDown() override {
        ControlButtons::SetKeyCaption(kFire, "");
        engine::Audio::setShared(nullptr);
        LevelTest::TearDown();
    }

    void StartTutorial() {
        StartLevel(-2, -1);
        PlaceHero(200.0f, kFloor, 200.0f);
    }

    bool Held() const { return game->m_bGuideStop && game->getChildByTag(kOverlayTag) != nullptr; }

    // A press of a control as a finger gives it: down on the button (the dial turn on the
    // melee dial), up again.
    void Press(int control) {
        if (control == kDial) {
            const engine::Point at = kDialTurnFromMelee.start;
            Down(7, at.x, at.y);
            Up(7, at.x, at.y);
            return;
        }
        const Button& b = kButtons[static_cast<std::size_t>(control)];
        Down(7, b.x, b.y);
        Up(7, b.x, b.y);
    }

    // A hold as the script makes it: state, step, controls revealed, the talk and its overlay.
    void HoldAt(int talk, int overlay, int stage, int state, int step) {
        game->m_iGuideState = state;
        game->m_iGuideStep = step;
        game->m_iGuideShown = stage;
        game->m_iSkillEnergy = overlay == 6 ? 100 : 0;  // the skill shows only when charged
        game->m_iMapWidth = 2600;
        game->ButtonPressCheck();
        game->GuideTalk(talk, 0);
        game->GuideShield(overlay);
    }

    engine::RecordingAudio* audio = nullptr;
};

// Each hold waits for the control its overlay shows; every other control that shows leaves it
// held, the right one releases it and moves the map's end and the step as the lesson says.
TEST_F(GuideTest, EachHoldWaitsForItsControlAndNoOther) {
    struct Case {
        int talk, overlay, stage, state, step;
        int control;
        int mapEnd;  // after the release
        int stepAfter;
    };
    const Case cases[] = {
        {3, 1, 1, 1, 1, kRight, 1700, 2},     {3, 1, 1, 1, 1, kLeft, 1700, 2},
        {4, 2, 2, 2, 2, kJump, 1800, 3},      {5, 2, 2, 3, 3, kJump, 2000, 4},
        {6, 3, 3, 4, 4, kFire, 2600, 5},      {7, 3, 3, 5, 5, kFire, 2600, 6},
        {8, 4, 4, 6, 7, kDial, 2600, 7},      {10, 5, 5, 8, 8, kGrenade, 2600, 9},
        {11, 6, 6, 11, 12, kSkill, 5600, 12}, {12, 7, 7, 12, 12, kPause, 2600, 13},
    };
    const int controls[] = {kLeft, kRight, kJump, kFire, kGrenade, kSkill, kPause, kDial};
    for (const Case& c : cases) {
        SCOPED_TRACE("talk " + std::to_string(c.talk));
        SetUp();
        StartTutorial();
        Frames(1);
        HoldAt(c.talk, c.overlay, c.stage, c.state, c.step);
        ASSERT_TRUE(Held());
        for (int other : controls) {
            if (other == c.control || (c.control == kRight && other == kLeft) ||
                (c.control == kLeft && other == kRight))
                continue;
            Press(other);
            EXPECT_TRUE(Held()) << "control " << other;
            EXPECT_EQ(game->m_iGuideStep, c.step) << "control " << other;
        }
        Press(c.control);
        EXPECT_FALSE(Held());
        EXPECT_EQ(game->m_iMapWidth, c.mapEnd);
        EXPECT_EQ(game->m_iGuideStep, c.stepAfter);
        if (c.control == kDial) {
            EXPECT_EQ(game->m_iGuideTalk, 9);
        }
        if (c.control == kPause) {
            EXPECT_TRUE(game->m_bPause);  // the pause menu opens after the lesson
        }
        TearDown();
    }
    SetUp();
}

// A hold freezes the level: the hero stays where he is with a direction held, play time stands,
// monsters do not move and the talk's own 2 s logic waits; the release lets all of it run again.
TEST_F(GuideTest, AHoldFreezesTheLevelUntilItsControlReleasesIt) {
    StartTutorial();
    Frames(1);
    MonsterInfomation* monster = game->PlaceMonster(0, 520.0f, 100.0f);
    ASSERT_NE(monster, nullptr);
    HoldAt(4, 2, 2, 2, 2);
    const float heroX = game->m_fHeroX;
    const float monsterX = monster->m_fX;
    const int played = game->m_iPlayFrame;
    Down(3, kButtons[kRight].x, kButtons[kRight].y);
    Frames(300);
    EXPECT_EQ(game->m_fHeroX, heroX);
    EXPECT_EQ(monster->m_fX, monsterX);
    EXPECT_EQ(game->m_iPlayFrame, played);
    EXPECT_EQ(game->m_iGuideTalk, 4);
    EXPECT_NE(game->getChildByTag(kBoxTag), nullptr);
    Press(kJump);
    Down(3, kButtons[kRight].x, kButtons[kRight].y);
    Frames(60);
    EXPECT_GT(game->m_fHeroX, heroX);
    EXPECT_GT(game->m_iPlayFrame, played);
    EXPECT_EQ(game->getChildByTag(kOverlayTag), nullptr);
}

// The first steps from the start: nothing shows and the hero cannot walk until talk 3's hold is
// released by a direction; talk 4 follows at x 920, on the first frame on the ground.
TEST_F(GuideTest, TheWalkingLessonFromTheFirstTalkToTheJumpHold) {
    StartTutorial();
    Frames(2);
    EXPECT_EQ(game->m_iGuideTalk, 1);
    EXPECT_EQ(game->m_iGuideShown, 0);
    EXPECT_EQ(LiveButtonCentre(kRight), std::nullopt);
    Frames(120);
    EXPECT_EQ(game->m_iGuideTalk, 2);
    Frames(120);
    EXPECT_EQ(game->m_iGuideTalk, 3);
    EXPECT_NE(game->m_pFrontground->GetTileMap()->getChildByTag(kMarkTag), nullptr);
    EXPECT_FALSE(Held());
    Frames(121);
    ASSERT_TRUE(Held());
    EXPECT_EQ(game->m_iGuideShown, 1);
    EXPECT_NE(LiveButtonCentre(kRight), std::nullopt);
    EXPECT_EQ(LiveButtonCentre(kJump), std::nullopt);
    Down(3, kButtons[kRight].x, kButtons[kRight].y);
    EXPECT_FALSE(Held());
    EXPECT_EQ(game->m_iMapWidth, 1700);
    // In the air past 920: talk 4 waits for the landing.
    PlaceHero(930.0f, 260.0f, 300.0f);
    Up(3, kButtons[kRight].x, kButtons[kRight].y);
    Frames(1);
    EXPECT_EQ(game->m_iGuideTalk, 3);
    for (int i = 0; i < 120 && !Held(); ++i) Frames(1);
    EXPECT_TRUE(Held());
    EXPECT_EQ(game->m_iGuideTalk, 4);
    EXPECT_EQ(game->m_iGuideShown, 2);
    EXPECT_LE(game->m_fSpeedY, 0.0f);
}

// The later steps of the script by state: each fires on its condition only.
TEST_F(GuideTest, TheScriptStepsOnTheirConditions) {
    struct Case {
        const char* what;
        int state, step, mapEnd;
        float x;
        int monsters, grenades, energy, healBoxes;
        bool gun;
        int stateAfter, stepAfter, mapEndAfter, talk;  // talk -1: none shown
    };
    const Case cases[] = {
        {"cleared field", 5, 6, 2600, 2090, 0, 3, 0, 3, false, 6, 7, 3300, -1},
        {"field not cleared", 5, 6, 2600, 2090, 1, 3, 0, 3, false, 5, 6, 2600, -1},
        {"not far enough", 5, 6, 2600, 2070, 0, 3, 0, 3, false, 5, 6, 2600, -1},
        {"armed", 6, 7, 3300, 2500, 0, 1, 0, 3, true, 7, 8, 3800, -1},
        {"no grenade", 6, 7, 3300, 2500, 0, 0, 0, 3, true, 6, 7, 3300, -1},
        {"no gun", 6, 7, 3300, 2500, 0, 3, 0, 3, false, 6, 7, 3300, -1},
        {"grenade lesson", 7, 8, 3800, 3310, 1, 3, 0, 3, true, 8, 8, 3800, 10},
        {"grenade lesson, nobody", 7, 8, 3800, 3310, 0, 3, 0, 3, true, 7, 8, 3800, -1},
        {"crowd gone", 8, 9, 3800, 3500, 0, 3, 0, 3, true, 9, 10, 4800, -1},
        {"gauge full", 9, 10, 4800, 3900, 0, 3, 100, 3, true, 10, 12, 4800, -1},
        {"gauge short", 9, 10, 4800, 3900, 0, 3, 99, 3, true, 9, 10, 4800, -1},
        {"eight monsters", 10, 12, 4800, 4000, 8, 3, 0, 3, true, 11, 12, 4800, 11},
        {"seven monsters", 10, 12, 4800, 4000, 7, 3, 0, 3, true, 10, 12, 4800, -1},
        {"a heal box used", 12, 14, 5600, 5000, 0, 3, 0, 2, true, 13, 14, 5600, 13},
        {"three heal boxes", 12, 14, 5600, 5000, 0, 3, 0, 3, true, 12, 14, 5600, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        StartTutorial();
        Frames(1);
        game->m_iGuideState = c.state;
        game->m_iGuideStep = c.step;
        game->m_iMapWidth = c.mapEnd;
        game->m_fHeroX = c.x;
        game->m_iGrenadeNum = c.grenades;
        game->m_iSkillEnergy = c.energy;
        game->m_iHealBoxNum = c.healBoxes;
        game->m_bGuideGunGot = c.gun;
        game->m_iGuideTalk = 0;
        for (int i = 0; i < c.monsters; ++i)
            game->PlaceMonster(0, c.x + 300.0f + 40.0f * static_cast<float>(i), 100.0f);
        game->GuideCheck();
        EXPECT_EQ(game->m_iGuideState, c.stateAfter);
        EXPECT_EQ(game->m_iGuideStep, c.stepAfter);
        EXPECT_EQ(game->m_iMapWidth, c.mapEndAfter);
        EXPECT_EQ(game->m_iGuideTalk, c.talk < 0 ? 0 : c.talk);
        // Talks 10 and 11 hold the level at once; talk 13 does not.
        EXPECT_EQ(Held(), c.talk == 10 || c.talk == 11);
        TearDown();
    }
    SetUp();
}

// Leaving in the middle of a step: the application going to the background and back during a
// hold keeps the hold (the tutorial shows no pause menu before the pause lesson), and the quit
// question refused in the middle of the walking lesson lets it go on to its talk.
TEST_F(GuideTest, LeavingAndComingBackInTheMiddleOfAStep) {
    StartTutorial();
    Frames(1);
    HoldAt(6, 3, 3, 4, 4);
    GameApp app;
    app.HostBackground();
    app.HostForeground();
    Frames(30);
    EXPECT_TRUE(Held());
    EXPECT_FALSE(game->m_bPause);
    Press(kFire);
    EXPECT_FALSE(Held());
    EXPECT_EQ(game->m_iGuideStep, 5);

    SetUp();
    StartTutorial();
    game->m_iGuideState = 1;
    game->m_iGuideStep = 2;
    game->m_iGuideShown = 1;
    game->m_iMapWidth = 1700;
    game->ButtonPressCheck();
    PlaceHero(600.0f, kFloor, 300.0f);
    Frames(1);
    game->keyBackClicked();
    ASSERT_TRUE(game->m_bExitAsk);
    Down(3, kButtons[kRight].x, kButtons[kRight].y);
    Frames(60);
    EXPECT_EQ(game->m_fHeroX, 600.0f);
    Up(3, kButtons[kRight].x, kButtons[kRight].y);
    game->ExitNo(nullptr);
    Down(4, kButtons[kRight].x, kButtons[kRight].y);
    for (int i = 0; i < 600 && !Held(); ++i) Frames(1);
    EXPECT_TRUE(Held());
    EXPECT_EQ(game->m_iGuideTalk, 4);
    EXPECT_GE(game->m_fHeroX, 920.0f);
}

// The supply drop hands out weapons 6 and 9: owned for every hero, equipped in the profile only
// for hero type 0, in the running level for all; bullets stop at 999.
TEST_F(GuideTest, TheSupplyDropEquipsTheLevelAndTheProfile) {
    struct Case {
        int heroType;
        int bullets;
        int bulletsAfter;
        int equippedAfter[2];
    };
    const Case cases[] = {{0, 50, 150, {6, 9}}, {1, 950, 999, {2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroType);
        SetUp();
        GameApp::s_HeroType = c.heroType;
        GameApp::s_BulletNum[9] = c.bullets;
        const int money = GameApp::s_Money;
        StartTutorial();
        Frames(1);
        game->m_iGuideTalk = 13;
        game->m_bDialog = true;
        game->GuideVIP();
        EXPECT_EQ(GameApp::s_WeaponOwn[6], 1);
        EXPECT_EQ(GameApp::s_WeaponOwn[9], 1);
        EXPECT_EQ(GameApp::s_WeaponUse[0], c.equippedAfter[0]);
        EXPECT_EQ(GameApp::s_WeaponUse[1], c.equippedAfter[1]);
        EXPECT_EQ(GameApp::s_BulletNum[9], c.bulletsAfter);
        EXPECT_EQ(GameApp::s_Money, money + 1000);
        EXPECT_EQ(GameApp::s_Healbox, 3);
        EXPECT_EQ(GameApp::s_GrenadeNum, 10);
        EXPECT_EQ(game->m_aWeapon, (std::array<int, 2>{6, 9}));
        EXPECT_EQ(game->m_aDamage, (std::array<int, 2>{500, 200}));
        EXPECT_EQ(game->m_strBulletPic, "bullet/9/3.png");
        EXPECT_FALSE(game->m_bDialog);
        EXPECT_EQ(game->getChildByTag(kBoxTag), nullptr);
        TearDown();
    }
    SetUp();
}

// The hero piece's pick-up ends the tutorial 7.6 s later in the hero select with the guide
// marker 2; the same pick-up elsewhere changes no marker and no scene.
TEST_F(GuideTest, TheHeroPieceLeadsToTheHeroSelectOnlyFromTheTutorial) {
    for (int level : {-2, 0}) {
        SCOPED_TRACE(level);
        SetUp();
        int reached = 0;
        LaunchScreens screens;
        screens.heroSelect = [&] { return ++reached, engine::Scene::create(); };
        LaunchRoute::SetScreens(screens);
        GameApp::s_FirstLogin = 6;
        StartLevel(level, level < 0 ? -1 : 0);
        PlaceHero(300.0f, level < 0 ? kFloor : 100.8f, 300.0f);
        // The boss reward phase, where the hero piece drops.
        game->m_iGuideState = game->m_iGuideStep = 20;
        Frames(1);
        ItemObject piece{};
        piece.m_iType = 20;
        piece.m_fX = game->m_fHeroX;
        piece.m_fY = game->m_fHeroY;
        game->PickUpItem(piece);
        Frames(450);
        EXPECT_EQ(reached, 0);
        EXPECT_EQ(GameApp::s_FirstLogin, 6);
        Frames(30);
        EXPECT_EQ(reached, level < 0 ? 1 : 0);
        EXPECT_EQ(GameApp::s_FirstLogin, level < 0 ? 2 : 6);
        if (level < 0) {
            EXPECT_EQ(GameApp::s_BulletNum[3], 140);
        }
        LaunchRoute::SetScreens({});
        TearDown();
    }
    SetUp();
}

// The opening talks: levels 2, 7 and 9 only (not the other levels of their types), with the
// pages of the level type; the instructor speaks once a page and the talk goes after
// (pages + 1) x 3 s, not to come back in that level.
TEST_F(GuideTest, OpeningTalksShowOncePerLevelStartInTheirLevelsOnly) {
    struct Case {
        int level;
        int pages;  // 0: no talk
    };
    const Case cases[] = {{2, 3}, {7, 2}, {9, 2}, {15, 0}, {19, 0}, {13, 0}, {21, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetUp();
        StartLevel(c.level);
        // Timed and distance levels start their talk when the limit's count-up ends.
        for (int i = 0; i < 600 && game->m_bLimitStart; ++i) Frames(1);
        ASSERT_FALSE(game->m_bLimitStart);
        EXPECT_TRUE(game->m_bStarted);
        EXPECT_EQ(game->getChildByTag(kBoxTag) != nullptr, c.pages > 0);
        EXPECT_EQ(game->m_iNPCTalkPages, c.pages);
        audio->clearCalls();
        int shownFrames = 0;
        int playedUnderTheTalk = 0;  // the talk holds nothing: play time runs under it
        for (int i = 0; i < 60 * 15; ++i) {
            const int played = game->m_iPlayFrame;
            Frames(1);
            if (game->getChildByTag(kBoxTag) != nullptr) {
                ++shownFrames;
                playedUnderTheTalk += game->m_iPlayFrame != played ? 1 : 0;
            }
        }
        EXPECT_EQ(playedUnderTheTalk, shownFrames);
        int voices = 0;
        for (const auto& call : audio->calls())
            voices += call.find("MS3/NPCTalk.mp3") != std::string::npos ? 1 : 0;
        EXPECT_EQ(voices, c.pages);
        if (c.pages > 0) {
            EXPECT_NEAR(shownFrames, (c.pages + 1) * 180, 3);
        } else {
            EXPECT_EQ(shownFrames, 0);
        }
        EXPECT_EQ(game->getChildByTag(kBoxTag), nullptr);
        TearDown();
    }
    SetUp();
}

// On a desktop the overlay names the key of its control; on a touch screen it names none.
TEST_F(GuideTest, TheOverlayNamesTheDesktopKey) {
    StartTutorial();
    Frames(1);
    HoldAt(6, 3, 3, 4, 4);
    EXPECT_EQ(game->getChildByTag(kOverlayTag)->getChildrenCount(), 0u);
    Press(kFire);
    ControlButtons::SetKeyCaption(kFire, "J");
    HoldAt(7, 3, 3, 5, 5);
    const auto& children = game->getChildByTag(kOverlayTag)->getChildren();
    ASSERT_EQ(game->getChildByTag(kOverlayTag)->getChildrenCount(), 1u);
    EXPECT_EQ(children[0]->getChildrenCount(), 1u);
}

}  // namespace
