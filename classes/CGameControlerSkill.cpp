// The heroes' skills: the gauge that shows ready when full, the cut-in after a launch, the effect
// of each hero's skill (thunder, plant, bot) while the main loop stands still, the strike of 3100
// on every monster in the activity window, and the ending that may refill the gauge from a spare
// charge.
//
// A launch (the skill button, CGameControlerMove.cpp) pauses the level (m_bPause) and sends a
// picture flying down; its end calls SkillStart, which plays the cut-in; the cut-in's end lifts
// the pause; the next frame's SkillCheck begins the effect (m_bSkillShow), whose steps are
// one-shot timers of the controller. m_iSkillRun stays 1 from the launch to the ending.

#include <algorithm>
#include <cmath>
#include <string>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/ControlButtons.h"
#include "classes/MonsterTable.h"
#include "classes/ccbSkillLayer.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ProgressBar.h"

using namespace ControlButtons;

namespace {

constexpr int kSkillEnergyFull = 100;
constexpr float kFrameDelay = 0.1f;

// The cut-in.
constexpr int kSkillLayerDepth = 17;
constexpr int kSkillLayerTag = 54;

// The gauge, its fill, the ready animation and the sparkle.
constexpr int kGaugeTag = kReleasedTag + kSkillGauge;  // 28
constexpr int kGaugeFillTag = 888;
constexpr int kReadyTag = 39;
constexpr int kReadyDepth = 9;
constexpr int kReadyFrames = 6;
constexpr engine::Rect kReadyRect{0.0f, 0.0f, 89.0f, 74.0f};
constexpr engine::Point kSparklePosition{383.0f, 440.0f};
constexpr int kSparkleFrames = 4;
constexpr engine::Rect kSparkleRect{0.0f, 0.0f, 76.0f, 93.0f};
constexpr int kFullSparkleDepth = 11;
constexpr int kPulseSparkleDepth = 9;
constexpr int kPulseEvery = 199;  // the pulse comes when the count was above this
constexpr float kPulseScale = 1.1f;
constexpr float kPulseTime = 0.1f;
constexpr unsigned kPulseTimes = 3;
constexpr int kRopeDepth = 1;
constexpr int kBadgeLabelTag = 888;

// The effects: in the tile map, over the hero and the monsters.
constexpr int kEffectDepth = 4;
constexpr int kPlantBurstDepth = 3;
constexpr int kShake = 150;
constexpr float kShakeX = 10.0f;
constexpr float kScreenMiddle = 400.0f;
constexpr engine::Point kColumnAnchor{0.45f, 0.1f};
constexpr engine::Point kFigureAnchor{0.55f, 0.15f};
constexpr engine::Point kBurstAnchor{0.5f, 0.2f};
constexpr engine::Point kLightningAnchor{0.5f, 0.0f};
constexpr engine::Point kBeamAnchor{0.5f, 0.05f};
constexpr engine::Rect kColumnRect{0.0f, 0.0f, 319.0f, 548.0f};
constexpr engine::Rect kThunderFigureRect{0.0f, 0.0f, 110.0f, 128.0f};
constexpr engine::Rect kLightningRect{0.0f, 0.0f, 182.0f, 480.0f};
constexpr engine::Rect kVineRect{0.0f, 0.0f, 232.0f, 266.0f};
constexpr engine::Rect kBeamRect{0.0f, 0.0f, 194.0f, 480.0f};
constexpr engine::Rect kPlantFigureRect{0.0f, 0.0f, 101.0f, 118.0f};
constexpr engine::Rect kThornRect{0.0f, 0.0f, 126.0f, 206.0f};
constexpr engine::Rect kSweepRect{0.0f, 0.0f, 800.0f, 480.0f};
constexpr float kVineScale = 0.7f;
constexpr float kThornScale = 1.4f;
constexpr float kThornDelay = 0.05f;
constexpr int kThornRaise = 2;
constexpr float kPlantBurstDelay = 0.05f;
constexpr int kHurtBlend = 10;
constexpr int kBotMovement = 20;  // the armature's movement; the hero's action 21
constexpr int kBotAction = 21;
constexpr int kBotFrames = 40;

// Seconds between the steps of each skill.
constexpr float kThunderRise = 0.3f;
constexpr float kThunderCast = 0.4f;
constexpr float kThunderHold = 2.0f;
constexpr float kPlantRise = 0.5f;
constexpr float kPlantHold = 1.2f;
constexpr float kBotRise = 0.5f;
constexpr float kBotHold = 1.1f;

// The strike.
constexpr int kStrikeDamage = 3100;
constexpr int kShotDamage = 1;
constexpr int kBlastDamage = 2;

// The activity window around the screen's middle.
constexpr float kViewX = 420.0f;
constexpr float kViewY = 480.0f;
constexpr float kOuterX = 800.0f;
constexpr float kOuterY = 600.0f;

// Whether a monster takes part in a skill, showing or hiding it as the activity window says: the
// dead, rocks still falling and monsters without a body never do; one out of the window is hidden.
bool TakesPart(const CGameControler& game, MonsterInfomation& m) {
    if (!m.m_bLive || (m.m_iType == 4 && m.m_bFalling) || m.m_pArmature == nullptr)
        return false;
    const float s = std::fabs(m.m_fX - game.m_fHeroX + game.m_fHeroScreenX - kScreenMiddle);
    const float t = std::fabs(m.m_fY - game.m_fHeroY);
    const bool inView = s < kViewX && t < kViewY;
    const bool outer =
        (s < kOuterX && t < kOuterY) || game.m_iLevelType == CGameControler::kLevelTypeCompanion;
    if (!inView && !outer) {
        m.m_pArmature->setVisible(false);
        return false;
    }
    m.m_pArmature->setVisible(inView);
    return true;
}

// A sprite of the effect in the tile map at the hero's feet.
engine::Sprite* EffectSprite(CGameControler& game, const char* picture, engine::Point anchor,
                             engine::Point at, int depth) {
    engine::Sprite* sprite =
        picture != nullptr ? engine::Sprite::create(picture) : engine::Sprite::create();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    game.m_pFrontground->GetTileMap()->addChild(sprite, depth);
    return sprite;
}

// A sprite beside a monster's body, in the body's parent at the body's depth.
engine::Sprite* BesideBody(const MonsterInfomation& m, const char* picture, engine::Point anchor) {
    engine::Node* parent = m.m_pArmature->getParent();
    if (parent == nullptr)
        return nullptr;
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(m.m_fX, m.m_fY);
    parent->addChild(sprite, m.m_pArmature->getZOrder());
    return sprite;
}

void RemoveSprite(engine::Sprite*& sprite) {
    if (sprite == nullptr)
        return;
    sprite->stopAllActions();
    sprite->removeFromParent();
    sprite = nullptr;
}

engine::ActionInterval* Pulse() {
    return engine::Repeat::create(
        engine::Sequence::create({engine::ScaleTo::create(kPulseTime, kPulseScale),
                                  engine::ScaleTo::create(kPulseTime, 1.0f)}),
        kPulseTimes);
}

}  // namespace

// ---- the cut-in --------------------------------------------------------------------------------

void CGameControler::CreateSkillLayer() {
    m_pSkillLayer = ccbSkillLayer::Create(this);
    m_pSkillLayer->setPosition(0.0f, 0.0f);
    m_pSkillLayer->setVisible(false);
    addChild(m_pSkillLayer, kSkillLayerDepth, kSkillLayerTag);
}

void CGameControler::SkillStart() {
    if (m_pSkillFly != nullptr) {
        m_pSkillFly->stopAllActions();
        m_pSkillFly->removeFromParent();
        m_pSkillFly = nullptr;
    }
    if (m_pFireNode != nullptr)
        m_pFireNode->pauseSchedulerAndActions();
    if (m_pSkillLayer == nullptr) {
        m_bPause = false;  // no cut-in to wait for: the effect begins on the next frame
        return;
    }
    m_pSkillLayer->setVisible(true);
    switch (GameApp::s_HeroType) {
        case 1:
            m_pSkillLayer->Appear2();
            break;
        case 2:
            m_pSkillLayer->Appear3();
            break;
        default:
            m_pSkillLayer->Appear();
            break;
    }
}

// ---- the gauge ---------------------------------------------------------------------------------

namespace {

void PlaySparkle(CGameControler& game, int depth) {
    game.PlayEffectOnce(&game, depth, kSparklePosition, "Animation/skill/3/", kSparkleFrames,
                        kSparkleRect);
}

}  // namespace

void CGameControler::SkillFullCheck() {
    if (m_iSkillEnergy < kSkillEnergyFull)
        return;
    m_iSkillEnergy = kSkillEnergyFull;
    m_iSkillPulse = 0;
    PlaySparkle(*this, kFullSparkleDepth);
    if (getChildByTag(kReadyTag) == nullptr) {
        engine::Sprite* ready = engine::Sprite::create("tu4/skill/1.png");
        ready->setPosition(kButtons[kSkill].x, kButtons[kSkill].y);
        addChild(ready, kReadyDepth, kReadyTag);
        common::RunNewAnimation(ready, "tu4/skill/", kReadyFrames, kReadyRect, true, false,
                                kFrameDelay);
    }
    if (engine::Node* button = getChildByTag(kReleasedTag + kSkill))
        button->setVisible(true);
}

bool CGameControler::SkillCheck() {
    // 1. The ready pulse, every 201 frames of a full gauge.
    if (m_iSkillEnergy == kSkillEnergyFull && m_iSkillPulse++ > kPulseEvery) {
        m_iSkillPulse = 0;
        engine::Node* gauge = getChildByTag(kGaugeTag);
        engine::Node* fill = gauge != nullptr ? gauge->getChildByTag(kGaugeFillTag) : nullptr;
        if (fill != nullptr) {
            for (engine::Node* node : {fill, gauge}) {
                node->stopAllActions();
                node->runAction(Pulse());
            }
            PlaySparkle(*this, kPulseSparkleDepth);
        }
    }
    // 2. The fill.
    if (m_pSkillBar != nullptr)
        m_pSkillBar->setPercentage(static_cast<float>(m_iSkillEnergy));
    // 3, 4. A launched skill whose cut-in has ended begins its effect.
    if (m_iSkillRun == 0)
        return false;
    m_bSkillShow = true;
    const engine::Point hero{m_fHeroX, m_fHeroY};
    switch (GameApp::s_HeroType) {
        case 1:
            GameApp::AudioPlayEffect("MS4/skillstart.mp3");
            m_pSkillBurst = EffectSprite(*this, nullptr, kBurstAnchor, hero, kPlantBurstDepth);
            common::RunNewAnimation(m_pSkillBurst, "Animation/skill/2/b", 9, kVineRect, false,
                                    false, kPlantBurstDelay);
            scheduleOnce(
                "SkillPlantSecond", [this](float dt) { SkillPlantSecond(dt); }, kPlantRise);
            break;
        case 2:
            m_pHero->GetArmature()->play(kBotMovement, 0, kBotFrames, engine::Loop::Once);
            scheduleOnce(
                "SkillBotSecond", [this](float dt) { SkillBotSecond(dt); }, kBotRise);
            break;
        default:
            GameApp::AudioPlayEffect("MS4/skillstart.mp3");
            m_pSkillColumn = EffectSprite(*this, nullptr, kColumnAnchor, hero, kEffectDepth);
            common::RunNewAnimation(m_pSkillColumn, "Animation/skill/1/huo/a", 2, kColumnRect,
                                    false, false, kFrameDelay);
            scheduleOnce(
                "SkillThunderSecond", [this](float dt) { SkillThunderSecond(dt); }, kThunderRise);
            break;
    }
    return true;
}

// ---- thunder (hero type 0) ---------------------------------------------------------------------

void CGameControler::SkillThunderSecond(float) {
    m_iShake = kShake;
    m_fShakeX = kShakeX;
    GameApp::AudioPlayEffect("MS4/skillcontinue.mp3");
    if (m_pSkillColumn != nullptr) {
        m_pSkillColumn->stopAllActions();
        common::RunNewAnimation(m_pSkillColumn, "Animation/skill/1/huo/", 3, kColumnRect, true,
                                false, kFrameDelay);
    }
    m_pSkillFigure = EffectSprite(*this, "Animation/skill/1/ren1.png", kFigureAnchor,
                                  {m_fHeroX, m_fHeroY}, kEffectDepth);
    m_pSkillFigure->setScaleX(m_fFace);
    common::RunNewAnimation(m_pSkillFigure, "Animation/skill/1/ren", 4, kThunderFigureRect, false,
                            false, kFrameDelay);
    m_pHero->ResumeMonster();
    m_pSkillArray.clear();
    for (const std::unique_ptr<MonsterInfomation>& record : m_vMonster) {
        MonsterInfomation& m = *record;
        if (!TakesPart(*this, m))
            continue;
        if (engine::Sprite* bolt = BesideBody(m, "Animation/skill/1/dian1.png", kLightningAnchor)) {
            common::RunNewAnimation(bolt, "Animation/skill/1/dian", 3, kLightningRect, true, false,
                                    kFrameDelay);
            m_pSkillArray.emplace_back(bolt);
        }
        // The bosses 5, 8 and 12 stand in the lightning; the others writhe.
        const int kind = m.m_iType;
        if (kind == 5 || kind == 8 || kind == 12)
            continue;
        const int hurt =
            m.m_bCrawl ? MonsterTable::kCrawlMovements.hurt : MonsterTable::HurtMovement(kind);
        if (hurt >= 0)
            m.m_pArmature->play(hurt, kHurtBlend, MonsterTable::KindOf(kind).animationFrames,
                                engine::Loop::Forever);
    }
    scheduleOnce(
        "SkillThunderThird", [this](float dt) { SkillThunderThird(dt); }, kThunderCast);
}

void CGameControler::SkillThunderThird(float) {
    if (m_pSkillFigure != nullptr) {
        m_pSkillFigure->stopAllActions();
        common::RunNewAnimation(m_pSkillFigure, "Animation/skill/1/", 2, kThunderFigureRect, true,
                                false, kFrameDelay);
    }
    scheduleOnce(
        "SkillThunderOver", [this](float dt) { SkillThunderOver(dt); }, kThunderHold);
}

void CGameControler::SkillThunderOver(float) {
    if (m_pSkillColumn != nullptr) {
        m_pSkillColumn->stopAllActions();
        common::RunNewAnimation(m_pSkillColumn, "Animation/skill/1/huo/b", 3, kColumnRect, false,
                                false, kFrameDelay,
                                [this](engine::Node* node) { CallBackRemoveSelf(node); });
        m_pSkillColumn = nullptr;
    }
    RenewSkillRope();
    RemoveSprite(m_pSkillFigure);
    for (const engine::RefPtr<engine::Node>& bolt : m_pSkillArray) bolt->removeFromParent();
    m_pSkillArray.clear();
    SkillStrike(kShotDamage);
    SkillEnd();
}

// ---- plant (hero type 1) -----------------------------------------------------------------------

void CGameControler::SkillPlantSecond(float) {
    m_iShake = kShake;
    m_fShakeX = kShakeX;
    GameApp::AudioPlayEffect("MS4/skillcontinue.mp3");
    if (m_pSkillBurst != nullptr) {
        m_pSkillBurst->stopAllActions();
        common::RunNewAnimation(m_pSkillBurst, "Animation/skill/2/c", 5, kVineRect, true, false,
                                kFrameDelay);
    }
    const engine::Point hero{m_fHeroX, m_fHeroY};
    m_pSkillColumn =
        EffectSprite(*this, "Animation/skill/2/a1.png", kBeamAnchor, hero, kEffectDepth);
    common::RunNewAnimation(m_pSkillColumn, "Animation/skill/2/a", 3, kBeamRect, true, false,
                            kFrameDelay);
    m_pSkillFigure =
        EffectSprite(*this, "Animation/skill/2/ren1.png", kFigureAnchor, hero, kEffectDepth);
    m_pSkillFigure->setScaleX(m_fFace);
    common::RunNewAnimation(m_pSkillFigure, "Animation/skill/2/ren", 2, kPlantFigureRect, false,
                            true, kFrameDelay);
    for (const std::unique_ptr<MonsterInfomation>& record : m_vMonster) {
        MonsterInfomation& m = *record;
        if (!TakesPart(*this, m))
            continue;
        m.m_pArmature->pause();
        engine::Sprite* vine = BesideBody(m, "Animation/skill/2/b1.png", kBurstAnchor);
        if (vine == nullptr)
            continue;
        vine->setScale(kVineScale);
        common::RunNewAnimation(vine, "Animation/skill/2/b", 9, kVineRect, false, false,
                                kFrameDelay,
                                [this](engine::Node* node) { SkillPlantCallback(node); });
    }
    scheduleOnce(
        "SkillPlantThird", [this](float dt) { SkillPlantThird(dt); }, kPlantHold);
}

void CGameControler::SkillPlantCallback(engine::Node* node) {
    auto* vine = static_cast<engine::Sprite*>(node);
    vine->stopAllActions();
    vine->setScale(kThornScale);
    common::RunNewAnimation(vine, "Animation/skill/2/d", 9, kThornRect, false, false, kThornDelay,
                            [this](engine::Node* done) { CallBackRemoveSelf(done); });
    if (engine::Node* parent = vine->getParent())
        parent->reorderChild(vine, vine->getZOrder() + kThornRaise);
}

void CGameControler::SkillPlantThird(float) {
    RenewSkillRope();
    RemoveSprite(m_pSkillBurst);
    RemoveSprite(m_pSkillColumn);
    RemoveSprite(m_pSkillFigure);
    SkillStrike(kShotDamage);
    SkillEnd();
}

// ---- bot (hero type 2) -------------------------------------------------------------------------

void CGameControler::SkillBotSecond(float) {
    m_iShake = kShake;
    m_fShakeX = kShakeX;
    m_pHero->SetAction(kBotAction);
    m_pHero->GetArmature()->play(kBotMovement, 0, kBotFrames, engine::Loop::Once);
    // The sweep covers the screen: its middle is the screen's middle.
    m_pSkillBurst =
        EffectSprite(*this, "Animation/skill/4/1.png", kBurstAnchor,
                     {m_fHeroX + kScreenMiddle - m_fHeroScreenX, m_fHeroY}, kEffectDepth);
    common::RunNewAnimation(m_pSkillBurst, "Animation/skill/4/", 10, kSweepRect, false, false,
                            kFrameDelay);
    scheduleOnce(
        "ShillBotOver", [this](float dt) { ShillBotOver(dt); }, kBotHold);
}

void CGameControler::ShillBotOver(float) {
    RenewSkillRope();
    RemoveSprite(m_pSkillBurst);
    SkillStrike(kBlastDamage);
    SkillEnd();
}

// ---- the strike and the ending -----------------------------------------------------------------

void CGameControler::RenewSkillRope() {
    if (m_pSkillRope == nullptr)
        return;
    engine::Node* parent = m_pSkillRope->getParent();
    const engine::Point at = m_pSkillRope->getPosition();
    m_pSkillRope->stopAllActions();
    m_pSkillRope->removeFromParent();
    m_pSkillRope = engine::Sprite::create("Animation/skill/rope1/1.png");
    m_pSkillRope->setPosition(at);
    if (parent != nullptr)
        parent->addChild(m_pSkillRope, kRopeDepth);
}

void CGameControler::SkillStrike(int type) {
    // Unhurtable monsters are struck too. The list may lose its monsters to a hit (a boss's
    // reward clears the level's records): its size is read again after every hit.
    for (std::size_t i = 0; i < m_vMonster.size(); ++i) {
        MonsterInfomation* m = m_vMonster[i].get();
        if (TakesPart(*this, *m))
            MonsterBeAttack(m, kStrikeDamage, type);
        if (m_vMonster.empty())
            break;
    }
}

void CGameControler::SkillEnd() {
    m_iSkillRun = 0;
    if (m_iSkillCount >= 1) {
        --m_iSkillCount;
        m_iSkillEnergy = kSkillEnergyFull;
    } else {
        m_iSkillEnergy = 0;
    }
    m_bSkillShow = false;
    m_pHero->ResumeHero();
    if (m_pFireNode != nullptr)
        m_pFireNode->resumeSchedulerAndActions();
    // A new fill where the head-up display put the first one (tag 888, so the next launch
    // removes it and the ready pulse finds it).
    if (engine::Node* gauge = getChildByTag(kGaugeTag)) {
        gauge->removeChildByTag(kGaugeFillTag);
        AddSkillFill(gauge, static_cast<float>(m_iSkillEnergy));
    }
    // The charge badge shows what is left.
    if (m_pSkillBadge != nullptr) {
        m_pSkillBadge->setVisible(m_iSkillCount != 0);
        if (auto* label =
                dynamic_cast<engine::DigitLabel*>(m_pSkillBadge->getChildByTag(kBadgeLabelTag)))
            label->setString(std::to_string(m_iSkillCount + 1));
    }
    SkillFullCheck();
}
