#pragma once
// The hero's movement rules over the collision geometry of a level map: the two box queries the
// level runs every frame (inWall, crash) and one frame of gravity, landing and the horizontal
// step, in the order of the level's main loop. The map validation walks the hero through every
// map with these rules. The logic is written from the game's movement rules, not borrowed from the
// level code, so a map is checked against the rules themselves and not against one reading of
// them; the numbers are the game's own (classes/MovementRules.h), read by the level code too.
//
// Map points, y up, origin at the map's lower left; the hero's position is the middle of its feet.

#include <cstdint>
#include <vector>

#include "classes/MovementRules.h"

namespace assetgen::levels {

// A solid rectangle [x, x + w] x [y, y + h] (group "pengzhuang").
struct SolidRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// A right triangle standing on y between x and x + w (group "zuobiao3"); its surface rises to h
// at the right end, or at the left end when `lowRight` ("poid" non-zero).
struct SlopeTri {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    bool lowRight = false;

    float surfaceAt(float px) const { return lowRight ? (x + w - px) * h / w : (px - x) * h / w; }
};

// A map object the collision queries look at: solid objects block like walls; kind 19 is a
// sinking zone that stops falls instead.
struct BodyObject {
    int kind = 0;
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    bool solid = false;
};

inline constexpr int kSinkingZone = 19;
inline constexpr int kUnsafeFloor = 13;

// What differs between the heroes: run step, number of jumps, take-off speeds.
struct HeroProfile {
    const char* name = "hero";
    float runSpeed = MovementRules::ForHero(0).runSpeed;
    int jumpMax = MovementRules::ForHero(0).jumpMax;
    float jumpSpeed = MovementRules::kJumpSpeed;
    float jumpSpeed3 = MovementRules::ForHero(0).jumpSpeed3;
    bool resetsSpeedDivide = false;  // the third hero's run step ignores a sinking zone
};

// Heroes 0 and 1 (4.3 per frame, two jumps) and hero 2 (3.8 per frame, a third jump at 11.8), from
// MovementRules::ForHero.
HeroProfile standardHero();
HeroProfile thirdHero();

using MovementRules::kDeathDepth;
using MovementRules::kGravity;
using MovementRules::kGroundNear;
using MovementRules::kGroundProbe;
using MovementRules::kHeroHeight;
using MovementRules::kMaxFallSpeed;
using MovementRules::kStepLimit;  // crash lifts by less than this
// A standing hero's feet are at most the ground probe above the surface under them, so a solid
// whose underside hangs no more than this over a surface meets her standing body.
inline constexpr float kStandingHeadroom = kHeroHeight + kGroundProbe;

struct HeroState {
    float x = 0;
    float y = 0;
    float vy = 0;
    int jump = 0;
    bool falling = false;
    bool inZone = false;
    bool unsafe = false;
    int speedDivide = 1;
};

// The geometry of one map with an index by x, so a query looks at a few candidates only. The
// answers are those of a scan in list order: the index keeps every candidate list in that order.
class Collision {
public:
    Collision(std::vector<SolidRect> rects, std::vector<SlopeTri> slopes,
              std::vector<BodyObject> objects);

    // True when the body [x - halfWidth, x + halfWidth] x [y, y + height] overlaps solid geometry.
    // With a hero, touching a sinking zone applies the zone's effect to it (and never counts as
    // solid); without one, zones are ignored.
    bool inWall(float x, float y, float halfWidth, float height, HeroState* hero) const;
    // Whether a body may stand at x: lifts y onto a step lower than kStepLimit (any height without
    // limitStep) and returns false, or returns true when blocked.
    bool crash(float x, float& y, float halfWidth, float height, float lift, bool limitStep,
               HeroState* hero) const;

    const std::vector<SolidRect>& rects() const { return m_rects; }
    const std::vector<SlopeTri>& slopes() const { return m_slopes; }
    const std::vector<BodyObject>& objects() const { return m_objects; }

    // Ground height under x within [y - below, y + above]: the highest rectangle top or slope
    // surface there; false when there is none.
    bool groundNear(float x, float y, float below, float above, float& groundY) const;
    // Whether any rectangle, slope or solid object meets the box (touching counts).
    bool anyGeometryIn(float x0, float y0, float x1, float y1) const;

private:
    static constexpr float kBucket = 256.0f;
    int bucketOf(float x) const;
    template <class Fn>
    void forCandidates(const std::vector<std::vector<uint32_t>>& index, float x0, float x1,
                       Fn&& fn) const;

    std::vector<SolidRect> m_rects;
    std::vector<SlopeTri> m_slopes;
    std::vector<BodyObject> m_objects;
    std::vector<std::vector<uint32_t>> m_rectIndex;
    std::vector<std::vector<uint32_t>> m_slopeIndex;
    float m_minX = 0;
};

struct FrameInput {
    int dir = 0;        // -1 left, +1 right
    bool jump = false;  // the jump button went down before this frame
};

enum class FrameResult { Air, Ground, Dead };

// One frame of the hero: a jump press, the vertical step (head, ground probe, gravity, landing),
// the horizontal step and the movement with its collision test. `minX` and `maxX` are the
// screen-edge limits at the map's ends. Ground means the frame ended standing with no vertical
// speed.
FrameResult stepHero(const Collision& world, const HeroProfile& hero, HeroState& s, FrameInput in,
                     float minX, float maxX);

}  // namespace assetgen::levels
