// The bot in a running level: the trigger the level lets go of, the target of a jump, and the
// monsters it gives up on.

#include <gtest/gtest.h>

#include "app/qorvaden/VirtualControls.h"
#include "app/qorvaden/bot/Bot.h"
#include "app/qorvaden/bot/Tactics.h"
#include "tests/game/CombatFixture.h"

namespace {

using combattest::kStanding;

class BotFightTest : public combattest::CombatTest {
protected:
    // One program step: the bot decides, the controls put their fingers down, the level runs.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            bot.step(controls);
            controls.update();
            Frames(1);
        }
    }

    qorvaden::bot::Bot bot{1};
    qorvaden::VirtualControls controls;
};

TEST_F(BotFightTest, PressesFireAgainWhenTheLevelHasLetGoOfIt) {
    Start({});
    Monster(0, 520.0f);
    Steps(10);
    ASSERT_TRUE(game->m_bFire) << "a monster in reach ahead is shot at";
    game->m_bFire = false;  // as a grenade throw leaves it
    const int before = game->m_iAttackSerial;
    Steps(10);
    EXPECT_TRUE(game->m_bFire);
    EXPECT_GT(game->m_iAttackSerial, before);
}

TEST_F(BotFightTest, KeepsToTheTargetOfAJumpHighAboveIt) {
    Start({});
    Monster(0, 210.0f);  // behind the hero, near enough to stand and shoot
    Steps(10);
    ASSERT_FALSE(controls.isHeld(qorvaden::Control::Right));
    // High in a jump the monster is far below the shots' line; the goal is to the right.
    game->m_fHeroY = kStanding + 200.0f;
    game->m_fSpeedY = 4.0f;
    game->m_iJump = 1;
    Steps(1);
    EXPECT_FALSE(controls.isHeld(qorvaden::Control::Right)) << "turned away in mid-air";
}

TEST(BotIgnoreList, HoldsAHeapOfMonstersAtOnceEachForItsFrames) {
    qorvaden::bot::IgnoreList list;
    const int heap[3] = {};
    list.add(&heap[0], 2);
    list.add(&heap[1], 3);
    list.add(&heap[2], 3);
    list.add(&heap[0], 1);  // a shorter second give-up does not cut the first
    for (const int& m : heap) EXPECT_TRUE(list.has(&m));
    list.tick();
    list.tick();
    EXPECT_FALSE(list.has(&heap[0]));
    EXPECT_TRUE(list.has(&heap[1]));
    EXPECT_TRUE(list.has(&heap[2]));
    list.tick();
    EXPECT_FALSE(list.has(&heap[1]));
    EXPECT_FALSE(list.has(&heap[2]));
}

}  // namespace
