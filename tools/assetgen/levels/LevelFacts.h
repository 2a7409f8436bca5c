#pragma once
// What the level code decides from a level number and a map index, gathered for the generator
// and the validation: the level type, the files of each map, how many maps a level has, where the
// hero enters a map and what counts as getting through it. The per-level numbers come from the
// game's own constant tables (classes/ResourceTables.h), so the maps follow them.

#include <string>

namespace assetgen::levels {

inline constexpr int kTutorialLevel = -2;
inline constexpr float kScreen = 800.0f;

enum class LevelType {
    Normal = 0,
    Timed = 1,
    Companion = 2,
    Distance = 3,
    Hidden = 4,
    Boss = 5,
    Tutorial = 6,
    Challenge = 7
};

LevelType levelTypeOf(int level);
// Every level the game can start: the tutorial, 0..29, 30, 49..60.
bool isPlayableLevel(int level);
// Maps the level is made of (at least 1).
int mapCountOf(int level);
// "Tile/yindao.tmx", "Tile/<level>_<index>.tmx"; the decoration map "...jg.tmx".
std::string foregroundFile(int level, int index);
std::string decorationFile(int level, int index);
// The parallax map of the level ("Tile/b1levmg.tmx" for the tutorial).
std::string backgroundFile(int level);
// The vertical start offset of a hidden stage (0 for other levels).
int startOffsetOf(int level);
// The boss kind a level's last map must hold (-1 for none).
int requiredBossKind(int level);
// Spawn id of a monster kind and back (ids 101..118 are kinds 0..17).
inline int spawnIdOf(int kind) {
    return kind + 101;
}
inline int kindOfSpawnId(int id) {
    return (id % 100) + 25 * (id / 100) - 26;
}
bool isBossKind(int kind);
// Kinds that fly (or are lifted by their boss): their spawns need no ground.
bool isFlyingKind(int kind);

// How the hero enters a map and what getting through it means.
struct MapRole {
    int level = 0;
    int index = 0;
    int count = 1;
    LevelType type = LevelType::Normal;
    bool last = true;        // the level's last map
    bool bossArena = false;  // ends in a boss fight in its last 1.4 screens
    float startX = 0;        // where the hero starts falling; -1: the map's middle
    float startY = 0;
    int startStage = 0;  // the spawn stage when the map begins (kill zones of earlier maps)
};

MapRole mapRoleOf(int level, int index);

}  // namespace assetgen::levels
