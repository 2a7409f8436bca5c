// The world map and its stage select, on the generated scene files and a headless director: the
// carousel's drag and snap, its ends, the hidden level, card 5, the boss challenge, the share
// panel, the keyboard; the stage select's stars and marks, the boss stage and the tutorial.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "classes/CGameLoading.h"
#include "classes/CMainMenu.h"
#include "classes/GameApp.h"
#include "classes/ccbLayer.h"
#include "classes/ccbLevelMenu.h"
#include "engine/armature/Armature.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/FileSystem.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/ui/MenuFocus.h"

namespace {

// Gives each test a fresh director, an 800 x 480 window, recorded audio, a desktop host and a
// profile kept in memory. These are process-wide, so SetUp installs them and TearDown takes them
// out again. Levels are not built: a factory notes which one was asked for.
class WorldMap : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setWinSize({800.0f, 480.0f});
        engine::FileSystem::setResourceRoot(QV_RESOURCE_DIR);
        // Skipping leaves SetUp here, with host still null. TearDown runs all the same, so it must
        // cope with services that were not installed.
        if (!engine::FileSystem::exists("1.ccbi") || !engine::FileSystem::exists("2.ccbi"))
            GTEST_SKIP() << "the world map's scene files are not in " << QV_RESOURCE_DIR;
        engine::Audio::setShared(std::make_unique<engine::RecordingAudio>());
        auto bridge = std::make_unique<engine::DesktopHostBridge>();
        // The plain pointer is taken before the move gives the bridge away. It is borrowed, and
        // ends when TearDown replaces the shared bridge.
        host = bridge.get();
        engine::HostBridge::setShared(std::move(bridge));
        GameApp::SetStore(std::make_shared<engine::MemoryKeyValueStore>());
        GameApp::ResetProfile();
        GameApp::s_FirstLogin = 6;
        // Levels are numbered 6 x chapter + stage, so this opens the first stage of chapters 0 to
        // 4: 0, 6, 12, 18 and 24. Tests that need another stage, or chapter 5 at 30, open it
        // themselves.
        for (int c = 0; c < 5; ++c) GameApp::s_LevelOpen[6 * c] = 1;
        // Stands in for building a level: it records the stage and difficulty and returns no view.
        // It captures this fixture, so it must be cleared before the fixture is destroyed.
        CGameLoading::SetLevelFactory([this](engine::Scene*, int stage, int difficulty) {
            started.push_back({stage, difficulty});
            return static_cast<CLevelView*>(nullptr);
        });
        engine::MenuFocus::shared().reset();
    }
    void TearDown() override {
        engine::MenuFocus::shared().reset();
        // The scene goes first, while the audio, host and store it may still use are in place.
        engine::Director::getInstance().reset();
        CGameLoading::SetLevelFactory(nullptr);
        GameApp::SetStore(nullptr);
        GameApp::ResetProfile();
        engine::HostBridge::setShared(nullptr);
        engine::Audio::setShared(nullptr);
    }

    // The front end built at once with the map in front and open for input.
    ccbLayer* Map(int chapter = 0) {
        // Builds a whole new front end on each call. The map is found through its static pointer
        // and belongs to the scene, so a test that resets the director must call Map again and not
        // keep the old pointer.
        engine::Scene* scene = engine::Scene::create();
        CMainMenu::AllAdd(scene);
        engine::Director::getInstance().runWithScene(scene);
        CMainMenu::SetStatus(CMainMenu::kStatusWorldMap);
        CMainMenu::SetDifficult(1);
        ccbLayer* map = ccbLayer::s_pccbLayer;
        // A missing map is handed back as null for the caller's assertion to report.
        if (map != nullptr)
            map->SetSelectedStage(chapter);
        // Input opens after kOpenTicks; the two extra frames make sure that the first touch or key
        // of a test is accepted.
        Frames(ccbLayer::kOpenTicks + 2);
        return map;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop();
    }
    // Moves the finger in four equal steps with a frame after each; a drag of -50 passes 387.5,
    // 375 and 362.5 before 350. No frame follows the release, so the caller can still look at the
    // cards before they settle.
    static void Drag(float from, float to) {
        engine::Director& d = engine::Director::getInstance();
        d.touchesBegan({{3, {from, 240.0f}}});
        Frames(1);
        const int steps = 4;
        for (int i = 1; i <= steps; ++i) {
            d.touchesMoved({{3, {from + (to - from) * i / steps, 240.0f}}});
            Frames(1);
        }
        d.touchesEnded({{3, {to, 240.0f}}});
    }
    // Both touch events arrive before the next frame, with no movement between them, so this
    // cannot be taken for a drag.
    static void Tap(float x, float y) {
        engine::Director::getInstance().touchesBegan({{1, {x, y}}});
        engine::Director::getInstance().touchesEnded({{1, {x, y}}});
        Frames(1);
    }
    // The level the scene in front is loading, after the loading screen created it.
    std::pair<int, int> Started() {
        // Allows 120 frames for the loading screen to reach the factory. The pair -99, -99 means
        // that nothing was started. The list keeps earlier entries, so tests that loop clear it
        // before each round.
        Frames(120);
        return started.empty() ? std::pair{-99, -99} : started.back();
    }
    static std::string PictureOf(const engine::Sprite* sprite) {
        // Accepts a null sprite or texture, so a failed cast ends in a picture mismatch and not in
        // a crash.
        return sprite && sprite->getTexture() ? sprite->getTexture()->path() : "";
    }

    engine::DesktopHostBridge* host = nullptr;
    std::vector<std::pair<int, int>> started;
};

TEST_F(WorldMap, CardsFollowTheArc) {
    struct Case {
        float x;
        bool visible;
        float y;
        float scale;
        int grey;
    };
    // With d as the distance from x = 400, the scale is 1 - d / 1000 and the grey fades to 0 at d
    // = 500. The height follows an ellipse: at d = 400 it is 168 + 72 x 0.6, and from 500 on it
    // stays at 168. Cards are shown up to and including d = 700, hence the pairs 1100 and 1101,
    // and the hidden -301.
    const Case cases[] = {
        {400, true, 240.0f, 1.0f, 255},
        {800, true, 168.0f + 72.0f * 0.6f, 0.6f, 51},
        {0, true, 168.0f + 72.0f * 0.6f, 0.6f, 51},
        {900, true, 168.0f, 0.5f, 0},
        {1100, true, 168.0f, 0.3f, 0},
        {1101, false, 0, 0, 0},
        {-301, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ccbLayer::CardPlace p = ccbLayer::PlaceFor(c.x);
        EXPECT_EQ(p.visible, c.visible) << c.x;
        // Hidden cases carry zeros only as fillers, so place and scale are not compared.
        if (!c.visible)
            continue;
        EXPECT_NEAR(p.y, c.y, 0.01f) << c.x;
        EXPECT_NEAR(p.scale, c.scale, 0.001f) << c.x;
        EXPECT_NEAR(p.grey, c.grey, 1) << c.x;
    }
    // The opacity falls in a straight line over 250 points: 100 away gives 255 x 0.6 = 153, and
    // 240 away gives about 10. Beyond 240 it drops straight to 0, where the line alone would still
    // give about 9.
    const std::pair<float, int> backdrops[] = {{400, 255}, {500, 153}, {300, 153},
                                               {640, 10},  {641, 0},   {800, 0}};
    for (auto [offset, opacity] : backdrops)
        EXPECT_NEAR(ccbLayer::BackdropOpacity(offset), opacity, 1) << offset;
}

// A drag turns by one card at most, however long it is: -200 from chapter 2 ends at 3. The limit
// lies between 50 and 51 points in both directions.
TEST_F(WorldMap, DragsTurnOneCardOrSnapBack) {
    struct Case {
        int chapter;
        float dx;  // finger movement, positive to the right
        int expected;
    };
    const Case cases[] = {
        {0, -50, 0},  // 50 points or less snap back
        {0, -51, 1},  {2, 50, 2},  {2, 51, 1},
        {2, -200, 3}, {0, 120, 0},  // chapter 0 goes no further right
        {5, -120, 5},               // chapter 5 no further left
    };
    for (const Case& c : cases) {
        ccbLayer* map = Map(c.chapter);
        ASSERT_NE(map, nullptr);
        Drag(400.0f, 400.0f + c.dx);
        Frames(1);
        // One frame after the release the cards must still be off their rest position; without
        // this, a drag that was ignored would pass as a snap back.
        EXPECT_NE(map->m_fOffset, ccbLayer::kRestX) << "the drag moved the cards";
        Frames(90);
        EXPECT_EQ(map->m_iChapter, c.expected) << c.chapter << " by " << c.dx;
        // Exact equality is meant: the slide has to finish on kRestX itself, not merely close to
        // it.
        EXPECT_EQ(map->m_fOffset, ccbLayer::kRestX) << c.chapter << " by " << c.dx;
        const float x = map->Card(c.expected)->getPositionX();
        EXPECT_FLOAT_EQ(x, ccbLayer::kRestX);
        engine::Director::getInstance().reset();
    }
}

// The three rows sum to 14, 15 and 15 stars. The second reaches 15 only through the boss stage's
// single star, so a sum over five stages would fail there.
TEST_F(WorldMap, HiddenLevelOpensAtFifteenChapterStarsBossStageIncluded) {
    struct Case {
        int stars[6];
        bool opens;
    };
    const Case cases[] = {
        {{3, 3, 3, 3, 2, 0}, false},
        {{3, 3, 3, 3, 2, 1}, true},  // the boss stage's stars count
        {{3, 3, 3, 3, 3, 0}, true},
    };
    for (const Case& c : cases) {
        started.clear();
        // Chapter 1 starts at level 6, so its stars are entries 6 to 11.
        for (int i = 0; i < 6; ++i) GameApp::s_LevelStar[6 + i] = c.stars[i];
        ccbLayer* map = Map(1);
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(map->Sign()->isVisible());
        map->HideLevel();
        // The hint belongs to the refusal alone: it must be absent when the hidden level, stage
        // 50, opens.
        const bool hint = map->getChildByTag(ccbLayer::kHintTag) != nullptr;
        EXPECT_EQ(hint, !c.opens);
        EXPECT_EQ(Started(), (c.opens ? std::pair{50, 1} : std::pair{-99, -99}));
        engine::Director::getInstance().reset();
    }
}

TEST_F(WorldMap, CardFiveBelongsToHeroOneAlone) {
    // The card's level is open for every hero here, so the hero type alone decides between the two
    // pictures and whether the tap works.
    GameApp::s_LevelOpen[30] = 1;
    for (int hero = 0; hero < 3; ++hero) {
        started.clear();
        GameApp::s_HeroType = hero;
        ccbLayer* map = Map(5);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(PictureOf(map->Card(5)), hero == 1 ? "tu/a6.png" : "tu/b6.png");
        Tap(400, 240);
        EXPECT_EQ(CMainMenu::GetStatus(), CMainMenu::kStatusWorldMap) << "no stage select";
        // This card starts level 30 directly, without the stage select, and with difficulty 0
        // although Map chose 1.
        EXPECT_EQ(Started(), (hero == 1 ? std::pair{30, 0} : std::pair{-99, -99})) << hero;
        engine::Director::getInstance().reset();
    }
}

TEST_F(WorldMap, LockedChapterIgnoresTapsOpenOneOpensItsStages) {
    ccbLayer* map = Map(1);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(PictureOf(map->Card(1)), "tu/a2.png");
    Tap(400, 240);
    EXPECT_EQ(CMainMenu::GetStatus(), CMainMenu::kStatusStageSelect);
    EXPECT_EQ(ccbLevelMenu::s_pccbLevelMenu->m_iChapter, 1);
    engine::Director::getInstance().reset();

    // Level 12 is the first stage of chapter 2, which SetUp had opened. Closing it locks the whole
    // card, shown by its other picture.
    GameApp::s_LevelOpen[12] = 0;
    map = Map(2);
    EXPECT_EQ(PictureOf(map->Card(2)), "tu/b3.png");
    Tap(400, 240);
    EXPECT_EQ(CMainMenu::GetStatus(), CMainMenu::kStatusWorldMap);
}

TEST_F(WorldMap, BossModeWalksTheSixBossesAndStartsTheirChallenge) {
    ccbLayer* map = Map();
    ASSERT_NE(map, nullptr);
    map->ChangeShowModeStart();
    // The change of mode takes some frames to finish, so the flag is read only afterwards.
    Frames(30);
    ASSERT_TRUE(map->m_bBossMode);
    EXPECT_FALSE(map->Card(0)->isVisible());
    EXPECT_TRUE(map->BossArmature(0)->isVisible());
    map->Left();
    EXPECT_EQ(map->m_iBoss, 0);
    // Seven steps are two more than the row of bosses needs, so the index must stop at 5 and not
    // wrap to 0. Left at boss 0 is tested just before in the same way.
    for (int i = 0; i < 7; ++i) map->Right();
    EXPECT_EQ(map->m_iBoss, 5);
    for (int b = 0; b < 6; ++b) EXPECT_EQ(map->BossArmature(b)->isVisible(), b == 5) << b;
    Tap(400, 240);  // the boss in the middle
    EXPECT_EQ(Started(), (std::pair{60, 1}));
}

TEST_F(WorldMap, KeysTurnOpenChooseAndGoBack) {
    // Level 7 is stage 1 of chapter 1, from 6 x 1 + 1. It has to be open for the last key press to
    // start it.
    GameApp::s_LevelOpen[7] = 1;
    ccbLayer* map = Map();
    ASSERT_NE(map, nullptr);
    engine::MenuFocus& focus = engine::MenuFocus::shared();
    focus.key(engine::FocusKey::Left);  // nothing before chapter 0
    // A turn needs time to settle before the next key; the later offset check relies on the same
    // wait.
    Frames(60);
    EXPECT_EQ(map->m_iChapter, 0);
    focus.key(engine::FocusKey::Right);
    Frames(60);
    EXPECT_EQ(map->m_iChapter, 1);
    EXPECT_EQ(map->m_fOffset, ccbLayer::kRestX);
    focus.key(engine::FocusKey::Press);
    EXPECT_EQ(CMainMenu::GetStatus(), CMainMenu::kStatusStageSelect);
    Frames(50);  // touches and keys come 0.7 s after it opened
    // The pointer is used again after the stage select was closed and reopened, so the object must
    // outlive its closing.
    ccbLevelMenu* stages = ccbLevelMenu::s_pccbLevelMenu;
    ASSERT_NE(stages, nullptr);
    // the back key closes the stage select onto the map
    engine::Director::getInstance().backKeyClicked();
    Frames(40);
    EXPECT_EQ(CMainMenu::GetStatus(), CMainMenu::kStatusWorldMap);
    // The map still rests on chapter 1, so the same key opens the same stages again, and the same
    // wait for input applies.
    focus.key(engine::FocusKey::Press);
    Frames(50);
    focus.key(engine::FocusKey::Right);  // the highlight appears on stage 1
    focus.key(engine::FocusKey::Right);
    EXPECT_EQ(stages->m_iHighlight, 1);
    focus.key(engine::FocusKey::Press);
    EXPECT_EQ(Started(), (std::pair{7, 1}));
}

TEST_F(WorldMap, ShareIsConfirmedByTheDesktopHostAndCounted) {
    ccbLayer* map = Map();
    ASSERT_NE(map, nullptr);
    GameApp::m_Share = 2;
    map->ShareShow();
    ASSERT_TRUE(map->IsShareShowing());
    map->Share2();
    // The first request is still pending, so this one must be dropped. Otherwise the host would
    // log two calls and the count would go from 2 to 4, not to 3.
    map->Share1();  // one request at a time
    Frames(2);
    EXPECT_FALSE(map->IsShareShowing());
    EXPECT_EQ(GameApp::m_Share, 3);
    // The full call list is compared, so a second or different request to the host also fails.
    EXPECT_EQ(host->calls(), (std::vector<std::string>{"OnSendWX(I)V 3"}));
    EXPECT_FALSE(map->m_bLeaving);
}

TEST_F(WorldMap, StageSelectShowsStarsAndOneMarkButNoneOnTheBossStage) {
    struct Level {
        int stars;
        int perfect;
        int unfire;
    };
    // Stage 0 has both marks and stage 1 only the no-shot one, to test which is shown. Stage 4 is
    // locked below, and stage 5, the boss stage, has full results that must stay hidden.
    const Level levels[6] = {{3, 1, 1}, {2, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {3, 1, 1}};
    for (int i = 0; i < 6; ++i) {
        GameApp::s_LevelOpen[i] = i == 4 ? 0 : 1;
        GameApp::s_LevelStar[i] = levels[i].stars;
        GameApp::s_LevelPerfect[i] = levels[i].perfect;
        GameApp::s_LevelUnfire[i] = levels[i].unfire;
    }
    ccbLayer* map = Map();
    ASSERT_NE(map, nullptr);
    Tap(400, 240);
    ccbLevelMenu* stages = ccbLevelMenu::s_pccbLevelMenu;
    ASSERT_NE(stages, nullptr);
    const char* bases[6] = {"tu2/xiaoguankai.png", "tu2/xiaoguankai.png", "tu2/xiaoguankai.png",
                            "tu2/xiaoguankai.png", "tu2/xiaoguan.png",    "tu2/di2.png"};
    for (int i = 0; i < 6; ++i) {
        engine::Node* node = stages->Stage(i);
        // Tag 10 is the stage's base picture, which differs for an open, a locked and the boss
        // stage.
        EXPECT_EQ(PictureOf(dynamic_cast<engine::Sprite*>(node->getChildByTag(10))), bases[i]);
        EXPECT_NE(node->getChildByTag(ccbLevelMenu::kPlateTag), nullptr);
        const bool ordinaryOpen = i < 4;
        EXPECT_EQ(node->getChildByTag(ccbLevelMenu::kPerfectTag) != nullptr,
                  ordinaryOpen && levels[i].perfect)
            << i;
        // A perfect result takes precedence, so stage 0 shows that mark alone although both are
        // set, while stage 1 shows the no-shot mark.
        EXPECT_EQ(node->getChildByTag(ccbLevelMenu::kNoShotTag) != nullptr,
                  ordinaryOpen && !levels[i].perfect && levels[i].unfire)
            << i;
        for (int k = 0; k < 3; ++k) {
            engine::Node* star = node->getChildByTag(ccbLevelMenu::kStarTag + k);
            // Star k is present when k is below the star count: two stars give tags kStarTag and
            // kStarTag + 1, and the third must be missing.
            EXPECT_EQ(star != nullptr, ordinaryOpen && k < levels[i].stars) << i << " star " << k;
            if (star != nullptr) {
                EXPECT_EQ(star->getPosition(), ccbLevelMenu::kStarPositions[k]);
            }
        }
    }
    EXPECT_EQ(ccbLevelMenu::kStarPositions[0], (engine::Point{48, 23}));
    EXPECT_EQ(ccbLevelMenu::kStarPositions[1], (engine::Point{68, 1}));
    EXPECT_EQ(ccbLevelMenu::kStarPositions[2], (engine::Point{48, -21}));
    // Opened again, a stage's marks are not doubled.
    stages->Appear();
    EXPECT_EQ(stages->Stage(0)->getChildrenCount(), 6u);  // base, plate, mark, three stars
}

TEST_F(WorldMap, TutorialStartsOnlyTheFirstStage) {
    GameApp::s_FirstLogin = ccbLevelMenu::kGuideMarker;
    // Stage 1 is opened so that only the tutorial can be the reason for refusing it later.
    GameApp::s_LevelOpen[1] = 1;
    ccbLayer* map = Map();
    ASSERT_NE(map, nullptr);
    map->OnReturn();  // ignored in the tutorial stage
    Tap(400, 240);
    ASSERT_EQ(CMainMenu::GetStatus(), CMainMenu::kStatusStageSelect);
    Frames(50);
    ccbLevelMenu* stages = ccbLevelMenu::s_pccbLevelMenu;
    // Neither the marker nor the status may change, which shows that the refused choice had no
    // side effect.
    stages->Choose(1);
    EXPECT_EQ(GameApp::s_FirstLogin, ccbLevelMenu::kGuideMarker);
    EXPECT_EQ(CMainMenu::GetStatus(), CMainMenu::kStatusStageSelect);
    // The node's own position is used as the touch point.
    const engine::Point first = stages->Stage(0)->getPosition();
    Tap(first.x, first.y);
    // Choosing stage 0 moves the marker on before the level has loaded, as no loading frames have
    // been run yet.
    EXPECT_EQ(GameApp::s_FirstLogin, ccbLevelMenu::kGuideNextMarker);
    EXPECT_EQ(Started(), (std::pair{0, 1}));
}

}  // namespace
