#include "app/qorvaden/bot/Kit.h"

#include <algorithm>
#include <map>

#include "classes/WeaponTable.h"

namespace qorvaden::bot {
namespace {

// The first-run profile the purchases start from.
constexpr int kFirstBlade = 2;
constexpr int kFirstGun = 3;
constexpr int kFirstBullets = 100;
constexpr int kFirstHealBoxes = 3;
constexpr int kLevelsPerWorld = 6;

void charge(KitCost& cost, int id, int price) {
    if (WeaponCatalogue::WeaponCurrency(id) == WeaponCatalogue::Currency::Medals)
        cost.medals += price;
    else
        cost.money += price;
}

// A weapon bought (unless the first run has it) and upgraded to `level`, in its currency.
void chargeWeapon(KitCost& cost, int id, int level) {
    using namespace WeaponCatalogue;
    if (id != kFirstBlade && id != kFirstGun)
        charge(cost, id, PurchasePrice(id, false));
    for (int l = 0; l < level; ++l) charge(cost, id, UpgradePrice(id, l, true, false));
}

// A row's consumables: the packs beyond the bullets the gun comes with, heal boxes beyond three,
// grenades; always money.
void chargeSupplies(KitCost& cost, const KitRow& row) {
    using namespace WeaponCatalogue;
    const int startBullets = row.gun == kFirstGun ? kFirstBullets : StartingBullets(row.gun);
    const int pack = BulletPack(row.gun);
    if (pack > 0 && row.bullets > startBullets)
        cost.money += (row.bullets - startBullets + pack - 1) / pack * BulletPackPrice(row.gun);
    cost.money += std::max(0, row.healBoxes - kFirstHealBoxes) * PurchasePrice(kHealBoxId, false);
    cost.money += row.grenades * PurchasePrice(kGrenadeId, false);
}

}  // namespace

// clang-format off
const std::array<KitRow, kKitWorlds> kKit = {{
    // blade lv  gun lv  bullets heal grenades
    {  2,   0,   3,  0,  100,    3,   0},  // levels 0-5: the first run, before the shop
    {  6,   1,   7,  1,  300,    3,   5},  // 6-11
    {  6,   2,   9,  2,  300,    3,  10},  // 12-17
    {  6,   3,  11,  2,  600,    3,  10},  // 18-23
    {  6,   3,  11,  3,  999,    3,  10},  // 24-29 and the levels after
}};
// clang-format on

int kitWorld(int level) {
    return std::clamp(level / kLevelsPerWorld, 0, kKitWorlds - 1);
}

// Weapons and upgrades stay bought, a weapon left behind for a better one included; the
// supplies of each world are used up in it, so a world has paid for its own and for those of
// every world before.
KitCost kitCost(int world) {
    world = std::clamp(world, 0, kKitWorlds - 1);
    std::map<int, int> levels;  // weapon id -> the highest level it was upgraded to
    KitCost cost;
    for (int w = 0; w <= world; ++w) {
        const KitRow& row = kKit[static_cast<std::size_t>(w)];
        levels[row.blade] = std::max(levels[row.blade], row.bladeLevel);
        levels[row.gun] = std::max(levels[row.gun], row.gunLevel);
        chargeSupplies(cost, row);
    }
    for (const auto& [id, level] : levels) chargeWeapon(cost, id, level);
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
