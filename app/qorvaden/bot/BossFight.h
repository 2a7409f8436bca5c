#pragma once
// The bot against a boss. Each boss telegraphs its blows: a movement starts (a wind-up a player
// sees), and the blow lands a fixed number of frames later on a known stretch around the boss;
// its shots, shells, seeds and roots fly or stand where the screen shows them. Each step the
// fight reads the boss's position and movement (and how long that movement has been playing),
// the projectiles and the boss wall, keeps the distance at which the boss's blows do not reach
// while the hero's weapon does, and tries a few moves (stand, step either way, a jump or two
// now or a little later) against the blows and projectiles of the next frames; the first move
// that nothing hits is taken. It only reads the level.

#include <array>
#include <vector>

class CGameControler;
struct MonsterInfomation;

namespace qorvaden::bot {

struct BossOrders {
    bool active = false;       // a boss is on screen: the fight decides the moves
    bool steer = false;        // the boss is the target: dir and fire replace the bot's
    int dir = 0;               // -1 left, 0 stand, +1 right
    bool fire = false;         // attack the boss now
    bool jump = false;         // press jump now (a dodge)
    bool dodging = false;      // the move was chosen against a blow or a projectile
    bool grenadeOk = false;    // a grenade thrown now flies at the boss
    int healBelow = 0;         // heal when health is below this
    bool skillOk = false;      // the skill strikes the boss now
    int weapon = -1;           // the weapon the fight wants: -1 the bot's choice, 0 blade, 1 gun
    bool ownGrenades = false;  // grenades go only where grenadeOk says, never at groups
};

class BossFight {
public:
    BossOrders decide(const CGameControler& level);
    // A level that ends with a boss: the skill is kept for it.
    static bool bossStage(const CGameControler& level);

    // A stretch of hero positions that a blow or a projectile reaches in some frames from now:
    // the hero is hit when, at a frame t in [from, to], his feet are within [left, right] and
    // his height over the boss's feet within [low, high].
    struct Danger {
        int from = 0;
        int to = 0;
        float left = 0;
        float right = 0;
        float low = -1e9f;
        float high = 1e9f;
    };
    // A projectile played forward: its hit box at each frame.
    struct Flight {
        float x = 0;
        float y = 0;
        float vx = 0;
        float vy = 0;
        float gravity = 0;
        float halfWidth = 0;
        float height = 0;
        int wait = 0;  // frames before it moves
    };
    // One way to move through the next frames.
    struct Move {
        int dir = 0;
        int firstJump = -1;  // frame of the first press, -1 none
        int secondJump = -1;
        int hold = -1;  // frames the direction is held, then let go; -1 all along
    };

    // The fortress (boss 14) cannot be hurt while anything it summoned lives, and its planes
    // cruise over its wall where only shots reach. So the bullets go to the planes and to the
    // fortress when it is alone; its ground monsters get the blade, their drops are picked up.
    enum class Aim { Monsters, Item, Plane, Boss, Wait };
    struct Seen {
        int kind = 0;
        float x = 0;
        float y = 0;
        int blood = 0;
    };
    struct Plan {
        Aim aim = Aim::Wait;
        float x = 0;  // where the thing aimed at is
        float y = 0;
        int weapon = 0;
    };
    // `others` are the living monsters beside the fortress, `items` the items lying on the map,
    // `maxX` the hero's last reachable x (its wall).
    static Plan fortressPlan(const std::vector<Seen>& others, const std::vector<Seen>& items,
                             bool hurtable, int bossBlood, float heroX, float heroY, float maxX,
                             int bullets);
    // A plane at (x, y) is in the gun's aim cone from a hero standing at heroX on groundY.
    static bool planeInCone(float x, float y, float heroX, float groundY);

    // The frame of the first hit of `move` from the hero's state (-1: nothing hits). Public for
    // the tests: the fight's own rules are data, the choice is this function's.
    static int firstHit(const Move& move, float x, float y, float vy, int jumpsUsed, float ground,
                        float minX, float maxX, float speed, const std::vector<Danger>& dangers,
                        const std::vector<Flight>& flights, float bossY);

private:
    void watch(const MonsterInfomation& boss);
    void blows(const CGameControler& level, const MonsterInfomation& boss,
               std::vector<Danger>& out) const;

    const MonsterInfomation* m_boss = nullptr;
    int m_action = -1;
    int m_actionFrames = 0;                       // frames the boss's movement has been playing
    std::array<int, 3> m_partAction{-1, -1, -1};  // boss 8's weapons
    std::array<int, 3> m_partFrames{};
    int m_bossBlood = 0;   // the boss's health when it last took harm
    int m_noHarm = 0;      // frames of attacks on the boss without harm
    int m_immuneLeft = 0;  // frames the boss is left alone: it took no harm
    float m_lastX = 0;
    int m_lastWant = 0;
    int m_noHeadway = 0;  // frames the wanted way made no headway
    int m_blocked = 0;    // the way that made none, left alone for m_blockedLeft frames
    int m_blockedLeft = 0;
    float m_ground = 0;  // where the hero last stood
    bool m_grounded = false;
};

}  // namespace qorvaden::bot
