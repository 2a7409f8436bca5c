// Sub-map switching: a level made of several maps moves to its next map behind a wipe (a black
// cover and a picture sliding in from the right), clears the records that belonged to the old
// map, rebuilds the hero on the new one and lets the wipe slide out. Also the goal marker that
// shows where a map ends.

#include <cstdio>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/ProgressBar.h"

namespace {

constexpr int kWipeDepth = 50;
constexpr float kWipeSeconds = 1.0f;
constexpr float kWipeHoldSeconds = 0.1f;  // the covered screen before the map is swapped
// Design x of the cover and the picture: in from the right, then out to the left.
constexpr float kCoverStartX = GameApp::kDesignWidth;
constexpr float kCoverInBy = -GameApp::kDesignWidth;
constexpr float kCoverOutTo = -1200.0f;
constexpr float kPictureStartX = 1600.0f;
constexpr float kPictureInBy = -1200.0f;
constexpr float kPictureOutTo = -1600.0f;
constexpr const char* kWipePicture = "Tile/xingde.png";

constexpr int kDecorationDepth = -1;
constexpr float kMapStartX = 50.0f;
constexpr int kStandWithGun = 1;

// The goal marker: two frames of 147 x 63 bobbing to the right, 240 points before the map's end.
constexpr const char* kWinMarkFrames = "Animation/winmark/";
constexpr int kWinMarkFrameCount = 2;
constexpr float kWinMarkFrameSeconds = 0.1f;
constexpr float kWinMarkFromEnd = 240.0f;
constexpr float kWinMarkY = 300.0f;
constexpr int kWinMarkDepth = 5;
constexpr float kWinMarkSwing = 60.0f;
constexpr float kWinMarkOutSeconds = 0.2f;
constexpr float kWinMarkBackSeconds = 1.0f;

constexpr float kScreenWidth = GameApp::kDesignWidth;  // maps are counted in screens

float WindowScaleX() {
    return engine::Director::getInstance().getWinSize().width / GameApp::kDesignWidth;
}

template <typename T>
void RemoveNode(T*& node) {
    if (node)
        node->removeFromParent();
    node = nullptr;
}

// Null a reference to a node that goes away with `map`.
void ForgetIfInside(const engine::Node* map, engine::Node*& node) {
    if (node && map && map->isAncestorOf(node))
        node = nullptr;
}

}  // namespace

bool CGameControler::SwitchMapStart() {
    if (m_bSwitching)
        return false;
    m_bSwitching = true;
    ++m_iSubMap;
    // The last map: the switch flag stays set, so every later call answers false at once.
    if (m_iSubMap >= m_iSubMapCount)
        return false;

    m_bPause = true;
    engine::Node* parent = m_pScene ? static_cast<engine::Node*>(m_pScene) : this;
    const float sx = WindowScaleX();

    engine::ColorLayer* cover = engine::ColorLayer::create(
        engine::Color4B{0, 0, 0, 255}, GameApp::kDesignWidth, GameApp::kDesignHeight);
    GameApp::ScaleToWindow(cover);
    cover->setPosition(kCoverStartX * sx, 0.0f);
    cover->runAction(engine::MoveBy::create(kWipeSeconds, {kCoverInBy * sx, 0.0f}));
    parent->addChild(cover, kWipeDepth, engine::Node::kInvalidTag);
    m_pSwitchCover = cover;

    engine::Sprite* picture = engine::Sprite::create(kWipePicture);
    GameApp::ScaleToWindow(picture);
    picture->setPosition(kPictureStartX * sx, 0.0f);
    picture->runAction(engine::Sequence::create({
        engine::MoveBy::create(kWipeSeconds, {kPictureInBy * sx, 0.0f}),
        engine::DelayTime::create(kWipeHoldSeconds),
        engine::CallFunc::create([this] { SwitchMap(); }),
    }));
    parent->addChild(picture, kWipeDepth, engine::Node::kInvalidTag);
    m_pSwitchPicture = picture;
    return true;
}

void CGameControler::SwitchMap() {
    // 1. Everything that lived on the old map goes.
    for (auto& monster : m_vMonster) {
        RemoveNode(monster->m_pArmature);
        RemoveNode(monster->m_pBloodBack);
        RemoveNode(monster->m_pBloodBar);
        RemoveNode(monster->m_pBurn);
        RemoveNode(monster->m_pEffect);
        RemoveNode(monster->m_pRock);
        RemoveNode(monster->m_pRockMark);
        RemoveNode(monster->m_pPart1);
        RemoveNode(monster->m_pPart2);
        RemoveNode(monster->m_pPart3);
    }
    m_vMonster.clear();
    for (auto& item : m_vItem) {
        RemoveNode(item->m_pSprite);
        RemoveNode(item->m_pFlash);
    }
    m_vItem.clear();
    // The flame is one of the shots; its node is usually that shot's sprite, removed once.
    engine::Node* flame = m_pFireNode;
    m_pFireNode = nullptr;
    m_pFireAttack = nullptr;
    for (auto& attack : m_vAttack) {
        if (attack->m_pSprite == flame)
            flame = nullptr;
        RemoveNode(attack->m_pSprite);
    }
    m_vAttack.clear();
    RemoveNode(flame);
    RemoveNode(m_pSmoke);
    m_pSmoke = nullptr;
    GrenadeOver();  // a grenade out (flying or exploding) goes with the map
    for (auto& shell : m_vShells) RemoveNode(shell->m_pSprite);
    m_vShells.clear();
    for (auto& chopper : m_vMonsterAttack) RemoveNode(chopper->m_pSprite);
    m_vMonsterAttack.clear();
    // The pick-up flash and the poison bubbles are the old map's too; their ends never come.
    GetItemEffectOver();
    CallBackInPrison();
    if (m_pHero)
        m_pHero->ClearMonster(false);

    // 2. The hero leaves the old map standing.
    if (m_pHero) {
        m_pHero->RunAction(m_iWeaponSlot == 1 ? kStandWithGun : m_aMeleeAction[0], 0);
        m_pHero->RemoveHero();
    }

    // 3. The next map and its decoration.
    char file[48];
    if (m_pFrontground) {
        // Effects still showing on the old map go with it; forget them rather than keep
        // pointers to nodes that no longer exist.
        const engine::Node* oldMap = m_pFrontground->GetTileMap();
        ForgetIfInside(oldMap, m_pWinMark);
        ForgetIfInside(oldMap, m_pHealBack);
        ForgetIfInside(oldMap, m_pHealFront);
        ForgetIfInside(oldMap, m_pHealParticle);
        ForgetIfInside(oldMap, m_pGetItemEffect);
        ForgetIfInside(oldMap, m_pReviveNode);
        ForgetIfInside(oldMap, m_pRelifeEffect);
        m_pBloodArray.clear();  // the splashes go with the old map

        RemoveNode(m_pMapJg);
        std::snprintf(file, sizeof file, "Tile/%d_%djg.tmx", m_iLevel, m_iSubMap);
        m_pMapJg = engine::TMXTiledMap::create(file);
        m_pMapJg->setPosition(0.0f, 0.0f);
        m_pFrontground->addChild(m_pMapJg, kDecorationDepth, engine::Node::kInvalidTag);
        std::snprintf(file, sizeof file, "Tile/%d_%d.tmx", m_iLevel, m_iSubMap);
        m_pFrontground->ChangeMap(file);
        m_iMapNums = m_pFrontground->GetMapNums();
        m_iMapWidth = m_iMapNums * static_cast<int>(kScreenWidth);
    }

    // 4. The hero on the new map, at its left end.
    if (m_pHero) {
        m_pHero->CreateHero();
        m_pHero->ChangeWeapon(m_aWeapon[0]);
        m_pHero->ChangeWeapon(m_aWeapon[1]);
    }
    m_fHeroX = kMapStartX;
    m_fHeroScreenX = kMapStartX;
    SetLocation();

    // 5. The last map of a stage that ends at the map's end shows where it ends.
    const bool lastMap = m_iSubMap == m_iSubMapCount - 1;
    const bool endsAtMapEnd = m_iLevelType != kLevelTypeBoss && m_iLevelType != kLevelTypeTimed &&
                              m_iLevelType != kLevelTypeCompanion &&
                              m_iLevelType != kLevelTypeDistance;
    if (lastMap && m_iLevel >= 0 && m_iLevel <= 48 && endsAtMapEnd)
        CreateWinMark();

    // 6. The wipe slides out to the left.
    const float sx = WindowScaleX();
    if (m_pSwitchCover) {
        m_pSwitchCover->runAction(engine::MoveTo::create(
            kWipeSeconds, {kCoverOutTo * sx, m_pSwitchCover->getPositionY()}));
    }
    if (m_pSwitchPicture) {
        m_pSwitchPicture->runAction(engine::Sequence::create({
            engine::MoveTo::create(kWipeSeconds,
                                   {kPictureOutTo * sx, m_pSwitchPicture->getPositionY()}),
            engine::CallFunc::create([this] { SwitchMapEnd(); }),
        }));
    } else {
        SwitchMapEnd();
    }
}

void CGameControler::SwitchMapEnd() {
    m_bRunOut = false;
    m_bPause = false;
    m_bSwitching = false;
    if (m_pSwitchCover)
        m_pSwitchCover->stopAllActions();
    if (m_pSwitchPicture)
        m_pSwitchPicture->stopAllActions();
    RemoveNode(m_pSwitchCover);
    RemoveNode(m_pSwitchPicture);
}

void CGameControler::CreateWinMark() {
    RemoveNode(m_pWinMark);
    if (!m_pFrontground || !m_pFrontground->GetTileMap())
        return;
    engine::Sprite* mark = engine::Sprite::create();
    common::RunNewAnimation(mark, kWinMarkFrames, kWinMarkFrameCount,
                            engine::Rect(0.0f, 0.0f, 147.0f, 63.0f), true, false,
                            kWinMarkFrameSeconds);
    mark->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::MoveBy::create(kWinMarkOutSeconds, {kWinMarkSwing, 0.0f}),
        engine::MoveBy::create(kWinMarkBackSeconds, {-kWinMarkSwing, 0.0f}),
    })));
    mark->setAnchorPoint({0.0f, 0.5f});
    mark->setPosition(static_cast<float>(m_iMapNums) * kScreenWidth - kWinMarkFromEnd, kWinMarkY);
    mark->setVisible(false);
    m_pFrontground->GetTileMap()->addChild(mark, kWinMarkDepth, engine::Node::kInvalidTag);
    m_pWinMark = mark;
}
