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

class Shop : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setWinSize({800.0f, 480.0f});
        engine::FileSystem::setResourceRoot(QV_RESOURCE_DIR);
        if (!engine::FileSystem::exists(ccbShopMenu::kFile))
            GTEST_SKIP() << "the shop's scene file is not in " << QV_RESOURCE_DIR;
        auto recording = std::make_unique<engine::RecordingAudio>();
        audio = recording.get();
        engine::Audio::setShared(std::move(recording));
        store = std::make_shared<engine::MemoryKeyValueStore>();
        GameApp::SetStore(store);
        GameApp::ResetProfile();
        GameApp::s_VoiceOpen = 1;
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
        scene = nullptr;
        engine::Director::getInstance().reset();
        engine::Clock::setCurrent(nullptr);
        GameApp::SetStore(nullptr);
        GameApp::ResetProfile();
        engine::Audio::setShared(nullptr);
    }

    // The shop read from its file, as the front end builds it, inside a running scene.
    ccbShopMenu* Open() {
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
        shop->m_bWeaponView = true;
        shop->m_iDetail = 1;
        ASSERT_TRUE(shop->SetWeaponShow(id, 1));
    }
    std::string Stored(const std::string& key) const { return store->get(key); }
    int Plays(const std::string& sound) const {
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
        if (c.id == 0) {
            EXPECT_EQ(GameApp::s_Healbox, heal + 1);
            EXPECT_EQ(Stored("e"), std::to_string(heal + 1));
        } else {
            EXPECT_EQ(Stored("k" + std::to_string(c.id)), "1");
            EXPECT_EQ(GameApp::s_BulletNum[c.id], bullets + WeaponCatalogue::StartingBullets(c.id));
        }
    }
}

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
        GameApp::s_WeaponOwn[3] = 0;
        clock->set(*engine::FixedClock::parseLocal(c.now));
        ccbShopMenu* shop = Open();
        GameApp::s_Money = 1000;
        Show(shop, 3);
        shop->OnBuy(nullptr);
        EXPECT_EQ(GameApp::s_Money, 1000 - c.price);
        EXPECT_EQ(GameApp::s_WeaponOwn[3], 1);
        scene = nullptr;
        engine::Director::getInstance().reset();
    }
}

TEST_F(Shop, AmmunitionIsCappedAt999AndNeedsTheWholePrice) {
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
    const Case cases[] = {{4, 38}, {3, 13}, {0, 0}};
    ccbShopMenu* shop = Open();
    GameApp::s_WeaponOwn[4] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        shop->ClearRange();
        shop->m_iShotDelay = 0;
        audio->clearCalls();
        Show(shop, c.id);
        EXPECT_EQ(shop->m_iShots, c.shots > 0 ? ccbShopMenu::kDemoShotTicks : 0);
        for (int tick = 0; tick < 200; ++tick) shop->Timer(ccbShopMenu::kTickSeconds);
        EXPECT_EQ(Plays("MS/Weapon/" + std::to_string(c.id) + ".mp3"), c.shots);
        EXPECT_EQ(shop->m_iShots, 0);
    }
}

TEST_F(Shop, TheFlamethrowerKeepsOneFlameAliveAndItDiesTenTicksAfterTheLastFeed) {
    GameApp::s_HeroType = 2;
    GameApp::s_WeaponOwn[12] = 1;
    ccbShopMenu* shop = Open();
    Show(shop, 12);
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
}

}  // namespace

namespace {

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
    for (int i = 0; i < 40; ++i) engine::Director::getInstance().mainLoop();
    engine::MenuItem* first = ItemAt(200, 359);
    ASSERT_NE(first, nullptr);
    first->activate();
    EXPECT_EQ(shop->m_iDetail, 1);
    EXPECT_EQ(shop->m_iShowId, WeaponCatalogue::ShopOrder(0));
    EXPECT_EQ(ItemAt(200, 359), nullptr) << "the cells leave the focus while the panel shows";
    engine::MenuFocus::shared().reset();
}

}  // namespace
