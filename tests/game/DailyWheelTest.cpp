// The daily login wheel in the main menu: the day's cells, the free and the paid spin, the prize,
// the login counter across days of the local clock and the third-day gift.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "classes/CFirstLogin.h"
#include "classes/GameApp.h"
#include "classes/LaunchRoute.h"
#include "classes/WheelPrize.h"
#include "classes/ccbGetPrizeLayer.h"
#include "classes/ccbLoginEDLayer.h"
#include "classes/ccbLoginMenu.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Clock.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Random.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace {

// The tier of the prize in each cell, by cell index. Cells 6, 7 and 8 hold tiers 3, 4 and 6, the
// ones the draw of a winner leaves out.
constexpr int kCellTiers[10] = {0, 0, 0, 1, 1, 2, 3, 4, 6, 5};

class DailyWheel : public ::testing::Test {
protected:
    // Sound, host, store, hero screen and random seed are put in place here, so that the menu runs
    // alone and its draws repeat from run to run. First login step 6 is past the guide; step 2 is
    // the one in which the guide holds the wheel open.
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setWinSize({800.0f, 480.0f});
        engine::FileSystem::setResourceRoot(QV_RESOURCE_DIR);
        if (!engine::FileSystem::exists("22.ccbi") || !engine::FileSystem::exists("11.ccbi"))
            GTEST_SKIP() << "the menu's scene files are not in " << QV_RESOURCE_DIR;
        engine::Audio::setShared(std::make_unique<engine::RecordingAudio>());
        engine::HostBridge::setShared(std::make_unique<engine::DesktopHostBridge>());
        store = std::make_shared<engine::MemoryKeyValueStore>();
        GameApp::SetStore(store);
        GameApp::ResetProfile();
        GameApp::s_FirstLogin = 6;
        LaunchScreens screens;
        screens.heroSelect = [] { return engine::Scene::create(); };
        LaunchRoute::SetScreens(screens);
        engine::Random::shared().seed(7);
    }
    void TearDown() override {
        // The scene goes first, while the store, clock, audio and host it may still use are in
        // place.
        engine::Director::getInstance().reset();
        engine::Clock::setCurrent(nullptr);
        LaunchRoute::SetScreens({});
        GameApp::SetStore(nullptr);
        GameApp::ResetProfile();
        engine::HostBridge::setShared(nullptr);
        engine::Audio::setShared(nullptr);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop();
    }
    static void SetClock(const char* local) {
        std::optional<int64_t> at = engine::FixedClock::parseLocal(local);
        ASSERT_TRUE(at.has_value()) << local;
        engine::Clock::setCurrent(std::make_shared<engine::FixedClock>(*at));
    }
    // The main menu built as a launch builds it, on the local time `local`.
    static ccbLoginMenu* MenuOn(const char* local) {
        // The clock is set before the scene is built, since the menu decides on opening whether
        // this is a new day. The two frames let the scene start and the menu register itself. The
        // new scene takes the place of the old one, so copy what is needed from an earlier menu
        // before calling again.
        SetClock(local);
        engine::Director::getInstance().runWithScene(CFirstLogin::CreateScene(false, 0));
        Frames(2);
        return ccbLoginMenu::s_pLogin;
    }
    // Spins once and runs until the wheel has closed after its prize (spin-again prizes included).
    static void SpinToEnd(ccbLoginMenu* menu) {
        menu->GetWheel()->OnStart(menu);
        // 3000 frames are 50 s, a limit that turns a wheel which does not close into a failed test
        // and not an endless loop.
        for (int i = 0; i < 3000 && menu->m_bWheelOpen; ++i) Frames(1);
        ASSERT_FALSE(menu->m_bWheelOpen) << "the wheel closes after the prize";
    }

    std::shared_ptr<engine::MemoryKeyValueStore> store;
};

TEST_F(DailyWheel, TheFirstDayOpensTheWheelWithTenCellsOfTheirTiersAndKeepsThemForTheDay) {
    ccbLoginMenu* menu = MenuOn("2026-12-23T10:00");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->m_bWheelOpen);
    ccbLoginEDLayer* wheel = menu->GetWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->isVisible());
    std::set<int> distinct;
    for (int cell = 0; cell < 10; ++cell) {
        // The cells hold prize numbers, not tiers, so each is looked up first. They are saved
        // under s0 to s9, and a later menu of the same day must show the same ten.
        EXPECT_EQ(WheelPrizeAt(wheel->m_aCell[cell]).tier, kCellTiers[cell]) << cell;
        EXPECT_EQ(store->get("s" + std::to_string(cell)), std::to_string(wheel->m_aCell[cell]));
        distinct.insert(wheel->m_aCell[cell]);
    }
    EXPECT_EQ(distinct.size(), 10u) << "a prize takes one cell at most";
    EXPECT_EQ(store->get("t"), "1") << "the free spin is due";
    EXPECT_EQ(menu->GetWheel()->getChildByTag(ccbLoginEDLayer::kPriceTag) != nullptr, true);

    // Later the same day the menu opens without the wheel; the prize button shows the same cells.
    const auto cells = wheel->m_aCell;
    menu = MenuOn("2026-12-23T18:30");
    EXPECT_FALSE(menu->m_bWheelOpen);
    menu->OnGetPrize(menu);
    EXPECT_TRUE(menu->m_bWheelOpen);
    EXPECT_EQ(menu->GetWheel()->m_aCell, cells);
    // The next day draws anew.
    menu = MenuOn("2026-12-24T09:00");
    EXPECT_TRUE(menu->m_bWheelOpen);
    EXPECT_NE(menu->GetWheel()->m_aCell, cells);
}

TEST_F(DailyWheel, TheFreeSpinCostsNothingAndTheNextCosts500OrDoesNothingBelowIt) {
    struct Case {
        int money;
        bool spins;
    };
    for (const Case c : {Case{500, true}, Case{499, false}, Case{2000, true}}) {
        // A new profile and an empty store make the same date a first day again for each amount,
        // so each case begins with a free spin.
        GameApp::ResetProfile();
        GameApp::s_FirstLogin = 6;
        store = std::make_shared<engine::MemoryKeyValueStore>();
        GameApp::SetStore(store);
        ccbLoginMenu* menu = MenuOn("2026-12-23T10:00");
        ASSERT_TRUE(menu->m_bWheelOpen);
        GameApp::s_Money = c.money;
        // The press itself spends the free spin: the flag is 0 at once, before the wheel has
        // turned, while the saved value is checked after it has closed.
        menu->GetWheel()->OnStart(menu);
        EXPECT_EQ(GameApp::s_Money, c.money) << "the free spin";
        EXPECT_EQ(GameApp::s_PrizeFree, 0);
        for (int i = 0; i < 3000 && menu->m_bWheelOpen; ++i) Frames(1);
        ASSERT_FALSE(menu->m_bWheelOpen);
        EXPECT_EQ(store->get("t"), "0");

        GameApp::s_Money = c.money;  // whatever the free spin won
        menu->OnGetPrize(menu);
        ccbLoginEDLayer* wheel = menu->GetWheel();
        wheel->OnStart(menu);
        // 500 is just enough and leaves 0; at 499 the press is ignored and neither the busy flag
        // nor the money changes.
        EXPECT_EQ(wheel->m_bBusy, c.spins) << c.money;
        EXPECT_EQ(GameApp::s_Money, c.spins ? c.money - 500 : c.money) << c.money;
        Frames(200);
        // The count runs on when the wheel closes and opens again in the same menu: 1 for the free
        // spin, 2 once the paid one is added.
        EXPECT_EQ(wheel->m_iSpins, c.spins ? 2 : 1) << c.money;
    }
}

TEST_F(DailyWheel, TheStripStopsWithTheWinnerUnderTheFrameAndThePopUpShowsIt) {
    ccbLoginMenu* menu = MenuOn("2026-12-23T10:00");
    ccbLoginEDLayer* wheel = menu->GetWheel();
    wheel->OnStart(menu);
    // 60 frames are 1 s and 100 are 1.67 s, one on each side of the 1.5 s wait.
    Frames(60);
    EXPECT_FALSE(wheel->m_bSpinning) << "the strip starts 1.5 s after the press";
    Frames(40);
    EXPECT_TRUE(wheel->m_bSpinning);
    for (int i = 0; i < 400 && !wheel->m_bStopped; ++i) Frames(1);
    ASSERT_TRUE(wheel->m_bStopped);
    EXPECT_EQ(wheel->m_iOffset, 0);
    // The result is a cell index, as are the strip's entries; the prize itself comes from m_aCell
    // at that index, and this is what m_iLastPrize holds when the pop-up opens.
    EXPECT_EQ(wheel->m_aStripCell[1], wheel->m_iResult) << "the winner is in the middle";
    const int won = wheel->m_aCell[wheel->m_iResult];
    for (int i = 0; i < 200 && !wheel->GetPrizeLayer()->IsOpen(); ++i) Frames(1);
    ASSERT_TRUE(wheel->GetPrizeLayer()->IsOpen());
    EXPECT_EQ(wheel->m_iLastPrize, won);
    EXPECT_NE(wheel->GetPrizeLayer()->getChildByTag(ccbGetPrizeLayer::kPrizeTag), nullptr);
}

TEST_F(DailyWheel, TheWinnerIsNeverACellOfTheTopTiers) {
    ccbLoginMenu* menu = MenuOn("2026-12-23T10:00");
    ccbLoginEDLayer* wheel = menu->GetWheel();
    std::set<int> won;
    // Draws alone, without turning the wheel. 3000 of them must also bring up each of the seven
    // cells at least once, because the set is compared whole below.
    for (int i = 0; i < 3000; ++i) won.insert(wheel->RandomResult());
    for (int cell : won) {
        const int tier = kCellTiers[cell];
        EXPECT_TRUE(tier != 3 && tier != 4 && tier != 6) << "cell " << cell;
    }
    EXPECT_EQ(won, (std::set<int>{0, 1, 2, 3, 4, 5, 9}));
}

TEST_F(DailyWheel, APrizeIsGrantedByItsTypeWithinTheCapsAndSaved) {
    struct Case {
        int prize;
        int money, medals, grenades, healBoxes, energy, spare;  // before
        int wantMoney, wantMedals, wantGrenades, wantHealBoxes, wantEnergy, wantSpare;
    };
    // Each row sets all six values before the grant, so rows do not depend on one another. The
    // caps by number: 99990 + 30 stops at 99999, 8 + 5 at 10, 1 + 3 at 3. Of two charges the first
    // fills an empty gauge to 100 and the second goes to the spares; with a full gauge both do, 4
    // + 2 = 6.
    const Case cases[] = {
        {5, 100, 0, 0, 0, 100, 0, 1100, 0, 0, 0, 100, 0},      // 1000 money
        {14, 0, 99990, 0, 0, 100, 0, 0, 99999, 0, 0, 100, 0},  // 30 medals, capped
        {17, 0, 0, 8, 0, 100, 0, 0, 0, 10, 0, 100, 0},         // 5 grenades, capped
        {21, 0, 0, 0, 1, 100, 0, 0, 0, 0, 3, 100, 0},          // 3 heal boxes, capped
        {23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 1},            // 2 charges, empty gauge
        {23, 0, 0, 0, 0, 100, 4, 0, 0, 0, 0, 100, 6},          // 2 charges, full gauge
        {28, 7, 7, 7, 2, 50, 7, 7, 7, 7, 2, 50, 7},            // shown only
    };
    ccbLoginMenu* menu = MenuOn("2026-12-23T10:00");
    ccbLoginEDLayer* wheel = menu->GetWheel();
    for (const Case& c : cases) {
        GameApp::s_Money = c.money;
        GameApp::s_Medal = c.medals;
        GameApp::s_GrenadeNum = c.grenades;
        GameApp::s_Healbox = c.healBoxes;
        GameApp::s_SkillEnergy[0] = c.energy;
        GameApp::m_Sell2 = c.spare;
        wheel->m_aCell[5] = c.prize;
        wheel->m_iResult = 5;
        // Called directly with the prize planted in cell 5, so no spin or random draw is involved.
        wheel->GetPrize();
        EXPECT_EQ(GameApp::s_Money, c.wantMoney) << c.prize;
        EXPECT_EQ(GameApp::s_Medal, c.wantMedals) << c.prize;
        EXPECT_EQ(GameApp::s_GrenadeNum, c.wantGrenades) << c.prize;
        EXPECT_EQ(GameApp::s_Healbox, c.wantHealBoxes) << c.prize;
        EXPECT_EQ(GameApp::s_SkillEnergy[0], c.wantEnergy) << c.prize;
        EXPECT_EQ(GameApp::m_Sell2, c.wantSpare) << c.prize;
        // The last row shows that a prize which changes nothing is still followed by a save: the
        // row before stored 0 money, and 7 is expected here.
        EXPECT_EQ(store->get("a"), std::to_string(c.wantMoney)) << c.prize;
        EXPECT_EQ(store->get("b"), std::to_string(c.wantMedals)) << c.prize;
    }
}

TEST_F(DailyWheel, TheLoginCounterFollowsTheCalendarAndNoDayHasTwoFreeSpins) {
    struct Day {
        const char* clock;
        bool opens;
        int counter;
        bool spin;  // spend the free spin
    };
    // The rows run in order on one profile and one store, each starting from what the last one
    // left. A wheel that stays shut expects no free spin, which holds because the earlier rows
    // spent theirs. Skipping a day or going back sets the counter to 1 again, and the same day
    // leaves it alone.
    const Day days[] = {
        {"2026-12-23T10:00", true, 1, true},
        {"2026-12-24T08:00", true, 2, true},
        {"2026-12-25T21:00", true, 3, true},    // the third day: the gift
        {"2026-12-25T23:59", false, 3, false},  // the same day again
        {"2026-12-24T12:00", false, 1, false},  // the clock set back a day
        {"2026-12-25T12:00", false, 1, false},  // and forward again: the day had its spin
        {"2026-12-27T10:00", true, 1, true},    // a new day after a skipped one
        {"2026-12-28T10:00", true, 2, true},
        {"2027-12-28T10:00", true, 1, false},  // the same date a year later
        {"2028-01-17T10:00", true, 1, false},  // twenty days later
    };
    for (const Day& d : days) {
        ccbLoginMenu* menu = MenuOn(d.clock);
        ASSERT_NE(menu, nullptr) << d.clock;
        EXPECT_EQ(menu->m_bWheelOpen, d.opens) << d.clock;
        EXPECT_EQ(GameApp::s_PrizeDayNum, d.counter) << d.clock;
        EXPECT_EQ(GameApp::s_PrizeFree, d.opens ? 1 : 0) << d.clock;
        if (d.spin)
            SpinToEnd(menu);
        // Matches the start of the text, so of the three rows dated the 25th only the 21:00 one is
        // checked.
        if (std::string(d.clock).rfind("2026-12-25T21", 0) == 0) {
            EXPECT_EQ(GameApp::s_WeaponOwn[7], 1);
            EXPECT_EQ(GameApp::s_BulletNum[7], 150);
        }
    }
}

TEST_F(DailyWheel, TheThirdDayGiftIsStoredWithTheDay) {
    // Two days in a row are behind the player; the third opens the menu.
    MenuOn("2026-12-23T10:00");
    MenuOn("2026-12-24T10:00");
    // No spin was made on either day, so the counter goes by days on which the menu opened, not by
    // spins.
    ASSERT_EQ(GameApp::s_PrizeDayNum, 2);
    ASSERT_EQ(GameApp::s_WeaponOwn[7], 0);
    MenuOn("2026-12-25T10:00");
    ASSERT_EQ(GameApp::s_WeaponOwn[7], 1);
    // Nothing else saves before the next load: the gift must be in the store already.
    GameApp::ResetProfile();
    GameApp::LoadAll();
    EXPECT_EQ(GameApp::s_WeaponOwn[7], 1);
    EXPECT_EQ(GameApp::s_BulletNum[7], 150);
    EXPECT_EQ(GameApp::s_PrizeDayNum, 3);
}

TEST_F(DailyWheel, TheWheelClosesByItsBackButtonButNotInTheGuideOrWhileItSpins) {
    ccbLoginMenu* menu = MenuOn("2026-12-23T10:00");
    ccbLoginEDLayer* wheel = menu->GetWheel();
    GameApp::s_FirstLogin = 2;
    wheel->OnBack(wheel);
    EXPECT_TRUE(menu->m_bWheelOpen) << "the guide keeps the wheel open";
    GameApp::s_FirstLogin = 6;
    wheel->OnStart(wheel);
    wheel->OnBack(wheel);
    EXPECT_TRUE(menu->m_bWheelOpen) << "a spin is under way";
    for (int i = 0; i < 3000 && menu->m_bWheelOpen; ++i) Frames(1);
    menu->OnGetPrize(menu);
    ASSERT_TRUE(menu->m_bWheelOpen);
    // The back key reaches the wheel through the menu. Both flags fall at once, while the layer is
    // given 30 frames to disappear.
    menu->keyBackClicked();
    EXPECT_FALSE(menu->m_bWheelOpen);
    EXPECT_FALSE(menu->m_bPanelOpen);
    Frames(30);
    EXPECT_FALSE(wheel->isVisible());
}

TEST_F(DailyWheel, ASpinAgainPrizeStartsTheStripAgainWithoutCharging) {
    ccbLoginMenu* menu = MenuOn("2026-12-23T10:00");
    ccbLoginEDLayer* wheel = menu->GetWheel();
    wheel->m_aCell[5] = 32;  // spin again, weight 100: the first class always wins it
    GameApp::s_Money = 800;
    wheel->OnStart(menu);
    for (int i = 0; i < 600 && !wheel->GetPrizeLayer()->IsOpen(); ++i) Frames(1);
    ASSERT_EQ(wheel->m_iResult, 5);
    for (int i = 0; i < 400 && wheel->GetPrizeLayer()->IsOpen(); ++i) Frames(1);
    Frames(1);  // the step that finds the pop-up closed
    EXPECT_TRUE(wheel->m_bSpinning) << "the strip runs again at once";
    EXPECT_TRUE(menu->m_bWheelOpen);
    EXPECT_EQ(wheel->m_iSpins, 1) << "no new spin was paid for";
    EXPECT_EQ(GameApp::s_Money, 800);
    // 1000 money in every cell that can win ends the second run.
    for (int cell : {0, 1, 2, 3, 4, 5, 9}) wheel->m_aCell[cell] = 5;
    // Cell 5 was overwritten too, or it would win spin-again once more and the wheel would not
    // close. The end sum is 800 + 1000 = 1800.
    for (int i = 0; i < 1000 && menu->m_bWheelOpen; ++i) Frames(1);
    EXPECT_FALSE(menu->m_bWheelOpen);
    EXPECT_EQ(GameApp::s_Money, 1800);
}

TEST_F(DailyWheel, InTheGuideTheSpinLeadsOnToTheShop) {
    GameApp::s_FirstLogin = 2;
    ccbLoginMenu* menu = MenuOn("2026-12-23T10:00");
    ASSERT_TRUE(menu->m_bWheelOpen) << "the guide opens the wheel";
    ccbLoginEDLayer* wheel = menu->GetWheel();
    // 10 money in every cell that can win: no spin-again prize keeps the guide waiting.
    for (int cell : {0, 1, 2, 3, 4, 5, 9}) wheel->m_aCell[cell] = 0;
    wheel->OnStart(menu);
    // Ends as soon as the step moves to 3; the move is also saved, under f.
    for (int i = 0; i < 1000 && GameApp::s_FirstLogin == 2; ++i) Frames(1);
    EXPECT_EQ(GameApp::s_FirstLogin, 3);
    EXPECT_EQ(store->get("f"), "3");
}

}  // namespace
