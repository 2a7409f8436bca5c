// The bot in a running level: what it does with the trigger when the level lets go of it.

#include <gtest/gtest.h>

#include "app/qorvaden/VirtualControls.h"
#include "app/qorvaden/bot/Bot.h"
#include "tests/game/CombatFixture.h"

namespace {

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

}  // namespace
