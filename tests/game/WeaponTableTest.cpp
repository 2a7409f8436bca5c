/*
 * Compares the weapon catalogue's lookup functions with figures written out here as literals, so a
 * changed row or formula shows up as a mismatch. The weapon id ties it together: it runs from 0 to
 * kWeaponCount - 1 and indexes the tables that cover the whole catalogue, while shorter case lists
 * name their ids. Simple lookups are checked row by row, and prices, ammunition and shop figures
 * by worked cases at their limits. The last test deals with ids outside the catalogue and is the
 * one that changes shared logging state, which it restores.
 */
#include "classes/WeaponTable.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace WeaponCatalogue;

// The main catalogue as printed: kind, hero type ("all" = -1), fire interval, base damage, damage
// per level, price, currency, bullets per pack, pack price, display ("hand n", "blade n", "none").
struct CatalogueRow {
    // Text is used for the kind, currency and display so that a row reads like the printed list;
    // kindName and displayIndexOf bridge the gap to the code's own values.
    const char* kind;
    int hero;
    int interval;
    int base;
    int perLevel;
    int price;
    const char* currency;
    int pack;
    int packPrice;
    const char* display;
};

// The position in this array is the weapon id, so rows must not be reordered. Dropping a row would
// still compile, but it would shift later ids and leave a last row of null strings, which the
// comparisons cannot take.
const CatalogueRow kPrinted[kWeaponCount] = {
    {"heal box", -1, 0, 8, 0, 300, "money", 0, 300, "none"},
    {"grenade", -1, 0, 300, 0, 260, "money", 0, 260, "none"},
    {"melee", 0, 35, 50, 10, 100, "money", 12, 100, "blade 0"},
    {"gun", 0, 12, 30, 10, 200, "money", 7, 30, "hand 0"},
    {"gun", 0, 4, 15, 10, 500, "money", 30, 120, "hand 1"},
    {"gun", 2, 20, 40, 10, 1500, "money", 40, 200, "hand 2"},
    {"melee", 0, 35, 150, 50, 600, "medals", 30, 60, "blade 1"},
    {"gun", 0, 8, 30, 10, 5200, "money", 30, 240, "hand 3"},
    {"gun", 2, 25, 90, 20, 13500, "money", 50, 500, "hand 4"},
    {"gun", 0, 15, 60, 20, 36800, "money", 15, 300, "hand 5"},
    {"gun", 2, 10, 40, 10, 100, "medals", 35, 280, "hand 6"},
    {"gun", 0, 5, 25, 10, 280, "medals", 100, 500, "hand 7"},
    {"gun (flame)", 2, 4, 25, 10, 800, "medals", 100, 800, "hand 8"},
    {"melee", 1, 35, 300, 100, 1200, "medals", 100, 500, "blade 2"},
    {"melee", 1, 35, 60, 20, 30, "medals", 0, 0, "blade 3"},
    {"melee", 2, 35, 100, 20, 100, "medals", 0, 0, "blade 10"},
    {"gun", 1, 20, 150, 30, 350, "medals", 45, 400, "hand 9"},
    {"gun", 1, 16, 100, 20, 50, "medals", 35, 300, "hand 10"},
};

// Turns the enum into the table's wording. Flame has its own text, so weapon 12 must be reported
// as Flame and not as a plain Gun.
std::string kindName(WeaponKind kind) {
    switch (kind) {
        case WeaponKind::HealBox:
            return "heal box";
        case WeaponKind::Grenade:
            return "grenade";
        case WeaponKind::Melee:
            return "melee";
        case WeaponKind::Gun:
            return "gun";
        case WeaponKind::Flame:
            return "gun (flame)";
    }
    // Reached only by a value without a case above; it matches no printed kind, so the row
    // comparison fails visibly.
    return "?";
}

// Hands and blades share one index range, with blades shifted by 20: "hand 10" gives 10, "blade 0"
// gives 20 and "blade 10" gives 30. Anything else, such as "none", gives -1.
int displayIndexOf(const std::string& display) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (display.rfind("hand ", 0) == 0)
        return std::stoi(display.substr(5));
    if (display.rfind("blade ", 0) == 0)
        return 20 + std::stoi(display.substr(6));
    return -1;
}

TEST(WeaponTable, MainCatalogueMatchesEveryRow) {
    for (int id = 0; id < kWeaponCount; ++id) {
        const CatalogueRow& p = kPrinted[id];
        // Adds the id to each failure message in this pass of the loop, as the expectations
        // themselves do not print it.
        SCOPED_TRACE("weapon " + std::to_string(id));
        EXPECT_EQ(kindName(WeaponKindOf(id)), p.kind);
        EXPECT_EQ(WeaponRowOf(id).heroType, p.hero);
        EXPECT_EQ(WeaponSpeed(id), p.interval);
        EXPECT_EQ(WeaponDamage(id, 0), p.base);
        // Levels 0 and 3 together fix both the base and the step. Weapon 13 must give 300 at level
        // 0 and 300 + 3 x 100 = 600 at level 3.
        EXPECT_EQ(WeaponDamage(id, 3), p.base + 3 * p.perLevel);
        EXPECT_EQ(WeaponPrice(id), p.price);
        // One side is a std::string so that the text is compared and not two pointers. A currency
        // other than Money counts as medals.
        EXPECT_EQ(WeaponCurrency(id) == Currency::Money ? "money" : "medals",
                  std::string(p.currency));
        EXPECT_EQ(BulletPack(id), p.pack);
        EXPECT_EQ(BulletPackPrice(id), p.packPrice);
        EXPECT_EQ(WeaponIndex(id), displayIndexOf(p.display));
    }
}

// This overload takes the whole array of levels and picks the entry at the weapon's own id. Weapon
// 3 stays at its base of 30 although 9 and 13 are raised, so a level does not leak to another
// weapon.
TEST(WeaponTable, DamageReadsTheProfileLevelOfTheWeapon) {
    int levels[kWeaponCount] = {};
    levels[13] = 2;
    levels[9] = 1;
    EXPECT_EQ(WeaponDamage(13, levels), 300 + 2 * 100);
    EXPECT_EQ(WeaponDamage(9, levels), 60 + 20);
    EXPECT_EQ(WeaponDamage(3, levels), 30);
}

TEST(WeaponTable, ShopFiguresAndOrder) {
    // The columns are speed, power at level 0 and power added per level; the row is the weapon id.
    const int printed[kWeaponCount][3] = {
        {0, 0, 0},       {0, 300, 0},     {36, 100, 30},   {72, 120, 48},  {240, 200, 60},
        {90, 240, 96},   {36, 400, 160},  {180, 320, 144}, {72, 360, 108}, {120, 400, 120},
        {180, 450, 135}, {360, 450, 135}, {450, 500, 150}, {36, 620, 186}, {36, 600, 240},
        {36, 150, 45},   {72, 550, 220},  {90, 350, 140},
    };
    for (int id = 0; id < kWeaponCount; ++id) {
        EXPECT_EQ(ShowSpeed(id), printed[id][0]) << id;
        EXPECT_EQ(ShowPowerBase(id), printed[id][1]) << id;
        EXPECT_EQ(ShowPowerStep(id), printed[id][2]) << id;
    }
    // Maps a shop position to a weapon id, and each id appears exactly once. Consumables come
    // first, then the blades 2, 14, 15, 6 and 13, then the guns, ending with the flame weapon 12.
    const int order[kWeaponCount] = {0, 1, 2, 14, 15, 6, 13, 3, 4, 5, 7, 17, 8, 9, 10, 11, 16, 12};
    for (int position = 0; position < kWeaponCount; ++position) {
        EXPECT_EQ(ShopOrder(position), order[position]) << position;
    }
}

// Speed grows by a fifth of its base per level and is cut to a whole number, while power adds a
// fixed step: weapon 2 at level 3 gives 57 from 57.6, and 100 + 3 x 30 = 190. The exact cases
// matter because a floating product just under 336 or 720 would be cut to one too few.
TEST(WeaponTable, ShopSpeedAndPowerFigures) {
    struct Case {
        int id, level, speed, power;
    };
    const Case cases[] = {
        {2, 0, 36, 100},    // 1.0 x 36
        {2, 3, 57, 190},    // 1.6 x 36 = 57.6
        {3, 1, 86, 168},    // 1.2 x 72 = 86.4
        {4, 2, 336, 320},   // 1.4 x 240 = 336, exactly
        {12, 3, 720, 950},  // 1.6 x 450 = 720, exactly
        {17, 1, 108, 490},  // 1.2 x 90 = 108, exactly
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShopSpeedFigure(c.id, c.level), c.speed) << c.id << " level " << c.level;
        EXPECT_EQ(ShopPowerFigure(c.id, c.level), c.power) << c.id << " level " << c.level;
    }
}

TEST(WeaponTable, HeroRestriction) {
    const int owner[kWeaponCount] = {-1, -1, 0, 0, 0, 2, 0, 0, 2, 0, 2, 0, 2, 1, 1, 2, 1, 1};
    for (int id = 0; id < kWeaponCount; ++id) {
        EXPECT_EQ(Exclusive(id), owner[id]) << id;
        for (int hero = 0; hero < 3; ++hero) {
            // The id test is needed because ids 0 and 1 have owner -1, which equals no hero, yet
            // every hero may use them.
            int expected = (id < 2 || owner[id] == hero) ? 1 : 0;
            EXPECT_EQ(WeaponCanUse(id, hero), expected) << id << " hero " << hero;
        }
    }
    // An unknown id gives the same -1 as an unrestricted weapon, so Exclusive cannot tell them
    // apart. WeaponCanUse still refuses id 18.
    EXPECT_EQ(Exclusive(-1), -1);
    EXPECT_EQ(Exclusive(18), -1);
    EXPECT_EQ(WeaponCanUse(18, 0), 0);
}

// The numbers are 0 for the heal box, 1 for the grenade, 2 for melee and 3 for guns, with the
// flame weapon 12 counted as a gun. Id 40 also gives 3, so the type cannot be used to check that
// an id exists.
TEST(WeaponTable, WeaponTypeAndIndexBounds) {
    const int type[kWeaponCount] = {0, 1, 2, 3, 3, 3, 2, 3, 3, 3, 3, 3, 3, 2, 2, 2, 3, 3};
    for (int id = 0; id < kWeaponCount; ++id) EXPECT_EQ(WeaponType(id), type[id]) << id;
    EXPECT_EQ(WeaponType(40), 3);
    EXPECT_EQ(WeaponIndex(0), -1);
    EXPECT_EQ(WeaponIndex(1), -1);
    EXPECT_EQ(WeaponIndex(18), -1);
    EXPECT_EQ(WeaponIndex(-5), -1);
    EXPECT_TRUE(WeaponOnSell(9, 9));
    EXPECT_FALSE(WeaponOnSell(9, 8));
}

// An upgrade costs price x (level + 3) / 2, and a sale takes four fifths of that in one division
// by 10. Weapon 3 at level 2 costs 200 x 5 / 2 = 500, or 200 x 4 x 5 / 10 = 400 on sale.
TEST(WeaponTable, SaleDiscountsPurchaseAndUpgrade) {
    struct Case {
        int id, level;
        bool owned, onSale;
        int price;
    };
    const Case cases[] = {
        {9, 0, false, false, 36800},  // purchase
        {9, 0, false, true, 29440},   // 4 x 36800 / 5
        {3, 0, true, false, 300},     // 200 x 3 / 2
        {3, 0, true, true, 240},      // 200 x 4 x 3 / 10
        {3, 2, true, false, 500},     // 200 x 5 / 2
        {3, 2, true, true, 400},      // 200 x 4 x 5 / 10
        {14, 1, true, false, 60},     // 30 x 4 / 2
        {14, 1, true, true, 48},      // 30 x 4 x 4 / 10
        {17, 0, true, true, 60},      // 50 x 4 x 3 / 10
        {5, 0, false, false, 1500},   // shown before purchase: price x (0 + 0 + 2) / 2
        {5, 0, false, true, 1200},    // and its sale form, 4/5 of the price
    };
    for (const Case& c : cases) {
        int got =
            c.owned ? UpgradePrice(c.id, c.level, true, c.onSale) : PurchasePrice(c.id, c.onSale);
        EXPECT_EQ(got, c.price) << c.id << " level " << c.level << " sale " << c.onSale;
        // For a weapon not yet owned, UpgradePrice must agree with PurchasePrice, with and without
        // the sale.
        if (!c.owned) {
            EXPECT_EQ(UpgradePrice(c.id, 0, false, c.onSale), c.price);
        }
    }
    // Integer arithmetic divides last: 30 x 4 x 3 / 10 = 36, where 30 x (4 x 3 / 10) would be 30.
    EXPECT_EQ(UpgradePrice(14, 0, true, true), 36);
}

// An upgrade needs an owned weapon below level 3 that is not a consumable; each refusal here
// breaks one of these conditions. The shown price follows the same states: weapon 7 shows 13000 at
// level 2, 0 at level 3 and 4160 when unowned and on sale.
TEST(WeaponTable, LevelThreeOffersNoUpgrade) {
    EXPECT_TRUE(CanUpgrade(7, true, 2));
    EXPECT_FALSE(CanUpgrade(7, true, 3));
    EXPECT_FALSE(CanUpgrade(7, false, 0));
    EXPECT_FALSE(CanUpgrade(0, true, 0));
    EXPECT_FALSE(CanUpgrade(1, true, 0));
    EXPECT_EQ(ShownPrice(7, true, 3, false), 0);
    EXPECT_EQ(ShownPrice(7, true, 2, false), 5200 * 5 / 2);
    EXPECT_EQ(ShownPrice(7, false, 0, true), 4 * 5200 / 5);
    EXPECT_EQ(ShownPrice(0, false, 0, false), 300);
    EXPECT_EQ(ShownPrice(1, true, 3, false), 260);  // consumables always show their price
}

// Each pair straddles a limit: buying is still allowed with 2 heal boxes or 9 grenades and refused
// at 3 or 10.
TEST(WeaponTable, ShopLimitsOnConsumables) {
    EXPECT_TRUE(CanBuyHealBox(2));
    EXPECT_FALSE(CanBuyHealBox(3));
    EXPECT_TRUE(CanBuyGrenade(9));
    EXPECT_FALSE(CanBuyGrenade(10));
}

// The first purchase brings three packs up to id 10 and two from id 11 on, so ids 10 and 11 pin
// both sides of the change.
TEST(WeaponTable, StartingBulletsAtPurchase) {
    EXPECT_EQ(StartingBullets(3), 21);    // 7 x 3
    EXPECT_EQ(StartingBullets(10), 105);  // 35 x 3, last id with x 3
    EXPECT_EQ(StartingBullets(11), 200);  // 100 x 2
    EXPECT_EQ(StartingBullets(17), 70);   // 35 x 2
    EXPECT_EQ(StartingBullets(2), 36);    // melee rows carry a number too
}

// The total is bullets + packs x pack size, capped at 999. Gun 3 shows the plain sum, 100 + 10 x 7
// = 170, and zero packs leave the count alone.
TEST(WeaponTable, AmmunitionClampsAt999) {
    struct Case {
        int id, bullets, packs, after;
    };
    const Case cases[] = {
        {4, 990, 1, 999},  // 1020 clamped
        {4, 0, 34, 999},   // 34 packs of 30
        {4, 998, 1, 999},  // the last purchase still allowed
        {4, 999, 1, 999},  // refused at 999
        {3, 100, 10, 170}, {3, 100, 0, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BulletsAfterPurchase(c.id, c.bullets, c.packs), c.after)
            << c.id << " " << c.bullets << " + " << c.packs;
    }
    EXPECT_TRUE(CanBuyAmmunition(998));
    EXPECT_FALSE(CanBuyAmmunition(999));
    // The number of packs is rounded up: 9 missing bullets need 1 pack of 30, and 999 missing need
    // 34, as 33 packs give only 990.
    EXPECT_EQ(FillUpPacks(4, 990), 1);
    EXPECT_EQ(FillUpPacks(4, 0), 34);
    EXPECT_EQ(FillUpPacks(4, 999), 0);
    // The pack size of weapon 14 is 0, so it cannot serve as a divisor.
    EXPECT_EQ(FillUpPacks(14, 0), 0);  // no packs for a packless row
}

TEST(WeaponTable, PerGunFigures) {
    struct Printed {
        int id, effect, w, h;
        bool sprite, pierces, casings;
        // The final digit of d0, h0, d1 and h1 is the second argument passed to MuzzleDistance and
        // MuzzleHeight; the single action holds for both 0 and 1.
        int d0, h0, d1, h1, action;
    };
    const Printed rows[] = {
        {3, 6, 20, 5, true, false, true, 55, 59, 40, 59, 6},
        {4, 5, 20, 5, true, false, true, 51, 54, 37, 54, 20},
        {5, 4, 20, 5, true, false, true, 57, 53, 44, 53, 20},
        {7, 0, 20, 5, true, false, true, 54, 56, 48, 56, 20},
        {8, 2, 10, 120, false, true, true, 58, 46, 41, 51, 6},
        {9, 1, 20, 5, true, false, true, 50, 41, 32, 46, 21},
        {10, 3, 20, 5, true, true, false, 60, 59, 49, 59, 20},
        {11, 7, 20, 5, true, true, true, 72, 44, 53, 51, 21},
        {12, -1, 270, 90, false, true, false, 44, 20, 32, 20, 21},
        {16, 8, 20, 5, true, false, false, 0, 0, 48, 53, 6},
        {17, 8, 20, 5, true, false, false, 0, 0, 48, 56, 6},
    };
    for (const Printed& r : rows) {
        SCOPED_TRACE("gun " + std::to_string(r.id));
        const GunFigures& g = GunFiguresOf(r.id);
        EXPECT_EQ(g.fireEffect, r.effect);
        EXPECT_EQ(g.hitWidth, r.w);
        EXPECT_EQ(g.hitHeight, r.h);
        EXPECT_EQ(g.bulletSprite, r.sprite);
        EXPECT_EQ(g.pierces, r.pierces);
        EXPECT_EQ(g.ejectsCasings, r.casings);
        // A zero d0 marks a row with no printed muzzle figures for argument 0, as for guns 16 and
        // 17, so the comparison is skipped.
        if (r.d0 != 0) {
            EXPECT_EQ(MuzzleDistance(r.id, 0), r.d0);
            EXPECT_EQ(MuzzleHeight(r.id, 0), r.h0);
        }
        EXPECT_EQ(MuzzleDistance(r.id, 1), r.d1);
        EXPECT_EQ(MuzzleHeight(r.id, 1), r.h1);
        EXPECT_EQ(FireAction(r.id, 0), r.action);
        EXPECT_EQ(FireAction(r.id, 1), r.action);
        // Argument 2 ignores the gun's row: each gun listed gives the same distance, height and
        // action.
        EXPECT_EQ(MuzzleDistance(r.id, 2), 42);
        EXPECT_EQ(MuzzleHeight(r.id, 2), 60);
        EXPECT_EQ(FireAction(r.id, 2), 6);
        EXPECT_EQ(BulletSprite(r.id), r.sprite ? "bullet/" + std::to_string(r.id) + "/3.png" : "");
        EXPECT_STREQ(CasingPicture(r.id), r.id == 8 ? "shortgunshell.png" : "shells.png");
    }
}

TEST(WeaponTable, MeleeFigures) {
    EXPECT_EQ(MeleeHitWidth(0), 135);
    EXPECT_EQ(MeleeHitHeight(1), 60);
    EXPECT_EQ(MeleeHitWidth(2), 300);
    EXPECT_EQ(MeleeHitHeight(2), 30);
    EXPECT_STREQ(MeleeSwingSound(13), "MS4/8Cut.mp3");
    EXPECT_STREQ(MeleeSwingSound(6), "MS4/5Cut.mp3");
    EXPECT_STREQ(MeleeSwingSound(2), "MS/Sound/EfCut.mp3");
    EXPECT_STREQ(MeleeSwingSound(14), "");
    EXPECT_STREQ(MeleeSwingSound(15), "");
    // Weapons 2, 14 and 15 share this list, while 6 and 13 each have their own run of seven
    // numbers, 22 to 28 and 29 to 35.
    const MeleeMovements standard = {8, 9, 10, 11, 12, 14, 16};
    EXPECT_EQ(MeleeMovementsOf(2), standard);
    EXPECT_EQ(MeleeMovementsOf(14), standard);
    EXPECT_EQ(MeleeMovementsOf(15), standard);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(MeleeMovementsOf(6), (MeleeMovements{22, 23, 24, 25, 26, 27, 28}));
    EXPECT_EQ(MeleeMovementsOf(13), (MeleeMovements{29, 30, 31, 32, 33, 34, 35}));
    EXPECT_EQ(Hero2SwingMovement(0), 12);
    EXPECT_EQ(Hero2SwingMovement(1), 17);
    EXPECT_EQ(Hero2SwingMovement(3), 19);
}

TEST(WeaponTable, IdOutsideTheCatalogueGivesDefaultsAndLogsOnce) {
    engine::LogLevel saved = engine::Log::level();
    // Turning the level off silences the output but not the problem count, which the checks below
    // depend on.
    engine::Log::setLevel(engine::LogLevel::Off);
    // Messages logged once by earlier tests would otherwise stay suppressed here and the count
    // would depend on test order.
    engine::Log::resetOnce();
    engine::Log::resetProblemCount();
    EXPECT_EQ(WeaponSpeed(18), 0);
    EXPECT_EQ(WeaponDamage(-1, 2), 0);
    EXPECT_EQ(WeaponPrice(100), 0);
    EXPECT_EQ(BulletPack(18), 0);
    EXPECT_EQ(ShopOrder(18), 0);
    EXPECT_EQ(GunFiguresOf(2).hitWidth, 0);  // a blade has no gun figures
    EXPECT_EQ(BulletSprite(6), "");
    // The array's length has to reach the function: index 9 lies past these four entries, so the
    // result is 0 and nothing beyond the array is read.
    int levels[4] = {3, 3, 3, 3};  // a level array shorter than the id
    EXPECT_EQ(WeaponDamage(9, levels), 0);
    // Eight calls precede this but only six problems are counted, so a problem is not tied to each
    // call. Repeating WeaponSpeed(18) below then adds none.
    EXPECT_EQ(engine::Log::problemCount(), 6);
    EXPECT_EQ(WeaponSpeed(18), 0);
    EXPECT_EQ(engine::Log::problemCount(), 6);
    // The level is shared by the whole process. No fatal assertion stands above, so a failed check
    // still reaches this line.
    engine::Log::setLevel(saved);
}

}  // namespace
