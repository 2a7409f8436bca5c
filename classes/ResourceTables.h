#pragma once
// Fixed resource name tables of the level runtime: backdrop pictures and background maps by level,
// monster armature files by kind, control button pictures, map-object pictures, the hero's bone
// names, and the small per-level number tables the level controller reads while it builds a level.
//
// The data is constexpr and read-only for the life of the process. Read it through the accessors:
// they return the entry, or the documented default for an index outside the table (logged once).
// Entries that are deliberately empty hold "" so that the following entries keep their indices.

#include <array>

namespace ResourceTables {

inline constexpr int kLevelCount = 61;  // level numbers 0..60 (the tutorial uses its own files)
inline constexpr int kMonsterKindCount = 18;  // monster kinds 0..17
inline constexpr int kControlButtonCount = 9;

// Pictures and maps the tutorial (level -2) uses instead of the by-level tables.
inline constexpr const char* kTutorialBackdrop = "Tile/beijing2.png";
inline constexpr const char* kTutorialBackgroundMap = "Tile/b1levmg.tmx";

// clang-format off
// ---- backdrop picture by level ---------------------------------------------------------------
inline constexpr std::array<const char*, kLevelCount> kBackdrop = {
    // 0..5
    "Tile/beijing1.png", "Tile/beijing1.png", "Tile/beijing1.png", "Tile/beijing1.png",
    "Tile/beijing1.png", "Tile/beijing1.png",
    // 6..11
    "Tile/beijing2.png", "Tile/beijing2.png", "Tile/beijing2.png", "Tile/beijing2.png",
    "Tile/beijing2.png", "Tile/beijing2.png",
    // 12..17
    "Tile/beijing3.png", "Tile/beijing3.png", "Tile/beijing3.png", "Tile/beijing3.png",
    "Tile/beijing3.png", "Tile/beijing3.png",
    // 18..23
    "Tile/beijing4.png", "Tile/beijing4.png", "Tile/beijing4.png", "Tile/beijing4.png",
    "Tile/beijing4.png", "Tile/beijing4.png",
    // 24..29
    "Tile/beijing3.png", "Tile/beijing3.png", "Tile/beijing3.png", "Tile/beijing3.png",
    "Tile/beijing3.png", "Tile/beijing3.png",
    // 30, 31
    "Tile/beijing1.png", "Tile/beijing1.png",
    // 32..41
    "Tile/beijing3.png", "Tile/beijing3.png", "Tile/beijing3.png", "Tile/beijing3.png",
    "Tile/beijing3.png", "Tile/beijing3.png", "Tile/beijing3.png", "Tile/beijing3.png",
    "Tile/beijing3.png", "Tile/beijing3.png",
    // 42, 43
    "Tile/beijing1.png", "Tile/beijing2.png",
    // 44..48
    "Tile/beijing3.png", "Tile/beijing3.png", "Tile/beijing3.png", "Tile/beijing3.png",
    "Tile/beijing3.png",
    // 49, 50, 51..54
    "Tile/beijing1.png", "Tile/beijing2.png", "Tile/beijing3.png", "Tile/beijing3.png",
    "Tile/beijing3.png", "Tile/beijing3.png",
    // 55..60
    "Tile/beijing1.png", "Tile/beijing2.png", "Tile/beijing3.png", "Tile/beijing4.png",
    "Tile/beijing3.png", "Tile/beijing1.png",
};

// ---- background map by level -----------------------------------------------------------------
inline constexpr std::array<const char*, kLevelCount> kBackgroundMap = {
    // 0..5
    "Tile/a1levmg.tmx", "Tile/a2levmg.tmx", "Tile/a1levmg.tmx", "Tile/a2levmg.tmx",
    "Tile/a1levmg.tmx", "Tile/a2levmg.tmx",
    // 6..11
    "Tile/b1levmg.tmx", "Tile/b2levmg.tmx", "Tile/b1levmg.tmx", "Tile/b2levmg.tmx",
    "Tile/b1levmg.tmx", "Tile/b2levmg.tmx",
    // 12..17
    "Tile/c1levmg.tmx", "Tile/c2levmg.tmx", "Tile/c1levmg.tmx", "Tile/c2levmg.tmx",
    "Tile/c1levmg.tmx", "Tile/c2levmg.tmx",
    // 18..23
    "Tile/d1levmg.tmx", "Tile/d2levmg.tmx", "Tile/d1levmg.tmx", "Tile/d2levmg.tmx",
    "Tile/d1levmg.tmx", "Tile/d2levmg.tmx",
    // 24..41, alternating by even and odd level
    "Tile/a1levmg.tmx", "Tile/a2levmg.tmx", "Tile/a1levmg.tmx", "Tile/a2levmg.tmx",
    "Tile/a1levmg.tmx", "Tile/a2levmg.tmx", "Tile/a1levmg.tmx", "Tile/a2levmg.tmx",
    "Tile/a1levmg.tmx", "Tile/a2levmg.tmx", "Tile/a1levmg.tmx", "Tile/a2levmg.tmx",
    "Tile/a1levmg.tmx", "Tile/a2levmg.tmx", "Tile/a1levmg.tmx", "Tile/a2levmg.tmx",
    "Tile/a1levmg.tmx", "Tile/a2levmg.tmx",
    // 42, 43, 44
    "Tile/a1levmg.tmx", "Tile/b1levmg.tmx", "Tile/c1levmg.tmx",
    // 45..48
    "Tile/a1levmg.tmx", "Tile/a1levmg.tmx", "Tile/a1levmg.tmx", "Tile/a1levmg.tmx",
    // 49, 50, 51..54
    "Tile/a2levmg.tmx", "Tile/b2levmg.tmx", "Tile/c2levmg.tmx", "Tile/c2levmg.tmx",
    "Tile/c2levmg.tmx", "Tile/c2levmg.tmx",
    // 55..60
    "Tile/a2levmg.tmx", "Tile/b2levmg.tmx", "Tile/c2levmg.tmx", "Tile/d2levmg.tmx",
    "Tile/a2levmg.tmx", "Tile/a2levmg.tmx",
};

// ---- monster armature files by kind ----------------------------------------------------------
struct MonsterResource {
    const char* atlas = "";        // picture atlas of the armature
    const char* frameList = "";    // frame list of that atlas
    const char* description = "";  // armature description (bones, movements)
    const char* armature = "";     // name the armature is created by
};

inline constexpr std::array<MonsterResource, kMonsterKindCount> kMonsterResource = {{
    {"Monster/js1dz.png", "Monster/js1dz.plist", "Monster/js1dz.json", "js1dz"},
    {"Monster/js2dz.png", "Monster/js2dz.plist", "Monster/js2dz.json", "js2dz"},
    {"Monster/js4dz.png", "Monster/js4dz.plist", "Monster/js4dz.json", "js4dz"},
    {"Monster/js5dz.png", "Monster/js5dz.plist", "Monster/js5dz.json", "js5dz"},
    {"Monster/js3dz.png", "Monster/js3dz.plist", "Monster/js3dz.json", "js3dz"},
    {"Monster/jsboss1dz.png", "Monster/jsboss1dz.plist", "Monster/jsboss1dz.json", "jsboss1dz"},
    {"Monster/js9dz.png", "Monster/js9dz.plist", "Monster/js9dz.json", "js9dz"},
    {"Monster/js10dz.png", "Monster/js10dz.plist", "Monster/js10dz.json", "js10dz"},
    // The second boss loads its main body files but is created by its body bone's armature name.
    {"Monster/jsboss2_main.png", "Monster/jsboss2_main.plist", "Monster/jsboss2_main.json",
     "jsboss2_shenti"},
    {"Monster/js7dz.png", "Monster/js7dz.plist", "Monster/js7dz.json", "js7dz"},
    {"Monster/js8dz.png", "Monster/js8dz.plist", "Monster/js8dz.json", "js8dz"},
    {"Monster/js6dz.png", "Monster/js6dz.plist", "Monster/js6dz.json", "js6dz"},
    // Bosses 12, 13, 14 and 17: the first of several atlases; one description without "_1".
    {"Monster/jsboss3_1.png", "Monster/jsboss3_1.plist", "Monster/jsboss3.json", "jsboss3"},
    {"Monster/jsboss4_1.png", "Monster/jsboss4_1.plist", "Monster/jsboss4.json", "jsboss4"},
    {"Monster/jsboss5_1.png", "Monster/jsboss5_1.plist", "Monster/jsboss5.json", "jsboss5"},
    {"Monster/js11dz.png", "Monster/js11dz.plist", "Monster/js11dz.json", "js11dz"},
    {"Monster/jsboss5_fj.png", "Monster/jsboss5_fj.plist", "Monster/jsboss5_fj.json",
     "jsboss5_feiji"},
    {"Monster/jsboss6_1.png", "Monster/jsboss6_1.plist", "Monster/jsboss6.json", "jsboss6"},
}};

// ---- control buttons -------------------------------------------------------------------------
// Button numbers: 0 left, 1 right, 2 fire, 3 jump, 4 heal box (touch area only, no sprite is made),
// 5 skill, 6 grenade, 7 pause, 8 skill gauge.
struct ControlButtonPictures {
    const char* released = "";
    const char* pressed = "";
};

inline constexpr std::array<ControlButtonPictures, kControlButtonCount> kControlButton = {{
    {"tu4/zuo.png", "tu4/zuo2.png"},
    {"tu4/you.png", "tu4/you2.png"},
    {"tu4/gongji.png", "tu4/gongji2.png"},
    {"tu4/tao.png", "tu4/tao2.png"},
    {"tu4/huanqiang.png", "tu4/huanqiang2.png"},
    {"tu4/skillbtn1.png", "tu4/skillbtn2.png"},
    {"tu4/shoulei.png", "tu4/shoulei2.png"},
    {"tu4/zhanting1.png", "tu4/zhanting1.png"},
    {"tu4/an.png", "tu4/an.png"},
}};

// ---- map-object pictures ---------------------------------------------------------------------
// Crates by "type" (the map loader and the boss reward).
inline constexpr std::array<const char*, 2> kBoxPicture = {"Tile/xiangzi.png", "Tile/xiangzi.png"};
// Platforms by object "type" - 1, as the map loader picks them.
inline constexpr std::array<const char*, 8> kObjectPicture = {
    "Tile/a1.png", "Tile/a2.png", "Tile/b1.png", "Tile/b2.png", "", "", "", "Tile/a8.png",
};
// The three tables the object runner picks by "type" when it creates an object: walls with a
// health bar, destructible walls (types 1 and 2; entry 0 is unused) and sinking platforms.
inline constexpr std::array<const char*, 4> kWallPicture = {
    "Tile/a5.png", "Tile/a6.png", "Tile/a5.png", "Tile/a6.png",
};
inline constexpr std::array<const char*, 3> kBreakableWallPicture = {
    "", "Tile/a7.png", "Tile/b7.png",
};
inline constexpr std::array<const char*, 2> kSinkingPlatformPicture = {
    "Tile/b1.png", "Tile/b2.png",
};

// ---- bone names inside the hero's armatures --------------------------------------------------
// Head and the two arms of the hero body; all three turn with the aim.
inline constexpr std::array<const char*, 3> kHeroAimBones = {"tou", "shou1", "shou2"};
// Every bone of the muzzle-flash armature, turned with the aim. "sdhuo 1" does contain a space.
inline constexpr std::array<const char*, 16> kMuzzleFlashBones = {
    "qhuohua11", "qhuohua110", "qhuohua130",  "qhuohua131", "qhuohua13", "sdhuo 1",
    "qhuohua14", "qhuohua1402", "qhuohua9",   "qhuohua8",   "qhuohua82", "qhuohua148",
    "qhuohua1408", "qhuohua",   "qhuoguang15", "qhuoguang150",
};

// ---- per-level numbers -----------------------------------------------------------------------
// Maps a level is made of; 0 and 1 both mean a single map.
inline constexpr std::array<int, kLevelCount> kSubMapCount = {
    3, 3, 1, 3, 4, 4,        // 0..5   world 0
    3, 1, 3, 1, 4, 4,        // 6..11  world 1
    3, 1, 3, 1, 4, 4,        // 12..17 world 2
    3, 1, 3, 1, 4, 4,        // 18..23 world 3
    0, 0, 0, 0, 0, 0,        // 24..29
    1,                       // 30
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 31..48
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,                    // 49..60
};
// Height of the captive companion's position, by world (level / 6).
inline constexpr std::array<int, 4> kCompanionHeight = {100, 0, 90, 100};
// Seconds a timed level lasts, by world.
inline constexpr std::array<int, 3> kTimedLevelLimit = {105, 105, 120};
// Hidden stages 49..54: vertical map offset. Levels 49..60: range N of the three random picks
// (the key spots 1..N of the map); 52..54 carry seven spots like 50 and 51. The boss challenges
// 55..60 have no key spots: their picks are drawn from 1..7 all the same and nothing reads them.
inline constexpr int kFirstHiddenStage = 49;
inline constexpr std::array<int, 6> kHiddenStageOffsetY = {1440, 1440, 1440, 105, 105, 120};
inline constexpr std::array<int, 12> kHiddenStagePickRange = {5, 7, 7, 7, 7, 7,
                                                              7, 7, 7, 7, 7, 7};
// clang-format on

// ---- accessors (index outside the table: logged once, default returned) ----------------------
const char* BackdropPicture(int level);                      // default ""
const char* BackgroundMap(int level);                        // default ""
const MonsterResource& MonsterResourceOf(int kind);          // default: all names ""
const char* ControlButtonPicture(int button, bool pressed);  // default ""
const char* BoxPicture(int type);                            // default ""
const char* ObjectPicture(int index);                        // default ""
const char* WallPicture(int type);                           // default ""
const char* BreakableWallPicture(int type);                  // default ""
const char* SinkingPlatformPicture(int type);                // default ""
int SubMapCount(int level);                                  // default 1 (a single map)
int CompanionHeight(int world);                              // default 0
int TimedLevelLimit(int world);                              // default 0
int HiddenStageOffsetY(int level);                           // level 49..54; default 0
int HiddenStagePickRange(int level);                         // level 49..60; default 0

}  // namespace ResourceTables
