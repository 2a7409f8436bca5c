#include "app/qorvaden/bot/BossFight.h"

#include <algorithm>
#include <cmath>

#include "classes/CGameControler.h"
#include "classes/Chopper.h"
#include "classes/GameApp.h"
#include "classes/MonsterInfomation.h"
#include "classes/MonsterTable.h"
#include "classes/MovementRules.h"
#include "engine/armature/Armature.h"

namespace qorvaden::bot {
namespace {

constexpr int kHorizon = 50;        // frames a move is played forward
constexpr float kSight = 900.0f;    // a boss this far off is on the screen or about to be
constexpr float kHeroHalf = 20.0f;  // the hero's hit box, as the monsters' shots see it
constexpr float kHeroTall = 88.0f;
constexpr float kSlack = 6.0f;          // a blow's stretch is taken this much wider
constexpr int kEarly = 2;               // ... and its frames this much earlier and later
constexpr float kFastestFall = -10.0f;  // falling shells and bombs go no faster
constexpr float kAimAbove = 44.0f;      // aimed shots fly at this point above the hero's feet
constexpr float kAimedSpeed = 10.0f;
constexpr int kAimedShot = 12;
constexpr int kRoot = 13;
constexpr int kRootFrom = 36;  // a root strikes between these ages
constexpr int kRootTo = 50;
constexpr int kGore = -1;
constexpr int kBomb = 6;
constexpr float kAddNear = 200.0f;  // an ordinary monster this near is the bot's to fight
constexpr float kGunRange = 760.0f;
constexpr float kBladeRange = 110.0f;
constexpr int kBossHeal = 55;
constexpr float kGrenadeNear = 40.0f;
constexpr float kGrenadeFar = 420.0f;
constexpr float kEdge = 20.0f;
constexpr int kNoHeadway = 12;
constexpr int kLevelsPerWorld = 6;
constexpr int kLastStage = 30;         // the last world's boss stage is 29
constexpr float kRoomNeeded = 160.0f;  // the hero wants this much room beside the boss
constexpr int kNoHarmFrames = 120;
constexpr int kImmuneFrames = 400;
constexpr int kBlockedFrames = 120;  // the hero keeps this far from the screen's and wall's edges

bool alive(const MonsterInfomation& m) {
    return m.m_bLive && m.m_iBlood > 0 && !m.m_bFalling;
}

bool overlap(float a0, float a1, float b0, float b1) {
    return a0 < b1 && b0 < a1;
}

// Where the hero stands against a boss: the distance from its x that its blows miss and the
// weapon in hand reaches.
struct Band {
    float near;
    float far;
};

Band bandFor(int kind, bool gun) {
    if (!gun) {
        switch (kind) {
            case 8:
            case 14:
                return {0.0f, 70.0f};  // at the wall
            default:
                return {45.0f, 85.0f};
        }
    }
    switch (kind) {
        case 5:
            return {120.0f, 300.0f};
        case 8:
            return {155.0f, 230.0f};  // past its blows' reach, a short step from under the beams
        case 14:
            return {365.0f, 420.0f};  // beyond the sweep
        case 17:
            return {260.0f, 400.0f};  // beyond the slam
        default:
            return {200.0f, 360.0f};
    }
}

// The fortress's fight.
constexpr int kFortress = 14;
constexpr int kPlane = 16;
constexpr int kPlaneDives = 161;  // a plane this hurt dives at the hero: it comes to the blade
// The gun locks on to a monster within 30 degrees and 500 across, aiming from the hero's feet;
// the shot leaves the muzzle ahead of and above them, so it meets a plane's flight line within
// its wings only at these slopes.
constexpr float kConeLow = 0.45f;
constexpr float kConeHigh = 0.56f;
constexpr float kConeReach = 480.0f;
constexpr float kStandLow = 0.47f;  // where the hero stands: a little inside them
constexpr float kStandHigh = 0.53f;
constexpr float kDiveSpeed = 10.0f;
// A plane's burst reaches 100 across and 70 up and down from it; as a flight's box against the
// hero's (40 wide, 88 tall, from his feet):
constexpr float kBurstX = 80.0f;
constexpr float kBurstBelow = 18.0f;
constexpr float kBurstTall = 52.0f;
constexpr float kPlaneSwing = 90.0f;
constexpr int kSwingLock = 44;  // frames a swing keeps the hero from jumping, and the jump's rise
constexpr float kSwingReach = 160.0f;   // the blade's 135 and the plane's half width
constexpr float kSwingBehind = 130.0f;  // a plane this far over the wall is still reached   // with
                                        // the blade: under the plane, jumping at it
constexpr float kGroundNear = 600.0f;   // a summoned monster this near is fought first
constexpr float kItemNear = 600.0f;
constexpr float kItemLevel = 120.0f;
constexpr int kFortressBudget = 11000;  // the harm it takes before it summons again
constexpr int kBulletsPerRound = 110;   // what one round of planes costs, with misses

// Frames of one slam of boss 14, which plays the same movement again for the next.
constexpr int kSlamCycle = 151;
constexpr int kSlamLands = 30;
constexpr float kBandSlack = 40.0f;

}  // namespace

void BossFight::watch(const MonsterInfomation& boss) {
    if (&boss != m_boss) {
        m_boss = &boss;
        m_action = -1;
        m_partAction.fill(-1);
    }
    if (boss.m_iAction != m_action) {
        m_action = boss.m_iAction;
        m_actionFrames = 0;
    } else {
        ++m_actionFrames;
    }
    const engine::Armature* parts[3] = {boss.m_pPart1, boss.m_pPart2, boss.m_pPart3};
    for (int w = 0; w < 3; ++w) {
        const int movement = parts[w] != nullptr ? parts[w]->getCurrentMovementIndex() : -1;
        if (movement != m_partAction[static_cast<std::size_t>(w)]) {
            m_partAction[static_cast<std::size_t>(w)] = movement;
            m_partFrames[static_cast<std::size_t>(w)] = 0;
        } else {
            ++m_partFrames[static_cast<std::size_t>(w)];
        }
    }
}

// The blows of the boss that its movement announces, as stretches and frames from now. A blow
// that lands k frames after its movement began comes in k - (frames it has played).
void BossFight::blows(const CGameControler& level, const MonsterInfomation& b,
                      std::vector<Danger>& out) const {
    const float x = b.m_fX;
    const int s = m_actionFrames;
    auto at = [&](int k, int k2, float left, float right, float low, float high) {
        const int from = k - s - kEarly;
        const int to = k2 - s + kEarly;
        if (to >= 1)
            out.push_back({std::max(1, from), to, left - kSlack, right + kSlack, low, high});
    };
    constexpr float kAny = 1e9f;
    switch (b.m_iType) {
        case 5: {
            const float face = static_cast<float>(b.m_iFace);
            if (m_action == 2)  // the blow: only its stretch counts, not the height
                at(29, 30, x - b.m_fWidth - 40.0f, x + b.m_fWidth + 40.0f, -kAny, kAny);
            if (m_action == 1) {  // the stomp
                const float centre = x + b.m_fWidth * face / 2.0f;
                at(9, 9, centre - 40.0f, centre + 40.0f, -88.0f, 88.0f);
            }
            if (m_action == 3 || m_action == 4) {  // the charge runs 7 a frame its way
                for (int t = 1; t <= 40; t += 5) {
                    const float a = x + 7.0f * face * static_cast<float>(t);
                    const float c = x + 7.0f * face * static_cast<float>(t + 5);
                    out.push_back({t, t + 4, std::min(a, c) - 40.0f - kSlack,
                                   std::max(a, c) + 40.0f + kSlack, -44.0f, 44.0f});
                }
            }
            break;
        }
        case 8: {
            for (std::size_t w = 0; w < 3; ++w) {
                const int ps = m_partFrames[w];
                auto part = [&](int k, int k2, float left, float right, float low, float high) {
                    const int from = k - ps - kEarly;
                    const int to = k2 - ps + kEarly;
                    if (to >= 1)
                        out.push_back({std::max(1, from), to, left, right, low, high});
                };
                switch (m_partAction[w]) {
                    case 1:  // a blow close by
                        part(18, 18, x - 150.0f - kSlack, x + 150.0f + kSlack, -120.0f, 120.0f);
                        break;
                    case 2:  // a beam winds up ...
                        part(20, 80, x - 410.0f - kSlack, x - 140.0f + kSlack, -kAny, kAny);
                        break;
                    case 3:  // ... and shines
                        part(0, 60, x - 410.0f - kSlack, x - 140.0f + kSlack, -kAny, kAny);
                        break;
                    default:
                        break;
                }
            }
            break;
        }
        case 12: {
            // Coming down from a leap it crushes what is under it.
            if (b.m_fY > m_ground + 60.0f && (m_action == 2 || m_action == 3)) {
                const int land = static_cast<int>((b.m_fY - m_ground) / 10.0f) + 3;
                out.push_back({1, land, x - 100.0f - 25.0f, x + 100.0f + 25.0f, -kAny, kAny});
            }
            break;
        }
        case 13:
            if (m_action == 4)  // the low leap: its shock runs along the ground
                at(36, 44, -kAny, kAny, -40.0f, 120.0f);
            if (m_action == 3)
                at(36, 44, -kAny, kAny, 20.0f, 180.0f);
            if (m_action == 2 || m_action == 10)  // the trample
                at(19, 19, x - 140.0f, x + 140.0f, -kAny, kAny);
            break;
        case 14:
            if (m_action == 10) {  // slams, one after another
                const int phase = s % kSlamCycle;
                for (int k = 30; k < 30 + 2 * kSlamCycle; k += kSlamCycle) {
                    const int from = k - phase - kEarly;
                    if (k + 1 - phase + kEarly >= 1)
                        out.push_back(
                            {std::max(1, from), k + 1 - phase + kEarly, -kAny, kAny, -6.0f, 86.0f});
                }
            }
            if (m_action == 1)  // the sweep
                at(30, 30, x - 350.0f, x + 350.0f, -100.0f, 100.0f);
            if (m_action != 10 && m_action != 1 && b.m_aSkill[0] == 0 && b.m_aSkill[2] >= 1) {
                // The next set of slams, on the rhythm a player learns: the first lands 30
                // frames after the pause between sets runs out.
                const int k = b.m_aSkill[2] + kSlamLands;
                out.push_back({std::max(1, k - kEarly), k + 1 + kEarly, -kAny, kAny, -6.0f, 86.0f});
            }
            break;
        case 17:
            if (m_action == 4)
                at(39, 47, x - 130.0f, x + 130.0f, -100.0f, 100.0f);
            if (m_action == 5)
                at(21, 49, x - 240.0f, x + 240.0f, -150.0f, 150.0f);
            if (m_action == 3)  // a beam sweeps along the boss's feet
                at(0, 25, -kAny, kAny, -20.0f, 20.0f);
            break;
        default:
            break;
    }
    (void)level;
}

int BossFight::firstHit(const Move& move, float x, float y, float vy, int jumpsUsed, float ground,
                        float minX, float maxX, float speed, const std::vector<Danger>& dangers,
                        const std::vector<Flight>& flights, float bossY) {
    const auto& rules = MovementRules::ForHero(GameApp::s_HeroType);
    float hx = x;
    float hy = y;
    float v = vy;
    int jumps = jumpsUsed;
    bool air = jumpsUsed > 0 || y > ground + 0.5f;
    std::vector<Flight> f = flights;
    for (int t = 1; t <= kHorizon; ++t) {
        if ((t - 1 == move.firstJump || t - 1 == move.secondJump) && jumps < rules.jumpMax) {
            v = jumps < 2 ? MovementRules::kJumpSpeed : rules.jumpSpeed3;
            ++jumps;
            air = true;
        }
        if (air) {
            v = std::max(v - MovementRules::kGravity, -MovementRules::kMaxFallSpeed);
            hy += v;
            if (hy <= ground) {
                hy = ground;
                v = 0;
                air = false;
                jumps = 0;
            }
        }
        if (move.hold < 0 || t <= move.hold)
            hx = std::clamp(hx + static_cast<float>(move.dir) * speed, minX, maxX);
        for (Flight& p : f) {
            if (p.wait > 0) {
                --p.wait;
                continue;
            }
            p.x += p.vx;
            p.y += p.vy;
            p.vy = std::max(p.vy - p.gravity, kFastestFall);
            if (overlap(p.x - p.halfWidth, p.x + p.halfWidth, hx - kHeroHalf, hx + kHeroHalf) &&
                overlap(p.y, p.y + p.height, hy, hy + kHeroTall))
                return t;
        }
        for (const Danger& d : dangers) {
            if (t >= d.from && t <= d.to && hx >= d.left && hx <= d.right && hy - bossY >= d.low &&
                hy - bossY <= d.high)
                return t;
        }
    }
    return -1;
}

bool BossFight::bossStage(const CGameControler& level) {
    return (level.m_iLevel >= 0 && level.m_iLevel % kLevelsPerWorld == kLevelsPerWorld - 1 &&
            level.m_iLevel < kLastStage) ||
           level.m_iLevelType == CGameControler::kLevelTypeBossChallenge;
}

bool BossFight::planeInCone(float x, float y, float heroX, float groundY) {
    const float dx = std::fabs(x - heroX);
    const float dy = y - groundY;
    return dx < kConeReach && dy >= dx * kConeLow && dy <= dx * kConeHigh;
}

BossFight::Plan BossFight::fortressPlan(const std::vector<Seen>& others,
                                        const std::vector<Seen>& items, bool hurtable,
                                        int bossBlood, float heroX, float heroY, float maxX,
                                        int bullets) {
    Plan plan;
    const Seen* ground = nullptr;
    const Seen* plane = nullptr;
    const Seen* swingPlane = nullptr;  // one that a jump with the blade reaches
    for (const Seen& m : others) {
        if (m.kind == kPlane && m.blood >= kPlaneDives && m.x < maxX + kSwingBehind &&
            (swingPlane == nullptr || std::fabs(m.x - heroX) < std::fabs(swingPlane->x - heroX)))
            swingPlane = &m;
        const float d = std::fabs(m.x - heroX);
        if (m.kind == kPlane && m.blood >= kPlaneDives) {
            // One the gun locks on to from here first, else the nearest.
            const bool cone = planeInCone(m.x, m.y, heroX, heroY);
            const bool planeCone =
                plane != nullptr && planeInCone(plane->x, plane->y, heroX, heroY);
            if (plane == nullptr || (cone && !planeCone) ||
                (cone == planeCone && d < std::fabs(plane->x - heroX)))
                plane = &m;
        } else if (m.kind != kPlane && d < kGroundNear &&
                   (ground == nullptr || d < std::fabs(ground->x - heroX))) {
            ground = &m;
        }
    }
    const Seen* item = nullptr;
    for (const Seen& i : items) {
        const float d = std::fabs(i.x - heroX);
        if (i.x < maxX && d < kItemNear && std::fabs(i.y - heroY) < kItemLevel &&
            (item == nullptr || d < std::fabs(item->x - heroX)))
            item = &i;
    }
    const Seen* to = nullptr;
    if (ground != nullptr) {
        plan.aim = Aim::Monsters;
        to = ground;
    } else if (item != nullptr) {
        plan.aim = Aim::Item;
        to = item;
    } else if (swingPlane != nullptr) {
        // The blade strikes a plane five shots' worth, and only lands: it comes first.
        plan.aim = Aim::Plane;
        to = swingPlane;
    } else if (plane != nullptr) {
        plan.aim = Aim::Plane;
        to = plane;
        plan.weapon = bullets > 0 ? 1 : 0;
    } else if (hurtable && others.empty()) {
        plan.aim = Aim::Boss;
        // Bullets beyond what the planes of the rounds still to come cost go to the fortress.
        const int rounds = (bossBlood + kFortressBudget - 1) / kFortressBudget;
        plan.weapon = bullets > rounds * kBulletsPerRound ? 1 : 0;
    }
    if (to != nullptr) {
        plan.x = to->x;
        plan.y = to->y;
    }
    return plan;
}

BossOrders BossFight::decide(const CGameControler& level) {
    BossOrders orders;
    const float heroX = level.m_fHeroX;
    const float heroY = level.m_fHeroY;
    const bool grounded = level.m_iJump == 0 && !level.m_bFalling && level.m_fSpeedY == 0.0f;
    if (grounded || !m_grounded) {
        m_ground = heroY;
        m_grounded = true;
    }
    const MonsterInfomation* boss = nullptr;
    for (const auto& m : level.m_vMonster) {
        if (alive(*m) && MonsterTable::IsBoss(m->m_iType) && std::fabs(m->m_fX - heroX) < kSight &&
            (boss == nullptr || std::fabs(m->m_fX - heroX) < std::fabs(boss->m_fX - heroX)))
            boss = m.get();
    }
    if (boss == nullptr) {
        m_boss = nullptr;
        return orders;
    }
    watch(*boss);
    orders.active = true;
    orders.healBelow = kBossHeal;

    const float dx = boss->m_fX - heroX;
    const float dist = std::fabs(dx);
    const float cameraLeft = heroX - level.m_fHeroScreenX;
    float minX = std::max(cameraLeft + kEdge, 0.0f);
    float maxX = cameraLeft + 800.0f - kEdge;
    if (level.m_fBossWall > 0.0f)
        maxX = std::min(maxX, level.m_fBossWall);
    // The hero's side of the boss; with no room left on it, the other.
    float side = dx > 0.0f ? -1.0f : 1.0f;
    if (dist < kRoomNeeded && (side < 0.0f ? heroX - minX : maxX - heroX) < kRoomNeeded - dist &&
        (side < 0.0f ? maxX - boss->m_fX : boss->m_fX - minX) > kRoomNeeded)
        side = -side;
    const bool gun = level.m_iWeaponSlot == 1 && level.m_iBulletNum > 0;
    bool facing = dx * level.m_fFace > 0.0f;
    Band band = bandFor(boss->m_iType, gun);
    float aimDist = dist;  // from what the hero stands by
    Plan plan;
    const bool fortress = boss->m_iType == kFortress;
    if (fortress) {
        std::vector<Seen> others;
        for (const auto& m : level.m_vMonster) {
            if (m.get() != boss && alive(*m))
                others.push_back({m->m_iType, m->m_fX, m->m_fY, m->m_iBlood});
        }
        std::vector<Seen> items;
        for (const auto& i : level.m_vItem) items.push_back({0, i->m_fX, i->m_fY, 0});
        plan = fortressPlan(others, items, boss->m_bHurtable, boss->m_iBlood, heroX, heroY, maxX,
                            level.m_iBulletNum);
        orders.weapon = plan.weapon;
        orders.ownGrenades = true;
        if (plan.aim == Aim::Plane || plan.aim == Aim::Item || plan.aim == Aim::Monsters) {
            const float tx = plan.x - heroX;
            aimDist = std::fabs(tx);
            side = tx > 0.0f ? -1.0f : 1.0f;
            facing = tx * level.m_fFace > 0.0f;
            if (plan.aim == Aim::Plane && gun) {
                const float dy = std::fabs(plan.y - m_ground);
                band = {std::min(dy / kStandHigh, kConeReach - 40.0f),
                        std::min(dy / kStandLow, kConeReach - 10.0f)};
                // Cornered under it: run under it to its other side, if that has the room.
                const float room = side < 0.0f ? heroX - minX : maxX - heroX;
                const float across = side < 0.0f ? maxX - plan.x : plan.x - minX;
                if (aimDist + room < band.near && across > band.near + 20.0f)
                    side = -side;
            } else if (plan.aim == Aim::Plane) {
                band = {kPlaneSwing / 2.0f, kPlaneSwing};
            } else {
                band = {0.0f, 4.0f};
            }
        }
    }

    // An ordinary monster close by comes first; the bot fights it, the dodges still hold.
    float addDistance = 1e9f;
    for (const auto& m : level.m_vMonster) {
        if (m.get() == boss || !alive(*m) || std::fabs(m->m_fY - heroY) > 160.0f)
            continue;
        addDistance = std::min(addDistance, std::fabs(m->m_fX - heroX));
    }
    orders.steer = !(addDistance < kAddNear && addDistance < dist);
    if (fortress)
        orders.steer = plan.aim != Aim::Monsters;

    // Where to stand.
    int want = 0;
    // The fortress fight holds its place a little short of the band's near end: a step back
    // while shooting goes nowhere (shooting holds the hero) and turns the shots round.
    if (fortress && plan.aim == Aim::Boss && gun)
        band.near -= kBandSlack;
    if (aimDist < band.near)
        want = static_cast<int>(side);
    else if (aimDist > band.far)
        want = static_cast<int>(-side);
    // Cornered short of the band (the screen's edge, the wall, or a way that makes no headway):
    // stay, the dodges decide.
    if (m_blockedLeft > 0)
        --m_blockedLeft;
    if (m_lastWant != 0 && std::fabs(heroX - m_lastX) < 0.5f) {
        if (++m_noHeadway > kNoHeadway) {
            m_blocked = m_lastWant;
            m_blockedLeft = kBlockedFrames;
            m_noHeadway = 0;
        }
    } else {
        m_noHeadway = 0;
    }
    if ((want < 0 && heroX <= minX + 4.0f) || (want > 0 && heroX >= maxX - 2.0f) ||
        (m_blockedLeft > 0 && want == m_blocked))
        want = 0;
    int hold = want != 0
                   ? static_cast<int>(std::fabs(aimDist - (band.near + band.far) / 2.0f) / 4.0f) + 1
                   : -1;
    if (want == 0 && !facing && orders.steer && (!fortress || plan.aim != Aim::Item)) {
        want = static_cast<int>(-side);  // turn to it: shots fly the way the hero faces
        hold = 1;
    }
    m_lastX = heroX;
    m_lastWant = want;
    orders.fire = facing && dist < (gun ? kGunRange : kBladeRange);
    if (fortress) {
        if (plan.aim == Aim::Plane)
            orders.fire =
                facing && (gun ? planeInCone(plan.x, plan.y, heroX, heroY) : aimDist < kSwingReach);
        else if (plan.aim != Aim::Boss)
            orders.fire = false;
        else if (gun)
            orders.fire = orders.fire && plan.weapon == 1;
        else  // the blade reaches its body, which stands out to the wall
            orders.fire = facing && plan.weapon == 0 && dist - boss->m_fWidth < kBladeRange;
    }
    // A boss that its health bar shows taking no harm however long it is attacked (dug in,
    // shielded by its summons) is left alone for a while: the shots go to the others. Boss 8's
    // bar shows its weapons' hit points.
    const int health = boss->m_iType == 8
                           ? boss->m_aSkill[7] + boss->m_aSkill[8] + boss->m_aSkill[9]
                           : boss->m_iBlood;
    bool others = false;
    for (const auto& m : level.m_vMonster) others = others || (m.get() != boss && alive(*m));
    if (fortress) {
        m_immuneLeft = 0;  // what hurts it is known: its summons are fought first
    } else if (m_immuneLeft > 0 && others) {
        --m_immuneLeft;
        orders.fire = false;
        orders.steer = false;
    } else if (health < m_bossBlood || !orders.fire) {
        m_noHarm = 0;
    } else if (++m_noHarm > kNoHarmFrames) {
        m_noHarm = 0;
        m_immuneLeft = kImmuneFrames;
    }
    m_bossBlood = health;
    orders.grenadeOk = facing && dist > kGrenadeNear && dist < kGrenadeFar;
    orders.skillOk = m_immuneLeft == 0 || others;
    if (fortress) {
        orders.grenadeOk = orders.grenadeOk && plan.aim == Aim::Boss;
        orders.skillOk = plan.aim == Aim::Boss || plan.aim == Aim::Plane;
    }

    // What will hit.
    std::vector<Danger> dangers;
    blows(level, *boss, dangers);
    std::vector<Flight> flights;
    for (const auto& c : level.m_vMonsterAttack) {
        if (c->m_iType == kGore || c->m_iDamage <= 0)
            continue;
        if (c->m_iType == kRoot) {
            if (c->m_bExploded) {
                const int age = -c->m_iTime;
                const int from = kRootFrom - age - kEarly;
                const int to = kRootTo - age + kEarly;
                if (to >= 1)
                    dangers.push_back(
                        {std::max(1, from), to, c->m_fX - c->m_fWidth / 2.0f - kHeroHalf - kSlack,
                         c->m_fX + c->m_fWidth / 2.0f + kHeroHalf + kSlack,
                         c->m_fY - kHeroTall - boss->m_fY, c->m_fY + c->m_fHeight - boss->m_fY});
            }
            continue;
        }
        if (c->m_iType == kBomb && (c->m_bExploded || c->m_bLanded))
            continue;
        Flight p;
        p.x = c->m_fX;
        p.y = c->m_fY;
        p.vx = c->m_fSpeedX;
        p.vy = c->m_fSpeedY;
        p.gravity = c->m_fGravity;
        p.halfWidth = c->m_fWidth / 2.0f + 2.0f;
        p.height = c->m_fHeight + 4.0f;
        if (c->m_iTime >= 1 && !c->m_bActive) {
            p.wait = c->m_iTime;
            if (c->m_iType == kAimedShot) {
                const float face = c->m_fX > heroX ? -1.0f : 1.0f;
                float d = c->m_fX - heroX;
                if (std::fabs(d) < 0.5f)
                    d = 1.0f;
                const float angle = face * std::atan((c->m_fY - heroY - kAimAbove) / d);
                p.vx = std::cos(angle) * kAimedSpeed * face;
                p.vy = std::sin(angle) * kAimedSpeed;
            }
        }
        flights.push_back(p);
    }
    // A hurt plane dives at where the hero stood when its wind-up ended and bursts there: its
    // flight is dodged like a shot's, the burst's reach round it.
    for (const auto& m : level.m_vMonster) {
        if (!fortress || m->m_iType != kPlane || !alive(*m) || m->m_iBlood >= kPlaneDives)
            continue;
        const int windUp = m->m_aSkill[5];
        Flight p;
        p.x = m->m_fX;
        p.y = m->m_fY + kBurstBelow;
        p.halfWidth = kBurstX;
        p.height = kBurstTall;
        if (windUp >= 1) {
            p.wait = windUp - 1;
            const float ax = heroX - m->m_fX;
            const float ay = heroY + kAimAbove - m->m_fY;
            const float length = std::max(std::hypot(ax, ay), 1.0f);
            p.vx = ax / length * kDiveSpeed;
            p.vy = ay / length * kDiveSpeed;
        } else {
            p.vx = static_cast<float>(m->m_aSkill[9]) / 1000.0f;
            p.vy = static_cast<float>(m->m_aSkill[10]) / 1000.0f;
        }
        flights.push_back(p);
    }

    // The moves tried, the wanted one first.
    const auto& rules = MovementRules::ForHero(GameApp::s_HeroType);
    float speed = rules.runSpeed;
    if (level.m_iSlow > 0)
        speed /= static_cast<float>(MovementRules::kSlowedSpeedDivide);
    else if (level.m_iSpeedDivide > 1)
        speed /= static_cast<float>(level.m_iSpeedDivide);
    std::vector<int> dirs = {want};
    for (int d : {0, static_cast<int>(side), static_cast<int>(-side)}) {
        if (std::find(dirs.begin(), dirs.end(), d) == dirs.end())
            dirs.push_back(d);
    }
    const Move jumps[] = {
        {0, -1, -1, -1}, {0, 0, -1, -1}, {0, 0, 10, -1}, {0, 6, 16, -1}, {0, 12, 22, -1}};
    Move best{want, -1, -1, hold};
    int bestHit = 0;
    bool found = false;
    const int jumpsUsed = grounded ? 0 : std::max(level.m_iJump, 1);
    for (int d : dirs) {
        for (Move m : jumps) {
            m.dir = d;
            m.hold = d == want ? hold : -1;
            const int hit = firstHit(m, heroX, heroY, level.m_fSpeedY, jumpsUsed, m_ground, minX,
                                     maxX, speed, dangers, flights, boss->m_fY);
            if (hit < 0) {
                best = m;
                found = true;
                break;
            }
            if (hit > bestHit) {
                bestHit = hit;
                best = m;
            }
        }
        if (found)
            break;
    }
    orders.dir = best.dir;
    orders.jump = best.firstJump == 0;
    // A plane too close for the cone from the ground (the hero is cornered), or one over the
    // blade: a jump brings the hero up to it.
    if (fortress && plan.aim == Aim::Plane && grounded && best.firstJump < 0 && want == 0 &&
        aimDist < (gun ? band.far : kSwingReach) && facing)
        orders.jump = true;
    // A swing of the blade holds the hero on the ground until it ends: none is begun while a
    // blow is coming or a jump is wanted, and at a plane it is swung in the air.
    if (fortress && !gun) {
        bool soon = orders.jump;
        for (const Danger& d : dangers) soon = soon || d.from <= kSwingLock;
        if (soon || (plan.aim == Aim::Plane && grounded))
            orders.fire = false;
    }
    orders.dodging = best.dir != want || best.firstJump >= 0;
    // A dodge is the hero's to make even while he fights the monster close by.
    if (!orders.steer && orders.dodging)
        orders.steer = true;
    return orders;
}

}  // namespace qorvaden::bot
