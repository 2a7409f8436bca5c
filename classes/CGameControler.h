#pragma once
// The level controller: one per running level, from the level loading screen until the level
// scene is replaced. It is the level's main layer (800 x 480 design points, scaled to the
// window) and takes the touches and the back key. Every piece of per-level state lives in its
// fields; the level, combat and object code are its methods, spread over files by concern:
//   CGameControler.cpp           construction, loading, the main loop, pause and leaving
//   CGameControlerMove.cpp       touches, buttons, hero movement, camera and shake
//   CGameControlerHud.cpp        the head-up display built when play begins
//   CGameControlerMap.cpp        sub-map switching
//   CGameControlerCollision.cpp  CheckInWall and CheckCrash against the map's geometry
//   CGameControlerObject.cpp     the map objects; CGameControlerHazard.cpp the hazards among them
//   CGameControlerItem.cpp       dropped items: the roll, the pick-ups, the flights to the counters
//
// Ownership: the records of the level (attacks, monsters, items, crates, cartridges, monster
// projectiles) are owned by the vectors below and freed when they leave them; their sprites and
// every other node belong to the scene graph (the scene, the tile map or this layer), so the raw
// node pointers here are only references and are valid while those nodes stay in the tree.
// s_pGameControler points to the live controller and is cleared by its destructor.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "classes/AttackingObject.h"
#include "classes/BoxDown.h"
#include "classes/Chopper.h"
#include "classes/FrontEndViews.h"
#include "classes/GameApp.h"
#include "classes/ItemObject.h"
#include "classes/MapObject.h"
#include "classes/MonsterInfomation.h"
#include "classes/MonsterObject.h"
#include "classes/MovementRules.h"
#include "classes/Shells.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Texture.h"

namespace engine {
class Armature;
class Node;
class ProgressBar;
class Ref;
class Scene;
class Sprite;
class TMXTiledMap;
}  // namespace engine

class CBackground;
class CFrontground;
class CHero;
class ccbControlMenu;
class ccbGameoverBtnMenu;
class ccbGameoverMenu;
class ccbGetItemLayer;
class ccbGameStart;
class ccbPauseMenu;
class ccbSkillLayer;

class CGameControler : public engine::Layer, public CLevelView {
public:
    // Level types derived from m_iLevel.
    static constexpr int kLevelTypeNormal = 0;
    static constexpr int kLevelTypeTimed = 1;
    static constexpr int kLevelTypeCompanion = 2;
    static constexpr int kLevelTypeDistance = 3;
    static constexpr int kLevelTypeHidden = 4;
    static constexpr int kLevelTypeBoss = 5;
    static constexpr int kLevelTypeTutorial = 6;
    static constexpr int kLevelTypeBossChallenge = 7;
    static constexpr int kButtonCount = 9;

    // ---- construction and loading ------------------------------------------------------------

    // Builds the controller into `scene` (depth 1, tag 1) with its maps, hero and inventory, and
    // makes it the live level. Auto-released; the scene holds it.
    static CGameControler* NewGameControler(engine::Scene* scene, int level, int difficult);
    // The live level, null when none runs.
    static CGameControler* GetGameControler();
    // The level type of a level number (0 normal ... 7 boss challenge).
    static constexpr int LevelTypeOf(int level) {
        if (level >= 55)
            return kLevelTypeBossChallenge;
        if (level < 0)
            return kLevelTypeTutorial;
        if (level >= 49 && level <= 54)
            return kLevelTypeHidden;
        if (level == 2 || level == 15 || level == 19)
            return kLevelTypeCompanion;
        if (level == 7 || level == 13)
            return kLevelTypeTimed;
        if (level == 9 || level == 21)
            return kLevelTypeDistance;
        if (level == 30 || level % 6 == 5)
            return kLevelTypeBoss;
        return kLevelTypeNormal;
    }

    ~CGameControler() override;

    // Second loading stage: screens, head pictures, start position, star goals, music.
    void GameLoadingSecond() override;
    // The plane intro of levels below 30.
    void PlaneFly() override;
    // The hero leaves the plane and falls under TimerStart.
    void HeroStart();
    // The hidden stages' vertical map offset from the level table (read by the plane and the
    // start).
    void TakeStartOffset();
    void TimerStart(float dt);
    // Builds the head-up display and the buttons, starts Timer and enables touches.
    void GameStart() override;

    // ---- main loop steps ---------------------------------------------------------------------

    void Timer(float dt);
    // 1 when the application returns from the background, 0 for the back key and pause button.
    void PauseGame(int fromBackground);
    void keyBackClicked() override;
    // Quit question of the tutorial.
    void OnExitGame(engine::Ref* sender);
    void ExitYes(engine::Ref* sender);
    void ExitNo(engine::Ref* sender);
    // Leaves the level to the front-end.
    void GameOver(float dt);
    // End callback of one-shot effects: stops the node's actions and removes it.
    void CallBackRemoveSelf(engine::Node* node);
    // A one-shot effect: a new sprite at `at` in `parent` plays prefix1 ... prefix<count> once at
    // ten frames a second, then removes itself.
    void PlayEffectOnce(engine::Node* parent, int depth, engine::Point at,
                        const std::string& prefix, int count, const engine::Rect& rect,
                        engine::Point anchor = {0.5f, 0.5f}, float scaleX = 1.0f);

    // ---- movement: touches, buttons, hero, camera --------------------------------------------

    void onTouchesBegan(const engine::TouchList& touches) override;
    void onTouchesMoved(const engine::TouchList& touches) override;
    void onTouchesEnded(const engine::TouchList& touches) override;
    void onTouchesCancelled(const engine::TouchList& touches) override;
    // Per frame: each button shown released or pressed.
    void ButtonPressCheck();
    // The released or pressed picture of control button `index`; null when it has none.
    engine::Node* ButtonPicture(int index, bool pressed) const;
    // Per frame: the hero's action.
    void HeroAction();
    // Places the hero and the effects that follow it; moves the maps (camera).
    void SetLocation();
    // Per frame: the landing and explosion shake.
    void ShakeWindow();

    // ---- loop steps and head-up display ------------------------------------------------------

    // Lets the level loading screen create levels (CGameLoading's factory). Called once at start.
    static void InstallLevelHooks();
    // Timer steps (CGameControler.cpp); each is one numbered step of the loop.
    void WinDelayStep();  // boss reward box or the win delay
    void RunOutStep();    // the walk out of the map at the level's end
    void PlayTimeStep();  // play time, recent-hit countdown, limits, buttons
    void TrapStep();      // the monster trap's countdown
    void TintHero();      // slowed blue, caught or poisoned green, else white
    // Timer steps of the hero's movement (CGameControlerMove.cpp).
    void VerticalMove();     // gravity, head and ground probes, landing
    void HorizontalInput();  // grenade timer and the run step from the held direction
    void MoveApply();        // aim point, vertical step, knock-back, collision, horizontal step
    void AimHero();          // the aim angle handed to the avatar (gun in hand)
    void BossPan();          // camera pan to the last screen before a boss
    // One frame of a running shake: the level map (and the decoration map) moves sideways.
    void ShakeStep(bool withDecoration);
    // Touch actions of the buttons that do more than set a state.
    void UseHealBox();
    void StartHealSparkle();  // after the heal animation: the sparkle above the hero
    void ThrowGrenade();
    void LaunchSkill();
    void ReleaseDial();  // the dial finger is lifted: switch weapons or spring back
    // The end test of the level map (the run-out and the sub-map switch).
    void WinCheck();
    // The limit counter of timed and distance levels: counted up while it is introduced, then
    // the time or the distance left every frame.
    void LimitInit();
    void LimitUpdata();
    // Construction steps (CGameControler.cpp).
    void SetUpWeapons();
    void PreloadTextures();
    // Head-up display (CGameControlerHud.cpp).
    void CreateHud();
    void RefreshHealIcons();  // full or empty picture for each of the three heal boxes
    // A new skill fill (m_pSkillBar) inside `gauge` at `percent`, rising from the bottom.
    void AddSkillFill(engine::Node* gauge, float percent);

    // ---- map switching -----------------------------------------------------------------------

    // Starts the wipe to the next map of the level; false while a switch runs or when the level
    // has no further map (and from then on).
    bool SwitchMapStart();
    // Behind the wipe: clears the level records, loads the next map, rebuilds the hero.
    void SwitchMap();
    // The wipe has left the screen: the loop runs again.
    void SwitchMapEnd();
    // The goal marker near the end of the current map (hidden; SetLocation shows it), in the
    // tile map at depth 5. Replaces an earlier marker.
    void CreateWinMark();

    // ---- collision ---------------------------------------------------------------------------

    // True when the box [x - halfWidth, x + halfWidth] x [y, y + height] overlaps a solid map
    // object, a collision rectangle or a slope. A sinking zone (object kind 19) never counts as
    // solid but changes the hero's fall (see the fields it writes).
    bool CheckInWall(float x, float y, float halfWidth, float height);
    // Whether a body may stand at x: false when it may (y is lifted onto the surface below when
    // that is less than 25 above it, or always without limitStep), true when blocked. Sets
    // m_iSlope and, on kind 13 objects, m_bUnsafePos.
    bool CheckCrash(float x, float& y, float halfWidth, float height, float lift, bool limitStep);
    // The same two queries reading every rectangle and slope from the map's property
    // dictionaries on each call. They give the same answers and are kept as the reference the
    // parsed geometry is checked and measured against.
    bool CheckInWallFromDictionaries(float x, float y, float halfWidth, float height);
    bool CheckCrashFromDictionaries(float x, float& y, float halfWidth, float height, float lift,
                                    bool limitStep);

    // ---- level identity ----------------------------------------------------------------------

    int m_iLevel = 0;        // level number (-2 tutorial, 0..29 worlds, 30, 49..54, 55..60)
    int m_iDifficult = 0;    // difficulty from the front-end, passed on when replayed or left
    int m_iLevelType = 0;    // see kLevelType*
    int m_iMapNums = 0;      // width of the current map in 800-point screens
    int m_iMapWidth = 0;     // right end of the map in points (not set in the tutorial)
    int m_iSubMapCount = 0;  // maps the level is made of; 0 and 1 both mean a single map
    int m_iSubMap = 0;       // index of the map shown
    std::array<int, 3> m_aRandomPick = {0, 0, 0};  // levels >= 49: three different picks 1..N

    // ---- owned objects (scene-graph nodes, owned by the node tree) ---------------------------

    engine::Scene* m_pScene = nullptr;
    CFrontground* m_pFrontground = nullptr;            // the level map with its collision geometry
    CBackground* m_pBackground = nullptr;              // the parallax background map
    engine::Sprite* m_pBackdrop = nullptr;             // the far backdrop picture
    engine::TMXTiledMap* m_pMapJg = nullptr;           // decoration map behind the level map
    CHero* m_pHero = nullptr;                          // the avatar, in m_pFrontground at depth 4
    ccbControlMenu* m_pControlMenu = nullptr;          // "6.ccbi", tag 50
    ccbPauseMenu* m_pPauseMenu = nullptr;              // "7.ccbi", tag 51
    ccbGameoverMenu* m_pGameoverMenu = nullptr;        // "8.ccbi", tag 52
    ccbGameoverBtnMenu* m_pGameoverBtnMenu = nullptr;  // "9.ccbi", tag 53
    ccbSkillLayer* m_pSkillLayer = nullptr;            // "19.ccbi", tag 54
    ccbGameStart* m_pGameStart = nullptr;              // "14.ccbi", tag 55
    std::string m_strCutSound;                         // sound of the melee weapon's hit
    std::string m_strBulletPic;                        // picture of the gun's bullet

    // ---- containers (owned records) ----------------------------------------------------------

    std::vector<std::unique_ptr<AttackingObject>> m_vAttack;
    std::vector<std::unique_ptr<MonsterInfomation>> m_vMonster;
    std::vector<std::unique_ptr<ItemObject>> m_vItem;
    std::vector<std::unique_ptr<BoxDown>> m_vBoxDown;
    std::vector<std::unique_ptr<Shells>> m_vShells;          // spent cartridges
    std::vector<std::unique_ptr<Chopper>> m_vMonsterAttack;  // monster projectiles and pieces

    // ---- hero state (map points, y up; the position is the middle of the feet) ---------------

    float m_fHeroX = 80.0f;
    float m_fHeroY = 340.0f;
    float m_fHeroScreenX = 70.0f;  // map scroll = m_fHeroX - m_fHeroScreenX
    float m_fFace = 1.0f;          // 1 right, -1 left
    float m_fMoveX = 0.0f;         // horizontal step of this frame
    float m_fSpeedY = 0.0f;        // points per frame, positive upwards
    float m_fRunSpeed = MovementRules::ForHero(GameApp::s_HeroType).runSpeed;  // run step per frame
    int m_iSpeedDivide = 1;  // divisor of the run step this frame
    int m_iJump = 0;         // jumps since leaving the ground
    int m_iJumpMax = MovementRules::ForHero(GameApp::s_HeroType).jumpMax;
    float m_fJumpSpeed3 = MovementRules::ForHero(GameApp::s_HeroType).jumpSpeed3;  // third take-off
    bool m_bFalling = false;    // airborne, no ground within 15 points below
    bool m_bUnsafePos = false;  // cleared each frame; never stored as a revival point
    float m_fGroundX = 0.0f;    // last position standing still on ground
    float m_fGroundY = 0.0f;
    float m_fSafeX = 0.0f;  // revival point
    float m_fSafeY = 0.0f;
    float m_fLastX = 0.0f;  // position before this frame's movement
    float m_fLastY = 0.0f;
    float m_fAimX = 0.0f;  // aim reference point
    float m_fAimY = 0.0f;
    int m_iSlope = 0;       // slope under the hero, set by CheckCrash
    int m_iLand = 0;        // 1 landed after falling, 2 take-off, 3 grenade throw
    int m_iWeaponSlot = 1;  // 0 melee, 1 gun (tutorial 0)
    std::array<int, 2> m_aWeapon = {GameApp::s_WeaponUse[0], GameApp::s_WeaponUse[1]};
    int m_iBlood = 100;       // 0..100
    int m_iHurt = 0;          // knock-back frames left
    int m_iSlow = -1;         // slow-down frames left
    int m_iInPrison = -1;     // frames caught in a monster's trap
    bool m_bGreen = false;    // green tint requested this frame (cleared every frame)
    bool m_bInZone = false;   // inside a sinking zone this frame (cleared every frame)
    int m_iHurtRecent = 0;    // frames a hit still counts as recent
    int m_iFireDelay = 0;     // frames until running is allowed after a melee blow
    int m_iGrenadeTimer = 0;  // frames of the grenade throw left
    bool m_bLanded = false;   // landed from the plane
    int m_iMapOffsetY = 0;    // vertical map offset of tall maps
    bool m_bFire = false;     // the fire button is held
    std::array<int, kButtonCount> m_pButton = {};  // per-button state of the controls

    // Controls and camera (touch handling and movement).
    int m_iMapShiftY = 0;                    // vertical shift of the level map set by the camera
    bool m_bJumpSwitch = false;              // a double-jump spin hid the weapons
    engine::Sprite* m_pDialMelee = nullptr;  // "tu4/change1.png", visible with the melee weapon
    engine::Sprite* m_pDialGun = nullptr;    // "tu4/change2.png", visible with the gun
    int m_iSwitchTouch = 0;                  // finger turning the dial, 0 none
    engine::Point m_ptSwitchTouch;           // its last position
    int m_iTouchCount = 0;                   // fingers down
    bool m_bMoveOnScreen = false;            // this frame's step moves the hero on the screen
    float m_fBossWall = -1.0f;               // a boss keeps the hero left of this x; -1 none
    float m_fAimAngle = 0.0f;                // auto-aim angle in radians while m_bAimLock
    bool m_bAimLock = false;
    engine::Node* m_pWinMark = nullptr;   // the goal marker near the map's end
    engine::Node* m_pHealBack = nullptr;  // heal effects that follow the hero
    engine::Node* m_pHealFront = nullptr;
    engine::Node* m_pHealParticle = nullptr;
    engine::Node* m_pGetItemEffect = nullptr;  // pick-up flash
    engine::Node* m_pReviveNode = nullptr;

    // ---- inventory, copied from the profile (written back only by the result screens) --------

    int m_iMoney = GameApp::s_Money;
    int m_iMoneyGot = 0;                             // picked up in this level
    int m_iSkillEnergy = GameApp::s_SkillEnergy[0];  // 0..100
    int m_iGrenadeNum = GameApp::s_GrenadeNum;
    int m_iHealBoxNum = GameApp::s_Healbox;
    int m_iBulletNum = 0;                  // GameApp::s_BulletNum[gun id], set by NewGameControler
    int m_iSkillCount = GameApp::m_Sell2;  // extra skill charges

    // ---- weapon set-up (filled by NewGameControler) ------------------------------------------

    std::array<int, 2> m_aDamage = {0, 0};
    std::array<int, 2> m_aFireSpeed = {0, 0};  // fire interval per slot
    std::array<int, 3> m_aAttackWidth = {0, 0, 0};
    std::array<int, 3> m_aAttackHeight = {0, 0, 0};
    int m_iGunEffect = 0;
    int m_iMuzzleX = 0;
    int m_iMuzzleY = 0;
    std::array<int, 3> m_aPierce = {0, 0, 0};
    std::array<int, 3> m_aNoShell = {0, 0, 0};
    bool m_bAimFlat = false;                           // the flamethrower (gun 12) is in hand
    std::array<int, 4> m_aMeleeAction = {0, 0, 0, 0};  // stand, run, jump, fall
    int m_iMeleeAttack = 0;
    int m_iMeleeDie = 0;
    int m_iMeleeThrow = 0;
    int m_iShootAction = 0;
    engine::RefPtr<engine::Texture> m_pBoxTexture;
    engine::RefPtr<engine::Texture> m_pShellTexture;
    // Numbered picture sets; each slot holds the reference common::AddTextureCacheArray took,
    // given back with common::ReleaseTextureArray when the level ends.
    std::array<engine::Texture*, 5> m_aDropA = {};
    std::array<engine::Texture*, 6> m_aDropB = {};
    std::array<engine::Texture*, 5> m_aDropTou = {};
    std::array<engine::Texture*, 7> m_aHeadTexture = {};
    std::array<engine::Texture*, 7> m_aHeadTexture2 = {};

    // ---- loop gates (all false at construction) ----------------------------------------------

    bool m_bPause = false;      // pause menu, sub-map switch, death sequence
    bool m_bDialog = false;     // a modal dialog covers the level
    bool m_bExitAsk = false;    // the tutorial's quit question is shown
    bool m_bGuideStop = false;  // a tutorial talk holds the level
    bool m_bSkillShow = false;  // a skill cut-in plays
    bool m_bDead = false;       // revival or loss pending
    bool m_bWin = false;        // Win() follows after m_iWinDelay frames
    int m_iWinDelay = 0;
    bool m_bBossBox = false;        // the boss reward box runs
    bool m_bBossBoxOver = false;    // the reward box is finished
    bool m_bRunOut = false;         // the hero walks out of the map at the end
    bool m_bBossMovie = false;      // the camera pans to the boss arena
    bool m_bCameraFollow = false;   // the view stops scrolling, the hero crosses the screen
    bool m_bLimitStart = false;     // the limit counter is being introduced
    bool m_bStarted = false;        // the opening talk has begun; pausing is possible after it
    bool m_bSwitching = false;      // a sub-map switch runs
    bool m_bMedalShow = false;      // the medal prompt is shown
    bool m_bHurtSoundFree = false;  // re-armed every frame: one hurt sound per frame
    bool m_bSlashFree = false;      // re-armed every frame: one slash effect per frame

    // The sub-map wipe: a black cover and a picture sliding over the scene (depth 50) while a
    // switch runs; null otherwise.
    engine::Node* m_pSwitchCover = nullptr;
    engine::Node* m_pSwitchPicture = nullptr;

    // ---- tutorial ----------------------------------------------------------------------------

    int m_iGuideStep = 1;
    int m_iGuideTalk = 1;  // current talk number
    int m_iGuideState = 0;
    int m_iGuideShown = 0;  // control stage revealed

    // The tutorial's script and talks and the opening talks of levels 2, 7 and 9
    // (CGameControlerGuide.cpp).
    void GuideCheck();                      // per frame on the ground: the next step of the script
    void GuideTalk(int talk, int low);      // talk box, instructor and text; low = 100 points lower
    void GuideTalkLogic(float dt);          // 2 s after a talk appeared
    void GuideShield(int picture);          // holds the level under the overlay of a control
    void GuideResume(engine::Ref* sender);  // ends a hold
    void GuideVIP();                        // the supply box has landed: its contents
    void GuideBack(engine::Ref* sender);    // the supplied weapons into the running level
    void GuideGoToChoseHero(float dt);      // the end of the tutorial
    // A control the player used, before it does its own work (ControlButtons numbers; the dial
    // turn is kGuideDialControl): releases the hold that asked for it, if one shows.
    void GuideControlHook(int control);
    void NPCTalkStart();
    void NPCTalk(float dt);
    void TipOver();
    static constexpr int kGuideDialControl = 100;
    int m_iNPCTalkPages = 0;  // pages of an opening talk still to be shown

    // ---- skill, fire, head -------------------------------------------------------------------

    int m_iSkillRun = 0;                       // non-zero while a skill runs
    engine::Node* m_pFireNode = nullptr;       // the live flame
    AttackingObject* m_pFireAttack = nullptr;  // its record, an element of m_vAttack
    engine::Sprite* m_pHeadShake = nullptr;    // second head sprite, shaken on a hit

    // ---- head-up display (built when play begins) --------------------------------------------

    engine::Sprite* m_pSkillBadge = nullptr;     // "tu4/shuzidi.png"
    engine::ProgressBar* m_pSkillBar = nullptr;  // the skill gauge's fill
    engine::Sprite* m_pSkillRope = nullptr;      // the rope beside the gauge
    engine::Sprite* m_pBloodScreen = nullptr;    // full-screen damage overlay "xue.png"
    // The button pictures as last found by ButtonPicture, released ones first: the button
    // checks read them every frame.
    mutable std::array<engine::RefPtr<engine::Node>, 2 * kButtonCount> m_aButtonPicture;

    // ---- play time, shake, stars, limit ------------------------------------------------------

    int m_iPlayFrame = 0;    // frames within the current minute, 0..3599
    int m_iPlayMinute = 0;   // whole minutes
    int m_iShake = 0;        // shake frames left
    float m_fShakeX = 0.0f;  // current shake offset of the maps' x position
    std::array<int, 3> m_aStarType = {0, 0, 0};
    std::array<int, 8> m_aStarOn = {};      // by goal type 1..7
    std::array<int, 8> m_aStarValue = {};   // by goal type 1..7
    std::array<int, 8> m_aStarValue2 = {};  // by goal type 1..7
    int m_iLimitValue = 0;
    int m_iLimitLeft = 0;
    engine::Node* m_pLimitShow = nullptr;

    // ---- combat: the hero's attacks and damage to monsters (CGameControlerAttack.cpp,
    // CGameControlerHit.cpp) -----------------------------------------------------------------

    // Per frame while the fire button is held: a swing, a shot (fan, row), or the flame.
    void CreateAttack();
    // Per frame: shots fly, the flame and swings count down.
    void AttackRun();
    // A gun 9 fragment has finished its flight: a homing shot from where it is; removes `node`.
    void BulletAimMonster(engine::Node* node);
    // Per frame: the combo counter's time and its display.
    void CreateCombo();
    // End callback of the smoke puff.
    void CallBackGas(engine::Node* node);
    // Per frame (with the map objects): cartridge cases fall, bounce and run out.
    void ShellRun();
    // Per frame: hit tests of every attack against the monsters; spent attacks leave.
    void AttackCheck();
    // Every damage to a monster. type 0 swing, 1 shot or flame, 2 blast. True when it killed.
    bool MonsterBeAttack(MonsterInfomation* monster, int damage, int type);
    // End callback of the burning animation: hides the overlay.
    void MonsterBeFire(engine::Node* node);
    // One monster of `kind` standing at (x, y), built as spawning builds it (armature, bars).
    // Without `body` it gets no armature yet (kind 4 starting as a falling rock).
    MonsterInfomation* PlaceMonster(int kind, float x, float y, bool body = true);

    // Calls into the items, goals, boss reward, hero damage, the companion and achievements. The
    // ones still to be built are named stubs in CGameControlerSeams.cpp
    // (docs/decisions/level-runtime.md); BeAttack, HostageHurt and MonsterAttackRun are the
    // hero-damage, companion and monster-attack files'.
    void CreateItem(float& x, float& y, int kind, int value);
    void BossBoxStart(float x, float y);
    void BeAttack(int damage);
    void StarGoalMet(int goalType);  // a kill goal's counter reached 0
    void CountAchievement(int type, int value, int stage = 0);
    void BossRun(MonsterInfomation* monster);  // one frame of a boss's (or the plane's) own rules
    void HostageHurt(int damage);              // a monster's strike lands on the companion
    void MonsterAttackRun();                   // monster projectiles and gore pieces move
    // A monster's (or a boss's) projectile: `sprite` goes into the tile map at (x, y) and its
    // record into m_vMonsterAttack, waiting `release` frames hidden (0: flying from this frame).
    Chopper* AddMonsterShot(engine::Sprite* sprite, int type, float x, float y, float width,
                            float height, int damage, int release);
    void Win();   // the level is won: stars, records, the result panel
    void Lose();  // the level is lost (the hero gave up reviving, a limit ran out)

    int m_iAttackSerial = 0;                      // serial of the last attack created
    int m_iShellDelay = 0;                        // frames until the next cartridge case
    engine::Node* m_pSmoke = nullptr;             // the live smoke puff
    int m_iCombo = 0;                             // kills of the running combo
    int m_iComboTime = 0;                         // frames until the combo ends
    bool m_bComboShow = false;                    // this combo's display is built
    int m_iMaxCombo = 0;                          // best combo of the level
    int m_iKillNum = 0;                           // monsters killed in this level
    int m_iNeedKill = 0;                          // kills still needed in a kill zone
    bool m_bNoFire = true;                        // no shot fired yet (a star condition)
    engine::ProgressBar* m_pBossBlood = nullptr;  // the boss's large health bar
    // The spark of a shot's hit, built once per level: every hit plays it.
    engine::RefPtr<engine::Animation> m_pSparkAnimation;
    // Hurt and death sound groups that already sounded this frame (re-armed every frame).
    std::array<bool, 16> m_aMonsterSoundDone = {};

    // ---- grenades (CGameControlerGrenade.cpp) ------------------------------------------------

    // The throw releases the grenade from the hand (or at once in the air).
    void GrenadeCreate();
    // Per frame: the flight, and the burst on the first monster or the ground.
    void GrenadeRun();
    void GrenadeBomb1();  // burst on a monster: a blast of 500
    void GrenadeBomb();   // burst on the ground: a blast of 250
    // End of the explosion: a new throw becomes possible.
    void GrenadeOver();

    engine::Sprite* m_pGrenade = nullptr;  // the grenade out (flying or exploding); none else
    float m_fGrenadeX = 0.0f;
    float m_fGrenadeY = 0.0f;
    float m_fGrenadeSpeedX = 0.0f;
    float m_fGrenadeSpeedY = 0.0f;
    int m_iGrenadeRotate = 0;     // degrees
    int m_iGrenadeFace = 1;       // +1 or -1
    bool m_bGrenadeBomb = false;  // the explosion plays

    // ---- skills (CGameControlerSkill.cpp) ----------------------------------------------------

    // The skill cut-in "19.ccbi", hidden, tag 54 (second loading stage).
    void CreateSkillLayer();
    // After the gauge has grown and at the end of every skill: a full gauge shows ready.
    void SkillFullCheck();
    // Per frame: the ready pulse and the gauge; true on the frame a launched skill begins.
    bool SkillCheck();
    // End of the launch animation: the cut-in.
    void SkillStart();
    void SkillThunderSecond(float dt);
    void SkillThunderThird(float dt);
    void SkillThunderOver(float dt);
    void SkillPlantSecond(float dt);
    void SkillPlantCallback(engine::Node* vine);
    void SkillPlantThird(float dt);
    void SkillBotSecond(float dt);
    void ShillBotOver(float dt);
    // The rope beside the gauge, whole again after the launch burnt it.
    void RenewSkillRope();
    // 3100 of damage `type` to every monster in the activity window.
    void SkillStrike(int type);
    // After the strike: a spare charge refills the gauge; the hero and the flame resume.
    void SkillEnd();

    int m_iSkillPulse = 0;                     // frames counted while the gauge is full
    engine::Sprite* m_pSkillFly = nullptr;     // the picture flying down during the launch
    engine::Sprite* m_pSkillColumn = nullptr;  // effect sprites of a running skill
    engine::Sprite* m_pSkillFigure = nullptr;
    engine::Sprite* m_pSkillBurst = nullptr;
    // The thunder's lightning sprites, held until the skill ends.
    std::vector<engine::RefPtr<engine::Node>> m_pSkillArray;

    // ---- monsters: spawning, waves, behaviour, deaths (CGameControlerMonster.cpp,
    // CGameControlerMonsterKinds.cpp, CGameControlerMonsterMove.cpp,
    // CGameControlerMonsterDeath.cpp) ----------------------------------------------------------

    // Per frame in companion levels: the next wave of pending records and its banner.
    void MonsterFresh();
    // Per frame: spawning, summons, then one frame of every monster.
    void MonsterRun();
    // One walking step with `movement`; `patrol` keeps the monster within 200 of its home.
    void MonsterMove(MonsterInfomation* monster, int movement, bool patrol);
    // Whether a monster may stand at x; y is snapped onto the ground there.
    bool MonsterMoveCheck1(float& x, float& y);
    // Spawning steps and the parts of one monster's frame.
    void MonsterSpawn();
    void MonsterSummon();
    MonsterInfomation* SpawnMonster(const MonsterObject& pending);
    void StartFallingRock(MonsterInfomation* monster, float markX, float markY);
    bool MonsterRockRun(MonsterInfomation* monster);   // true when the record is gone
    bool MonsterDeathRun(MonsterInfomation* monster);  // true when the record is gone
    void MonsterBurst(MonsterInfomation* monster);
    void MonsterBehave(MonsterInfomation* monster);
    void MonsterOrdinary(MonsterInfomation* monster);
    void MonsterCompanion(MonsterInfomation* monster);
    void MonsterThrower(MonsterInfomation* monster);  // kind 1
    void MonsterFlyer(MonsterInfomation* monster);    // kind 6
    void MonsterGunner(MonsterInfomation* monster);   // kind 10
    void MonsterBrute(MonsterInfomation* monster);    // kind 15
    // A close blow: slows the hero, lands at -12 within `reachY`, starts at 0 with `movement`.
    void MonsterStrike(MonsterInfomation* monster, int movement, int damage, float reachY,
                       const char* sound);
    void MonsterPlay(MonsterInfomation* monster, int movement, bool loop);
    // Shows or hides both nodes of the monster's health bar (those it has).
    void MonsterShowBar(MonsterInfomation* monster, bool shown);
    // Removes the record `monster` with its nodes and armatures from m_vMonster.
    void MonsterRemove(MonsterInfomation* monster);

    int m_iSpawnStage = 0;  // raised by trigger objects; spawn records of this stage are active
    int m_iSummon = 0;      // summon request: 0 none, else kind + 1 (5: the rock rain)
    int m_iSummonX = 0;
    int m_iSummonY = 0;
    int m_iWave = 0;  // companion levels' waves
    int m_iWaveShown = 0;
    int m_iWaveDelay = 100;
    int m_iHostageHp = 100;      // the companion's health
    int m_iBeAttackTotal = 0;    // damage dealt to the hero through BeAttack in this level
    float m_fAimNearest = 0.0f;  // nearest auto-aim target of this frame's MonsterRun

    // ---- bosses, the boss entrance and the boss reward (CGameControlerBoss*.cpp,
    // CGameControlerBossBox.cpp) -------------------------------------------------------------

    // A boss's (or the plane's) working values and extra armatures, set when it is placed.
    void BossStart(MonsterInfomation* monster);
    void Boss5Run(MonsterInfomation* monster);   // the brute boss
    void Boss8Run(MonsterInfomation* monster);   // the armoured vehicle and its three weapons
    void Boss12Run(MonsterInfomation* monster);  // the burrowing plant
    void Boss13Run(MonsterInfomation* monster);  // the gunner giant
    void Boss14Run(MonsterInfomation* monster);  // the fortress
    void PlaneRun(MonsterInfomation* monster);   // kind 16, launched by boss 14
    void Boss17Run(MonsterInfomation* monster);  // the spectre and its ghosts
    // Plays `movement` on the body; `frames` 0 takes the kind's animation length.
    void BossPlay(MonsterInfomation* monster, int movement, bool loop, int frames = 0);
    // A projectile of a boss in the tile map: a still picture, or an animation when `frames` > 0
    // (prefix1.png ... of `rect`, looping unless `loop` is false). `release` frames hidden
    // before it flies (0: at once).
    Chopper* BossShot(const char* picture, int frames, const engine::Rect& rect, int type, float x,
                      float y, float width, float height, int damage, int release,
                      bool loop = true);
    // The boss sequence on a boss level's last map: the banner, the pan, no more map objects.
    void BossSequenceStart();
    // End of the pan (scheduled 3 s after the banner).
    void BossMovie(float dt);
    // Per frame of the reward phase: the crate rain, their landing and the panel.
    void BossBox();
    // Spawn height and floor of the reward crates of this level.
    float BossBoxHeight() const;
    float BossBoxFloor() const;

    int m_iBoxCount = 0;           // reward crates landed (the next free map object record)
    bool m_bBossSequence = false;  // the boss sequence has started in this level
    int m_iGuideDropCount = 0;     // tutorial: drops left until the hero piece

    // ---- monster projectiles, damage to the hero, death, revival and the companion
    // (CGameControlerMonsterAttack.cpp, CGameControlerHeroDamage.cpp, CGameControlerRevive.cpp,
    // CGameControlerCompanion.cpp) ----------------------------------------------------------

    // Per frame while the hero lives: health display, automatic heal boxes, the death and fall
    // tests, the companion's death, the portrait by health and the low-health warning.
    void DeadCheck();
    // The three heal-box icons after the count changed; the second form also removes `node` (the
    // end of a pick-up's flight).
    void ShowHealBox();
    void CallBackRemoveSelf2(engine::Node* node);
    // Animation ends of the hurt and heal feedback.
    void HeadShakeOver();
    void BloodRemove();
    void HealEffectOver1();
    void HealEffectOver2();
    void HealParticleOver(float dt);
    // The hero has died: the revival panel (give up, revive for medals, revive with supplies).
    void ShowRelifePanel();
    void RelifeGiveUp();
    void RelifeWithMedals();
    void RelifeWithSupplies();
    void CloseRelifePanel();
    // Puts the hero back on the last safe ground with full health and strikes the monsters.
    void Relife();
    void RelifeMovie(float dt);
    void CallBackRemoveSelfRelife();
    // Companion levels: the captive companion, its health bar, its tips and the enemy arrows.
    void CreateCompanion();
    void VIPCheck();

    static constexpr int kRelifeMedals = 20;
    bool m_bNoHit = true;         // not hit yet in this level (a star condition)
    bool m_bHeadShaking = false;  // the hit portrait shakes
    int m_iLowBloodTime = 0;      // frames until the low-health warning may sound again
    // Blood splashes on the map, oldest first; each fade's end removes the oldest.
    std::vector<engine::RefPtr<engine::Node>> m_pBloodArray;
    engine::Node* m_pRelifeEffect = nullptr;     // the revival animation while it plays
    engine::Armature* m_pVIPArmature = nullptr;  // the companion (CHero's m_pVIP)
    engine::Sprite* m_pVIPBlood = nullptr;       // its health frame, shown from the first hurt
    engine::ProgressBar* m_pVIPBloodBar = nullptr;
    int m_iVIPHurt = 0;  // frames until the companion idles again; -1 after its death
    bool m_bVIPHurt = false;
    int m_iVIPTipTime = 0;  // frames the warning tips stay shown
    engine::Sprite* m_pVIPTip1 = nullptr;
    engine::Sprite* m_pVIPTip2 = nullptr;
    engine::Sprite* m_pEnemyTipL = nullptr;  // arrows towards monsters out of sight
    engine::Sprite* m_pEnemyTipR = nullptr;

    // ---- outcome: star goals, win and loss, the result screens (CGameControlerOutcome.cpp,
    // CGameControlerGoal.cpp) ------------------------------------------------------------------

    // The level's goal row (classes/LevelGoals.h) into m_aStarType, m_aStarOn, m_aStarValue,
    // m_aStarValue2 (second loading stage).
    void LoadStarGoals();
    // Every heal-box use counts against the heal-box goal: the player's (UseHealBox) and the
    // automatic one when health runs out (DeadCheck calls CountHealBoxUse(true)).
    void CountHealBoxUse(bool automatic);
    // Per frame: the money, play time and grenade counters; the kill-zone counter.
    void ShowScore();
    void NeedKillShow();
    // The result panel's count-up has ended: the stars (or the boss stamp), then the buttons.
    void ShowStar();
    void ShowStarBoss();
    void ShowStarBoss1();
    void ShowStarMovie(int star);  // star 1..3 flies into its slot
    void ShowOverBtn();
    // The dark cover and the reward panel "25.ccbi" shared by Win and Lose.
    void CoverForResult();
    // How far the hero came, in percent of the map (shown by the result panel).
    int Progress() const;
    // True for levels whose result shows the boss stamp instead of stars.
    bool BossResult() const;
    // The end test is met: Win follows `frames` frames later.
    void WonAfter(int frames);
    float MapHeight() const;  // of the level map, in points

    std::array<int, 8> m_aStarDone = {};  // per goal type: met (kill and money goals as they fall)
    int m_iStar = 0;                      // stars of this level, 0..3
    int m_iStarShown = 0;                 // star movies played on the result panel
    int m_iShownMoney = 0;                // the money counter, 1 a frame toward m_iMoneyGot
    int m_iHealBoxUsed = 0;               // heal boxes used in this level
    int m_iAutoHealBoxUsed = 0;           // of them, used on their own when health ran out
    bool m_bOutcome = false;              // Win or Lose has run; the level is over
    ccbGetItemLayer* m_pGetItemLayer = nullptr;  // "25.ccbi", tag 56, from the end on

    // ---- level objects, hazards and items (CGameControlerObject.cpp,
    // CGameControlerHazard.cpp, CGameControlerItem.cpp) ---------------------------------------

    // Per frame: every map object of the current map part in list order, then the cartridges.
    void ObjectRun();
    // One object's creation and its frame, by kind (the hazards' in CGameControlerHazard.cpp).
    void ObjectCreate(MapObject& object);
    void ObjectStep(MapObject& object);
    // A hero on the ground under a descending lift goes out to the nearer side he can stand on
    // (a few frames' walk); false when neither side lets him.
    bool ShoveFromUnderLift(const MapObject& lift);
    bool HazardCreate(MapObject& object);  // false for kinds that are not hazards
    bool HazardStep(MapObject& object);
    void FishStep(MapObject& object);
    // Whether `attack` strikes the box [x0, x1] x [y0, y1] this frame under the rules it strikes
    // monsters by (a swing only in its window, at the hero; a shot by its 6 x 6 box). A swing
    // strikes an object once: its serial is kept in `object`.
    bool AttackHitsBox(const AttackingObject& attack, MapObject& object, float x0, float x1,
                       float y0, float y1);
    // A shot that struck an object is used up (a piercing gun's flies on; gun 9's bursts).
    // Returns whether attack i left m_vAttack.
    bool UseUpShot(std::size_t i);
    // A gun 9 shot that may split bursts into its three homing fragments where it is.
    void ShotBurst(const AttackingObject& shot);
    void CallBackBoxDestroy(engine::Node* node, engine::Node* particle);
    void KeyTip();
    // Hazards' animation ends.
    void CallBackDropOver(engine::Node* node, MapObject* object);
    void CallBackGasOver(engine::Node* node, MapObject* object);
    void OilcanBomb(engine::Node* node);
    void CreateInPrisonPlist();
    void CallBackInPrison();
    // Items: the per-frame pick-up and expiry pass, the money rule and the flights' ends.
    void ItemCheck();
    void PickUpItem(ItemObject& item);  // the effect and the flight; the caller frees the record
    void GetMoney(int amount);
    void GetItemEffectOver();
    void CallBackRemoveSelf(engine::Node* node, void* data);
    void CallBackRemoveSelfP(engine::Node* node, void* data);

    int m_iKeyNum = 0;                        // keys collected in this level
    engine::Node* m_pKeyTip = nullptr;        // the door's "three keys" hint while it shows
    engine::Node* m_pPrisonEffect = nullptr;  // the poison bubbles over the hero while they rise
    bool m_bGuideGunGot = false;              // tutorial: the gun item was picked up

    static CGameControler* s_pGameControler;

protected:
    CGameControler();
    bool init();
};
