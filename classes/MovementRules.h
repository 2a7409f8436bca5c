#pragma once
// The hero's movement rules in numbers: gravity, the ground probes, the step a body climbs, the
// take-off speeds and what differs between the hero types. The level code moves the hero with
// them; the map validation of the resource generator walks its own model of the hero through every
// map with the same numbers, so a map that passes there is one the level can be played through.
// A change here changes both, and the generated maps are checked again on the next build.
//
// Map points, y up, the hero's position at the middle of its feet; speeds are points per frame of
// the fixed 1/60 s step.

#include <array>

namespace MovementRules {

// ---- the body and the collision probes -------------------------------------------------------
inline constexpr float kHeroHeight = 88.0f;  // feet to head
// Ground is looked for this far under the feet; a body standing on a surface is this far above it.
inline constexpr float kGroundProbe = 0.8f;
// Ground at most this far below is no free fall (the hero is not falling yet).
inline constexpr float kGroundNear = 15.0f;
// Every surface a body is lifted onto lies this much under its feet: the depth of the ground
// probe, so a lifted body finds ground on the next frame.
inline constexpr float kSurfaceClearance = kGroundProbe;
// Slopes are probed this much below their base line, so a body on a slope's low end stays on it.
inline constexpr float kSlopeSink = 2.0f;
// The highest step a walking body climbs without a jump (its lift is less than this).
inline constexpr float kStepLimit = 25.0f;

// ---- gravity ---------------------------------------------------------------------------------
inline constexpr float kGravity = 0.8f;  // taken off the vertical speed every airborne frame
inline constexpr float kMaxFallSpeed = 24.0f;
inline constexpr float kPlaneFallSpeed = 28.0f;  // the fastest fall out of the plane at the start
inline constexpr float kDeathDepth = -200.0f;    // feet below this: the hero is dead

// ---- jumps and the run step ------------------------------------------------------------------
inline constexpr float kJumpSpeed = 14.0f;  // take-off of the first and second jump
// Inside a sinking zone: feet below this height leave no jumps; a fall above it stops, and the
// run step is divided for that frame.
inline constexpr float kSinkingZoneJumpFloor = 30.0f;
inline constexpr int kSinkingZoneSpeedDivide = 2;
inline constexpr int kSlowedSpeedDivide = 3;  // the run step of a slowed hero

// What differs between the hero types.
struct HeroMovement {
    float runSpeed;            // run step per frame
    int jumpMax;               // jumps before the feet touch ground again
    float jumpSpeed3;          // take-off of the third jump
    bool ignoresZoneSlowdown;  // the run step keeps its pace inside a sinking zone
};

inline constexpr int kHeroTypeCount = 3;
inline constexpr std::array<HeroMovement, kHeroTypeCount> kHeroMovement = {{
    {4.3f, 2, 14.1f, false},  // hero type 0
    {4.3f, 2, 14.1f, false},  // hero type 1
    {3.8f, 3, 11.8f, true},   // hero type 2
}};

// The rules of `heroType`; a type outside the table moves as hero type 0.
constexpr const HeroMovement& ForHero(int heroType) {
    return kHeroMovement[heroType >= 0 && heroType < kHeroTypeCount ? heroType : 0];
}

// ---- reach -----------------------------------------------------------------------------------
// How far above its take-off the feet get with `jumps` presses (at most the hero's jump count),
// each press at the top of the jump before, nothing overhead. A frame takes gravity off the
// vertical speed before it moves the hero, as the level's loop does.
constexpr float JumpRise(int heroType, int jumps) {
    const HeroMovement& hero = ForHero(heroType);
    float rise = 0.0f;
    for (int jump = 1; jump <= jumps && jump <= hero.jumpMax; ++jump) {
        float speed = jump <= 2 ? kJumpSpeed : hero.jumpSpeed3;
        for (speed -= kGravity; speed > 0.0f; speed -= kGravity) rise += speed;
    }
    return rise;
}

}  // namespace MovementRules
