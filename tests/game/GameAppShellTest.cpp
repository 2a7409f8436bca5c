/*
 * Drives the game's application shell, from launch and sound handling through scene changes and
 * the front end to the hand-over into a level, with an in-memory store, a recording audio backend
 * and fake screens in place of the real ones. The fixture installs these through static setters
 * and takes them out again afterwards, because that state outlives a single test. Time passes only
 * when a test asks for frames, so delays are checked as frame counts at 60 frames a second. The
 * fakes append to one shared log, and the tests read the order of calls from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classes/CGameLoading.h"
#include "classes/CMainMenu.h"
#include "classes/CMenuLoading.h"
#include "classes/FrontEndViews.h"
#include "classes/GameApp.h"
#include "classes/LaunchRoute.h"
#include "classes/ScreenFiles.h"
#include "classes/ccbGameLoadingMenu.h"
#include "classes/logo.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/FileSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/Transition.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace {

using Audio = engine::RecordingAudio;

// Front-end nodes that record what the holder and the loading ask of them.
struct Calls {
    // One list for all fakes of a test, so calls to different nodes keep their relative order, as
    // in "map:bar in" followed by "stages:appear".
    std::vector<std::string> log;
};

struct FakeMap : engine::Node, CWorldMapView {
    explicit FakeMap(Calls* calls) : calls(calls) {}
    void PlayTimeline(const char* name) override {
        calls->log.push_back(std::string("map:") + name);
    }
    void SetSelectedStage(int stage) override {
        selected = stage;
        calls->log.push_back("map:select " + std::to_string(stage));
    }
    void EnableStageSprites() override { calls->log.push_back("map:sprites"); }
    void BottomBarIn() override { calls->log.push_back("map:bar in"); }
    void BottomBarBack() override { calls->log.push_back("map:bar back"); }
    void BottomBarMoveAndStepBack() override { calls->log.push_back("map:bar move, step back"); }
    void OnReturn() override { calls->log.push_back("map:return"); }
    Calls* calls;
    // A value no test passes as a stage, so "never selected" can be told from stage 0 and from the
    // -1 that asks for no stage.
    int selected = -100;
};

struct FakeStages : engine::Node, CStageSelectView {
    explicit FakeStages(Calls* calls) : calls(calls) {}
    void PlayTimeline(const char* name) override {
        calls->log.push_back(std::string("stages:") + name);
    }
    void Appear() override { calls->log.push_back("stages:appear"); }
    Calls* calls;
};

struct FakeShop : engine::Node, CShopView {
    explicit FakeShop(Calls* calls) : calls(calls) {}
    void PlayTimeline(const char* name) override {
        calls->log.push_back(std::string("shop:") + name);
    }
    void Appear() override { calls->log.push_back("shop:appear"); }
    bool IsPanelShowing() const override { return panel; }
    void OnPanelBack() override { calls->log.push_back("shop:panel back"); }
    void OnReturn() override { calls->log.push_back("shop:return"); }
    Calls* calls;
    // Set by the test. It decides whether the back key should reach OnPanelBack or OnReturn.
    bool panel = false;
};

struct FakeLevel : engine::Node, CLevelView {
    explicit FakeLevel(Calls* calls) : calls(calls) {}
    void GameLoadingSecond() override { note("second"); }
    void PlaneFly() override { note("plane"); }
    void GameStart() override { note("start"); }
    // Adds the director's frame count to the entry, for example "level:second @174", so that a
    // test can measure the time between two calls as well as their order.
    void note(const char* what) {
        calls->log.push_back(std::string("level:") + what + " @" +
                             std::to_string(engine::Director::getInstance().getFrameCount()));
    }
    Calls* calls;
};

// Replaces the process-wide services before each test and clears them after it. The fakes hold a
// pointer to the fixture's log and the reader captures the fixture itself, so neither may be used
// once the fixture is gone.
class GameAppShell : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        // The scale test relies on this size: it expects the nodes at 2 by 1, which corresponds to
        // a layout of 800 x 480 stretched over 1600 x 480.
        engine::Director::getInstance().setWinSize({1600.0f, 480.0f});
        auto recording = std::make_unique<Audio>();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty.
        // The shared audio owns the object from then on, and the fixture only looks at it.
        audio = recording.get();
        engine::Audio::setShared(std::move(recording));
        store = std::make_shared<engine::MemoryKeyValueStore>();
        GameApp::SetStore(store);
        GameApp::ResetProfile();
        // These two are statics and would otherwise carry a remembered volume or a half-finished
        // resume over from the test before.
        GameApp::m_voice = 50;
        GameApp::m_canVoiceResume = 0;
        // Stands in for the loading of screen files. The assignments inside the return statements
        // also keep the map and the shop for the test to inspect; a file name not listed here
        // gives no node.
        ScreenFiles::SetReader([this](const char* file, const char* /*loader*/) -> engine::Node* {
            std::string name = file;
            if (name == "1.ccbi")
                return map = engine::makeAutoreleased<FakeMap>(&calls);
            if (name == "2.ccbi")
                return engine::makeAutoreleased<FakeStages>(&calls);
            if (name == "5.ccbi")
                return shop = engine::makeAutoreleased<FakeShop>(&calls);
            return nullptr;
        });
    }
    void TearDown() override {
        // The director goes first, so that the scenes and the fakes in them are dropped while the
        // log and the services they may call still exist.
        engine::Director::getInstance().reset();
        ScreenFiles::SetReader(nullptr);
        CGameLoading::SetLevelFactory(nullptr);
        LaunchRoute::SetScreens({});
        GameApp::SetPauseRunningLevel(nullptr);
        GameApp::SetStore(nullptr);
        engine::Audio::setShared(nullptr);
    }
    // Runs n turns of the main loop. The tests count 60 of them as one second, so frames(60 * 5)
    // lets five seconds pass.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop();
    }
    // The extra frame makes the scene the running one; only then do its timers start to count for
    // the test.
    void run(engine::Scene* scene) {
        engine::Director::getInstance().runWithScene(scene);
        frames(1);
    }

    Audio* audio = nullptr;
    std::shared_ptr<engine::MemoryKeyValueStore> store;
    Calls calls;
    // Filled by the reader when the screen file is loaded, so it stays null until the loading has
    // built its nodes. The fixture does not own the node, and resetting the director can destroy
    // it; the next load sets the pointer anew.
    FakeMap* map = nullptr;
    FakeShop* shop = nullptr;
};

TEST_F(GameAppShell, SoundOffPlaysNothingAndLeavesTheVolume) {
    GameApp::s_VoiceOpen = 0;
    // 37 differs from silence, from the remembered 50 and from the full 100, so finding it
    // unchanged shows that the calls made with the sound off did not touch the volume.
    audio->setEffectsVolume(37.0f);
    GameApp::AudioPlayBgm("MS/Music/mainmenu/mainmenu.mp3", true);
    // With the sound off the caller gets -1 instead of an effect id; with it on, the id is above
    // 0.
    EXPECT_EQ(GameApp::AudioPlayEffect("MS/Sound/EfCut.mp3"), -1);
    EXPECT_EQ(audio->musicState(), Audio::State::Stopped);
    EXPECT_EQ(audio->effectsVolume(), 37.0f);
    EXPECT_TRUE(audio->effects().empty());

    GameApp::s_VoiceOpen = 1;
    GameApp::AudioPlayBgm("MS/Music/mainmenu/mainmenu.mp3", true);
    EXPECT_GT(GameApp::AudioPlayEffect("MS/Sound/EfCut.mp3"), 0);
    EXPECT_EQ(audio->musicPath(), "MS/Music/mainmenu/mainmenu.mp3");
    EXPECT_TRUE(audio->musicLoops());
    // Playing with the sound on brings the effects to full volume, which replaces the 37 set
    // above.
    EXPECT_EQ(audio->effectsVolume(), 100.0f);

    // Stopping the music ends the running effects too and leaves their volume at 0, not just the
    // music stopped.
    GameApp::AudioStopBgm();
    EXPECT_EQ(audio->musicState(), Audio::State::Stopped);
    EXPECT_EQ(audio->playingEffectCount(), 0);
    EXPECT_EQ(audio->effectsVolume(), 0.0f);
}

// Turning the sound off moves the current effects volume into m_voice and silences the effects;
// turning it on puts that value back. Here 64 goes to m_voice, the volume drops to 0, and the
// second switch returns it to 64. The test starts with the sound on, as the reset profile leaves
// it.
TEST_F(GameAppShell, SoundOffAndOnRestoresTheEffectsVolume) {
    audio->setEffectsVolume(64.0f);
    GameApp::AudioSwitch();
    EXPECT_EQ(GameApp::s_VoiceOpen, 0);
    EXPECT_EQ(audio->effectsVolume(), 0.0f);
    EXPECT_EQ(GameApp::m_voice, 64);
    GameApp::AudioSwitch();
    EXPECT_EQ(GameApp::s_VoiceOpen, 1);
    EXPECT_EQ(audio->effectsVolume(), 64.0f);
}

// A host pause while the sound is off finds the effects silent; what it remembers must not be
// that silence, or switching the sound on afterwards is not heard until the next music starts.
TEST_F(GameAppShell, SwitchingSoundOnAfterAHostPauseIsHeardAtOnce) {
    run(engine::Scene::create());
    struct Case {
        const char* name;
        bool resumeBeforeSwitch;
    };
    for (const Case c :
         {Case{"resumed, then switched on", true}, Case{"switched on while still paused", false}}) {
        // Both cases share one fixture, so each has to begin again with the sound on and a volume
        // of its own.
        GameApp::s_VoiceOpen = 1;
        audio->setEffectsVolume(70.0f);
        GameApp::AudioSwitch();  // sound off: 70 remembered, effects silent
        ASSERT_EQ(audio->effectsVolume(), 0.0f);

        GameApp::AudioBackPause();
        if (c.resumeBeforeSwitch) {
            // Two calls are needed because the first resume after a pause is ignored.
            GameApp::AudioBackResume();
            GameApp::AudioBackResume();
            EXPECT_EQ(audio->effectsVolume(), 0.0f) << c.name << ": sound is still off";
        }
        GameApp::AudioSwitch();  // sound on, no music started
        EXPECT_EQ(GameApp::s_VoiceOpen, 1);
        // Had the pause remembered the silence it found, this would be 0 instead of 70.
        EXPECT_EQ(audio->effectsVolume(), 70.0f) << c.name;
        if (!c.resumeBeforeSwitch) {
            // A resume that comes after the switch must not overwrite the volume the switch has
            // just restored.
            GameApp::AudioBackResume();
            GameApp::AudioBackResume();
            EXPECT_EQ(audio->effectsVolume(), 70.0f) << c.name << ", then resumed";
        }
    }
}

TEST_F(GameAppShell, TheSoundSwitchIsStoredEachTimeItIsTurned) {
    // Starts the store at the value that matches the sound being on, so the first turn has to
    // change it to "0".
    store->set("d", "1");
    for (const char* expected : {"0", "1", "0"}) {
        GameApp::AudioSwitch();
        EXPECT_EQ(store->get("d"), expected);
    }
    // Memory is set against the store on purpose: the last turn stored "0", so a 0 after LoadAll
    // can only have come from the store.
    GameApp::s_VoiceOpen = 1;
    GameApp::LoadAll();
    EXPECT_EQ(GameApp::s_VoiceOpen, 0);
}

// Runs the same pause and double resume with and without a running level. Until the second resume
// the director stays stopped and the effects silent; then both come back, while the music returns
// only when no level is running.
TEST_F(GameAppShell, TheFirstHostResumeIsIgnoredAndTheSecondHonoured) {
    run(engine::Scene::create());
    engine::Director& director = engine::Director::getInstance();
    for (bool inLevel : {false, true}) {
        int levelPauses = 0;
        // An empty function means that no level is running. The other one counts its calls and
        // returns true to report that it has paused the level.
        GameApp::SetPauseRunningLevel(
            inLevel ? std::function<bool()>([&] { return ++levelPauses, true; })
                    : std::function<bool()>());
        audio->setEffectsVolume(80.0f);
        GameApp::AudioPlayBgm("MS/Music/level1/1.mp3", true);
        // Set again because starting the music raises the effects volume to 100; the pause must
        // find 80 here for the later check to mean anything.
        audio->setEffectsVolume(80.0f);

        GameApp::AudioBackPause();
        EXPECT_FALSE(director.isAnimating());
        EXPECT_EQ(audio->musicState(), Audio::State::Paused);
        EXPECT_EQ(audio->effectsVolume(), 0.0f);

        GameApp::AudioBackResume();
        EXPECT_FALSE(director.isAnimating()) << "first resume, in level " << inLevel;
        EXPECT_EQ(audio->effectsVolume(), 0.0f);

        GameApp::AudioBackResume();
        EXPECT_TRUE(director.isAnimating());
        EXPECT_EQ(audio->effectsVolume(), 80.0f);
        // The level is paused once over the whole sequence, although two resumes arrive.
        EXPECT_EQ(levelPauses, inLevel ? 1 : 0);
        // Inside a level the music stays paused with the level.
        EXPECT_EQ(audio->musicState(), inLevel ? Audio::State::Paused : Audio::State::Playing);
    }
}

// On the desktop a single HostForeground is enough to get the director running again, whereas
// AudioBackResume has to be called twice. The running level is still paused exactly once.
TEST_F(GameAppShell, DesktopFocusLossAndReturnPauseAndResumeLikeTheHost) {
    run(engine::Scene::create());
    int levelPauses = 0;
    GameApp::SetPauseRunningLevel([&] { return ++levelPauses, true; });
    GameApp app;
    app.HostBackground();
    EXPECT_TRUE(engine::Director::getInstance().isPaused());
    EXPECT_FALSE(engine::Director::getInstance().isAnimating());
    app.HostForeground();
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    EXPECT_TRUE(engine::Director::getInstance().isAnimating());
    EXPECT_EQ(levelPauses, 1);
}

TEST_F(GameAppShell, ChangeSceneIgnoresNullChangesEveryKindAndFades) {
    engine::Scene* first = engine::Scene::create();
    run(first);
    engine::Director& director = engine::Director::getInstance();

    // Null is tried with both forms of the call, with and without a transition; the running scene
    // has to survive each.
    GameApp::ChangeScene(nullptr);
    GameApp::ChangeScene(nullptr, eTransitionFade, 1.0f);
    frames(1);
    EXPECT_EQ(director.getRunningScene(), first);

    // Kind 2 wipes to the new scene; a kind without a transition changes the scene at once.
    engine::Scene* wiped = engine::Scene::create();
    GameApp::ChangeScene(wiped, 2, 1.0f);
    frames(1);
    EXPECT_NE(dynamic_cast<engine::TransitionProgress*>(director.getRunningScene()), nullptr);
    // A transition of 1.0 s takes 60 frames, and one more lets the director put the new scene in
    // its place.
    frames(61);
    EXPECT_EQ(director.getRunningScene(), wiped);
    engine::Scene* sudden = engine::Scene::create();
    GameApp::ChangeScene(sudden, 9, 1.0f);
    frames(1);
    EXPECT_EQ(director.getRunningScene(), sudden);

    engine::Scene* second = engine::Scene::create();
    GameApp::ChangeScene(second, eTransitionFade, 1.0f);
    frames(1);
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director.getRunningScene()), nullptr);
    frames(61);
    EXPECT_EQ(director.getRunningScene(), second);

    engine::Scene* third = engine::Scene::create();
    // Leaves a ten-second timer pending on the outgoing scene. The change below must still take
    // effect on the next frame, without waiting for it.
    second->scheduleOnce(
        "probe", [](float) {}, 10.0f);
    GameApp::ChangeScene(third);
    frames(1);
    EXPECT_EQ(director.getRunningScene(), third);
}

TEST_F(GameAppShell, LaunchShowsTheLogoThenFadesIntoTheComic) {
    int comics = 0;
    LaunchScreens screens;
    // Counts how often the comic is asked for, so the test can tell that it is created when the
    // fade begins and not earlier.
    screens.comic = [&](bool) { return ++comics, LaunchRoute::Placeholder("intro comic"); };
    LaunchRoute::SetScreens(screens);
    // The guide marker is stored under "f"; launching has to read it into s_FirstLogin.
    store->set("f", "6");

    GameApp app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(GameApp::s_FirstLogin, 6);
    engine::Director& director = engine::Director::getInstance();
    frames(1);
    EXPECT_NE(dynamic_cast<logo*>(director.getRunningScene()), nullptr);
    // 0.05 s later the logo replaces the first scene; 0.01 s after that the fade begins.
    int frame = 1;
    // The limit of 10 frames turns a logo that never appears into a failed check instead of an
    // endless loop.
    while (director.getRunningScene() != logo::s_pScene && frame < 10) {
        frames(1);
        ++frame;
    }
    // 0.05 s is three frames at 60 a second: the one run before the loop and two inside it.
    EXPECT_EQ(frame, 3);
    EXPECT_EQ(comics, 0);
    ASSERT_NE(logo::s_pScene, nullptr);
    EXPECT_EQ(logo::s_pScene->getChildrenCount(), 1u);
    // 0.01 s is shorter than a frame, so two frames are enough for the fade to have started.
    frames(2);
    EXPECT_EQ(comics, 1);
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director.getRunningScene()), nullptr);
}

// Markers 0, 2, 3 and 4 have destinations of their own; the other values tried, including 1 and
// the negative -3, fall back to the front end. The second argument tells whether the intro was
// tapped away or ran to its end, and it does not change the destination in any row.
TEST_F(GameAppShell, RoutingTableByGuideMarker) {
    using D = LaunchRoute::Destination;
    struct Case {
        int marker;
        D ended;
        D tapped;
    };
    const Case cases[] = {
        {0, D::FirstRun, D::FirstRun},   {2, D::HeroSelect, D::HeroSelect},
        {3, D::ShopGuide, D::ShopGuide}, {4, D::WorldMapGuide, D::WorldMapGuide},
        {5, D::FrontEnd, D::FrontEnd},   {6, D::FrontEnd, D::FrontEnd},
        {1, D::FrontEnd, D::FrontEnd},   {-3, D::FrontEnd, D::FrontEnd},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LaunchRoute::For(c.marker, false), c.ended) << "marker " << c.marker;
        EXPECT_EQ(LaunchRoute::For(c.marker, true), c.tapped) << "marker " << c.marker;
    }
}

TEST_F(GameAppShell, FollowingTheRouteReachesItsScreen) {
    std::vector<std::string> reached;
    LaunchScreens screens;
    // push_back returns nothing, so the comma operator is used to record the visit and still hand
    // back a scene.
    screens.heroSelect = [&] { return reached.push_back("hero select"), engine::Scene::create(); };
    screens.frontEnd = [&](bool delayed, int achievements) {
        // The flag is written as a digit: "front-end 10" means delayed is 1 and achievements is 0.
        reached.push_back("front-end " + std::to_string(delayed) + std::to_string(achievements));
        return engine::Scene::create();
    };
    screens.guideLevel = [&] { return reached.push_back("guide level"), engine::Scene::create(); };
    LaunchRoute::SetScreens(screens);
    run(engine::Scene::create());

    // Fresh install: first-run defaults stored, marker 6, then the guide level (the tutorial).
    GameApp::s_FirstLogin = 0;
    LaunchRoute::Follow(false);
    EXPECT_EQ(store->get("f"), "6");
    EXPECT_EQ(store->get("name"), "NP0000");
    EXPECT_EQ(store->get("g24"), "1");
    EXPECT_EQ(audio->preloadedMusic().count("MS/Music/level2/1.mp3"), 1u);

    GameApp::s_FirstLogin = 2;
    LaunchRoute::Follow(true);
    GameApp::s_FirstLogin = 6;
    LaunchRoute::Follow(true);
    // The guide level comes first because marker 0 led there; markers 2 and 6 then add the hero
    // select and the front end in that order.
    EXPECT_EQ(reached, (std::vector<std::string>{"guide level", "hero select", "front-end 10"}));

    // Markers 3 and 4 go through the front-end loading: status -1 until it ends.
    GameApp::s_FirstLogin = 4;
    LaunchRoute::Follow(false);
    // Enough for the scene to be running, yet far short of the 0.9 s after which the loading
    // builds its nodes, so the loading layer must still be there.
    frames(2);
    EXPECT_EQ(CMainMenu::GetStatus(), CMainMenu::kStatusLoading);
    EXPECT_NE(
        engine::Director::getInstance().getRunningScene()->getChildByTag(CMenuLoading::kLayerTag),
        nullptr);
}

// Both cases ask for the shop, so the shop appears last in each, and the stage decides what lies
// behind it. Stage 3 leaves the status at the stage select with 3 selected on the map; stage 7
// leaves it at the world map with 0 selected.
TEST_F(GameAppShell, FrontEndLoadingEndsInTheShopOrOnTheMap) {
    struct Case {
        int stage;
        int status;
        int selected;
    };
    const Case cases[] = {{3, CMainMenu::kStatusStageSelect, 3},
                          {7, CMainMenu::kStatusWorldMap, 0}};
    for (const Case& c : cases) {
        calls.log.clear();
        engine::Scene* scene = CMainMenu::StartMenu(c.stage, 0, true);
        run(scene);
        EXPECT_EQ(CMainMenu::GetStatus(), CMainMenu::kStatusLoading);
        ASSERT_NE(scene->getChildByTag(CMenuLoading::kLoadingMenuTag), nullptr);
        EXPECT_EQ(scene->getChildByTag(CMenuLoading::kLoadingMenuTag)->getZOrder(),
                  CMenuLoading::kLoadingMenuDepth);
        EXPECT_EQ(scene->getChildByTag(CMenuLoading::kBackdropTag)->getZOrder(),
                  CMenuLoading::kBackdropDepth);

        // Five seconds is well past the end of the loading, so the checks below see the settled
        // state, with the three loading nodes removed from the scene.
        frames(60 * 5);
        EXPECT_EQ(CMainMenu::GetStatus(), c.status) << "stage " << c.stage;
        EXPECT_EQ(CMainMenu::GetDifficult(), 0);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->selected, c.selected) << "stage " << c.stage;
        EXPECT_EQ(calls.log.back(), "shop:appear");
        for (int tag :
             {CMenuLoading::kLoadingMenuTag, CMenuLoading::kLayerTag, CMenuLoading::kBackdropTag}) {
            EXPECT_EQ(scene->getChildByTag(tag), nullptr) << "tag " << tag;
        }
        // The three nodes were built once, scaled to the window, and started their timelines.
        EXPECT_EQ(CMainMenu::GetMenuMain(), map);
        EXPECT_FLOAT_EQ(map->getScaleX(), 2.0f);
        EXPECT_FLOAT_EQ(map->getScaleY(), 1.0f);
        // Only the first three entries are compared, since the calls made on opening the shop
        // follow them in the same log.
        const std::vector<std::string> built(calls.log.begin(), calls.log.begin() + 3);
        EXPECT_EQ(built, (std::vector<std::string>{"map:Default Timeline",
                                                   "stages:Default Timeline copy", "shop:fanhui"}));
        // Takes down this case's scene so that the next one can be started with runWithScene.
        engine::Director::getInstance().reset();
    }
}

TEST_F(GameAppShell, FrontEndLoadingOpensTheMapOrTheStageSelect) {
    // -1 for both stage and difficulty asks for no particular stage, which opens the world map and
    // leaves its selection alone.
    run(CMainMenu::StartMenu(-1, -1, false));
    frames(60 * 5);
    EXPECT_EQ(CMainMenu::GetStatus(), CMainMenu::kStatusWorldMap);
    EXPECT_EQ(CMainMenu::GetDifficult(), -1);
    EXPECT_EQ(calls.log.back(), "map:bar back");
    EXPECT_EQ(map->selected, -100);  // no stage asked for

    engine::Director::getInstance().reset();
    calls.log.clear();
    run(CMainMenu::StartMenu(2, 1, false));
    frames(60 * 5);
    EXPECT_EQ(CMainMenu::GetStatus(), CMainMenu::kStatusStageSelect);
    EXPECT_EQ(CMainMenu::GetDifficult(), 1);
    EXPECT_EQ(audio->musicPath(), "MS/Music/mainmenu/LevelChose.mp3");
    // The last five calls show the order of opening: the map gets its stage and its sprites, the
    // bottom bar comes in and steps back, and the stage select appears last.
    const std::vector<std::string> tail(calls.log.end() - 5, calls.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"map:select 2", "map:sprites", "map:bar in",
                                              "map:bar move, step back", "stages:appear"}));
}

TEST_F(GameAppShell, BackKeyGoesToTheOpenFrontEndNode) {
    run(CMainMenu::StartMenu(-1, -1, false));
    frames(60);  // the nodes are built after 0.9 s
    // The shop is dereferenced below, so the test has to stop here if the loading has not built it
    // yet.
    ASSERT_NE(shop, nullptr);
    engine::Director& director = engine::Director::getInstance();
    // The same key is pressed three times with one more condition set before each later press. It
    // goes to the map first, to the shop once m_bShop is set, and to the shop's panel while that
    // is showing, so an open panel comes before leaving the shop.
    director.backKeyClicked();
    CMainMenu::m_bShop = true;
    director.backKeyClicked();
    shop->panel = true;
    director.backKeyClicked();
    const std::vector<std::string> tail(calls.log.end() - 3, calls.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"map:return", "shop:return", "shop:panel back"}));
}

TEST_F(GameAppShell, ArmatureDataIsReleasedWhenBothNodesHaveGone) {
    // Counts down with each release. From 2 the first call leaves the texture cache as it is, and
    // the second reaches 0 and empties it.
    CMainMenu::m_iArmatureDigit = 2;
    engine::TextureCache::getInstance().addTexture("probe",
                                                   engine::Texture::create(engine::Image(1, 1)));
    CMainMenu::ReleaseArmatureData();
    EXPECT_EQ(engine::TextureCache::getInstance().size(), 1u);
    CMainMenu::ReleaseArmatureData();
    EXPECT_EQ(engine::TextureCache::getInstance().size(), 0u);
    EXPECT_EQ(CMainMenu::m_iArmatureDigit, 0);
}

// A host that keeps the caches keeps them through the front end's release as well.
TEST_F(GameAppShell, ArmatureDataStaysWhenTheHostKeepsTheCaches) {
    // With a budget set the count still falls to 0, but the textures stay in the cache.
    GameApp::SetCacheBudget(GameApp::kDesktopCacheBudget);
    CMainMenu::m_iArmatureDigit = 1;
    engine::TextureCache::getInstance().addTexture("probe",
                                                   engine::Texture::create(engine::Image(1, 1)));
    CMainMenu::ReleaseArmatureData();
    // The budget is static, so it goes back to 0 before the checks; otherwise later tests would
    // run with the caches kept.
    GameApp::SetCacheBudget(0);
    EXPECT_EQ(engine::TextureCache::getInstance().size(), 1u);
    EXPECT_EQ(CMainMenu::m_iArmatureDigit, 0);
}

TEST_F(GameAppShell, LevelLoadingStartsByPlaneBelowStageThirty) {
    // The two stages on either side of the limit: 29 begins with the plane, 30 starts directly.
    for (int stage : {29, 30}) {
        calls.log.clear();
        int created = -1;
        // Replaces the creation of the real level. It notes the frame in which the loading asks
        // for the level, and adding the autoreleased fake to the scene is what keeps it alive
        // after the return.
        CGameLoading::SetLevelFactory(
            [&](engine::Scene* scene, int s, int difficulty) -> CLevelView* {
                created = static_cast<int>(engine::Director::getInstance().getFrameCount());
                EXPECT_EQ(s, stage);
                EXPECT_EQ(difficulty, 1);
                auto* level = engine::makeAutoreleased<FakeLevel>(&calls);
                scene->addChild(level);
                return level;
            });
        engine::Scene* scene = CMainMenu::StartGame(stage, 1);
        run(scene);
        // The whole sequence takes about 102 + 72 + 141 = 315 frames, so 420 leave room to catch a
        // call too many.
        frames(60 * 7);
        const std::string start = stage < 30 ? "plane" : "start";
        // Two entries mean the second part and one kind of start: the plane and the direct start
        // must not both happen.
        ASSERT_EQ(calls.log.size(), 2u) << "stage " << stage;
        EXPECT_EQ(calls.log[0].substr(0, 12), "level:second");
        EXPECT_EQ(calls.log[1].substr(0, 6 + start.size()), "level:" + start) << "stage " << stage;
        // 0.9 + 0.8 s to the controller, 1.2 s more to the second part, 2.35 s more to the start.
        auto frameOf = [](const std::string& line) {
            return std::stoi(line.substr(line.find('@') + 1));
        };
        // The delays in frames are 1.7 s x 60 = 102, 1.2 s x 60 = 72 and 2.35 s x 60 = 141. Two
        // frames either way allow for timers that fire on the frame after their time is reached.
        EXPECT_NEAR(created, 102, 2);
        EXPECT_NEAR(frameOf(calls.log[0]) - created, 72, 2);
        EXPECT_NEAR(frameOf(calls.log[1]) - frameOf(calls.log[0]), 141, 2);
        for (int tag :
             {CMenuLoading::kLoadingMenuTag, CMenuLoading::kLayerTag, CMenuLoading::kBackdropTag}) {
            EXPECT_EQ(scene->getChildByTag(tag), nullptr) << "tag " << tag;
        }
        engine::Director::getInstance().reset();
    }
}

TEST(ccbGameLoadingMenuTips, TipsAreLookedUpByTheirDecimalKey) {
    // The resource root is shared by the whole process and this test has no fixture to restore it,
    // so it is kept here and put back at the end.
    const std::string root = engine::FileSystem::resourceRoot();
    engine::FileSystem::setResourceRoot(QV_TEST_DATA_DIR);
    EXPECT_EQ(ccbGameLoadingMenu::TipText(3), "Grenades clear a crowd.");
    EXPECT_EQ(ccbGameLoadingMenu::TipText(0), "Tip zero");
    EXPECT_EQ(ccbGameLoadingMenu::TipText(17), "");  // a missing key shows no tip
    engine::FileSystem::setResourceRoot("/nonexistent");
    // Tip 3 was found a moment ago under the other root, so the empty answer also shows that texts
    // are not carried over when the root changes.
    EXPECT_EQ(ccbGameLoadingMenu::TipText(3), "");  // so does a missing file
    engine::FileSystem::setResourceRoot(root);
}

}  // namespace
