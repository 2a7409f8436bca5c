// The generated level maps through the real level: what the map validation promises about them
// holds in the level's own movement code.

#include <gtest/gtest.h>

#include <filesystem>

#include "classes/CGameControler.h"
#include "classes/ControlButtons.h"
#include "engine/core/FileSystem.h"
#include "tests/game/LevelRuntimeFixture.h"

namespace {

constexpr float kGround = 96.8f;

class GeneratedMapTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine::FileSystem::setResourceRoot(QV_RESOURCE_DIR);
    }
    void Press(int id, int button) {
        Down(id, ControlButtons::kButtons[button].x, ControlButtons::kButtons[button].y);
    }
    void Release(int id, int button) {
        Up(id, ControlButtons::kButtons[button].x, ControlButtons::kButtons[button].y);
    }
};

// The first ledge of level 0 spans x 800..960. Hung at 160 over the ground, it caught a hero
// coming down from a double jump just before it: the step test met the ground under her sunken
// feet first and lifted her onto it at x 800..804 with her head inside the ledge, where she
// stood and every jump stopped at once until she walked back. Held right with a double jump a
// second, taking off at any of these moments, she now gets past it.
TEST_F(GeneratedMapTest, LevelZeroHeldRightWithJumpsGetsPastTheFirstLedge) {
    if (!std::filesystem::exists(std::string(QV_RESOURCE_DIR) + "/Tile/0_0.tmx"))
        GTEST_SKIP() << "no generated tree at " << QV_RESOURCE_DIR;
    StartLevel(0);
    for (const float startX : {560.0f, 562.15f}) {
        for (int second = 8; second <= 24; ++second) {
            PlaceHero(startX, kGround, 300.0f);
            Press(1, ControlButtons::kRight);
            for (int frame = 0; frame < 150; ++frame) {
                if (frame % 60 == 0 || frame % 60 == second)
                    Press(2, ControlButtons::kJump);
                Frames(1);
                Release(2, ControlButtons::kJump);
            }
            Release(1, ControlButtons::kRight);
            EXPECT_GT(game->m_fHeroX, 980.0f)
                << "from x " << startX << ", second jump at frame " << second << ": held at ("
                << game->m_fHeroX << ", " << game->m_fHeroY << ")";
        }
    }
}

}  // namespace
