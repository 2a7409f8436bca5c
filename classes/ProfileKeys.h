#pragma once
// The keys under which the profile lives in the key-value store, one row per stored field. The
// saves and loads of GameApp name a field by its ProfileKey and read its text here. Stored
// profiles depend on these texts: a text is never changed or given to another field.
//
// An array is stored element by element under its text followed by the element index
// ("g" + 7 -> "g7", see common::IndexedKey); `count` is the number of element keys the saves
// write.

#include <array>
#include <cstddef>

enum class ProfileKey {
    Name,          // the player's name, stored as text
    Guide,         // s_FirstLogin
    Money,         // s_Money
    Medal,         // s_Medal
    Grenades,      // s_GrenadeNum
    Voice,         // s_VoiceOpen
    HealBoxes,     // s_Healbox
    LevelOpen,     // s_LevelOpen, and the key one past the last stage
    LevelStar,     // s_LevelStar
    Bullets,       // s_BulletNum
    WeaponLevel,   // s_WeaponLevel
    WeaponOwn,     // s_WeaponOwn
    WeaponUse,     // s_WeaponUse
    Achieve,       // s_Achieve
    AchieveNum,    // s_AchieveNum
    SkillEnergy,   // s_SkillEnergy
    DateYear,      // s_DateYear
    DateMonth,     // s_DateMonth
    DateDay,       // s_DateDay
    PrizeSave,     // s_PrizeSave
    PrizeFree,     // s_PrizeFree
    PrizeDayNum,   // s_PrizeDayNum
    LevelPerfect,  // s_LevelPerfect
    LevelUnfire,   // s_LevelUnfire
    LevelKey,      // s_LevelKey
    ShopOnSell,    // s_ShopOnSell
    KillMonster,   // s_KillMonster
    Device,        // s_imei, written only
    Hero2,         // s_Hero2
    Hero3,         // s_Hero3
    Hero3Array,    // s_Hero3Array
    LevelHero2,    // s_LevelHero2
    LevelHero3,    // s_LevelHero3
    OnSaleNum,     // s_OnSaleNum
    OnSaleTimes,   // s_OnSaleTimes
    OnSaleDay,     // s_OnSaleDay
    OnSaleHour,    // s_OnSaleHour
    VIP,           // s_VIP
    HelpMark,      // s_HelpMark
    HeroType,      // s_HeroType
    Sell2,         // m_Sell2
    Share,         // m_Share
    Tencent,       // s_Tencent
    Count
};

struct ProfileKeyRow {
    ProfileKey key;
    const char* text;
    int count;      // 0: one value under `text`; else element keys text0 .. text(count - 1)
    bool progress;  // a value under it means a profile is stored (the device number does not)
};

namespace ProfileKeys {

inline constexpr std::size_t kRowCount = static_cast<std::size_t>(ProfileKey::Count);

// clang-format off
inline constexpr std::array<ProfileKeyRow, kRowCount> kTable = {{
    {ProfileKey::Name,         "name", 0,  true},
    {ProfileKey::Guide,        "f",    0,  true},
    {ProfileKey::Money,        "a",    0,  true},
    {ProfileKey::Medal,        "b",    0,  true},
    {ProfileKey::Grenades,     "c",    0,  true},
    {ProfileKey::Voice,        "d",    0,  true},
    {ProfileKey::HealBoxes,    "e",    0,  true},
    {ProfileKey::LevelOpen,    "g",    37, true},
    {ProfileKey::LevelStar,    "h",    36, true},
    {ProfileKey::Bullets,      "i",    18, true},
    {ProfileKey::WeaponLevel,  "j",    18, true},
    {ProfileKey::WeaponOwn,    "k",    18, true},
    {ProfileKey::WeaponUse,    "l",    3,  true},
    {ProfileKey::Achieve,      "m",    63, true},
    {ProfileKey::AchieveNum,   "n",    63, true},
    {ProfileKey::SkillEnergy,  "o",    2,  true},
    {ProfileKey::DateYear,     "p",    0,  true},
    {ProfileKey::DateMonth,    "q",    0,  true},
    {ProfileKey::DateDay,      "r",    0,  true},
    {ProfileKey::PrizeSave,    "s",    10, true},
    {ProfileKey::PrizeFree,    "t",    0,  true},
    {ProfileKey::PrizeDayNum,  "u",    0,  true},
    {ProfileKey::LevelPerfect, "v",    36, true},
    {ProfileKey::LevelUnfire,  "w",    36, true},
    {ProfileKey::LevelKey,     "x",    36, true},
    {ProfileKey::ShopOnSell,   "y",    4,  true},
    {ProfileKey::KillMonster,  "z",    0,  true},
    {ProfileKey::Device,       "aa",   0,  false},
    {ProfileKey::Hero2,        "ba",   0,  true},
    {ProfileKey::Hero3,        "bb",   0,  true},
    {ProfileKey::Hero3Array,   "bc",   6,  true},
    {ProfileKey::LevelHero2,   "bd",   36, true},
    {ProfileKey::LevelHero3,   "be",   36, true},
    {ProfileKey::OnSaleNum,    "_a",   0,  true},
    {ProfileKey::OnSaleTimes,  "_b",   0,  true},
    {ProfileKey::OnSaleDay,    "_c",   0,  true},
    {ProfileKey::OnSaleHour,   "_d",   0,  true},
    {ProfileKey::VIP,          "_e",   0,  true},
    {ProfileKey::HelpMark,     "_f",   0,  true},
    {ProfileKey::HeroType,     "_g",   0,  true},
    {ProfileKey::Sell2,        "_s2",  0,  true},
    {ProfileKey::Share,        "_s3",  0,  true},
    {ProfileKey::Tencent,      "_st",  0,  true},
}};
// clang-format on

constexpr bool RowsInKeyOrder() {
    for (std::size_t i = 0; i < kRowCount; ++i) {
        if (static_cast<std::size_t>(kTable[i].key) != i)
            return false;
    }
    return true;
}
static_assert(RowsInKeyOrder(), "row i of the table is ProfileKey i");

constexpr const ProfileKeyRow& Row(ProfileKey key) {
    return kTable[static_cast<std::size_t>(key)];
}

constexpr const char* Text(ProfileKey key) {
    return Row(key).text;
}

}  // namespace ProfileKeys
