#include "app/qorvaden/bot/Kit.h"

#include <algorithm>

#include "classes/WeaponTable.h"

namespace qorvaden::bot {
namespace {

// The first-run profile the purchases start from.
constexpr int kFirstBlade = 2;
constexpr int kFirstGun = 3;
constexpr int kFirstBullets = 100;
constexpr int kFirstHealBoxes = 3;
constexpr int kLevelsPerWorld = 6;

// What a row's weapons and upgrades cost, and what its consumables (the packs beyond the
// first-run bullets, heal boxes beyond three, grenades) cost.
int weaponCost(const KitRow& row) {
    using namespace WeaponCatalogue;
    int cost = 0;
    if (row.blade != kFirstBlade)
        cost += PurchasePrice(row.blade, false);
    if (row.gun != kFirstGun)
        cost += PurchasePrice(row.gun, false);
    for (int level = 0; level < row.bladeLevel; ++level)
        cost += UpgradePrice(row.blade, level, true, false);
    for (int level = 0; level < row.gunLevel; ++level)
        cost += UpgradePrice(row.gun, level, true, false);
    return cost;
}

int suppliesCost(const KitRow& row) {
    using namespace WeaponCatalogue;
    int cost = 0;
    const int startBullets = row.gun == kFirstGun ? kFirstBullets : StartingBullets(row.gun);
    const int pack = BulletPack(row.gun);
    if (pack > 0 && row.bullets > startBullets)
        cost += (row.bullets - startBullets + pack - 1) / pack * BulletPackPrice(row.gun);
    cost += std::max(0, row.healBoxes - kFirstHealBoxes) * PurchasePrice(kHealBoxId, false);
    cost += row.grenades * PurchasePrice(kGrenadeId, false);
    return cost;
}

}  // namespace

// clang-format off
const std::array<KitRow, kKitWorlds> kKit = {{
    //  earned spent  blade lv  gun lv  bullets heal grenades
    {      0,     0,  2,   0,   3,  0,  100,    3,   0},  // levels 0-5: the first run
    {    570,   570,  2,   1,   3,  1,  128,    3,   0},  // 6-11
    {   1135,  1120,  2,   1,   3,  2,  135,    3,   0},  // 12-17
    {   1675,  1650,  2,   1,   3,  3,  107,    3,   0},  // 18-23
    {   2275,  2230,  2,   2,   3,  3,  128,    3,   1},  // 24-29 and the levels after
}};
// clang-format on

int kitWorld(int level) {
    return std::clamp(level / kLevelsPerWorld, 0, kKitWorlds - 1);
}

// Weapons and upgrades stay bought; the supplies of each world are used up in it, so a world
// has paid for its own and for those of every world before.
int kitSpent(int world) {
    world = std::clamp(world, 0, kKitWorlds - 1);
    int cost = weaponCost(kKit[static_cast<std::size_t>(world)]);
    for (int w = 0; w <= world; ++w) cost += suppliesCost(kKit[static_cast<std::size_t>(w)]);
    return cost;
}

std::vector<std::pair<std::string, std::string>> kitProfile(int level) {
    const KitRow& row = kKit[static_cast<std::size_t>(kitWorld(level))];
    auto n = [](int v) { return std::to_string(v); };
    return {
        {"_g", "0"},
        {"l0", n(row.blade)},
        {"l1", n(row.gun)},
        {"k" + n(row.blade), "1"},
        {"k" + n(row.gun), "1"},
        {"j" + n(row.blade), n(row.bladeLevel)},
        {"j" + n(row.gun), n(row.gunLevel)},
        {"i" + n(row.gun), n(row.bullets)},
        {"e", n(row.healBoxes)},
        {"c", n(row.grenades)},
    };
}

}  // namespace qorvaden::bot
