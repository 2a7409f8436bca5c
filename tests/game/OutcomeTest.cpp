// The level's outcome: star goals, the end test's delays, Win and Lose with the profile they
// write, the result panel's count-up and the reward panel's offers and prize draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "CombatFixture.h"
#include "classes/LevelGoals.h"
#include "classes/WheelPrize.h"
#include "classes/ccbGameoverMenu.h"
#include "classes/ccbGetItemLayer.h"
#include "classes/ccbGetPrizeLayer.h"
#include "engine/ui/DigitLabel.h"

namespace {

using combattest::CombatTest;
using leveltest::LevelTest;

TEST(LevelGoals, EveryWorldLevelButTheBossesCarriesThreeGoalsAndTheBossesNone) {
    for (int level = 0; level < LevelGoals::kLevelCount; ++level) {
        const LevelGoals::Row row = LevelGoals::RowOf(level);
        // The last level of each six is a boss level (5, 11, 17 and so on), and level 30 is one
        // besides, although 30 % 6 is 0.
        const bool boss = level % 6 == 5 || level == 30;
        for (const LevelGoals::Goal& goal : row) {
            if (boss) {
                EXPECT_EQ(goal.type, LevelGoals::kNone) << "level " << level;
            } else {
                EXPECT_GE(goal.type, LevelGoals::kTime) << "level " << level;
                // The type is used as an index into the level's per-type arrays, so it has to stay
                // below kTypeSlots.
                EXPECT_LT(goal.type, LevelGoals::kTypeSlots) << "level " << level;
                EXPECT_GT(goal.value, 0) << "level " << level;
            }
        }
    }
    // No kill goal names a boss kind (5, 8, 12, 13, 14, 17), which would make it unreachable.
    for (int level = 0; level < LevelGoals::kLevelCount; ++level) {
        for (const LevelGoals::Goal& goal : LevelGoals::RowOf(level)) {
            // A filter holds the kind plus one, so a filter of 0 becomes -1 and matches no boss.
            const int kind = goal.filter - 1;
            for (int boss : {5, 8, 12, 13, 14, 17}) EXPECT_NE(kind, boss) << "level " << level;
        }
    }
    // Filter 8 means kind 7, an ordinary monster; read without the offset it would look like boss
    // kind 8.
    EXPECT_EQ(LevelGoals::RowOf(13)[1].filter, 8);
    // Level numbers before and after the table get a row without goals.
    EXPECT_EQ(LevelGoals::RowOf(-2)[0].type, LevelGoals::kNone);
    EXPECT_EQ(LevelGoals::RowOf(49)[0].type, LevelGoals::kNone);
}

TEST_F(LevelTest, TheBladeKillGoalHasASlotOfItsOwn) {
    StartLevel(3);  // goal 7 of value 20
    EXPECT_EQ(game->m_aStarOn[7], 1);
    EXPECT_EQ(game->m_aStarValue[7], 20);
    // With one slot too few, the 20 would land in the array that follows, so its first entry must
    // still be 0.
    EXPECT_EQ(game->m_aStarValue2[0], 0) << "the last goal type spills into the next array";
}

TEST_F(LevelTest, ALevelLoadsItsGoalRowIntoThePerTypeArrays) {
    StartLevel(7);
    // m_aStarType keeps the row's order, while the arrays below are indexed by goal type:
    // m_aStarValue[3] belongs to type 3, which is second in the row.
    EXPECT_EQ(game->m_aStarType, (std::array<int, 3>{2, 3, 4}));
    EXPECT_EQ(game->m_aStarOn[2], 1);
    EXPECT_EQ(game->m_aStarValue[2], 2);
    EXPECT_EQ(game->m_aStarValue[3], 30);
    EXPECT_EQ(game->m_aStarValue2[3], 8);
    EXPECT_EQ(game->m_aStarOn[1], 0);
}

TEST_F(CombatTest, AKillGoalAddsItsStarOnceWhenItReachesZero) {
    Start({0, 2, 3, 200});
    game->m_aStarOn[3] = 1;
    game->m_aStarValue[3] = 2;
    game->m_aStarValue2[3] = 0;
    for (int kill = 0; kill < 4; ++kill) {
        MonsterInfomation* monster = Monster(0, 400.0f);
        // The damage is far above the 100 hit points of kind 0, so each call is one kill.
        game->MonsterBeAttack(monster, 100000, 1);
    }
    // The counter runs 2, 1, 0, -1, -2. The star belongs to the step that reaches 0, and the
    // counter goes on falling after it.
    EXPECT_EQ(game->m_aStarValue[3], -2);
    EXPECT_EQ(game->m_aStarDone[3], 1);
    EXPECT_EQ(game->m_iStar, 1) << "further kills add nothing";
}

TEST_F(LevelTest, OneAutomaticHealBoxUseLosesTheHealBoxGoalOfOne) {
    struct Case {
        bool automaticUse;
        int done;
    };
    // With a goal value of 1, no automatic use keeps the goal and a single one loses it. The goal
    // is read after Win.
    for (Case c : {Case{false, 1}, Case{true, 0}}) {
        StartLevel(9);  // goal 2 of value 1
        if (c.automaticUse)
            game->CountHealBoxUse(true);
        game->Win();
        EXPECT_EQ(game->m_aStarDone[2], c.done) << "automatic use " << c.automaticUse;
        EXPECT_EQ(game->m_iAutoHealBoxUsed, c.automaticUse ? 1 : 0);
        // Takes the finished level out of the scene before the next round starts another one.
        scene->removeAllChildren();
    }
}

TEST_F(LevelTest, BossLevelsRecordNoStarsAndShowTheBossStamp) {
    for (int level : {5, 11, 29}) {
        StartLevel(level);
        game->m_aStarOn[4] = 1;  // even a goal left active gives no star
        game->Win();
        EXPECT_EQ(game->m_iStar, 0) << "level " << level;
        EXPECT_EQ(GameApp::s_LevelStar[level], 0) << "level " << level;
        EXPECT_TRUE(game->BossResult()) << "level " << level;
        // The result shows the boss stamp, then the buttons and the reward panel.
        game->ShowStar();
        Frames(90);
        // The boss stamp counts as one shown item although m_iStar is 0.
        EXPECT_EQ(game->m_iStarShown, 1) << "level " << level;
        ASSERT_NE(game->m_pGetItemLayer, nullptr);
        EXPECT_TRUE(game->m_pGetItemLayer->IsOpen()) << "level " << level;
        scene->removeAllChildren();
    }
    StartLevel(4);
    EXPECT_FALSE(game->BossResult());
}

TEST_F(LevelTest, TheWinComesTenFramesAfterTheCountdownAndAHundredAfterTheMapEnd) {
    struct Case {
        int level;
        int delay;
    };
    // Level 7 is won when its countdown runs out, level 0 when the hero passes the end of the map,
    // so each needs its own state before WinCheck.
    for (Case c : {Case{7, 10}, Case{0, 100}}) {
        StartLevel(c.level);
        if (c.level == 7) {
            game->m_bLimitStart = false;
            game->m_iLimitLeft = 0;
            game->m_iLimitValue = 0;
        } else {
            game->m_iSubMapCount = 1;
            game->m_bRunOut = true;
            // One point beyond the last of the 800-wide screens.
            game->m_fHeroX = static_cast<float>(game->m_iMapNums) * 800.0f + 1.0f;
        }
        game->WinCheck();
        ASSERT_TRUE(game->m_bWin) << "level " << c.level;
        EXPECT_EQ(game->m_iWinDelay, c.delay) << "level " << c.level;
        game->m_bRunOut = false;
        int frames = 0;
        // WinCheck only sets the win and its delay; the outcome comes from stepping the delay
        // down. The limit of 200 makes a delay that never ends fail on the frame count instead of
        // hanging the test.
        while (!game->m_bOutcome && frames < 200) {
            game->WinDelayStep();
            ++frames;
        }
        EXPECT_EQ(frames, c.delay) << "level " << c.level;
        scene->removeAllChildren();
    }
}

TEST_F(LevelTest, WinningRecordsStarsOpensTheNextLevelAndCreditsMoneyAndTheComboBonus) {
    GameApp::s_Money = 1000;
    GameApp::s_LevelOpen[1] = 0;
    GameApp::s_LevelStar[0] = 0;
    StartLevel(0);
    // The money got and the money shown differ on purpose: a win credits the 250, and the shown
    // 200 must not appear in the sum.
    game->m_iMoneyGot = 250;
    game->m_iShownMoney = 200;
    game->m_iMaxCombo = 4;
    game->m_iKillNum = 12;
    game->StarGoalMet(3);
    game->Win();
    EXPECT_EQ(game->m_iStar, 3);  // time, kills, finish
    EXPECT_EQ(GameApp::s_LevelStar[0], 3);
    // 2 marks a cleared level, 1 one that is open but not yet won.
    EXPECT_EQ(GameApp::s_LevelOpen[0], 2);
    EXPECT_EQ(GameApp::s_LevelOpen[1], 1);
    // The combo bonus is 10 for each step of the best combo, so 4 gives 40 and the total is 1290.
    EXPECT_EQ(GameApp::s_Money, 1000 + 250 + 40);
    // Stored at once.
    GameApp::s_Money = 0;
    GameApp::s_LevelStar[0] = 0;
    GameApp::LoadAll();
    EXPECT_EQ(GameApp::s_Money, 1290);
    EXPECT_EQ(GameApp::s_LevelStar[0], 3);
    EXPECT_EQ(GameApp::s_LevelOpen[1], 1);
}

TEST_F(LevelTest, AReplayWithFewerStarsKeepsTheOldCount) {
    GameApp::s_LevelStar[0] = 3;
    StartLevel(0);
    game->m_iPlayMinute = 5;  // too slow for the time goal
    game->Win();
    // Too slow for the time goal and without the kills, the replay earns just the star for
    // finishing; the stored 3 is a best result and stays.
    EXPECT_EQ(game->m_iStar, 1);
    EXPECT_EQ(GameApp::s_LevelStar[0], 3);
}

TEST_F(LevelTest, ALossCreditsTheMoneyTheCounterShowed) {
    GameApp::s_Money = 500;
    StartLevel(0);
    game->m_iMoneyGot = 300;
    game->m_iShownMoney = 120;
    game->m_iMaxCombo = 2;
    game->Lose();
    // The shown 120 is credited, not the 300 got, plus 2 x 10 for the combo: 640 in all.
    EXPECT_EQ(GameApp::s_Money, 500 + 120 + 20);
    EXPECT_EQ(GameApp::s_LevelOpen[0], 1) << "a loss clears nothing";
}

TEST_F(LevelTest, WinningLevel29DoesNotOpenLevel30) {
    struct Case {
        int level;
        int nextOpen;
    };
    for (Case c : {Case{28, 1}, Case{29, 0}}) {
        // Closed beforehand, so a 1 afterwards must come from RecordResult. Level 28 opens 29,
        // whereas 29 is marked as cleared and opens nothing.
        GameApp::s_LevelOpen[c.level + 1] = 0;
        StartLevel(c.level);
        ccbGameoverMenu::RecordResult(*game, true);
        EXPECT_EQ(GameApp::s_LevelOpen[c.level + 1], c.nextOpen) << "level " << c.level;
        EXPECT_EQ(GameApp::s_LevelOpen[c.level], 2) << "level " << c.level;
        scene->removeAllChildren();
    }
}

TEST_F(LevelTest, WithoutAComboThePlusShowsZeroAndTheBonusEndsAtOnce) {
    StartLevel(0);
    game->m_iKillNum = 0;
    game->m_iMaxCombo = 0;
    game->m_iShownMoney = 0;
    game->Win();
    ccbGameoverMenu* panel = game->m_pGameoverMenu;
    panel->StartDigit(0.0f);
    int ticks = 0;
    engine::Node* plus = nullptr;
    // The plus sign appears only at a later stage of the count-up, so the panel is ticked until it
    // exists, with a limit in case it never does.
    while (plus == nullptr && ticks < 200) {
        panel->Timer(0.0f);
        plus = panel->getChildByTag(ccbGameoverMenu::kPlusTag);
        ++ticks;
    }
    ASSERT_NE(plus, nullptr);
    auto* bonus =
        dynamic_cast<engine::DigitLabel*>(plus->getChildByTag(ccbGameoverMenu::kMoneyTag));
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->getString(), "0");
    // The bonus is not counted in until AddOver has been called, even when it is 0.
    EXPECT_FALSE(panel->CountDone());
    panel->AddOver();
    panel->Timer(0.0f);
    EXPECT_TRUE(panel->CountDone()) << "the bonus of 0 is counted in one tick";
    EXPECT_EQ(panel->GetShownMoney(), 0);
}

TEST_F(LevelTest, TheCountUpReachesKillsComboAndMoneyWithBonus) {
    StartLevel(0);
    game->m_iKillNum = 7;
    game->m_iMaxCombo = 12;
    game->m_iShownMoney = 230;
    game->Win();
    ccbGameoverMenu* panel = game->m_pGameoverMenu;
    // Nothing here plays the panel's animation, so AddOver is called by hand once the plus sign is
    // there; otherwise the count would wait at the bonus.
    for (int tick = 0; tick < 2000 && !panel->CountDone(); ++tick) {
        panel->Timer(0.0f);
        if (panel->getChildByTag(ccbGameoverMenu::kPlusTag) != nullptr)
            panel->AddOver();
    }
    ASSERT_TRUE(panel->CountDone());
    EXPECT_EQ(panel->GetShownKills(), 7);
    EXPECT_EQ(panel->GetShownCombo(), 12);
    // The best combo of 12 adds 120, so the money ends at 350.
    EXPECT_EQ(panel->GetShownMoney(), 230 + 120);
}

TEST(PrizeDraw, FiftyDrawsGiveZeroAndOneThreeTimesTheOthersTwiceAndNever24) {
    std::map<int, int> counts;
    for (int n = 1; n <= 50; ++n) ++counts[ccbGetItemLayer::PrizeForDraw(n)];
    // Asked with count(), because counts[24] would itself create the entry. Two prizes drawn three
    // times and twenty-two drawn twice make up the 50 draws, which leaves none for 24.
    EXPECT_EQ(counts.count(24), 0u);
    for (int index = 0; index < kResultDrawPrizeCount; ++index)
        EXPECT_EQ(counts[index], index <= 1 ? 3 : 2) << "prize " << index;
}

TEST(WeaponOffer, TheNextUnownedWeaponAboveTheBestOwnedOneOrNoneWhenAllAreOwned) {
    // Hero 0 may use 9 and 11 of the offered ids (12 down to 5 without 6 and 7), hero 2 5, 8, 10
    // and 12, hero 1 none of them.
    struct Case {
        int hero;
        std::vector<int> owned;
        int offer;
    };
    // Unowned weapons below the best owned one are passed over while a usable one lies above: hero
    // 2 with 10 is offered 12, not 5 or 8. With nothing above, the offer falls back to a lower
    // one, so hero 0 with 11 gets 9.
    const Case cases[] = {
        {0, {}, 9},  {0, {9}, 11},    {0, {9, 11}, 0},        {0, {11}, 9},  {2, {}, 5},
        {2, {5}, 8}, {2, {5, 8}, 10}, {2, {5, 8, 10, 12}, 0}, {2, {10}, 12}, {1, {}, 0},
    };
    for (const Case& c : cases) {
        std::array<int, 18> owned{};
        for (int id : c.owned) owned[static_cast<std::size_t>(id)] = 1;
        EXPECT_EQ(ccbGetItemLayer::NextWeaponOffer(c.hero, owned.data()), c.offer)
            << "hero " << c.hero << ", " << c.owned.size() << " owned";
    }
}

TEST_F(LevelTest, WithEveryUsableWeaponOwnedTheSpecialButtonIsThePrizeDraw) {
    GameApp::s_VIP = 1;
    // Owning everything leaves no weapon to offer: the offer is 0 while its kind stays
    // kOfferWeapon, and that pair turns the button into the draw.
    for (int id = 0; id < GameApp::kWeaponCount; ++id) GameApp::s_WeaponOwn[id] = 1;
    GameApp::s_Medal = 100;
    StartLevel(0);
    game->Lose();
    game->ShowOverBtn();
    ccbGetItemLayer* reward = game->m_pGetItemLayer;
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->IsOpen());
    EXPECT_EQ(reward->GetOffer(), 0);
    EXPECT_EQ(reward->GetOfferKind(), ccbGetItemLayer::kOfferWeapon);
    // The draw takes 30 medals and grants its prize once the pop-up has closed.
    reward->OnBuy1(nullptr);
    EXPECT_EQ(GameApp::s_Medal, 70);
    ASSERT_TRUE(reward->GetPrizeLayer()->IsOpen());
    // Taken after the 30 medals are paid and before the prize is granted, so the differences below
    // show the prize alone.
    const int money = GameApp::s_Money;
    const int medals = GameApp::s_Medal;
    const int grenades = GameApp::s_GrenadeNum;
    const int healBoxes = GameApp::s_Healbox;
    // A skill charge can end up in the stock or as a full energy bar of 100, so both are added up
    // and either way counts as one.
    const int charges = GameApp::m_Sell2 + (GameApp::s_SkillEnergy[0] >= 100 ? 1 : 0);
    for (int frame = 0; frame < 400 && reward->GetPrizeLayer()->IsOpen(); ++frame) Frames(1);
    Frames(3);
    ASSERT_FALSE(reward->GetPrizeLayer()->IsOpen());
    // Whatever prize is drawn, its record gives the type and amount to check, so the test needs no
    // fixed result.
    const WheelPrizeRecord& prize = WheelPrizeAt(reward->GetPrize());
    // Granted by its type, within the caps.
    const int expected[] = {0,
                            money + prize.amount,
                            std::min(99999, medals + prize.amount),
                            std::min(10, grenades + prize.amount),
                            std::min(3, healBoxes + prize.amount),
                            charges + prize.amount};
    // Both arrays are indexed by prize type and entry 0 is only a filler; the asserts keep the
    // type within 1 to 5 before it is used as an index.
    const int got[] = {0,
                       GameApp::s_Money,
                       GameApp::s_Medal,
                       GameApp::s_GrenadeNum,
                       GameApp::s_Healbox,
                       GameApp::m_Sell2 + (GameApp::s_SkillEnergy[0] >= 100 ? 1 : 0)};
    ASSERT_GE(prize.type, 1);
    ASSERT_LE(prize.type, 5);
    EXPECT_EQ(got[prize.type], expected[prize.type]) << "prize " << reward->GetPrize();
    EXPECT_EQ(reward->GetPrizeLayer()->getChildByTag(ccbGetPrizeLayer::kPrizeTag), nullptr);
}

}  // namespace
