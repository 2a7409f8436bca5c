#include "app/qorvaden/bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <vector>

#include "app/qorvaden/bot/Planner.h"
#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/GameApp.h"
#include "classes/ItemObject.h"
#include "classes/MapObject.h"
#include "classes/MonsterInfomation.h"
#include "engine/armature/Armature.h"
#include "engine/ui/MenuFocus.h"
#include "tools/assetgen/levels/Physics.h"

namespace qorvaden::bot {
namespace {

using assetgen::levels::BodyObject;
using assetgen::levels::Collision;
using assetgen::levels::HeroProfile;
using assetgen::levels::HeroState;
using assetgen::levels::SlopeTri;
using assetgen::levels::SolidRect;

// What the screen shows around the hero: half its width either way, its height up and down.
constexpr float kSightX = 420.0f;
constexpr float kSightY = 300.0f;
constexpr float kShotHeight =
    160.0f;  // monsters this far above or below are out of the shots' line
constexpr float kStandAndFight = 110.0f;   // a monster this close ahead: stop and shoot
constexpr float kGunReach = 400.0f;        // shots are fired at monsters this near
constexpr float kMeleeReach = 80.0f;       // the blade is swung at monsters this near
constexpr float kTurnToFight = 260.0f;     // one this close behind: turn round to it
constexpr float kItemReach = 220.0f;       // items this far off are worth a detour
constexpr float kCompanionLeash = 180.0f;  // monsters this near the companion threaten it
constexpr float kCompanionGuard = 70.0f;   // the guard stands this far beside it
constexpr int kLowHealth = 35;
constexpr int kFullSkill = 100;
constexpr int kGroupSize = 3;
constexpr int kBossHealth = 1500;  // monsters with this much health are bosses
constexpr int kStuckFrames = 90;
constexpr float kTooClose = 45.0f;  // nearer than this a shot leaves the muzzle past the monster
constexpr int kNoHarmFrames = 150;
constexpr int kIgnoreFrames = 600;  // long enough to give up on a heap of three in turn
constexpr int kMaxRevivals = 5;     // the bot stops at the death after this many revivals
constexpr int kPanelWait = 30;      // frames the revival panel shows before the first key
constexpr int kKeyGap = 6;          // frames between two menu keys
constexpr int kBreakableWall = 10;
constexpr float kBladeReach = 60.0f;
constexpr int kSinkingZone = 19;

bool alive(const MonsterInfomation& m) {
    return m.m_bLive && m.m_iBlood > 0 && !m.m_bFalling;
}

// The right end of the level's map: a map part is 800 points wide.
float mapRightOf(const CGameControler& level) {
    return static_cast<float>(std::max(level.m_iMapNums, 1)) * 800.0f;
}

HeroProfile profileOfHero() {
    return GameApp::s_HeroType == 2 ? assetgen::levels::thirdHero()
                                    : assetgen::levels::standardHero();
}

}  // namespace

std::string reportJson(const Report& r) {
    std::ostringstream out;
    out << "{\"level\": " << r.level << ", \"difficulty\": " << r.difficulty
        << ", \"seed\": " << r.seed << ", \"won\": " << (r.won ? "true" : "false")
        << ", \"stars\": " << r.stars << ", \"frames\": " << r.frames
        << ", \"deaths\": " << r.deaths << ", \"revivals\": " << r.revivals
        << ", \"kills\": " << r.kills << ", \"shots\": " << r.shots
        << ", \"damage\": " << r.damageTaken << ", \"reason\": \"" << r.reason << "\"}";
    return out.str();
}

Bot::Bot(uint64_t seed) : m_random(static_cast<std::mt19937::result_type>(seed)) {
    m_report.seed = seed;
}

Bot::~Bot() = default;

void Bot::set(VirtualControls& controls, Control control, bool held) {
    bool& was = m_held[static_cast<int>(control)];
    if (held == was)
        return;
    was = held;
    if (held)
        controls.hold(control);
    else
        controls.release(control);
}

void Bot::stop(VirtualControls& controls) {
    for (int c = 0; c < static_cast<int>(Control::Count); ++c) set(controls, Control(c), false);
}

const Collision& Bot::worldOf(const CGameControler& level) {
    std::vector<SolidRect> rects;
    std::vector<SlopeTri> slopes;
    std::vector<BodyObject> bodies;
    CFrontground* front = level.m_pFrontground;
    if (front != nullptr) {
        for (const CrashRect& r : front->GetCrashRects())
            rects.push_back({r.x, r.y, r.width, r.height});
        for (const CrashTriangle& t : front->GetCrashTriangles())
            slopes.push_back({t.x, t.y, t.width, t.height, t.lowRight});
        const MapObject* objects = front->GetMapObjects();
        for (int i = 0; objects != nullptr && i < front->GetObjectNum(); ++i) {
            const MapObject& o = objects[i];
            if (o.m_bSolid)
                bodies.push_back({o.m_iId, o.m_fX, o.m_fY, o.m_fWidth, o.m_fHeight, true});
            else if (o.m_iId == kSinkingZone)
                bodies.push_back({o.m_iId, o.m_fX, o.m_fY, o.m_fWidth, o.m_fHeight, false});
        }
    }
    m_world = std::make_unique<Collision>(std::move(rects), std::move(slopes), std::move(bodies));
    return *m_world;
}

void Bot::readOutcome(const CGameControler& level) {
    m_report.level = level.m_iLevel;
    m_report.difficulty = level.m_iDifficult;
    m_report.kills = level.m_iKillNum;
    m_report.damageTaken = level.m_iBeAttackTotal;
    m_report.stars = level.m_iStar;
    if (level.m_iAttackSerial != m_lastSerial) {
        m_report.shots += std::max(0, level.m_iAttackSerial - m_lastSerial);
        m_lastSerial = level.m_iAttackSerial;
    }
    // The revival panel is the dialog that comes up while the level is neither won nor over.
    const bool dying = level.m_bDialog && !level.m_bWin && !level.m_bOutcome && !level.m_bDead;
    if (dying && !m_wasDead) {
        ++m_report.deaths;
        m_panelFrames = 0;
    }
    if (!dying && m_wasDead && !level.m_bDead && !level.m_bOutcome)
        ++m_report.revivals;
    m_wasDead = dying;
    if (level.m_bOutcome) {
        // A boss level is won by the end of its reward, not by the end test.
        m_report.won = level.m_bWin || level.m_bBossBoxOver;
        m_report.reason = m_report.won ? "won" : "lost";
        m_finished = true;
    }
}

// On the revival panel the bot takes the supplies with the menu keys a player has (arrows and
// Enter): the first key places the frame on the medal button, right moves it to the supply
// button beside it (a second right would go on up to the close button, which gives up). After
// kMaxRevivals it stops playing: the run ends as given up.
void Bot::revive() {
    ++m_panelFrames;
    if (m_report.deaths > kMaxRevivals) {
        m_report.reason = "gave up";
        m_finished = true;
        return;
    }
    static constexpr engine::FocusKey kToSupplies[] = {
        engine::FocusKey::Down, engine::FocusKey::Right, engine::FocusKey::Press};
    const int step = (m_panelFrames - kPanelWait) / kKeyGap;
    if (m_panelFrames < kPanelWait || (m_panelFrames - kPanelWait) % kKeyGap != 0 ||
        step >= static_cast<int>(std::size(kToSupplies)))
        return;
    engine::MenuFocus::shared().key(kToSupplies[step]);
}

void Bot::step(VirtualControls& controls) {
    const CGameControler* level = CGameControler::GetGameControler();
    if (level == nullptr || m_finished) {
        if (m_started && level == nullptr && !m_finished) {
            m_report.won = m_tutorial.finished();
            m_report.reason = m_report.won ? "won" : "left";
            m_finished = true;
        }
        stop(controls);
        return;
    }
    m_started = true;
    ++m_report.frames;
    readOutcome(*level);
    if (m_wasDead) {
        stop(controls);
        revive();
        return;
    }
    if (!m_finished &&
        m_tutorial.step(*level, [&](Control c, bool held) { set(controls, c, held); }))
        return;
    if (m_finished || level->m_bPause || level->m_bDialog || level->m_bWin || level->m_bRunOut) {
        stop(controls);
        return;
    }
    decide(*level, controls);
}

// One step: what the screen shows, where to go, how to fight, the way out when stuck, the jumps,
// the weapons and supplies, then the fingers. The order matters: each part may overrule the one
// before it, and the few random choices come in the same order each step.
void Bot::decide(const CGameControler& level, VirtualControls& controls) {
    const Sight sight = look(level);
    const Collision& world = worldOf(level);
    const float goalX = goalOf(level, world, sight);
    trackTarget(sight.nearest);

    Moves moves;
    moves.dir = goalX > level.m_fHeroX + 4.0f ? 1 : (goalX < level.m_fHeroX - 4.0f ? -1 : 0);
    fight(level, sight, moves);
    // A boss: where to stand against it and how to get out of its blows' way.
    const BossOrders bossOrders = m_bossFight.decide(level);
    if (bossOrders.steer) {
        moves.dir = bossOrders.dir;
        moves.fire = bossOrders.fire;
    }
    breakThrough(level, moves);
    if (const std::optional<Tutorial::Errand> errand = m_tutorial.errand(
            level, sight.nearest != nullptr, m_held[static_cast<int>(Control::Fire)])) {
        moves.dir = errand->dir;
        moves.fire = moves.fire || errand->strike;
    }
    unstick(level, bossOrders.steer, moves.dir);
    legs(level, world, sight, bossOrders, moves);
    const Gear gear = gearUp(level, sight, bossOrders, moves.wantBlade);
    press(level, controls, moves, gear);
}

Bot::Sight Bot::look(const CGameControler& level) const {
    Sight sight;
    float nearestDistance = 1e9f;
    for (const auto& m : level.m_vMonster) {
        if (!alive(*m) || m_ignored.has(m.get()))
            continue;
        const float dx = m->m_fX - level.m_fHeroX;
        const float dy = m->m_fY - level.m_fHeroY;
        if (std::fabs(dx) > kSightX || std::fabs(dy) > kSightY)
            continue;
        // Far above or below there is no shooting it: go on and meet it on its own level. The
        // target of a jump stays one: dropped at the top of each jump, the bot would turn for
        // the goal in the air and back to it on landing for ever.
        const bool airborne = level.m_iJump != 0 || level.m_bFalling;
        if (std::fabs(dy) > kShotHeight && !(airborne && m.get() == m_target))
            continue;
        if (m->m_iBloodMax >= kBossHealth)
            sight.boss = true;
        if (std::fabs(dx) < 360.0f)
            ++sight.ahead;
        const float d = std::hypot(dx, dy * 1.5f);
        if (d < nearestDistance) {
            nearestDistance = d;
            sight.nearest = m.get();
        }
    }
    return sight;
}

float Bot::goalOf(const CGameControler& level, const Collision& world, const Sight& sight) {
    const float heroX = level.m_fHeroX;
    float goalX = mapRightOf(level) + 200.0f;
    if (level.m_iLevelType == CGameControler::kLevelTypeCompanion && level.m_pVIPArmature) {
        // Guard the companion: stand at its side towards the monster nearest to it, and go out
        // after that monster only while it is far from the companion.
        const float vipX = level.m_pVIPArmature->getPositionX();
        const MonsterInfomation* threat = nullptr;
        for (const auto& m : level.m_vMonster) {
            if (alive(*m) &&
                (threat == nullptr || std::fabs(m->m_fX - vipX) < std::fabs(threat->m_fX - vipX)))
                threat = m.get();
        }
        goalX = vipX;
        if (threat != nullptr) {
            const float side = threat->m_fX > vipX ? 1.0f : -1.0f;
            goalX = std::fabs(threat->m_fX - vipX) > kCompanionLeash * 4.0f
                        ? threat->m_fX
                        : vipX + side * kCompanionGuard;
        }
        if (std::fabs(goalX - heroX) < 20.0f)
            goalX = heroX;
    }
    if (level.m_iLevelType == CGameControler::kLevelTypeBossChallenge && sight.nearest == nullptr)
        goalX = heroX + 400.0f;
    // Keys before the door, a tower's climb, a way down to a key below.
    goalX = m_route.goalX(level, world, profileOfHero(), goalX);
    // Items close by.
    for (const auto& item : level.m_vItem) {
        if (std::fabs(item->m_fX - heroX) < kItemReach &&
            std::fabs(item->m_fY - level.m_fHeroY) < 120.0f &&
            std::fabs(item->m_fX - heroX) > 6.0f) {
            goalX = item->m_fX;
            break;
        }
    }
    return goalX;
}

// A target that takes no harm however long it is shot at (out of the shots' reach, hidden, too
// close to the muzzle) is left alone for a while.
void Bot::trackTarget(const MonsterInfomation* nearest) {
    m_ignored.tick();
    if (nearest != m_target || (nearest != nullptr && nearest->m_iBlood < m_targetBlood)) {
        m_target = nearest;
        m_targetBlood = nearest != nullptr ? nearest->m_iBlood : 0;
        m_targetFrames = 0;
    } else if (nearest != nullptr && ++m_targetFrames > kNoHarmFrames) {
        m_ignored.add(nearest, kIgnoreFrames);
        m_targetFrames = 0;
    }
}

void Bot::fight(const CGameControler& level, const Sight& sight, Moves& moves) const {
    const MonsterInfomation* nearest = sight.nearest;
    if (nearest == nullptr)
        return;
    const bool melee = level.m_iWeaponSlot == 0;
    const float dx = nearest->m_fX - level.m_fHeroX;
    const float dy = nearest->m_fY - level.m_fHeroY;
    const float reach = melee ? kMeleeReach : kGunReach;
    const bool facing = dx * level.m_fFace >= 0.0f;
    const int toward = dx > 0 ? 1 : -1;
    moves.fire = std::fabs(dx) < reach && std::fabs(dy) < (melee ? 100.0f : kShotHeight) && facing;
    // A guard shoots whatever comes into reach from where it stands.
    const bool guard = level.m_iLevelType == CGameControler::kLevelTypeCompanion && !melee;
    const float turnAt = guard ? kGunReach : kTurnToFight;
    if (!facing && std::fabs(dx) < turnAt)
        moves.dir = toward;  // turn round: the shot goes the way the hero faces
    else if (melee && std::fabs(dx) < kTurnToFight && std::fabs(dx) > kMeleeReach * 0.6f)
        moves.dir = toward;  // a blade must close in
    else if (!melee && std::fabs(dx) < kTooClose && std::fabs(dy) < 100.0f)
        moves.dir = -toward;  // too close for the gun: make room
    else if (std::fabs(dx) < (melee   ? kMeleeReach * 0.6f
                              : guard ? kGunReach
                                      : kStandAndFight) ||
             (sight.boss && std::fabs(dx) < 300.0f && !melee))
        moves.dir = 0;
}

// Something solid in the way: a shot opens a barrier or a wall with health; a wall that only the
// blade (or a blast) breaks wants the blade.
void Bot::breakThrough(const CGameControler& level, Moves& moves) const {
    const bool melee = level.m_iWeaponSlot == 0;
    if (m_stuck > 30 && !melee)
        moves.fire = true;
    if (level.m_pFrontground == nullptr || moves.dir == 0)
        return;
    const float heroX = level.m_fHeroX;
    const MapObject* objects = level.m_pFrontground->GetMapObjects();
    for (int i = 0; objects != nullptr && i < level.m_pFrontground->GetObjectNum(); ++i) {
        const MapObject& o = objects[i];
        const float nearSide = moves.dir > 0 ? o.m_fX - heroX : heroX - (o.m_fX + o.m_fWidth);
        if (o.m_iId == kBreakableWall && o.m_bSolid && nearSide > -10.0f &&
            nearSide < kBladeReach && level.m_fHeroY < o.m_fY + o.m_fHeight) {
            moves.wantBlade = true;
            moves.fire = melee;
        }
    }
}

// Walk back a little and try again when the way wanted makes no progress.
void Bot::unstick(const CGameControler& level, bool bossSteers, int& dir) {
    const float heroX = level.m_fHeroX;
    if (bossSteers) {
        m_stuck = 0;  // holding a place by the boss is no being stuck
        m_detour = 0;
    } else if (m_detour > 0) {
        --m_detour;
        dir = m_detourDir;
    } else if (dir != 0) {
        if (static_cast<float>(dir) * (heroX - m_bestX) > 2.0f || m_dir != dir) {
            m_bestX = heroX;
            m_stuck = 0;
        } else if (++m_stuck > kStuckFrames) {
            m_stuck = 0;
            m_detourDir = -dir;
            m_detour = 20 + static_cast<int>(m_random() % 40);
        }
    }
    m_dir = dir;
}

// The jumps, from the movement rules played forward over the map.
void Bot::legs(const CGameControler& level, const Collision& world, const Sight& sight,
               const BossOrders& bossOrders, Moves& moves) {
    int& dir = moves.dir;
    bool& jump = moves.jump;
    HeroState s;
    s.x = level.m_fHeroX;
    s.y = level.m_fHeroY;
    s.vy = level.m_fSpeedY;
    s.jump = level.m_iJump;
    s.falling = level.m_bFalling;
    PlanLimits limits;
    limits.minX = 0;
    limits.maxX = mapRightOf(level);
    const HeroProfile hero = profileOfHero();
    if (dir == 0) {
        // Standing still in the air over a pit falls into it: keep going the way of the goal.
        PlanLimits stand = limits;
        stand.holdFrames = 0;
        if (simulate(world, hero, s, 0, -1, -1, stand).dead)
            dir = m_lastMove != 0 ? m_lastMove : 1;
    }
    if (dir != 0) {
        const Decision step = decideStep(world, hero, s, dir, limits);
        jump = step.jump;
        if (!step.stepOn)
            dir = 0;
        // Stuck against something the plan cannot see over: hop now and then.
        if (!jump && m_stuck > 45 && m_stuck % 20 == 0 && s.jump < hero.jumpMax &&
            !simulate(world, hero, s, dir, 0, -1, limits).dead)
            jump = true;
    }
    m_route.steer(world, hero, s, limits.maxX, dir, jump);
    if (dir != 0)
        m_lastMove = dir;
    // Dodge a boss's shots by jumping in place now and then.
    if (sight.boss && !bossOrders.active && dir == 0 && level.m_iJump == 0 &&
        !level.m_vMonsterAttack.empty() && m_random() % 40 == 0)
        jump = true;
    if (bossOrders.jump)
        jump = true;
    // A press needs the finger up first.
    if (m_held[static_cast<int>(Control::Jump)])
        jump = false;
}

// The weapon in hand, the grenade, the heal and the skill, each with its own wait.
Bot::Gear Bot::gearUp(const CGameControler& level, const Sight& sight, const BossOrders& bossOrders,
                      bool wantBlade) {
    for (int* wait : {&m_switchWait, &m_grenadeWait, &m_healWait, &m_skillWait}) {
        if (*wait > 0)
            --*wait;
    }
    Gear gear;
    // On a boss stage the bullets are kept for the boss while the blade does.
    bool gunWanted =
        level.m_iBulletNum > 0 && !wantBlade && (!BossFight::bossStage(level) || bossOrders.active);
    if (bossOrders.weapon >= 0)
        gunWanted = bossOrders.weapon == 1 && level.m_iBulletNum > 0;
    if (m_switchWait == 0 && (level.m_iWeaponSlot == 1) != gunWanted) {
        gear.doSwitch = true;
        m_switchWait = 120;
    }
    const bool grenadeWanted = bossOrders.ownGrenades
                                   ? bossOrders.grenadeOk
                                   : (sight.ahead >= kGroupSize ||
                                      (sight.boss && (!bossOrders.active || bossOrders.grenadeOk)));
    if (m_grenadeWait == 0 && level.m_iGrenadeNum > 0 && level.m_pGrenade == nullptr &&
        sight.nearest != nullptr && grenadeWanted) {
        gear.grenade = true;
        m_grenadeWait = sight.boss ? 90 : 150;
    }
    if (m_healWait == 0 && level.m_iBlood < std::max(kLowHealth, bossOrders.healBelow) &&
        level.m_iHealBoxNum > 0) {
        gear.heal = true;
        m_healWait = 90;
    }
    if (m_skillWait == 0 && level.m_iSkillEnergy >= kFullSkill && sight.nearest != nullptr &&
        level.m_iSkillRun == 0 && (!BossFight::bossStage(level) || bossOrders.skillOk)) {
        gear.skill = true;
        m_skillWait = 120;
    }
    return gear;
}

void Bot::press(const CGameControler& level, VirtualControls& controls, const Moves& moves,
                const Gear& gear) {
    // The fire button shows unpressed while the finger is down: the level let go of the trigger
    // by itself (a grenade throw does), or the finger went down while the level took no touches
    // (the boss pan). Either way it is lifted for a step so that the next press counts.
    const bool fire = moves.fire && !(m_held[static_cast<int>(Control::Fire)] && !level.m_bFire);
    const int dir = moves.dir;
    // Lifting a finger off either pad lets go of both: lift the old way before pressing the new,
    // or a turn from right to left ends standing.
    set(controls, dir < 0 ? Control::Right : Control::Left, false);
    set(controls, Control::Left, dir < 0);
    set(controls, Control::Right, dir > 0);
    set(controls, Control::Fire, fire);
    set(controls, Control::Jump, moves.jump);
    set(controls, Control::Switch, gear.doSwitch);
    set(controls, Control::Grenade, gear.grenade);
    set(controls, Control::Heal, gear.heal);
    set(controls, Control::Skill, gear.skill);
}

}  // namespace qorvaden::bot
