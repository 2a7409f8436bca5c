// Items lying on the map: the drop roll (CreateItem), the per-frame pick-up and expiry pass
// (ItemCheck) and the flights of a picked-up item's picture to its counter on the head-up
// display. The effect of a pick-up is applied at once; the flights are only for the eye, and
// their ends refresh the heal-box slots and pulse the skill gauge.
//
// An item's pictures are children of the tile map; the record owns nothing else and is freed
// on pick-up or expiry. Outside the tutorial an item lies for 570 frames.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/ControlButtons.h"
#include "classes/WeaponTable.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/ParticleSystem.h"

namespace {

using ControlButtons::kGrenade;
using ControlButtons::kReleasedTag;
using ControlButtons::kSkillGauge;

// Item codes and kinds.
constexpr int kMonsterDropCode = 3;
constexpr int kLowestCode = -2;
constexpr int kMoneyKind = 2;
constexpr int kSkillKind = 5;
constexpr int kHealBoxKind = 9;
constexpr int kCrystalKind = 10;
constexpr int kTutorialGunKind = 11;
constexpr int kHeroPieceKind = 20;
constexpr int kAmmoKind = 30;  // + gun id
constexpr int kGunCount = static_cast<int>(GunAmmoPickup.size());

// Caps.
constexpr int kCountCap = 999;
constexpr int kGrenadeCap = 10;
constexpr int kHealBoxCap = 3;
constexpr int kFullHealth = 100;

// Lying on the map.
constexpr int kItemDepth = 3;
constexpr engine::Point kItemAnchor{0.5f, 0.0f};
constexpr float kSmallScale = 0.5f;
constexpr int kExpiryFrame = 570;
constexpr int kFastBlinkFrom = 450;
constexpr int kSlowBlink = 30;
constexpr int kFastBlink = 15;
constexpr int kBobHeight = 10;
constexpr int kBobStep = 5;

// Picking up.
constexpr float kHeroReachX = 40.0f;
constexpr float kHeroReachY = 88.0f;
constexpr float kFlightTime = 0.5f;
constexpr float kPieceGrowth = 10.0f;
constexpr int kFlightDepth = 5;
constexpr int kParticleDepth = 2;
constexpr int kFlashDepth = 5;
constexpr int kFlashFrames = 6;
constexpr engine::Rect kFlashRect{0.0f, 0.0f, 66.0f, 113.0f};
constexpr int kSkillBurstFrames = 7;
constexpr engine::Rect kSkillBurstRect{0.0f, 0.0f, 88.0f, 92.0f};
constexpr float kFrameDelay = 0.1f;

// Counters the flights go to (design points of the head-up display).
constexpr engine::Point kAmmoTarget{197.0f, 374.0f};
constexpr engine::Point kMoneyTarget{219.0f, 441.0f};
constexpr engine::Point kSkillTarget{383.0f, 440.0f};
constexpr engine::Point kGrenadeTarget{60.0f, 327.0f};
constexpr engine::Point kHealthTarget{174.0f, 410.0f};
constexpr float kHealBoxTargetX = 593.0f;
constexpr float kHealBoxTargetStep = 52.0f;
constexpr float kHealBoxTargetY = 447.0f;
constexpr engine::Point kGunTarget{50.0f, 440.0f};

// A heal box arriving at its slot.
constexpr engine::Point kHealSlots{665.0f, 447.0f};
constexpr float kHealSlotsReachX = 80.0f;
constexpr float kHealSlotsReachY = 10.0f;
constexpr float kArrivalScale = 2.0f;
constexpr float kArrivalTime = 0.3f;
constexpr float kArrivalStay = 1.0f;
constexpr engine::Point kArrivalGlow{33.0f, 21.0f};
constexpr int kArrivalGlowFrames = 5;
constexpr engine::Rect kArrivalGlowRect{0.0f, 0.0f, 181.0f, 127.0f};

// The skill gauge.
constexpr int kGaugeTag = kReleasedTag + kSkillGauge;
constexpr int kGaugeLabelTag = 888;
constexpr int kCrystalEnergy = 5;
constexpr int kSkillItemEnergy = 10;
constexpr int kTutorialSkillItemEnergy = 50;
constexpr int kSkillEnergyFull = 100;
constexpr float kPulseScale = 1.5f;
constexpr float kPulseTime = 0.1f;
constexpr float kHeroPieceEndDelay = 7.6f;  // the piece's pick-up to the tutorial's end

int Roll() {
    return engine::Random::shared().nextBelow(100);
}

// The kind of an unnamed drop (codes -2, -1 and 0) from a roll 0..99; never kind 1.
int RolledKind(int r) {
    constexpr struct {
        int below;
        int kind;
    } kTable[] = {{5, 0}, {35, 2}, {50, 3}, {55, 4}, {60, 5}, {65, 6}, {85, 7}, {95, 8}};
    for (const auto& row : kTable) {
        if (r < row.below)
            return row.kind;
    }
    return kHealBoxKind;
}

// The gun whose ammunition drops: the d-th owned gun counting from gun 1 round and round;
// -1 when no gun is owned (the walk would never end).
int AmmoGun(int d) {
    bool anyOwned = false;
    for (int g = 0; g < kGunCount; ++g)
        anyOwned =
            anyOwned || (WeaponCatalogue::WeaponType(g) == 3 && GameApp::s_WeaponOwn[g] == 1);
    if (!anyOwned)
        return -1;
    int g = 0;
    for (;;) {
        g = (g + 1) % kGunCount;
        if (WeaponCatalogue::WeaponType(g) == 3 && GameApp::s_WeaponOwn[g] == 1 && --d == 0)
            return g;
    }
}

std::string MainPicture(int kind) {
    if (kind == kCrystalKind)
        return common::Format("item/%d/jing.png", 0);
    if (kind == kTutorialGunKind)
        return "tu3/qiang2/3.png";
    if (kind >= kHeroPieceKind && kind < kAmmoKind)
        return "tu16/item/35.png";
    if (kind >= kAmmoKind)
        return common::Format("item/bullet/%d.png", kind - kAmmoKind);
    return common::Format("item/item%d.png", kind + 1);
}

int Capped(int value, int cap) {
    return std::min(value, cap);
}

}  // namespace

// ---- the drop roll -----------------------------------------------------------------------------

void CGameControler::CreateItem(float& x, float& y, int code, int value) {
    // 1. A killed monster drops money one time in ten and skill energy as a crystal one in
    // twenty; nothing otherwise.
    bool crystal = false;
    if (code == kMonsterDropCode) {
        const int r = Roll();
        if (r >= 15)
            return;
        crystal = r >= 10;
        code = crystal ? kSkillKind + 1 : kMonsterDropCode;
    } else if (code < kLowestCode) {
        return;
    }
    // 2., 3. The record and its kind.
    auto item = std::make_unique<ItemObject>();
    item->m_fX = x;
    item->m_fY = y;
    int kind = code >= 1 ? code - 1 : RolledKind(Roll());
    std::string picture;
    std::string flash;
    float scale = 1.0f;
    // 4. The tutorial's drops end with the hero piece.
    if (m_iLevelType == kLevelTypeTutorial && m_iGuideState >= 14 && m_iGuideState <= 19 &&
        --m_iGuideDropCount <= 0) {
        m_iGuideState = 20;
        kind = kHeroPieceKind;
    } else if (kind == kSkillKind && crystal) {  // 5.
        kind = kCrystalKind;
    } else if (kind >= 10 && kind < kHeroPieceKind) {  // 6.
        ++kind;
    } else if (kind == 0 || kind == 1) {  // 7. ammunition for one of the owned guns
        const int gun = AmmoGun(1 + engine::Random::shared().nextBelow(kGunCount));
        // Without a gun the roll gives money instead.
        kind = gun < 0 ? kMoneyKind : kAmmoKind + gun;
    }
    if (kind == kMoneyKind)
        item->m_iValue = value;
    item->m_iType = kind;
    if (kind >= kAmmoKind) {
        picture = MainPicture(kind);
        flash = common::Format("item/bullet/%d-1.png", kind - kAmmoKind);
    } else if (kind >= 2 && kind <= kHealBoxKind) {  // 8.
        picture = MainPicture(kind);
        flash = common::Format("item/item%d_1.png", kind + 1);
    } else {
        picture = MainPicture(kind);
        scale = kind == kCrystalKind ? 1.0f : kSmallScale;
    }
    // 9. On the map: the alternate picture under the main one.
    engine::Node* map = m_pFrontground->GetTileMap();
    const auto place = [&](const std::string& file) {
        engine::Sprite* sprite = engine::Sprite::create(file);
        sprite->setAnchorPoint(kItemAnchor);
        sprite->setScale(scale);
        sprite->setPosition(x, y);
        map->addChild(sprite, kItemDepth);
        return sprite;
    };
    if (!flash.empty())
        item->m_pFlash = place(flash);
    item->m_pSprite = place(picture);
    m_vItem.push_back(std::move(item));
}

// ---- lying, expiring, picked up ----------------------------------------------------------------

void CGameControler::ItemCheck() {
    const bool tutorial = m_iLevelType == kLevelTypeTutorial;
    for (std::size_t i = 0; i < m_vItem.size();) {
        ItemObject& item = *m_vItem[i];
        const int n = item.m_iTime++;
        const int t = item.m_iTime;
        // The touch comes first: an item reached on its last frame is still taken.
        if (std::fabs(item.m_fX - m_fHeroX) < kHeroReachX &&
            std::fabs(item.m_fY - m_fHeroY) < kHeroReachY) {
            PickUpItem(item);
            m_vItem.erase(m_vItem.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (n >= kExpiryFrame && !tutorial) {
            common::RemoveNode(item.m_pSprite);
            common::RemoveNode(item.m_pFlash);
            m_vItem.erase(m_vItem.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (item.m_pFlash != nullptr) {
            const int phase = t / (t < kFastBlinkFrom ? kSlowBlink : kFastBlink);
            item.m_pSprite->setVisible(phase % 2 == 0);
            item.m_pFlash->setVisible(phase % 2 != 0);
        }
        const float bob = static_cast<float>(std::abs(kBobHeight - (t / kBobStep) % 20));
        for (engine::Node* picture : {item.m_pSprite, item.m_pFlash}) {
            if (picture != nullptr)
                picture->setPosition(item.m_fX, item.m_fY + bob);
        }
        ++i;
    }
}

void CGameControler::PickUpItem(ItemObject& item) {
    const int kind = item.m_iType;
    // 1. The effect, and where its picture flies.
    engine::Point target = kAmmoTarget;
    bool grows = false;
    switch (kind) {
        case 0:
        case 1:
            m_iBulletNum = Capped(m_iBulletNum + (kind == 0 ? 15 : 30), kCountCap);
            break;
        case 2:
            GetMoney(item.m_iValue * (GameApp::s_VIP + 1));
            target = kMoneyTarget;
            break;
        case 3:
            GetMoney(10 * (GameApp::s_VIP + 1));
            target = kMoneyTarget;
            break;
        case 4:
            GetMoney(50 * (GameApp::s_VIP + 1));
            target = kMoneyTarget;
            break;
        case kSkillKind:
        case kCrystalKind:
            target = kSkillTarget;
            break;
        case 6:
            if (m_iGrenadeNum == 0) {
                if (engine::Node* button = getChildByTag(kReleasedTag + kGrenade))
                    button->setVisible(false);
            }
            m_iGrenadeNum = Capped(m_iGrenadeNum + 1, kGrenadeCap);
            target = kGrenadeTarget;
            break;
        case 7:
        case 8:
            m_iBlood = Capped(m_iBlood + (kind == 7 ? 30 : 60), kFullHealth);
            target = kHealthTarget;
            break;
        case kHealBoxKind: {
            const int before = m_iHealBoxNum;
            if (before >= kHealBoxCap)
                m_iBlood = kFullHealth;
            else
                ++m_iHealBoxNum;
            target = {
                kHealBoxTargetX + kHealBoxTargetStep * static_cast<float>(std::min(before, 2)),
                kHealBoxTargetY};
            break;
        }
        case kTutorialGunKind:
            GuideTalk(8, 0);
            m_bGuideGunGot = true;
            target = kGunTarget;
            break;
        default:
            if (kind >= kHeroPieceKind && kind < kHeroPieceKind + GameApp::kHero3Parts) {
                const int piece = kind - kHeroPieceKind;
                if (GameApp::s_Hero3Array[piece] == 0) {
                    GameApp::s_Hero3Array[piece] = 1;
                    --GameApp::s_Hero3;
                }
                scheduleOnce(
                    "GuideGoToChoseHero", [this](float dt) { GuideGoToChoseHero(dt); },
                    kHeroPieceEndDelay);
                grows = true;
            } else if (kind >= kAmmoKind && kind < kAmmoKind + kGunCount) {
                const int gun = kind - kAmmoKind;
                const int amount = GunAmmoPickup[static_cast<std::size_t>(gun)];
                if (gun == GameApp::s_WeaponUse[1])
                    m_iBulletNum = Capped(m_iBulletNum + amount, kCountCap);
                else
                    GameApp::s_BulletNum[gun] =
                        Capped(GameApp::s_BulletNum[gun] + amount, kCountCap);
            }
            break;
    }
    const bool noFlight = kind > kTutorialGunKind && kind < kHeroPieceKind;
    engine::FiniteTimeAction* move = grows ? static_cast<engine::FiniteTimeAction*>(
                                                 engine::ScaleTo::create(kFlightTime, kPieceGrowth))
                                           : engine::MoveTo::create(kFlightTime, target);

    // 2. One flash at a time over the hero.
    engine::Node* map = m_pFrontground->GetTileMap();
    if (m_pGetItemEffect == nullptr) {
        engine::Sprite* flash = engine::Sprite::create("Animation/GetItem/1.png");
        flash->setAnchorPoint({0.5f, 0.0f});
        flash->setPosition(m_fHeroX, m_fHeroY);
        map->addChild(flash, kFlashDepth);
        common::RunNewAnimation(flash, "Animation/GetItem/", kFlashFrames, kFlashRect, false, false,
                                kFrameDelay, [this](engine::Node*) { GetItemEffectOver(); });
        m_pGetItemEffect = flash;
    }
    // 3. Off the map.
    common::RemoveNode(item.m_pSprite);
    common::RemoveNode(item.m_pFlash);
    item.m_pSprite = nullptr;
    item.m_pFlash = nullptr;
    const engine::Point screen{item.m_fX - m_fHeroX + m_fHeroScreenX,
                               item.m_fY + static_cast<float>(m_iMapOffsetY)};
    if (noFlight)
        return;
    // 4. Skill energy rises as a particle; a burst stays where the item lay.
    if (kind == kSkillKind || kind == kCrystalKind) {
        engine::ParticleSystem* particle =
            engine::ParticleSystem::create(common::Format("item/%d/particle.plist", 0));
        particle->setAnchorPoint({0.5f, 0.0f});
        particle->setPosition(screen);
        particle->setTag(kind);
        addChild(particle, kParticleDepth);
        particle->runAction(
            engine::Sequence::create({move, engine::CallFuncN::create([this](engine::Node* node) {
                                          CallBackRemoveSelfP(node, nullptr);
                                      })}));
        engine::Sprite* burst = engine::Sprite::create(common::Format("item/%d/1.png", 0));
        burst->setPosition(item.m_fX, item.m_fY);
        map->addChild(burst, kItemDepth);
        common::RunNewAnimation(burst, common::Format("item/%d/", 0), kSkillBurstFrames,
                                kSkillBurstRect, false, false, kFrameDelay,
                                [](engine::Node* node) { node->removeFromParent(); });
        return;
    }
    // 5. Any other item: its picture flies to its counter.
    engine::Sprite* copy = engine::Sprite::create(MainPicture(kind));
    copy->setPosition(screen);
    addChild(copy, kFlightDepth);
    copy->runAction(
        engine::Sequence::create({move, engine::CallFuncN::create([this](engine::Node* node) {
                                      CallBackRemoveSelf(node, nullptr);
                                  })}));
}

void CGameControler::GetMoney(int amount) {
    m_iMoneyGot += amount;
    if (m_aStarOn[5] != 0) {
        m_aStarValue[5] -= amount;
        if (m_aStarValue[5] <= 0)
            m_aStarDone[5] = 1;
    }
}

// ---- ends of the flights -----------------------------------------------------------------------

void CGameControler::GetItemEffectOver() {
    common::RemoveNode(m_pGetItemEffect);
    m_pGetItemEffect = nullptr;
}

void CGameControler::CallBackRemoveSelf(engine::Node* node, void*) {
    const engine::Point at = node->getPosition();
    if (std::fabs(at.x - kHealSlots.x) >= kHealSlotsReachX ||
        std::fabs(at.y - kHealSlots.y) >= kHealSlotsReachY) {
        node->removeFromParent();
        return;
    }
    // A heal box lands in its slot with a glow.
    node->stopAllActions();
    node->setScale(kArrivalScale);
    node->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kArrivalTime, 1.0f), engine::DelayTime::create(kArrivalStay),
         engine::CallFuncN::create([this](engine::Node* n) { CallBackRemoveSelf2(n); })}));
    engine::Sprite* glow = engine::Sprite::create("Animation/gethealbox/1.png");
    glow->setPosition(kArrivalGlow);
    node->addChild(glow, -1);
    common::RunNewAnimation(glow, "Animation/gethealbox/", kArrivalGlowFrames, kArrivalGlowRect,
                            false, false, kFrameDelay,
                            [](engine::Node* n) { n->removeFromParent(); });
}

void CGameControler::CallBackRemoveSelfP(engine::Node* node, void*) {
    if (m_iSkillEnergy <= kSkillEnergyFull - 1) {
        int gain = kSkillItemEnergy;
        if (node->getTag() > 9)
            gain = kCrystalEnergy;
        else if (m_iLevelType == kLevelTypeTutorial)
            gain = kTutorialSkillItemEnergy;
        // The gauge holds 100: a gain past it is cut there.
        m_iSkillEnergy = std::min(m_iSkillEnergy + gain, kSkillEnergyFull);
        SkillFullCheck();
    }
    node->removeFromParent();
    engine::Node* gauge = getChildByTag(kGaugeTag);
    for (engine::Node* pulse :
         {gauge, gauge != nullptr ? gauge->getChildByTag(kGaugeLabelTag) : nullptr}) {
        if (pulse == nullptr)
            continue;
        pulse->stopAllActions();
        pulse->runAction(engine::Sequence::create({engine::ScaleTo::create(kPulseTime, kPulseScale),
                                                   engine::ScaleTo::create(kPulseTime, 1.0f)}));
    }
}
