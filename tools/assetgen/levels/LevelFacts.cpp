/*
 * Derives what the generator needs to know about a level from its number, using fixed rules for
 * the type and boss and the game's tables for map counts, backgrounds and offsets. Table lookups
 * check their range first and fall back to a default. mapRoleOf combines these answers into the
 * description of one map.
 */
#include "tools/assetgen/levels/LevelFacts.h"

#include <cstdio>

#include "classes/ResourceTables.h"

namespace assetgen::levels {

// The order of the tests matters: 53 and 59 also leave 5 when divided by 6, but must count as
// hidden and challenge. Level 30 is named because it does not fit that rule.
LevelType levelTypeOf(int level) {
    if (level >= 55)
        return LevelType::Challenge;
    if (level < 0)
        return LevelType::Tutorial;
    if (level >= 49 && level <= 54)
        return LevelType::Hidden;
    if (level == 2 || level == 15 || level == 19)
        return LevelType::Companion;
    if (level == 7 || level == 13)
        return LevelType::Timed;
    if (level == 9 || level == 21)
        return LevelType::Distance;
    if (level == 30 || level % 6 == 5)
        return LevelType::Boss;
    return LevelType::Normal;
}

bool isPlayableLevel(int level) {
    return level == kTutorialLevel || (level >= 0 && level <= 30) || (level >= 49 && level <= 60);
}

int mapCountOf(int level) {
    if (level < 0 || level >= ResourceTables::kLevelCount) {
        return 1;
    }
    const int n = ResourceTables::kSubMapCount[static_cast<std::size_t>(level)];
    return n < 1 ? 1 : n;
}

std::string foregroundFile(int level, int index) {
    if (level < 0) {
        return "Tile/yindao.tmx";
    }
    // Large enough for any two ints, which take at most 11 characters each with their sign.
    char buf[48];
    std::snprintf(buf, sizeof buf, "Tile/%d_%d.tmx", level, index);
    return buf;
}

std::string decorationFile(int level, int index) {
    if (level < 0) {
        return "Tile/yindaojg.tmx";
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "Tile/%d_%djg.tmx", level, index);
    return buf;
}

std::string backgroundFile(int level) {
    if (level < 0 || level >= ResourceTables::kLevelCount) {
        return ResourceTables::kTutorialBackgroundMap;
    }
    return ResourceTables::kBackgroundMap[static_cast<std::size_t>(level)];
}

int startOffsetOf(int level) {
    if (level < ResourceTables::kFirstHiddenStage ||
        level >= ResourceTables::kFirstHiddenStage + 6) {
        return 0;
    }
    return ResourceTables::kHiddenStageOffsetY[static_cast<std::size_t>(
        level - ResourceTables::kFirstHiddenStage)];
}

bool isBossKind(int kind) {
    return kind == 5 || kind == 8 || kind == 12 || kind == 13 || kind == 14 || kind == 17;
}

bool isFlyingKind(int kind) {
    return kind == 6 || kind == 16;
}

// Returns the kind by level type, or -1 where no boss is required.
int requiredBossKind(int level) {
    static const int worldBoss[5] = {5, 8, 12, 13, 14};
    static const int challengeBoss[6] = {5, 8, 12, 13, 14, 17};
    const LevelType t = levelTypeOf(level);
    if (t == LevelType::Tutorial)
        return 5;
    // Must precede the table lookup, as 30 / 6 = 5 lies past its end; levels 5, 11, 17, 23 and 29
    // give 0 to 4.
    if (level == 30)
        return 17;
    if (t == LevelType::Boss)
        return worldBoss[level / 6];
    if (t == LevelType::Challenge)
        return challengeBoss[(level - 55) % 6];
    // Six hidden stages share five bosses, so level 54 wraps round to the kind of level 49.
    if (t == LevelType::Hidden)
        return worldBoss[(level - 49) % 5];
    return -1;
}

// Leaves startStage at 0, since it depends on the kill zones of built maps.
MapRole mapRoleOf(int level, int index) {
    MapRole r;
    r.level = level;
    r.index = index;
    r.count = mapCountOf(level);
    r.type = levelTypeOf(level);
    r.last = index + 1 >= r.count;
    r.bossArena = r.last && requiredBossKind(level) >= 0;
    const float offset = static_cast<float>(startOffsetOf(level));
    // Tested before the branch for 30 and above, which would otherwise catch the challenge levels
    // too. In both branches the start is the same for every map index.
    if (r.type == LevelType::Tutorial || level >= 55) {
        r.startX = 200;
        r.startY = 105;
    } else if (level >= 30) {
        r.startX = 80;
        r.startY = offset + 110;
    } else if (index > 0) {
        // A further map keeps the hero's height and puts it at x 50.
        r.startX = 50;
        r.startY = 100;
    } else if (r.type == LevelType::Companion) {
        r.startX = -1;  // the map's middle, known once the map is
        r.startY = 300;
    } else {
        // The plane drops the hero over the first screen.
        r.startX = 200;
        r.startY = 300;
    }
    return r;
}

}  // namespace assetgen::levels
