// The kit of a player who got this far: the first run's purse pays for it, no world's kit is
// weaker than the one before, and --kit is understood only with a level.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/qorvaden/Options.h"
#include "app/qorvaden/bot/Kit.h"
#include "classes/GameApp.h"
#include "classes/WeaponTable.h"

using namespace qorvaden::bot;

namespace {

// Damage a weapon deals per frame of firing or swinging at its upgrade level.
double damagePerFrame(int id, int level) {
    return static_cast<double>(WeaponCatalogue::WeaponDamage(id, level)) /
           WeaponCatalogue::WeaponSpeed(id);
}

TEST(Kit, EachWorldsKitIsForTheStandardHeroAndNoWeakerThanTheOneBefore) {
    for (int w = 0; w < kKitWorlds; ++w) {
        const KitRow& row = kKit[static_cast<std::size_t>(w)];
        EXPECT_EQ(WeaponCatalogue::Exclusive(row.blade), 0) << "the standard hero's blade";
        EXPECT_EQ(WeaponCatalogue::Exclusive(row.gun), 0) << "the standard hero's gun";
        EXPECT_TRUE(WeaponCatalogue::IsMelee(row.blade));
        EXPECT_TRUE(WeaponCatalogue::IsGun(row.gun));
        EXPECT_LE(row.gunLevel, WeaponCatalogue::kMaxWeaponLevel);
        EXPECT_LE(row.bladeLevel, WeaponCatalogue::kMaxWeaponLevel);
        EXPECT_LE(row.bullets, 999);
        EXPECT_LE(row.healBoxes, WeaponCatalogue::kMaxHealBoxes);
        EXPECT_LE(row.grenades, WeaponCatalogue::kMaxGrenades);
        if (w == 0)
            continue;
        const KitRow& before = kKit[static_cast<std::size_t>(w - 1)];
        EXPECT_GE(damagePerFrame(row.gun, row.gunLevel),
                  damagePerFrame(before.gun, before.gunLevel))
            << "world " << w;
        EXPECT_GE(damagePerFrame(row.blade, row.bladeLevel),
                  damagePerFrame(before.blade, before.bladeLevel))
            << "world " << w;
    }
}

TEST(Kit, TheFirstRunPursePaysForEveryWorldsKit) {
    GameApp::ResetProfile();
    for (int w = 0; w < kKitWorlds; ++w) {
        EXPECT_LE(kitCost(w).money, GameApp::s_Money) << "world " << w;
        EXPECT_LE(kitCost(w).medals, GameApp::s_Medal) << "world " << w;
    }
    EXPECT_EQ(kitCost(0).money, 0) << "the first world is the first run's";
    EXPECT_EQ(kitCost(0).medals, 0);
}

// World 1 by hand from the shop's prices: blade 6 (600 medals, its first upgrade 600 x 3 / 2),
// gun 7 (5200, its first upgrade 5200 x 3 / 2), 300 bullets where the gun comes with 90 (seven
// packs of 30 at 240) and five grenades at 260.
TEST(Kit, TheCostCountsEachPurchaseOnceInItsCurrency) {
    const KitRow& row = kKit[1];
    ASSERT_EQ(row.blade, 6);
    ASSERT_EQ(row.gun, 7);
    ASSERT_EQ(row.bullets, 300);
    ASSERT_EQ(row.grenades, 5);
    EXPECT_EQ(kitCost(1).medals, 600 + 900);
    EXPECT_EQ(kitCost(1).money, 5200 + 7800 + 7 * 240 + 5 * 260);
    // Later worlds pay for the blade's later upgrades, not again for the first.
    EXPECT_EQ(kitCost(2).medals - kitCost(1).medals, 600 * 4 / 2);
}

TEST(Kit, ALevelGetsTheRowOfItsWorldAsProfileValues) {
    EXPECT_EQ(kitWorld(-2), 0);
    EXPECT_EQ(kitWorld(5), 0);
    EXPECT_EQ(kitWorld(6), 1);
    EXPECT_EQ(kitWorld(29), 4);
    EXPECT_EQ(kitWorld(60), kKitWorlds - 1);
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : kitProfile(17)) values[key] = value;
    const KitRow& row = kKit[2];
    EXPECT_EQ(values["_g"], "0");
    EXPECT_EQ(values["l1"], std::to_string(row.gun));
    EXPECT_EQ(values["j" + std::to_string(row.gun)], std::to_string(row.gunLevel));
    EXPECT_EQ(values["i" + std::to_string(row.gun)], std::to_string(row.bullets));
    EXPECT_EQ(values["e"], std::to_string(row.healBoxes));
    EXPECT_EQ(values["c"], std::to_string(row.grenades));
}

TEST(Kit, TheOptionNeedsALevel) {
    EXPECT_TRUE(qorvaden::parseOptions({"--level", "29", "--kit"}).options.kit);
    EXPECT_TRUE(qorvaden::parseOptions({"--level", "29", "--kit"}).error.empty());
    EXPECT_FALSE(qorvaden::parseOptions({"--kit"}).error.empty());
    EXPECT_FALSE(qorvaden::parseOptions({"--level", "29"}).options.kit);
}

}  // namespace
