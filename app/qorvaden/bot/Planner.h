#pragma once
// The bot's legs: which jump, if any, to press on this frame so that running the chosen way gets
// furthest without falling to death. It tries a small set of jump timings (a first press now or a
// few frames on, a second press at the top of a choice of rises) and plays each forward with the
// hero's movement rules over the map's collision geometry, the same step the map validation walks
// its hero with; the best timing wins, the earliest press only if waiting is no better.

#include "tools/assetgen/levels/Physics.h"

namespace qorvaden::bot {

struct Plan {
    int firstJump = -1;   // frame of the first press, -1 none
    int secondJump = -1;  // frame of the second press, -1 none
    bool dead = true;     // the hero falls to death within the horizon
    float progress = 0;   // distance made the chosen way
    bool grounded = false;
};

struct PlanLimits {
    float minX = 0;
    float maxX = 1e9f;
    int horizon = 56;     // frames looked ahead
    int holdFrames = -1;  // the direction is held this many frames, then let go; -1 all along
};

// Plays `plan` from `start` for the horizon, holding `dir` (-1 or +1).
Plan simulate(const assetgen::levels::Collision& world, const assetgen::levels::HeroProfile& hero,
              assetgen::levels::HeroState start, int dir, int firstJump, int secondJump,
              const PlanLimits& limits);

// The best of the tried timings; ties go to pressing later (or not at all).
Plan bestPlan(const assetgen::levels::Collision& world, const assetgen::levels::HeroProfile& hero,
              const assetgen::levels::HeroState& start, int dir, const PlanLimits& limits);

// This frame's press for running `dir`: the best plan's, except that a plan that presses later
// is kept only while one more step without a press leaves a safe way back (standing still after
// it does not fall); otherwise the press is now, or, when pressing now falls too, `dir` is no
// way to go (stepOn false).
struct Decision {
    bool jump = false;
    bool stepOn = true;
};
Decision decideStep(const assetgen::levels::Collision& world,
                    const assetgen::levels::HeroProfile& hero,
                    const assetgen::levels::HeroState& start, int dir, const PlanLimits& limits);

}  // namespace qorvaden::bot
