// The way into the game: the intro comic, the route after it, the main menu with its panels and
// the help screen, on the generated scene files and a headless director.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classes/CFirstLogin.h"
#include "classes/ComicLayer.h"
#include "classes/GameApp.h"
#include "classes/LaunchRoute.h"
#include "classes/LevelScreens.h"
#include "classes/ccbComicLayer.h"
#include "classes/ccbHelpLayer.h"
#include "classes/ccbLoginMenu.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/FileSystem.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/ui/MenuFocus.h"

namespace {

// Drives the real launch path and front end frame by frame and checks which screen comes next and
// what gets stored. The fixture swaps the shared audio, host bridge and profile store for
// in-memory or desktop ones, and the route's screen makers for ones that note their name in
// `reached`. A test enters through `LaunchToComic` or `MainMenu`, sends touches and keys to the
// director, and lets time pass only through `Frames`. The director, the shared services and the
// profile are global, so each test must set them up before any scene is built and clear them again
// afterwards.
class FrontDoor : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        // The tests tap at fixed coordinates, so those only hit their buttons at this window size.
        engine::Director::getInstance().setWinSize({800.0f, 480.0f});
        engine::FileSystem::setResourceRoot(QV_RESOURCE_DIR);
        // Skips before any shared service is replaced. GoogleTest still runs `TearDown` after a
        // skip, so `TearDown` must cope with a setup that stopped here.
        if (!engine::FileSystem::exists("17.ccbi") || !engine::FileSystem::exists("11.ccbi"))
            GTEST_SKIP() << "the front door's scene files are not in " << QV_RESOURCE_DIR;
        auto recording = std::make_unique<engine::RecordingAudio>();
        // Ownership moves to the shared slot on the next line; this raw pointer is only borrowed
        // and must not be used once `TearDown` clears the slot. `host` follows the same rule.
        audio = recording.get();
        engine::Audio::setShared(std::move(recording));
        auto bridge = std::make_unique<engine::DesktopHostBridge>();
        host = bridge.get();
        engine::HostBridge::setShared(std::move(bridge));
        store = std::make_shared<engine::MemoryKeyValueStore>();
        GameApp::SetStore(store);
        GameApp::ResetProfile();
        LaunchScreens screens;
        // The comma operator records the name first and then returns an empty scene, so the route
        // has something to show without building the real screen.
        screens.heroSelect = [this] { return reached.push_back("hero select"), Empty(); };
        screens.guideLevel = [this] { return reached.push_back("guide level"), Empty(); };
        // Unlike the other two, this one builds the real front end, which lets a test follow the
        // launch as far as the main menu.
        screens.frontEnd = [this](bool delayed, int achievements) {
            reached.push_back("front end");
            return CFirstLogin::CreateScene(delayed, achievements);
        };
        LaunchRoute::SetScreens(screens);
        engine::MenuFocus::shared().reset();
    }
    // The director is reset while the store, host and audio are still in place, so scenes let go
    // there can still reach them. The screen makers capture `this` and have to be dropped before
    // the fixture is destroyed.
    void TearDown() override {
        engine::MenuFocus::shared().reset();
        engine::Director::getInstance().reset();
        LaunchRoute::SetScreens({});
        GameApp::SetStore(nullptr);
        GameApp::ResetProfile();
        engine::HostBridge::setShared(nullptr);
        engine::Audio::setShared(nullptr);
    }

    static engine::Scene* Empty() { return engine::Scene::create(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop();
    }
    // Press and release arrive in the same frame, and just one frame runs afterwards. A test that
    // depends on an animation finishing must add its own `Frames` call.
    static void Tap(float x, float y) {
        engine::Director::getInstance().touchesBegan({{1, {x, y}}});
        engine::Director::getInstance().touchesEnded({{1, {x, y}}});
        Frames(1);
    }
    static void Back() {
        engine::Director::getInstance().backKeyClicked();
        Frames(1);
    }
    // The scene in front, through a running transition.
    static engine::Scene* Front() {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        // During a fade the running scene is the transition itself, whose children are not the
        // ones a test looks for, so the incoming scene is returned instead.
        if (auto* t = dynamic_cast<engine::TransitionScene*>(scene); t && t->getInScene())
            return t->getInScene();
        return scene;
    }
    // Looks only at the direct children of the front scene and returns the first of the wanted
    // type, or null if there is no scene or no match.
    template <typename T>
    static T* InFront() {
        engine::Scene* scene = Front();
        if (scene == nullptr)
            return nullptr;
        for (const auto& child : scene->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child.get()))
                return found;
        }
        return nullptr;
    }
    // Launches with the guide marker `marker` stored and runs until the comic shows.
    ccbComicLayer* LaunchToComic(int marker) {
        if (marker != 0)  // a fresh install stores nothing at all
            store->set("f", std::to_string(marker));
        app = std::make_unique<GameApp>();
        app->applicationDidFinishLaunching();
        Frames(80);  // the logo, then the 1 s fade
        return InFront<ccbComicLayer>();
    }
    // The front end built at once, as the world map's return builds it, the daily wheel shut.
    ccbLoginMenu* MainMenu() {
        engine::Director::getInstance().runWithScene(CFirstLogin::CreateScene(false, 0));
        Frames(2);
        ccbLoginMenu* menu = ccbLoginMenu::s_pLogin;
        if (menu != nullptr && menu->m_bWheelOpen)
            Back();
        Frames(60);
        return menu;
    }

    engine::RecordingAudio* audio = nullptr;
    engine::DesktopHostBridge* host = nullptr;
    std::shared_ptr<engine::MemoryKeyValueStore> store;
    std::unique_ptr<GameApp> app;
    std::vector<std::string> reached;
};

// At 60 frames a second this is 336 + 360 + 10 = 706 frames.
constexpr int kComicFrames = 5.6 * 60 + 6.0 * 60 + 10;  // both halves and a little

// With no marker stored the comic can't be skipped: no hint is shown and taps are ignored. The
// marker must stay empty until the comic ends, and only then become 6.
TEST_F(FrontDoor, AFirstTimePlayerWatchesTheWholeComicAndLandsInTheTutorial) {
    ccbComicLayer* comic = LaunchToComic(0);
    ASSERT_NE(comic, nullptr);
    EXPECT_FALSE(ccbComicLayer::m_bCanPress);
    EXPECT_EQ(comic->getChildByTag(ccbComicLayer::kTapHintTag), nullptr);
    Tap(400, 240);
    Back();  // the back key does nothing here either
    Frames(60);
    EXPECT_EQ(InFront<ccbComicLayer>(), comic);
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(store->get("f"), "");

    Frames(kComicFrames);
    EXPECT_EQ(reached, (std::vector<std::string>{"guide level"}));
    EXPECT_EQ(store->get("f"), "6");
    EXPECT_EQ(store->get("name"), "NP0000") << "the first-run profile is stored";
}

// Any stored marker makes the comic skippable, and the marker also picks the destination: 2 leads
// to the hero select, 5 and 6 to the front end.
TEST_F(FrontDoor, AReturningPlayerSkipsTheComicWithOneTap) {
    struct Case {
        int marker;
        const char* reached;
    };
    for (const Case c : {Case{6, "front end"}, Case{2, "hero select"}, Case{5, "front end"}}) {
        reached.clear();
        ccbComicLayer* comic = LaunchToComic(c.marker);
        ASSERT_NE(comic, nullptr) << c.marker;
        EXPECT_TRUE(ccbComicLayer::m_bCanPress);
        EXPECT_NE(comic->getChildByTag(ccbComicLayer::kTapHintTag), nullptr);
        Back();
        EXPECT_TRUE(reached.empty()) << "the back key does nothing on the comic";
        // Three fingers land in two separate events before a frame runs, and none is lifted. The
        // route must still be taken once, on the press and not the release.
        engine::Director::getInstance().touchesBegan({{1, {400, 240}}, {2, {100, 100}}});
        engine::Director::getInstance().touchesBegan({{3, {500, 240}}});
        Frames(1);
        EXPECT_EQ(reached, (std::vector<std::string>{c.reached})) << c.marker;
        Frames(kComicFrames);  // the comic's own end, behind the fade, routes no second time
        EXPECT_EQ(reached.size(), 1u) << c.marker;
        engine::Director::getInstance().touchesEnded(
            {{1, {400, 240}}, {2, {100, 100}}, {3, {500, 240}}});
        // Drops this case's scenes so that the next launch in the loop starts from an empty
        // director.
        engine::Director::getInstance().reset();
    }
}

TEST_F(FrontDoor, TheComicEndsOnTheLaunchPathInTheMainMenuAfterTheWait) {
    ccbComicLayer* comic = LaunchToComic(6);
    ASSERT_NE(comic, nullptr);
    Frames(kComicFrames);
    EXPECT_EQ(reached, (std::vector<std::string>{"front end"}));
    Frames(60);  // the fade
    EXPECT_NE(InFront<CFirstLogin>(), nullptr);
    EXPECT_EQ(InFront<ccbLoginMenu>(), nullptr) << "the menu waits 2.5 s for the profile";
    // 160 frames are about 2.7 s, enough to outlast the 2.5 s wait even without counting the
    // frames already run.
    Frames(160);
    EXPECT_NE(InFront<ccbLoginMenu>(), nullptr);
}

TEST_F(FrontDoor, TheBackKeyClosesPanelsAndAsksBeforeLeaving) {
    ccbLoginMenu* menu = MainMenu();
    ASSERT_NE(menu, nullptr);
    GameApp::s_Money = 4321;
    const int medals = GameApp::s_Medal = 77;
    // Looks the dialog up by tag on every call, because it is removed and created again during the
    // test and a kept pointer would go stale.
    auto dialog = [menu] { return menu->getChildByTag(ccbLoginMenu::kExitDialogTag); };

    menu->OnAbout(nullptr);
    Frames(30);
    EXPECT_EQ(menu->m_iPanel, ccbLoginMenu::kPanelMore);
    Back();
    EXPECT_FALSE(menu->m_bPanelOpen) << "the first back closes the more panel";
    EXPECT_EQ(dialog(), nullptr);
    Back();
    EXPECT_TRUE(menu->m_bBusy) << "the second asks to leave";
    ASSERT_NE(dialog(), nullptr);
    Back();
    Back();
    EXPECT_TRUE(menu->m_bBusy) << "the dialog's buttons decide, not the back key";
    EXPECT_FALSE(engine::Director::getInstance().isEnded());

    // No, by the keyboard: the first key frames "yes", the next moves to "no".
    engine::MenuFocus& focus = engine::MenuFocus::shared();
    focus.key(engine::FocusKey::Right);
    focus.key(engine::FocusKey::Right);
    focus.key(engine::FocusKey::Press);
    Frames(1);
    EXPECT_FALSE(menu->m_bBusy);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(menu->getChildByTag(ccbLoginMenu::kExitDimTag), nullptr);

    // Yes: the host hears of it with the money, the whole profile is saved, the program ends.
    Back();
    ASSERT_NE(dialog(), nullptr);
    // Overwrites the stored money so that the 4321 found later can only come from the save made on
    // leaving.
    store->set("a", "0");
    // The reopened dialog starts with nothing framed, so one arrow key of either direction lands
    // on "yes".
    focus.key(engine::FocusKey::Left);
    focus.key(engine::FocusKey::Press);
    EXPECT_TRUE(engine::Director::getInstance().isEnded());
    ASSERT_FALSE(host->calls().empty());
    // The recorded call is the method name, its JNI signature (takes an int, returns nothing) and
    // the argument, here the money set above.
    EXPECT_EQ(host->calls().back(), "exitGame(I)V 4321");
    EXPECT_EQ(store->get("a"), "4321");
    // Clears the value in memory first, so the 77 checked below has to come from the store.
    GameApp::s_Medal = 0;
    GameApp::LoadAll();
    EXPECT_EQ(GameApp::s_Medal, medals) << "read back from the store";
}

TEST_F(FrontDoor, StartPressedTwiceChangesTheSceneOnce) {
    ccbLoginMenu* menu = MainMenu();
    ASSERT_NE(menu, nullptr);
    engine::Director& director = engine::Director::getInstance();
    // Sends the events directly because `Tap` would run a frame between the presses and let the
    // scene change. The handler call below adds a third request in the same frame.
    for (int finger : {1, 2}) {  // two presses within one frame, before the scene changes
        director.touchesBegan({{finger, {150, 127}}});
        director.touchesEnded({{finger, {150, 127}}});
    }
    menu->OnMainMenu(nullptr);
    Frames(1);
    EXPECT_EQ(reached, (std::vector<std::string>{"hero select"}));
}

TEST_F(FrontDoor, AHelpPageOpensFromItsButtonAndATapClosesIt) {
    ccbLoginMenu* menu = MainMenu();
    ASSERT_NE(menu, nullptr);
    Tap(690, 78);  // MORE
    Frames(30);    // the panel comes in and its "show" opens the help tab
    ccbHelpLayer* help = menu->GetHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    EXPECT_EQ(menu->m_iMoreTab, ccbLoginMenu::kTabHelp);

    Tap(200, 330);  // CONTROLS
    EXPECT_EQ(help->GetTopic(), 1);
    Tap(400, 330);  // WEAPONS, while a page is open
    EXPECT_EQ(help->GetTopic(), 1);
    // A page's timeline number is its topic plus one: topic 1 plays "Default Timeline2", and
    // closing plays the same name with " hui" added.
    EXPECT_EQ(help->GetAnimationManager()->getLastTimelineName(), "Default Timeline2");
    Tap(400, 240);  // before the page's "ok": lost
    EXPECT_EQ(help->GetAnimationManager()->getLastTimelineName(), "Default Timeline2");
    Frames(40);
    Tap(400, 240);
    EXPECT_EQ(help->GetAnimationManager()->getLastTimelineName(), "Default Timeline2 hui");
    // The topic is kept until the closing timeline has run and only then returns to 0, so a
    // non-zero topic means a page is open or still moving.
    EXPECT_EQ(help->GetTopic(), 1) << "closing";
    Frames(30);
    EXPECT_EQ(help->GetTopic(), 0);

    // The buttons and the pages by topic; the last page takes a tap at once.
    struct Case {
        float x, y;
        int topic;
        const char* closing;
        int framesBeforeTap;
    };
    const Case cases[] = {{400, 230, 5, "Default Timeline6 hui", 40},
                          {200, 230, 4, "Default Timeline5 hui", 40},
                          {600, 230, 6, "Default Timeline7 hui", 1}};
    for (const Case& c : cases) {
        Tap(c.x, c.y);
        EXPECT_EQ(help->GetTopic(), c.topic);
        Frames(c.framesBeforeTap);
        Tap(400, 240);
        EXPECT_EQ(help->GetAnimationManager()->getLastTimelineName(), c.closing) << c.topic;
        Frames(30);
        EXPECT_EQ(help->GetTopic(), 0) << c.topic;
    }
}

TEST_F(FrontDoor, ThePointingHandShowsOnTheFirstMenuOnly) {
    // The store is kept between the two rounds while the director is reset. The first menu leaves
    // "_f" at 1, and the second finds it and hides the hand.
    for (bool first : {true, false}) {
        ccbLoginMenu* menu = MainMenu();
        ASSERT_NE(menu, nullptr);
        menu->OnAbout(nullptr);
        Frames(30);
        engine::Node* hand = nullptr;
        for (const auto& child : menu->GetHelp()->getChildren()) {
            // The hand is recognised only by its z-order of 5, so another child of the help layer
            // with that order would be mistaken for it.
            if (child->getZOrder() == 5)
                hand = child.get();
        }
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->isVisible(), first);
        EXPECT_EQ(store->get("_f"), "1");
        engine::Director::getInstance().reset();
    }
}

}  // namespace
