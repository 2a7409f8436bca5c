#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::FramePacer;

namespace {

constexpr double kStep = 1.0 / 60.0;

struct Pass {
    int steps = 0;
    int presents = 0;
    int passes = 0;
};

// Runs the desktop loop's pattern over `seconds` of simulated time: each pass draws only when a
// step ran (costing `drawSeconds`) and otherwise sleeps as long as the pacer says, rounded down to
// whole milliseconds as SDL_Delay does, but at least one.
Pass simulate(double seconds, double drawSeconds) {
    FramePacer pacer(kStep, 4);
    Pass total;
    double elapsed = 0.0;
    double now = 0.0;
    while (now < seconds) {
        int steps = pacer.advance(elapsed);
        total.steps += steps;
        ++total.passes;
        if (steps > 0) {
            ++total.presents;
            elapsed = drawSeconds;
        } else {
            int ms = static_cast<int>(pacer.untilNextStep() * 1000.0);
            elapsed = std::max(1, ms) / 1000.0;
        }
        now += elapsed;
    }
    return total;
}

}  // namespace

TEST(FramePacer, PresentsOncePerStepAndSleepsBetween) {
    for (double draw : {0.0005, 0.004, 0.012}) {
        Pass run = simulate(10.0, draw);
        EXPECT_NEAR(run.steps, 600, 2) << "draw " << draw;
        EXPECT_LE(run.presents, run.steps) << "draw " << draw;
        EXPECT_GE(run.presents, 590) << "draw " << draw;
        // Sleeping passes: a handful per step at most, never a busy spin.
        EXPECT_LT(run.passes, run.steps * 4) << "draw " << draw;
    }
}

TEST(FramePacer, RunsTheStepsThatFellDue) {
    FramePacer pacer(kStep, 4);
    EXPECT_EQ(pacer.advance(kStep * 0.5), 0);
    EXPECT_NEAR(pacer.untilNextStep(), kStep * 0.5, 1e-9);
    EXPECT_EQ(pacer.advance(kStep * 0.5), 1);
    EXPECT_EQ(pacer.advance(kStep * 2.25), 2);
    EXPECT_NEAR(pacer.untilNextStep(), kStep * 0.75, 1e-9);
}

TEST(FramePacer, DropsTheBacklogAfterAStall) {
    FramePacer pacer(kStep, 4);
    EXPECT_EQ(pacer.advance(1.0), 4);
    EXPECT_NEAR(pacer.untilNextStep(), kStep, 1e-9);
    EXPECT_EQ(pacer.advance(-5.0), 0);  // a clock that stepped back adds nothing
}
