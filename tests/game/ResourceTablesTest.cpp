/*
 * Pins the game's lookup tables for levels, monsters, buttons, map objects and bones to values
 * written out by hand. The by-level tests describe their expectations as level ranges, expand them
 * to one value per level and compare that list with the lookup for each level. Smaller tables are
 * compared entry by entry with local arrays. The last test covers indexes outside a table, which
 * must give a default and be reported once; it works on the log's global state and therefore has
 * to put the level back. A deliberate change to a table needs the same change here.
 */
#include "classes/ResourceTables.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace ResourceTables;

// Both ends are inclusive, so a single level is written as {42, 42, ...}.
struct LevelRange {
    int first;
    int last;
    const char* name;
};

// Expands rows of "levels first..last use name" into one expected name per level 0..60, so that
// every entry of a by-level table is compared, not just a sample.
std::vector<std::string> expand(const std::vector<LevelRange>& rows) {
    // A level that no row covers keeps an empty name and shows up as a mismatch when the table has
    // a name there. Where rows overlap, the later one wins. Levels are not range-checked, so a row
    // must stay below kLevelCount.
    std::vector<std::string> names(kLevelCount);
    for (const LevelRange& row : rows) {
        for (int level = row.first; level <= row.last; ++level) names[level] = row.name;
    }
    return names;
}

TEST(ResourceTables, BackdropOfEveryLevel) {
    const char* b1 = "Tile/beijing1.png";
    const char* b2 = "Tile/beijing2.png";
    const char* b3 = "Tile/beijing3.png";
    const char* b4 = "Tile/beijing4.png";
    std::vector<std::string> expected = expand({
        {0, 5, b1},   {6, 11, b2},  {12, 17, b3}, {18, 23, b4}, {24, 29, b3},
        {30, 31, b1}, {32, 41, b3}, {42, 42, b1}, {43, 43, b2}, {44, 48, b3},
        {49, 49, b1}, {50, 50, b2}, {51, 54, b3}, {55, 55, b1}, {56, 56, b2},
        {57, 57, b3}, {58, 58, b4}, {59, 59, b3}, {60, 60, b1},
    });
    for (int level = 0; level < kLevelCount; ++level) {
        // The right side is a std::string, so this compares the text and not the pointers.
        EXPECT_EQ(BackdropPicture(level), expected[level]) << "level " << level;
    }
}

TEST(ResourceTables, BackgroundMapOfEveryLevel) {
    std::vector<LevelRange> rows;
    // Adds one row per level and picks the map by the parity of the level number itself, not by
    // its place in the range: level 6 gets the even map b1levmg and level 7 gets b2levmg.
    auto alternate = [&rows](int first, int last, const char* even, const char* odd) {
        for (int level = first; level <= last; ++level) {
            rows.push_back({level, level, level % 2 == 0 ? even : odd});
        }
    };
    alternate(0, 5, "Tile/a1levmg.tmx", "Tile/a2levmg.tmx");
    alternate(6, 11, "Tile/b1levmg.tmx", "Tile/b2levmg.tmx");
    alternate(12, 17, "Tile/c1levmg.tmx", "Tile/c2levmg.tmx");
    alternate(18, 23, "Tile/d1levmg.tmx", "Tile/d2levmg.tmx");
    alternate(24, 41, "Tile/a1levmg.tmx", "Tile/a2levmg.tmx");
    // From level 42 on the maps no longer alternate, so these are spelled out. Levels 45 to 48,
    // for instance, all share a1levmg. Together with the ranges above they cover 0 to 60 without
    // overlap.
    const LevelRange single[] = {
        {42, 42, "Tile/a1levmg.tmx"}, {43, 43, "Tile/b1levmg.tmx"}, {44, 44, "Tile/c1levmg.tmx"},
        {45, 48, "Tile/a1levmg.tmx"}, {49, 49, "Tile/a2levmg.tmx"}, {50, 50, "Tile/b2levmg.tmx"},
        {51, 54, "Tile/c2levmg.tmx"}, {55, 55, "Tile/a2levmg.tmx"}, {56, 56, "Tile/b2levmg.tmx"},
        {57, 57, "Tile/c2levmg.tmx"}, {58, 58, "Tile/d2levmg.tmx"}, {59, 60, "Tile/a2levmg.tmx"},
    };
    rows.insert(rows.end(), std::begin(single), std::end(single));
    std::vector<std::string> expected = expand(rows);
    for (int level = 0; level < kLevelCount; ++level) {
        EXPECT_EQ(BackgroundMap(level), expected[level]) << "level " << level;
    }
}

TEST(ResourceTables, SpecialStagesUseTheirOwnBackdropAndBackground) {
    // These levels are also covered by the full tables above. Here the names are written out
    // directly, so a slip in a range row cannot hide a wrong value for them.
    EXPECT_STREQ(BackdropPicture(30), "Tile/beijing1.png");
    EXPECT_STREQ(BackgroundMap(30), "Tile/a1levmg.tmx");
    EXPECT_STREQ(BackdropPicture(58), "Tile/beijing4.png");
    EXPECT_STREQ(BackgroundMap(58), "Tile/d2levmg.tmx");
    EXPECT_STREQ(kTutorialBackdrop, "Tile/beijing2.png");
    EXPECT_STREQ(kTutorialBackgroundMap, "Tile/b1levmg.tmx");
}

TEST(ResourceTables, MonsterResourcesOfEveryKind) {
    struct Row {
        const char* atlas;
        const char* frames;
        const char* description;
        const char* armature;
    };
    // The position in this array is the monster kind, and it does not follow the numbers in the
    // names: kind 2 is js4dz and kind 4 is js3dz. The four names cannot be derived from one
    // another either: kind 12 pairs jsboss3_1.png with jsboss3.json, and kind 8 has the armature
    // jsboss2_shenti in files named jsboss2_main.
    const Row rows[kMonsterKindCount] = {
        {"Monster/js1dz.png", "Monster/js1dz.plist", "Monster/js1dz.json", "js1dz"},
        {"Monster/js2dz.png", "Monster/js2dz.plist", "Monster/js2dz.json", "js2dz"},
        {"Monster/js4dz.png", "Monster/js4dz.plist", "Monster/js4dz.json", "js4dz"},
        {"Monster/js5dz.png", "Monster/js5dz.plist", "Monster/js5dz.json", "js5dz"},
        {"Monster/js3dz.png", "Monster/js3dz.plist", "Monster/js3dz.json", "js3dz"},
        {"Monster/jsboss1dz.png", "Monster/jsboss1dz.plist", "Monster/jsboss1dz.json", "jsboss1dz"},
        {"Monster/js9dz.png", "Monster/js9dz.plist", "Monster/js9dz.json", "js9dz"},
        {"Monster/js10dz.png", "Monster/js10dz.plist", "Monster/js10dz.json", "js10dz"},
        {"Monster/jsboss2_main.png", "Monster/jsboss2_main.plist", "Monster/jsboss2_main.json",
         "jsboss2_shenti"},
        {"Monster/js7dz.png", "Monster/js7dz.plist", "Monster/js7dz.json", "js7dz"},
        {"Monster/js8dz.png", "Monster/js8dz.plist", "Monster/js8dz.json", "js8dz"},
        {"Monster/js6dz.png", "Monster/js6dz.plist", "Monster/js6dz.json", "js6dz"},
        {"Monster/jsboss3_1.png", "Monster/jsboss3_1.plist", "Monster/jsboss3.json", "jsboss3"},
        {"Monster/jsboss4_1.png", "Monster/jsboss4_1.plist", "Monster/jsboss4.json", "jsboss4"},
        {"Monster/jsboss5_1.png", "Monster/jsboss5_1.plist", "Monster/jsboss5.json", "jsboss5"},
        {"Monster/js11dz.png", "Monster/js11dz.plist", "Monster/js11dz.json", "js11dz"},
        {"Monster/jsboss5_fj.png", "Monster/jsboss5_fj.plist", "Monster/jsboss5_fj.json",
         "jsboss5_feiji"},
        {"Monster/jsboss6_1.png", "Monster/jsboss6_1.plist", "Monster/jsboss6.json", "jsboss6"},
    };
    for (int kind = 0; kind < kMonsterKindCount; ++kind) {
        const MonsterResource& r = MonsterResourceOf(kind);
        EXPECT_STREQ(r.atlas, rows[kind].atlas) << "kind " << kind;
        EXPECT_STREQ(r.frameList, rows[kind].frames) << "kind " << kind;
        EXPECT_STREQ(r.description, rows[kind].description) << "kind " << kind;
        EXPECT_STREQ(r.armature, rows[kind].armature) << "kind " << kind;
    }
}

TEST(ResourceTables, ControlButtonPictures) {
    // The first column is the picture for false, the second for true. The last two buttons have
    // the same picture in both states.
    const char* rows[kControlButtonCount][2] = {
        {"tu4/zuo.png", "tu4/zuo2.png"},
        {"tu4/you.png", "tu4/you2.png"},
        {"tu4/gongji.png", "tu4/gongji2.png"},
        {"tu4/tao.png", "tu4/tao2.png"},
        {"tu4/huanqiang.png", "tu4/huanqiang2.png"},
        {"tu4/skillbtn1.png", "tu4/skillbtn2.png"},
        {"tu4/shoulei.png", "tu4/shoulei2.png"},
        {"tu4/zhanting1.png", "tu4/zhanting1.png"},
        {"tu4/an.png", "tu4/an.png"},
    };
    for (int button = 0; button < kControlButtonCount; ++button) {
        EXPECT_STREQ(ControlButtonPicture(button, false), rows[button][0]) << button;
        EXPECT_STREQ(ControlButtonPicture(button, true), rows[button][1]) << button;
    }
}

TEST(ResourceTables, MapObjectPicturesKeepEmptySlots) {
    EXPECT_STREQ(BoxPicture(0), "Tile/xiangzi.png");
    EXPECT_STREQ(BoxPicture(1), "Tile/xiangzi.png");
    // Slots 4 to 6 are real entries without a picture. They hold the place of a8 at index 7, so
    // removing them would shift it.
    const char* objects[8] = {
        "Tile/a1.png", "Tile/a2.png", "Tile/b1.png", "Tile/b2.png", "", "", "", "Tile/a8.png"};
    for (int i = 0; i < 8; ++i) EXPECT_STREQ(ObjectPicture(i), objects[i]) << i;
    const char* walls[4] = {"Tile/a5.png", "Tile/a6.png", "Tile/a5.png", "Tile/a6.png"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(WallPicture(i), walls[i]) << i;
    EXPECT_STREQ(BreakableWallPicture(0), "");
    EXPECT_STREQ(BreakableWallPicture(1), "Tile/a7.png");
    EXPECT_STREQ(BreakableWallPicture(2), "Tile/b7.png");
    EXPECT_STREQ(SinkingPlatformPicture(0), "Tile/b1.png");
    EXPECT_STREQ(SinkingPlatformPicture(1), "Tile/b2.png");
}

TEST(ResourceTables, BoneNames) {
    const std::vector<std::string> aim = {"tou", "shou1", "shou2"};
    // Order and count are compared as well as the names. The space in "sdhuo 1" is part of that
    // name.
    const std::vector<std::string> flash = {
        "qhuohua11",   "qhuohua110",  "qhuohua130",  "qhuohua131",  "qhuohua13", "sdhuo 1",
        "qhuohua14",   "qhuohua1402", "qhuohua9",    "qhuohua8",    "qhuohua82", "qhuohua148",
        "qhuohua1408", "qhuohua",     "qhuoguang15", "qhuoguang150"};
    // Copying into vectors of strings makes the comparison go by text, whatever string type the
    // table holds.
    EXPECT_EQ(std::vector<std::string>(kHeroAimBones.begin(), kHeroAimBones.end()), aim);
    EXPECT_EQ(std::vector<std::string>(kMuzzleFlashBones.begin(), kMuzzleFlashBones.end()), flash);
}

TEST(ResourceTables, PerLevelNumbers) {
    // Built in blocks of levels: 6 here, 3 x 6 for the next three worlds, then 6 + 1 + 18 + 12,
    // which makes 61.
    std::vector<int> subMaps = {3, 3, 1, 3, 4, 4};
    for (int world = 1; world <= 3; ++world) subMaps.insert(subMaps.end(), {3, 1, 3, 1, 4, 4});
    subMaps.insert(subMaps.end(), 6, 0);   // 24..29
    subMaps.push_back(1);                  // 30
    subMaps.insert(subMaps.end(), 18, 0);  // 31..48
    subMaps.insert(subMaps.end(), 12, 1);  // 49..60
    // Fatal on purpose, since the loop below indexes the list by level and a block of the wrong
    // length would read past its end.
    ASSERT_EQ(subMaps.size(), static_cast<std::size_t>(kLevelCount));
    for (int level = 0; level < kLevelCount; ++level) {
        EXPECT_EQ(SubMapCount(level), subMaps[level]) << "level " << level;
    }

    // The 0 for world 1 is a stored value that happens to equal the default returned for a world
    // outside the table.
    const int companion[] = {100, 0, 90, 100};
    for (int world = 0; world < 4; ++world) EXPECT_EQ(CompanionHeight(world), companion[world]);
    const int limit[] = {105, 105, 120};
    for (int world = 0; world < 3; ++world) EXPECT_EQ(TimedLevelLimit(world), limit[world]);
    const int offset[] = {1440, 1440, 1440, 105, 105, 120};
    // The index is the level itself, starting at 49, so i = 3 asks for level 52 and expects 105.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(HiddenStageOffsetY(49 + i), offset[i]);
    // Every level from 49 has a row: the key spots of 49..54, seven for the boss challenges.
    const int range[] = {5, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(HiddenStagePickRange(49 + i), range[i]) << 49 + i;
}

TEST(ResourceTables, IndexOutsideATableGivesTheDefaultAndLogsOnce) {
    engine::LogLevel saved = engine::Log::level();
    // Silences the output of the deliberate errors. Problems are still counted with the level at
    // Off, which the checks below rely on.
    engine::Log::setLevel(engine::LogLevel::Off);
    // A bad index reported earlier in the same process would not be reported again, so the record
    // of one-time messages and the counter are both cleared to start from zero.
    engine::Log::resetOnce();
    engine::Log::resetProblemCount();

    EXPECT_STREQ(BackdropPicture(-2), "");
    EXPECT_STREQ(BackdropPicture(61), "");
    EXPECT_STREQ(BackgroundMap(61), "");
    EXPECT_STREQ(MonsterResourceOf(18).armature, "");
    EXPECT_STREQ(MonsterResourceOf(-1).atlas, "");
    EXPECT_STREQ(ControlButtonPicture(9, true), "");
    EXPECT_STREQ(ObjectPicture(8), "");
    // The default here is 1, while the other numeric lookups in this test give 0.
    EXPECT_EQ(SubMapCount(-2), 1);
    EXPECT_EQ(CompanionHeight(4), 0);
    EXPECT_EQ(HiddenStageOffsetY(48), 0);
    EXPECT_EQ(HiddenStagePickRange(61), 0);
    int firstRound = engine::Log::problemCount();
    // One report for each of the eleven lookups above. Two bad indexes in one table count
    // separately, as -2 and 61 do for the backdrops, and so does 61 asked of two different tables.
    EXPECT_EQ(firstRound, 11);

    // Asking again for the same bad index is not reported again.
    EXPECT_STREQ(BackdropPicture(61), "");
    EXPECT_EQ(SubMapCount(-2), 1);
    EXPECT_EQ(engine::Log::problemCount(), firstRound);

    // The checks above are all non-fatal, so a failed one still lets the test reach this line and
    // restore the level for later tests.
    engine::Log::setLevel(saved);
}

}  // namespace
