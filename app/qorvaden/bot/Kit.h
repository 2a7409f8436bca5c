#pragma once
// The kit of a player who got this far: what a standard hero carries into a level of a world
// after spending, in the weapon shop, the money the levels before it pay. A fresh profile holds
// a first-run player's start weapons, which nobody takes to the last chapter; `--kit` puts this
// kit into the profile before the level starts, as `profile set` lines would. The rows and how
// they were reckoned are in docs/automation.md ("The kit").

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace qorvaden::bot {

struct KitRow {
    int earned;      // money the levels before the world pay (the bot's median)
    int spent;       // kitSpent of the world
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

// What the shop has charged a player for the kit of `world`, from the first-run profile (blade
// 2 and gun 3 at level 0, 100 bullets, three heal boxes, no grenade) on: the weapons and
// upgrades of the world's row, and the supplies of its row and of every row before (those were
// used up in their worlds).
int kitSpent(int world);

// The profile values (key, value) that make the kit of `level`'s world.
std::vector<std::pair<std::string, std::string>> kitProfile(int level);

}  // namespace qorvaden::bot
