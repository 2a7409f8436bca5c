/*
 * Answers collision queries on a map's geometry and moves a hero through it one frame at a time.
 * The constructor sorts rectangles and slopes into buckets by x, and forCandidates serves the
 * queries from them; objects are not indexed and are scanned in full. stepHero probes with inWall
 * for head and ground, settles the speed, then lets crash accept or refuse the move and lift the
 * feet. inWall and crash also write effects into the HeroState they are given, so the order of
 * calls within a frame matters.
 */
#include "tools/assetgen/levels/Physics.h"

#include <algorithm>
#include <cmath>

namespace assetgen::levels {
namespace {

// Vertical ranges overlap unless one lies completely above the other; touching counts.
bool overlaps(float a0, float a1, float b0, float b1) {
    return a0 <= b1 && b0 <= a1;
}

}  // namespace

// With jumpMax at 2, stepHero does not get to use the 14.1 take-off speed.
HeroProfile standardHero() {
    return {"heroes 0 and 1", 4.3f, 2, 14.0f, 14.1f, false};
}
HeroProfile thirdHero() {
    return {"hero 2", 3.8f, 3, 14.0f, 11.8f, true};
}

Collision::Collision(std::vector<SolidRect> rects, std::vector<SlopeTri> slopes,
                     std::vector<BodyObject> objects)
    : m_rects(std::move(rects)), m_slopes(std::move(slopes)), m_objects(std::move(objects)) {
    // Both extents start at 0, so the index always covers x = 0 and a map without geometry still
    // gets one bucket.
    float minX = 0;
    float maxX = 0;
    for (const SolidRect& r : m_rects) {
        minX = std::min(minX, r.x);
        maxX = std::max(maxX, r.x + r.w);
    }
    for (const SlopeTri& t : m_slopes) {
        minX = std::min(minX, t.x);
        maxX = std::max(maxX, t.x + t.w);
    }
    m_minX = minX;
    // A span from 0 to 1000 gives 3 + 1 = 4 buckets of 256. The vectors must have this size before
    // add runs, because bucketOf reads it.
    const std::size_t buckets = static_cast<std::size_t>((maxX - minX) / kBucket) + 1;
    m_rectIndex.assign(buckets, {});
    m_slopeIndex.assign(buckets, {});
    auto add = [&](std::vector<std::vector<uint32_t>>& index, float x0, float x1, uint32_t i) {
        const int b0 = bucketOf(x0);
        const int b1 = bucketOf(x1);
        // An entry goes into every bucket it touches: one from x = 200 to 600 is in buckets 0, 1
        // and 2. Adding in ascending i keeps each list in order.
        for (int b = b0; b <= b1; ++b) {
            index[static_cast<std::size_t>(b)].push_back(i);
        }
    };
    for (uint32_t i = 0; i < m_rects.size(); ++i) {
        add(m_rectIndex, m_rects[i].x, m_rects[i].x + m_rects[i].w, i);
    }
    for (uint32_t i = 0; i < m_slopes.size(); ++i) {
        add(m_slopeIndex, m_slopes[i].x, m_slopes[i].x + m_slopes[i].w, i);
    }
}

int Collision::bucketOf(float x) const {
    const int last = static_cast<int>(m_rectIndex.size()) - 1;
    const int b = static_cast<int>(std::floor((x - m_minX) / kBucket));
    // Positions off either end use the outermost bucket, so queries outside the map stay within
    // the vectors. Both indexes have the same size, so the rectangle index can stand for both.
    return std::clamp(b, 0, last);
}

// Calls fn(i) for every entry that may meet [x0, x1], in ascending list order, each once.
template <class Fn>
void Collision::forCandidates(const std::vector<std::vector<uint32_t>>& index, float x0, float x1,
                              Fn&& fn) const {
    const int b0 = bucketOf(x0);
    const int b1 = bucketOf(x1);
    // A single bucket is already sorted and free of duplicates, so it is walked without building a
    // merged list.
    if (b0 == b1) {
        for (uint32_t i : index[static_cast<std::size_t>(b0)]) {
            if (!fn(i)) {
                return;
            }
        }
        return;
    }
    std::vector<uint32_t> merged;
    for (int b = b0; b <= b1; ++b) {
        const auto& list = index[static_cast<std::size_t>(b)];
        merged.insert(merged.end(), list.begin(), list.end());
    }
    // An entry across a bucket border is in several lists: {0, 3} and {3, 5} become {0, 3, 5}.
    // unique drops only neighbours, so the sort must come first.
    std::sort(merged.begin(), merged.end());
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    for (uint32_t i : merged) {
        if (!fn(i)) {
            return;
        }
    }
}

bool Collision::inWall(float x, float y, float halfWidth, float height, HeroState* hero) const {
    // Map objects first; a sinking zone ends the query.
    for (const BodyObject& o : m_objects) {
        if (!o.solid && o.kind != kSinkingZone) {
            continue;
        }
        // Touching sideways counts for objects, but the rectangle test below is strict. With
        // halfWidth 0, x = 100 meets an object that ends at 100 and misses such a rectangle.
        if (!(x - halfWidth <= o.x + o.w && o.x <= x + halfWidth) ||
            !overlaps(y, y + height, o.y, o.y + o.h)) {
            continue;
        }
        if (hero) {
            hero->unsafe = true;
        }
        if (o.solid) {
            return true;
        }
        if (hero) {
            // Near the bottom the zone no longer holds the hero. A count of 99 matches none of the
            // jump cases in stepHero.
            if (hero->y < 30.0f) {
                hero->jump = 99;  // no jumps left
            } else if (hero->vy < 0.0f) {
                // Only a falling hero is caught. The query still reports no wall, so stepHero
                // takes one frame of gravity from the zero speed and the hero sinks slowly, with
                // her jumps restored.
                hero->vy = 0.0f;
                hero->jump = 0;
                hero->speedDivide = 2;
                hero->inZone = true;
            }
        }
        return false;
    }
    bool hit = false;
    forCandidates(m_rectIndex, x - halfWidth, x + halfWidth, [&](uint32_t i) {
        const SolidRect& r = m_rects[i];
        if (r.x < x + halfWidth && x - halfWidth < r.x + r.w &&
            overlaps(y, y + height, r.y, r.y + r.h)) {
            hit = true;
            return false;
        }
        return true;
    });
    if (hit) {
        return true;
    }
    forCandidates(m_slopeIndex, x - halfWidth, x + halfWidth, [&](uint32_t i) {
        const SlopeTri& t = m_slopes[i];
        // The width test keeps surfaceAt from dividing by zero.
        if (!(t.x < x + halfWidth && x - halfWidth < t.x + t.w) || !(t.w > 0)) {
            return true;
        }
        const float s = t.surfaceAt(x);
        const float r = y - t.y;
        // Hit when the feet are at or below the surface under the body's middle and the head
        // reaches the base. On a slope 100 wide and 50 high rising to the right, the surface 40 in
        // is 20 up: feet 15 above the base hit, feet 25 above do not.
        if (r <= s && 0.0f <= r + height) {
            hit = true;
            return false;
        }
        return true;
    });
    return hit;
}

bool Collision::crash(float x, float& y, float halfWidth, float height, float lift, bool limitStep,
                      HeroState* hero) const {
    // A negative target means that nothing has been found to stand on yet.
    float target = -100.0f;
    bool decided = false;
    for (const BodyObject& o : m_objects) {
        if (!o.solid) {
            continue;
        }
        if (!(o.x < x + halfWidth && x - halfWidth < o.x + o.w) ||
            !overlaps(y, y + height, o.y, o.y + o.h)) {
            continue;
        }
        if (o.kind == kSinkingZone) {
            return true;
        }
        if (o.kind == kUnsafeFloor && hero) {
            hero->unsafe = true;
        }
        target = o.y + o.h + lift + 0.8f;
        // The first solid object that meets the body settles the height, unless its top lies below
        // zero; then slopes and rectangles get their turn.
        decided = target >= 0.0f;
        break;
    }
    if (!decided) {
        forCandidates(m_slopeIndex, x - halfWidth, x + halfWidth, [&](uint32_t i) {
            const SlopeTri& t = m_slopes[i];
            if (!(t.x < x + halfWidth && x - halfWidth < t.x + t.w) || !(t.w > 0)) {
                return true;
            }
            const float s = t.surfaceAt(x);
            // The slope is taken 2 lower than drawn. With base 100 and surface 20 the feet go to
            // 118.8, slightly inside the slope, where inWall, which doesn't lower it, still finds
            // ground.
            const float r = y - (t.y - 2.0f);
            if (!(r <= s && 0.0f <= r + height)) {
                return true;
            }
            target = std::max(target, t.y - 2.0f + s + lift + 0.8f);
            return false;
        });
        // Rectangles count only where no slope did, so a slope resting against a block carries the
        // hero instead of the block.
        if (target < 0.0f) {
            forCandidates(m_rectIndex, x - halfWidth, x + halfWidth, [&](uint32_t i) {
                const SolidRect& r = m_rects[i];
                if (r.x < x + halfWidth && x - halfWidth < r.x + r.w &&
                    overlaps(y, y + height, r.y, r.y + r.h)) {
                    target = std::max(target, r.y + r.h + lift + 0.8f);
                    return false;
                }
                return true;
            });
        }
    }
    if (target <= 0.0f) {
        return false;
    }
    // The lift is measured from the feet: a top at 100 with feet at 97 asks for 3.8. A wall's top
    // is far above the feet, so it blocks and y stays as it was.
    if (target - y < kStepLimit || !limitStep) {
        y = target;
        return false;
    }
    return true;
}

bool Collision::groundNear(float x, float y, float below, float above, float& groundY) const {
    bool found = false;
    float best = 0;
    forCandidates(m_rectIndex, x, x, [&](uint32_t i) {
        const SolidRect& r = m_rects[i];
        const float top = r.y + r.h;
        if (r.x <= x && x <= r.x + r.w && top >= y - below && top <= y + above &&
            (!found || top > best)) {
            best = top;
            found = true;
        }
        // Returning true keeps the scan going, since the highest surface is wanted and not the
        // first. For y = 100, below 20 and above 10, tops at 85 and 105 both qualify and 105 wins.
        return true;
    });
    forCandidates(m_slopeIndex, x, x, [&](uint32_t i) {
        const SlopeTri& t = m_slopes[i];
        if (!(t.x <= x && x <= t.x + t.w) || !(t.w > 0)) {
            return true;
        }
        const float top = t.y + t.surfaceAt(x);
        if (top >= y - below && top <= y + above && (!found || top > best)) {
            best = top;
            found = true;
        }
        return true;
    });
    // Set to 0 when nothing was found, so the return value has to be checked first.
    groundY = best;
    return found;
}

bool Collision::anyGeometryIn(float x0, float y0, float x1, float y1) const {
    bool hit = false;
    forCandidates(m_rectIndex, x0, x1, [&](uint32_t i) {
        const SolidRect& r = m_rects[i];
        if (r.x <= x1 && x0 <= r.x + r.w && overlaps(y0, y1, r.y, r.y + r.h)) {
            hit = true;
            return false;
        }
        return true;
    });
    if (hit) {
        return true;
    }
    forCandidates(m_slopeIndex, x0, x1, [&](uint32_t i) {
        const SlopeTri& t = m_slopes[i];
        // Tests the slope's bounding box, not its surface, so the empty corner above the incline
        // counts too.
        if (t.x <= x1 && x0 <= t.x + t.w && overlaps(y0, y1, t.y, t.y + t.h)) {
            hit = true;
            return false;
        }
        return true;
    });
    if (hit) {
        return true;
    }
    for (const BodyObject& o : m_objects) {
        if ((o.solid || o.kind == kSinkingZone) && o.x <= x1 && x0 <= o.x + o.w &&
            overlaps(y0, y1, o.y, o.y + o.h)) {
            return true;
        }
    }
    return false;
}

FrameResult stepHero(const Collision& world, const HeroProfile& hero, HeroState& s, FrameInput in,
                     float minX, float maxX) {
    // The jump button acts when it goes down, before the frame runs.
    if (in.jump) {
        // The count tells which jump comes next. Walking off an edge leaves it at 0, so both
        // ordinary jumps remain in the air.
        if (s.jump == 0 || s.jump == 1) {
            s.vy = hero.jumpSpeed;
            s.jump += 1;
        } else if (s.jump == 2 && hero.jumpMax >= 3) {
            s.vy = hero.jumpSpeed3;
            s.jump = 3;
        }
    }

    // Vertical step: head, ground probe, gravity or landing.
    s.unsafe = false;
    // Cleared before the probes, because inWall sets these fields again when the hero touches an
    // object or a zone.
    s.inZone = false;
    s.speedDivide = 1;
    if (s.vy > 0 && world.inWall(s.x, s.y + s.vy, 0, kHeroHeight, &s)) {
        // A blocked head ends the rise at once, and the ground probe then decides between falling
        // and landing.
        s.vy = 0;
    }
    const bool ground = world.inWall(s.x, s.y - kGroundProbe, 0, kHeroHeight, &s);
    bool landed = false;
    if (s.vy > 0 || !ground) {
        const bool near = world.inWall(s.x, s.y - kFallingProbe, 0, kHeroHeight, &s);
        // Counts as falling only if the second probe finds nothing either and no zone holds the
        // hero.
        if (!near && !s.inZone) {
            s.falling = true;
            s.unsafe = true;
        }
        // Gravity comes off before the move, so the first frame of a 14.0 jump rises by 14.0 -
        // kGravity.
        s.vy = std::max(s.vy - kGravity, -kMaxFallSpeed);
    } else {
        s.falling = false;
        s.jump = 0;
        s.vy = 0;
        landed = true;
    }

    // Horizontal input.
    if (hero.resetsSpeedDivide) {
        // Must follow the probes that set the divider and precede its use: in a zone, 4.3 becomes
        // 2.15 while hero 2 keeps 3.8.
        s.speedDivide = 1;
    }
    float moveX = 0;
    // The limit is compared before the step, so the hero can end up to one step beyond it.
    if (in.dir < 0 && s.x > minX) {
        moveX = -hero.runSpeed / static_cast<float>(s.speedDivide);
    } else if (in.dir > 0 && s.x < maxX) {
        moveX = hero.runSpeed / static_cast<float>(s.speedDivide);
    }

    // Movement: fall or rise, then the step with its collision test (which may lift the feet).
    s.y += s.vy;
    // crash gets s.y by reference and may raise it. When it refuses, only x is held back; the
    // vertical move already made stands.
    if (!world.crash(s.x + moveX, s.y, 0, kHeroHeight, 0, true, &s)) {
        s.x += moveX;
    }
    if (s.y < kDeathDepth) {
        return FrameResult::Dead;
    }
    return landed ? FrameResult::Ground : FrameResult::Air;
}

}  // namespace assetgen::levels
