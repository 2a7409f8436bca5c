#pragma once
// The application object. Its static members are the player profile: every screen and the level
// read and change them in memory and persist a change through one of the save operations below,
// which write fixed keys of the key-value store in a fixed order, one flushed write per value.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "classes/SaveData.h"
#include "classes/WeaponTable.h"
#include "engine/core/DesignSize.h"

namespace engine {
class KeyValueStore;
class Node;
class Scene;
}  // namespace engine

// Scene transitions by value; with a value not listed the scene changes at once.
enum eTransition {
    eTransitionProgressHorizontal = 0,
    eTransitionProgressVertical = 1,
    eTransitionProgressOutIn = 2,
    eTransitionProgressInOut = 3,
    eTransitionFade = 4,
};

class GameApp {
public:
    // Array sizes of the profile.
    static constexpr int kStageCount = 36;
    static constexpr int kWeaponCount = 18;
    static constexpr int kSlotCount = 3;
    static constexpr int kAchieveCount = 63;
    static constexpr int kPrizeCells = 10;
    static constexpr int kPrizeCatalogue = 36;
    static constexpr int kOnSellCount = 4;
    static constexpr int kHero3Parts = 6;
    static constexpr int kHeroTypes = 3;
    static constexpr int kSkillEnergyMax = 100;

    // The stages whose open flags the first run stores (SaveLevel(23) opens 24 too).
    static constexpr int kInitStages = 24;

    GameApp();

    // Engine callbacks ----------------------------------------------------------------------------

    // Reads the guide marker and runs the logo scene. Always succeeds.
    bool applicationDidFinishLaunching();
    // Pauses the director, every effect and the music.
    void applicationDidEnterBackground();
    // Resumes the director and, with sound on, the effects and the music.
    void applicationWillEnterForeground();
    // The desktop's window events: minimised or unfocused is the background and the host pause;
    // coming back is the foreground and the host resume, reported twice because the host pause
    // ignores the first resume after it (the mobile host reports one on resuming and one on
    // regaining focus). A level therefore comes back paused.
    void HostBackground();
    void HostForeground();

    // Store ------------------------------------------------------------------------------------

    // The store the profile is saved to. The app installs the persistent one at start; tests
    // install an in-memory one. Without a store reads give 0 and writes are dropped (logged once).
    static void SetStore(std::shared_ptr<engine::KeyValueStore> store);
    static engine::KeyValueStore* Store();

    // Puts every stored field back to its start-up value (what the constructor leaves behind).
    static void ResetProfile();

    // Save operations: each writes exactly its keys in a fixed order, each write flushed --------

    static void SaveMoney();
    static void SaveMedal();
    static void SaveGuide();
    static void SaveStatus();
    static void SaveBody();
    static void SaveLevel(int stage);
    static void SaveAchievement();
    static void SaveAchievement(int index);
    static void SaveWeapon();
    static void SaveWeapon(int weapon);
    static void SaveBullet(int weapon);
    static void SaveEveryDayItem();
    static void SaveGetPrize();
    static void SaveVIP();
    static void SaveHelpMark();
    static void SaveShare();
    static void SaveTencent();
    static void SaveOnSale();
    static void SaveInit();
    static void SaveAll();

    // Load operations ----------------------------------------------------------------------------

    static void LoadAll();
    static void LoadOnSale();
    static void LoadTencent();
    // The launch's read of the guide marker "f". A launch that resumes the guide (markers 2, 3
    // and 4) goes straight to a screen that reads and saves the profile without passing
    // DataInit2, so the whole profile is loaded here as well; otherwise that screen would
    // overwrite the stored profile with start-up values.
    static void LoadFirstLogin();

    // First run --------------------------------------------------------------------------------

    // With the marker 0 and nothing stored: the first-run values, stored and loaded.
    static void DataInit();
    // Loads the stored profile (marker nonzero, or any profile key stored), else DataInit.
    static void DataInit2();
    // True when the store holds any key of the profile.
    static bool ProfileStored();

    // "NP" and four digits of |s_imei mod 10000|.
    static std::string DefaultName();
    // The player name under "name"; empty when none is stored.
    static std::string LoadName();
    static void SaveName(std::string_view name);

    // Daily check ------------------------------------------------------------------------------

    // Hours since the epoch minus the local hour of day: one value per calendar day.
    static int DayStamp(int64_t milliseconds, int localHour);
    // On a new calendar day (whole dates: the stamp tells the years apart) the consecutive-day
    // counter advances when the day follows the stored one and restarts at 1 otherwise; its step
    // from 2 to 3 grants the third-day gift. A day before the stored one (the clock set back)
    // restarts the counter and opens no wheel, so no day gets its free spin twice. When the wheel
    // is due, marks the free spin and stores today in the date fields. Returns true when the
    // wheel is to open. Nothing is saved here; the wheel saves the day and the gift.
    static bool DailyCheck(int dayStamp, int month, int day);
    // The same with today from engine::Clock::current().
    static bool DailyCheck();

    // Weapon catalogue (WeaponCatalogue in classes/WeaponTable.h) ------------------------------

    static int WeaponIndex(int id) { return WeaponCatalogue::WeaponIndex(id); }
    static int WeaponSpeed(int id) { return WeaponCatalogue::WeaponSpeed(id); }
    static int WeaponDamage(int id) { return WeaponCatalogue::WeaponDamage(id, s_WeaponLevel); }

    // Audio: every play honours the sound switch s_VoiceOpen -----------------------------------

    static void AudioInit1();
    static void AudioInit2();
    static void AudioPlayBgm(const char* path, bool loop);
    static void AudioStopBgm();  // music and effects stop, effects volume 0
    static void AudioStopB();    // music only
    // The effect's id, or -1 with sound off.
    static int AudioPlayEffect(const char* path);
    static void AudioStopEffect(int id);  // does nothing: effects are short and run out
    static void AudioPause();
    static void AudioResume();
    // Flips the sound switch; the effects volume is remembered in m_voice while sound is off.
    static void AudioSwitch();
    // Applies the switch without flipping it.
    static void AudioSetVoice();
    // Host pause and resume (the host bridge's pauseSound / resumeSound).
    static void AudioBackPause();
    static void AudioBackResume();

    // The level controller installs this while a level exists: it pauses the level as the pause
    // button does and returns true; without a level it is empty and the music resumes instead.
    static void SetPauseRunningLevel(std::function<bool()> pauseLevel);

    // Leaving a level or the front end empties the texture, sprite-frame and armature caches
    // once the decoded pictures they hold pass `bytes`. 0, the default, empties them every time,
    // as a host short of memory wants; the desktop program keeps them up to a budget, so that a
    // level played again loads without decoding its pictures again.
    static void SetCacheBudget(std::size_t bytes);
    // About one level's pictures: the same level again loads at once, and what another level
    // leaves behind stays small beside a window's own memory.
    static constexpr std::size_t kDesktopCacheBudget = std::size_t{16} << 20;
    static std::size_t CacheBudget();
    // Empties the three caches together unless they are within the budget.
    static void ReleaseCaches();

    // Scene changes: every screen change goes through one of these ---------------------------

    // Null changes nothing. Otherwise the running scene stops its actions and pauses, and
    // `scene` replaces it at once.
    static void ChangeScene(engine::Scene* scene);
    // The same through the transition `kind` lasting `seconds`; a kind without a transition
    // replaces nothing.
    static void ChangeScene(engine::Scene* scene, int kind, float seconds);

    // Every screen is laid out on the engine's design screen (800 x 480 points) and stretched to
    // the window: anchor (0, 0), scale (window width / 800, window height / 480).
    static constexpr float kDesignWidth = engine::kDesignWidth;
    static constexpr float kDesignHeight = engine::kDesignHeight;
    static void ScaleToWindow(engine::Node* node);

    // Stored profile fields ----------------------------------------------------------------------

    static int s_Money;                      // "a"
    static int s_Medal;                      // "b"
    static int s_GrenadeNum;                 // "c"
    static int s_VoiceOpen;                  // "d"  1 on, 0 off
    static int s_Healbox;                    // "e"
    static int s_FirstLogin;                 // "f"  guide marker, 0 = fresh install
    static int s_LevelOpen[kStageCount];     // "g"  0 locked, 1 open, 2 cleared
    static int s_LevelStar[kStageCount];     // "h"
    static int s_BulletNum[kWeaponCount];    // "i"
    static int s_WeaponLevel[kWeaponCount];  // "j"
    static int s_WeaponOwn[kWeaponCount];    // "k"
    static int s_WeaponUse[kSlotCount];      // "l"  weapon ids of the slots, -1 = empty
    static int s_Achieve[kAchieveCount];     // "m"  1 = reward claimed
    static int s_AchieveNum[kAchieveCount];  // "n"  progress counters
    static int s_SkillEnergy[2];             // "o"  [0] the skill gauge 0..100
    static int s_DateYear;                   // "p"  day stamp of the last daily check
    static int s_DateMonth;                  // "q"
    static int s_DateDay;                    // "r"
    static int s_PrizeSave[kPrizeCells];     // "s"  catalogue index per wheel cell
    static int s_PrizeFree;                  // "t"
    static int s_PrizeDayNum;                // "u"  consecutive days, cycles 1, 2, 3
    static int s_LevelPerfect[kStageCount];  // "v"
    static int s_LevelUnfire[kStageCount];   // "w"
    static int s_LevelKey[kStageCount];      // "x"
    static int s_ShopOnSell[kOnSellCount];   // "y"  weapon ids on offer
    static int s_KillMonster;                // "z"
    static int64_t s_imei;                   // "aa" written only
    static int s_Hero2;                      // "ba" nonzero = locked
    static int s_Hero3;                      // "bb" body parts still missing
    static int s_Hero3Array[kHero3Parts];    // "bc"
    static int s_LevelHero2[kStageCount];    // "bd"
    static int s_LevelHero3[kStageCount];    // "be"
    static int s_OnSaleNum;                  // "_a"
    static int s_OnSaleTimes;                // "_b"
    static int s_OnSaleDay;                  // "_c"
    static int s_OnSaleHour;                 // "_d"
    static int s_VIP;                        // "_e"
    static int s_HelpMark;                   // "_f"
    static int s_HeroType;                   // "_g" 0, 1 or 2
    static int m_Sell2;                      // "_s2" spare full skill charges
    static int m_Share;                      // "_s3"
    static int s_Tencent;                    // "_st"

    // Process state, never stored --------------------------------------------------------------

    static int m_voice;           // effects volume remembered while sound is off or paused
    static int m_canVoiceResume;  // host resumes seen since the last host pause

private:
    static void SaveWeaponPair(int weapon);
    static void SaveStageFlags(int stage);
    // Replaces values read from the store that would fall outside their arrays or that the game
    // cannot use: an equipped slot that does not hold a weapon of its kind for the selected hero
    // gets its start-up value; counts are clamped (ClampLoadedCounts).
    static void CheckLoadedIndexes();
    // Clamps stored counts to what the game can hold: weapon levels to the catalogue's maximum,
    // bullets to 0..999, currencies and counters below a bound that leaves room for additions.
    static void ClampLoadedCounts();
};
