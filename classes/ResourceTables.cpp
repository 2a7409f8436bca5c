/*
 * Bounds-checked access to the constexpr resource tables. Most accessors pass their table, index
 * and default to one lookup template; those that return a row or choose between two pictures do
 * the same check themselves. The string tables listed in the static_asserts are tested for null
 * entries at compile time, so a gap stops the build.
 */
#include "classes/ResourceTables.h"

#include "classes/TableIndex.h"

namespace ResourceTables {
namespace {

// Every slot of a string table is filled: an initialiser list that came up short would leave
// null pointers behind, which the accessors promise never to return.
template <std::size_t N>
constexpr bool allFilled(const std::array<const char*, N>& table) {
    // Elements missing from an initialiser list are value-initialised, which for a const char*
    // means null. A deliberate "" passes.
    for (const char* entry : table) {
        if (entry == nullptr)
            return false;
    }
    return true;
}
static_assert(allFilled(kBackdrop));
static_assert(allFilled(kBackgroundMap));
static_assert(allFilled(kObjectPicture));
static_assert(allFilled(kMuzzleFlashBones));

// N is deduced from the array, so the bound follows the table when its size changes.
template <typename T, std::size_t N>
T lookup(const char* table, const std::array<T, N>& values, int index, T fallback) {
    if (!TableIndexValid(table, index, static_cast<int>(N)))
        return fallback;
    return values[static_cast<std::size_t>(index)];
}

const MonsterResource kNoMonsterResource{};

}  // namespace

const char* BackdropPicture(int level) {
    return lookup("backdrop", kBackdrop, level, "");
}

const char* BackgroundMap(int level) {
    return lookup("background map", kBackgroundMap, level, "");
}

const MonsterResource& MonsterResourceOf(int kind) {
    if (!TableIndexValid("monster resource", kind, kMonsterKindCount))
        return kNoMonsterResource;
    return kMonsterResource[static_cast<std::size_t>(kind)];
}

const char* ControlButtonPicture(int button, bool pressed) {
    if (!TableIndexValid("control button", button, kControlButtonCount))
        return "";
    const ControlButtonPictures& row = kControlButton[static_cast<std::size_t>(button)];
    return pressed ? row.pressed : row.released;
}

const char* BoxPicture(int type) {
    return lookup("box picture", kBoxPicture, type, "");
}

// The index is the map object's type minus 1: type 8 reads entry 7, "Tile/a8.png". Indices 4 to 6
// are valid but hold "".
const char* ObjectPicture(int index) {
    return lookup("object picture", kObjectPicture, index, "");
}

const char* WallPicture(int type) {
    return lookup("wall picture", kWallPicture, type, "");
}

const char* BreakableWallPicture(int type) {
    return lookup("breakable wall picture", kBreakableWallPicture, type, "");
}

const char* SinkingPlatformPicture(int type) {
    return lookup("sinking platform picture", kSinkingPlatformPicture, type, "");
}

// A valid level can still yield 0, as levels 24 to 29 do, so callers must treat 0 like 1.
int SubMapCount(int level) {
    return lookup("sub-map count", kSubMapCount, level, 1);
}

int CompanionHeight(int world) {
    return lookup("companion height", kCompanionHeight, world, 0);
}

int TimedLevelLimit(int world) {
    return lookup("timed level limit", kTimedLevelLimit, world, 0);
}

// The table starts at level 49, so level 52 reads entry 3, which is 105. Level 48 gives index -1
// and level 55 gives 6; both fall outside and return 0.
int HiddenStageOffsetY(int level) {
    return lookup("hidden stage offset", kHiddenStageOffsetY, level - kFirstHiddenStage, 0);
}

// Uses the same shift but has twelve entries, so it reaches level 60 (entry 11), while the offsets
// end at level 54.
int HiddenStagePickRange(int level) {
    return lookup("hidden stage pick range", kHiddenStagePickRange, level - kFirstHiddenStage, 0);
}

}  // namespace ResourceTables
