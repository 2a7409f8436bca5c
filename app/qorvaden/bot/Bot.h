#pragma once
// A player made of code: each step it looks at what the screen shows of the running level (the
// map's ground and walls near the hero, monsters, their shots, items and objects, health,
// ammunition, the goal) and holds or lifts the same virtual fingers a player's keys do. It never
// writes the level's state. Its few random choices come from its own generator, seeded by the
// run's seed, so a seed plays the same game again.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/qorvaden/VirtualControls.h"
#include "app/qorvaden/bot/BossFight.h"
#include "app/qorvaden/bot/Route.h"
#include "app/qorvaden/bot/Tactics.h"
#include "app/qorvaden/bot/Tutorial.h"

class CGameControler;
struct MonsterInfomation;

namespace assetgen::levels {
class Collision;
}

namespace qorvaden::bot {

// What one level run came to, written as one JSON line by --report.
struct Report {
    int level = 0;
    int difficulty = 0;
    uint64_t seed = 0;
    bool won = false;
    int stars = 0;
    int frames = 0;  // steps the level ran
    int deaths = 0;
    int revivals = 0;
    int kills = 0;
    int shots = 0;
    int damageTaken = 0;
    // "won", "lost", "gave up" (too many deaths), "frames" (cut short), "left" (the level
    // closed otherwise)
    std::string reason = "running";
};

std::string reportJson(const Report& report);

class Bot {
public:
    explicit Bot(uint64_t seed);
    ~Bot();

    // One decision before a fixed step: reads the level and sets the controls.
    void step(VirtualControls& controls);
    // Lifts every finger the bot holds (bot off).
    void stop(VirtualControls& controls);

    // The level ended (won or lost), or the bot stopped after too many deaths.
    bool finished() const { return m_finished; }
    const Report& report() const { return m_report; }
    // Called when the run stops before the level ended.
    void cutShort() {
        if (!m_finished)
            m_report.reason = "frames";
    }

private:
    // What the screen shows of the monsters: the nearest one in the shots' band, how many are
    // close, whether a boss is among them.
    struct Sight {
        const MonsterInfomation* nearest = nullptr;
        int ahead = 0;
        bool boss = false;
    };
    // The fingers of the legs and the trigger this step.
    struct Moves {
        int dir = 0;  // -1 left, 0 stand, +1 right
        bool fire = false;
        bool jump = false;
        bool wantBlade = false;  // a wall ahead that only the blade breaks
    };
    struct Gear {
        bool doSwitch = false;
        bool grenade = false;
        bool heal = false;
        bool skill = false;
    };

    void readOutcome(const CGameControler& level);
    void revive();
    void decide(const CGameControler& level, VirtualControls& controls);
    Sight look(const CGameControler& level) const;
    float goalOf(const CGameControler& level, const assetgen::levels::Collision& world,
                 const Sight& sight);
    void trackTarget(const MonsterInfomation* nearest);
    void fight(const CGameControler& level, const Sight& sight, Moves& moves) const;
    void breakThrough(const CGameControler& level, Moves& moves) const;
    void unstick(const CGameControler& level, bool bossSteers, int& dir);
    void legs(const CGameControler& level, const assetgen::levels::Collision& world,
              const Sight& sight, const BossOrders& bossOrders, Moves& moves);
    Gear gearUp(const CGameControler& level, const Sight& sight, const BossOrders& bossOrders,
                bool wantBlade);
    void press(const CGameControler& level, VirtualControls& controls, const Moves& moves,
               const Gear& gear);
    const assetgen::levels::Collision& worldOf(const CGameControler& level);
    void set(VirtualControls& controls, Control control, bool held);

    std::mt19937 m_random;
    std::unique_ptr<assetgen::levels::Collision> m_world;
    Route m_route;
    Report m_report;
    bool m_started = false;
    bool m_finished = false;
    bool m_wasDead = false;  // the revival panel shows
    int m_panelFrames = 0;
    int m_lastSerial = 0;
    int m_switchWait = 0;  // frames until the weapon may be switched again
    int m_grenadeWait = 0;
    int m_healWait = 0;
    int m_skillWait = 0;
    int m_stuck = 0;   // frames without progress the way the bot wants to go
    int m_detour = 0;  // frames left of walking the other way to get unstuck
    int m_detourDir = 0;
    float m_bestX = 0;
    int m_dir = 1;
    const void* m_target = nullptr;  // the monster shot at, to see whether it takes harm
    int m_targetBlood = 0;
    int m_targetFrames = 0;
    IgnoreList m_ignored;  // monsters shot at in vain or out of reach, left alone for a while
    int m_lastMove = 1;    // the last way the bot walked
    std::array<bool, static_cast<int>(Control::Count)> m_held{};
    Tutorial m_tutorial;
    BossFight m_bossFight;
};

}  // namespace qorvaden::bot
