// The kit of a player who got this far: what it costs in the shop stays within the money the
// levels before pay, nothing bought is lost from one world to the next, and --kit is understood
// only with a level.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/qorvaden/Options.h"
#include "app/qorvaden/bot/Kit.h"
#include "classes/WeaponTable.h"

using namespace qorvaden::bot;

namespace {

TEST(Kit, EachWorldPaysForItsKitWithTheMoneyEarnedBeforeIt) {
    for (int w = 0; w < kKitWorlds; ++w) {
        const KitRow& row = kKit[static_cast<std::size_t>(w)];
        EXPECT_EQ(kitSpent(w), row.spent) << "world " << w;
        EXPECT_LE(row.spent, row.earned) << "world " << w;
        EXPECT_EQ(WeaponCatalogue::Exclusive(row.blade), 0) << "the standard hero's blade";
        EXPECT_EQ(WeaponCatalogue::Exclusive(row.gun), 0) << "the standard hero's gun";
        EXPECT_LE(row.gunLevel, WeaponCatalogue::kMaxWeaponLevel);
        EXPECT_LE(row.healBoxes, WeaponCatalogue::kMaxHealBoxes);
        if (w == 0)
            continue;
        const KitRow& before = kKit[static_cast<std::size_t>(w - 1)];
        EXPECT_GE(row.earned, before.earned);
        if (row.gun == before.gun) {
            EXPECT_GE(row.gunLevel, before.gunLevel) << "an upgrade stays bought";
        }
        if (row.blade == before.blade) {
            EXPECT_GE(row.bladeLevel, before.bladeLevel) << "an upgrade stays bought";
        }
    }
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
