#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/qorvaden/bot/Route.h"

using assetgen::levels::Collision;
using assetgen::levels::FrameInput;
using assetgen::levels::FrameResult;
using assetgen::levels::HeroState;
using assetgen::levels::kGroundProbe;
using assetgen::levels::SolidRect;
using namespace qorvaden::bot;

namespace {

HeroState standingOn(float x, float top) {
    HeroState s;
    s.x = x;
    s.y = top + kGroundProbe;
    return s;
}

// Follows climbTo frame by frame, planning again each frame as the bot does, until the hero
// stands on the ledge (true), a frame finds no jump, or the hero dies.
bool followClimb(const Collision& world, HeroState s, const Surface& ledge, int maxFrames = 200) {
    const auto hero = assetgen::levels::standardHero();
    for (int frame = 0; frame < maxFrames; ++frame) {
        const ClimbStep step = climbTo(world, hero, s, ledge, 0, 4000);
        if (!step.found)
            return false;
        FrameInput in;
        in.dir = step.dir;
        in.jump = step.jump;
        const FrameResult r = assetgen::levels::stepHero(world, hero, s, in, 0, 4000);
        if (r == FrameResult::Dead)
            return false;
        if (r == FrameResult::Ground && frame > 0)
            return std::fabs(s.y - (ledge.top + kGroundProbe)) < 3.0f && ledge.contains(s.x);
    }
    return false;
}

Surface surfaceOf(const SolidRect& r) {
    return {r.x, r.x + r.w, r.y + r.h};
}

}  // namespace

TEST(BotRoute, AJumpIsFoundOntoTheLedgeAndFollowedToALanding) {
    struct Case {
        const char* what;
        SolidRect ledge;
        float heroX;
        bool reached;
    };
    // The floor's top is at 100 from x 0 to 2000 everywhere but where a case digs a well.
    const Case cases[] = {
        {"a ledge 128 up, 64 across to the right", {664, 196, 192, 32}, 590, true},
        {"the same to the left", {344, 196, 192, 32}, 610, true},
        {"under a ledge no jump lands: the take-off is beside it", {560, 196, 192, 32}, 700, false},
        {"a ledge two jumps do not reach", {664, 340, 192, 32}, 600, false},
    };
    for (const Case& c : cases) {
        const Collision world({{0, 0, 2000, 100}, c.ledge}, {}, {});
        EXPECT_EQ(followClimb(world, standingOn(c.heroX, 100), surfaceOf(c.ledge)), c.reached)
            << c.what;
    }
}

TEST(BotRoute, AShortWalkwayBetweenWellsIsLandedOnWhereRunningOnOvershootsIt) {
    // Stepping block, well, a walkway 128 wide, well: a jump held to the right all along flies
    // past the walkway into the second well; the found jump lets go in time.
    const std::vector<SolidRect> rects = {
        {1024, 176, 64, 32}, {1152, 0, 128, 208}, {1632, 0, 672, 208}};
    const Collision world(rects, {}, {});
    EXPECT_TRUE(followClimb(world, standingOn(1086, 208), surfaceOf(rects[1])));
}

TEST(BotRoute, TheSurfacesAreTheFreeTopsAndTheNextLedgeIsTheRungWithinReach) {
    // A floor with a block standing on it, and a ladder of rungs 128 apart.
    const Collision world(
        {{0, 0, 1000, 100}, {400, 100, 100, 60}, {600, 228, 128, 32}, {760, 356, 128, 32}}, {}, {});
    const std::vector<Surface> all = surfacesNear(world, 500, 200, 600, 400);
    int floorParts = 0;
    for (const Surface& s : all) {
        if (s.top == 100) {
            ++floorParts;
            // The block's foot is no place to stand.
            EXPECT_FALSE(s.x0 < 450 && s.x1 > 450);
        }
    }
    EXPECT_EQ(floorParts, 2) << "the block splits the floor's top in two";

    const auto hero = assetgen::levels::standardHero();
    Surface ledge;
    ASSERT_TRUE(nextLedge(all, hero, 300, 100.8f, 900, 1e9f, ledge));
    EXPECT_EQ(ledge.top, 260) << "the first rung, higher than the block, is within reach";
    ASSERT_TRUE(nextLedge(all, hero, 650, 260.8f, 900, 1e9f, ledge));
    EXPECT_EQ(ledge.top, 388) << "from the first rung, the second";
    EXPECT_FALSE(nextLedge(all, hero, 820, 388.8f, 900, 1e9f, ledge)) << "nothing above the top";
    EXPECT_FALSE(nextLedge(all, hero, 300, 100.8f, 900, 120, ledge))
        << "no ledge higher than a step over the goal";
}
