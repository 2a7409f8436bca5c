// The achievement counters: families, needs, rewards, the progress the board shows and claiming.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "classes/AchieveAdd.h"
#include "classes/GameApp.h"
#include "classes/ccbLoginMenu.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace {

// Gives each test an in-memory store and an empty profile. GameApp keeps both in static members,
// so progress left behind would leak into the next test; this is why the profile is reset both
// before and after.
class Achieve : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<engine::MemoryKeyValueStore>();
        GameApp::SetStore(store);
        GameApp::ResetProfile();
        // No progress at all: the start-up money would complete the money achievements.
        GameApp::s_Money = 0;
    }
    void TearDown() override {
        GameApp::SetStore(nullptr);
        GameApp::ResetProfile();
    }
    // Held here as well as handed to GameApp, so that a test can read back what a claim has saved.
    std::shared_ptr<engine::MemoryKeyValueStore> store;
};

TEST_F(Achieve, TheTablesHoldTheNeedsAndRewardsOfEveryRow) {
    struct Row {
        int index, need, medals;
    };
    const Row rows[] = {{0, 10, 5},       {3, 10000, 20}, {7, 50000, 20}, {11, 500, 20},
                        {15, 200000, 30}, {20, 25, 50},   {25, 25, 50},   {27, 20, 40},
                        {29, 20, 60},     {33, 75, 30},   {39, 1, 30},    {43, 200, 30},
                        {47, 200, 40},    {51, 200, 60},  {54, 10, 20},   {58, 50, 20}};
    for (const Row& row : rows) {
        EXPECT_EQ(AchieveAdd::GetNumNeed(row.index), row.need) << row.index;
        EXPECT_EQ(AchieveAdd::GetMedal(row.index), row.medals) << row.index;
    }
    // 59 and -1 lie outside the rows; such an index must give 0.
    EXPECT_EQ(AchieveAdd::GetNumNeed(59), 0);
    EXPECT_EQ(AchieveAdd::GetMedal(-1), 0);
    EXPECT_EQ(AchieveAdd::GetNumNow(59), 0);
}

// Any member of a counted family counts for all of its members, each stopping at its own need.
TEST_F(Achieve, CountingReachesEachNeedExactlyOnce) {
    struct Family {
        int type, first, last;
    };
    // type is the number passed to Add; first and last bound the rows it must move. The first
    // family appears twice, entered through two different members.
    const Family families[] = {{1, 0, 3},    {2, 0, 3},    {5, 4, 7},    {8, 8, 11},
                               {41, 40, 43}, {45, 44, 47}, {49, 48, 51}, {53, 52, 54}};
    for (const Family& f : families) {
        GameApp::ResetProfile();
        const int firstNeed = AchieveAdd::GetNumNeed(f.first);
        // Row 0 needs 10: nine calls leave it one short, the tenth completes it, and 30 more leave
        // it at 10 while the other members reach 40. The check of those members relies on their
        // needs being at least four times the first one.
        for (int n = 0; n < firstNeed - 1; ++n) AchieveAdd::Add(f.type, 0, 0);
        EXPECT_FALSE(AchieveAdd::Claimable(f.first)) << f.type << ": one short";
        AchieveAdd::Add(f.type, 0, 0);
        EXPECT_TRUE(AchieveAdd::Claimable(f.first)) << f.type;
        for (int n = 0; n < 3 * firstNeed; ++n) AchieveAdd::Add(f.type, 0, 0);
        EXPECT_EQ(GameApp::s_AchieveNum[f.first], firstNeed) << f.type << ": stops at its need";
        for (int i = f.first + 1; i <= f.last; ++i)
            EXPECT_EQ(GameApp::s_AchieveNum[i], 4 * firstNeed) << f.type << " member " << i;
        // Rows outside the family must stay at 0, which catches a count that spills into a
        // neighbouring family.
        for (int i = 0; i < AchieveAdd::kCount; ++i) {
            if (i < f.first || i > f.last) {
                EXPECT_EQ(GameApp::s_AchieveNum[i], 0) << f.type << ": not counted by " << i;
            }
        }
    }
}

TEST_F(Achieve, AStageRecordCountsOnceAndOnlyForItsFamily) {
    struct Case {
        int type;
        int* flags;
        int shown;  // the family's first member
    };
    const Case cases[] = {{17, GameApp::s_LevelPerfect, 16},
                          {22, GameApp::s_LevelUnfire, 21},
                          {26, GameApp::s_LevelHero2, 26},
                          {28, GameApp::s_LevelHero3, 28}};
    for (const Case& c : cases) {
        GameApp::ResetProfile();
        // The third argument is the stage, from 0 to 35, and sets one flag. Progress is the number
        // of flags set, so stage 4 twice gives 1, and stage 7 raises it to 2.
        AchieveAdd::Add(c.type, 0, 4);
        AchieveAdd::Add(c.type, 0, 4);
        AchieveAdd::Add(c.type, 0, 36);  // outside the stages: nothing
        AchieveAdd::Add(c.type, 0, -1);
        EXPECT_EQ(c.flags[4], 1) << c.type;
        EXPECT_EQ(AchieveAdd::GetNumNow(c.shown + 1), 1) << c.type << ": the stage counts once";
        AchieveAdd::Add(c.type, 0, 7);
        EXPECT_EQ(AchieveAdd::GetNumNow(c.shown + 1), 2) << c.type;
    }
    // The last pass of the loop reset the profile and recorded stage 7 for type 28 only, so a flag
    // here would mean that it wrote into another family's array.
    EXPECT_EQ(GameApp::s_LevelPerfect[7], 0) << "each family keeps its own flags";
}

TEST_F(Achieve, TheBestComboKeepsTheMaximumCappedPerMember) {
    // The second argument is the combo reached. It replaces a lower best instead of adding to it,
    // and each row caps it at its own need: 7 shows as 3 in row 55, but as 7 in the rows that need
    // more.
    AchieveAdd::Add(56, 5, 0);
    AchieveAdd::Add(56, 7, 0);
    EXPECT_EQ(GameApp::s_AchieveNum[55], 3);
    EXPECT_EQ(GameApp::s_AchieveNum[56], 7);
    EXPECT_EQ(GameApp::s_AchieveNum[57], 7);
    EXPECT_EQ(GameApp::s_AchieveNum[58], 7);
    AchieveAdd::Add(56, 6, 0);
    EXPECT_EQ(GameApp::s_AchieveNum[58], 7) << "a lower combo changes nothing";
    // 60 is above all four needs, so each row ends at its cap.
    AchieveAdd::Add(58, 60, 0);
    EXPECT_EQ(GameApp::s_AchieveNum[55], 3);
    EXPECT_EQ(GameApp::s_AchieveNum[56], 10);
    EXPECT_EQ(GameApp::s_AchieveNum[57], 20);
    EXPECT_EQ(GameApp::s_AchieveNum[58], 50);
}

TEST_F(Achieve, MeasuredProgressFollowsTheProfileUntilClaimed) {
    // Measured rows read the profile directly and need no call to Add. Completing one is not
    // remembered: if the money is spent before the claim, the row falls back, as row 13 does
    // below.
    GameApp::s_Money = 20000;
    EXPECT_TRUE(AchieveAdd::Claimable(12));
    EXPECT_TRUE(AchieveAdd::Claimable(13));
    EXPECT_EQ(AchieveAdd::GetNumNow(14), 20000);
    ASSERT_TRUE(AchieveAdd::Claim(12));
    GameApp::s_Money = 100;  // spent before claiming 13
    EXPECT_EQ(AchieveAdd::GetNumNow(12), 5000) << "a claimed row shows its need";
    EXPECT_EQ(AchieveAdd::GetNumNow(13), 100);
    EXPECT_FALSE(AchieveAdd::Claimable(13));

    // Stars are summed over the stages: 3 + 3 + 4 gives 10, seen by both rows 30 and 31.
    GameApp::s_LevelStar[0] = 3;
    GameApp::s_LevelStar[35] = 3;
    GameApp::s_LevelStar[10] = 4;
    EXPECT_EQ(AchieveAdd::GetNumNow(30), 10);
    EXPECT_TRUE(AchieveAdd::Claimable(30));
    EXPECT_EQ(AchieveAdd::GetNumNow(31), 10);

    // 2 stands for a cleared stage, 1 for one that is only open. Row 34 looks at stage 5 alone, so
    // clearing the later stage 11 does not help it.
    GameApp::s_LevelOpen[11] = 2;
    GameApp::s_LevelOpen[5] = 1;
    EXPECT_EQ(AchieveAdd::GetNumNow(34), 0) << "stage 5 is open, not cleared";
    EXPECT_EQ(AchieveAdd::GetNumNow(35), 1) << "stage 11 cleared";
    GameApp::s_LevelOpen[35] = 2;
    EXPECT_EQ(AchieveAdd::GetNumNow(39), 1);
}

TEST_F(Achieve, AClaimTakesTheRewardOnceAndOnlyWhenComplete) {
    const int medals = GameApp::s_Medal = 40;
    EXPECT_FALSE(AchieveAdd::Claim(0)) << "not complete";
    EXPECT_EQ(GameApp::s_Medal, medals);
    EXPECT_EQ(GameApp::s_Achieve[0], 0);
    // A refused claim must leave no trace in the store either.
    EXPECT_EQ(store->get("m0"), "");

    for (int n = 0; n < 10; ++n) AchieveAdd::Add(1, 0, 0);
    ASSERT_TRUE(AchieveAdd::Claim(0));
    EXPECT_EQ(GameApp::s_Medal, medals + 5);
    // The claim is saved at once: m0 marks row 0 as claimed, n0 holds its count and b holds the
    // medals, here 45.
    EXPECT_EQ(store->get("m0"), "1");
    EXPECT_EQ(store->get("n0"), "10");
    EXPECT_EQ(store->get("b"), std::to_string(medals + 5));
    EXPECT_FALSE(AchieveAdd::Claim(0)) << "a second claim";
    EXPECT_EQ(GameApp::s_Medal, medals + 5);
    EXPECT_FALSE(AchieveAdd::Claim(59));
    EXPECT_FALSE(AchieveAdd::Claim(-1));
}

TEST_F(Achieve, ThePercentageFillsTheBarOnlyWhenComplete) {
    struct Case {
        int kills;
        int percent;
        int bar;
    };
    // Achievement 1 needs 100 blade kills.
    const Case cases[] = {{0, 0, 0},    {1, 1, 0},       {50, 50, 48},
                          {99, 99, 95}, {100, 100, 100}, {250, 100, 100}};
    for (const Case& c : cases) {
        GameApp::ResetProfile();
        for (int n = 0; n < c.kills; ++n) AchieveAdd::Add(1, 0, 0);
        // The counter stops at the need, so 250 kills still give 100 percent.
        EXPECT_EQ(AchieveAdd::Percent(1), c.percent) << c.kills;
        // The bar runs behind the percentage until the end: 50 percent shows as 48 and 99 as 95,
        // so a row that is nearly complete does not look full.
        EXPECT_EQ(ccbLoginMenu::BoardBarPercent(1), c.bar) << c.kills;
    }
}

}  // namespace
