/*
 * Checks the prize catalogue against literal rows, then how its records are used: which types
 * grant something, whether a fresh set of cells is independent of the catalogue, and what an index
 * outside it returns. The record's position doubles as its index throughout.
 */
#include "classes/WheelPrize.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(WheelPrize, CatalogueMatchesThePrintedRows) {
    // index, type, amount, tier, weight; rows 25-27 and 33-35 are printed as ranges.
    const int printed[kWheelPrizeCount][5] = {
        {0, 1, 10, 0, 100},  {1, 1, 50, 0, 100},  {2, 1, 100, 1, 40}, {3, 1, 200, 1, 30},
        {4, 1, 500, 2, 20},  {5, 1, 1000, 2, 10}, {6, 1, 2000, 3, 0}, {7, 1, 5000, 3, 0},
        {8, 2, 1, 0, 100},   {9, 2, 2, 0, 100},   {10, 2, 3, 1, 40},  {11, 2, 5, 1, 30},
        {12, 2, 10, 2, 20},  {13, 2, 20, 2, 10},  {14, 2, 30, 2, 5},  {15, 2, 50, 3, 0},
        {16, 2, 100, 3, 0},  {17, 3, 5, 2, 5},    {18, 3, 10, 3, 0},  {19, 4, 1, 0, 100},
        {20, 4, 2, 1, 20},   {21, 4, 3, 2, 10},   {22, 5, 1, 1, 5},   {23, 5, 2, 2, 1},
        {24, 5, 5, 3, 0},    {25, 6, 1, 6, 0},    {26, 6, 1, 6, 0},   {27, 6, 1, 6, 0},
        {28, 7, 1, 4, 0},    {29, 8, 1, 4, 0},    {30, 9, 1, 4, 0},   {31, 10, 1, 4, 0},
        {32, 11, 1, 5, 100}, {33, 6, 1, 6, 0},    {34, 6, 1, 6, 0},   {35, 6, 1, 6, 0},
    };
    for (int i = 0; i < kWheelPrizeCount; ++i) {
        // Column 0 repeats the loop index, so a record stored out of place fails even if its other
        // values are right. The taken mark must be 0 in the catalogue itself.
        const WheelPrizeRecord& r = WheelPrizeAt(i);
        EXPECT_EQ(r.index, printed[i][0]) << i;
        EXPECT_EQ(r.type, printed[i][1]) << i;
        EXPECT_EQ(r.amount, printed[i][2]) << i;
        EXPECT_EQ(r.tier, printed[i][3]) << i;
        EXPECT_EQ(r.weight, printed[i][4]) << i;
        EXPECT_EQ(r.taken, 0) << i;
    }
}

TEST(WheelPrize, ResultDrawRecordsAllGrantSomething) {
    // The result draw uses the first kResultDrawPrizeCount records, so a prize that grants nothing
    // must stay behind them.
    for (int i = 0; i < kResultDrawPrizeCount; ++i) {
        EXPECT_TRUE(PrizeGrantsSomething(WheelPrizeAt(i).type)) << i;
    }
    EXPECT_FALSE(PrizeGrantsSomething(WheelPrizeAt(28).type));  // a display prize
    EXPECT_TRUE(PrizeGrantsSomething(WheelPrizeAt(32).type));   // spin again
}

TEST(WheelPrize, FreshCopyStartsUntakenAndLeavesTheCatalogueAlone) {
    auto cells = FreshWheelPrizes();
    // Marking a cell must touch this copy alone; otherwise one round's taken cells would carry
    // over into the next.
    cells[5].taken = 1;
    auto again = FreshWheelPrizes();
    EXPECT_EQ(again[5].taken, 0);
    EXPECT_EQ(WheelPrizeAt(5).taken, 0);
    EXPECT_EQ(again[5].amount, 1000);
}

TEST(WheelPrize, IndexOutsideTheCatalogueGrantsNothing) {
    engine::LogLevel saved = engine::Log::level();
    engine::Log::setLevel(engine::LogLevel::Off);
    engine::Log::resetProblemCount();
    EXPECT_EQ(WheelPrizeAt(36).type, 0);
    EXPECT_EQ(WheelPrizeAt(-1).amount, 0);
    EXPECT_FALSE(PrizeGrantsSomething(WheelPrizeAt(36).type));
    // A lower bound is enough, so the test holds whether the repeated index 36 is counted once or
    // twice.
    EXPECT_GE(engine::Log::problemCount(), 1);
    engine::Log::setLevel(saved);
}

}  // namespace
