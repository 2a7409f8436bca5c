// Feeds a store of arbitrary keys and values to the profile's loading. The input is lines
// "key=value" (a line without "=" is a key with empty text). After loading:
//   - every index the game takes from the profile is inside its table;
//   - the game's daily check and weapon lookups run on the loaded values without undefined
//     behaviour (the sanitizers watch);
//   - saving everything and loading it back gives the same fields.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classes/GameApp.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace {

std::shared_ptr<engine::MemoryKeyValueStore> storeOf(std::string_view input) {
    auto store = std::make_shared<engine::MemoryKeyValueStore>();
    while (!input.empty()) {
        const size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            store->set(line, "");
        } else {
            store->set(line.substr(0, equals), line.substr(equals + 1));
        }
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    return store;
}

// The fields SaveAll writes and LoadAll reads back, as (first element, count).
std::vector<std::pair<int*, int>> roundTripFields() {
    constexpr int kStoredStages = 18;  // SaveAll writes the per-stage flags of stages 0..17
    return {
        {&GameApp::s_Money, 1},
        {&GameApp::s_Medal, 1},
        {&GameApp::s_GrenadeNum, 1},
        {&GameApp::s_VoiceOpen, 1},
        {&GameApp::s_Healbox, 1},
        {GameApp::s_LevelOpen, GameApp::kStageCount},
        {GameApp::s_LevelStar, GameApp::kStageCount},
        {GameApp::s_BulletNum, GameApp::kWeaponCount},
        {GameApp::s_WeaponLevel, GameApp::kWeaponCount},
        {GameApp::s_WeaponOwn, GameApp::kWeaponCount},
        {GameApp::s_WeaponUse, GameApp::kSlotCount},
        {GameApp::s_Achieve, GameApp::kAchieveCount},
        {GameApp::s_AchieveNum, GameApp::kAchieveCount},
        {GameApp::s_SkillEnergy, 1},
        {&GameApp::s_DateYear, 1},
        {&GameApp::s_DateMonth, 1},
        {&GameApp::s_DateDay, 1},
        {GameApp::s_PrizeSave, GameApp::kPrizeCells},
        {&GameApp::s_PrizeFree, 1},
        {&GameApp::s_PrizeDayNum, 1},
        {GameApp::s_LevelPerfect, kStoredStages},
        {GameApp::s_LevelUnfire, kStoredStages},
        {GameApp::s_LevelKey, kStoredStages},
        {&GameApp::s_KillMonster, 1},
        {&GameApp::s_HeroType, 1},
        {&GameApp::s_Hero2, 1},
        {&GameApp::s_Hero3, 1},
        {GameApp::s_Hero3Array, GameApp::kHero3Parts},
        {GameApp::s_LevelHero2, kStoredStages},
        {GameApp::s_LevelHero3, kStoredStages},
        {&GameApp::m_Sell2, 1},
    };
}

std::vector<int> snapshot() {
    std::vector<int> values;
    for (const auto& [first, count] : roundTripFields())
        values.insert(values.end(), first, first + count);
    return values;
}

void checkIndexes() {
    for (int id : GameApp::s_WeaponUse) {
        if (id < -1 || id >= GameApp::kWeaponCount)
            std::abort();
        if (id >= 0)
            (void)GameApp::WeaponDamage(id);
    }
    if (GameApp::s_HeroType < 0 || GameApp::s_HeroType >= GameApp::kHeroTypes)
        std::abort();
    if (GameApp::s_SkillEnergy[0] < 0 || GameApp::s_SkillEnergy[0] > GameApp::kSkillEnergyMax)
        std::abort();
    if (GameApp::s_PrizeSave[0] >= 0) {
        for (int cell : GameApp::s_PrizeSave) {
            if (cell < 0 || cell >= GameApp::kPrizeCatalogue)
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setLevel(engine::LogLevel::Off);
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    auto store = storeOf(input);
    GameApp::SetStore(store);
    GameApp::ResetProfile();
    GameApp::LoadFirstLogin();
    GameApp::DataInit2();
    GameApp::LoadOnSale();
    GameApp::LoadTencent();
    (void)GameApp::LoadName();
    checkIndexes();
    for (int id : GameApp::s_ShopOnSell) {
        if (id != 0)
            (void)GameApp::WeaponDamage(id);
    }

    // The daily check on the stored day, the next day and a day far away.
    const int stamp = GameApp::s_DateYear;
    (void)GameApp::DailyCheck(stamp, GameApp::s_DateMonth, GameApp::s_DateDay ^ 1);
    (void)GameApp::DailyCheck(1000000, 1, 1);
    checkIndexes();

    const std::vector<int> before = snapshot();
    auto saved = std::make_shared<engine::MemoryKeyValueStore>();
    GameApp::SetStore(saved);
    GameApp::SaveAll();
    GameApp::ResetProfile();
    GameApp::LoadAll();
    if (snapshot() != before)
        std::abort();  // a value did not survive saving and loading

    GameApp::SetStore(nullptr);
    return 0;
}
