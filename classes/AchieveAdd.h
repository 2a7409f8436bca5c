#pragma once
// The 59 achievements: their counting rules and the two constant tables (need and medal reward).
// Progress lives in the profile (GameApp::s_AchieveNum, s_Achieve and the per-stage arrays);
// nothing here saves: the level saves every counter when it ends, the board saves a claim.
//
// Families share one kind of progress; any index of a family may be passed to Add:
//   0-3 blade kills, 4-7 gun kills, 8-11 grenades, 40-43 / 44-47 / 48-51 skills of the first,
//   second and third hero, 52-54 keys (each member its own counter, stopping at its need);
//   12-15 money held, 16-20 perfect clears, 21-25 clears without firing, 26-27 / 28-29 clears
//   with the second / third hero, 30-33 stars, 34-39 a world's last stage cleared (measured from
//   the profile when shown); 55-58 the best combo ever (a maximum).

#include <array>

class AchieveAdd {
public:
    static constexpr int kCount = 59;

    static constexpr std::array<int, kCount> kNeed = {
        10,   100,   1000,  10000,  50, 500, 5000, 50000, 10, 50, 200, 500,  // kills, grenades
        5000, 20000, 50000, 200000,                                          // money
        1,    5,     10,    15,     25, 1,   5,    10,    15, 25,            // perfect, no shot
        10,   20,    10,    20,                                              // second, third hero
        10,   20,    40,    75,                                              // stars
        1,    1,     1,     1,      1,  1,                                   // worlds cleared
        1,    10,    50,    200,    1,  10,  50,   200,   1,  10, 50,  200,  // skills
        1,    5,     10,                                                     // keys
        3,    10,    20,    50};                                             // best combo
    static constexpr std::array<int, kCount> kMedal = {
        5,  10, 15, 20, 5,  10, 15, 20, 5,  10, 15, 20,  // kills, grenades
        5,  10, 15, 30,                                  // money
        5,  10, 15, 20, 50, 5,  10, 15, 20, 50,          // perfect, no shot
        20, 40, 30, 60,                                  // second, third hero
        5,  10, 20, 30,                                  // stars
        5,  10, 15, 20, 25, 30,                          // worlds cleared
        5,  10, 20, 30, 10, 15, 25, 40, 15, 25, 40, 60,  // skills
        5,  10, 20,                                      // keys
        5,  10, 15, 20};                                 // best combo

    // One event of the family `type` belongs to; `value` is read by the combo family only,
    // `stage` by the per-stage families only (a stage outside 0..35 counts nothing).
    static void Add(int type, int value, int stage);
    // The progress shown for `index`: the need once claimed, else the measure, never above the
    // need. An index outside 0..58 shows 0.
    static int GetNumNow(int index);
    static int GetNumNeed(int index);
    static int GetMedal(int index);

    // The board's percentage of `index`: 0 without a need, else progress * 100 / need.
    static int Percent(int index);
    // Complete (the progress reached the need) and the reward not yet claimed.
    static bool Claimable(int index);
    // Claims the reward of a complete achievement: marks it, adds its medals and saves both.
    // False (and nothing changes) when it is not complete or already claimed.
    static bool Claim(int index);
};
