// Damage to the hero and the frame's death test: BeAttack takes health with its feedback (sound,
// red flash, shaking portrait, a blood splash), DeadCheck shows the health, spends a heal box when
// the hero would die, opens the revival panel on death or a fall out of the map, loses the level
// when the companion dies, and keeps the portrait and the low-health warning in step with the
// health. There is no invulnerability: every hit takes health, but the feedback plays at most
// once a frame.

#include <algorithm>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/ControlButtons.h"
#include "classes/ccbControlMenu.h"
#include "classes/common.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/ParticleSystem.h"

namespace {

constexpr int kHurtRecentFrames = 300;
constexpr float kFlash = 0.1f;
constexpr int kShakeTextures = 4;
constexpr float kShakeDelay = 0.05f;
constexpr unsigned kShakeTimes = 2;

constexpr int kSplashDepth = 5;
constexpr float kSplashFade = 2.0f;
constexpr float kHeroHeight = 88.0f;

constexpr float kHealReach = 33.0f;
constexpr engine::Point kHealAnchor{0.59f, 0.18f};
constexpr engine::Rect kHealRect{0.0f, 0.0f, 226.0f, 235.0f};
constexpr int kHealBackFrames = 9;
constexpr int kHealFrontFrames = 11;
constexpr int kHealBackDepth = 3;
constexpr int kHealFrontDepth = 4;
constexpr int kHealParticleDepth = 6;
constexpr float kHealParticleTime = 1.5f;
constexpr int kHealButtonFrames = 20;
constexpr float kFrameDelay = 0.1f;

constexpr int kFullHealth = 100;
constexpr float kFallenBelow = -200.0f;
constexpr int kHeadFrameTag = 200;  // 200..203
constexpr int kLowHealth = 34;
constexpr int kLowWarningPause = 70;
constexpr int kCompanionDeath = 2;

int RandomBelow(int n) {
    return engine::Random::shared().nextBelow(n);
}

// The portrait frame for the health: full, lightly, badly, nearly dead.
int HeadFrame(int blood) {
    if (blood >= kFullHealth)
        return 0;
    if (blood >= 79)
        return 1;
    if (blood >= 35)
        return 2;
    return 3;
}

}  // namespace

void CGameControler::BeAttack(int damage) {
    m_iBeAttackTotal += damage;
    // 1. A fresh hit, or the first of this frame, sounds and shows; later ones in the frame are
    // silent.
    bool feedback = false;
    if (m_iHurtRecent == 0) {
        GameApp::AudioPlayEffect("MS/Sound/EfBeAttacked2.mp3");
        m_iHurtRecent = kHurtRecentFrames;
        feedback = true;
    } else if (m_bHurtSoundFree) {
        GameApp::AudioPlayEffect("MS/Sound/EfBeAttacked.mp3");
        feedback = true;
    }
    // 2. The red flash and the shaking portrait.
    if (feedback) {
        m_bHeadShaking = true;
        m_bHurtSoundFree = false;
        if (m_pBloodScreen != nullptr) {
            m_pBloodScreen->stopAllActions();
            m_pBloodScreen->runAction(engine::Sequence::create(
                {engine::FadeIn::create(kFlash), engine::FadeOut::create(kFlash),
                 engine::FadeIn::create(kFlash), engine::FadeOut::create(kFlash)}));
        }
        if (m_pHeadShake != nullptr) {
            m_pHeadShake->stopAllActions();
            m_pHeadShake->setVisible(true);
            engine::Animation* shake =
                common::CreateAnimationFrame(m_aHeadTexture2.data(), kShakeTextures, kShakeDelay);
            m_pHeadShake->runAction(engine::Sequence::create(
                {engine::Repeat::create(engine::Animate::create(shake), kShakeTimes),
                 engine::CallFunc::create([this] { HeadShakeOver(); })}));
        }
    }
    // 3. Always: the hit counts against the no-hit goal, ends the combo and takes health.
    m_bNoHit = false;
    m_iCombo = 0;
    m_bComboShow = false;
    m_iBlood -= damage;
    if (m_pFrontground == nullptr)
        return;
    engine::Sprite* splash =
        engine::Sprite::create(common::Format("tu4/blood%d.png", RandomBelow(2) + 1));
    splash->setRotation(static_cast<float>(RandomBelow(360)));
    splash->setScale(0.5f + static_cast<float>(RandomBelow(50)) / 100.0f);
    const float x = m_fHeroX + static_cast<float>(RandomBelow(50) - 25);
    const float y = m_fHeroY + kHeroHeight + static_cast<float>(RandomBelow(50));
    splash->setPosition(x, y);
    m_pFrontground->GetTileMap()->addChild(splash, kSplashDepth);
    m_pBloodArray.emplace_back(splash);
    splash->runAction(
        engine::Sequence::create({engine::FadeOut::create(kSplashFade),
                                  engine::CallFunc::create([this] { BloodRemove(); })}));
}

void CGameControler::DeadCheck() {
    // 1.
    if (m_bDead)
        return;
    // 2. The health display and the warning's pause.
    m_iBlood = std::min(m_iBlood, kFullHealth);
    if (m_pControlMenu != nullptr)
        m_pControlMenu->ShowBlood(m_iBlood);
    if (m_iLowBloodTime > 0)
        --m_iLowBloodTime;

    // 3. A heal box saves the hero whenever the health is gone.
    if (m_iBlood <= 0 && m_iHealBoxNum > 0) {
        GameApp::AudioPlayEffect("MS2/heal.mp3");
        for (engine::Node** effect : {&m_pHealBack, &m_pHealFront, &m_pHealParticle}) {
            if (*effect != nullptr) {
                CallBackRemoveSelf(*effect);
                *effect = nullptr;
            }
        }
        // The "fewer heal boxes" star goal counts this use too.
        CountHealBoxUse(true);
        engine::TMXTiledMap* map = m_pFrontground->GetTileMap();
        engine::Sprite* back = engine::Sprite::create();
        back->setAnchorPoint(kHealAnchor);
        back->setPosition(m_fHeroX + kHealReach * m_fFace - kHealReach, m_fHeroY);
        back->setScaleX(m_fFace);
        map->addChild(back, kHealBackDepth);
        m_pHealBack = back;
        common::RunNewAnimation(back, "Animation/heal/hou/", kHealBackFrames, kHealRect, false,
                                false, kFrameDelay, [this](engine::Node*) { HealEffectOver1(); });
        engine::Sprite* front = engine::Sprite::create();
        front->setAnchorPoint(kHealAnchor);
        front->setPosition(m_fHeroX, m_fHeroY);
        front->setScaleX(m_fFace);
        map->addChild(front, kHealFrontDepth);
        m_pHealFront = front;
        common::RunNewAnimation(front, "Animation/heal/qian/", kHealFrontFrames, kHealRect, false,
                                false, kFrameDelay, [this](engine::Node*) { HealEffectOver2(); });
        // The tutorial's last box is never used up.
        if (!(m_iLevelType == kLevelTypeTutorial && m_iHealBoxNum == 1))
            --m_iHealBoxNum;
        m_iBlood = kFullHealth;
        m_pButton[ControlButtons::kHeal] = kHealButtonFrames;
        if (m_iInPrison > 0)
            m_iInPrison = 0;
        ShowHealBox();
        return;
    }

    // 4. Death below zero health (exactly 0 is still alive) or out of the map's bottom; the
    // companion's death loses the level.
    if (m_iBlood < 0 || m_fHeroY < kFallenBelow) {
        ShowRelifePanel();
        return;
    }
    if (m_iLevelType == kLevelTypeCompanion && m_iHostageHp < 1) {
        m_bPause = true;
        m_bDead = true;
        m_pHero->PauseMonster();
        scheduleOnce(
            "Lose", [this](float) { Lose(); }, 0.0f);
        if (m_pVIPArmature != nullptr)
            m_pVIPArmature->play(kCompanionDeath, 0, 0, engine::Loop::Once);
        m_iVIPHurt = -1;
        return;
    }

    // 5. The portrait by health (none while the hit portrait shakes) and the warning.
    const int shown = m_bHeadShaking ? -1 : HeadFrame(m_iBlood);
    for (int k = 0; k < 4; ++k) {
        if (engine::Node* frame = getChildByTag(kHeadFrameTag + k))
            frame->setVisible(k == shown);
    }
    if (m_iBlood <= kLowHealth && m_iLowBloodTime == 0) {
        GameApp::AudioPlayEffect("MS/Sound/EfBloodLess.mp3");
        m_iLowBloodTime = m_iBlood + kLowWarningPause;
    }
}

void CGameControler::ShowHealBox() {
    RefreshHealIcons();
}

void CGameControler::CallBackRemoveSelf2(engine::Node* node) {
    ShowHealBox();
    CallBackRemoveSelf(node);
}

void CGameControler::HeadShakeOver() {
    if (m_pHeadShake != nullptr)
        m_pHeadShake->setVisible(false);
    m_bHeadShaking = false;
}

void CGameControler::BloodRemove() {
    if (m_pBloodArray.empty())
        return;
    common::RemoveNode(m_pBloodArray.front().get());
    m_pBloodArray.erase(m_pBloodArray.begin());
}

void CGameControler::HealEffectOver1() {
    if (m_pHealBack == nullptr)
        return;
    CallBackRemoveSelf(m_pHealBack);
    m_pHealBack = nullptr;
}

void CGameControler::HealEffectOver2() {
    if (m_pHealFront != nullptr) {
        CallBackRemoveSelf(m_pHealFront);
        m_pHealFront = nullptr;
    }
    engine::ParticleSystem* particle =
        engine::ParticleSystem::create("Animation/heal/jiaxue.plist");
    particle->setPosition(m_fHeroX, m_fHeroY + kHeroHeight);
    m_pFrontground->GetTileMap()->addChild(particle, kHealParticleDepth);
    m_pHealParticle = particle;
    scheduleOnce(
        "HealParticleOver", [this](float dt) { HealParticleOver(dt); }, kHealParticleTime);
}

void CGameControler::HealParticleOver(float) {
    if (m_pHealParticle == nullptr)
        return;
    CallBackRemoveSelf(m_pHealParticle);
    m_pHealParticle = nullptr;
}
