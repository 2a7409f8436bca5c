// Kind 4's falling rock (it becomes a monster where it lands) and the end of every monster:
// the ash of a burnt one, the death pose (or a feigned death that rises again crawling) and the
// burst into gore pieces under a cloud.

#include <cmath>
#include <cstdio>
#include <memory>

#include "classes/CFlashControl.h"
#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/Chopper.h"
#include "classes/MonsterTable.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

constexpr float kGravity = 0.8f;
constexpr float kFrameDelay = 0.1f;

// The rock.
constexpr int kRockHitDamage = 11;
constexpr float kRockHitX = 50.0f;
constexpr float kHeroHeight = 88.0f;
constexpr float kRockBox = 5.0f;  // half of its 10 x 10 box
constexpr float kRockBoxHeight = 10.0f;
constexpr int kRockDepth = 2;
constexpr int kImpactDepth = 3;
constexpr int kRockFrames = 4;
constexpr engine::Rect kRockRect{0.0f, 0.0f, 117.0f, 98.0f};
constexpr float kRockScaleFrom = 0.2f;
constexpr float kRockScaleTo = 1.2f;
constexpr float kRockGrowTime = 1.0f;
constexpr int kMarkFrames = 3;
constexpr engine::Rect kMarkRect{0.0f, 0.0f, 121.0f, 56.0f};
constexpr float kMarkDelay = 0.2f;
constexpr int kImpactFrames = 7;
constexpr engine::Rect kImpactRect{0.0f, 0.0f, 470.0f, 151.0f};
constexpr engine::Point kImpactAnchor{0.5f, 0.3f};
constexpr float kLostBelow = -200.0f;  // a rock that fell past every ground is gone
constexpr int kLandingSearch = 400;    // points a landed rock may be lifted out of the ground

// Deaths.
constexpr int kAshFrames = 7;
constexpr engine::Rect kAshRect{0.0f, 0.0f, 95.0f, 132.0f};
constexpr engine::Point kAshAnchor{0.5f, 0.05f};
constexpr float kAshStay = 0.5f;
constexpr int kCloudFrames = 6;
constexpr engine::Rect kCloudRect{0.0f, 0.0f, 188.0f, 163.0f};
constexpr engine::Point kCloudAnchor{0.44f, 0.2f};
constexpr int kBodyPieces = 5;
constexpr int kBodyPictures = 9;
constexpr int kGoreType = -1;
constexpr int kGoreSpin = 20;
constexpr int kGoreHidden = 5;
constexpr int kGoreDepth = 3;
constexpr int kRiseDeadTime = 100;

// Kinds listed here need a picture in Monster/head/ named after their number; MonsterBurst gives
// the others only the cloud.
bool Bursts(int kind) {
    return (kind >= 0 && kind <= 4) || kind == 9 || kind == 10 || kind == 12;
}

int RandomBelow(int n) {
    return engine::Random::shared().nextBelow(n);
}

}  // namespace

// Runs one frame of the rock. It returns true just after MonsterRemove(m), so the caller can tell
// that m must not be used again; false means the record stays, whether the rock waits, falls or
// has landed.
bool CGameControler::MonsterRockRun(MonsterInfomation* m) {
    engine::Node* map = m_pFrontground->GetTileMap();
    // Before the fall: the rock appears over its marker.
    if (m->m_iFallDelay > 0) {
        // Testing for exactly 1 builds the rock once, on the last waiting frame. The decrement
        // below then leaves 0, so the fall starts on the next call, while the rock is still
        // growing.
        if (m->m_iFallDelay == 1) {
            GameApp::AudioPlayEffect("MS/Sound/EfRock.mp3");
            engine::Sprite* rock = engine::Sprite::create();
            rock->setPosition(m->m_fX, m->m_fY);
            rock->setScale(kRockScaleFrom);
            map->addChild(rock, kRockDepth);
            common::RunNewAnimation(rock, "Animation/rock/", kRockFrames, kRockRect, true, false,
                                    kFrameDelay);
            rock->runAction(engine::ScaleTo::create(kRockGrowTime, kRockScaleTo));
            m->m_pRock = rock;
            if (auto* mark = static_cast<engine::Sprite*>(m->m_pRockMark)) {
                mark->stopAllActions();
                common::RunNewAnimation(mark, "Animation/rock/b", kMarkFrames, kMarkRect, true,
                                        false, kMarkDelay);
            }
        }
        --m->m_iFallDelay;
        return false;
    }
    // The speed changes before it is used, and y points up. Half of the same speed shifts x, which
    // slants the fall to the left: from speed 0 the first two frames move the rock by (-0.4, -0.8)
    // and (-0.8, -1.6).
    m->m_fSpeedY -= kGravity;
    m->m_fX += m->m_fSpeedY / 2.0f;
    m->m_fY += m->m_fSpeedY;
    if (m->m_pRock != nullptr)
        m->m_pRock->setPosition(m->m_fX, m->m_fY);
    // On the hero: it hurts and is gone.
    if (std::fabs(m->m_fX - m_fHeroX) < kRockHitX && m->m_fY < m_fHeroY + kHeroHeight &&
        m->m_fY + m->m_fHeight > m_fHeroY) {
        BeAttack(kRockHitDamage);
        MonsterRemove(m);
        return true;
    }
    // The hero was tested first, so a rock that reaches hero and ground in one frame still hurts.
    // In open air only the lower limit ends the fall; without it a rock over a gap would drop for
    // ever.
    if (!CheckInWall(m->m_fX, m->m_fY, kRockBox, kRockBoxHeight)) {
        if (m->m_fY < kLostBelow) {
            MonsterRemove(m);
            return true;
        }
        return false;
    }
    // Landed: out of the ground onto its top, the impact, then the monster's body.
    for (int i = 0; i < kLandingSearch && CheckInWall(m->m_fX, m->m_fY, kRockBox, kRockBoxHeight);
         ++i)
        m->m_fY += 1.0f;
    // Home is taken after the lift out of the ground; MonsterMove later patrols 200 points to
    // either side of it.
    m->m_fHomeX = m->m_fX;
    m->m_fHomeY = m->m_fY;
    m->m_fSpeedY = 0.0f;
    m->m_bFalling = false;
    if (m->m_pRock != nullptr)
        m->m_pRock->removeFromParent();
    if (m->m_pRockMark != nullptr)
        m->m_pRockMark->removeFromParent();
    m->m_pRockMark = nullptr;
    engine::Sprite* impact = engine::Sprite::create();
    impact->setAnchorPoint(kImpactAnchor);
    impact->setPosition(m->m_fX, m->m_fY);
    map->addChild(impact, kImpactDepth);
    // m_pRock now holds the impact instead of the rock. The callback clears it only in a record
    // that still points to this very node.
    m->m_pRock = impact;
    // The record may be gone before the impact ends: its end looks for it by the node.
    common::RunNewAnimation(impact, "Animation/rock/a", kImpactFrames, kImpactRect, false, false,
                            kFrameDelay, [this](engine::Node* node) {
                                for (auto& monster : m_vMonster) {
                                    if (monster->m_pRock == node)
                                        monster->m_pRock = nullptr;
                                }
                                node->removeFromParent();
                            });
    const MonsterTable::MonsterKind& row = MonsterTable::KindOf(m->m_iType);
    m->m_pArmature = g_pHero->CreateMonster(m);
    if (m->m_pArmature != nullptr) {
        MonsterPlay(m, row.startMovement, true);
        if (m->m_fX > m_fHeroX)
            m->m_pArmature->setScaleX(-1.0f);
    }
    return false;
}

// Returns true once m has been removed. The order of the cases matters: a burnt monster neither
// holds a pose nor rises from a feigned death, and only one that arrives with m_iDeadTime at 0 or
// less bursts. A pose that runs out ends in plain removal, without pieces or cloud.
bool CGameControler::MonsterDeathRun(MonsterInfomation* m) {
    // 1. Burnt: ash where it stood.
    if (m->m_bBurnt) {
        if (engine::Node* parent = m->m_pArmature->getParent()) {
            engine::Sprite* ash = engine::Sprite::create();
            ash->setAnchorPoint(kAshAnchor);
            ash->setPosition(m->m_fX, m->m_fY);
            // The ash hangs on the armature's parent, so it does not depend on the armature, and
            // one step lower in depth puts it behind. Its last picture stays for half a second.
            parent->addChild(ash, m->m_pArmature->getZOrder() - 1);
            common::RunNewAnimation(
                ash, "Animation/FireDead/hui", kAshFrames, kAshRect, false, false, kFrameDelay,
                [](engine::Node* node) {
                    node->runAction(engine::Sequence::create(
                        {engine::DelayTime::create(kAshStay), engine::RemoveSelf::create()}));
                });
        }
        MonsterRemove(m);
        return true;
    }
    // 2. The death pose; a feigned death ends in rising again.
    if (m->m_iDeadTime > 0) {
        // Kind 6 drops while it dies, with no ground test: from speed 0 three frames take it 0.8 +
        // 1.6 + 2.4 = 4.8 points down.
        if (m->m_iType == 6) {
            m->m_fSpeedY -= kGravity;
            m->m_fY += m->m_fSpeedY;
            m->m_pArmature->setPosition(m->m_fX, m->m_fY);
        }
        // A count of 3 returns false twice and ends the pose on the third call.
        if (--m->m_iDeadTime > 0)
            return false;
        if (!m->m_bFeign) {
            MonsterRemove(m);
            return true;
        }
        // Refilling the counter keeps a later death from falling straight through to the burst.
        m->m_iDeadTime = kRiseDeadTime;
        m->m_bLive = true;
        m->m_bFeign = false;
        m->m_bCrawl = true;
        // -1 matches no movement, so the next MonsterMove sees a change and starts the crawl. The
        // halved hit points are rounded down: 25 gives 12.
        m->m_iAction = -1;
        m->m_iBlood = MonsterTable::KindOf(m->m_iType).hitPoints / 2;
        return false;
    }
    // 3. Burst apart.
    MonsterBurst(m);
    MonsterRemove(m);
    return true;
}

void CGameControler::MonsterBurst(MonsterInfomation* m) {
    engine::Node* map = m_pFrontground->GetTileMap();
    if (Bursts(m->m_iType)) {
        // Gore shares the list of monster projectiles: m_vMonsterAttack owns the record, while the
        // sprite hangs in the tile map. For type -1 the damage field carries kGoreSpin.
        auto piece = [&](const std::string& picture) {
            auto record = std::make_unique<Chopper>();
            engine::Sprite* sprite = engine::Sprite::create(picture);
            sprite->setPosition(m->m_fX, m->m_fY);
            sprite->setVisible(false);
            map->addChild(sprite, kGoreDepth);
            record->m_pSprite = sprite;
            record->m_iType = kGoreType;
            record->m_fX = m->m_fX;
            record->m_fY = m->m_fY;
            record->m_fSpeedX = static_cast<float>(RandomBelow(10) - 5);
            record->m_fSpeedY = static_cast<float>(10 + RandomBelow(5));
            record->m_fGravity = kGravity;
            record->m_iDamage = kGoreSpin;
            record->m_iFace = record->m_fSpeedX < 0.0f ? -1 : 1;
            record->m_iTime = kGoreHidden;
            m_vMonsterAttack.push_back(std::move(record));
        };
        char name[32];
        std::snprintf(name, sizeof name, "Monster/head/%d.png", m->m_iType);
        piece(name);
        int part = 0;
        for (int i = 0; i < kBodyPieces; ++i) {
            // Stepping on by 1 to 5 among 9 pictures never gives the same one twice in a row,
            // though a later piece may repeat an earlier one. From part 0 a roll of 4 gives part
            // 5, 6.png; a roll of 3 then gives 9 % 9 = 0, 1.png.
            part = (part + 1 + RandomBelow(5)) % kBodyPictures;
            std::snprintf(name, sizeof name, "Monster/body/%d.png", part + 1);
            piece(name);
        }
    }
    // Without an armature, or with one that hangs nowhere, there is no cloud, but the pieces above
    // are already in the list.
    engine::Node* parent = m->m_pArmature != nullptr ? m->m_pArmature->getParent() : nullptr;
    if (parent == nullptr)
        return;
    PlayEffectOnce(parent, m->m_pArmature->getZOrder() + 1, {m->m_fX, m->m_fY},
                   "Animation/MonsterDaed/", kCloudFrames, kCloudRect, kCloudAnchor);
}
