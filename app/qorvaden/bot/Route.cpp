#include "app/qorvaden/bot/Route.h"

#include <algorithm>
#include <cmath>

#include "app/qorvaden/bot/Planner.h"
#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/MapObject.h"

namespace qorvaden::bot {
namespace {

using assetgen::levels::Collision;
using assetgen::levels::FrameInput;
using assetgen::levels::FrameResult;
using assetgen::levels::HeroProfile;
using assetgen::levels::HeroState;
using assetgen::levels::kGroundProbe;
using assetgen::levels::kHeroHeight;
using assetgen::levels::stepHero;

// What the screen shows around the hero (as the bot's sight).
constexpr float kSightX = 420.0f;
constexpr float kSightY = 300.0f;
// The ground is looked at a little beyond the screen, as far as a jump or two carries.
constexpr float kGroundX = 600.0f;
constexpr float kGroundY = 400.0f;
constexpr float kSample = 8.0f;  // surfaces are found free in steps this wide

constexpr int kKeyKind = 15;
constexpr int kDoorKind = 16;
constexpr int kKeysForDoor = 3;
// The box that takes a key lies this far right of and above the key's corner.
constexpr float kKeyBoxX = 30.0f;
constexpr float kKeyBoxY = 20.0f;

constexpr float kAbove = 40.0f;        // a goal this much higher needs a climb
constexpr float kBelow = 40.0f;        // one this much lower needs a way down
constexpr float kLedgeReach = 450.0f;  // ledges this far across are candidates
constexpr float kOverGoal = 30.0f;     // a ledge may be this much above the goal
constexpr float kWalkOff = 30.0f;      // how far past a ledge's end the way down aims
constexpr float kTakeOff = 40.0f;      // how far beside a ledge overhead a jump starts
constexpr float kOnLedge = 3.0f;       // a landing this near the ledge's top is on it
constexpr float kAtTheDoor = 140.0f;   // this near a closed door without the keys: look back
constexpr int kJumpHorizon = 90;
constexpr float kHopDrop = 200.0f;  // ground this far below is still a hop's landing
constexpr int kTowerLevel = 30;

// How far above the take-off the feet get with every jump pressed at the top of the one before.
float riseOf(const HeroProfile& hero) {
    float rise = 0;
    for (int jump = 1; jump <= hero.jumpMax; ++jump) {
        float speed = jump <= 2 ? hero.jumpSpeed : hero.jumpSpeed3;
        for (speed -= assetgen::levels::kGravity; speed > 0; speed -= assetgen::levels::kGravity)
            rise += speed;
    }
    return rise;
}

bool grounded(const HeroState& s) {
    return s.jump == 0 && !s.falling && s.vy == 0;
}

int toward(float from, float to, float deadBand) {
    return to > from + deadBand ? 1 : (to < from - deadBand ? -1 : 0);
}

struct Tried {
    int d1 = 0;
    int hold = 0;  // frames d1 is held before the steering towards the ledge's middle
    bool pressNow = false;
    int press = -1;  // a later press, -1 none
};

// Frames until the jump lands on the ledge, or -1.
int play(const Collision& world, const HeroProfile& hero, HeroState s, const Surface& ledge,
         const Tried& t, float minX, float maxX) {
    const bool fromGround = grounded(s);
    const float middle = (ledge.x0 + ledge.x1) * 0.5f;
    const float halfSpan = std::max(4.0f, (ledge.x1 - ledge.x0) * 0.5f - 12.0f);
    for (int frame = 0; frame < kJumpHorizon; ++frame) {
        FrameInput in;
        in.dir = frame < t.hold ? t.d1 : toward(s.x, middle, halfSpan * 0.5f);
        in.jump = (frame == 0 && t.pressNow) || frame == t.press;
        const FrameResult r = stepHero(world, hero, s, in, minX, maxX);
        if (r == FrameResult::Dead)
            return -1;
        if (r == FrameResult::Ground) {
            if (frame == 0 && fromGround)
                return -1;  // never left the ground
            return std::fabs(s.y - (ledge.top + kGroundProbe)) < kOnLedge && ledge.contains(s.x)
                       ? frame + 1
                       : -1;
        }
    }
    return -1;
}

}  // namespace

std::vector<Surface> surfacesNear(const Collision& world, float x, float y, float halfWidth,
                                  float halfHeight) {
    std::vector<Surface> out;
    for (const assetgen::levels::SolidRect& r : world.rects()) {
        const float top = r.y + r.h;
        if (std::fabs(top - y) > halfHeight)
            continue;
        const float from = std::max(r.x, x - halfWidth);
        const float to = std::min(r.x + r.w, x + halfWidth);
        bool open = false;
        Surface run;
        for (float px = from; px <= to; px += kSample) {
            const bool free = !world.inWall(px, top + kGroundProbe, 0, kHeroHeight, nullptr);
            if (free && !open) {
                run = {px, px, top};
                open = true;
            } else if (free) {
                run.x1 = px;
            } else if (open) {
                out.push_back(run);
                open = false;
            }
        }
        if (open)
            out.push_back(run);
    }
    return out;
}

bool nextLedge(const std::vector<Surface>& surfaces, const HeroProfile& hero, float heroX,
               float heroY, float goalX, float goalY, Surface& ledge) {
    const float rise = riseOf(hero) - 4.0f;
    bool found = false;
    float bestTop = 0;
    float bestAcross = 0;
    for (const Surface& s : surfaces) {
        if (s.top <= heroY + assetgen::levels::kStepLimit || s.top > heroY + rise ||
            s.top > goalY + kOverGoal)
            continue;
        const float across =
            s.contains(heroX) ? 0.0f : std::min(std::fabs(s.x0 - heroX), std::fabs(s.x1 - heroX));
        if (across > kLedgeReach)
            continue;
        const float toGoal =
            s.contains(goalX) ? 0.0f : std::min(std::fabs(s.x0 - goalX), std::fabs(s.x1 - goalX));
        // The highest first; of equal ones the nearer the goal.
        if (!found || s.top > bestTop + 8.0f || (s.top > bestTop - 8.0f && toGoal < bestAcross)) {
            found = true;
            bestTop = s.top;
            bestAcross = toGoal;
            ledge = s;
        }
    }
    return found;
}

ClimbStep climbTo(const Collision& world, const HeroProfile& hero, const HeroState& start,
                  const Surface& ledge, float minX, float maxX) {
    static constexpr int kHolds[] = {6, 12, 18, 26, 36};
    static constexpr int kLaterOnGround[] = {-1, 6, 10, 14, 18, 22};
    static constexpr int kLaterInAir[] = {-1, 3, 6, 10, 14};
    std::vector<Tried> patterns;
    patterns.push_back({0, 0});
    for (int d1 : {-1, 0, 1})
        for (int hold : kHolds) patterns.push_back({d1, hold});
    const bool onGround = grounded(start);
    const bool jumpsLeft = start.jump < hero.jumpMax;
    const bool twoLeft = start.jump + 1 < hero.jumpMax;
    ClimbStep best;
    for (Tried t : patterns) {
        auto consider = [&](const Tried& tried) {
            const int frames = play(world, hero, start, ledge, tried, minX, maxX);
            if (frames < 0 || (best.found && frames >= best.frames))
                return;
            best.found = true;
            best.frames = frames;
            best.jump = tried.pressNow;
            best.dir = tried.hold > 0 ? tried.d1
                                      : toward(start.x, (ledge.x0 + ledge.x1) * 0.5f,
                                               std::max(4.0f, (ledge.x1 - ledge.x0) * 0.25f - 6));
        };
        if (onGround) {
            if (!jumpsLeft)
                continue;
            for (int later : kLaterOnGround) {
                if (later >= 0 && !twoLeft)
                    continue;
                t.pressNow = true;
                t.press = later;
                consider(t);
            }
            continue;
        }
        for (int later : kLaterInAir) {
            if (later >= 0 && !jumpsLeft)
                continue;
            t.pressNow = false;
            t.press = later;
            consider(t);
        }
        if (jumpsLeft) {
            t.pressNow = true;
            t.press = -1;
            consider(t);
        }
    }
    return best;
}

void Route::look(const CGameControler& level) {
    CFrontground* front = level.m_pFrontground;
    const MapObject* objects = front != nullptr ? front->GetMapObjects() : nullptr;
    const int count = objects != nullptr ? front->GetObjectNum() : 0;
    // Another map part (or level): what was seen belongs to the old one.
    if (front != m_map) {
        m_map = front;
        m_keys.clear();
        m_doorX = -1;
        m_explore = false;
    }
    // A key whose picture is gone was taken; the list is emptied when the boss comes.
    std::erase_if(m_keys, [&](const SeenKey& k) {
        return k.index >= count || objects[k.index].m_iId != kKeyKind ||
               objects[k.index].m_pNode == nullptr;
    });
    for (int i = 0; i < count; ++i) {
        const MapObject& o = objects[i];
        if (o.m_pNode == nullptr)
            continue;
        const float x = o.m_fX + kKeyBoxX + o.m_fWidth * 0.5f;
        if (std::fabs(x - level.m_fHeroX) > kSightX || std::fabs(o.m_fY - level.m_fHeroY) > kSightY)
            continue;
        if (o.m_iId == kDoorKind)
            m_doorX = o.m_fX;
        if (o.m_iId != kKeyKind || std::any_of(m_keys.begin(), m_keys.end(),
                                               [i](const SeenKey& k) { return k.index == i; }))
            continue;
        SeenKey k;
        k.index = i;
        k.x = x;
        // The feet take the key from anywhere in its box's height; aim at the ground under it.
        k.feet = o.m_fY + kKeyBoxY - kHeroHeight * 0.5f;
        m_keys.push_back(k);
    }
}

float Route::goalX(const CGameControler& level, const Collision& world, const HeroProfile& hero,
                   float defaultGoal) {
    look(level);
    m_goalX = goalOf(level, world, hero, defaultGoal);
    return m_goalX;
}

float Route::goalOf(const CGameControler& level, const Collision& world, const HeroProfile& hero,
                    float defaultGoal) {
    const float heroX = level.m_fHeroX;
    const float heroY = level.m_fHeroY;
    m_haveTarget = false;
    if (level.m_iKeyNum < kKeysForDoor && (!m_keys.empty() || m_doorX >= 0)) {
        float bestCost = 1e9f;
        for (const SeenKey& k : m_keys) {
            const float up = std::max(0.0f, k.feet - heroY);
            const float cost = std::fabs(k.x - heroX) + up * 2.0f;
            if (cost < bestCost) {
                bestCost = cost;
                m_targetX = k.x;
                m_targetY = k.feet;
                m_haveTarget = true;
            }
        }
        if (m_haveTarget)
            m_explore = false;
        else if (m_doorX >= 0 && heroX > m_doorX - kAtTheDoor && heroX < m_doorX + 20.0f)
            m_explore = true;  // the door stays shut: a key was missed somewhere back
        if (!m_haveTarget && m_explore) {
            m_targetX = 0;
            m_targetY = heroY;
            m_haveTarget = true;
        }
    }
    if (!m_haveTarget && level.m_iLevel == kTowerLevel) {
        // The tower's way goes up to the arena at its top, then right.
        m_targetX = defaultGoal;
        m_targetY = 1e9f;
        m_haveTarget = true;
    }
    m_climbing = false;
    if (!m_haveTarget || m_targetY >= heroY - kBelow)
        m_walkingOff = false;
    if (!m_haveTarget)
        return defaultGoal;
    if (m_targetY > heroY + kAbove) {
        // Up: to where a jump onto the next ledge starts, beside it on the hero's side; the
        // jump itself is steered (steer). The ledge is kept while the hero is in the air.
        const bool airborne = level.m_iJump != 0 || level.m_bFalling || level.m_fSpeedY != 0;
        if (!airborne || !m_haveLedge) {
            m_haveLedge = nextLedge(surfacesNear(world, heroX, heroY, kGroundX, kGroundY), hero,
                                    heroX, heroY, m_targetX, m_targetY, m_ledge);
        }
        if (!m_haveLedge)
            return m_targetX;
        m_climbing = true;
        const float left = m_ledge.x0 - kTakeOff;
        const float right = m_ledge.x1 + kTakeOff;
        if (heroX < left || heroX > right)
            return std::fabs(heroX - left) < std::fabs(heroX - right) ? left : right;
        return heroX;
    }
    m_haveLedge = false;
    if (m_targetY < heroY - kBelow) {
        // Down: off the end of the ledge underfoot that is nearer the goal, and on that way
        // until the feet are on ground again.
        const bool airborne = level.m_iJump != 0 || level.m_bFalling || level.m_fSpeedY != 0;
        if (airborne && m_walkingOff)
            return m_walkOffX;
        m_walkingOff = false;
        for (const Surface& s : surfacesNear(world, heroX, heroY, kGroundX, 8.0f)) {
            if (heroX < s.x0 - kSample || heroX > s.x1 + kSample ||
                std::fabs(s.top + kGroundProbe - heroY) > 4.0f || !s.contains(m_targetX))
                continue;
            m_walkingOff = true;
            m_walkOffX = m_targetX - s.x0 < s.x1 - m_targetX ? s.x0 - kWalkOff : s.x1 + kWalkOff;
            return m_walkOffX;
        }
    }
    return m_targetX;
}

bool Route::hop(const Collision& world, const HeroProfile& hero, const HeroState& state, float maxX,
                int& dir, bool& jump) {
    const bool onGround = grounded(state);
    if (m_hopping && !onGround) {
        const ClimbStep step = climbTo(world, hero, state, m_ledge, 0, maxX);
        dir = step.found ? step.dir : toward(state.x, (m_ledge.x0 + m_ledge.x1) * 0.5f, 4.0f);
        jump = step.found && step.jump;
        return true;
    }
    m_hopping = false;
    const int way = toward(state.x, m_goalX, 4.0f);
    if (!onGround || dir != 0 || way == 0)
        return false;
    PlanLimits limits;
    limits.maxX = maxX;
    if (decideStep(world, hero, state, way, limits).stepOn)
        return false;
    // Running on falls and no jump held all along lands: a jump that lets go in time may, onto
    // the nearest ground ahead.
    const float rise = riseOf(hero) - 4.0f;
    bool found = false;
    float nearest = 0;
    for (const Surface& s : surfacesNear(world, state.x, state.y, kGroundX, kGroundY)) {
        const float gap = way > 0 ? s.x0 - state.x : state.x - s.x1;
        if (gap < kSample || s.top > state.y + rise || s.top < state.y - kHopDrop)
            continue;
        if (!found || gap < nearest) {
            found = true;
            nearest = gap;
            m_ledge = s;
        }
    }
    if (!found)
        return false;
    const ClimbStep step = climbTo(world, hero, state, m_ledge, 0, maxX);
    if (!step.found)
        return false;
    m_hopping = true;
    dir = step.dir;
    jump = step.jump;
    return true;
}

bool Route::steer(const Collision& world, const HeroProfile& hero, const HeroState& state,
                  float maxX, int& dir, bool& jump) {
    if (m_climbing) {
        const ClimbStep step = climbTo(world, hero, state, m_ledge, 0, maxX);
        if (step.found) {
            dir = step.dir;
            jump = step.jump;
            return true;
        }
    }
    return hop(world, hero, state, maxX, dir, jump);
}

}  // namespace qorvaden::bot
