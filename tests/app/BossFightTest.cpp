// The bot's moves against a boss: a move is played forward against the blows a boss's movement
// announces and against its projectiles, and the move that nothing hits is the one to take.

#include <gtest/gtest.h>

#include <vector>

#include "app/qorvaden/bot/BossFight.h"

using qorvaden::bot::BossFight;

namespace {

constexpr float kGround = 100.0f;
constexpr float kMinX = 0.0f;
constexpr float kMaxX = 2000.0f;
constexpr float kSpeed = 4.3f;

int hitOf(const BossFight::Move& move, const std::vector<BossFight::Danger>& dangers,
          const std::vector<BossFight::Flight>& flights, float x = 500.0f) {
    return BossFight::firstHit(move, x, kGround, 0.0f, 0, kGround, kMinX, kMaxX, kSpeed, dangers,
                               flights, kGround);
}

TEST(BossFight, EachThreatIsMetByTheMoveThatGetsOutOfItsWay) {
    const BossFight::Move stand{0, -1, -1, -1};
    const BossFight::Move back{-1, -1, -1, -1};
    const BossFight::Move jumpNow{0, 0, -1, -1};
    const BossFight::Move jumpLate{0, 16, 28, -1};
    struct Case {
        const char* what;
        std::vector<BossFight::Danger> dangers;
        std::vector<BossFight::Flight> flights;
        BossFight::Move hit;     // this move is struck ...
        int at;                  // ... at this frame
        BossFight::Move missed;  // ... and this one is not
    };
    const Case cases[] = {
        {"a blow on the ground 20 frames on: stepping back leaves its stretch",
         {{20, 21, 450.0f, 560.0f, -1e9f, 1e9f}},
         {},
         stand,
         20,
         back},
        {"a blow below a height: a jump clears it",
         {{18, 18, 350.0f, 650.0f, -120.0f, 120.0f}},
         {},
         stand,
         18,
         BossFight::Move{0, 0, 10, -1}},
        {"a shock along the ground late: a jump now has landed again, a late double jump is up",
         {{36, 44, -1e9f, 1e9f, -40.0f, 120.0f}},
         {},
         jumpNow,
         36,
         jumpLate},
        {"a shot flying in at the hero's knees: a jump as it comes lets it pass",
         {},
         {{800.0f, kGround + 20.0f, -8.0f, 0.0f, 0.0f, 5.0f, 10.0f, 0}},
         stand,
         35,
         BossFight::Move{0, 22, -1, -1}},
        {"a shell falling on the hero: a step aside lets it fall",
         {},
         {{500.0f, 400.0f, 0.0f, 0.0f, 0.8f, 17.0f, 34.0f, 0}},
         stand,
         30,
         back},
    };
    for (const Case& c : cases) {
        const int struck = hitOf(c.hit, c.dangers, c.flights);
        EXPECT_GE(struck, c.at - 2) << c.what;
        EXPECT_LE(struck, c.at + 2) << c.what;
        EXPECT_EQ(hitOf(c.missed, c.dangers, c.flights), -1) << c.what;
    }
}

TEST(BossFight, TheWallAndTheScreenEdgeStopTheStepBack) {
    // Backed against the left edge the step back does not leave the blow's stretch.
    const std::vector<BossFight::Danger> blow = {{20, 21, -1e9f, 560.0f, -1e9f, 1e9f}};
    const BossFight::Move back{-1, -1, -1, -1};
    EXPECT_EQ(hitOf(back, blow, {}, 10.0f), 20);
    const std::vector<BossFight::Danger> right = {{20, 21, 450.0f, 1e9f, -1e9f, 1e9f}};
    EXPECT_EQ(hitOf(back, right, {}, 500.0f), -1);
}

}  // namespace
