// The weapon shop on its generated scene file: buying, upgrading, ammunition, the weekly offer,
// the hero restriction, and the firing range's demonstration fire.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "classes/GameApp.h"
#include "classes/ScreenFiles.h"
#include "classes/WeaponTable.h"
#include "classes/ccbShopMenu.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Clock.h"
#include "engine/core/FileSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/ui/MenuFocus.h"
#include "engine/ui/MenuItem.h"

namespace {

// Each test gets a fresh profile on a memory store, a recorder in place of the sound and a clock
// that stands at a set time, so stored keys, played sounds and the weekly offer can be checked
// exactly.
class Shop : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setWinSize({800.0f, 480.0f});
        engine::FileSystem::setResourceRoot(QV_RESOURCE_DIR);
        if (!engine::FileSystem::exists(ccbShopMenu::kFile))
            GTEST_SKIP() << "the shop's scene file is not in " << QV_RESOURCE_DIR;
        auto recording = std::make_unique<engine::RecordingAudio>();
        // The plain pointer has to be taken before the recorder is moved away. The audio system
        // owns it from then on, so the pointer is good only until TearDown replaces the shared
        // audio.
        audio = recording.get();
        engine::Audio::setShared(std::move(recording));
        store = std::make_shared<engine::MemoryKeyValueStore>();
        GameApp::SetStore(store);
        GameApp::ResetProfile();
        GameApp::s_VoiceOpen = 1;
        // The guide test sets this marker back to 3, the value at which the first visit's
        // walk-through runs. With 6 the other tests can use the shop freely.
        GameApp::s_FirstLogin = 6;
        GameApp::s_HeroType = 0;
        GameApp::s_WeaponUse[0] = 2;
        GameApp::s_WeaponUse[1] = 3;
        GameApp::s_WeaponOwn[2] = 1;
        GameApp::s_WeaponOwn[3] = 1;
        clock = std::make_shared<engine::FixedClock>(
            *engine::FixedClock::parseLocal("2026-12-23T10:00"));
        engine::Clock::setCurrent(clock);
    }
    void TearDown() override {
        // The scene is let go and the director reset before the clock, the store and the audio are
        // taken away, so the shop does not outlive what it works with.
        scene = nullptr;
        engine::Director::getInstance().reset();
        engine::Clock::setCurrent(nullptr);
        GameApp::SetStore(nullptr);
        GameApp::ResetProfile();
        engine::Audio::setShared(nullptr);
    }

    // The shop read from its file, as the front end builds it, inside a running scene.
    ccbShopMenu* Open() {
        // The loader has to be registered before the read that asks for it by name. The returned
        // pointer owns nothing: it is valid only while the scene holds the shop, so it must not be
        // used after the scene is dropped and the director reset.
        ccbShopMenu::RegisterLoader();
        scene = engine::Scene::create();
        engine::Node* node = ScreenFiles::Read(ccbShopMenu::kFile, ccbShopMenu::kLoaderName);
        auto* shop = dynamic_cast<ccbShopMenu*>(node);
        EXPECT_NE(shop, nullptr);
        scene->addChild(node);
        engine::Director::getInstance().runWithScene(scene.get());
        engine::Director::getInstance().mainLoop();
        shop->Appear();
        return shop;
    }
    // Opens the detail of `id` on its weapon page.
    static void Show(ccbShopMenu* shop, int id) {
        // The two view members are set directly instead of by taps. SetWeaponShow can refuse an
        // id, for instance another hero's weapon, and the assertion then reports it here.
        shop->m_bWeaponView = true;
        shop->m_iDetail = 1;
        ASSERT_TRUE(shop->SetWeaponShow(id, 1));
    }
    std::string Stored(const std::string& key) const { return store->get(key); }
    int Plays(const std::string& sound) const {
        // A call counts when it starts with playEffect and ends with the sound after a space. The
        // space keeps a longer path that merely ends in the same text from being counted.
        return static_cast<int>(std::count_if(
            audio->calls().begin(), audio->calls().end(), [&](const std::string& call) {
                return call.rfind("playEffect", 0) == 0 && call.ends_with(" " + sound);
            }));
    }

    engine::RecordingAudio* audio = nullptr;
    std::shared_ptr<engine::MemoryKeyValueStore> store;
    std::shared_ptr<engine::FixedClock> clock;
    engine::RefPtr<engine::Scene> scene;
};

// What a purchase costs and what it leaves in the store, one purse short and one just enough.
TEST_F(Shop, BuyingPaysTheRightPurseAndWritesTheStoreAtOnce) {
    struct Case {
        int id;
        int money;
        int medals;
        bool bought;
        const char* what;
    };
    // The order matters, because the purses are set anew for each case but ownership carries over:
    // gun 4 must be refused for 499 before it is bought for 500. Gun 3 is owned from SetUp, so its
    // 99999 coins buy nothing.
    const Case cases[] = {
        {4, 499, 0, false, "gun 4 with one coin short"},
        {4, 500, 0, true, "gun 4 with its price"},
        {6, 99999, 599, false, "medal-priced blade 6 with money but one medal short"},
        {6, 0, 600, true, "blade 6 with its medals"},
        {3, 99999, 0, false, "gun 3 again: already owned"},
        {0, 300, 0, true, "a heal box"},
        {1, 259, 0, false, "a grenade with too little money"},
    };
    ccbShopMenu* shop = Open();
    // One of each leaves room below the limits of 3 and 10, so the refused grenade can only be due
    // to the missing money.
    GameApp::s_Healbox = 1;
    GameApp::s_GrenadeNum = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameApp::s_Money = c.money;
        GameApp::s_Medal = c.medals;
        const int heal = GameApp::s_Healbox;
        const int grenades = GameApp::s_GrenadeNum;
        const int bullets = GameApp::s_BulletNum[c.id];
        Show(shop, c.id);
        shop->OnBuy(nullptr);
        // The currency decides which purse falls, and the other must not move. Blade 6 with 600
        // medals ends at 0 medals with its money unchanged, while gun 4 takes its 500 from the
        // money.
        const bool medals =
            WeaponCatalogue::WeaponCurrency(c.id) == WeaponCatalogue::Currency::Medals;
        const int price = WeaponCatalogue::PurchasePrice(c.id, false);
        if (!c.bought) {
            EXPECT_EQ(GameApp::s_Money, c.money);
            EXPECT_EQ(GameApp::s_Medal, c.medals);
            EXPECT_EQ(GameApp::s_Healbox, heal);
            EXPECT_EQ(GameApp::s_GrenadeNum, grenades);
            continue;
        }
        EXPECT_EQ(GameApp::s_Money, c.money - (medals ? 0 : price));
        EXPECT_EQ(GameApp::s_Medal, c.medals - (medals ? price : 0));
        EXPECT_EQ(Stored("a"), std::to_string(GameApp::s_Money));
        EXPECT_EQ(Stored("b"), std::to_string(GameApp::s_Medal));
        // A heal box only raises a counter, here from 1 to 2 under key e. A weapon is marked as
        // owned under k and its id, and brings its starting bullets on top of those already there.
        if (c.id == 0) {
            EXPECT_EQ(GameApp::s_Healbox, heal + 1);
            EXPECT_EQ(Stored("e"), std::to_string(heal + 1));
        } else {
            EXPECT_EQ(Stored("k" + std::to_string(c.id)), "1");
            EXPECT_EQ(GameApp::s_BulletNum[c.id], bullets + WeaponCatalogue::StartingBullets(c.id));
        }
    }
}

// Both counters stand at their limit with plenty of money, so the unchanged 100000 shows that a
// refused purchase is not charged either.
TEST_F(Shop, ConsumablesStopSellingAtTheirLimit) {
    ccbShopMenu* shop = Open();
    GameApp::s_Money = 100000;
    GameApp::s_Healbox = 3;
    Show(shop, 0);
    shop->OnBuy(nullptr);
    EXPECT_EQ(GameApp::s_Healbox, 3);
    GameApp::s_GrenadeNum = 10;
    Show(shop, 1);
    shop->OnBuy(nullptr);
    EXPECT_EQ(GameApp::s_GrenadeNum, 10);
    EXPECT_EQ(GameApp::s_Money, 100000);
}

TEST_F(Shop, UpgradesStopAtTheLastLevel) {
    ccbShopMenu* shop = Open();
    GameApp::s_Money = 100000;
    Show(shop, 3);
    int paid = 0;
    for (int level = 0; level < WeaponCatalogue::kMaxWeaponLevel; ++level) {
        // The price is read for the level before the press, since OnUpgrade raises the level and
        // the next price may differ.
        paid += WeaponCatalogue::UpgradePrice(3, level, true, false);
        shop->OnUpgrade(nullptr);
        EXPECT_EQ(GameApp::s_WeaponLevel[3], level + 1);
        EXPECT_EQ(Stored("j3"), std::to_string(level + 1));
    }
    EXPECT_EQ(GameApp::s_Money, 100000 - paid);
    shop->OnUpgrade(nullptr);
    EXPECT_EQ(GameApp::s_WeaponLevel[3], WeaponCatalogue::kMaxWeaponLevel);
    EXPECT_EQ(GameApp::s_Money, 100000 - paid) << "a weapon at its last level takes no money";
}

// The offered gun costs four fifths while its week lasts; in another week a new offer is drawn
// from the ids 5, 6, 8 ... 13, so gun 3 costs its full price again.
TEST_F(Shop, TheWeeklyOfferIsCheaperOnlyInItsWeek) {
    struct Case {
        const char* now;
        int price;
    };
    const Case cases[] = {{"2026-12-23T10:00", 160}, {"2027-01-02T10:00", 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        GameApp::s_ShopOnSell[0] = 3;
        GameApp::s_OnSaleDay = 22;  // the offer week of the 21st on
        GameApp::s_OnSaleHour = 9;
        GameApp::s_OnSaleNum = 150;
        GameApp::s_OnSaleTimes = 1;
        GameApp::SaveOnSale();
        // SetUp hands out gun 3, and an owned gun cannot be bought again, so it is taken back for
        // each case.
        GameApp::s_WeaponOwn[3] = 0;
        clock->set(*engine::FixedClock::parseLocal(c.now));
        ccbShopMenu* shop = Open();
        GameApp::s_Money = 1000;
        Show(shop, 3);
        shop->OnBuy(nullptr);
        EXPECT_EQ(GameApp::s_Money, 1000 - c.price);
        EXPECT_EQ(GameApp::s_WeaponOwn[3], 1);
        // The shop goes with its scene, so the next case opens a new one that meets the prepared
        // offer at the new time. The shop pointer must not be used past this point.
        scene = nullptr;
        engine::Director::getInstance().reset();
    }
}

TEST_F(Shop, AmmunitionIsCappedAt999AndNeedsTheWholePrice) {
    // Buy1 sells one pack, Buy2 ten and Buy3 as many as it takes to fill up. From 0 that is 34
    // packs, since 33 give only 990; the 1020 bullets are cut to 999 but all 34 packs are paid,
    // 4080 in total. With 4079 nothing is sold, not even the 33 packs the money would cover.
    struct Case {
        int bullets;
        int money;
        int button;  // 1, 2 or 3
        int after;
        int spent;
    };
    // Gun 4: packs of 30 for 120.
    const Case cases[] = {
        {990, 10000, 3, 999, 120},      // one pack fills up
        {0, 100000, 3, 999, 34 * 120},  // 34 packs, clamped
        {0, 34 * 120 - 1, 3, 0, 0},     // money for fewer than all: nothing
        {999, 10000, 1, 999, 0},        // full
        {100, 10000, 2, 400, 1200},
    };
    ccbShopMenu* shop = Open();
    GameApp::s_WeaponOwn[4] = 1;
    Show(shop, 4);
    shop->m_bWeaponView = false;
    for (const Case& c : cases) {
        // Packs both values into one number for the trace: 990 bullets and button 3 read as 9903.
        SCOPED_TRACE(c.bullets * 10 + c.button);
        GameApp::s_BulletNum[4] = c.bullets;
        GameApp::s_Money = c.money;
        ASSERT_TRUE(shop->SetWeaponShow(4, 1));
        if (c.button == 1)
            shop->Buy1(nullptr);
        else if (c.button == 2)
            shop->Buy2(nullptr);
        else
            shop->Buy3(nullptr);
        EXPECT_EQ(GameApp::s_BulletNum[4], c.after);
        EXPECT_EQ(GameApp::s_Money, c.money - c.spent);
        if (c.spent > 0) {
            EXPECT_EQ(Stored("i4"), std::to_string(c.after));
        }
    }
}

TEST_F(Shop, AnotherHerosWeaponCannotBeOpenedOrEquipped) {
    ccbShopMenu* shop = Open();
    GameApp::s_WeaponOwn[13] = 1;  // hero 1's blade, owned by an old profile
    shop->m_iDetail = 1;
    EXPECT_FALSE(shop->SetWeaponShow(13, 1));
    EXPECT_EQ(shop->m_iDetail, 0);
    // The refused id is put in by hand, so that OnEquip has to turn the weapon down by itself and
    // cannot rely on the detail never having opened.
    shop->m_iShowId = 13;
    shop->OnEquip(nullptr);
    for (int i = 0; i < 120; ++i) engine::Director::getInstance().mainLoop();
    EXPECT_EQ(GameApp::s_WeaponUse[0], 2);
    EXPECT_FALSE(shop->m_bEquipping);
}

TEST_F(Shop, EquippingAGunFillsTheGunSlotAndTheStore) {
    ccbShopMenu* shop = Open();
    GameApp::s_WeaponOwn[7] = 1;
    Show(shop, 7);
    shop->OnEquip(nullptr);
    EXPECT_TRUE(shop->m_bEquipping);
    // Equipping is not finished when OnEquip returns: m_bEquipping is set first, and the slot, the
    // store and the cleared flag are checked after these frames.
    for (int i = 0; i < 120; ++i) engine::Director::getInstance().mainLoop();
    EXPECT_EQ(GameApp::s_WeaponUse[1], 7);
    EXPECT_EQ(Stored("l1"), "7");
    EXPECT_FALSE(shop->m_bEquipping);
}

// Gun 4 fires every 4 ticks while the 150 ticks of demonstration last: 38 shots, each heard.
TEST_F(Shop, TheRangeFiresAnOpenedGunForThreeSeconds) {
    struct Case {
        int id;
        int shots;
    };
    // Shots fall on ticks 0, 4, 8 and so on up to 148, which makes 38 for gun 4, one more than 150
    // / 4 rounded down. Id 0 is the heal box, which has nothing to fire, so its demonstration does
    // not even start.
    const Case cases[] = {{4, 38}, {3, 13}, {0, 0}};
    ccbShopMenu* shop = Open();
    GameApp::s_WeaponOwn[4] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Shots and a waiting time left by the previous gun would shift the first shot of this one
        // and change the count.
        shop->ClearRange();
        shop->m_iShotDelay = 0;
        audio->clearCalls();
        Show(shop, c.id);
        EXPECT_EQ(shop->m_iShots, c.shots > 0 ? ccbShopMenu::kDemoShotTicks : 0);
        // The 50 ticks beyond the demonstration would reveal a shot fired too late.
        for (int tick = 0; tick < 200; ++tick) shop->Timer(ccbShopMenu::kTickSeconds);
        EXPECT_EQ(Plays("MS/Weapon/" + std::to_string(c.id) + ".mp3"), c.shots);
        EXPECT_EQ(shop->m_iShots, 0);
    }
}

TEST_F(Shop, TheFlamethrowerKeepsOneFlameAliveAndItDiesTenTicksAfterTheLastFeed) {
    // The hero is changed before the weapon is shown, because the shop refuses a weapon that
    // belongs to another hero.
    GameApp::s_HeroType = 2;
    GameApp::s_WeaponOwn[12] = 1;
    ccbShopMenu* shop = Open();
    Show(shop, 12);
    // Keeps the largest number of shots alive at once. A final 1 means that further fire feeds the
    // flame already there and does not add a second one.
    int most = 0;
    for (int tick = 0; tick < ccbShopMenu::kDemoShotTicks; ++tick) {
        shop->Timer(ccbShopMenu::kTickSeconds);
        EXPECT_NE(shop->m_pFlame, nullptr) << tick;
        most = std::max(most, static_cast<int>(shop->m_vAttack.size()));
    }
    EXPECT_EQ(most, 1);
    for (int tick = 0; tick < 12; ++tick) shop->Timer(ccbShopMenu::kTickSeconds);
    EXPECT_EQ(shop->m_pFlame, nullptr);
    EXPECT_TRUE(shop->m_vAttack.empty());
    // Does nothing while the list is empty, as expected; otherwise it reports the values of each
    // shot that was left over.
    for (const auto& shot : shop->m_vAttack)
        ADD_FAILURE() << Plays("MS/Weapon/grenade.mp3") << " " << Plays("MS/Weapon/9.mp3") << " "
                      << shop->m_iShots << " " << shot->m_iType << " " << shot->m_fX << " "
                      << shot->m_fSpeedX << " " << shot->m_iLife << " " << shot->m_iDamage;
}

}  // namespace

namespace {

// Searches only the items the focus can reach at the moment, so a null result means that keys
// cannot get there, whatever is drawn at that place. Positions match within less than 1 on both
// axes.
engine::MenuItem* ItemAt(float x, float y) {
    for (engine::MenuItem* item : engine::MenuFocus::shared().candidates()) {
        const engine::Point at = item->getPosition();
        if (std::fabs(at.x - x) < 1.0f && std::fabs(at.y - y) < 1.0f)
            return item;
    }
    return nullptr;
}

// Without a pointer: the page arrows turn the list, a focused cell opens its entry.
TEST_F(Shop, TheFocusTurnsPagesAndOpensCells) {
    engine::MenuFocus::shared().reset();
    ccbShopMenu* shop = Open();
    for (int i = 0; i < 40; ++i) engine::Director::getInstance().mainLoop();
    EXPECT_EQ(ItemAt(222, 152), nullptr) << "no way left from the first page";
    engine::MenuItem* right = ItemAt(384, 152);
    ASSERT_NE(right, nullptr);
    right->activate();
    EXPECT_EQ(shop->m_iPage, 1);
    // The turned page gets time to settle before its cells are looked up by position.
    for (int i = 0; i < 40; ++i) engine::Director::getInstance().mainLoop();
    engine::MenuItem* first = ItemAt(200, 359);
    ASSERT_NE(first, nullptr);
    first->activate();
    EXPECT_EQ(shop->m_iDetail, 1);
    // Page 1 begins with entry 0 of the shop order and page 3, in the guide test, with entry 8, so
    // these pages advance by four entries each and page 0 lies outside that order.
    EXPECT_EQ(shop->m_iShowId, WeaponCatalogue::ShopOrder(0));
    EXPECT_EQ(ItemAt(200, 359), nullptr) << "the cells leave the focus while the panel shows";
    engine::MenuFocus::shared().reset();
}

}  // namespace

namespace {

// The first visit's walk-through, step by step as the player follows the finger; nothing else
// reacts meanwhile, and its end stores the next guide marker.
TEST_F(Shop, TheFirstVisitGuideWalksThroughBuyingEquippingUpgradingAndAmmunition) {
    GameApp::s_FirstLogin = 3;
    GameApp::s_Money = 5000;
    ccbShopMenu* shop = Open();
    ASSERT_FALSE(shop->m_bGuideDone);
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop();
    };
    // At 60 frames a second this is 7 s, one more than the 6 s the two opening parts take.
    frames(7 * 60);  // the first talk (2 s) and the highlight (4 s)
    EXPECT_EQ(shop->m_iGuideStep, 3);
    shop->OnReturn();
    EXPECT_FALSE(shop->m_bLeaving) << "the shop cannot be left during the guide";
    // The turn is accepted but the page stays at 0, unlike the turn past page 3 below, which is
    // refused with false.
    EXPECT_TRUE(shop->TurnPage(-1));
    EXPECT_EQ(shop->m_iPage, 0);
    for (int page = 1; page <= 3; ++page) {
        ASSERT_TRUE(shop->TurnPage(1));
        frames(30);
    }
    EXPECT_EQ(shop->m_iPage, 3);
    EXPECT_FALSE(shop->TurnPage(1)) << "the guide stops the list at page 3";
    frames(2);
    EXPECT_EQ(shop->m_iGuideStep, 5);
    EXPECT_TRUE(shop->TapAt({440, 359}));
    EXPECT_EQ(shop->m_iDetail, 0) << "only the first place answers";
    ASSERT_TRUE(shop->TapAt({200, 359}));
    EXPECT_EQ(shop->m_iShowId, WeaponCatalogue::ShopOrder(8));
    frames(2);
    EXPECT_EQ(shop->m_iGuideStep, 7);
    shop->OnUpgrade(nullptr);
    EXPECT_EQ(shop->m_iGuideStep, 7) << "steps are taken in their order";
    shop->OnBuy(nullptr);
    shop->OnEquip(nullptr);
    // Buying and equipping are called in a row, but the step can move on to 10 only once the
    // equipping has run its time.
    frames(90);
    EXPECT_EQ(GameApp::s_WeaponUse[1], shop->m_iShowId);
    EXPECT_EQ(shop->m_iGuideStep, 10);
    shop->OnUpgrade(nullptr);
    frames(2);
    EXPECT_EQ(shop->m_iGuideStep, 12);
    shop->OnWeaponOnOff(nullptr);
    frames(2);
    EXPECT_EQ(shop->m_iGuideStep, 14);
    const int bullets = GameApp::s_BulletNum[shop->m_iShowId];
    shop->Buy2(nullptr);
    EXPECT_EQ(GameApp::s_BulletNum[shop->m_iShowId], bullets) << "only one pack at a time";
    // The ammunition step ends after four single packs, which the step number 16 confirms two
    // frames later.
    for (int press = 0; press < 4; ++press) shop->Buy1(nullptr);
    EXPECT_EQ(GameApp::s_BulletNum[shop->m_iShowId],
              bullets + 4 * WeaponCatalogue::BulletPack(shop->m_iShowId));
    frames(2);
    EXPECT_EQ(shop->m_iGuideStep, 16);
    shop->OnShopBack(nullptr);
    EXPECT_TRUE(shop->m_bGuideDone);
    EXPECT_EQ(GameApp::s_FirstLogin, 4);
    EXPECT_EQ(Stored("f"), "4");
    EXPECT_EQ(shop->m_iDetail, 0);
}

}  // namespace

namespace {

TEST_F(Shop, TheOfferStockFallsWithTheHoursAndRestartsWhenItRunsOut) {
    // The fall in stock is random, so each case gives a range: 135 to 150 within the same period,
    // and 98 to 200 after a new offer is drawn.
    struct Case {
        const char* now;
        int offered;  // 0: a new offer is drawn
        int low;
        int high;
    };
    // Five hours after the last visit in the same period: at most 5 x 3 fewer. Into a new period:
    // a new offer of 200, less up to 3 for each hour since the period's base (day 7 x week, 0:00;
    // day 0 for the first week, so 34 hours at the 1st, 10:00).
    const Case cases[] = {{"2026-12-23T10:00", 8, 150 - 15, 150},
                          {"2027-01-01T10:00", 0, 200 - 3 * 34, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        GameApp::s_ShopOnSell[0] = 8;
        GameApp::s_OnSaleDay = 23;
        GameApp::s_OnSaleHour = 5;
        GameApp::s_OnSaleNum = 150;
        GameApp::s_OnSaleTimes = 1;
        GameApp::SaveOnSale();
        clock->set(*engine::FixedClock::parseLocal(c.now));
        ccbShopMenu* shop = Open();
        EXPECT_GE(GameApp::s_OnSaleNum, c.low);
        EXPECT_LE(GameApp::s_OnSaleNum, c.high);
        EXPECT_EQ(GameApp::s_OnSaleHour, 10);
        EXPECT_EQ(GameApp::s_OnSaleTimes, 1);
        if (c.offered != 0) {
            EXPECT_EQ(GameApp::s_ShopOnSell[0], c.offered);
        } else {
            const int id = GameApp::s_ShopOnSell[0];
            EXPECT_TRUE(id == 5 || id == 6 || (id >= 8 && id <= 13)) << id;
        }
        GameApp::s_OnSaleNum = 3;
        // Taking 5 from a stock of 3 leaves -2. The stock restarts with 100 more, which gives 98,
        // and the one restart still held in s_OnSaleTimes is used up, so it falls to 0.
        shop->OnSaleMin(5);
        EXPECT_EQ(GameApp::s_OnSaleNum, 98);
        EXPECT_EQ(GameApp::s_OnSaleTimes, 0);
        scene = nullptr;
        engine::Director::getInstance().reset();
    }
}

}  // namespace

namespace {

// Gun 9's shot bursts where it leaves the range: a blast and three fragments, each of which
// sends a shot back to the right; those leave the list once they pass the screen's edge.
TEST_F(Shop, ASplittingShotBurstsIntoShotsFlyingBack) {
    GameApp::s_WeaponOwn[9] = 1;
    ccbShopMenu* shop = Open();
    Show(shop, 9);
    int back = 0;
    // Looks at the shots after each frame, because those flying back are gone again by the end.
    // The same shot is counted in each frame it is seen, so the total only tells whether there
    // were any.
    auto frames = [&](int n) {
        for (int frame = 0; frame < n; ++frame) {
            engine::Director::getInstance().mainLoop();
            for (const auto& shot : shop->m_vAttack) {
                if (shot->m_bSplit == 0 && shot->m_fSpeedX > 0.0f)
                    ++back;
            }
        }
    };
    // Three seconds of fire (150 ticks, 50 a second) at one shot every 15 ticks: 10 shots.
    frames(3 * 60);
    EXPECT_EQ(shop->m_iShots, 0) << "the demonstration lasts three seconds";
    EXPECT_EQ(Plays("MS/Weapon/9.mp3"), 10);
    // Two more seconds bring the last shots to the place where they burst, one blast for each of
    // the 10 fired.
    frames(2 * 60);
    EXPECT_EQ(Plays("MS/Weapon/grenade.mp3"), 10);
    EXPECT_GT(back, 0);
    // Leaves the returning shots time to cross the range; one that was never removed would still
    // be in the list.
    for (int frame = 0; frame < 3 * 60; ++frame) engine::Director::getInstance().mainLoop();
    EXPECT_TRUE(shop->m_vAttack.empty());
}

}  // namespace
