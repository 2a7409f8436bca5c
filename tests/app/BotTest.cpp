/*
 * Checks the bot's planner on hand-built courses, and its report as JSON. course() lays a floor
 * with a gap or a block at x 400 and standingAt() puts a hero on it; the planner tests then ask
 * bestPlan, decideStep or simulate about that pair, with +1 for running right and -1 for left. No
 * game runs here: the answers come from the collision world, the standard hero and the limits
 * passed in.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <sstream>
#include <vector>

#include "app/qorvaden/bot/Bot.h"
#include "app/qorvaden/bot/Planner.h"

using assetgen::levels::Collision;
using assetgen::levels::HeroState;
using assetgen::levels::SolidRect;
using namespace qorvaden::bot;

namespace {

// A floor from x 0 with what stands in the way at x 400: a gap of `gap` points (then floor again)
// or a block of `wall` points over the floor.
Collision course(float gap, float wall) {
    // The first floor spans x -2000 to 400 with its top at y 100, which leaves a long safe way
    // back to the left. With a gap of 120 the second floor starts at 520.
    std::vector<SolidRect> rects = {{-2000, 0, 2400, 100}};
    rects.push_back({400 + gap, 0, 2000, 100});
    if (wall > 0)
        rects.push_back({400 + gap, 100, 60, wall});
    return Collision(rects, {}, {});
}

// Sets y to the floor's top, 100, plus the ground probe, so the hero starts on the floor and not
// in the air.
HeroState standingAt(float x) {
    HeroState s;
    s.x = x;
    s.y = 100 + assetgen::levels::kGroundProbe;
    return s;
}

TEST(BotPlanner, JumpsWhenAndOnlyWhenRunningOnFails) {
    // A jump index of -1 means no jump and 0 means a press right now. So kLater demands an index
    // above 0, while kSome also accepts 0.
    enum Presses { kNone, kLater, kSome, kTwo };
    struct Case {
        const char* what;
        float gap;
        float wall;
        float heroX;
        bool passable;
        Presses presses;
    };
    const Case cases[] = {
        {"flat floor: no jump", 0, 0, 300, true, kNone},
        {"a low step is climbed", 0, 20, 360, true, kNone},
        {"a gap ahead", 120, 0, 385, true, kSome},
        {"a gap far ahead: not yet", 120, 0, 200, true, kLater},
        {"a wall higher than a step", 0, 80, 380, true, kSome},
        {"a wall only two jumps clear", 0, 150, 370, true, kTwo},
        {"a gap no jump crosses", 900, 0, 385, false, kNone},
    };
    const auto hero = assetgen::levels::standardHero();
    PlanLimits limits;
    limits.horizon = 90;  // far enough to see past each obstacle
    for (const Case& c : cases) {
        const Collision world = course(c.gap, c.wall);
        const Plan plan = bestPlan(world, hero, standingAt(c.heroX), +1, limits);
        EXPECT_EQ(!plan.dead, c.passable) << c.what;
        // With no way through there is no jump or progress worth checking, so the kNone in that
        // row is only a filler.
        if (!c.passable)
            continue;
        switch (c.presses) {
            case kNone:
                EXPECT_EQ(plan.firstJump, -1) << c.what;
                break;
            case kLater:
                EXPECT_GT(plan.firstJump, 0) << c.what;
                break;
            case kSome:
                EXPECT_GE(plan.firstJump, 0) << c.what;
                break;
            case kTwo:
                EXPECT_GE(plan.firstJump, 0) << c.what;
                EXPECT_GT(plan.secondJump, plan.firstJump) << c.what;
                break;
        }
        // The plan gets past the obstacle.
        EXPECT_GT(c.heroX + plan.progress, 400 + c.gap + (c.wall > 0 ? 60 : 0)) << c.what;
    }
}

// At the last safe moment the press is now; with no safe way on the bot does not step on.
TEST(BotPlanner, TheDecisionPressesAtTheLastMomentAndRefusesADeath) {
    const auto hero = assetgen::levels::standardHero();
    const Collision wall = course(0, 80);
    // Far from the wall: keep running. Against it: jump.
    EXPECT_FALSE(decideStep(wall, hero, standingAt(200), +1, {}).jump);
    EXPECT_TRUE(decideStep(wall, hero, standingAt(398), +1, {}).jump);
    const Collision chasm = course(900, 0);
    // The edge is 4 points ahead and the far floor 900 points beyond it, so neither running on nor
    // jumping survives.
    const Decision edge = decideStep(chasm, hero, standingAt(396), +1, {});
    EXPECT_FALSE(edge.stepOn) << "no jump crosses: stay";
    EXPECT_FALSE(edge.jump);
    EXPECT_TRUE(decideStep(chasm, hero, standingAt(396), -1, {}).stepOn) << "back is safe";
}

TEST(BotPlanner, RunningOnIntoAGapIsADeath) {
    const Collision world = course(300, 0);
    const auto hero = assetgen::levels::standardHero();
    PlanLimits limits;
    limits.horizon = 200;
    // The two -1 arguments leave out both jumps, so this is a plain run off the edge 20 points
    // ahead.
    const Plan run = simulate(world, hero, standingAt(380), +1, -1, -1, limits);
    EXPECT_TRUE(run.dead);
    const Plan back = simulate(world, hero, standingAt(380), -1, -1, -1, limits);
    EXPECT_FALSE(back.dead);
    // Progress counts along the running direction: it is positive here although x falls.
    EXPECT_GT(back.progress, 100);
}

TEST(BotReport, IsOneJsonObjectWithEveryField) {
    Report r;
    r.level = 7;
    r.difficulty = 1;
    r.seed = 3;
    r.won = true;
    r.stars = 2;
    r.frames = 4321;
    r.deaths = 1;
    r.kills = 30;
    r.shots = 250;
    r.damageTaken = 44;
    r.reason = "won";
    const std::string line = reportJson(r);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    Json::Value v;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(line);
    ASSERT_TRUE(Json::parseFromStream(builder, in, &v, &errors)) << errors;
    EXPECT_EQ(v["level"].asInt(), 7);
    EXPECT_EQ(v["difficulty"].asInt(), 1);
    EXPECT_EQ(v["seed"].asUInt64(), 3u);
    EXPECT_TRUE(v["won"].asBool());
    EXPECT_EQ(v["stars"].asInt(), 2);
    EXPECT_EQ(v["frames"].asInt(), 4321);
    EXPECT_EQ(v["deaths"].asInt(), 1);
    // Never set above, so this checks that the field is written with its default.
    EXPECT_EQ(v["revivals"].asInt(), 0);
    EXPECT_EQ(v["kills"].asInt(), 30);
    EXPECT_EQ(v["shots"].asInt(), 250);
    EXPECT_EQ(v["damage"].asInt(), 44);
    EXPECT_EQ(v["reason"].asString(), "won");
}

}  // namespace
