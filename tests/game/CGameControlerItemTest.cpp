// Items: the drop roll, pick-ups and expiry, and what each pick-up adds.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "classes/ItemObject.h"
#include "tests/game/ObjectFixture.h"

namespace {

using objecttest::kStanding;
using objecttest::ObjectTest;

// Drop places one item and the tests then run ItemCheck or whole frames to have it touched or
// expired. The code given to CreateItem is not the kind stored in m_iType: code 4 gives kind 3,
// code 10 kind 9.
class ItemTest : public ObjectTest {
protected:
    // One item of the caller's code lying at map x `x` on the ground.
    ItemObject& Drop(int code, float x, int value = 5) {
        // CreateItem gets local variables, so the caller's position and kStanding stay as they are
        // whatever it does with its arguments.
        float ix = x;
        float iy = kStanding;
        const std::size_t before = game->m_vItem.size();
        game->CreateItem(ix, iy, code, value);
        EXPECT_EQ(game->m_vItem.size(), before + 1);
        // The reference is good while the item lies in m_vItem. Set or read its fields before the
        // ItemCheck that may remove it.
        return *game->m_vItem.back();
    }
    // A node of the controller at depth 5 standing at `at`: a flying copy that has arrived.
    bool CopyAt(engine::Point at) const {
        for (const auto& child : game->getChildren()) {
            if (child->getZOrder() == 5 && std::fabs(child->getPositionX() - at.x) < 1.0f &&
                std::fabs(child->getPositionY() - at.y) < 1.0f)
                return true;
        }
        return false;
    }
};

struct ExpiryCase {
    const char* name;
    int age;
    bool near;
    bool left;     // still lying after the pass
    int moneyGot;  // 10: picked up
};

class ExpiryTest : public ItemTest, public ::testing::WithParamInterface<ExpiryCase> {};

// One pass decides each case. An untouched item stays at age 569 and goes at 570, while one within
// reach at 570 still pays its 10 money, which it would not if expiry were tested first.
TEST_P(ExpiryTest, TheTouchComesBeforeTheExpiry) {
    Start({});
    ItemObject& item = Drop(4, GetParam().near ? 310.0f : 600.0f);  // kind 3, 10 money
    // The age is set directly, which saves running hundreds of frames to reach the limit.
    item.m_iTime = GetParam().age;
    game->ItemCheck();
    EXPECT_EQ(game->m_vItem.size(), GetParam().left ? 1u : 0u);
    EXPECT_EQ(game->m_iMoneyGot, GetParam().moneyGot);
}

const ExpiryCase kExpiryCases[] = {
    {"LastFrameAway", 569, false, true, 0},
    {"ExpiredAway", 570, false, false, 0},
    {"TouchedOnTheExpiryFrame", 570, true, false, 10},
};
INSTANTIATE_TEST_SUITE_P(Items, ExpiryTest, ::testing::ValuesIn(kExpiryCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HealBoxCase {
    int before;
    int after;
    int blood;
    float slotX;
};

class HealBoxTest : public ItemTest, public ::testing::WithParamInterface<HealBoxCase> {};

// Slots are 52 apart, from 593 for the first box to 697 for the third. With three boxes held the
// count stays at 3, the copy still flies to 697, and health goes from 40 to 100.
TEST_P(HealBoxTest, AFourthHealBoxHealsFullyAndFliesToTheThirdSlot) {
    Start({});
    game->m_iHealBoxNum = GetParam().before;
    game->m_iBlood = 40;
    Drop(10, 310.0f);  // kind 9
    Frames(1);
    EXPECT_EQ(game->m_iHealBoxNum, GetParam().after);
    EXPECT_EQ(game->m_iBlood, GetParam().blood);
    // The pick-up happens in the frame above. These frames give the copy time to reach its slot.
    Frames(31);
    EXPECT_TRUE(CopyAt({GetParam().slotX, 447.0f}));
}

const HealBoxCase kHealBoxCases[] = {
    {0, 1, 40, 593.0f},
    {2, 3, 40, 697.0f},
    {3, 3, 100, 697.0f},
};
INSTANTIATE_TEST_SUITE_P(Boxes, HealBoxTest, ::testing::ValuesIn(kHealBoxCases),
                         [](const auto& info) { return std::to_string(info.param.before); });

struct AmmoCase {
    const char* name;
    int ownedGun;  // the only gun owned; -1 none
    int kind;
    int levelRounds;   // added to the equipped gun's rounds
    int storedRounds;  // added to the owned gun's stored rounds
};

class AmmoTest : public ItemTest, public ::testing::WithParamInterface<AmmoCase> {};

// Ammunition for the gun in hand goes to the level's rounds, 5 x 7 = 35 here; for another owned
// gun it goes to the stored rounds, 5 x 30 = 150. With no gun owned, five drops of the default
// value 5 pay 25 money.
TEST_P(AmmoTest, AmmunitionIsForAnOwnedGunAndMoneyWithoutOne) {
    Start({});  // gun 3 in hand, 200 rounds
    // With ownership cleared and at most one gun given back, the kind of the drop is fixed: 30
    // plus the gun's number, or 2 for money.
    for (int& owned : GameApp::s_WeaponOwn) owned = 0;
    const AmmoCase& c = GetParam();
    if (c.ownedGun >= 0)
        GameApp::s_WeaponOwn[c.ownedGun] = 1;
    // An ownedGun of -1 must not be used as an index, here or in the check at the end.
    const int stored = c.ownedGun >= 0 ? GameApp::s_BulletNum[c.ownedGun] : 0;
    const int rounds = game->m_iBulletNum;
    for (int draw = 0; draw < 5; ++draw) {
        ItemObject& item = Drop(1, 310.0f);  // kind 0: ammunition
        ASSERT_EQ(item.m_iType, c.kind);
        game->ItemCheck();
    }
    EXPECT_EQ(game->m_iBulletNum - rounds, 5 * c.levelRounds);
    if (c.ownedGun >= 0) {
        EXPECT_EQ(GameApp::s_BulletNum[c.ownedGun] - stored, 5 * c.storedRounds);
    }
    EXPECT_EQ(game->m_iMoneyGot, c.ownedGun < 0 ? 25 : 0);
}

const AmmoCase kAmmoCases[] = {
    {"EquippedGun", 3, 33, 7, 0},
    {"GunNotEquipped", 4, 34, 0, 30},
    {"NoGunOwnedDropsMoney", -1, 2, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Guns, AmmoTest, ::testing::ValuesIn(kAmmoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each item of 10 pays 20, and the doubled sum is taken off the goal: 30, 10, -10. The goal is
// done once the second item carries it past zero, and the value is not held at 0.
TEST_F(ItemTest, TheCompanionDoublesMoneyAndTheMoneyGoalCountsIt) {
    Start({});
    GameApp::s_VIP = 1;
    game->m_aStarOn[5] = 1;
    game->m_aStarValue[5] = 30;
    Drop(4, 310.0f);
    game->ItemCheck();
    EXPECT_EQ(game->m_iMoneyGot, 20);
    EXPECT_EQ(game->m_aStarValue[5], 10);
    EXPECT_EQ(game->m_aStarDone[5], 0);
    Drop(4, 310.0f);
    game->ItemCheck();
    EXPECT_EQ(game->m_iMoneyGot, 40);
    EXPECT_EQ(game->m_aStarValue[5], -10);
    EXPECT_EQ(game->m_aStarDone[5], 1);
}

TEST_F(ItemTest, TheTutorialsLastGuidedDropIsTheHeroPieceAndItemsThereStay) {
    Start({});
    game->m_iLevelType = CGameControler::kLevelTypeTutorial;
    game->m_iGuideState = 15;
    // Starting from 2 leaves one ordinary guided drop before the hero piece. The third drop shows
    // that the piece comes once.
    game->m_iGuideDropCount = 2;
    const int missing = GameApp::s_Hero3;
    GameApp::s_Hero3Array[0] = 0;
    EXPECT_NE(Drop(0, 900.0f).m_iType, 20);
    EXPECT_EQ(game->m_iGuideState, 15);
    ItemObject& piece = Drop(0, 950.0f);
    EXPECT_EQ(piece.m_iType, 20);
    EXPECT_EQ(game->m_iGuideState, 20);
    EXPECT_NE(Drop(0, 1000.0f).m_iType, 20);
    // Well past the 570 at which items expire elsewhere. The hero is still far from all three, so
    // a missing item could not have been a pick-up.
    for (auto& item : game->m_vItem) item->m_iTime = 1000;
    game->ItemCheck();
    EXPECT_EQ(game->m_vItem.size(), 3u) << "tutorial items never expire";
    game->m_fHeroX = 950.0f;
    game->ItemCheck();
    EXPECT_EQ(GameApp::s_Hero3Array[0], 1);
    // s_Hero3 counts the pieces still missing, so it falls by one as the piece's entry is set.
    EXPECT_EQ(GameApp::s_Hero3, missing - 1);
}

// No frames run between the pick-ups, so the first flash is still playing at the second. The money
// reaches 20 all the same: a flash in progress holds back the new flash, not the item.
TEST_F(ItemTest, OneFlashPlaysAtATimeAndAMapSwitchTakesItAlong) {
    Start({});
    Drop(4, 310.0f);
    game->ItemCheck();
    engine::Node* flash = game->m_pGetItemEffect;
    ASSERT_NE(flash, nullptr);
    Drop(4, 310.0f);
    game->ItemCheck();
    EXPECT_EQ(game->m_pGetItemEffect, flash);
    EXPECT_EQ(game->m_iMoneyGot, 20);
    game->SwitchMap();
    EXPECT_EQ(game->m_pGetItemEffect, nullptr);
    // The hero is put back at 300 after the switch so that the next item at 310 is within reach.
    PlaceHero(300.0f, kStanding, 300.0f);
    Drop(4, 310.0f);
    game->ItemCheck();
    EXPECT_NE(game->m_pGetItemEffect, nullptr);
}

// Code 3 may drop nothing, so CreateItem is called directly, as Drop expects an item each time. Of
// 400 kills about 40 should give money and 20 a crystal; the limits are wide because the rolls are
// random.
TEST_F(ItemTest, AMonsterDropIsMoneyOrACrystalOrNothing) {
    Start({});
    int money = 0;
    int crystals = 0;
    for (int kill = 0; kill < 400; ++kill) {
        // Set afresh for each kill, so a change CreateItem might make to them does not carry over
        // to the next.
        float x = 900.0f;
        float y = kStanding;
        const std::size_t before = game->m_vItem.size();
        game->CreateItem(x, y, 3, 5);
        if (game->m_vItem.size() == before)
            continue;
        const int kind = game->m_vItem.back()->m_iType;
        ASSERT_TRUE(kind == 2 || kind == 10) << kind;
        (kind == 2 ? money : crystals) += 1;
        game->m_vItem.pop_back();
    }
    // One kill in ten drops money, one in twenty a crystal.
    EXPECT_GT(money, 20);
    EXPECT_LT(money, 60);
    EXPECT_GT(crystals, 8);
    EXPECT_LT(crystals, 35);
}

}  // namespace
