// Construction, loading, the main loop, pausing and leaving of the level controller.

#include "classes/CGameControler.h"

#include <algorithm>
#include <string>

#include "classes/CBackground.h"
#include "classes/CFlashControl.h"
#include "classes/CFrontground.h"
#include "classes/CGameLoading.h"
#include "classes/CHero.h"
#include "classes/CMainMenu.h"
#include "classes/LaunchRoute.h"
#include "classes/MovementRules.h"
#include "classes/PayService.h"
#include "classes/ResourceTables.h"
#include "classes/ScreenFiles.h"
#include "classes/WeaponTable.h"
#include "classes/ccbControlMenu.h"
#include "classes/ccbGameStart.h"
#include "classes/ccbGameoverBtnMenu.h"
#include "classes/ccbGameoverMenu.h"
#include "classes/ccbPauseMenu.h"
#include "classes/ccbStartGame.h"
#include "classes/common.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

namespace {

// Where the controller and its parts sit.
constexpr int kControlerDepth = 1;
constexpr int kControlerTag = 1;
constexpr int kMapDepth = 0;
constexpr int kDecorationDepth = -1;  // in m_pFrontground, behind the level map
constexpr int kHeroDepth = 4;         // in the tile map and in m_pFrontground
constexpr int kEffectDepth = 4;

// Screens of the level: file, loader name, depth, tag.
constexpr int kControlMenuDepth = 4;
constexpr int kControlMenuTag = 50;
constexpr int kPauseMenuDepth = 21;
constexpr int kPauseMenuTag = 51;
constexpr int kGameoverMenuDepth = 22;
constexpr int kGameoverMenuTag = 52;
constexpr int kGameoverBtnMenuDepth = 23;
constexpr int kGameoverBtnMenuTag = 53;
constexpr int kGameStartDepth = 18;
constexpr int kGameStartTag = 55;
constexpr int kPlaneDepth = -1;  // in m_pFrontground
constexpr int kPlaneTag = 56;

// Head portrait.
constexpr engine::Point kHeadPosition{71.0f, 415.0f};
constexpr int kHeadDepth = 4;
constexpr int kHeadFrameTag = 200;  // 200..203
constexpr int kHeadFrames = 4;
constexpr engine::Point kPortraitPosition{35.5f, 34.5f};
constexpr int kHeadBlinkTextures = 7;
constexpr int kHeadShakeTextures = 4;
constexpr float kHeadBlinkDelay = 0.05f;
constexpr unsigned kHeadBlinkTimes = 3;
constexpr float kHeadBlinkPause = 5.0f;

// Dimming layers behind the pause menu and the tutorial's quit question.
constexpr engine::Color4B kDimColour{20, 20, 20, 230};
constexpr int kPauseDimDepth = 17;
constexpr int kPauseDimTag = 1044;
constexpr int kExitDimDepth = 49;
constexpr int kExitDimTag = 1478;
constexpr int kExitPanelDepth = 50;
constexpr int kExitPanelTag = 1479;
constexpr int kHintPanelTag = 197;  // a tutorial hint panel
constexpr int kGuideHintTag = 196;  // the pause lesson's hint
constexpr int kPauseLessonTalk = 12;
constexpr int kPauseLessonStep = 13;

// The plane intro and the fall out of it.
constexpr int kFirstLevelWithoutPlane = 30;
constexpr float kPlaneStartAbove = 200.0f;  // above m_iMapOffsetY
constexpr engine::Point kPlaneTarget{400.0f, 400.0f};
using MovementRules::kGravity;
using MovementRules::kGroundNear;
using MovementRules::kGroundProbe;
using MovementRules::kHeroHeight;
using MovementRules::kPlaneFallSpeed;
constexpr float kMaxHeroScreenX = 400.0f;
constexpr int kLandingShake = 10;
constexpr int kLandingDustFrames = 6;
constexpr engine::Rect kLandingDustRect{0.0f, 0.0f, 220.0f, 181.0f};
constexpr engine::Point kLandingDustAnchor{0.56f, 0.31f};
constexpr float kFrameDelay = 0.1f;

// Start positions.
constexpr engine::Point kTutorialAndChallengeStart{200.0f, 105.0f};
constexpr float kSpecialStartX = 80.0f;
constexpr float kSpecialStartAboveOffset = 110.0f;

// Limit counter of timed and distance levels.
constexpr engine::Point kLimitPosition{400.0f, 240.0f};
constexpr int kLimitDepth = 5;
constexpr int kLimitLabelTag = 889;
constexpr engine::Point kLimitLabelPosition{73.0f, 28.0f};

// Play time and the loop's counters.
constexpr int kFramesPerMinute = 3600;
constexpr int kTrapDamageEvery = 10;

const engine::Color3B kTintSlowed{0, 0, 200};
const engine::Color3B kTintCaught{0, 200, 0};
const engine::Color3B kTintNone{255, 255, 255};

const char* HeadFolder() {
    switch (GameApp::s_HeroType) {
        case 1:
            return "Animation/head2/";
        case 2:
            return "Animation/head3/";
        default:
            return "Animation/head/";
    }
}

// The level music: the tutorial and levels 30 and 60 have their own; the hidden stages and boss
// challenges play their world's first piece; world stages alternate two pieces.
std::string LevelMusic(int level) {
    if (level < 0)
        return "MS/Music/level2/1.mp3";
    if (level == 30 || level == 60)
        return "MS/Music/level1/1.mp3";
    if (level >= 55)
        return common::Format("MS/Music/level%d/%d.mp3", level - 54, 1);
    if (level >= 49)
        return common::Format("MS/Music/level%d/%d.mp3", level - 48, 1);
    return common::Format("MS/Music/level%d/%d.mp3", level / 6 + 1, (level % 6) % 2 + 1);
}

// The "888" of the limit counter, in the counter's digits.
engine::Node* CreateLimitLabel() {
    engine::DigitLabel* label = engine::DigitLabel::create("888", "tu4/limitN2.png", 38, 65, '0');
    label->setPosition(kLimitLabelPosition);
    return label;
}

bool IsGunId(int id) {
    return WeaponCatalogue::IsGun(id);
}

}  // namespace

CGameControler* CGameControler::s_pGameControler = nullptr;

// ---- construction ------------------------------------------------------------------------------

CGameControler::CGameControler() {
    s_pGameControler = this;
    // The application's return from the background pauses the level as the pause button does.
    GameApp::SetPauseRunningLevel([] {
        if (s_pGameControler == nullptr)
            return false;
        s_pGameControler->PauseGame(1);
        return true;
    });
}

bool CGameControler::init() {
    setKeypadEnabled(true);
    return true;
}

CGameControler* CGameControler::GetGameControler() {
    return s_pGameControler;
}

void CGameControler::InstallLevelHooks() {
    CGameLoading::SetLevelFactory([](engine::Scene* scene, int stage, int difficulty) {
        return static_cast<CLevelView*>(NewGameControler(scene, stage, difficulty));
    });
}

CGameControler* CGameControler::NewGameControler(engine::Scene* scene, int level, int difficult) {
    // 1. The controller with the profile's inventory; the live level from here on.
    auto* game = new CGameControler();
    game->autorelease();
    game->init();
    g_pHero->m_iHeroWeapon = 1;

    // 2. Identity, placement in the scene.
    game->m_pScene = scene;
    game->m_iLevel = level;
    game->m_iDifficult = difficult;
    GameApp::ScaleToWindow(game);
    scene->addChild(game, kControlerDepth, kControlerTag);

    // 3. Level type.
    game->m_iLevelType = LevelTypeOf(level);
    const bool tutorial = game->m_iLevelType == kLevelTypeTutorial;

    // 4. The level map.
    game->m_pFrontground = CFrontground::Create(level);
    game->m_iMapNums = game->m_pFrontground->GetMapNums();

    // 5. The far backdrop in a layer of its own, behind everything.
    const char* backdrop =
        tutorial ? ResourceTables::kTutorialBackdrop : ResourceTables::BackdropPicture(level);
    engine::Layer* backdropLayer = engine::Layer::create();
    GameApp::ScaleToWindow(backdropLayer);
    game->m_pBackdrop = engine::Sprite::create(backdrop);
    game->m_pBackdrop->setAnchorPoint({0.5f, 0.0f});
    game->m_pBackdrop->setPosition(400.0f, 0.0f);
    backdropLayer->addChild(game->m_pBackdrop);
    scene->addChild(backdropLayer, kMapDepth);
    if (tutorial) {
        game->m_iWeaponSlot = 0;
        g_pHero->m_iHeroWeapon = 0;
    } else {
        game->m_iMapWidth = game->m_iMapNums * static_cast<int>(GameApp::kDesignWidth);
    }

    // 6. Background and level map, both stretched to the window.
    game->m_pBackground = CBackground::Create(level);
    game->m_pBackground->setPosition(0.0f, 0.0f);
    GameApp::ScaleToWindow(game->m_pBackground);
    scene->addChild(game->m_pBackground, kMapDepth);
    game->m_pFrontground->setPosition(0.0f, 0.0f);
    GameApp::ScaleToWindow(game->m_pFrontground);
    scene->addChild(game->m_pFrontground, kMapDepth);

    // 7. Decoration map behind the level map; the number of maps of the level.
    game->m_pMapJg = engine::TMXTiledMap::create(
        tutorial ? std::string("Tile/yindaojg.tmx") : common::Format("Tile/%d_0jg.tmx", level));
    game->m_pMapJg->setPosition(0.0f, 0.0f);
    game->m_pFrontground->addChild(game->m_pMapJg, kDecorationDepth);
    game->m_iSubMapCount = tutorial ? 1 : ResourceTables::SubMapCount(level);

    // 8. The hero avatar; CHero puts its armatures into the tile map.
    game->m_pHero = g_pHero->CreateHero(game);
    game->m_pHero->setPosition(0.0f, 0.0f);
    game->m_pHero->GetArmature()->setPosition(game->m_fHeroX, 0.0f);
    game->m_pFrontground->addChild(game->m_pHero, kHeroDepth);

    // 9. The companion and its markers in rescue levels.
    if (game->m_iLevelType == kLevelTypeCompanion)
        game->CreateCompanion();

    // 10. Weapons of the equipped pair.
    game->SetUpWeapons();

    // 11. The avatar shows both weapons, stands and aims straight ahead.
    game->m_pHero->ChangeWeapon(game->m_aWeapon[0]);
    game->m_pHero->ChangeWeapon(game->m_aWeapon[1]);
    game->m_pHero->RunAction(1, 0);
    game->m_pHero->HeroAim(0.0f, 1.0f);

    // 12. The melee weapon's movement numbers.
    const WeaponCatalogue::MeleeMovements& melee =
        WeaponCatalogue::MeleeMovementsOf(game->m_aWeapon[0]);
    std::copy(melee.begin(), melee.begin() + 4, game->m_aMeleeAction.begin());
    game->m_iMeleeAttack = melee[4];
    game->m_iMeleeDie = melee[5];
    game->m_iMeleeThrow = melee[6];

    // 13. Textures of frequent effects, retained for the whole level.
    game->PreloadTextures();
    return game;
}

void CGameControler::SetUpWeapons() {
    const int hero = GameApp::s_HeroType;
    m_aWeapon = {GameApp::s_WeaponUse[0], GameApp::s_WeaponUse[1]};
    const int meleeId = m_aWeapon[0];
    const int gunId = m_aWeapon[1];
    m_aAttackWidth[0] = WeaponCatalogue::MeleeHitWidth(hero);
    m_aAttackHeight[0] = WeaponCatalogue::MeleeHitHeight(hero);
    m_strCutSound = WeaponCatalogue::MeleeSwingSound(meleeId);
    m_bAimFlat = gunId == 12;
    const int meleeFactor =
        m_iLevelType == kLevelTypeTutorial ? WeaponCatalogue::kTutorialMeleeDamageFactor : 1;
    m_aDamage = {GameApp::WeaponDamage(meleeId) * meleeFactor, GameApp::WeaponDamage(gunId)};
    m_aFireSpeed = {GameApp::WeaponSpeed(meleeId), GameApp::WeaponSpeed(gunId)};
    m_iBulletNum = (gunId >= 0 && gunId < GameApp::kWeaponCount) ? GameApp::s_BulletNum[gunId] : 0;
    if (IsGunId(gunId)) {
        const WeaponCatalogue::GunFigures& gun = WeaponCatalogue::GunFiguresOf(gunId);
        m_iGunEffect = gun.fireEffect;
        m_aAttackWidth[1] = gun.hitWidth;
        m_aAttackHeight[1] = gun.hitHeight;
        m_aPierce[1] = gun.pierces ? 1 : 0;
        m_aNoShell[1] = gun.ejectsCasings ? 0 : 1;
        m_iMuzzleX = WeaponCatalogue::MuzzleDistance(gunId, hero);
        m_iMuzzleY = WeaponCatalogue::MuzzleHeight(gunId, hero);
        m_iShootAction = WeaponCatalogue::FireAction(gunId, hero);
    }
    m_strBulletPic = WeaponCatalogue::BulletSprite(gunId);  // none for guns 8 and 12
}

void CGameControler::PreloadTextures() {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    m_pBoxTexture = cache.addImage("Tile/xiangzi.png");
    m_pShellTexture = cache.addImage(WeaponCatalogue::CasingPicture(m_aWeapon[1]));
    common::AddTextureCacheArray(m_aDropA.data(), "Animation/drops/a",
                                 static_cast<int>(m_aDropA.size()));
    common::AddTextureCacheArray(m_aDropB.data(), "Animation/drops/b",
                                 static_cast<int>(m_aDropB.size()));
    common::AddTextureCacheArray(m_aDropTou.data(), "Animation/drops/tou",
                                 static_cast<int>(m_aDropTou.size()));
    common::AddTextureCacheArray(m_aHeadTexture.data(), std::string(HeadFolder()) + "lan",
                                 kHeadBlinkTextures);
    // The second head set is the hero's four portraits, flashed when the hero is hit.
    common::AddTextureCacheArray(m_aHeadTexture2.data(), HeadFolder(), kHeadShakeTextures);
}

CGameControler::~CGameControler() {
    // 1. No live level any more.
    if (s_pGameControler == this) {
        s_pGameControler = nullptr;
        GameApp::SetPauseRunningLevel(nullptr);
    }
    // 2. The level's pictures leave the caches unless the host keeps them (sprites keep what
    // they still show).
    common::ReleaseTextureArray(m_aDropA.data(), static_cast<int>(m_aDropA.size()));
    common::ReleaseTextureArray(m_aDropB.data(), static_cast<int>(m_aDropB.size()));
    common::ReleaseTextureArray(m_aDropTou.data(), static_cast<int>(m_aDropTou.size()));
    common::ReleaseTextureArray(m_aHeadTexture.data(), static_cast<int>(m_aHeadTexture.size()));
    common::ReleaseTextureArray(m_aHeadTexture2.data(), static_cast<int>(m_aHeadTexture2.size()));
    GameApp::ReleaseCaches();
    // 3, 4. The records. Their nodes are not taken out of the tree here: the controller goes
    // with its scene, whose tile map (and the hero's list of monster armatures) may already be
    // gone, so the records' node pointers may no longer point at anything.
    m_vAttack.clear();
    m_vShells.clear();
    m_vMonster.clear();
    m_vItem.clear();
    m_vMonsterAttack.clear();
    m_vBoxDown.clear();
    // 5. The four screens.
    for (int tag : {kControlMenuTag, kPauseMenuTag, kGameoverMenuTag, kGameoverBtnMenuTag})
        removeChildByTag(tag);
}

// ---- second loading stage ----------------------------------------------------------------------

void CGameControler::GameLoadingSecond() {
    // 1. Health and weapon display.
    m_pControlMenu = ccbControlMenu::Create(m_iLevel);
    m_pControlMenu->setPosition(0.0f, 0.0f);
    addChild(m_pControlMenu, kControlMenuDepth, kControlMenuTag);

    // 2. Head frames with the portrait and its blink; the hit portrait, hidden.
    const std::string folder = HeadFolder();
    for (int k = 1; k <= kHeadFrames; ++k) {
        engine::Sprite* frame =
            engine::Sprite::create(common::Format("Animation/head/di%d.png", k));
        frame->setPosition(kHeadPosition);
        frame->setVisible(false);
        addChild(frame, kHeadDepth, kHeadFrameTag + k - 1);
        engine::Sprite* portrait = engine::Sprite::create(folder + std::to_string(k) + ".png");
        portrait->setAnchorPoint({0.0f, 0.0f});
        portrait->setPosition(kPortraitPosition);
        frame->addChild(portrait);
        engine::Sprite* blink = engine::Sprite::create();
        blink->setAnchorPoint({0.0f, 0.0f});
        blink->setPosition(kPortraitPosition);
        frame->addChild(blink);
        engine::Animation* animation = common::CreateAnimationFrame(
            m_aHeadTexture.data(), kHeadBlinkTextures, kHeadBlinkDelay);
        blink->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::Repeat::create(engine::Animate::create(animation), kHeadBlinkTimes),
             engine::DelayTime::create(kHeadBlinkPause)})));
    }
    m_pHeadShake = engine::Sprite::createWithTexture(m_aHeadTexture2[0]);
    m_pHeadShake->setPosition(kHeadPosition);
    m_pHeadShake->setVisible(false);
    addChild(m_pHeadShake, kHeadDepth);

    // 3. Pause screen, result panel and its button bar, skill cut-in and wave banner.
    m_pPauseMenu = ccbPauseMenu::Create(this);
    m_pPauseMenu->setPosition(0.0f, 0.0f);
    addChild(m_pPauseMenu, kPauseMenuDepth, kPauseMenuTag);
    m_pGameoverMenu = ccbGameoverMenu::Create(this);
    m_pGameoverMenu->setPosition(0.0f, 0.0f);
    addChild(m_pGameoverMenu, kGameoverMenuDepth, kGameoverMenuTag);
    m_pGameoverBtnMenu = ccbGameoverBtnMenu::Create(this);
    m_pGameoverBtnMenu->setPosition(0.0f, 0.0f);
    addChild(m_pGameoverBtnMenu, kGameoverBtnMenuDepth, kGameoverBtnMenuTag);
    CreateSkillLayer();
    m_pGameStart = ccbGameStart::Create(this);
    m_pGameStart->setPosition(0.0f, 0.0f);
    m_pGameStart->setVisible(false);
    addChild(m_pGameStart, kGameStartDepth, kGameStartTag);

    // 4. Start position.
    if (m_iLevel >= 55) {
        m_fHeroX = m_fHeroScreenX = 80.0f;
    } else if (m_iLevelType == kLevelTypeCompanion) {
        m_fHeroX = static_cast<float>(m_iMapNums) * 400.0f;
        m_fHeroScreenX = 400.0f;
    } else {
        m_fHeroX = 80.0f;
        m_fHeroScreenX = 70.0f;
    }

    // 5. Star goals of levels 0..48.
    LoadStarGoals();

    // 6. Music.
    GameApp::AudioPlayBgm(LevelMusic(m_iLevel).c_str(), true);

    // 7. Three different random picks for the hidden stages and later levels.
    if (m_iLevel >= ResourceTables::kFirstHiddenStage) {
        int range = ResourceTables::HiddenStagePickRange(m_iLevel);
        // Levels no screen starts (31..48) have no row: the widest range, so that three
        // different picks exist and the draw ends.
        if (range < 3)
            range = 7;
        for (int i = 0; i < 3; ++i) {
            int pick = 0;
            do {
                pick = engine::Random::shared().nextBelow(range) + 1;
            } while (std::find(m_aRandomPick.begin(), m_aRandomPick.begin() + i, pick) !=
                     m_aRandomPick.begin() + i);
            m_aRandomPick[i] = pick;
        }
    }
}

// ---- plane intro and the fall ------------------------------------------------------------------

void CGameControler::PlaneFly() {
    ccbStartGame* plane = ccbStartGame::Create(this);
    m_pFrontground->addChild(plane, kPlaneDepth, kPlaneTag);
    if (m_iLevelType == kLevelTypeTutorial)
        m_pHero->RunAction(m_aMeleeAction[0], 0);
    TakeStartOffset();
    plane->Appear({0.0f, static_cast<float>(m_iMapOffsetY) + kPlaneStartAbove}, kPlaneTarget,
                  ccbStartGame::kModeIntro);
}

void CGameControler::TakeStartOffset() {
    // The hidden stages start from 49 and never fly in, so the offset is taken on both paths.
    if (m_iLevelType == kLevelTypeHidden)
        m_iMapOffsetY = ResourceTables::HiddenStageOffsetY(m_iLevel);
}

void CGameControler::HeroStart() {
    m_fHeroX = m_pHero->GetArmature()->getPositionX();
    m_fHeroY = m_pHero->GetArmature()->getPositionY();
    m_fHeroScreenX = std::min(m_fHeroX, kMaxHeroScreenX);
    SetLocation();
    schedule("TimerStart", [this](float dt) { TimerStart(dt); });
}

void CGameControler::TimerStart(float) {
    // 1. Head against a ceiling.
    if (m_fSpeedY > 0.0f && CheckInWall(m_fHeroX, m_fHeroY + m_fSpeedY, 0.0f, kHeroHeight))
        m_fSpeedY = 0.0f;
    // 2, 3. Standing, ground close below, or free fall.
    bool onGround = true;
    if (CheckInWall(m_fHeroX, m_fHeroY - kGroundProbe, 0.0f, kHeroHeight)) {
        m_iJump = 0;
        m_fSpeedY = 0.0f;
        m_bFalling = false;
    } else if (CheckInWall(m_fHeroX, m_fHeroY - kGroundNear, 0.0f, kHeroHeight)) {
        m_iJump = 0;
        m_bFalling = false;
        m_fSpeedY = -kGravity;
    } else {
        m_bFalling = true;
        m_fSpeedY = std::max(m_fSpeedY - kGravity, -kPlaneFallSpeed);
        onGround = false;
    }
    // 4. Landing from the plane: a shake and a cloud of dust, once per level.
    if (onGround && !m_bLanded) {
        m_bLanded = true;
        m_iShake = kLandingShake;
        PlayEffectOnce(m_pFrontground->GetTileMap(), kEffectDepth, {m_fHeroX, m_fHeroY},
                       "Animation/boss1skill2/", kLandingDustFrames, kLandingDustRect,
                       kLandingDustAnchor, m_fFace);
    }
    // 5. The fall step.
    m_fHeroY += m_fSpeedY;
    SetLocation();
    HeroAction();
    // 6. The landing shake moves the level map only.
    ShakeStep(false);
}

// ---- play begins -------------------------------------------------------------------------------

void CGameControler::GameStart() {
    // 1. Hero placement. The fall from the plane ends here on every path: the tutorial started
    // from its loading screen flies in too, and a fall left running would pull a second time.
    unschedule("TimerStart");
    TakeStartOffset();
    if (m_iLevel >= 55 || m_iLevelType == kLevelTypeTutorial) {
        m_fHeroX = kTutorialAndChallengeStart.x;
        m_fHeroY = kTutorialAndChallengeStart.y;
    } else if (m_iLevel >= kFirstLevelWithoutPlane) {
        m_fHeroX = kSpecialStartX;
        m_fHeroY = static_cast<float>(m_iMapOffsetY) + kSpecialStartAboveOffset;
    }
    m_pHero->GetArmature()->setPosition(m_fHeroX, m_fHeroY);

    // 2. The limit counter of timed and distance levels; the opening talk of all others.
    if (m_iLevelType == kLevelTypeTimed || m_iLevelType == kLevelTypeDistance) {
        m_bLimitStart = true;
        const bool timed = m_iLevelType == kLevelTypeTimed;
        engine::Sprite* limit = engine::Sprite::create(timed ? "tu4/limitT.png" : "tu4/limitM.png");
        limit->setPosition(kLimitPosition);
        addChild(limit, kLimitDepth);
        m_pLimitShow = limit;
        if (timed)
            m_iLimitValue = ResourceTables::TimedLevelLimit(m_iLevel / 6);
        limit->addChild(CreateLimitLabel(), 0, kLimitLabelTag);
    } else {
        NPCTalkStart();
    }

    // 3. Head-up display, buttons and dials.
    CreateHud();

    // 4. The goal marker of single-map normal stages.
    if (m_iLevel >= 0 && m_iLevel <= 29 && m_iLevelType == kLevelTypeNormal && m_iSubMapCount <= 1)
        CreateWinMark();

    // 5. The loop starts; touches on.
    ButtonPressCheck();
    m_iTouchCount = 0;
    m_bPause = false;
    schedule("Timer", [this](float dt) { Timer(dt); });
    m_pControlMenu->Appear();
    if (m_iLevelType == kLevelTypeTutorial)
        m_pControlMenu->SetType(0);
    setTouchEnabled(true);
}

// ---- the main loop -----------------------------------------------------------------------------

void CGameControler::Timer(float) {
    // 1. Gates that hold the whole level.
    if (m_bPause || m_bGuideStop || m_bDialog || m_bExitAsk)
        return;
    // 2. Screen shake and the counters.
    ShakeWindow();
    ShowScore();
    // 3. A skill's effect holds the level; a launched skill begins its effect.
    if (m_bSkillShow || SkillCheck())
        return;
    // 4. Camera pan before a boss.
    if (m_bBossMovie) {
        BossPan();
        return;
    }
    // 5. Boss reward box or the win delay.
    WinDelayStep();
    // 6. Walk out of the map.
    if (m_bRunOut) {
        RunOutStep();
        return;
    }
    // 7. Play time, limits, buttons.
    PlayTimeStep();
    // 8. Gravity, landing and the end test on ground.
    VerticalMove();
    // 9. Monster trap.
    TrapStep();
    // 10. The grenade, then the map objects and the cartridge cases.
    GrenadeRun();
    ObjectRun();
    // 11. Revival point.
    if (!m_bUnsafePos) {
        m_fSafeX = m_fGroundX;
        m_fSafeY = m_fGroundY;
    }
    // 12. Combat and items, then the grenade timer and the run step.
    m_fMoveX = 0.0f;
    m_bMoveOnScreen = false;
    if (!m_bDead && !m_bLimitStart) {
        m_bHurtSoundFree = true;
        m_bSlashFree = true;
        m_aMonsterSoundDone.fill(false);
        AttackRun();
        ItemCheck();
        if (!m_bWin && !m_bBossBox) {
            MonsterFresh();
            if (!(m_iLevelType == kLevelTypeTutorial && m_iGuideState == 9))
                MonsterRun();
            MonsterAttackRun();
        }
        AttackCheck();
        CreateCombo();
        HorizontalInput();
    }
    // 13. Movement and collision.
    MoveApply();
    // 14. Firing and the kill-zone counter, then the camera.
    NeedKillShow();
    if (m_bFire)
        CreateAttack();
    SetLocation();
    // 15. Nothing more for a dead hero.
    if (m_bDead)
        return;
    // 16. Melee blow countdown, the companion, aim, the hero's action and the death test.
    if (m_iFireDelay >= 0)
        --m_iFireDelay;
    if (m_iLevelType == kLevelTypeCompanion)
        VIPCheck();
    if (m_iWeaponSlot == 1)
        AimHero();
    HeroAction();
    DeadCheck();
    // 17. Tint.
    TintHero();
}

void CGameControler::WinDelayStep() {
    if (m_bBossBox) {
        BossBox();
        --m_iWinDelay;
        // The reward ends once: the phase is over when the level is won.
        if (m_bBossBoxOver) {
            m_bBossBox = false;
            Win();
        }
    } else if (m_bWin && m_iWinDelay >= 1) {
        if (--m_iWinDelay == 0)
            Win();
    }
}

void CGameControler::RunOutStep() {
    if (m_pFireNode != nullptr) {
        m_pFireNode->removeFromParent();
        m_pFireNode = nullptr;
        // Its record goes too: the sprite it names is gone.
        if (m_pFireAttack != nullptr) {
            m_pFireAttack->m_pSprite = nullptr;
            m_pFireAttack->m_iLife = 0;
            m_pFireAttack = nullptr;
        }
    }
    m_fHeroX += m_fRunSpeed;
    m_pHero->GetArmature()->setPosition(m_fHeroX, m_fHeroY);
    m_pHero->GetArmature()->setScale(1.0f);
    m_pHero->RunAction(m_iWeaponSlot == 1 ? 2 : m_aMeleeAction[1], 0);
    WinCheck();
}

void CGameControler::PlayTimeStep() {
    if (m_bLimitStart) {
        LimitInit();
        return;
    }
    if (m_bDead)
        return;
    if (++m_iPlayFrame >= kFramesPerMinute) {
        m_iPlayFrame = 0;
        ++m_iPlayMinute;
    }
    if (m_iHurtRecent > 0)
        --m_iHurtRecent;
    if (m_iLevelType == kLevelTypeTimed || m_iLevelType == kLevelTypeDistance)
        LimitUpdata();
    ButtonPressCheck();
}

void CGameControler::TrapStep() {
    if (m_iInPrison < 1)
        return;
    if (m_iInPrison % kTrapDamageEvery == 0)
        m_iBlood = std::max(0, m_iBlood - 1);
    --m_iInPrison;
    CreateInPrisonPlist();
}

void CGameControler::TintHero() {
    engine::Armature* hero = m_pHero->GetArmature();
    if (m_iSlow >= 1)
        hero->setColor(kTintSlowed);
    else if (m_iInPrison > 0 || m_bGreen)
        hero->setColor(kTintCaught);
    else
        hero->setColor(kTintNone);
}

// ---- pause, back key, leaving ------------------------------------------------------------------

void CGameControler::PauseGame(int fromBackground) {
    // 1. Requests in the wrong state are dropped.
    if (m_bSkillShow || !m_bStarted || m_bBossBox || m_bPause || m_bExitAsk || m_bDialog)
        return;
    if (m_iLevelType != kLevelTypeTutorial && getChildByTag(kHintPanelTag) != nullptr)
        return;
    // 2. The tutorial's pause lesson; before it the tutorial does not pause.
    if (m_iGuideTalk == kPauseLessonTalk && getChildByTag(kGuideHintTag) != nullptr) {
        m_iGuideStep = kPauseLessonStep;
        GuideResume(nullptr);
    } else if (m_iLevelType == kLevelTypeTutorial && m_iGuideStep <= kPauseLessonStep) {
        GameApp::AudioResume();
        return;
    }
    // 3. Stop the level; the controls let go.
    pauseSchedulerAndActions();
    m_pHero->PauseAction();
    m_bFire = false;
    m_pButton[0] = m_pButton[1] = m_pButton[2] = 0;
    m_bPause = true;
    // 4. Dim the level and show the menu.
    if (getChildByTag(kPauseDimTag) == nullptr) {
        engine::ColorLayer* dim =
            engine::ColorLayer::create(kDimColour, GameApp::kDesignWidth, GameApp::kDesignHeight);
        addChild(dim, kPauseDimDepth, kPauseDimTag);
        m_pPauseMenu->Appear(fromBackground);
    }
}

void CGameControler::keyBackClicked() {
    if (m_bPause || m_iSkillRun != 0 || m_bWin || m_bDead || m_bLimitStart || m_bExitAsk ||
        m_bDialog || m_bMedalShow || getChildByTag(kHintPanelTag) != nullptr)
        return;
    if (m_iLevelType == kLevelTypeTutorial)
        OnExitGame(nullptr);
    else
        PauseGame(0);
}

void CGameControler::OnExitGame(engine::Ref*) {
    if (m_bExitAsk)
        return;
    pauseSchedulerAndActions();
    m_pHero->PauseAction();
    m_bExitAsk = true;
    engine::ColorLayer* dim =
        engine::ColorLayer::create(kDimColour, GameApp::kDesignWidth, GameApp::kDesignHeight);
    addChild(dim, kExitDimDepth, kExitDimTag);
    engine::Sprite* panel = engine::Sprite::create("tu7/exit/tuichu.png");
    panel->setPosition(400.0f, 240.0f);
    addChild(panel, kExitPanelDepth, kExitPanelTag);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    engine::MenuItemImage* yes = engine::MenuItemImage::create(
        "tu7/exit/shi.png", "tu7/exit/shi2.png", [this](engine::Node* item) { ExitYes(item); });
    yes->setPosition(127.0f, 54.0f);
    engine::MenuItemImage* no = engine::MenuItemImage::create(
        "tu7/exit/fou.png", "tu7/exit/fou2.png", [this](engine::Node* item) { ExitNo(item); });
    no->setPosition(301.0f, 54.0f);
    menu->addChild(yes);
    menu->addChild(no);
    panel->addChild(menu);
}

void CGameControler::ExitYes(engine::Ref*) {
    GameApp::SaveAll();
    PayService::exitGame();
    // The process ends after this frame: the host stops its loop when the director ends.
    engine::Director::getInstance().end();
}

void CGameControler::ExitNo(engine::Ref*) {
    m_bExitAsk = false;
    removeChildByTag(kExitDimTag);
    removeChildByTag(kExitPanelTag);
    resumeSchedulerAndActions();
    m_pHero->ResumeAction();
}

void CGameControler::GameOver(float) {
    GameApp::ChangeScene(LaunchRoute::AfterLevel(m_iLevel, m_iDifficult));
}

void CGameControler::CallBackRemoveSelf(engine::Node* node) {
    if (node == nullptr)
        return;
    node->stopAllActions();
    node->removeFromParent();
}

void CGameControler::PlayEffectOnce(engine::Node* parent, int depth, engine::Point at,
                                    const std::string& prefix, int count, const engine::Rect& rect,
                                    engine::Point anchor, float scaleX) {
    engine::Sprite* effect = engine::Sprite::create();
    effect->setAnchorPoint(anchor);
    effect->setPosition(at);
    effect->setScaleX(scaleX);
    parent->addChild(effect, depth);
    common::RunNewAnimation(effect, prefix, count, rect, false, false, kFrameDelay,
                            [this](engine::Node* node) { CallBackRemoveSelf(node); });
}
