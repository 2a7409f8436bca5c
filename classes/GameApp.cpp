#include "classes/GameApp.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "classes/PayService.h"
#include "classes/ProfileKeys.h"
#include "classes/logo.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/Transition.h"
#include "engine/storage/KeyValueStore.h"

// Stored fields. Their start-up values are set by ResetProfile (run once at static
// initialisation below and again by the constructor), so there is one list of them.
int GameApp::s_Money;
int GameApp::s_Medal;
int GameApp::s_GrenadeNum;
int GameApp::s_VoiceOpen;
int GameApp::s_Healbox;
int GameApp::s_FirstLogin;
int GameApp::s_LevelOpen[kStageCount];
int GameApp::s_LevelStar[kStageCount];
int GameApp::s_BulletNum[kWeaponCount];
int GameApp::s_WeaponLevel[kWeaponCount];
int GameApp::s_WeaponOwn[kWeaponCount];
int GameApp::s_WeaponUse[kSlotCount];
int GameApp::s_Achieve[kAchieveCount];
int GameApp::s_AchieveNum[kAchieveCount];
int GameApp::s_SkillEnergy[2];
int GameApp::s_DateYear;
int GameApp::s_DateMonth;
int GameApp::s_DateDay;
int GameApp::s_PrizeSave[kPrizeCells];
int GameApp::s_PrizeFree;
int GameApp::s_PrizeDayNum;
int GameApp::s_LevelPerfect[kStageCount];
int GameApp::s_LevelUnfire[kStageCount];
int GameApp::s_LevelKey[kStageCount];
int GameApp::s_ShopOnSell[kOnSellCount];
int GameApp::s_KillMonster;
int64_t GameApp::s_imei;
int GameApp::s_Hero2;
int GameApp::s_Hero3;
int GameApp::s_Hero3Array[kHero3Parts];
int GameApp::s_LevelHero2[kStageCount];
int GameApp::s_LevelHero3[kStageCount];
int GameApp::s_OnSaleNum;
int GameApp::s_OnSaleTimes;
int GameApp::s_OnSaleDay;
int GameApp::s_OnSaleHour;
int GameApp::s_VIP;
int GameApp::s_HelpMark;
int GameApp::s_HeroType;
int GameApp::m_Sell2;
int GameApp::m_Share;
int GameApp::s_Tencent;

int GameApp::m_voice = 50;
int GameApp::m_canVoiceResume = 0;

namespace {

// Start-up values of the fields that are not all zero.
constexpr int kStartMoney = 4999999;
constexpr int kStartMedal = 89999;
constexpr int kStartHealbox = 3;
constexpr int kStartHero2 = 3;
constexpr int kStartHero3 = 6;
constexpr int kStartBullets = 100;
constexpr int kStartWeaponUse[GameApp::kSlotCount] = {2, 3, -1};
constexpr int kStartWeapons[] = {2, 3};

// Third-day gift of the daily check.
constexpr int kGiftWeapon = 7;
constexpr int kGiftBullets = 150;
constexpr int kGiftMoney = 500;

constexpr float kFullEffectsVolume = 100.0f;
constexpr const char* kComicEffect = "SoundEffect/zmanhua1.mp3";
constexpr const char* kMenuMusic[] = {
    "MS/Music/mainmenu/mainmenu.mp3",
    "MS/Music/level1/1.mp3",
    "MS/Music/level1/2.mp3",
    "MS/Music/level2/1.mp3",
    "MS/Music/level2/2.mp3",
    "MS/Music/mainmenu/ShopAchieve.mp3",
    "MS/Music/mainmenu/LevelChose.mp3",
    "MS2/moreIndex.mp3",
};
constexpr const char* kLevelMusic = "MS/Music/level2/1.mp3";

std::function<bool()>& PauseRunningLevel() {
    static std::function<bool()> pause;
    return pause;
}

std::shared_ptr<engine::KeyValueStore>& StoreHolder() {
    static std::shared_ptr<engine::KeyValueStore> store;
    return store;
}

template <int N>
void Fill(int (&array)[N], int value) {
    for (int& element : array) {
        element = value;
    }
}

// The saves and loads name a stored field by its ProfileKey; its text comes from the table.
void SaveData(ProfileKey key, int value) {
    common::SaveData(ProfileKeys::Text(key), value);
}

void SaveData(ProfileKey key, int* array, int index) {
    common::SaveData(ProfileKeys::Text(key), array, index);
}

int LoadData(ProfileKey key) {
    return common::LoadData(ProfileKeys::Text(key));
}

int LoadData(ProfileKey key, int index) {
    return common::LoadData(ProfileKeys::Text(key), index);
}

template <int N>
void SaveArray(ProfileKey key, int (&array)[N]) {
    for (int i = 0; i < N; ++i) {
        SaveData(key, array, i);
    }
}

template <int N>
void LoadArray(ProfileKey key, int (&array)[N]) {
    for (int& element : array) {
        element = LoadData(key, static_cast<int>(&element - array));
    }
}

bool IsWeapon(int id) {
    return id >= 0 && id < GameApp::kWeaponCount;
}

bool IsStage(int stage) {
    return stage >= 0 && stage < GameApp::kStageCount;
}

void WarnBadIndex(const char* what, int value) {
    char text[96];
    std::snprintf(text, sizeof text, "profile: %s %d is outside its table, not used", what, value);
    engine::Log::warnOnce(std::string("profile.index.") + what, text);
}

// Counters read from the store are kept below this, so that the game's additions to them (+1
// counters, kills of a level, the skill badge's count + 1) cannot overflow an int. Money and
// medals keep the whole positive range: what adds to them saturates (the daily gift does).
constexpr int kMaxStoredCount = 999999999;
constexpr int kMaxCurrency = INT32_MAX;
// The most stars one clear can earn (five goals).
constexpr int kMaxStars = 5;
constexpr int kMaxLevelOpen = 2;  // cleared
constexpr int kMaxPrizeDay = 3;

void ClampLoaded(int& value, int low, int high, const char* what) {
    if (value >= low && value <= high) {
        return;
    }
    char text[112];
    std::snprintf(text, sizeof text, "profile: stored %s %d is outside %d..%d, clamped", what,
                  value, low, high);
    engine::Log::warnOnce(std::string("profile.range.") + what, text);
    value = value < low ? low : high;
}

template <int N>
void ClampLoaded(int (&array)[N], int low, int high, const char* what) {
    for (int& element : array) {
        ClampLoaded(element, low, high, what);
    }
}

// Whether an equipped slot may hold `id`: slot 0 a melee weapon and slot 1 a gun, each of the
// selected hero; slot 2 is the grenade flag (-1 as at start-up, 0 or 1).
bool SlotHolds(int slot, int id, int heroType) {
    if (slot == 2) {
        return id >= -1 && id <= 1;
    }
    bool kind = slot == 0 ? WeaponCatalogue::IsMelee(id) : WeaponCatalogue::IsGun(id);
    return kind && WeaponCatalogue::WeaponCanUse(id, heroType) != 0;
}

}  // namespace

// A profile is stored as soon as any of its keys is, whether or not the guide marker is: a level
// started directly, or an older build, leaves progress without "f".
bool GameApp::ProfileStored() {
    engine::KeyValueStore* store = Store();
    if (store == nullptr) {
        return false;
    }
    // The device number is left out: LoadAll writes it, and it holds nothing of the player's.
    for (const ProfileKeyRow& entry : ProfileKeys::kTable) {
        if (!entry.progress) {
            continue;
        }
        if (entry.count == 0) {
            if (!store->get(entry.text).empty()) {
                return true;
            }
            continue;
        }
        for (int i = 0; i < entry.count; ++i) {
            if (!store->get(common::IndexedKey(entry.text, i)).empty()) {
                return true;
            }
        }
    }
    return false;
}

namespace {

const bool kStartUpApplied = (GameApp::ResetProfile(), true);

}  // namespace

GameApp::GameApp() {
    (void)kStartUpApplied;
    ResetProfile();
    engine::Audio::shared().preloadEffect(kComicEffect);
}

// Engine callbacks
// ---------------------------------------------------------------------------------

bool GameApp::applicationDidFinishLaunching() {
    LoadFirstLogin();
    engine::Director::getInstance().runWithScene(logo::Create());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance().pause();
    engine::Audio::shared().pauseAllEffects();
    engine::Audio::shared().pauseMusic();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance().resume();
    if (s_VoiceOpen != 0) {
        engine::Audio::shared().resumeAllEffects();
        engine::Audio::shared().resumeMusic();
    }
}

void GameApp::HostBackground() {
    applicationDidEnterBackground();
    AudioBackPause();
}

void GameApp::HostForeground() {
    applicationWillEnterForeground();
    AudioBackResume();
    AudioBackResume();
}

// Audio ------------------------------------------------------------------------------------------

void GameApp::AudioInit1() {
    for (const char* path : kMenuMusic) {
        engine::Audio::shared().preloadMusic(path);
    }
}

void GameApp::AudioInit2() {
    engine::Audio::shared().preloadMusic(kLevelMusic);
}

void GameApp::AudioPlayBgm(const char* path, bool loop) {
    if (s_VoiceOpen == 0) {
        return;
    }
    engine::Audio::shared().setEffectsVolume(kFullEffectsVolume);
    engine::Audio::shared().playMusic(path, loop);
}

void GameApp::AudioStopBgm() {
    engine::Audio& audio = engine::Audio::shared();
    audio.stopMusic();
    audio.stopAllEffects();
    audio.setEffectsVolume(0.0f);
}

void GameApp::AudioStopB() {
    engine::Audio::shared().stopMusic();
}

int GameApp::AudioPlayEffect(const char* path) {
    if (s_VoiceOpen == 0) {
        return -1;
    }
    return engine::Audio::shared().playEffect(path);
}

void GameApp::AudioStopEffect(int) {}

void GameApp::AudioPause() {
    engine::Audio::shared().pauseAllEffects();
    engine::Audio::shared().pauseMusic();
}

void GameApp::AudioResume() {
    if (s_VoiceOpen == 0) {
        return;
    }
    engine::Audio::shared().resumeAllEffects();
    engine::Audio::shared().resumeMusic();
}

// The switch is the player's setting: stored at once, not only at the next full save.
void GameApp::AudioSwitch() {
    s_VoiceOpen = 1 - s_VoiceOpen;
    AudioSetVoice();
    SaveData(ProfileKey::Voice, s_VoiceOpen);
}

namespace {

// The effects volume to come back to. A silence already in force (sound off, stopped music, a
// pause) is not remembered: coming back to it would leave "sound on" unheard.
void RememberVolume(const engine::Audio& audio) {
    const int volume = static_cast<int>(audio.effectsVolume());
    if (volume > 0)
        GameApp::m_voice = volume;
}

}  // namespace

void GameApp::AudioSetVoice() {
    engine::Audio& audio = engine::Audio::shared();
    if (s_VoiceOpen != 0) {
        audio.setEffectsVolume(static_cast<float>(m_voice));
    } else {
        RememberVolume(audio);
        audio.setEffectsVolume(0.0f);
    }
}

void GameApp::AudioBackPause() {
    engine::Audio& audio = engine::Audio::shared();
    engine::TextureCache::getInstance().removeAllTextures();
    audio.pauseMusic();
    audio.pauseAllEffects();
    RememberVolume(audio);
    audio.setEffectsVolume(0.0f);
    m_canVoiceResume = 0;
    engine::Director::getInstance().stopAnimation();
}

void GameApp::AudioBackResume() {
    if (m_canVoiceResume++ < 1) {
        return;
    }
    engine::Audio& audio = engine::Audio::shared();
    engine::TextureCache::getInstance().reloadAllTextures();
    m_canVoiceResume = 0;
    engine::Director::getInstance().startAnimation();
    const std::function<bool()>& pauseLevel = PauseRunningLevel();
    if (!(pauseLevel && pauseLevel())) {
        audio.resumeMusic();
    }
    audio.resumeAllEffects();
    // With sound off the effects stay silent; the switch brings the remembered volume back.
    audio.setEffectsVolume(s_VoiceOpen != 0 ? static_cast<float>(m_voice) : 0.0f);
}

void GameApp::SetPauseRunningLevel(std::function<bool()> pauseLevel) {
    PauseRunningLevel() = std::move(pauseLevel);
}

namespace {
std::size_t g_cacheBudget = 0;
}  // namespace

void GameApp::SetCacheBudget(std::size_t bytes) {
    g_cacheBudget = bytes;
}

std::size_t GameApp::CacheBudget() {
    return g_cacheBudget;
}

// All three or none: the frames and the armatures hold the textures they were cut from, and a
// texture the cache forgot while a frame still held it would be decoded a second time.
void GameApp::ReleaseCaches() {
    if (g_cacheBudget > 0 && engine::TextureCache::getInstance().byteCount() <= g_cacheBudget)
        return;
    engine::ArmatureDataManager::getInstance().purge();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
}

// Scene changes ----------------------------------------------------------------------------------

namespace {

void HaltRunningScene() {
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (running != nullptr) {
        running->stopAllActions();
        running->pauseSchedulerAndActions();
    }
}

}  // namespace

void GameApp::ScaleToWindow(engine::Node* node) {
    engine::Size window = engine::Director::getInstance().getWinSize();
    node->setAnchorPoint(engine::Point(0.0f, 0.0f));
    node->setScaleX(window.width / kDesignWidth);
    node->setScaleY(window.height / kDesignHeight);
}

void GameApp::ChangeScene(engine::Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    HaltRunningScene();
    engine::Director::getInstance().replaceScene(scene);
}

void GameApp::ChangeScene(engine::Scene* scene, int kind, float seconds) {
    if (scene == nullptr) {
        return;
    }
    HaltRunningScene();
    engine::Scene* transition = nullptr;
    switch (kind) {
        case eTransitionProgressHorizontal:
            transition = engine::TransitionProgress::create(
                seconds, scene, engine::TransitionProgress::Kind::Horizontal);
            break;
        case eTransitionProgressVertical:
            transition = engine::TransitionProgress::create(
                seconds, scene, engine::TransitionProgress::Kind::Vertical);
            break;
        case eTransitionProgressOutIn:
            transition = engine::TransitionProgress::create(
                seconds, scene, engine::TransitionProgress::Kind::OutIn);
            break;
        case eTransitionProgressInOut:
            transition = engine::TransitionProgress::create(
                seconds, scene, engine::TransitionProgress::Kind::InOut);
            break;
        case eTransitionFade:
            transition = engine::TransitionFade::create(seconds, scene);
            break;
        default:
            // The running scene is halted already: leaving it in place would freeze the game.
            engine::Log::warnOnce("scene.kind", "scene change: no transition of kind " +
                                                    std::to_string(kind) + ", changed at once");
            transition = scene;
            break;
    }
    engine::Director::getInstance().replaceScene(transition);
}

void GameApp::SetStore(std::shared_ptr<engine::KeyValueStore> store) {
    StoreHolder() = std::move(store);
}

engine::KeyValueStore* GameApp::Store() {
    return StoreHolder().get();
}

void GameApp::ResetProfile() {
    s_Money = kStartMoney;
    s_Medal = kStartMedal;
    s_GrenadeNum = 0;
    s_VoiceOpen = 1;
    s_Healbox = kStartHealbox;
    s_FirstLogin = 0;
    Fill(s_LevelOpen, 1);
    Fill(s_LevelStar, 0);
    Fill(s_BulletNum, 0);
    Fill(s_WeaponLevel, 0);
    Fill(s_WeaponOwn, 0);
    for (int id : kStartWeapons) {
        s_BulletNum[id] = kStartBullets;
        s_WeaponOwn[id] = 1;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        s_WeaponUse[slot] = kStartWeaponUse[slot];
    }
    Fill(s_Achieve, 0);
    Fill(s_AchieveNum, 0);
    Fill(s_SkillEnergy, 0);
    s_DateYear = 0;
    s_DateMonth = 0;
    s_DateDay = 0;
    Fill(s_PrizeSave, 0);
    s_PrizeFree = 0;
    s_PrizeDayNum = 0;
    Fill(s_LevelPerfect, 0);
    Fill(s_LevelUnfire, 0);
    Fill(s_LevelKey, 0);
    Fill(s_ShopOnSell, 0);
    s_KillMonster = 0;
    s_imei = 0;
    s_Hero2 = kStartHero2;
    s_Hero3 = kStartHero3;
    Fill(s_Hero3Array, 0);
    Fill(s_LevelHero2, 0);
    Fill(s_LevelHero3, 0);
    s_OnSaleNum = 0;
    s_OnSaleTimes = 0;
    s_OnSaleDay = 0;
    s_OnSaleHour = 0;
    s_VIP = 0;
    s_HelpMark = 0;
    s_HeroType = 0;
    m_Sell2 = 0;
    m_Share = 0;
    s_Tencent = 0;
}

// Saving
// -------------------------------------------------------------------------------------------

void GameApp::SaveMoney() {
    SaveData(ProfileKey::Money, s_Money);
}

void GameApp::SaveMedal() {
    SaveData(ProfileKey::Medal, s_Medal);
}

void GameApp::SaveGuide() {
    SaveData(ProfileKey::Guide, s_FirstLogin);
}

void GameApp::SaveWeaponPair(int weapon) {
    if (!IsWeapon(weapon)) {
        WarnBadIndex("weapon", weapon);
        return;
    }
    SaveData(ProfileKey::WeaponLevel, s_WeaponLevel, weapon);
    SaveData(ProfileKey::WeaponOwn, s_WeaponOwn, weapon);
}

void GameApp::SaveStatus() {
    SaveData(ProfileKey::Money, s_Money);
    SaveData(ProfileKey::Medal, s_Medal);
    SaveData(ProfileKey::Grenades, s_GrenadeNum);
    SaveData(ProfileKey::Voice, s_VoiceOpen);
    SaveData(ProfileKey::HealBoxes, s_Healbox);
    SaveData(ProfileKey::SkillEnergy, s_SkillEnergy, 0);
    SaveData(ProfileKey::WeaponUse, s_WeaponUse, 0);
    SaveData(ProfileKey::WeaponUse, s_WeaponUse, 1);
    SaveWeaponPair(s_WeaponUse[0]);
    SaveWeaponPair(s_WeaponUse[1]);
    SaveArray(ProfileKey::Bullets, s_BulletNum);
    SaveData(ProfileKey::KillMonster, s_KillMonster);
    SaveData(ProfileKey::Hero2, s_Hero2);
    SaveBody();
    SaveData(ProfileKey::Sell2, m_Sell2);
}

void GameApp::SaveBody() {
    SaveData(ProfileKey::Hero3, s_Hero3);
    SaveArray(ProfileKey::Hero3Array, s_Hero3Array);
}

void GameApp::SaveStageFlags(int stage) {
    SaveData(ProfileKey::LevelPerfect, s_LevelPerfect, stage);
    SaveData(ProfileKey::LevelUnfire, s_LevelUnfire, stage);
    SaveData(ProfileKey::LevelKey, s_LevelKey, stage);
    SaveData(ProfileKey::LevelHero2, s_LevelHero2, stage);
    SaveData(ProfileKey::LevelHero3, s_LevelHero3, stage);
}

void GameApp::SaveLevel(int stage) {
    if (!IsStage(stage)) {
        WarnBadIndex("stage", stage);
        return;
    }
    SaveData(ProfileKey::LevelOpen, s_LevelOpen, stage);
    // The last stage has no successor; its key is still written so that the key sequence is the
    // same for every stage, with the value of a stage that does not exist: locked.
    if (stage + 1 < kStageCount) {
        SaveData(ProfileKey::LevelOpen, s_LevelOpen, stage + 1);
    } else {
        const std::string beyond =
            common::IndexedKey(ProfileKeys::Text(ProfileKey::LevelOpen), stage + 1);
        common::SaveData(beyond.c_str(), 0);
    }
    SaveData(ProfileKey::LevelStar, s_LevelStar, stage);
    SaveStageFlags(stage);
}

void GameApp::SaveAchievement() {
    SaveArray(ProfileKey::AchieveNum, s_AchieveNum);
}

void GameApp::SaveAchievement(int index) {
    if (index >= 0 && index < kAchieveCount) {
        SaveData(ProfileKey::Achieve, s_Achieve, index);
        SaveData(ProfileKey::AchieveNum, s_AchieveNum, index);
    } else {
        WarnBadIndex("achievement", index);
    }
    SaveData(ProfileKey::Medal, s_Medal);
}

void GameApp::SaveWeapon() {
    SaveArray(ProfileKey::Bullets, s_BulletNum);
    SaveArray(ProfileKey::WeaponLevel, s_WeaponLevel);
    SaveArray(ProfileKey::WeaponOwn, s_WeaponOwn);
}

void GameApp::SaveWeapon(int weapon) {
    SaveWeaponPair(weapon);
    SaveData(ProfileKey::Money, s_Money);
}

void GameApp::SaveBullet(int weapon) {
    if (IsWeapon(weapon)) {
        SaveData(ProfileKey::Bullets, s_BulletNum, weapon);
    } else {
        WarnBadIndex("weapon", weapon);
    }
    SaveData(ProfileKey::Money, s_Money);
}

void GameApp::SaveEveryDayItem() {
    SaveData(ProfileKey::DateYear, s_DateYear);
    SaveData(ProfileKey::DateMonth, s_DateMonth);
    SaveData(ProfileKey::DateDay, s_DateDay);
    SaveArray(ProfileKey::PrizeSave, s_PrizeSave);
    SaveData(ProfileKey::PrizeFree, s_PrizeFree);
    SaveData(ProfileKey::PrizeDayNum, s_PrizeDayNum);
}

void GameApp::SaveGetPrize() {
    SaveData(ProfileKey::PrizeFree, s_PrizeFree);
}

void GameApp::SaveVIP() {
    SaveData(ProfileKey::VIP, s_VIP);
}

void GameApp::SaveHelpMark() {
    SaveData(ProfileKey::HelpMark, s_HelpMark);
}

void GameApp::SaveShare() {
    SaveData(ProfileKey::Share, m_Share);
}

void GameApp::SaveTencent() {
    SaveData(ProfileKey::Tencent, 1);
}

void GameApp::SaveOnSale() {
    SaveData(ProfileKey::OnSaleNum, s_OnSaleNum);
    SaveData(ProfileKey::OnSaleTimes, s_OnSaleTimes);
    SaveData(ProfileKey::OnSaleDay, s_OnSaleDay);
    SaveData(ProfileKey::OnSaleHour, s_OnSaleHour);
    SaveArray(ProfileKey::ShopOnSell, s_ShopOnSell);
}

void GameApp::SaveInit() {
    SaveData(ProfileKey::WeaponUse, s_WeaponUse, 0);
    SaveData(ProfileKey::WeaponUse, s_WeaponUse, 1);
    SaveStatus();
    for (int stage = 0; stage < kInitStages; ++stage) {
        SaveLevel(stage);
    }
}

// The per-stage flag arrays are written for all stages: written for the first 18 only, the flags
// of the later stages would be lost at every restart.
void GameApp::SaveAll() {
    SaveData(ProfileKey::Money, s_Money);
    SaveData(ProfileKey::Medal, s_Medal);
    SaveData(ProfileKey::Grenades, s_GrenadeNum);
    SaveData(ProfileKey::Voice, s_VoiceOpen);
    SaveData(ProfileKey::HealBoxes, s_Healbox);
    SaveArray(ProfileKey::LevelOpen, s_LevelOpen);
    SaveArray(ProfileKey::LevelStar, s_LevelStar);
    SaveWeapon();
    SaveArray(ProfileKey::WeaponUse, s_WeaponUse);
    SaveArray(ProfileKey::Achieve, s_Achieve);
    SaveArray(ProfileKey::AchieveNum, s_AchieveNum);
    SaveArray(ProfileKey::SkillEnergy, s_SkillEnergy);
    SaveEveryDayItem();
    SaveArray(ProfileKey::LevelPerfect, s_LevelPerfect);
    SaveArray(ProfileKey::LevelUnfire, s_LevelUnfire);
    SaveArray(ProfileKey::LevelKey, s_LevelKey);
    SaveData(ProfileKey::KillMonster, s_KillMonster);
    SaveData(ProfileKey::Device, static_cast<int>(static_cast<uint32_t>(s_imei)));
    SaveData(ProfileKey::HeroType, s_HeroType);
    SaveData(ProfileKey::Hero2, s_Hero2);
    SaveData(ProfileKey::Hero3, s_Hero3);
    SaveArray(ProfileKey::Hero3Array, s_Hero3Array);
    SaveArray(ProfileKey::LevelHero2, s_LevelHero2);
    SaveArray(ProfileKey::LevelHero3, s_LevelHero3);
    SaveData(ProfileKey::Sell2, m_Sell2);
}

// Loading ----------------------------------------------------------------------------------------

void GameApp::LoadAll() {
    s_Money = LoadData(ProfileKey::Money);
    s_Medal = LoadData(ProfileKey::Medal);
    s_GrenadeNum = LoadData(ProfileKey::Grenades);
    s_VoiceOpen = LoadData(ProfileKey::Voice);
    s_Healbox = LoadData(ProfileKey::HealBoxes);
    LoadArray(ProfileKey::LevelOpen, s_LevelOpen);
    LoadArray(ProfileKey::LevelStar, s_LevelStar);
    LoadArray(ProfileKey::Bullets, s_BulletNum);
    LoadArray(ProfileKey::WeaponLevel, s_WeaponLevel);
    LoadArray(ProfileKey::WeaponOwn, s_WeaponOwn);
    LoadArray(ProfileKey::WeaponUse, s_WeaponUse);
    LoadArray(ProfileKey::Achieve, s_Achieve);
    LoadArray(ProfileKey::AchieveNum, s_AchieveNum);
    s_SkillEnergy[0] = LoadData(ProfileKey::SkillEnergy, 0);  // element 1 keeps its in-memory value
    s_DateYear = LoadData(ProfileKey::DateYear);
    s_DateMonth = LoadData(ProfileKey::DateMonth);
    s_DateDay = LoadData(ProfileKey::DateDay);
    LoadArray(ProfileKey::PrizeSave, s_PrizeSave);
    s_PrizeFree = LoadData(ProfileKey::PrizeFree);
    s_PrizeDayNum = LoadData(ProfileKey::PrizeDayNum);
    LoadArray(ProfileKey::LevelPerfect, s_LevelPerfect);
    LoadArray(ProfileKey::LevelUnfire, s_LevelUnfire);
    LoadArray(ProfileKey::LevelKey, s_LevelKey);
    s_KillMonster = LoadData(ProfileKey::KillMonster);
    SaveData(ProfileKey::Device, static_cast<int>(static_cast<uint32_t>(s_imei)));
    s_VIP = LoadData(ProfileKey::VIP);
    s_HelpMark = LoadData(ProfileKey::HelpMark);
    s_HeroType = LoadData(ProfileKey::HeroType);
    s_Hero2 = LoadData(ProfileKey::Hero2);
    s_Hero3 = LoadData(ProfileKey::Hero3);
    LoadArray(ProfileKey::Hero3Array, s_Hero3Array);
    LoadArray(ProfileKey::LevelHero2, s_LevelHero2);
    LoadArray(ProfileKey::LevelHero3, s_LevelHero3);
    m_Sell2 = LoadData(ProfileKey::Sell2);
    m_Share = LoadData(ProfileKey::Share);
    CheckLoadedIndexes();
}

void GameApp::CheckLoadedIndexes() {
    if (s_HeroType < 0 || s_HeroType >= kHeroTypes) {
        WarnBadIndex("hero type", s_HeroType);
        s_HeroType = 0;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        int id = s_WeaponUse[slot];
        if (!SlotHolds(slot, id, s_HeroType)) {
            char text[112];
            std::snprintf(text, sizeof text,
                          "profile: stored weapon %d does not fit slot %d of hero %d, %d is used",
                          id, slot, s_HeroType, kStartWeaponUse[slot]);
            engine::Log::warnOnce("profile.slot." + std::to_string(slot), text);
            s_WeaponUse[slot] = kStartWeaponUse[slot];
        }
    }
    ClampLoadedCounts();
    if (s_SkillEnergy[0] < 0 || s_SkillEnergy[0] > kSkillEnergyMax) {
        WarnBadIndex("skill energy", s_SkillEnergy[0]);
        s_SkillEnergy[0] = s_SkillEnergy[0] < 0 ? 0 : kSkillEnergyMax;
    }
    // The wheel reads its cells as catalogue indexes unless cell 0 is negative, which makes it
    // draw a fresh set; a corrupt cell therefore asks for a fresh set.
    if (s_PrizeSave[0] >= 0) {
        for (int cell = 0; cell < kPrizeCells; ++cell) {
            if (s_PrizeSave[cell] < 0 || s_PrizeSave[cell] >= kPrizeCatalogue) {
                WarnBadIndex("prize cell", s_PrizeSave[cell]);
                s_PrizeSave[0] = -1;
                break;
            }
        }
    }
}

void GameApp::ClampLoadedCounts() {
    ClampLoaded(s_Money, 0, kMaxCurrency, "money");
    ClampLoaded(s_Medal, 0, kMaxCurrency, "medals");
    ClampLoaded(s_GrenadeNum, 0, WeaponCatalogue::kMaxGrenades, "grenades");
    ClampLoaded(s_Healbox, 0, WeaponCatalogue::kMaxHealBoxes, "heal boxes");
    ClampLoaded(s_LevelOpen, 0, kMaxLevelOpen, "stage state");
    ClampLoaded(s_LevelStar, 0, kMaxStars, "stars");
    ClampLoaded(s_BulletNum, 0, WeaponCatalogue::kMaxBullets, "bullets");
    ClampLoaded(s_WeaponLevel, 0, WeaponCatalogue::kMaxWeaponLevel, "weapon level");
    ClampLoaded(s_WeaponOwn, 0, 1, "weapon owned");
    ClampLoaded(s_AchieveNum, 0, kMaxStoredCount, "achievement counter");
    ClampLoaded(s_DateYear, 0, kMaxStoredCount, "day stamp");
    ClampLoaded(s_PrizeDayNum, 0, kMaxPrizeDay, "day counter");
    ClampLoaded(s_KillMonster, 0, kMaxStoredCount, "kill count");
    ClampLoaded(s_Hero3, 0, kHero3Parts, "missing body parts");
    ClampLoaded(m_Sell2, 0, kMaxStoredCount, "skill charges");
}

void GameApp::LoadOnSale() {
    s_OnSaleNum = LoadData(ProfileKey::OnSaleNum);
    s_OnSaleTimes = LoadData(ProfileKey::OnSaleTimes);
    s_OnSaleDay = LoadData(ProfileKey::OnSaleDay);
    s_OnSaleHour = LoadData(ProfileKey::OnSaleHour);
    LoadArray(ProfileKey::ShopOnSell, s_ShopOnSell);
    for (int& id : s_ShopOnSell) {
        if (!IsWeapon(id)) {
            WarnBadIndex("weapon on offer", id);
            id = 0;  // 0 = no offer yet, the shop draws a new one
        }
    }
}

void GameApp::LoadTencent() {
    s_Tencent = LoadData(ProfileKey::Tencent);
}

void GameApp::LoadFirstLogin() {
    s_FirstLogin = LoadData(ProfileKey::Guide);
    if (s_FirstLogin >= 2 && s_FirstLogin <= 4) {
        LoadAll();
    }
}

// First run --------------------------------------------------------------------------------------

// The first-run values are written only into an empty store: a stored profile without the guide
// marker is the player's progress all the same. Once written they are read back, so that memory
// holds what the store holds (stages 25-35 locked) before anything saves the whole profile.
void GameApp::DataInit() {
    PayService::getInstance();
    if (s_FirstLogin != 0 || ProfileStored()) {
        return;
    }
    SaveInit();
    SaveName(DefaultName());
    LoadAll();
}

void GameApp::DataInit2() {
    PayService::getInstance();
    if (s_FirstLogin != 0 || ProfileStored()) {
        LoadAll();
    } else {
        DataInit();
    }
}

std::string GameApp::DefaultName() {
    int64_t digits = s_imei % 10000;  // keeps the sign of s_imei
    char text[16];
    std::snprintf(text, sizeof text, "NP%.4d", static_cast<int>(digits < 0 ? -digits : digits));
    return text;
}

std::string GameApp::LoadName() {
    engine::KeyValueStore* store = Store();
    return store == nullptr ? std::string() : store->get(ProfileKeys::Text(ProfileKey::Name));
}

void GameApp::SaveName(std::string_view name) {
    engine::KeyValueStore* store = Store();
    if (store == nullptr) {
        engine::Log::warnOnce("profile.nostore",
                              "profile: no key-value store installed, saves are dropped");
        return;
    }
    store->set(ProfileKeys::Text(ProfileKey::Name), name);
    store->flush();
}

// Daily check ------------------------------------------------------------------------------------

int GameApp::DayStamp(int64_t milliseconds, int localHour) {
    return static_cast<int>(milliseconds / 3600000 - localHour);
}

bool GameApp::DailyCheck(int dayStamp, int month, int day) {
    // Whole calendar days since the stored check. Local midnights lie 24 hours apart (23 or 25
    // across a daylight-saving change), so the difference of the stamps rounds to days. The
    // stored stamp may be anything a damaged profile holds: the arithmetic is done in 64 bits.
    const int64_t hours = int64_t{dayStamp} - s_DateYear;
    const int64_t days = hours >= 0 ? (hours + 12) / 24 : -((12 - hours) / 24);
    const bool sameDate = days == 0 && month == s_DateMonth && day == s_DateDay;
    if (days < 0) {
        // The clock was set back to a day before the last check: the run of days is broken, and
        // the stored day stays, so coming back to it gives no second free spin.
        s_PrizeDayNum = 1;
        if (s_FirstLogin != 2)
            return false;
    } else if (!sameDate) {
        const int old = s_PrizeDayNum;
        if (days != 1 || old < 0 || old >= 3) {
            s_PrizeDayNum = 1;
        } else {
            s_PrizeDayNum = old + 1;
        }
        if (days == 1 && old == 2) {
            if (s_WeaponOwn[kGiftWeapon] != 0) {
                s_Money = s_Money > INT32_MAX - kGiftMoney ? INT32_MAX : s_Money + kGiftMoney;
            } else {
                s_WeaponOwn[kGiftWeapon] = 1;
                s_BulletNum[kGiftWeapon] = kGiftBullets;
            }
        }
    } else if (s_FirstLogin != 2) {
        return false;
    }
    s_PrizeFree = 1;
    s_PrizeSave[0] = -1;
    if (days >= 0) {
        s_DateYear = dayStamp;
        s_DateMonth = month;
        s_DateDay = day;
    }
    return true;
}

bool GameApp::DailyCheck() {
    int64_t now = engine::Clock::current().nowMilliseconds();
    engine::LocalTime local = engine::Clock::toLocalTime(now);
    return DailyCheck(DayStamp(now, local.hour), local.month, local.day);
}
