/*
 * Answers questions about weapons by table lookup and integer arithmetic. Most column getters go
 * through WeaponRowOf or shopFiguresOf, which substitute a default record for a bad id, so the
 * price and ammunition rules built on them simply work with zeros. Gun figures come from a
 * separate, shorter table searched by findGun. Several functions test the id range themselves, to
 * answer without logging a warning.
 */
#include "classes/WeaponTable.h"

#include "classes/TableIndex.h"

namespace WeaponCatalogue {
namespace {

const WeaponRow kNoWeapon{WeaponKind::HealBox, kNoHero, 0, 0, 0, 0, Currency::Money, 0, 0, -1};
const ShopFigures kNoShopFigures{};
const GunFigures kNoGun{};

// The table name becomes part of the warning's key, so one bad id can be logged once as "weapon"
// and again as "shop figures".
bool validId(const char* table, int id) {
    return TableIndexValid(table, id, kWeaponCount);
}

// kGuns holds gun ids only, so a row's position is not its id and the table has to be searched. A
// miss gives null and logs nothing, which lets BulletSprite ask about any id quietly.
const GunFigures* findGun(int id) {
    for (const GunRow& row : kGuns) {
        if (row.id == id)
            return &row.figures;
    }
    return nullptr;
}

const ShopFigures& shopFiguresOf(int id) {
    if (!validId("shop figures", id))
        return kNoShopFigures;
    return kShopFigures[static_cast<std::size_t>(id)];
}

}  // namespace

const WeaponRow& WeaponRowOf(int id) {
    if (!validId("weapon", id))
        return kNoWeapon;
    return kWeapons[static_cast<std::size_t>(id)];
}

WeaponKind WeaponKindOf(int id) {
    return WeaponRowOf(id).kind;
}

int WeaponIndex(int id) {
    // Not an error: the avatar asks for every id and ignores a negative display.
    if (id < 2 || id >= kWeaponCount)
        return -1;
    return kWeapons[static_cast<std::size_t>(id)].displayIndex;
}

int WeaponSpeed(int id) {
    return WeaponRowOf(id).fireInterval;
}

int WeaponDamage(int id, int level) {
    const WeaponRow& row = WeaponRowOf(id);
    return row.baseDamage + row.damagePerLevel * level;
}

int WeaponDamage(int id, std::span<const int> levels) {
    if (!validId("weapon", id))
        return 0;
    // The span may be shorter than the catalogue, so a valid weapon id still needs its own check
    // here.
    if (!TableIndexValid("weapon levels", id, static_cast<int>(levels.size())))
        return 0;
    return WeaponDamage(id, levels[static_cast<std::size_t>(id)]);
}

int WeaponPrice(int id) {
    return WeaponRowOf(id).price;
}
Currency WeaponCurrency(int id) {
    return WeaponRowOf(id).currency;
}
int BulletPack(int id) {
    return WeaponRowOf(id).bulletPack;
}
int BulletPackPrice(int id) {
    return WeaponRowOf(id).bulletPackPrice;
}
int ShowSpeed(int id) {
    return shopFiguresOf(id).showSpeed;
}
int ShowPowerBase(int id) {
    return shopFiguresOf(id).showPowerBase;
}
int ShowPowerStep(int id) {
    return shopFiguresOf(id).showPowerStep;
}

int ShopOrder(int position) {
    if (!TableIndexValid("shop order", position, kWeaponCount))
        return 0;
    return kShopOrder[static_cast<std::size_t>(position)];
}

bool IsMelee(int id) {
    // The range test comes first because WeaponKindOf would log a warning for a bad id.
    return id >= 0 && id < kWeaponCount && WeaponKindOf(id) == WeaponKind::Melee;
}

bool IsGun(int id) {
    if (id < 0 || id >= kWeaponCount)
        return false;
    WeaponKind kind = WeaponKindOf(id);
    return kind == WeaponKind::Gun || kind == WeaponKind::Flame;
}

int WeaponType(int id) {
    if (id == kHealBoxId)
        return 0;
    if (id == kGrenadeId)
        return 1;
    // Ids above 17 are answered here without a lookup; negative ids fall through to 3 as well,
    // since IsMelee rejects them.
    if (id > 15)
        return 3;
    return IsMelee(id) ? 2 : 3;
}

int Exclusive(int id) {
    if (id < 2 || id >= kWeaponCount)
        return -1;
    return kWeapons[static_cast<std::size_t>(id)].heroType;
}

int WeaponCanUse(int id, int heroType) {
    if (id == kHealBoxId || id == kGrenadeId)
        return 1;
    int owner = Exclusive(id);
    // Testing owner first keeps the -1 of a bad id from matching a heroType of -1.
    return owner >= 0 && owner == heroType ? 1 : 0;
}

bool WeaponOnSell(int id, int onSellId) {
    return id == onSellId;
}

// For id 3 at level 1 this is 6 x 72 / 5 = 86, cut down from 86.4.
int ShopSpeedFigure(int id, int level) {
    // (1 + 0.2 level) x speed worked in integers, (5 + level) x speed / 5, so that a whole
    // figure never comes out one short through binary rounding of 0.2.
    return (5 + level) * ShowSpeed(id) / 5;
}

int ShopPowerFigure(int id, int level) {
    return ShowPowerBase(id) + ShowPowerStep(id) * level;
}

int PurchasePrice(int id, bool onSale) {
    int price = WeaponPrice(id);
    return onSale ? 4 * price / 5 : price;
}

int UpgradePrice(int id, int level, bool owned, bool onSale) {
    int price = WeaponPrice(id);
    int steps = level + (owned ? 1 : 0) + 2;
    // Each step costs half the price, and a sale takes a fifth off. Id 3 (price 200), owned at
    // level 1, has 4 steps: 400, or 320 on sale. Dividing last keeps the rounding to a single cut.
    return onSale ? price * 4 * steps / 10 : price * steps / 2;
}

bool CanUpgrade(int id, bool owned, int level) {
    return owned && id >= 2 && id < kWeaponCount && level < kMaxWeaponLevel;
}

int ShownPrice(int id, bool owned, int level, bool onSale) {
    // Consumables are tested first, so their owned and level arguments have no effect.
    if (id == kHealBoxId || id == kGrenadeId || !owned)
        return PurchasePrice(id, onSale);
    if (level >= kMaxWeaponLevel)
        return 0;
    return UpgradePrice(id, level, true, onSale);
}

bool CanBuyHealBox(int held) {
    return held <= kMaxHealBoxes - 1;
}
bool CanBuyGrenade(int held) {
    return held <= kMaxGrenades - 1;
}

int StartingBullets(int id) {
    // Id 3 starts with 7 x 3 = 21 bullets, id 11 with 100 x 2 = 200.
    return BulletPack(id) * (id < 11 ? 3 : 2);
}

bool CanBuyAmmunition(int bullets) {
    return bullets <= kMaxBullets - 1;
}

int BulletsAfterPurchase(int id, int bullets, int packs) {
    if (!CanBuyAmmunition(bullets) || packs <= 0)
        return bullets;
    // The sum is made in 64 bits so that a huge pack count cannot overflow before the clamp. For
    // id 3, 990 bullets and 2 packs make 1004, which becomes 999.
    long long total =
        static_cast<long long>(bullets) + static_cast<long long>(packs) * BulletPack(id);
    return total > kMaxBullets ? kMaxBullets : static_cast<int>(total);
}

int FillUpPacks(int id, int bullets) {
    int pack = BulletPack(id);
    // Also keeps a pack size of 0 out of the division below. With id 3 and 990 bullets the result
    // is 9 / 7 + 1 = 2 packs.
    if (pack <= 0 || bullets >= kMaxBullets)
        return 0;
    return (kMaxBullets - bullets) / pack + 1;
}

// A melee id such as 2 is valid in the main table but a miss here, so the check is given size 0 to
// force the warning.
const GunFigures& GunFiguresOf(int id) {
    if (const GunFigures* gun = findGun(id))
        return *gun;
    TableIndexValid("gun figures", id, 0);  // not a gun: report it once
    return kNoGun;
}

int MuzzleDistance(int id, int heroType) {
    // Hero type 2 is answered before the gun lookup, so even an id that is no gun logs nothing for
    // it.
    if (heroType == 2)
        return kHero2MuzzleDistance;
    const GunFigures& gun = GunFiguresOf(id);
    // The array has entries for hero types 0 and 1 only; other values must not index it.
    return heroType == 0 || heroType == 1 ? gun.muzzleDistance[heroType] : 0;
}

int MuzzleHeight(int id, int heroType) {
    if (heroType == 2)
        return kHero2MuzzleHeight;
    const GunFigures& gun = GunFiguresOf(id);
    return heroType == 0 || heroType == 1 ? gun.muzzleHeight[heroType] : 0;
}

int FireAction(int id, int heroType) {
    if (heroType == 2)
        return kHero2FireAction;
    return GunFiguresOf(id).fireAction;
}

std::string BulletSprite(int id) {
    const GunFigures* gun = findGun(id);
    if (gun == nullptr || !gun->bulletSprite)
        return {};
    return "bullet/" + std::to_string(id) + "/3.png";
}

const char* CasingPicture(int id) {
    return id == 8 ? "shortgunshell.png" : "shells.png";
}

int MeleeHitWidth(int heroType) {
    return heroType == 2 ? kHero2MeleeHitWidth : kMeleeHitWidth;
}
int MeleeHitHeight(int heroType) {
    return heroType == 2 ? kHero2MeleeHitHeight : kMeleeHitHeight;
}

const char* MeleeSwingSound(int id) {
    switch (id) {
        case 13:
            return "MS4/8Cut.mp3";
        case 6:
            return "MS4/5Cut.mp3";
        case 2:
            return "MS/Sound/EfCut.mp3";
        default:
            return "";
    }
}

const MeleeMovements& MeleeMovementsOf(int id) {
    if (id == 6)
        return kMeleeMovements6;
    if (id == 13)
        return kMeleeMovements13;
    return kMeleeMovementsDefault;
}

int Hero2SwingMovement(int bladeLevel) {
    // Levels 1 to 3 give 17 to 19; level 0 gives 12, the swing entry of kMeleeMovementsDefault.
    return bladeLevel > 0 ? 16 + bladeLevel : 12;
}

}  // namespace WeaponCatalogue
