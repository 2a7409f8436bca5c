#pragma once
// Every armature file the game loads, with the data name it registers the files under, the extra
// frame lists it adds, the armatures it creates by name, the bones it turns or dresses, the
// movement indices it plays and the pictures it puts on bones. The generator writes exactly these
// files; tests/game/ArmatureContentTest.cpp loads them with the engine and checks every entry.
//
// Movement indices: the hero plays action n as movement n - 1 (actions 1..36); monsters, bosses,
// the companion, the plant and the fish play movements by index. `count` is the number of
// movements authored (every index below it exists, also those the game never plays).

#include <array>
#include <span>
#include <string_view>

namespace assetgen::armature::game {

using Names = std::span<const std::string_view>;
using Indices = std::span<const int>;

struct ArmatureUse {
    std::string_view name;  // Armature::create(name)
    int count;              // movements authored, 0 .. count - 1
    Indices played;         // indices the game plays
    Names bones;            // bones the game finds by name
};

struct DataFiles {
    std::string_view data;  // data name of ArmatureDataManager::addArmatureFileInfo
    std::string_view atlas;
    std::string_view frameList;
    std::string_view description;
    Names extraFrameLists;  // added with addSpriteFrameFile (the atlas has the same stem, ".png")
    std::span<const ArmatureUse> armatures;
    Names frames;  // pictures the game puts on bones itself (weapons in the hands)
};

// ---- bones ------------------------------------------------------------------------------------
inline constexpr std::string_view kHeroBones[] = {"tou", "shou1", "shou2", "dao"};
inline constexpr std::string_view kBotBones[] = {"kaiqiangshou"};
// Turned with the aim, all 16; "sdhuo 1" does contain a space.
inline constexpr std::string_view kMuzzleFlashBones[] = {
    "qhuohua11",   "qhuohua110",  "qhuohua130",  "qhuohua131",  "qhuohua13", "sdhuo 1",
    "qhuohua14",   "qhuohua1402", "qhuohua9",    "qhuohua8",    "qhuohua82", "qhuohua148",
    "qhuohua1408", "qhuohua",     "qhuoguang15", "qhuoguang150"};

// ---- weapon pictures on the hand bones ----------------------------------------------------------
// Displays 0..10 of bone "shou1" (guns 3, 4, 5, 7, 8, 9, 10, 11, 12, 16, 17); hero type 0 uses the
// first 9.
inline constexpr std::string_view kGunPictures[] = {
    "qiangqiang7.png",    "qiangqiang8.png",  "qiangqiang9.png",  "qiangqiang11.png",
    "qiangqiang12.png",   "qiangqiang13.png", "qiangqiang14.png", "qiangqiang15.png",
    "qiangqiangfire.png", "qiangqiang17.png", "qiangqiang18.png"};
inline constexpr std::array<int, 11> kGunIds = {3, 4, 5, 7, 8, 9, 10, 11, 12, 16, 17};
// Displays 0..3 of bone "dao" (melee weapons 2, 6, 13, 14); hero type 0 uses the first 3.
inline constexpr std::string_view kBladePictures[] = {"tulongdao2.png", "tulongdao111.png",
                                                      "kaishanfu111.png", "ft.png"};
inline constexpr std::array<int, 4> kBladeIds = {2, 6, 13, 14};

// ---- movements played
// ------------------------------------------------------------------------------ Heroes: stand,
// run, jump, fall, spin, fire, air shot (0..6); melee set of weapons 2, 14, 15 (7..11, 13, 15); gun
// death 12; grenade throw 14; the robot's swings 16..18; fire 19 (the robot's run) and 20 (the
// robot's skill); melee set of weapon 6 (21..27) and of weapon 13 (28..34); a heavy blow 35.
inline constexpr int kHeroPlayed[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                      12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                      24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
// One flash per gun effect (FireEffect 0..8).
inline constexpr int kFlashPlayed[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
// Boss 8's weapons: idle 0, close attack 1, beam charge 2, beam 3, far attack 4, destroyed 6.
inline constexpr int kBossWeaponPlayed[] = {0, 1, 2, 3, 4, 6};
inline constexpr int kCompanionPlayed[] = {0, 1, 2};  // idle, hurt, death
inline constexpr int kPlantPlayed[] = {0};            // bite
inline constexpr int kFishPlayed[] = {0, 1};          // jump, stunned

// Monsters by kind: walk, attack, deaths, start, hurt, fall and the crawling set, boss moves.
inline constexpr int kKind0[] = {0, 1, 2, 3, 4, 5};
inline constexpr int kKind1[] = {0, 1, 2, 3, 4, 5};
inline constexpr int kKind2[] = {0, 1, 2, 3, 4, 5};
inline constexpr int kKind3[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
inline constexpr int kKind4[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
inline constexpr int kKind5[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr int kKind6[] = {0, 1, 2, 3, 4};
inline constexpr int kKind7[] = {0, 1, 2, 3, 4};
inline constexpr int kKind8[] = {0, 2, 3};
inline constexpr int kKind9[] = {0, 1, 2, 3, 4, 5};
inline constexpr int kKind10[] = {0, 1, 2, 3, 4};
inline constexpr int kKind11[] = {0, 1, 2, 3, 4};
inline constexpr int kKind12[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
inline constexpr int kKind13[] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 12};
inline constexpr int kKind14[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10};
inline constexpr int kKind15[] = {0, 2, 3, 4, 5, 6};
inline constexpr int kKind16[] = {0, 1, 2, 3, 4};
inline constexpr int kKind17[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11};

inline constexpr ArmatureUse kHeroArmature0[] = {{"dongzuo1", 36, kHeroPlayed, kHeroBones}};
inline constexpr ArmatureUse kHeroArmature1[] = {{"dongzuo", 36, kHeroPlayed, kHeroBones}};
inline constexpr ArmatureUse kHeroArmature2[] = {{"dongzuo", 36, kHeroPlayed, kBotBones}};
inline constexpr ArmatureUse kFlashArmature[] = {
    {"qianghuohua", 9, kFlashPlayed, kMuzzleFlashBones}};

inline constexpr ArmatureUse kMonsterArmatures[18][1] = {
    {{"js1dz", 6, kKind0, {}}},          {{"js2dz", 6, kKind1, {}}},
    {{"js4dz", 6, kKind2, {}}},          {{"js5dz", 11, kKind3, {}}},
    {{"js3dz", 11, kKind4, {}}},         {{"jsboss1dz", 9, kKind5, {}}},
    {{"js9dz", 5, kKind6, {}}},          {{"js10dz", 5, kKind7, {}}},
    {{"jsboss2_shenti", 4, kKind8, {}}}, {{"js7dz", 6, kKind9, {}}},
    {{"js8dz", 5, kKind10, {}}},         {{"js6dz", 5, kKind11, {}}},
    {{"jsboss3", 13, kKind12, {}}},      {{"jsboss4", 13, kKind13, {}}},
    {{"jsboss5", 11, kKind14, {}}},      {{"js11dz", 7, kKind15, {}}},
    {{"jsboss5_feiji", 5, kKind16, {}}}, {{"jsboss6", 12, kKind17, {}}},
};
inline constexpr ArmatureUse kBossWeapon1[] = {{"jsboss2_du", 7, kBossWeaponPlayed, {}}};
inline constexpr ArmatureUse kBossWeapon2[] = {{"jsboss2_zhu", 7, kBossWeaponPlayed, {}}};
inline constexpr ArmatureUse kBossWeapon3[] = {{"jsboss2_hou", 7, kBossWeaponPlayed, {}}};
inline constexpr ArmatureUse kCompanion[] = {{"nvrenzhidongzuo", 3, kCompanionPlayed, {}}};
inline constexpr ArmatureUse kPlant[] = {{"shirenhua", 1, kPlantPlayed, {}}};
inline constexpr ArmatureUse kFish[] = {{"js12dz", 2, kFishPlayed, {}}};

inline constexpr std::string_view kHero0Extra[] = {"zhujiao_1.plist"};
inline constexpr std::string_view kBotExtra[] = {"bot1.plist"};
inline constexpr std::string_view kBoss5Extra[] = {"Monster/jsboss1dz1.plist"};
inline constexpr std::string_view kBoss12Extra[] = {"Monster/jsboss3_2.plist",
                                                    "Monster/jsboss3_3.plist"};
inline constexpr std::string_view kBoss13Extra[] = {"Monster/jsboss4_2.plist",
                                                    "Monster/jsboss4_3.plist"};
inline constexpr std::string_view kBoss14Extra[] = {"Monster/jsboss5_2.plist"};
inline constexpr std::string_view kBoss17Extra[] = {"Monster/jsboss6_2.plist"};

inline constexpr std::span<const std::string_view> kGunPictures9{kGunPictures, 9};
inline constexpr std::span<const std::string_view> kBladePictures3{kBladePictures, 3};

// ---- the files
// ------------------------------------------------------------------------------------
inline constexpr DataFiles kHeroFiles[] = {
    {"chuanqi", "zhujiao.png", "zhujiao.plist", "zhujiao.json", kHero0Extra, kHeroArmature0, {}},
    {"chuanqi", "zhujiao2.png", "zhujiao2.plist", "zhujiao2.json", {}, kHeroArmature1, {}},
    {"chuanqi", "bot.png", "bot.plist", "bot.json", kBotExtra, kHeroArmature2, {}},
};
// The hands' weapon pictures of hero types 0 and 1 (registered before the hero is created).
inline constexpr DataFiles kWeaponFiles[] = {
    {"qiangqiang", "qiangqiang.png", "qiangqiang.plist", "qiangqiang.json", {}, {}, kGunPictures9},
    {"qiangqiang",
     "qiangqiang2.png",
     "qiangqiang2.plist",
     "qiangqiang2.json",
     {},
     {},
     kGunPictures},
    {"tulongdao1", "tulongdao.png", "tulongdao.plist", "tulongdao.json", {}, {}, kBladePictures3},
    {"tulongdao1", "tulongdao2.png", "tulongdao2.plist", "tulongdao2.json", {}, {}, kBladePictures},
};
inline constexpr DataFiles kFlashFiles = {
    "qianghuohua1", "qianghuo.png", "qianghuo.plist", "qianghuo.json", {}, kFlashArmature, {}};

// Monster kinds 0..17 register their files as "monster%d" with the kind.
inline constexpr DataFiles kMonsterFiles[18] = {
    {"monster0",
     "Monster/js1dz.png",
     "Monster/js1dz.plist",
     "Monster/js1dz.json",
     {},
     kMonsterArmatures[0],
     {}},
    {"monster1",
     "Monster/js2dz.png",
     "Monster/js2dz.plist",
     "Monster/js2dz.json",
     {},
     kMonsterArmatures[1],
     {}},
    {"monster2",
     "Monster/js4dz.png",
     "Monster/js4dz.plist",
     "Monster/js4dz.json",
     {},
     kMonsterArmatures[2],
     {}},
    {"monster3",
     "Monster/js5dz.png",
     "Monster/js5dz.plist",
     "Monster/js5dz.json",
     {},
     kMonsterArmatures[3],
     {}},
    {"monster4",
     "Monster/js3dz.png",
     "Monster/js3dz.plist",
     "Monster/js3dz.json",
     {},
     kMonsterArmatures[4],
     {}},
    {"monster5",
     "Monster/jsboss1dz.png",
     "Monster/jsboss1dz.plist",
     "Monster/jsboss1dz.json",
     kBoss5Extra,
     kMonsterArmatures[5],
     {}},
    {"monster6",
     "Monster/js9dz.png",
     "Monster/js9dz.plist",
     "Monster/js9dz.json",
     {},
     kMonsterArmatures[6],
     {}},
    {"monster7",
     "Monster/js10dz.png",
     "Monster/js10dz.plist",
     "Monster/js10dz.json",
     {},
     kMonsterArmatures[7],
     {}},
    {"monster8",
     "Monster/jsboss2_main.png",
     "Monster/jsboss2_main.plist",
     "Monster/jsboss2_main.json",
     {},
     kMonsterArmatures[8],
     {}},
    {"monster9",
     "Monster/js7dz.png",
     "Monster/js7dz.plist",
     "Monster/js7dz.json",
     {},
     kMonsterArmatures[9],
     {}},
    {"monster10",
     "Monster/js8dz.png",
     "Monster/js8dz.plist",
     "Monster/js8dz.json",
     {},
     kMonsterArmatures[10],
     {}},
    {"monster11",
     "Monster/js6dz.png",
     "Monster/js6dz.plist",
     "Monster/js6dz.json",
     {},
     kMonsterArmatures[11],
     {}},
    {"monster12",
     "Monster/jsboss3_1.png",
     "Monster/jsboss3_1.plist",
     "Monster/jsboss3.json",
     kBoss12Extra,
     kMonsterArmatures[12],
     {}},
    {"monster13",
     "Monster/jsboss4_1.png",
     "Monster/jsboss4_1.plist",
     "Monster/jsboss4.json",
     kBoss13Extra,
     kMonsterArmatures[13],
     {}},
    {"monster14",
     "Monster/jsboss5_1.png",
     "Monster/jsboss5_1.plist",
     "Monster/jsboss5.json",
     kBoss14Extra,
     kMonsterArmatures[14],
     {}},
    {"monster15",
     "Monster/js11dz.png",
     "Monster/js11dz.plist",
     "Monster/js11dz.json",
     {},
     kMonsterArmatures[15],
     {}},
    {"monster16",
     "Monster/jsboss5_fj.png",
     "Monster/jsboss5_fj.plist",
     "Monster/jsboss5_fj.json",
     {},
     kMonsterArmatures[16],
     {}},
    {"monster17",
     "Monster/jsboss6_1.png",
     "Monster/jsboss6_1.plist",
     "Monster/jsboss6.json",
     kBoss17Extra,
     kMonsterArmatures[17],
     {}},
};
// Boss 8's three weapons, registered with its body.
inline constexpr DataFiles kBossWeaponFiles[] = {
    {"Boss2_1",
     "Monster/jsboss2_1.png",
     "Monster/jsboss2_1.plist",
     "Monster/jsboss2_1.json",
     {},
     kBossWeapon1,
     {}},
    {"Boss2_2",
     "Monster/jsboss2_2.png",
     "Monster/jsboss2_2.plist",
     "Monster/jsboss2_2.json",
     {},
     kBossWeapon2,
     {}},
    {"Boss2_3",
     "Monster/jsboss2_3.png",
     "Monster/jsboss2_3.plist",
     "Monster/jsboss2_3.json",
     {},
     kBossWeapon3,
     {}},
};
// The companion's data name is the same as the first weapon's: the two never share a level.
inline constexpr DataFiles kCompanionFiles = {
    "Boss2_1", "Role/vip.png", "Role/vip.plist", "Role/vip.json", {}, kCompanion, {}};
inline constexpr DataFiles kPlantFiles = {
    "shirenhua", "Tile/shirenhua.png", "Tile/shirenhua.plist", "Tile/shirenhua.json", {}, kPlant,
    {}};
inline constexpr DataFiles kFishFiles = {
    "js12dz", "Tile/fish.png", "Tile/fish.plist", "Tile/fish.json", {}, kFish, {}};

}  // namespace assetgen::armature::game
