// The level controller's loop, pause, back key and map crossing, on real frames of level 0.

#include "classes/CGameControler.h"

#include <gtest/gtest.h>

#include "classes/ccbControlMenu.h"
#include "classes/ccbPauseMenu.h"
#include "engine/scene/Director.h"
#include "tests/game/LevelRuntimeFixture.h"

namespace {

using leveltest::LevelTest;

constexpr float kStanding = 100.8f;  // feet on the fixture's ground (top 100) plus the probe

TEST(LevelType, FromLevelNumbers) {
    struct Case {
        int level;
        int type;
    };
    const Case cases[] = {{7, 1},  {13, 1}, {9, 3},  {21, 3}, {2, 2},  {15, 2}, {19, 2},
                          {5, 5},  {11, 5}, {17, 5}, {23, 5}, {29, 5}, {30, 5}, {0, 0},
                          {24, 0}, {48, 0}, {49, 4}, {54, 4}, {55, 7}, {60, 7}, {-2, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(CGameControler::LevelTypeOf(c.level), c.type) << "level " << c.level;
}

TEST_F(LevelTest, TheHeroFallsOntoTheGroundAndTheLevelIsLive) {
    StartLevel(0);
    EXPECT_EQ(CGameControler::GetGameControler(), game);
    EXPECT_EQ(game->m_iSubMapCount, 3);
    EXPECT_EQ(game->m_iMapNums, 3);
    EXPECT_EQ(game->m_iMapWidth, 2400);
    Frames(120);
    EXPECT_FLOAT_EQ(game->m_fHeroY, kStanding);
    EXPECT_FALSE(game->m_bFalling);
    EXPECT_FLOAT_EQ(game->m_fGroundY, kStanding);
    EXPECT_FLOAT_EQ(game->m_fSafeY, kStanding);
}

TEST_F(LevelTest, TheLimitCounterCountsUpThenHandsThePlayOver) {
    // Level 13: 120 seconds, counted up two a frame. Level 9: the metres to the walk out.
    struct Case {
        int level;
        int introFrames;
    };
    for (const Case c : {Case{13, 60}, Case{9, 0}}) {
        StartLevel(c.level);
        ASSERT_TRUE(game->m_bLimitStart);
        int frames = 0;
        while (game->m_bLimitStart && frames < 600) {
            Frames(1);
            ++frames;
        }
        const int distance = (game->m_iMapNums * 800 - static_cast<int>(game->m_fHeroX) - 100) / 20;
        const int expected = c.level == 13 ? 120 : distance;
        if (c.introFrames > 0) {
            EXPECT_EQ(frames, c.introFrames) << "level " << c.level;
        }
        EXPECT_EQ(game->m_iLimitLeft, expected) << "level " << c.level;
        EXPECT_TRUE(game->m_bStarted);
        EXPECT_NE(game->m_pLimitShow->getChildByTag(888), nullptr);
        // From here the hero moves and the counter follows the time or the distance.
        const float x = game->m_fHeroX;
        game->m_pButton[1] = 1;
        Frames(120);
        game->m_pButton[1] = 0;
        EXPECT_GT(game->m_fHeroX, x + 100.0f) << "level " << c.level;
        EXPECT_LT(game->m_iLimitLeft, expected) << "level " << c.level;
        engine::Director::getInstance().reset();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }
}

TEST_F(LevelTest, PlayTimeRollsOverIntoWholeMinutes) {
    StartLevel(0);
    game->m_iPlayFrame = 3598;
    Frames(1);
    EXPECT_EQ(game->m_iPlayFrame, 3599);
    EXPECT_EQ(game->m_iPlayMinute, 0);
    Frames(1);
    EXPECT_EQ(game->m_iPlayFrame, 0);
    EXPECT_EQ(game->m_iPlayMinute, 1);
}

TEST_F(LevelTest, ADeadHeroKeepsFallingWhileTheCountersStop) {
    StartLevel(0);
    PlaceHero(300.0f, 300.0f, 300.0f);
    game->m_bDead = true;
    game->m_iInPrison = 30;
    game->m_iPlayFrame = 10;
    Frames(5);
    EXPECT_EQ(game->m_iPlayFrame, 10);
    EXPECT_LT(game->m_fHeroY, 300.0f);
    EXPECT_EQ(game->m_iInPrison, 25);
    EXPECT_EQ(game->m_iBlood, 99);  // the trap took 1 at frame 30
}

TEST_F(LevelTest, BackKeyPausesOnlyAfterTheOpeningTalkBegan) {
    StartLevel(0);
    game->m_bStarted = false;
    engine::Director::getInstance().backKeyClicked();
    EXPECT_FALSE(game->m_bPause);
    EXPECT_EQ(game->getChildByTag(1044), nullptr);

    game->m_bStarted = true;
    engine::Director::getInstance().backKeyClicked();
    EXPECT_TRUE(game->m_bPause);
    EXPECT_NE(game->getChildByTag(1044), nullptr);
    EXPECT_TRUE(game->m_pPauseMenu->IsActive());
    // Paused: the loop stands still.
    const int frame = game->m_iPlayFrame;
    Frames(10);
    EXPECT_EQ(game->m_iPlayFrame, frame);
}

TEST_F(LevelTest, BackKeyInTheTutorialAsksToQuit) {
    StartLevel(-2, -1);
    engine::Director::getInstance().backKeyClicked();
    EXPECT_TRUE(game->m_bExitAsk);
    EXPECT_FALSE(game->m_bPause);
    EXPECT_NE(game->getChildByTag(1478), nullptr);
    EXPECT_NE(game->getChildByTag(1479), nullptr);
    game->ExitNo(nullptr);
    EXPECT_FALSE(game->m_bExitAsk);
    EXPECT_EQ(game->getChildByTag(1478), nullptr);
    EXPECT_EQ(game->getChildByTag(1479), nullptr);
}

TEST_F(LevelTest, ReturnFromTheBackgroundShowsThePauseMenu) {
    StartLevel(0);
    GameApp::AudioBackPause();
    GameApp::AudioBackResume();  // the first resume after a pause is ignored
    EXPECT_FALSE(game->m_bPause);
    GameApp::AudioBackResume();
    EXPECT_TRUE(game->m_bPause);
    EXPECT_TRUE(game->m_pPauseMenu->IsActive());
    EXPECT_NE(game->getChildByTag(1044), nullptr);
}

TEST_F(LevelTest, TheTutorialDoesNotPauseBeforeItsPauseLesson) {
    StartLevel(-2, -1);
    game->m_iGuideStep = 5;
    game->PauseGame(1);
    EXPECT_FALSE(game->m_bPause);
    game->m_iGuideStep = 14;
    game->PauseGame(1);
    EXPECT_TRUE(game->m_bPause);
}

TEST_F(LevelTest, ResumePressedTwiceResumesOnce) {
    StartLevel(0);
    game->PauseGame(0);
    ASSERT_TRUE(game->m_bPause);
    game->m_pPauseMenu->OnBack(nullptr);
    Frames(18);  // 0.3 s
    game->m_pPauseMenu->OnBack(nullptr);
    EXPECT_TRUE(game->m_bPause);
    Frames(20);  // 0.63 s after the first press; a second resume would wait until 0.9 s
    EXPECT_FALSE(game->m_bPause);
    EXPECT_EQ(game->getChildByTag(1044), nullptr);
    EXPECT_FALSE(game->m_pPauseMenu->IsActive());
}

TEST_F(LevelTest, ReplayAndReturnDoNothingInTheTutorial) {
    StartLevel(-2, -1);
    game->m_iGuideStep = 14;
    game->PauseGame(0);
    game->m_pPauseMenu->OnReturn(nullptr);
    game->m_pPauseMenu->OnReplay(nullptr);
    Frames(1);
    EXPECT_EQ(CGameControler::GetGameControler(), game);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), scene);
}

TEST_F(LevelTest, ReturnLeavesTheLevelWithoutSaving) {
    StartLevel(0);
    GameApp::s_Money = 500;
    game->m_iMoneyGot = 300;
    game->m_iGrenadeNum = 0;
    game->PauseGame(0);
    game->m_pPauseMenu->OnReturn(nullptr);
    Frames(2);  // the scene change happens at the end of the step
    EXPECT_EQ(CGameControler::GetGameControler(), nullptr);
    EXPECT_EQ(GameApp::s_Money, 500);
    EXPECT_EQ(GameApp::s_GrenadeNum, 3);
}

TEST(SoundSwitch, MusicOfTheLevel) {
    struct Case {
        int level;
        const char* music;
    };
    const Case cases[] = {{56, "MS/Music/level2/2.mp3"}, {50, "MS/Music/level2/1.mp3"},
                          {7, "MS/Music/level2/2.mp3"},  {30, "MS/Music/level6/1.mp3"},
                          {60, "MS/Music/level6/2.mp3"}, {-2, "MS/Music/level2/1.mp3"},
                          {0, "MS/Music/level1/1.mp3"},  {1, "MS/Music/level1/2.mp3"}};
    for (const Case& c : cases)
        EXPECT_EQ(ccbPauseMenu::SoundOnMusic(c.level), c.music) << "level " << c.level;
}

TEST_F(LevelTest, TheSoundSwitchFlipsTheSoundAndItsPicture) {
    StartLevel(0);
    game->PauseGame(0);
    ccbPauseMenu* menu = game->m_pPauseMenu;
    ASSERT_NE(menu->GetSoundOn(), nullptr);
    EXPECT_TRUE(menu->GetSoundOn()->isVisible());
    EXPECT_FALSE(menu->GetSoundOff()->isVisible());
    Down(7, 408.0f + 50.0f, 159.0f - 50.0f);
    EXPECT_EQ(GameApp::s_VoiceOpen, 0);
    EXPECT_FALSE(menu->GetSoundOn()->isVisible());
    EXPECT_TRUE(menu->GetSoundOff()->isVisible());
    Up(7, 458.0f, 109.0f);
    Down(8, 408.0f + 61.0f, 159.0f);  // outside the switch
    EXPECT_EQ(GameApp::s_VoiceOpen, 0);
}

// Runs frames until the level has switched to its next map; returns how many (601: never).
int RunToNextMap(CGameControler* game) {
    const int map = game->m_iSubMap;
    int frames = 0;
    while ((game->m_iSubMap == map || game->m_bSwitching) && frames <= 600) {
        engine::Director::getInstance().mainLoop();
        ++frames;
    }
    return frames;
}

TEST_F(LevelTest, TheHeroCrossesEveryMapOfTheLevel) {
    StartLevel(0);
    PlaceHero(2250.0f, kStanding, 400.0f);
    Down(1, 230.0f, 55.0f);  // hold right
    for (int map = 1; map <= 2; ++map) {
        const int frames = RunToNextMap(game);
        ASSERT_LT(frames, 600) << "map " << map;
        EXPECT_EQ(game->m_iSubMap, map);
        EXPECT_FALSE(game->m_bRunOut);
        EXPECT_FALSE(game->m_bPause);
        EXPECT_EQ(game->m_iMapNums, 2);
        // The wipe put the hero at the left end; the held direction runs it on at once.
        Frames(1);
        EXPECT_GT(game->m_fHeroX, 50.0f);
        PlaceHero(1450.0f, kStanding, 400.0f);
    }
    // The last map ends the level: the run-out, then the win after its delay.
    for (int i = 0; i < 200 && !game->m_bWin; ++i) Frames(1);
    EXPECT_TRUE(game->m_bWin);
    EXPECT_TRUE(game->m_bRunOut);
    EXPECT_EQ(game->m_iSubMap, 3);
    EXPECT_NE(game->m_pWinMark, nullptr);
}

}  // namespace
