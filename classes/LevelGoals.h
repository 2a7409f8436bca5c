#pragma once
// The star goals of the world levels: three slots of (goal type, value, monster filter) for each
// level 0..30. The level loads its row when it is built; the resource generator draws the goal
// pictures ("Tile/QuestionInfo/<3 x level + slot>.png") from the same rows, so a goal and its
// picture cannot drift apart. Boss levels (5, 11, 17, 23, 29) and level 30 carry no goals; their
// result shows the boss stamp instead of stars. Rows 24..28 are ours
// (docs/decisions/outcome.md).

#include <array>
#include <cstddef>

namespace LevelGoals {

// Goal types; the controller's per-type arrays are indexed by them (1..7).
inline constexpr int kNone = 0;
inline constexpr int kTime = 1;        // finish within `value` seconds
inline constexpr int kHealBoxes = 2;   // use fewer heal boxes than `value`
inline constexpr int kKills = 3;       // kill `value` monsters (of kind filter - 1 when set)
inline constexpr int kFinish = 4;      // finish the level
inline constexpr int kMoney = 5;       // collect `value` coins
inline constexpr int kHostage = 6;     // keep the companion's health at `value` or more
inline constexpr int kBladeKills = 7;  // kill `value` monsters with the blade
inline constexpr int kTypeSlots = 8;   // size of the per-type arrays (index 0 unused)

struct Goal {
    int type = kNone;
    int value = 0;
    int filter = 0;  // 0 any monster, else monster kind + 1
};

using Row = std::array<Goal, 3>;

inline constexpr int kLevelCount = 31;  // rows for levels 0..30

// clang-format off
inline constexpr std::array<Row, kLevelCount> kTable = {{
    /*  0 */ {{{1, 60, 0}, {3, 10, 0}, {4, 1, 0}}},
    /*  1 */ {{{1, 70, 0}, {5, 100, 0}, {4, 1, 0}}},
    /*  2 */ {{{6, 50, 0}, {5, 100, 0}, {4, 1, 0}}},
    /*  3 */ {{{1, 80, 0}, {7, 20, 0}, {4, 1, 0}}},
    /*  4 */ {{{1, 110, 0}, {7, 30, 0}, {4, 1, 0}}},
    /*  5 */ {},
    /*  6 */ {{{1, 90, 0}, {3, 25, 0}, {4, 1, 0}}},
    /*  7 */ {{{2, 2, 0}, {3, 30, 8}, {4, 1, 0}}},
    /*  8 */ {{{1, 100, 0}, {5, 200, 0}, {4, 1, 0}}},
    /*  9 */ {{{1, 100, 0}, {2, 1, 0}, {4, 1, 0}}},
    /* 10 */ {{{1, 110, 0}, {7, 45, 0}, {4, 1, 0}}},
    /* 11 */ {},
    /* 12 */ {{{1, 80, 0}, {3, 25, 0}, {4, 1, 0}}},
    // The kill goal counts kind 7, the level's most frequent monster: the first table's kind 8
    // is a boss that never appears in this level, so its star could not be earned.
    /* 13 */ {{{2, 2, 0}, {3, 50, 8}, {4, 1, 0}}},
    /* 14 */ {{{1, 90, 0}, {7, 30, 0}, {4, 1, 0}}},
    /* 15 */ {{{6, 50, 0}, {5, 200, 0}, {4, 1, 0}}},
    /* 16 */ {{{1, 100, 0}, {3, 60, 0}, {4, 1, 0}}},
    /* 17 */ {},
    /* 18 */ {{{1, 70, 0}, {3, 25, 0}, {4, 1, 0}}},
    /* 19 */ {{{6, 50, 0}, {5, 200, 0}, {4, 1, 0}}},
    /* 20 */ {{{1, 80, 0}, {7, 45, 0}, {4, 1, 0}}},
    /* 21 */ {{{1, 60, 0}, {2, 1, 0}, {4, 1, 0}}},
    /* 22 */ {{{1, 90, 0}, {3, 60, 0}, {4, 1, 0}}},
    /* 23 */ {},
    /* 24 */ {{{1, 70, 0}, {3, 30, 0}, {4, 1, 0}}},
    /* 25 */ {{{1, 80, 0}, {5, 250, 0}, {4, 1, 0}}},
    /* 26 */ {{{1, 90, 0}, {7, 50, 0}, {4, 1, 0}}},
    /* 27 */ {{{1, 90, 0}, {2, 1, 0}, {4, 1, 0}}},
    /* 28 */ {{{1, 100, 0}, {3, 70, 0}, {4, 1, 0}}},
    /* 29 */ {},
    /* 30 */ {},
}};
// clang-format on

// The row of `level`; levels without a row (the tutorial, 31 and above) have no goals.
constexpr Row RowOf(int level) {
    if (level < 0 || level >= kLevelCount)
        return Row{};
    return kTable[static_cast<std::size_t>(level)];
}

}  // namespace LevelGoals
