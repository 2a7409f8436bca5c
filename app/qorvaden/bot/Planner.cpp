/*
 * Chooses, frame by frame, whether a hero running one way should press jump, by playing candidate
 * press timings forward over the collision geometry. decideStep asks bestPlan for the best timing,
 * and bestPlan scores simulate runs that all begin from the same start state. decideStep then runs
 * simulate again with shorter holds to see whether waiting a frame, or standing still, is
 * survivable. Nothing is kept between calls, so the caller has to plan again from the hero's new
 * state.
 */
#include "app/qorvaden/bot/Planner.h"

#include <array>

namespace qorvaden::bot {

using assetgen::levels::FrameInput;
using assetgen::levels::FrameResult;
using assetgen::levels::stepHero;

Plan simulate(const assetgen::levels::Collision& world, const assetgen::levels::HeroProfile& hero,
              assetgen::levels::HeroState start, int dir, int firstJump, int secondJump,
              const PlanLimits& limits) {
    // A new plan counts as dead, so the early returns below report a fall without setting the
    // flag; only a run that passes both checks clears it.
    Plan plan;
    plan.firstJump = firstJump;
    plan.secondJump = secondJump;
    assetgen::levels::HeroState s = start;
    FrameResult result = FrameResult::Air;
    for (int frame = 0; frame < limits.horizon; ++frame) {
        FrameInput in;
        // After holdFrames the direction is 0 but the steps go on, so momentum and falling still
        // play out to the horizon.
        in.dir = limits.holdFrames < 0 || frame < limits.holdFrames ? dir : 0;
        in.jump = frame == firstJump || frame == secondJump;
        result = stepHero(world, hero, s, in, limits.minX, limits.maxX);
        if (result == FrameResult::Dead) {
            plan.progress = static_cast<float>(dir) * (s.x - start.x);
            return plan;
        }
    }
    // Still falling at the end with nothing below is a fall to death that takes longer.
    float ground = 0;
    if (result == FrameResult::Air && s.vy < 0 &&
        !world.groundNear(s.x, s.y, s.y - assetgen::levels::kDeathDepth, 0, ground)) {
        plan.progress = static_cast<float>(dir) * (s.x - start.x);
        return plan;
    }
    plan.dead = false;
    plan.grounded = result == FrameResult::Ground;
    plan.progress = static_cast<float>(dir) * (s.x - start.x);
    return plan;
}

Plan bestPlan(const assetgen::levels::Collision& world, const assetgen::levels::HeroProfile& hero,
              const assetgen::levels::HeroState& start, int dir, const PlanLimits& limits) {
    static constexpr std::array<int, 7> kFirst = {-1, 0, 3, 6, 10, 15, 21};
    // Offsets from the first press, not frames: first 6 with offset 9 presses again at frame 15.
    static constexpr std::array<int, 6> kSecond = {-1, 5, 9, 13, 16, 19};
    Plan best = simulate(world, hero, start, dir, -1, -1, limits);
    auto better = [](const Plan& a, const Plan& b) {
        if (a.dead != b.dead)
            return !a.dead;
        // A plan that lands beats one still in the air by a little: a landing is safe ground.
        const float sa = a.progress + (a.grounded ? 8.0f : 0.0f);
        const float sb = b.progress + (b.grounded ? 8.0f : 0.0f);
        // The margin of 2 keeps near ties with the plan already held. A landing at progress 100
        // scores 108, so a plan still in the air must get past 110 to replace it.
        return sa > sb + 2.0f;
    };
    const bool jumpsLeft = start.jump < hero.jumpMax;
    if (!jumpsLeft)
        return best;
    // Later presses first, so an earlier one must do strictly better to be chosen.
    for (auto it = kFirst.rbegin(); it != kFirst.rend(); ++it) {
        const int first = *it;
        if (first < 0)
            continue;
        for (int secondOffset : kSecond) {
            const int second = secondOffset < 0 ? -1 : first + secondOffset;
            // With jumpMax 2 and one jump already used, only single presses are tried.
            if (second >= 0 && start.jump + 1 >= hero.jumpMax)
                continue;
            Plan p = simulate(world, hero, start, dir, first, second, limits);
            if (better(p, best))
                best = p;
        }
    }
    return best;
}

Decision decideStep(const assetgen::levels::Collision& world,
                    const assetgen::levels::HeroProfile& hero,
                    const assetgen::levels::HeroState& start, int dir, const PlanLimits& limits) {
    Decision d;
    const Plan best = bestPlan(world, hero, start, dir, limits);
    if (best.firstJump == 0) {
        d.jump = true;
        return d;
    }
    PlanLimits oneStep = limits;
    oneStep.holdFrames = 1;
    if (!simulate(world, hero, start, dir, -1, -1, oneStep).dead && !best.dead)
        return d;
    if (start.jump < hero.jumpMax) {
        // The first press is at frame 0 here, so these are plain frame numbers.
        for (int second : {-1, 9, 13, 16}) {
            if (second >= 0 && start.jump + 1 >= hero.jumpMax)
                continue;
            if (!simulate(world, hero, start, dir, 0, second, limits).dead) {
                d.jump = true;
                return d;
            }
        }
    }
    // Neither walking on nor jumping now is safe: stay, unless staying falls as well.
    PlanLimits stand = limits;
    stand.holdFrames = 0;
    d.stepOn = simulate(world, hero, start, dir, -1, -1, stand).dead;
    return d;
}

}  // namespace qorvaden::bot
