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
    std::vector<SolidRect> rects = {{0, 0, 400, 100}};
    rects.push_back({400 + gap, 0, 2000, 100});
    if (wall > 0)
        rects.push_back({400 + gap, 100, 60, wall});
    return Collision(rects, {}, {});
}

HeroState standingAt(float x) {
    HeroState s;
    s.x = x;
    s.y = 100 + assetgen::levels::kGroundProbe;
    return s;
}

TEST(BotPlanner, JumpsWhenAndOnlyWhenRunningOnFails) {
    struct Case {
        const char* what;
        float gap;
        float wall;
        float heroX;
        bool passable;
        bool jumpNow;
    };
    const Case cases[] = {
        {"flat floor: no jump", 0, 0, 300, true, false},
        {"a low step is climbed", 0, 20, 360, true, false},
        {"a gap right ahead", 120, 0, 385, true, true},
        {"a gap far ahead: not yet", 120, 0, 200, true, false},
        {"a wall higher than a step", 0, 80, 380, true, true},
        {"a wall that two jumps clear", 0, 150, 370, true, true},
        {"a gap no jump crosses", 900, 0, 385, false, false},
    };
    const auto hero = assetgen::levels::standardHero();
    for (const Case& c : cases) {
        const Collision world = course(c.gap, c.wall);
        const Plan plan = bestPlan(world, hero, standingAt(c.heroX), +1, {});
        EXPECT_EQ(!plan.dead, c.passable) << c.what;
        EXPECT_EQ(plan.firstJump == 0, c.jumpNow) << c.what << " first press " << plan.firstJump;
        if (c.passable && c.wall > assetgen::levels::kStepLimit) {
            // The plan gets over the wall: past its far side.
            EXPECT_GT(c.heroX + plan.progress, 400 + c.gap + 60) << c.what;
        }
    }
}

TEST(BotPlanner, RunningOnIntoAGapIsADeath) {
    const Collision world = course(300, 0);
    const auto hero = assetgen::levels::standardHero();
    PlanLimits limits;
    limits.horizon = 200;
    const Plan run = simulate(world, hero, standingAt(380), +1, -1, -1, limits);
    EXPECT_TRUE(run.dead);
    const Plan back = simulate(world, hero, standingAt(380), -1, -1, -1, limits);
    EXPECT_FALSE(back.dead);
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
    EXPECT_EQ(v["revivals"].asInt(), 0);
    EXPECT_EQ(v["kills"].asInt(), 30);
    EXPECT_EQ(v["shots"].asInt(), 250);
    EXPECT_EQ(v["damage"].asInt(), 44);
    EXPECT_EQ(v["reason"].asString(), "won");
}

}  // namespace
