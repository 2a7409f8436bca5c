// The hero's death and revival: the panel that offers giving up, reviving for medals or reviving
// with full supplies; the revival itself (back on the last safe ground with full health, the
// screen shaking, the monsters nearby struck) and its animation. A level can be revived any
// number of times; giving up loses it.

#include <algorithm>
#include <cmath>
#include <vector>

#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/MonsterTable.h"
#include "classes/WeaponTable.h"
#include "classes/common.h"
#include "engine/armature/Armature.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

namespace {

constexpr engine::Color4B kDimColour{20, 20, 20, 230};
constexpr int kDimDepth = 29;
constexpr int kDimTag = 194;
constexpr engine::Point kClosePosition{680.0f, 411.0f};
constexpr float kCloseScale = 0.8f;
constexpr int kPanelDepth = 31;
constexpr int kPictureTag = 198;
constexpr int kFrameTag = 199;
constexpr engine::Point kPanelCentre{400.0f, 240.0f};
constexpr int kChoiceDepth = 32;
constexpr int kChoiceTag = 197;
constexpr engine::Point kMedalButton{250.0f, 94.0f};
constexpr engine::Point kSupplyButton{560.0f, 94.0f};
constexpr int kPanelTags[] = {kDimTag, kChoiceTag, kPictureTag, kFrameTag};

constexpr int kDeadDepth = 10;
constexpr int kGunDeath = 13;

constexpr int kSupplyGrenades = 10;
constexpr int kSupplyHealBoxes = 3;
constexpr int kSupplyPacks = 10;

constexpr int kRevivalShake = 20;
constexpr float kScreenHalf = 400.0f;
constexpr float kScreenWidth = 800.0f;
constexpr float kRelifeMovieDelay = 0.1f;
constexpr float kInViewX = 420.0f;
constexpr float kInViewY = 480.0f;
constexpr float kOuterX = 800.0f;
constexpr float kOuterY = 600.0f;
constexpr int kRevivalStrike = 500;
constexpr int kBlastKind = 2;
constexpr int kNeverStruckAbove = 200000;
constexpr int kRockKind = 4;

constexpr float kFrameDelay = 0.1f;
constexpr engine::Rect kRelifeRect{0.0f, 0.0f, 325.0f, 480.0f};
constexpr int kRelifeFrames = 13;
constexpr engine::Point kRelifeAnchor{0.5f, 0.13f};
constexpr engine::Rect kWaveRect{0.0f, 0.0f, 800.0f, 480.0f};
constexpr int kWaveFrames = 10;
constexpr engine::Point kWaveAnchor{0.5f, 0.2f};
constexpr int kWaveDepth = 4;

}  // namespace

void CGameControler::ShowRelifePanel() {
    if (m_bDialog)
        return;
    m_bDialog = true;
    addChild(engine::ColorLayer::create(kDimColour, kScreenWidth, 480.0f), kDimDepth, kDimTag);

    engine::Sprite* frame = engine::Sprite::create("sell/di2.png");
    frame->setPosition(kPanelCentre);
    addChild(frame, kPanelDepth, kFrameTag);
    engine::Sprite* picture = engine::Sprite::create("sell/8/tu.png");
    picture->setPosition(kPanelCentre);
    addChild(picture, kPanelDepth, kPictureTag);

    engine::MenuItemImage* medals =
        engine::MenuItemImage::create("sell/8/chongsheng.png", "sell/8/chongsheng2.png",
                                      [this](engine::Node*) { RelifeWithMedals(); });
    medals->setPosition(kMedalButton);
    engine::MenuItemImage* supplies = engine::MenuItemImage::create(
        "sell/8/fuhuo.png", "sell/8/fuhuo2.png", [this](engine::Node*) { RelifeWithSupplies(); });
    supplies->setPosition(kSupplyButton);
    // The close button on the frame's corner gives up. It shares the choices' menu, which is
    // drawn over the frame, so the menu keys reach it too (up from the revivals); the menu is
    // modal because the buttons under the panel (the pause, the controls) must not be reached
    // through it.
    engine::MenuItemImage* close = engine::MenuItemImage::create(
        "sell/guan.png", "sell/guan.png", [this](engine::Node*) { RelifeGiveUp(); });
    close->setPosition(kClosePosition);
    close->setScale(kCloseScale);
    engine::Menu* choices = engine::Menu::create({medals, supplies, close});
    choices->setPosition(0.0f, 0.0f);
    choices->setFocusModal(true);
    addChild(choices, kChoiceDepth, kChoiceTag);
}

void CGameControler::CloseRelifePanel() {
    m_bDialog = false;
    for (int tag : kPanelTags) {
        if (getChildByTag(tag) != nullptr)
            removeChildByTag(tag);
    }
}

void CGameControler::RelifeGiveUp() {
    if (m_bMedalShow)
        return;
    CloseRelifePanel();
    GameApp::AudioPlayEffect("MS/Sound/EfHeroDead.mp3");
    m_bDead = true;
    engine::Armature* hero = m_pHero->GetArmature();
    if (hero != nullptr && hero->getParent() != nullptr)
        hero->getParent()->reorderChild(hero, kDeadDepth);
    m_pHero->RunAction(m_iWeaponSlot == 1 ? kGunDeath : m_iMeleeDie, 0);
    m_pHero->PauseMonster();
    scheduleOnce(
        "Lose", [this](float) { Lose(); }, 0.0f);
}

void CGameControler::RelifeWithMedals() {
    if (GameApp::s_Medal < kRelifeMedals)
        return;
    GameApp::s_Medal -= kRelifeMedals;
    GameApp::SaveMedal();
    Relife();
    ShowScore();
    DeadCheck();
    CloseRelifePanel();
}

void CGameControler::RelifeWithSupplies() {
    GameApp::s_GrenadeNum = kSupplyGrenades;
    GameApp::s_Healbox = kSupplyHealBoxes;
    m_iGrenadeNum = kSupplyGrenades;
    m_iHealBoxNum = kSupplyHealBoxes;
    const int pack = WeaponCatalogue::BulletPack(GameApp::s_WeaponUse[1]);
    m_iBulletNum = std::min(m_iBulletNum + kSupplyPacks * pack, WeaponCatalogue::kMaxBullets);
    Relife();
    ShowHealBox();
    ShowScore();
    DeadCheck();
    CloseRelifePanel();
}

void CGameControler::Relife() {
    // 1, 2. Full health on the last safe ground; the screen shakes.
    m_iHurt = 0;
    m_iShake = kRevivalShake;
    m_iBlood = 100;
    m_fHeroX = m_fSafeX;
    m_fHeroY = m_fSafeY;
    // 3. The view: the hero keeps his place near the map's ends, else the screen's middle.
    if (!m_bCameraFollow) {
        const float mapWidth = static_cast<float>(m_iMapNums) * kScreenWidth;
        if (m_fHeroX < kScreenHalf)
            m_fHeroScreenX = m_fHeroX;
        else if (m_fHeroX > mapWidth - kScreenHalf)
            m_fHeroScreenX = m_fHeroX + kScreenWidth - mapWidth;
        else
            m_fHeroScreenX = kScreenHalf;
    }
    // 4.
    m_fSpeedY = 0.0f;
    scheduleOnce(
        "RelifeMovie", [this](float dt) { RelifeMovie(dt); }, kRelifeMovieDelay);
    // 5. The monsters around the revival point are struck; in companion levels all of them.
    // A strike may take records out of the list, so the pass works on the ones still in it.
    std::vector<MonsterInfomation*> monsters;
    monsters.reserve(m_vMonster.size());
    for (const auto& m : m_vMonster) monsters.push_back(m.get());
    for (MonsterInfomation* m : monsters) {
        if (m_vMonster.empty())
            break;
        const bool listed = std::any_of(m_vMonster.begin(), m_vMonster.end(),
                                        [m](const auto& r) { return r.get() == m; });
        if (!listed || !m->m_bLive || (m->m_iType == kRockKind && m->m_bFalling) ||
            m->m_pArmature == nullptr)
            continue;
        const float dx = std::fabs(m->m_fX - m_fHeroX + m_fHeroScreenX - kScreenHalf);
        const float dy = std::fabs(m->m_fY - m_fHeroY);
        bool strike = true;
        if (dx < kInViewX && dy < kInViewY) {
            m->m_pArmature->setVisible(true);
        } else {
            m->m_pArmature->setVisible(false);
            strike = (dx < kOuterX && dy < kOuterY) || m_iLevelType == kLevelTypeCompanion;
        }
        if (strike && m->m_iBlood <= kNeverStruckAbove)
            MonsterBeAttack(m, kRevivalStrike, kBlastKind);
    }
}

void CGameControler::RelifeMovie(float) {
    CallBackRemoveSelfRelife();
    engine::Armature* hero = m_pHero->GetArmature();
    engine::Node* parent = hero != nullptr ? hero->getParent() : nullptr;
    if (parent == nullptr)
        return;
    engine::Sprite* effect = engine::Sprite::create("Animation/relife/1.png");
    effect->setAnchorPoint(kRelifeAnchor);
    effect->setPosition(m_fHeroX, m_fHeroY);
    parent->addChild(effect, hero->getZOrder() - 1);
    m_pRelifeEffect = effect;
    common::RunNewAnimation(effect, "Animation/relife/", kRelifeFrames, kRelifeRect, false, false,
                            kFrameDelay, [this](engine::Node*) { CallBackRemoveSelfRelife(); });
    // The wave over the whole screen, centred in map points.
    PlayEffectOnce(parent, kWaveDepth, {m_fHeroX + kScreenHalf - m_fHeroScreenX, m_fHeroY},
                   "Animation/skill/4/", kWaveFrames, kWaveRect, kWaveAnchor);
}

void CGameControler::CallBackRemoveSelfRelife() {
    if (m_pRelifeEffect == nullptr)
        return;
    CallBackRemoveSelf(m_pRelifeEffect);
    m_pRelifeEffect = nullptr;
}
