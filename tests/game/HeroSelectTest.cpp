// The hero select: the three heroes, unlocking on the spot, the robot drawn from its parts, the
// guide's step, and the chosen hero carried into the next level.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classes/GameApp.h"
#include "classes/LaunchRoute.h"
#include "classes/ccbChoseHero.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/FileSystem.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace {

class HeroSelect : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setWinSize({800.0f, 480.0f});
        engine::FileSystem::setResourceRoot(QV_RESOURCE_DIR);
        // The skip leaves SetUp here, but TearDown still runs, so it has to work with nothing
        // installed yet.
        if (!engine::FileSystem::exists("20.ccbi"))
            GTEST_SKIP() << "the hero select's scene file is not in " << QV_RESOURCE_DIR;
        engine::Audio::setShared(std::make_unique<engine::RecordingAudio>());
        engine::HostBridge::setShared(std::make_unique<engine::DesktopHostBridge>());
        store = std::make_shared<engine::MemoryKeyValueStore>();
        GameApp::SetStore(store);
        // The reset comes before the values below, which it would otherwise overwrite. Zero means
        // unlocked for both heroes; s_Hero3 counts the robot parts still missing.
        GameApp::ResetProfile();
        GameApp::s_FirstLogin = 6;
        GameApp::s_Hero2 = 3;
        GameApp::s_Hero3 = 6;
        LaunchScreens screens;
        // Records which way the screen leaves and hands back an empty scene, so no real menu has
        // to load.
        screens.frontEnd = [this](bool delayed, int) {
            reached.push_back(delayed ? "front end, delayed" : "front end");
            return engine::Scene::create();
        };
        LaunchRoute::SetScreens(screens);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        // The stored function captures this fixture, so it must be dropped before the fixture is
        // destroyed.
        LaunchRoute::SetScreens({});
        GameApp::SetStore(nullptr);
        GameApp::ResetProfile();
        engine::HostBridge::setShared(nullptr);
        engine::Audio::setShared(nullptr);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop();
    }
    // The screen, its opening timeline and the robot's first scan run through.
    static ccbChoseHero* Open(int frames = 90) {
        engine::Director::getInstance().runWithScene(ccbChoseHero::CreateScene());
        Frames(frames);
        // Null once the screen has been left, so the pointer is good only while its screen is
        // running.
        return ccbChoseHero::s_pccbChoseHero;
    }
    // Gives an empty string for a missing sprite or texture, so a comparison fails with a readable
    // message instead of crashing.
    static std::string Picture(const engine::Sprite* sprite) {
        return sprite != nullptr && sprite->getTexture() != nullptr ? sprite->getTexture()->path()
                                                                    : std::string();
    }

    std::shared_ptr<engine::MemoryKeyValueStore> store;
    std::vector<std::string> reached;
};

TEST_F(HeroSelect, ALockedHeroIsUnlockedByItsFirstChoiceAndChosenByTheNext) {
    struct Case {
        int hero;  // 1 or 2
        void (ccbChoseHero::*choose)(engine::Node*);
    };
    for (const Case c : {Case{1, &ccbChoseHero::OnHero2}, Case{2, &ccbChoseHero::OnHero3}}) {
        // The first pass changes the shared statics, so each pass resets them and locks both
        // heroes again.
        GameApp::ResetProfile();
        GameApp::s_FirstLogin = 6;
        GameApp::s_Hero2 = 3;
        GameApp::s_Hero3 = 6;
        GameApp::s_Money = 100;
        ccbChoseHero* screen = Open();
        ASSERT_NE(screen, nullptr);
        (screen->*c.choose)(screen);
        Frames(10);
        EXPECT_FALSE(screen->m_bChosen) << "unlocking is not choosing, hero " << c.hero;
        EXPECT_EQ(GameApp::s_HeroType, 0);
        if (c.hero == 1) {
            EXPECT_EQ(GameApp::s_Hero2, 0);
            EXPECT_EQ(store->get("ba"), "0");
            EXPECT_EQ(store->get("k14"), "1");
        } else {
            // Unlocking the third hero also brings 100 rounds for gun 8 (key i8), three heal
            // boxes, ten grenades and 9999 money on top of the 100 held, and the robot changes to
            // its finished picture at once.
            EXPECT_EQ(GameApp::s_Hero3, 0);
            EXPECT_EQ(store->get("bb"), "0");
            EXPECT_EQ(store->get("k15"), "1");
            EXPECT_EQ(store->get("k8"), "1");
            EXPECT_EQ(store->get("i8"), "100");
            EXPECT_EQ(GameApp::s_Healbox, 3);
            EXPECT_EQ(GameApp::s_GrenadeNum, 10);
            EXPECT_EQ(GameApp::s_Money, 100 + 9999);
            EXPECT_EQ(Picture(screen->GetRobot()), "tu14/jixie/youse.png");
        }
        (screen->*c.choose)(screen);
        EXPECT_TRUE(screen->m_bChosen) << c.hero;
        EXPECT_EQ(GameApp::s_HeroType, c.hero);
    }
}

TEST_F(HeroSelect, UnlockingTheThirdHeroKeepsTheRoundsOfAnOwnedGun) {
    // 37 differs from the 100 rounds that come with a gun not yet owned, so the result tells
    // keeping (37) from replacing (100) and adding (137).
    GameApp::s_WeaponOwn[8] = 1;
    GameApp::s_BulletNum[8] = 37;
    ccbChoseHero* screen = Open();
    screen->OnBuy3(screen);
    EXPECT_EQ(GameApp::s_BulletNum[8], 37);
    EXPECT_EQ(store->get("i8"), "37");
}

TEST_F(HeroSelect, TheRobotShowsTheCollectedPartsOrTheFinishedRobot) {
    struct Case {
        int collected;  // parts 0 .. collected-1
        const char* picture;
        int partsDrawn;
    };
    // Nothing, half and all of the parts. The complete robot has a picture of its own, so with six
    // parts no separate part sprites are drawn.
    for (const Case c : {Case{0, "tu14/jixie/wuse.png", 0}, Case{3, "tu14/jixie/wuse.png", 3},
                         Case{6, "tu14/jixie/youse.png", 0}}) {
        for (int part = 0; part < 6; ++part) GameApp::s_Hero3Array[part] = part < c.collected;
        // The count of missing parts must agree with the array: three collected leave three
        // missing.
        GameApp::s_Hero3 = 6 - c.collected;
        ccbChoseHero* screen = Open();
        ASSERT_TRUE(screen->m_bShown) << c.collected;
        engine::Sprite* robot = screen->GetRobot();
        ASSERT_NE(robot, nullptr);
        EXPECT_EQ(Picture(robot), c.picture) << c.collected;
        int drawn = 0;
        for (int part = 0; part < 6; ++part) {
            // Each part sprite is tagged with its index from 0, while the picture files count from
            // 1, so part 0 shows ren1.png.
            auto* picture = dynamic_cast<engine::Sprite*>(robot->getChildByTag(part));
            if (picture == nullptr)
                continue;
            ++drawn;
            EXPECT_LT(part, c.collected);
            EXPECT_EQ(Picture(picture), "tu14/jixie/ren" + std::to_string(part + 1) + ".png");
        }
        EXPECT_EQ(drawn, c.partsDrawn) << c.collected;
        // Once a screen: the scan's later rounds do not draw it again.
        Frames(300);
        // The same pointer after 300 more frames shows that the robot was not rebuilt.
        EXPECT_EQ(screen->GetRobot(), robot);
    }
}

TEST_F(HeroSelect, TheChosenHeroIsStoredSoTheNextLevelPlaysIt) {
    // Both heroes start unlocked, so the first call already chooses instead of unlocking.
    GameApp::s_Hero2 = 0;
    GameApp::s_Hero3 = 0;
    for (int hero = 0; hero < 3; ++hero) {
        ccbChoseHero* screen = Open();
        switch (hero) {
            case 0:
                screen->OnHero1(screen);
                break;
            case 1:
                screen->OnHero2(screen);
                break;
            default:
                screen->OnHero3(screen);
                break;
        }
        screen->OnHero1(screen);  // a second choice is ignored
        Frames(70);               // the chosen hero's timeline, then the way on
        EXPECT_EQ(store->get("_g"), std::to_string(hero));
        // Wipes the choice from memory, so the value checked after LoadAll can only have come from
        // the store.
        GameApp::s_HeroType = -1;
        GameApp::LoadAll();  // as the way into the level loads the profile
        EXPECT_EQ(GameApp::s_HeroType, hero);
        EXPECT_EQ(ccbChoseHero::s_pccbChoseHero, nullptr) << "the screen has been left";
    }
}

TEST_F(HeroSelect, TheGuideGivesTheFirstPartBlocksTapsAndGoesOnToTheMenu) {
    GameApp::s_FirstLogin = 2;
    GameApp::s_Hero3Array[0] = 1;  // whatever was there: the guide starts the parts again
    GameApp::s_Hero3 = 2;
    // Only 30 frames, so the taps and the back key below arrive while the guide is still running.
    ccbChoseHero* screen = Open(30);
    ASSERT_TRUE(screen->m_bGuide);
    screen->OnHero1(screen);
    engine::Director::getInstance().touchesBegan({{1, {100.0f, 240.0f}}});
    engine::Director::getInstance().touchesEnded({{1, {100.0f, 240.0f}}});
    screen->keyBackClicked();
    Frames(1);
    EXPECT_FALSE(screen->m_bChosen);
    EXPECT_EQ(screen->getChildByTag(ccbChoseHero::kGuideTextTag) != nullptr, true);
    Frames(240);  // the scan, the part growing onto the robot, its sparks
    EXPECT_EQ(GameApp::s_Hero3Array[0], 1);
    // Five missing, not one: the guide first sets the leftover count of 2 back to six, then gives
    // a single part.
    EXPECT_EQ(GameApp::s_Hero3, 5);
    EXPECT_EQ(store->get("bc0"), "1");
    EXPECT_EQ(store->get("bb"), "5");
    EXPECT_TRUE(reached.empty());
    // At 60 frames a second the earlier steps end at 271 frames, about 4.5 seconds, with no screen
    // reached; these bring the total to 411, past the 360 that six seconds take.
    Frames(140);  // six seconds after the screen opened
    EXPECT_EQ(reached, (std::vector<std::string>{"front end, delayed"}));
}

TEST_F(HeroSelect, TouchesChooseByThirdsOfTheWindowAndTheBackKeyReturnsToTheMenu) {
    struct Case {
        float x;
        int hero;
    };
    GameApp::s_Hero2 = 0;
    GameApp::s_Hero3 = 0;
    engine::Director::getInstance().setWinSize({1280.0f, 768.0f});
    // The thirds of a 1280 wide window meet at about 427 and 853. The heroes do not stand in the
    // order of their numbers: the middle third is hero 2 and the right one hero 1.
    for (const Case c : {Case{300.0f, 0}, Case{700.0f, 2}, Case{1000.0f, 1}}) {
        ccbChoseHero* screen = Open();
        // An empty touch list must be harmless; the real touch after it still makes the choice.
        screen->onTouchesBegan({});
        engine::Touch touch;
        touch.location = {c.x, 300.0f};
        screen->onTouchesBegan({&touch});
        EXPECT_TRUE(screen->m_bChosen) << c.x;
        EXPECT_EQ(GameApp::s_HeroType, c.hero) << c.x;
    }
    ccbChoseHero* screen = Open();
    screen->keyBackClicked();
    // The back key takes the way without delay, unlike the guide. The exact list also shows that
    // none of the three choices above led to the front end.
    EXPECT_EQ(reached, (std::vector<std::string>{"front end"}));
}

}  // namespace
