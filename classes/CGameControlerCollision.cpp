// The two collision queries of the level against the current map: solid map objects, collision
// rectangles and slopes. Both queries run several times per frame for the hero, so they read the
// geometry CFrontground parsed when the map loaded; the dictionary-reading forms exist to check
// and measure that the parsed geometry answers exactly the same.

#include <algorithm>
#include <vector>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/MovementRules.h"

namespace {

// The sinking zone's numbers, the lift onto a surface, the slope probe and the step limit.
using MovementRules::kSinkingZoneJumpFloor;
using MovementRules::kSinkingZoneSpeedDivide;
using MovementRules::kSlopeSink;
using MovementRules::kStepLimit;
using MovementRules::kSurfaceClearance;
// Feet less than this above a slope count as walking down it.
constexpr float kSlopeNear = 8.0f;
// A rising body (vertical speed at least this) on a slope takes the slope's rise.
constexpr float kSlopeRiseSpeed = -3.0f;
// Nothing found below: the lift target starts here.
constexpr float kNoTarget = -100.0f;
// The two direction buttons in m_pButton.
constexpr int kButtonLeft = 0;
constexpr int kButtonRight = 1;

// Two closed ranges overlap unless one lies completely above the other; touching counts.
bool RangesOverlap(float low1, float high1, float low2, float high2) {
    return low1 <= high2 && high1 >= low2;
}

// The geometry as parsed at map load.
struct ParsedGeometry {
    const std::vector<CrashRect>& rects;
    const std::vector<CrashTriangle>& triangles;
    std::size_t rectCount() const { return rects.size(); }
    const CrashRect& rect(std::size_t i) const { return rects[i]; }
    std::size_t triangleCount() const { return triangles.size(); }
    const CrashTriangle& triangle(std::size_t i) const { return triangles[i]; }
};

// The geometry read from the property dictionaries on every access.
struct DictionaryGeometry {
    const std::vector<engine::TmxProperties>& rects;
    const std::vector<engine::TmxProperties>& triangles;
    std::size_t rectCount() const { return rects.size(); }
    CrashRect rect(std::size_t i) const { return CFrontground::ReadCrashRect(rects[i]); }
    std::size_t triangleCount() const { return triangles.size(); }
    CrashTriangle triangle(std::size_t i) const {
        return CFrontground::ReadCrashTriangle(triangles[i]);
    }
};

template <typename Geometry>
bool InWall(CGameControler& level, CFrontground& map, const Geometry& geometry, float x, float y,
            float halfWidth, float height) {
    const float left = x - halfWidth;
    const float right = x + halfWidth;

    // 1. Solid map objects and sinking zones (edges touching count).
    MapObject* objects = map.GetMapObjects();
    const int objectNum = map.GetObjectNum();
    for (int i = 0; i < objectNum; ++i) {
        const MapObject& o = objects[i];
        if (!o.m_bSolid && o.m_iId != kMapObjectSinkingZone)
            continue;
        if (!RangesOverlap(left, right, o.m_fX, o.m_fX + o.m_fWidth))
            continue;
        if (!RangesOverlap(y, y + height, o.m_fY, o.m_fY + o.m_fHeight))
            continue;
        level.m_bUnsafePos = true;
        if (o.m_iId != kMapObjectSinkingZone)
            return true;
        // A sinking zone holds a falling hero and lets it jump out while it is high enough.
        if (level.m_fHeroY < kSinkingZoneJumpFloor) {
            level.m_iJump = level.m_iJumpMax;
        } else if (level.m_fSpeedY < 0.0f) {
            level.m_fSpeedY = 0.0f;
            level.m_iJump = 0;
            level.m_iSpeedDivide = kSinkingZoneSpeedDivide;
            level.m_bInZone = true;
        }
        return false;
    }

    // 2. Collision rectangles (strict sideways, touching vertically).
    for (std::size_t i = 0, n = geometry.rectCount(); i < n; ++i) {
        const CrashRect& r = geometry.rect(i);
        if (!(r.x < right && left < r.x + r.width))
            continue;
        if (RangesOverlap(y, y + height, r.y, r.y + r.height))
            return true;
    }

    // 3. Slopes: the surface under the body's centre.
    for (std::size_t i = 0, n = geometry.triangleCount(); i < n; ++i) {
        const CrashTriangle& t = geometry.triangle(i);
        if (!t.Spans(left, right))
            continue;
        const float surface = t.SurfaceAt(x);
        const float feet = y - t.y;
        if (RangesOverlap(feet, feet + height, 0.0f, surface))
            return true;
    }
    return false;
}

template <typename Geometry>
bool Crash(CGameControler& level, CFrontground& map, const Geometry& geometry, float x, float& y,
           float halfWidth, float height, float lift, bool limitStep) {
    const float left = x - halfWidth;
    const float right = x + halfWidth;
    float target = kNoTarget;
    level.m_iSlope = 0;

    // 2. The first solid map object in the way.
    bool done = false;
    MapObject* objects = map.GetMapObjects();
    const int objectNum = map.GetObjectNum();
    for (int i = 0; i < objectNum; ++i) {
        const MapObject& o = objects[i];
        if (!o.m_bSolid)
            continue;
        if (!(o.m_fX < right && left < o.m_fX + o.m_fWidth))
            continue;
        if (!RangesOverlap(y, y + height, o.m_fY, o.m_fY + o.m_fHeight))
            continue;
        if (o.m_iId == kMapObjectSinkingZone)
            return true;
        if (o.m_iId == kMapObjectUnsafeFloor)
            level.m_bUnsafePos = true;
        target = o.m_fY + o.m_fHeight + lift + kSurfaceClearance;
        done = target >= 0.0f;
        break;
    }

    if (!done) {
        // 3. Slopes.
        const bool directionHeld =
            level.m_pButton[kButtonLeft] != 0 || level.m_pButton[kButtonRight] != 0;
        for (std::size_t i = 0, n = geometry.triangleCount(); i < n; ++i) {
            const CrashTriangle& t = geometry.triangle(i);
            if (!t.Spans(left, right))
                continue;
            const float surface = t.SurfaceAt(x);
            const float base = t.y - kSlopeSink;
            const float feet = y - base;
            if (!RangesOverlap(feet, feet + height, 0.0f, surface)) {
                if (feet - surface < kSlopeNear)
                    level.m_iSlope = directionHeld ? -1 : 0;
                continue;
            }
            target = std::max(target, base + surface + lift + kSurfaceClearance);
            level.m_iSlope = level.m_fSpeedY >= kSlopeRiseSpeed ? 1 : 0;
            break;
        }

        // 4. Collision rectangles, when nothing was found yet.
        if (target < 0.0f) {
            for (std::size_t i = 0, n = geometry.rectCount(); i < n; ++i) {
                const CrashRect& r = geometry.rect(i);
                if (!(r.x < right && left < r.x + r.width))
                    continue;
                if (!RangesOverlap(y, y + height, r.y, r.y + r.height))
                    continue;
                target = std::max(target, r.y + r.height + lift + kSurfaceClearance);
                break;
            }
        }
    }

    // 5. Free, a step up, or blocked.
    if (target <= 0.0f)
        return false;
    if (target - y < kStepLimit || !limitStep) {
        y = target;
        return false;
    }
    return true;
}

ParsedGeometry Parsed(const CFrontground& map) {
    return {map.GetCrashRects(), map.GetCrashTriangles()};
}

DictionaryGeometry Dictionaries(const CFrontground& map) {
    return {map.GetCrashRectArray(), map.GetCrashTriaArray()};
}

}  // namespace

bool CGameControler::CheckInWall(float x, float y, float halfWidth, float height) {
    if (!m_pFrontground)
        return false;
    return InWall(*this, *m_pFrontground, Parsed(*m_pFrontground), x, y, halfWidth, height);
}

bool CGameControler::CheckCrash(float x, float& y, float halfWidth, float height, float lift,
                                bool limitStep) {
    if (!m_pFrontground)
        return false;
    return Crash(*this, *m_pFrontground, Parsed(*m_pFrontground), x, y, halfWidth, height, lift,
                 limitStep);
}

bool CGameControler::CheckInWallFromDictionaries(float x, float y, float halfWidth, float height) {
    if (!m_pFrontground)
        return false;
    return InWall(*this, *m_pFrontground, Dictionaries(*m_pFrontground), x, y, halfWidth, height);
}

bool CGameControler::CheckCrashFromDictionaries(float x, float& y, float halfWidth, float height,
                                                float lift, bool limitStep) {
    if (!m_pFrontground)
        return false;
    return Crash(*this, *m_pFrontground, Dictionaries(*m_pFrontground), x, y, halfWidth, height,
                 lift, limitStep);
}
