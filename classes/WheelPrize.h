#pragma once
// The prize catalogue shared by the daily login wheel and the result screen's prize draw: 36
// records of six integers. The result screen draws from records 0..23 and reads only type and
// amount; the wheel uses every column and sets the taken flag on its own copy while it fills the
// day's cells (FreshWheelPrizes), so the catalogue itself never changes.

#include <array>

struct WheelPrizeRecord {
    int index = 0;
    int type = 0;  // PrizeType
    int amount = 0;
    int tier = 0;
    int weight = 0;  // percent, 0..100
    int taken = 0;   // 1 while the wheel has placed it on a cell
};

enum PrizeType : int {
    kPrizeMoney = 1,
    kPrizeMedals = 2,
    kPrizeGrenades = 3,
    kPrizeHealBoxes = 4,
    kPrizeSkillCharges = 5,
    kPrizeDisplayFirst = 6,  // 6..10 are shown but grant nothing
    kPrizeDisplayLast = 10,
    kPrizeSpinAgain = 11,
};

inline constexpr int kWheelPrizeCount = 36;
inline constexpr int kResultDrawPrizeCount = 24;  // records 0..23

// clang-format off
inline constexpr std::array<WheelPrizeRecord, kWheelPrizeCount> WheelPrize = {{
    {0, 1, 10, 0, 100, 0},   {1, 1, 50, 0, 100, 0},   {2, 1, 100, 1, 40, 0},
    {3, 1, 200, 1, 30, 0},   {4, 1, 500, 2, 20, 0},   {5, 1, 1000, 2, 10, 0},
    {6, 1, 2000, 3, 0, 0},   {7, 1, 5000, 3, 0, 0},   {8, 2, 1, 0, 100, 0},
    {9, 2, 2, 0, 100, 0},    {10, 2, 3, 1, 40, 0},    {11, 2, 5, 1, 30, 0},
    {12, 2, 10, 2, 20, 0},   {13, 2, 20, 2, 10, 0},   {14, 2, 30, 2, 5, 0},
    {15, 2, 50, 3, 0, 0},    {16, 2, 100, 3, 0, 0},   {17, 3, 5, 2, 5, 0},
    {18, 3, 10, 3, 0, 0},    {19, 4, 1, 0, 100, 0},   {20, 4, 2, 1, 20, 0},
    {21, 4, 3, 2, 10, 0},    {22, 5, 1, 1, 5, 0},     {23, 5, 2, 2, 1, 0},
    {24, 5, 5, 3, 0, 0},     {25, 6, 1, 6, 0, 0},     {26, 6, 1, 6, 0, 0},
    {27, 6, 1, 6, 0, 0},     {28, 7, 1, 4, 0, 0},     {29, 8, 1, 4, 0, 0},
    {30, 9, 1, 4, 0, 0},     {31, 10, 1, 4, 0, 0},    {32, 11, 1, 5, 100, 0},
    {33, 6, 1, 6, 0, 0},     {34, 6, 1, 6, 0, 0},     {35, 6, 1, 6, 0, 0},
}};
// clang-format on

// Record `index`; an index outside 0..35 is logged once and yields an all-zero record (type 0,
// which grants nothing).
const WheelPrizeRecord& WheelPrizeAt(int index);
// A working copy for one drawing of the wheel's cells, every taken flag clear.
std::array<WheelPrizeRecord, kWheelPrizeCount> FreshWheelPrizes();
// True for the types that add something to the profile (1..5) or spin again (11).
bool PrizeGrantsSomething(int type);
