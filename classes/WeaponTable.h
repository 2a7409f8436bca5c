#pragma once
// The weapon catalogue: one row per weapon id 0..17 (0 the heal box, 1 the grenade, melee weapons
// 2, 6, 13, 14, 15, every other id a gun), the figures the shop shows, the per-gun and melee
// figures the level controller copies when a level starts, and the shop's price, upgrade and
// ammunition rules as pure functions of the profile values they need.
//
// The player's holdings (owned weapons, levels, bullets, equipped set) are the profile's; nothing
// here keeps state. `GameApp::WeaponIndex`, `WeaponSpeed` and `WeaponDamage` and the shop's
// `WeaponType`, `Exclusive`, `WeaponCanUse` and `WeaponOnSell` forward to the functions below.
// Every function taking an id accepts any int: an id outside 0..17 is logged once and yields the
// default named in its comment.

#include <array>
#include <span>
#include <string>

namespace WeaponCatalogue {

inline constexpr int kWeaponCount = 18;
inline constexpr int kMaxWeaponLevel = 3;  // an upgrade level of 3 is final

// Guns whose shots behave in a way of their own in the level.
inline constexpr int kFanGun = 5;         // three shots in a fan
inline constexpr int kBlastGun = 8;       // an invisible blast before the muzzle
inline constexpr int kSplitGun = 9;       // a shot that bursts into homing fragments
inline constexpr int kWobbleGun = 10;     // a shot that turns as it flies
inline constexpr int kFlamethrower = 12;  // a continuous flame
inline constexpr int kRowGun = 16;        // a row of shots, hitting on consecutive frames
inline constexpr int kMaxBullets = 999;
inline constexpr int kMaxHealBoxes = 3;  // the shop stops selling above 2 held
inline constexpr int kMaxGrenades = 10;  // ... and above 9 held
inline constexpr int kHealBoxId = 0;
inline constexpr int kGrenadeId = 1;
inline constexpr int kNoHero = -1;              // hero type of the consumables: usable by all
inline constexpr int kGrenadeShopDamage = 300;  // the shop's fixed damage figure of the grenade

enum class WeaponKind { HealBox, Grenade, Melee, Gun, Flame };
enum class Currency { Money, Medals };

// Display number of the hero armature's bone "shou1" (hand) or, from 20 on, 20 + the display of
// bone "dao" (blade); -1 for the consumables.
inline constexpr int kBladeDisplay = 20;

struct WeaponRow {
    WeaponKind kind = WeaponKind::HealBox;
    int heroType = kNoHero;  // the only hero type that may carry it
    int fireInterval = 0;    // frames between shots; a melee swing lives as long
    int baseDamage = 0;
    int damagePerLevel = 0;
    int price = 0;
    Currency currency = Currency::Money;
    int bulletPack = 0;       // bullets per ammunition pack
    int bulletPackPrice = 0;  // always money
    int displayIndex = -1;    // see kBladeDisplay
};

inline constexpr int hand(int display) {
    return display;
}
inline constexpr int blade(int display) {
    return kBladeDisplay + display;
}

// clang-format off
inline constexpr std::array<WeaponRow, kWeaponCount> kWeapons = {{
    // one row per id 0..17: kind, hero type, fire interval, base damage, damage per level,
    // price, currency, bullets per pack, pack price, display
    {WeaponKind::HealBox, kNoHero, 0,  8,   0,   300,   Currency::Money,  0,   300, -1},
    {WeaponKind::Grenade, kNoHero, 0,  300, 0,   260,   Currency::Money,  0,   260, -1},
    {WeaponKind::Melee,   0,       35, 50,  10,  100,   Currency::Money,  12,  100, blade(0)},
    {WeaponKind::Gun,     0,       12, 30,  10,  200,   Currency::Money,  7,   30,  hand(0)},
    {WeaponKind::Gun,     0,       4,  15,  10,  500,   Currency::Money,  30,  120, hand(1)},
    {WeaponKind::Gun,     2,       20, 40,  10,  1500,  Currency::Money,  40,  200, hand(2)},
    {WeaponKind::Melee,   0,       35, 150, 50,  600,   Currency::Medals, 30,  60,  blade(1)},
    {WeaponKind::Gun,     0,       8,  30,  10,  5200,  Currency::Money,  30,  240, hand(3)},
    {WeaponKind::Gun,     2,       25, 90,  20,  13500, Currency::Money,  50,  500, hand(4)},
    {WeaponKind::Gun,     0,       15, 60,  20,  36800, Currency::Money,  15,  300, hand(5)},
    {WeaponKind::Gun,     2,       10, 40,  10,  100,   Currency::Medals, 35,  280, hand(6)},
    {WeaponKind::Gun,     0,       5,  25,  10,  280,   Currency::Medals, 100, 500, hand(7)},
    {WeaponKind::Flame,   2,       4,  25,  10,  800,   Currency::Medals, 100, 800, hand(8)},
    {WeaponKind::Melee,   1,       35, 300, 100, 1200,  Currency::Medals, 100, 500, blade(2)},
    {WeaponKind::Melee,   1,       35, 60,  20,  30,    Currency::Medals, 0,   0,   blade(3)},
    {WeaponKind::Melee,   2,       35, 100, 20,  100,   Currency::Medals, 0,   0,   blade(10)},
    {WeaponKind::Gun,     1,       20, 150, 30,  350,   Currency::Medals, 45,  400, hand(9)},
    {WeaponKind::Gun,     1,       16, 100, 20,  50,    Currency::Medals, 35,  300, hand(10)},
}};
// clang-format on

// Ids in the order the shop lists them, four to a page.
inline constexpr std::array<int, kWeaponCount> kShopOrder = {
    0, 1, 2, 14, 15, 6, 13, 3, 4, 5, 7, 17, 8, 9, 10, 11, 16, 12,
};

// Presentation figures of the shop (the level uses the main table).
struct ShopFigures {
    int showSpeed = 0;
    int showPowerBase = 0;
    int showPowerStep = 0;
};

// clang-format off
inline constexpr std::array<ShopFigures, kWeaponCount> kShopFigures = {{
    {0, 0, 0},      {0, 300, 0},     {36, 100, 30},  {72, 120, 48},  {240, 200, 60},
    {90, 240, 96},  {36, 400, 160},  {180, 320, 144}, {72, 360, 108}, {120, 400, 120},
    {180, 450, 135}, {360, 450, 135}, {450, 500, 150}, {36, 620, 186}, {36, 600, 240},
    {36, 150, 45},  {72, 550, 220},  {90, 350, 140},
}};
// clang-format on

// What the level controller takes for the equipped gun.
struct GunFigures {
    int fireEffect = -1;  // handed to the avatar's fire operation; -1 no muzzle flash
    int hitWidth = 0;
    int hitHeight = 0;
    bool bulletSprite = false;  // "bullet/<id>/3.png"; without one the attack is a bare hit box
    bool pierces = false;
    bool ejectsCasings = false;
    int muzzleDistance[2] = {0, 0};  // hero types 0 and 1; 0 where a hero never carries the gun
    int muzzleHeight[2] = {0, 0};
    int fireAction = 0;  // hero action (1-based) of a shot, heroes 0 and 1
};

struct GunRow {
    int id;
    GunFigures figures;
};

// clang-format off
inline constexpr std::array<GunRow, 11> kGuns = {{
    // id  effect  hit box   sprite pierce casings  distance   height    action
    {3, {6, 20, 5, true, false, true, {55, 40}, {59, 59}, 6}},
    {4, {5, 20, 5, true, false, true, {51, 37}, {54, 54}, 20}},
    {5, {4, 20, 5, true, false, true, {57, 44}, {53, 53}, 20}},
    {7, {0, 20, 5, true, false, true, {54, 48}, {56, 56}, 20}},
    {8, {2, 10, 120, false, true, true, {58, 41}, {46, 51}, 6}},
    {9, {1, 20, 5, true, false, true, {50, 32}, {41, 46}, 21}},
    {10, {3, 20, 5, true, true, false, {60, 49}, {59, 59}, 20}},
    {11, {7, 20, 5, true, true, true, {72, 53}, {44, 51}, 21}},
    {12, {-1, 270, 90, false, true, false, {44, 32}, {20, 20}, 21}},
    {16, {8, 20, 5, true, false, false, {0, 48}, {0, 53}, 6}},
    {17, {8, 20, 5, true, false, false, {0, 48}, {0, 56}, 6}},
}};
// clang-format on

// Hero type 2 aims every gun from the same muzzle and fires with the same action.
inline constexpr int kHero2MuzzleDistance = 42;
inline constexpr int kHero2MuzzleHeight = 60;
inline constexpr int kHero2FireAction = 6;

// Melee: the swing's hit box, and the seven hero movements played while the weapon is in hand
// (the fifth is the swing).
inline constexpr int kMeleeHitWidth = 135;
inline constexpr int kMeleeHitHeight = 60;
inline constexpr int kHero2MeleeHitWidth = 300;
inline constexpr int kHero2MeleeHitHeight = 30;
inline constexpr int kTutorialMeleeDamageFactor = 2;

using MeleeMovements = std::array<int, 7>;
inline constexpr MeleeMovements kMeleeMovementsDefault = {8, 9, 10, 11, 12, 14, 16};  // 2, 14, 15
inline constexpr MeleeMovements kMeleeMovements6 = {22, 23, 24, 25, 26, 27, 28};
inline constexpr MeleeMovements kMeleeMovements13 = {29, 30, 31, 32, 33, 34, 35};

// ---- catalogue columns -----------------------------------------------------------------------
const WeaponRow& WeaponRowOf(int id);  // default: an all-zero heal-box row
WeaponKind WeaponKindOf(int id);       // default HealBox
int WeaponIndex(int id);               // display index; -1 below 2 or above 17
int WeaponSpeed(int id);               // fire interval; default 0
int WeaponDamage(int id, int level);   // base + per level x level; default 0
// The profile's level array indexed by id (only when both are in range).
int WeaponDamage(int id, std::span<const int> levels);
int WeaponPrice(int id);          // default 0
Currency WeaponCurrency(int id);  // default Money
int BulletPack(int id);           // default 0
int BulletPackPrice(int id);      // default 0
int ShowSpeed(int id);            // default 0
int ShowPowerBase(int id);        // default 0
int ShowPowerStep(int id);        // default 0
int ShopOrder(int position);      // id at a list position 0..17; default 0

bool IsMelee(int id);  // ids 2, 6, 13, 14, 15
bool IsGun(int id);    // ids 3..17 that are not melee

// ---- hero restriction (the shop's helpers) ---------------------------------------------------
int WeaponType(int id);                   // 0 heal box, 1 grenade, 2 melee, 3 gun (any id > 15)
int Exclusive(int id);                    // owning hero type for ids 2..17, else -1
int WeaponCanUse(int id, int heroType);   // 1 for ids 0, 1 and the hero's own ids, else 0
bool WeaponOnSell(int id, int onSellId);  // id is today's offer (profile's s_ShopOnSell[0])

// ---- shop figures ----------------------------------------------------------------------------
int ShopSpeedFigure(int id, int level);  // integer part of (1 + 0.2 level) x ShowSpeed
int ShopPowerFigure(int id, int level);  // ShowPowerBase + ShowPowerStep x level

// ---- prices, upgrades, ammunition ------------------------------------------------------------
int PurchasePrice(int id, bool onSale);  // price, or 4 x price / 5 on sale
// Next upgrade price of a weapon at `level`; with owned = false the figure shown before
// purchase. price x (level + owned + 2) / 2, or x 4 x (level + owned + 2) / 10 on sale.
int UpgradePrice(int id, int level, bool owned, bool onSale);
bool CanUpgrade(int id, bool owned, int level);  // owned weapon (id >= 2) below level 3
// The price a shop entry shows: purchase price for the consumables and weapons not owned, the
// next upgrade price for an owned weapon, 0 once it is at its final level.
int ShownPrice(int id, bool owned, int level, bool onSale);
bool CanBuyHealBox(int held);  // held <= 2
bool CanBuyGrenade(int held);  // held <= 9
// Bullets a weapon comes with when bought: BulletPack x 3 below id 11, x 2 from 11 on.
int StartingBullets(int id);
bool CanBuyAmmunition(int bullets);  // bullets <= 998
// Bullets after buying `packs` packs, clamped to 999 (unchanged when buying is not allowed).
int BulletsAfterPurchase(int id, int bullets, int packs);
// Packs that fill up the gun: (999 - bullets) / BulletPack + 1; 0 at 999 or for a packless id.
int FillUpPacks(int id, int bullets);

// ---- what the level controller takes ---------------------------------------------------------
const GunFigures& GunFiguresOf(int id);  // default: no flash, empty hit box (logged once)
int MuzzleDistance(int id, int heroType);
int MuzzleHeight(int id, int heroType);
int FireAction(int id, int heroType);
// "bullet/<id>/3.png", or "" for guns without a bullet sprite (8, 12) and non-guns.
std::string BulletSprite(int id);
const char* CasingPicture(int id);  // "shortgunshell.png" for gun 8, "shells.png" otherwise
int MeleeHitWidth(int heroType);
int MeleeHitHeight(int heroType);
const char* MeleeSwingSound(int id);  // "" for melee weapons without one
const MeleeMovements& MeleeMovementsOf(int id);
// The movement hero type 2 swings with: 12 while its blade (15) is at level 0, else 16 + level.
int Hero2SwingMovement(int bladeLevel);

}  // namespace WeaponCatalogue
