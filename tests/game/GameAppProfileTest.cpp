#include "classes/GameApp.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace {

// An in-memory store that records every write and flush in the order they happen.
class RecordingStore : public engine::KeyValueStore {
public:
    std::string get(std::string_view key) const override {
        auto found = values.find(std::string(key));
        return found == values.end() ? std::string() : found->second;
    }
    void set(std::string_view key, std::string_view value) override {
        values[std::string(key)] = std::string(value);
        events.push_back(std::string(key));
        writes.push_back(std::string(key));
    }
    void flush() override { events.push_back("<flush>"); }

    void clearLog() {
        events.clear();
        writes.clear();
    }

    std::map<std::string, std::string> values;
    std::vector<std::string> events;  // keys and "<flush>"
    std::vector<std::string> writes;  // keys only
};

std::vector<std::string> Keys(const char* prefix, int first, int last) {
    std::vector<std::string> keys;
    for (int i = first; i <= last; ++i) {
        keys.push_back(prefix + std::to_string(i));
    }
    return keys;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

class GameAppProfile : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<RecordingStore>();
        GameApp::SetStore(store);
        GameApp::ResetProfile();
    }
    void TearDown() override {
        GameApp::SetStore(nullptr);
        GameApp::ResetProfile();
    }

    std::shared_ptr<RecordingStore> store;
};

TEST_F(GameAppProfile, FreshInstallFirstRunGivesTheFirstRunFigures) {
    GameApp::LoadFirstLogin();
    ASSERT_EQ(GameApp::s_FirstLogin, 0);

    // The comic's end: first-run defaults, marker 6; the front-end scene then loads the profile.
    GameApp::DataInit();
    GameApp::s_FirstLogin = 6;
    GameApp::SaveGuide();
    GameApp::ResetProfile();
    GameApp::s_FirstLogin = 6;
    GameApp::DataInit2();

    EXPECT_EQ(GameApp::s_Money, 4999999);
    EXPECT_EQ(GameApp::s_Medal, 89999);
    EXPECT_EQ(GameApp::s_Healbox, 3);
    for (int stage = 0; stage < GameApp::kStageCount; ++stage) {
        EXPECT_EQ(GameApp::s_LevelOpen[stage], stage <= 24 ? 1 : 0) << "stage " << stage;
    }
    for (int id = 0; id < GameApp::kWeaponCount; ++id) {
        bool starter = id == 2 || id == 3;
        EXPECT_EQ(GameApp::s_WeaponOwn[id], starter ? 1 : 0) << "weapon " << id;
        EXPECT_EQ(GameApp::s_BulletNum[id], starter ? 100 : 0) << "weapon " << id;
    }
    EXPECT_EQ(GameApp::s_WeaponUse[0], 2);
    EXPECT_EQ(GameApp::s_WeaponUse[1], 3);
    EXPECT_EQ(GameApp::s_WeaponUse[2], 0);  // "l2" was never written
    EXPECT_EQ(GameApp::s_Hero2, 3);
    EXPECT_EQ(GameApp::s_Hero3, 6);
    EXPECT_EQ(GameApp::LoadName(), "NP0000");
    EXPECT_EQ(store->values.at("f"), "6");

    // Every single write is followed by its own flush.
    for (size_t i = 0; i < store->events.size(); i += 2) {
        ASSERT_NE(store->events[i], "<flush>") << "at " << i;
        ASSERT_LT(i + 1, store->events.size());
        EXPECT_EQ(store->events[i + 1], "<flush>") << "after " << store->events[i];
    }
}

TEST_F(GameAppProfile, DataInitDoesNothingOnceTheMarkerIsSet) {
    GameApp::s_FirstLogin = 6;
    GameApp::DataInit();
    EXPECT_TRUE(store->writes.empty());
}

TEST(GameAppDecimal, PlainDecimalConversion) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"42abc", 42},
        {"-17", -17},
        {"+5", 5},
        {"  12", 12},
        {"-", 0},
        {"1-2", 1},
        {"x12", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::DecimalToInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST_F(GameAppProfile, StoredTextIsReadWithTheDecimalConversion) {
    store->values["a"] = "12xy";
    store->values["b"] = "medals";
    store->values["s0"] = "-4";  // a field where a negative value has a meaning
    GameApp::LoadAll();
    EXPECT_EQ(GameApp::s_Money, 12);
    EXPECT_EQ(GameApp::s_Medal, 0);
    EXPECT_EQ(GameApp::s_PrizeSave[0], -4);
}

// Every int field LoadAll restores, with the element count it restores and the largest value
// the load keeps (the smallest is 0 for all of them).
struct Field {
    const char* name;
    int* data;
    int count;
    int high = 1000000;
};

std::vector<Field> RestoredFields() {
    using G = GameApp;
    return {
        {"s_Money", &G::s_Money, 1},
        {"s_Medal", &G::s_Medal, 1},
        {"s_GrenadeNum", &G::s_GrenadeNum, 1, 10},
        {"s_VoiceOpen", &G::s_VoiceOpen, 1},
        {"s_Healbox", &G::s_Healbox, 1, 3},
        {"s_LevelOpen", G::s_LevelOpen, 36, 2},
        {"s_LevelStar", G::s_LevelStar, 36, 5},
        {"s_BulletNum", G::s_BulletNum, 18, 999},
        {"s_WeaponLevel", G::s_WeaponLevel, 18, 3},
        {"s_WeaponOwn", G::s_WeaponOwn, 18, 1},
        {"s_WeaponUse", G::s_WeaponUse, 3},
        {"s_Achieve", G::s_Achieve, 63},
        {"s_AchieveNum", G::s_AchieveNum, 63},
        {"s_SkillEnergy", G::s_SkillEnergy, 1},
        {"s_DateYear", &G::s_DateYear, 1},
        {"s_DateMonth", &G::s_DateMonth, 1},
        {"s_DateDay", &G::s_DateDay, 1},
        {"s_PrizeSave", G::s_PrizeSave, 10},
        {"s_PrizeFree", &G::s_PrizeFree, 1},
        {"s_PrizeDayNum", &G::s_PrizeDayNum, 1, 3},
        {"s_LevelPerfect", G::s_LevelPerfect, 36},
        {"s_LevelUnfire", G::s_LevelUnfire, 36},
        {"s_LevelKey", G::s_LevelKey, 36},
        {"s_KillMonster", &G::s_KillMonster, 1},
        {"s_VIP", &G::s_VIP, 1},
        {"s_HelpMark", &G::s_HelpMark, 1},
        {"s_HeroType", &G::s_HeroType, 1},
        {"s_Hero2", &G::s_Hero2, 1},
        {"s_Hero3", &G::s_Hero3, 1, 6},
        {"s_Hero3Array", G::s_Hero3Array, 6},
        {"s_LevelHero2", G::s_LevelHero2, 36},
        {"s_LevelHero3", G::s_LevelHero3, 36},
        {"m_Sell2", &G::m_Sell2, 1},
        {"m_Share", &G::m_Share, 1},
    };
}

TEST_F(GameAppProfile, SaveAllThenLoadAllRestoresEveryFieldIncludingLateStages) {
    // Distinct values everywhere (neighbours differ even in small ranges), then valid ones where
    // a field is an index.
    int next = 1000;
    for (const Field& field : RestoredFields()) {
        for (int i = 0; i < field.count; ++i) {
            field.data[i] = next++ % (field.high + 1);
        }
    }
    GameApp::s_WeaponUse[0] = 15;  // hero type 2's blade and gun
    GameApp::s_WeaponUse[1] = 8;
    GameApp::s_WeaponUse[2] = -1;
    GameApp::s_HeroType = 2;
    GameApp::s_SkillEnergy[0] = 77;
    for (int cell = 0; cell < GameApp::kPrizeCells; ++cell) {
        GameApp::s_PrizeSave[cell] = 35 - cell;
    }
    GameApp::s_SkillEnergy[1] = 5;
    std::map<std::string, std::vector<int>> saved;
    for (const Field& field : RestoredFields()) {
        saved[field.name].assign(field.data, field.data + field.count);
    }

    GameApp::SaveAll();
    GameApp::SaveVIP();
    GameApp::SaveHelpMark();
    GameApp::SaveShare();
    for (const Field& field : RestoredFields()) {
        for (int i = 0; i < field.count; ++i) {
            field.data[i] = -7;
        }
    }
    GameApp::s_SkillEnergy[1] = 44;
    GameApp::LoadAll();

    for (const Field& field : RestoredFields()) {
        EXPECT_EQ(std::vector<int>(field.data, field.data + field.count), saved[field.name])
            << field.name;
    }
    EXPECT_EQ(GameApp::s_LevelPerfect[35], saved["s_LevelPerfect"][35]);
    EXPECT_EQ(GameApp::s_LevelHero3[18], saved["s_LevelHero3"][18]);
    EXPECT_EQ(GameApp::s_SkillEnergy[1], 44);  // element 1 is not read back
}

TEST_F(GameAppProfile, SaveStatusWritesItsKeysInOrder) {
    GameApp::s_WeaponUse[0] = 6;
    GameApp::s_WeaponUse[1] = 9;
    GameApp::s_WeaponLevel[9] = 2;
    GameApp::s_Money = 1234;
    GameApp::SaveStatus();

    std::vector<std::string> expected = {"a",  "b",  "c",  "d",  "e",  "o0",
                                         "l0", "l1", "j6", "k6", "j9", "k9"};
    Append(expected, Keys("i", 0, 17));
    Append(expected, {"z", "ba", "bb"});
    Append(expected, Keys("bc", 0, 5));
    expected.push_back("_s2");
    EXPECT_EQ(store->writes, expected);
    EXPECT_EQ(store->values.at("a"), "1234");
    EXPECT_EQ(store->values.at("j9"), "2");
    EXPECT_EQ(store->values.at("l1"), "9");
}

TEST_F(GameAppProfile, SaveLevelOfTheLastStageWritesTheKeyBeyondIt) {
    GameApp::s_LevelOpen[35] = 2;
    GameApp::s_LevelStar[35] = 3;
    GameApp::s_LevelHero3[35] = 1;
    GameApp::SaveLevel(35);
    const std::vector<std::string> expected = {"g35", "g36", "h35",  "v35",
                                               "w35", "x35", "bd35", "be35"};
    EXPECT_EQ(store->writes, expected);
    EXPECT_EQ(store->values.at("g35"), "2");
    EXPECT_EQ(store->values.at("g36"), "0");
    EXPECT_EQ(store->values.at("h35"), "3");
    EXPECT_EQ(store->values.at("be35"), "1");
}

TEST_F(GameAppProfile, IndexesOutOfTheirTablesNeverReachAnArray) {
    // Corrupt store: equipped weapons, hero type, skill gauge, prize cells, offer ids.
    store->values = {{"l0", "99"}, {"l1", "-5"},  {"l2", "17"}, {"_g", "7"},  {"o0", "250"},
                     {"s0", "3"},  {"s4", "400"}, {"y0", "40"}, {"y1", "-2"}, {"y2", "12"}};
    GameApp::LoadAll();
    GameApp::LoadOnSale();
    EXPECT_EQ(GameApp::s_WeaponUse[0], 2);
    EXPECT_EQ(GameApp::s_WeaponUse[1], 3);
    EXPECT_EQ(GameApp::s_WeaponUse[2], -1);  // the grenade flag: -1, 0 or 1
    EXPECT_EQ(GameApp::s_HeroType, 0);
    EXPECT_EQ(GameApp::s_SkillEnergy[0], 100);
    EXPECT_EQ(GameApp::s_PrizeSave[0], -1);  // the wheel draws a fresh set
    EXPECT_EQ(GameApp::s_ShopOnSell[0], 0);
    EXPECT_EQ(GameApp::s_ShopOnSell[1], 0);
    EXPECT_EQ(GameApp::s_ShopOnSell[2], 12);

    // Save operations given an index outside its table write only what does not need it.
    struct Case {
        const char* what;
        void (*save)();
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"SaveLevel(36)", [] { GameApp::SaveLevel(36); }, {}},
        {"SaveLevel(-1)", [] { GameApp::SaveLevel(-1); }, {}},
        {"SaveWeapon(18)", [] { GameApp::SaveWeapon(18); }, {"a"}},
        {"SaveBullet(-3)", [] { GameApp::SaveBullet(-3); }, {"a"}},
        {"SaveAchievement(63)", [] { GameApp::SaveAchievement(63); }, {"b"}},
    };
    for (const Case& c : cases) {
        store->clearLog();
        c.save();
        EXPECT_EQ(store->writes, c.writes) << c.what;
    }

    // An empty slot (-1) in memory: SaveStatus skips its level and ownership keys.
    store->clearLog();
    GameApp::s_WeaponUse[1] = -1;
    GameApp::SaveStatus();
    ASSERT_GE(store->writes.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(store->writes.begin() + 8, store->writes.begin() + 11),
              (std::vector<std::string>{"j2", "k2", "i0"}));
}

TEST_F(GameAppProfile, ResumingTheGuideAtLaunchLoadsTheProfile) {
    struct Case {
        const char* marker;
        bool loads;
    };
    const Case cases[] = {{"2", true}, {"3", true}, {"4", true}, {"6", false}, {"", false}};
    for (const Case& c : cases) {
        GameApp::ResetProfile();
        store->values = {{"f", c.marker}, {"a", "77"}, {"g30", "0"}};
        GameApp::LoadFirstLogin();
        EXPECT_EQ(GameApp::s_FirstLogin, common::DecimalToInt(c.marker));
        EXPECT_EQ(GameApp::s_Money, c.loads ? 77 : 4999999) << "marker " << c.marker;
        EXPECT_EQ(GameApp::s_LevelOpen[30], c.loads ? 0 : 1) << "marker " << c.marker;
    }
}

TEST_F(GameAppProfile, DefaultNameUsesFourDigitsOfTheDeviceNumber) {
    EXPECT_EQ(GameApp::DefaultName(), "NP0000");
    GameApp::s_imei = -123456789;
    EXPECT_EQ(GameApp::DefaultName(), "NP6789");
    GameApp::s_imei = 350000000000042;
    EXPECT_EQ(GameApp::DefaultName(), "NP0042");
}

TEST_F(GameAppProfile, DailyCheckCountsFourDaysGrantsTheThirdDayGiftAndSurvivesTheClockSetBack) {
    GameApp::s_DateYear = 1000;
    GameApp::s_DateMonth = 5;
    GameApp::s_DateDay = 10;
    GameApp::s_PrizeSave[0] = 12;
    const int money = GameApp::s_Money;

    const int expectedCounter[] = {1, 2, 3, 1};
    for (int n = 0; n < 4; ++n) {
        EXPECT_TRUE(GameApp::DailyCheck(1024 + 24 * n, 5, 11 + n)) << "day " << n;
        EXPECT_EQ(GameApp::s_PrizeDayNum, expectedCounter[n]) << "day " << n;
        EXPECT_EQ(GameApp::s_WeaponOwn[7], n >= 2 ? 1 : 0) << "day " << n;
    }
    EXPECT_EQ(GameApp::s_BulletNum[7], 150);
    EXPECT_EQ(GameApp::s_Money, money);
    EXPECT_EQ(GameApp::s_PrizeFree, 1);
    EXPECT_EQ(GameApp::s_PrizeSave[0], -1);
    EXPECT_EQ(GameApp::s_DateYear, 1024 + 72);
    EXPECT_EQ(GameApp::s_DateMonth, 5);
    EXPECT_EQ(GameApp::s_DateDay, 14);

    // The same day again: nothing changes and the wheel stays shut.
    GameApp::s_PrizeFree = 0;
    EXPECT_FALSE(GameApp::DailyCheck(1096, 5, 14));
    EXPECT_EQ(GameApp::s_PrizeDayNum, 1);
    EXPECT_EQ(GameApp::s_PrizeFree, 0);
    // ...unless the guide is at the wheel step.
    GameApp::s_FirstLogin = 2;
    EXPECT_TRUE(GameApp::DailyCheck(1096, 5, 14));
    GameApp::s_FirstLogin = 6;

    // Two more days: the gift again, now as money because weapon 7 is owned.
    GameApp::DailyCheck(1120, 5, 15);
    GameApp::DailyCheck(1144, 5, 16);
    EXPECT_EQ(GameApp::s_PrizeDayNum, 3);
    EXPECT_EQ(GameApp::s_Money, money + 500);

    // The clock set back by more than 30 hours restarts the count.
    GameApp::s_DateYear = 1100;
    GameApp::s_DateMonth = 5;
    GameApp::s_DateDay = 10;
    GameApp::s_PrizeDayNum = 2;
    // A day before the stored one opens no wheel: the stored day's spin was had already.
    EXPECT_FALSE(GameApp::DailyCheck(1024, 5, 11));
    EXPECT_EQ(GameApp::s_PrizeDayNum, 1);
    EXPECT_EQ(GameApp::s_Money, money + 500);  // no gift
    EXPECT_TRUE(store->writes.empty());        // the wheel saves the day, not the check
}

TEST_F(GameAppProfile, AStoredProfileWithoutTheGuideMarkerIsLoadedNeverReset) {
    // Progress stored without "f" (a level started directly): every first-run entry keeps it.
    struct Case {
        const char* what;
        void (*enter)();
    };
    const Case cases[] = {
        {"DataInit", [] { GameApp::DataInit(); }},
        {"DataInit2", [] { GameApp::DataInit2(); }},
        {"LoadFirstLogin + DataInit2",
         [] {
             GameApp::LoadFirstLogin();
             GameApp::DataInit2();
         }},
    };
    for (const Case& c : cases) {
        store->values = {{"a", "1234"}, {"h0", "3"}, {"k7", "1"}};
        store->clearLog();
        GameApp::ResetProfile();
        c.enter();
        EXPECT_EQ(store->values.at("a"), "1234") << c.what;
        EXPECT_EQ(store->values.at("h0"), "3") << c.what;
        EXPECT_EQ(store->values.count("g0"), 0u) << c.what << ": first-run values written";
        EXPECT_EQ(store->values.count("name"), 0u) << c.what;
    }
    // DataInit2 loaded what is stored.
    EXPECT_EQ(GameApp::s_Money, 1234);
    EXPECT_EQ(GameApp::s_LevelStar[0], 3);
    EXPECT_EQ(GameApp::s_WeaponOwn[7], 1);
    EXPECT_EQ(GameApp::s_WeaponOwn[2], 0);
}

TEST_F(GameAppProfile, AFirstRunThenAFullSaveStoresOnlyTheFirstRunStagesAsOpen) {
    ASSERT_FALSE(GameApp::ProfileStored());
    GameApp::LoadFirstLogin();
    GameApp::DataInit2();  // a level started directly on an empty store
    EXPECT_TRUE(GameApp::ProfileStored());
    EXPECT_EQ(GameApp::s_Money, 4999999);
    GameApp::SaveAll();  // the exit confirmation
    EXPECT_EQ(store->values.at("g24"), "1");
    for (int stage = 25; stage < GameApp::kStageCount; ++stage) {
        EXPECT_EQ(store->values.at(common::IndexedKey("g", stage)), "0") << "stage " << stage;
    }
    // A second start finds the profile and loads it instead of writing the first run again.
    store->values["a"] = "77";
    GameApp::DataInit2();
    EXPECT_EQ(GameApp::s_Money, 77);
}

TEST_F(GameAppProfile, StoredValuesTheGameCannotUseAreMadeSoundWhenLoaded) {
    // Each case: stored keys, then the field read back and the value it must hold.
    struct Case {
        std::map<std::string, std::string> stored;
        int* field;
        int expected;
    };
    using G = GameApp;
    const Case cases[] = {
        // Equipped slots: 0 a melee weapon, 1 a gun, both of the selected hero; 2 the grenade flag.
        {{{"l0", "0"}}, &G::s_WeaponUse[0], 2},                 // heal box as melee weapon
        {{{"l0", "3"}}, &G::s_WeaponUse[0], 2},                 // gun as melee weapon
        {{{"l0", "-1"}}, &G::s_WeaponUse[0], 2},                // empty
        {{{"l0", "13"}}, &G::s_WeaponUse[0], 2},                // hero 1's blade for hero 0
        {{{"l0", "6"}}, &G::s_WeaponUse[0], 6},                 // hero 0's blade
        {{{"l0", "15"}, {"_g", "2"}}, &G::s_WeaponUse[0], 15},  // hero 2's blade
        {{{"l1", "2"}}, &G::s_WeaponUse[1], 3},                 // melee weapon in the gun slot
        {{{"l1", "1"}}, &G::s_WeaponUse[1], 3},                 // grenade in the gun slot
        {{{"l1", "16"}}, &G::s_WeaponUse[1], 3},                // hero 1's gun for hero 0
        {{{"l1", "9"}, {"_g", "1"}}, &G::s_WeaponUse[1], 3},    // hero 0's gun for hero 1
        {{{"l1", "17"}, {"_g", "1"}}, &G::s_WeaponUse[1], 17},  // hero 1's gun
        {{{"l1", "12"}, {"_g", "2"}}, &G::s_WeaponUse[1], 12},  // hero 2's flamethrower
        {{{"l2", "1"}}, &G::s_WeaponUse[2], 1},
        {{{"l2", "5"}}, &G::s_WeaponUse[2], -1},
        // Counts clamped to what the game can hold.
        {{{"j3", "1000000"}}, &G::s_WeaponLevel[3], 3},
        {{{"j3", "2147483647"}}, &G::s_WeaponLevel[3], 3},
        {{{"j9", "-2147483648"}}, &G::s_WeaponLevel[9], 0},
        {{{"j4", "2"}}, &G::s_WeaponLevel[4], 2},
        {{{"i3", "2147483647"}}, &G::s_BulletNum[3], 999},
        {{{"i3", "-5"}}, &G::s_BulletNum[3], 0},
        {{{"i3", "998"}}, &G::s_BulletNum[3], 998},
        {{{"_s2", "2147483647"}}, &G::m_Sell2, 999999999},
        {{{"a", "2147483647"}}, &G::s_Money, INT_MAX},  // additions saturate
        {{{"a", "-3"}}, &G::s_Money, 0},
        {{{"b", "-1"}}, &G::s_Medal, 0},
        {{{"c", "2147483647"}}, &G::s_GrenadeNum, 10},
        {{{"e", "2147483647"}}, &G::s_Healbox, 3},
        {{{"n5", "2147483647"}}, &G::s_AchieveNum[5], 999999999},
        {{{"z", "2147483647"}}, &G::s_KillMonster, 999999999},
        {{{"u", "2147483647"}}, &G::s_PrizeDayNum, 3},
        {{{"p", "-2147483648"}}, &G::s_DateYear, 0},
        {{{"h7", "2147483647"}}, &G::s_LevelStar[7], 5},
        {{{"g7", "9"}}, &G::s_LevelOpen[7], 2},
        {{{"k5", "7"}}, &G::s_WeaponOwn[5], 1},
        {{{"bb", "2147483647"}}, &G::s_Hero3, 6},
    };
    for (const Case& c : cases) {
        GameApp::ResetProfile();
        store->values = c.stored;
        store->values.emplace("l0", "2");
        store->values.emplace("l1", "3");
        store->values.emplace("l2", "-1");
        GameApp::LoadAll();
        const std::string what = c.stored.begin()->first + "=" + c.stored.begin()->second;
        EXPECT_EQ(*c.field, c.expected) << what;
        // What the level and the HUD work out from them stays in range (the sanitizer build
        // stops on a signed overflow here).
        const int gun = GameApp::s_WeaponUse[1];
        EXPECT_LE(GameApp::WeaponDamage(gun), 300) << what;
        EXPECT_GT(GameApp::m_Sell2 + 1, 0) << what;
    }
}

TEST(GameAppDayStamp, HoursSinceTheEpochLessTheLocalHour) {
    EXPECT_EQ(GameApp::DayStamp(1024LL * 3600000 + 59 * 60000, 0), 1024);
    EXPECT_EQ(GameApp::DayStamp(1030LL * 3600000, 6), 1024);
}

}  // namespace
