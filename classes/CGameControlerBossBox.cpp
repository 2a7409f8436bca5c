// The boss entrance and the boss reward. The entrance: a warning banner plays while the camera
// pans to the arena, and when the pan ends the ordinary monsters left over are cleared. The
// reward, when a boss dies: the monsters and their projectiles go, a particle marks the spot,
// sixteen crates rain over the last screen and land as ordinary crates of the map's object list,
// and a reward panel plays; its end lets the main loop win the level.

#include <algorithm>

#include "classes/CFlashControl.h"
#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/GameApp.h"
#include "classes/MonsterTable.h"
#include "classes/ccbBossBox.h"
#include "classes/ccbControlMenu.h"
#include "classes/ccbGameBossMenu.h"
#include "classes/common.h"
#include "engine/armature/Armature.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressBar.h"

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr int kBannerTag = 798;
constexpr int kBannerDepth = 10;
constexpr float kPanSeconds = 3.0f;
constexpr int kRewardTag = 932;
constexpr int kRewardDepth = 2;
constexpr int kPanelDepth = 4;
constexpr engine::Point kPanelAt{-60.0f, 80.0f};
constexpr float kPanelScale = 0.9f;
constexpr const char* kPanelTimeline = "Default Timeline";
constexpr int kObjectRecords = 255;
constexpr int kRewardDelay = 450;
constexpr int kRainLast = 300;
constexpr int kRainEvery = 10;
constexpr int kPanelAtDelay = 330;
constexpr float kCrateFall = 10.0f;
constexpr float kCrateWidth = 68.0f;
constexpr float kCrateHeight = 50.0f;
constexpr int kCrateKind = 1;
constexpr const char* kCratePicture = "Tile/xiangzi.png";
constexpr int kCrateDepth = 3;
constexpr int kGuidePanTalk = 11;
constexpr int kGuideAfterPan = 12;
constexpr int kGuideReward = 14;
constexpr int kGuideDrops = 12;
constexpr int kHiddenBossLevel = 54;
constexpr int kSpecialBossLevel = 30;
constexpr int kChallengeHighFloor = 56;

// A monster record's own nodes (rock, rock marker, effect, burn) leave the tile map; its
// armatures are the caller's.
void RemoveExtraNodes(MonsterInfomation& m) {
    for (engine::Node** node : {&m.m_pRock, &m.m_pRockMark, &m.m_pEffect, &m.m_pBurn}) {
        common::RemoveNode(*node);
        *node = nullptr;
    }
}

}  // namespace

// ---- the entrance ----------------------------------------------------------------------------

void CGameControler::BossSequenceStart() {
    m_bBossSequence = true;
    m_bCameraFollow = true;
    m_bBossMovie = true;
    if (m_pHero != nullptr)
        m_pHero->PauseAction();
    // No more map objects from here on.
    m_pFrontground->ResetMapObjects(0);
    m_pFrontground->SetObjectNum(0);
    removeChildByTag(kBannerTag);
    addChild(ccbGameBossMenu::Create(), kBannerDepth, kBannerTag);
    scheduleOnce(
        "BossMovie", [this](float dt) { BossMovie(dt); }, kPanSeconds);
}

void CGameControler::BossMovie(float) {
    m_bBossMovie = false;
    // The ordinary monsters left over go, bodies and all: a body left standing would keep
    // counting as a monster armature (boss 14 waits for that count). A boss that has already
    // come out stays.
    for (std::size_t i = 0; i < m_vMonster.size();) {
        MonsterInfomation* m = m_vMonster[i].get();
        if (MonsterTable::IsBoss(m->m_iType)) {
            ++i;
            continue;
        }
        RemoveExtraNodes(*m);
        MonsterRemove(m);
    }
    removeChildByTag(kBannerTag);
    if (m_pHero != nullptr)
        m_pHero->ResumeAction();
    if (m_iLevelType == kLevelTypeTutorial && m_iGuideState == kGuidePanTalk) {
        GuideTalk(12, 1);
        m_iGuideState = kGuideAfterPan;
    }
    WinCheck();
}

// ---- the reward ------------------------------------------------------------------------------

void CGameControler::BossBoxStart(float x, float y) {
    // 1. Every monster, with its armatures.
    while (!m_vMonster.empty()) {
        MonsterInfomation* m = m_vMonster.back().get();
        RemoveExtraNodes(*m);
        MonsterRemove(m);
    }
    // 2. Every monster projectile with its sprite: a shot left hanging in the air would never
    // move again.
    for (auto& c : m_vMonsterAttack) common::RemoveNode(c->m_pSprite);
    m_vMonsterAttack.clear();
    // 3. The tutorial: the first piece of the third hero, and the drops that lead to it.
    if (m_iLevelType == kLevelTypeTutorial) {
        if (GameApp::s_Hero3Array[0] == 0) {
            GameApp::s_Hero3Array[0] = 1;
            --GameApp::s_Hero3;
        }
        m_iGuideState = kGuideReward;
        m_iGuideDropCount = kGuideDrops;
    }
    // 4. The melee weapon in hand.
    m_bAimFlat = false;
    m_iSpeedDivide = 1;
    m_iFireDelay = 0;
    m_iWeaponSlot = 0;
    if (g_pHero != nullptr)
        g_pHero->m_iHeroWeapon = 0;
    if (m_pDialGun != nullptr && m_pDialMelee != nullptr) {
        m_pDialGun->setVisible(false);
        m_pDialMelee->setVisible(true);
        m_pDialMelee->setRotation(0.0f);
    }
    if (m_pControlMenu != nullptr)
        m_pControlMenu->SetType(0);
    // 5.
    m_bBossBox = true;
    m_bBossBoxOver = false;
    m_iWinDelay = kRewardDelay;
    // 6. A fresh object list for the crates. Its count starts at 0 here too: a boss challenge
    // has no entrance that would have emptied it, and blank records must not count as objects.
    m_pFrontground->ResetMapObjects(kObjectRecords);
    m_pFrontground->SetObjectNum(0);
    m_iBoxCount = 0;
    // 7. The particle that marks the spot.
    engine::Node* map = m_pFrontground->GetTileMap();
    map->removeChildByTag(kRewardTag);
    engine::ParticleSystem* reward = engine::ParticleSystem::create("Monster/BossReward.plist");
    reward->setPosition(x, y);
    map->addChild(reward, kRewardDepth, kRewardTag);
    // 8.
    if (m_pBossBlood != nullptr)
        m_pBossBlood->setPercentage(0.0f);
}

float CGameControler::BossBoxHeight() const {
    return m_iLevel == kSpecialBossLevel ? 3840.0f : 480.0f;
}

float CGameControler::BossBoxFloor() const {
    if (m_iLevel >= kChallengeHighFloor)
        return 110.0f;
    if (m_iLevel == kHiddenBossLevel)
        return 100.0f;
    if (m_iLevel == kSpecialBossLevel)
        return 3460.0f;
    return 120.0f;
}

void CGameControler::BossBox() {
    engine::TMXTiledMap* map = m_pFrontground->GetTileMap();
    // 1.-2. Falling crates; one that has passed the floor lands as a crate of the map.
    const float floor = BossBoxFloor();
    MapObject* objects = m_pFrontground->GetMapObjects();
    for (std::size_t i = 0; i < m_vBoxDown.size();) {
        BoxDown& crate = *m_vBoxDown[i];
        crate.m_fY -= kCrateFall;
        if (crate.m_pSprite != nullptr)
            crate.m_pSprite->setPosition(crate.m_fX, crate.m_fY);
        if (crate.m_fY >= floor) {
            ++i;
            continue;
        }
        if (objects != nullptr && m_iBoxCount < kObjectRecords) {
            MapObject& o = objects[m_iBoxCount];
            o.m_iId = kCrateKind;
            o.m_fX = crate.m_fX;
            o.m_fY = crate.m_fY;
            o.m_strPicture = kCratePicture;
            o.m_fStart = 0.0f;
            o.m_fWidth = kCrateWidth;
            o.m_fHeight = kCrateHeight;
            ++m_iBoxCount;
            m_pFrontground->SetObjectNum(m_iBoxCount);
        }
        common::RemoveNode(crate.m_pSprite);
        m_vBoxDown.erase(m_vBoxDown.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // 3. Once every 10 frames of the first 150: a new crate, and the panel at 330.
    const int n = m_iWinDelay;
    if (n < kRainLast || n > kRewardDelay || n % kRainEvery != 0)
        return;
    if (n == kPanelAtDelay) {
        map->removeChildByTag(kRewardTag);
        if (m_iLevelType != kLevelTypeTutorial) {
            // No tag: the head-up display holds the number this panel once had, and it must stay.
            ccbBossBox* panel = ccbBossBox::Create(this);
            panel->setPosition(kPanelAt);
            panel->setScale(kPanelScale);
            addChild(panel, kPanelDepth);
            engine::TimelinePlayer* player = panel->GetAnimationManager();
            const bool playing =
                player != nullptr && (player->isPlaying() || player->play(kPanelTimeline));
            if (!playing)
                panel->Over(panel);  // a panel without its timeline would never end the level
        }
    }
    auto crate = std::make_unique<BoxDown>();
    crate->m_fX = static_cast<float>(engine::Random::shared().nextBelow(800)) +
                  static_cast<float>(m_iMapNums - 1) * kScreenWidth;
    crate->m_fY = BossBoxHeight();
    engine::Sprite* sprite = engine::Sprite::create(kCratePicture);
    sprite->setPosition(crate->m_fX, crate->m_fY);
    map->addChild(sprite, kCrateDepth);
    crate->m_pSprite = sprite;
    m_vBoxDown.push_back(std::move(crate));
}
