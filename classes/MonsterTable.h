#pragma once
// The numbers of the monster kinds 0..17 (kinds 5, 8, 12, 13, 14 and 17 are bosses; 16 is the
// plane boss 14 launches): body size, hit points, speeds, sight, damage, pauses, start state,
// animation length, drop value, death and hurt movements, stun, feigning and standby sounds.
// The file names of each kind's armature are the resource tables' (ResourceTables.h); the data
// stems here are the same names without folder and extension.
//
// Read-only constants. The accessors take any int: a kind outside 0..17 is logged once and yields
// an all-zero row (no hit points, not a boss).

#include <array>

namespace MonsterTable {

inline constexpr int kKindCount = 18;

struct MonsterKind {
    const char* atlasStem = "";        // picture and frame list under "Monster/"
    const char* descriptionStem = "";  // armature description under "Monster/"
    const char* armature = "";         // armature name
    int hitPoints = 0;
    float halfWidth = 0.0f;   // half width of the body box
    float height = 0.0f;      // height of the body box
    float walkSpeed = 0.0f;   // points per frame
    int sight = 0;            // horizontal distance at which it notices the hero
    int damage = 0;           // taken from the hero's 100 health per blow or shot
    int attackPause = 0;      // frames of rest after an attack
    int startDelay = 0;       // frames a new monster waits before acting
    int startMovement = 0;    // armature movement played at creation
    int animationFrames = 0;  // duration handed to the armature player per movement
    bool boss = false;
};

// clang-format off
inline constexpr std::array<MonsterKind, kKindCount> kKinds = {{
    // atlas stem, description stem, armature, hit points, half width, height, walk speed, sight,
    // damage, attack pause, start delay, start movement, animation frames, boss
    {"js1dz",        "js1dz",        "js1dz",          100,    40,  80,  0.8f, 200, 5,  65,  65, 4, 60, false},
    {"js2dz",        "js2dz",        "js2dz",          120,    40,  80,  0.0f, 300, 8,  90,  0,  0, 60, false},
    {"js4dz",        "js4dz",        "js4dz",          180,    40,  80,  1.5f, 200, 10, 80,  0,  4, 60, false},
    {"js5dz",        "js5dz",        "js5dz",          200,    40,  80,  1.0f, 200, 12, 80,  65, 4, 60, false},
    {"js3dz",        "js3dz",        "js3dz",          150,    40,  80,  1.2f, 200, 11, 75,  65, 4, 60, false},
    {"jsboss1dz",    "jsboss1dz",    "jsboss1dz",      8000,   50,  100, 1.0f, 800, 20, 105, 65, 7, 40, true},
    {"js9dz",        "js9dz",        "js9dz",          100,    65,  53,  2.5f, 200, 8,  90,  0,  0, 60, false},
    {"js10dz",       "js10dz",       "js10dz",         100,    60,  60,  2.0f, 400, 8,  130, 0,  0, 18, false},
    {"jsboss2_main", "jsboss2_main", "jsboss2_shenti", 12000,  80,  100, 0.0f, 800, 10, 230, 0,  0, 40, true},
    {"js7dz",        "js7dz",        "js7dz",          250,    40,  80,  1.5f, 200, 15, 90,  65, 4, 60, false},
    {"js8dz",        "js8dz",        "js8dz",          100,    40,  80,  0.5f, 300, 15, 80,  0,  0, 60, false},
    {"js6dz",        "js6dz",        "js6dz",          100,    40,  80,  0.8f, 300, 20, 70,  65, 0, 60, false},
    {"jsboss3_1",    "jsboss3",      "jsboss3",        42000,  40,  120, 0.0f, 800, 20, 130, 0,  4, 60, true},
    {"jsboss4_1",    "jsboss4",      "jsboss4",        60000,  80,  120, 1.0f, 800, 10, 110, 0,  0, 60, true},
    {"jsboss5_1",    "jsboss5",      "jsboss5",        80000,  190, 120, 0.0f, 800, 10, 0,   0,  0, 60, true},
    {"js11dz",       "js11dz",       "js11dz",         3000,   40,  80,  0.6f, 800, 30, 108, 65, 3, 60, false},
    {"jsboss5_fj",   "jsboss5_fj",   "jsboss5_feiji",  800,    30,  60,  1.0f, 800, 5,  0,   0,  0, 60, false},
    {"jsboss6_1",    "jsboss6",      "jsboss6",        150000, 40,  120, 2.0f, 800, 10, 0,   0,  0, 60, true},
}};

// Per-kind reactions, indexed by kind.
inline constexpr std::array<int, kKindCount> kKillDropValue = {
    5, 5, 10, 10, 10, 10, 15, 15, 15, 15, 20, 20, 5, 5, 5, 5, 5, 5,
};
inline constexpr std::array<int, kKindCount> kDeathMovementMelee = {
    3, 4, 3, 3, 3, 8, 3, 3, 3, 3, 4, 4, 9, 12, 9, 6, 4, 7,
};
inline constexpr std::array<int, kKindCount> kDeathMovementOther = {
    2, 3, 2, 2, 2, 8, 2, 2, 2, 2, 4, 4, 8, 12, 9, 5, 4, 7,
};
// -1: the kind plays no hurt movement.
inline constexpr std::array<int, kKindCount> kHurtMovement = {
    5, 5, 5, 5, 5, 6, 4, 4, -1, 5, 3, 3, -1, -1, -1, 4, -1, -1,
};
inline constexpr std::array<int, kKindCount> kHurtStun = {
    25, 25, 25, 25, 25, 0, 25, 25, 0, 25, 25, 25, 0, 0, 0, 10, 0, 0,
};
inline constexpr std::array<bool, kKindCount> kCanFeign = {
    false, false, false, true, true, false, false, false, false,
    false, false, false, false, false, false, false, false, false,
};
// clang-format on

// Movements of kinds 3 and 4 once they rise from a feigned death and crawl.
struct CrawlMovements {
    int attack = 8;
    int walk = 7;
    int fall = 6;
    int death = 9;
    int hurt = 10;
};
inline constexpr CrawlMovements kCrawlMovements{};

// Waves a companion level has, by world (level / 6).
inline constexpr std::array<int, 5> kWaveCount = {3, 0, 3, 4, 3};

// A summoned plane (kind 16) starts with no height.
inline constexpr int kPlaneKind = 16;
inline constexpr int kPlaneDiveBelow = 161;  // a plane hurt below this dives on the hero

const MonsterKind& KindOf(int kind);
bool IsBoss(int kind);                        // kinds 5, 8, 12, 13, 14, 17
int KillDropValue(int kind);                  // default 0
int DeathMovement(int kind, bool meleeKill);  // default 0
int HurtMovement(int kind);                   // default -1 (no hurt movement)
int HurtStun(int kind);                       // default 0
bool CanFeign(int kind);                      // default false
const char* StandbySound(int kind);           // "" for kinds that make no standby sound
int WaveCount(int world);                     // default 0

}  // namespace MonsterTable
