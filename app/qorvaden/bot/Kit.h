#pragma once
// The kit of a player who got this far: what a standard hero carries into a level of a world
// when he has used the weapon shop on the way. A fresh profile holds a first-run player's start
// weapons, which nobody who has seen the shop takes to the last chapter: the first run's purse
// (millions of money, tens of thousands of medals) buys any weapon on the first day. The kit
// follows a player who buys the next better gun and blade as the worlds get harder. `--kit` puts
// it into the profile before the level starts, as `profile set` lines would. The rows are in
// docs/automation.md ("The kit").

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace qorvaden::bot {

struct KitRow {
    int blade;       // weapon id in slot 0
    int bladeLevel;  // upgrade level 0..3
    int gun;         // weapon id in slot 1
    int gunLevel;
    int bullets;
    int healBoxes;
    int grenades;
};

inline constexpr int kKitWorlds = 5;

// One row a world (levels 6w .. 6w + 5); the levels after the last world take its row.
extern const std::array<KitRow, kKitWorlds> kKit;

// The world whose kit a level gets: level / 6, the tutorial the first and every level past the
// last world the last.
int kitWorld(int level);

// What the shop has charged, in money and in medals, for the kit of `world` and the supplies of
// the worlds before it (used up there), from the first-run profile on (blade 2 and gun 3 at
// level 0, 100 bullets, three heal boxes, no grenade).
struct KitCost {
    int money = 0;
    int medals = 0;
};
KitCost kitCost(int world);

// The profile values (key, value) that make the kit of `level`'s world.
std::vector<std::pair<std::string, std::string>> kitProfile(int level);

}  // namespace qorvaden::bot
