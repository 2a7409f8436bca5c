/*
 * Builds humanoid movements in two ways. Looping ones hand `cycle` a function from phase to pose,
 * while the rest hand `sequence` a list of keys, each with a time from 0 to 1, a pose and an ease.
 * Poses are sums of small parts from HumanPoser (a lean, an arm swing, a shift, a crouch), so one
 * movement can be tuned without touching another. One-shot movements open and close on held poses,
 * and parameters such as `hit` or `release` slide the keys between them. No state is kept between
 * calls.
 */
#include "tools/assetgen/armature/Motions.h"

#include <algorithm>
#include <cmath>

namespace assetgen::armature::motion {
namespace {

// Takes the pose by value, so `throwItem` can mark the same `rest` as shown at one key and hidden
// at another without the two affecting each other.
Pose itemShown(Pose p, const HumanPoser& poser, bool shown) {
    p[poser.bones().item].opacity = shown ? 255.0f : 0.0f;
    return p;
}

// Gives the falling poses their second argument in proportion to the build: a chest 20 wide yields
// 9.
float thickness(const HumanPoser& p) {
    return p.shape().chestWidth * 0.45f;
}

}  // namespace

// Every added term is a multiple of one sine, which is zero at phase 0 and 1, so the loop closes
// without a jump. With `sway` at 2 the lean peaks at 5 either way, a quarter and three quarters
// through. The lambda captures the parameters by reference and so must be run before this function
// returns.
Movement idle(const HumanPoser& p, int frames, float sway, std::string name) {
    return cycle(std::move(name), frames, 8, [&](float ph) {
        const float s = std::sin(kTau * ph);
        return p.stand(ph, 1 + sway) + p.lean(2.5f * sway * s) +
               p.arms(4 * sway * s, -4 * sway * s);
    });
}

Movement walk(const HumanPoser& p, int frames, float stride, float knee, bool shuffle,
              std::string name) {
    return cycle(std::move(name), frames, 8, [&](float ph) {
        // The shuffle swaps the last two walk values for smaller ones, 5 and 1 in place of 18 and
        // 1.6; stride and knee pass through unchanged either way.
        Pose pose = p.walk(ph, stride, knee, shuffle ? 5.0f : 18.0f, shuffle ? 1.0f : 1.6f);
        if (shuffle) {
            // The lean rocks twice per loop, once for each step, while the arms swing once in
            // opposition. Both use whole numbers of turns, which keeps the loop's ends equal.
            pose = pose + p.lean(3 * std::sin(2 * kTau * ph), 0.8f) +
                   p.arms(5 * std::sin(kTau * ph), -5 * std::sin(kTau * ph));
        }
        return pose;
    });
}

Movement run(const HumanPoser& p, int frames, float lean, std::string name) {
    return cycle(std::move(name), frames, 8, [&](float ph) { return p.run(ph, lean); });
}

// Only the two poses differ between kinds; the timing below is shared. `hit` should lie above 0
// and below 0.7, so that `hit + 0.3` stays under the closing key at 1.
Movement blow(const HumanPoser& p, int frames, Blow kind, float hit, std::string name) {
    const Pose rest = p.stand(0);
    Pose windup;
    Pose strike;
    // There is no default case: a new Blow value needs its own case here, or both poses stay
    // empty.
    switch (kind) {
        case Blow::Claw:
            windup = p.lean(-8) + p.arms(-80, -95, -20, -30) + p.shift(-2, 0);
            strike = p.lean(18) + p.arms(30, 45, 0, 10) + p.shift(7, -1.5f) + p.crouch(0.25f);
            break;
        case Blow::Bite:
            // Crouches and draws back first, then shifts forward by 10, the longest reach of the
            // five kinds.
            windup = p.crouch(0.45f) + p.lean(-10, 1.5f) + p.arms(-20, -30);
            strike =
                p.lean(30, -0.6f) + p.shift(10, -2) + p.arms(-40, -55, -10, -10) + p.crouch(0.2f);
            break;
        case Blow::Smash:
            // The second argument of `arms` carries the front arm: it goes up to -200 and comes
            // down to -70, while the other arm only balances.
            windup = p.lean(-10) + p.arms(20, -200, 0, -40) + p.shift(-2, 0);
            strike = p.lean(22) + p.arms(-10, -70, 0, -10) + p.shift(6, -1) + p.crouch(0.3f);
            break;
        case Blow::Slam:
            // Both arms get the same -200 so the fists rise together, and the strike has the
            // deepest crouch of the five.
            windup = p.lean(-12, 0.8f) + p.arms(-200, -200, -30, -30) + p.shift(-2, 1);
            strike = p.lean(35) + p.arms(-45, -40, -20, -20) + p.shift(6, -2) + p.crouch(0.6f);
            break;
        case Blow::Punch:
            windup = p.lean(-6) + p.arms(-40, 35, -20, -100) + p.shift(-3, 0);
            strike = p.lean(14) + p.arms(30, -95, 0, 0) + p.shift(7, -1);
            break;
    }
    // With `hit` at 0.4 the keys fall at 0, 0.24, 0.4, 0.52, 0.7 and 1. With an early hit of 0.2
    // the return to rest would come at 0.5, but the lower bound holds it to 0.55, so recovery
    // doesn't look rushed.
    return sequence(std::move(name), frames, false,
                    {{0, rest, Ease::SineOut},
                     {hit * 0.6f, windup, Ease::QuadIn},
                     {hit, strike, Ease::Linear},
                     {std::min(0.9f, hit + 0.12f), blend(strike, rest, 0.15f), Ease::SineInOut},
                     {std::max(0.55f, hit + 0.3f), rest, Ease::Linear},
                     {1, rest, Ease::Linear}});
}

// Needs `release` above 0.025 and `regrow` more than 0.12 after it but below 1, or the keys lose
// their rising order.
Movement throwItem(const HumanPoser& p, int frames, float release, float regrow, std::string name) {
    const Pose rest = p.stand(0);
    const Pose windup = p.lean(-12) + p.arms(25, -205, 0, -45) + p.shift(-3, 0) + p.crouch(0.2f);
    const Pose let = p.lean(16) + p.arms(-20, -110, 0, -5) + p.shift(5, -1);
    const Pose follow = p.lean(20) + p.arms(-25, -55, 0, 0) + p.shift(6, -1) + p.crouch(0.2f);
    // With `release` 0.3 and `regrow` 0.8 the keys are 0, 0.18, 0.29, 0.3, 0.4, 0.7, 0.79, 0.8 and
    // 1. Each change of the item's opacity sits between two keys only 0.01 apart, so it vanishes
    // and returns at once instead of fading over a whole swing. The 0.02 margin keeps the rest key
    // ahead of the one before `regrow`.
    return sequence(
        std::move(name), frames, false,
        {{0, itemShown(rest, p, true), Ease::SineOut},
         {release * 0.6f, itemShown(windup, p, true), Ease::QuadIn},
         {release - 0.01f, itemShown(blend(windup, let, 0.9f), p, true), Ease::Linear},
         {release, itemShown(let, p, false), Ease::SineOut},
         {release + 0.1f, itemShown(follow, p, false), Ease::SineInOut},
         {std::min(regrow - 0.02f, release + 0.4f), itemShown(rest, p, false), Ease::Linear},
         {regrow - 0.01f, itemShown(rest, p, false), Ease::Step},
         {regrow, itemShown(rest, p, true), Ease::Linear},
         {1, itemShown(rest, p, true), Ease::Linear}});
}

// The recoil is quick and the recovery slow: full strength at 0.1, less than half at 0.35, at rest
// from 0.7.
Movement hurt(const HumanPoser& p, int frames, std::string name) {
    const Pose rest = p.stand(0);
    return sequence(std::move(name), frames, false,
                    {{0, rest, Ease::QuadOut},
                     {0.1f, p.hurt(1), Ease::SineInOut},
                     {0.35f, p.hurt(0.45f), Ease::SineInOut},
                     {0.7f, rest, Ease::Linear},
                     {1, rest, Ease::Linear}});
}

// Negative angles fall backwards. The body overshoots to -93, rebounds to -84 and settles at -90;
// the last two keys are equal, so it lies still from 0.62 on.
Movement deathBack(const HumanPoser& p, int frames, std::string name) {
    const float t = thickness(p);
    return sequence(std::move(name), frames, false,
                    {{0, p.hurt(0.2f), Ease::SineOut},
                     {0.12f, p.hurt(1) + p.shift(-3, 0), Ease::QuadIn},
                     {0.3f, p.fallen(-45, t) + p.hurt(0.7f), Ease::QuadIn},
                     {0.46f, p.fallen(-93, t), Ease::QuadOut},
                     {0.54f, p.fallen(-84, t), Ease::QuadIn},
                     {0.62f, p.fallen(-90, t), Ease::Linear},
                     {1, p.fallen(-90, t), Ease::Linear}});
}

// Folds up to a lean of 55 with a full crouch before `fallen` takes over, then overshoots,
// rebounds and lies still from 0.63.
Movement deathForward(const HumanPoser& p, int frames, std::string name) {
    const float t = thickness(p);
    return sequence(std::move(name), frames, false,
                    {{0, p.hurt(0.3f), Ease::SineOut},
                     {0.14f, p.lean(35, -0.8f) + p.crouch(0.5f), Ease::SineInOut},
                     {0.3f, p.lean(55, -0.5f) + p.crouch(1.0f), Ease::QuadIn},
                     {0.48f, p.fallen(91, t), Ease::QuadOut},
                     {0.55f, p.fallen(84, t), Ease::QuadIn},
                     {0.63f, p.fallen(90, t), Ease::Linear},
                     {1, p.fallen(90, t), Ease::Linear}});
}

// Starts from standing, unlike the real deaths, but ends in the same `fallen(90, t)` as
// `deathForward`, so the two bodies look alike once down.
Movement feign(const HumanPoser& p, int frames, std::string name) {
    const float t = thickness(p);
    return sequence(std::move(name), frames, false,
                    {{0, p.stand(0), Ease::QuadOut},
                     {0.16f, p.hurt(0.9f), Ease::SineInOut},
                     {0.3f, p.lean(30) + p.crouch(0.6f), Ease::QuadIn},
                     {0.46f, p.fallen(90, t), Ease::QuadOut},
                     {0.53f, p.fallen(85, t), Ease::QuadIn},
                     {0.6f, p.fallen(90, t), Ease::Linear},
                     {1, p.fallen(90, t), Ease::Linear}});
}

Movement crawl(const HumanPoser& p, int frames, std::string name) {
    return cycle(std::move(name), frames, 6, [&](float ph) { return p.crawl(ph); });
}

// Starts and ends on `crawl(0)`, the first pose of the crawl loop, so the two join. The return key
// is fixed at 0.55, so `hit` must stay below 0.43; at 0.3 the keys are 0.18, 0.3, 0.42 and 0.55.
Movement crawlBite(const HumanPoser& p, int frames, float hit, std::string name) {
    const Pose base = p.crawl(0);
    Pose rear = p.crawl(0.25f);
    rear = rear + p.lean(-20, 1.0f) + p.shift(-3, 0);
    Pose lunge = p.crawl(0.75f) + p.shift(9, 0) + p.lean(8, -1.0f) + p.arms(-10, -25);
    return sequence(std::move(name), frames, false,
                    {{0, base, Ease::SineOut},
                     {hit * 0.6f, rear, Ease::QuadIn},
                     {hit, lunge, Ease::Linear},
                     {hit + 0.12f, blend(lunge, base, 0.2f), Ease::SineInOut},
                     {0.55f, base, Ease::Linear},
                     {1, base, Ease::Linear}});
}

Movement crawlDeath(const HumanPoser& p, int frames, std::string name) {
    const float t = thickness(p);
    // Kept in one pose because it is used at four keys; the bounce is this pose lifted by 2 and
    // dropped again.
    Pose flat = p.fallen(92, t * 0.8f) + p.arms(-40, -20);
    return sequence(std::move(name), frames, false,
                    {{0, p.crawl(0), Ease::SineOut},
                     {0.18f, p.crawl(0) + p.lean(-25, 1.2f), Ease::QuadIn},
                     {0.4f, flat, Ease::QuadOut},
                     {0.48f, flat + p.shift(0, 2), Ease::QuadIn},
                     {0.56f, flat, Ease::Linear},
                     {1, flat, Ease::Linear}});
}

// Unlike `hurt`, the flinch is added on top of the crawling pose, so the figure never passes
// through standing.
Movement crawlHurt(const HumanPoser& p, int frames, std::string name) {
    const Pose base = p.crawl(0);
    return sequence(
        std::move(name), frames, false,
        {{0, base, Ease::QuadOut},
         {0.12f, base + p.lean(-22, 1.0f) + p.arms(35, 30) + p.shift(-3, 0), Ease::SineInOut},
         {0.5f, base, Ease::Linear},
         {1, base, Ease::Linear}});
}

// The beating swaps the two arm values, -95 and -55, every 0.1 from 0.5 to 0.8. It opens and
// closes on `rest`, so repeats join.
Movement roar(const HumanPoser& p, int frames, std::string name) {
    const Pose rest = p.stand(0);
    const Pose up = p.lean(-12, 1.6f) + p.arms(-150, -150, -20, -20) + p.shift(0, 1);
    const Pose beatA = p.lean(6) + p.arms(-95, -55, -90, -90);
    const Pose beatB = p.lean(6) + p.arms(-55, -95, -90, -90);
    return sequence(std::move(name), frames, true,
                    {{0, rest, Ease::SineInOut},
                     {0.25f, up, Ease::SineInOut},
                     {0.4f, up + p.shift(0, 0.5f), Ease::SineIn},
                     {0.5f, beatA, Ease::Linear},
                     {0.6f, beatB, Ease::Linear},
                     {0.7f, beatA, Ease::Linear},
                     {0.8f, beatB, Ease::SineInOut},
                     {1, rest, Ease::Linear}});
}

}  // namespace assetgen::armature::motion
