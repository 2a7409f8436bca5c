// The captive companion of the rescue levels: its cage, avatar and health bar in the middle of
// the map, its hurt reaction when a monster's strike lands on it, the blinking tips that tell on
// which side it is attacked, and the two arrows at the screen's edges that point at monsters out
// of sight. Its death is found by DeadCheck and loses the level.

#include <algorithm>
#include <cmath>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/ResourceTables.h"
#include "classes/common.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/ProgressBar.h"

namespace {

constexpr float kCageOffsetX = 3.0f;
constexpr float kCageOffsetY = 2.0f;
constexpr engine::Rect kCageRect{0.0f, 0.0f, 166.0f, 59.0f};
constexpr int kCageFrames = 6;
constexpr int kCageDepth = 2;
constexpr int kCompanionDepth = 3;
constexpr float kBarAbove = 100.0f;
constexpr int kBarDepth = 5;
constexpr int kTipDepth = 4;
constexpr float kBlink = 0.1f;
constexpr float kFrameDelay = 0.1f;

constexpr int kIdle = 0;
constexpr int kHurt = 1;
constexpr int kHurtFrames = 50;
constexpr int kTipFrames = 50;
constexpr float kTipY = 300.0f;
constexpr float kEnemyTipLeftX = 50.0f;
constexpr float kEnemyTipRightX = 750.0f;

// The arrows show only for monsters farther than this, rising with the distance to a top.
constexpr float kArrowFrom = 400.0f;
constexpr float kArrowSpan = 1200.0f;
constexpr float kArrowRise = 300.0f;
constexpr float kArrowLowest = 140.0f;
constexpr float kArrowHighest = 300.0f;

// A sprite that blinks for ever (shown or not by its visibility).
engine::Sprite* BlinkingTip(const char* picture, float x, float y) {
    engine::Sprite* tip = engine::Sprite::create(picture);
    tip->setPosition(x, y);
    tip->setVisible(false);
    tip->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeIn::create(kBlink), engine::FadeOut::create(kBlink)})));
    return tip;
}

// Shows `arrow` at the height for distance d, or hides it (d 0: no monster on that side).
void PlaceArrow(engine::Sprite* arrow, float d) {
    if (arrow == nullptr)
        return;
    if (d <= kArrowFrom) {
        arrow->setVisible(false);
        return;
    }
    arrow->setVisible(true);
    arrow->setPositionY(
        std::min((d - kArrowFrom) / kArrowSpan * kArrowRise + kArrowLowest, kArrowHighest));
}

}  // namespace

void CGameControler::CreateCompanion() {
    engine::TMXTiledMap* map = m_pFrontground->GetTileMap();
    const float x = static_cast<float>(m_iMapNums) * 400.0f;
    const float y = static_cast<float>(ResourceTables::CompanionHeight(m_iLevel / 6));

    engine::Sprite* cage = engine::Sprite::create("Animation/vip/1.png");
    cage->setPosition(x + kCageOffsetX, y + kCageOffsetY);
    map->addChild(cage, kCageDepth);
    common::RunNewAnimation(cage, "Animation/vip/", kCageFrames, kCageRect, true, false,
                            kFrameDelay);

    m_pVIPArmature = m_pHero->CreateVIP();
    if (m_pVIPArmature != nullptr) {
        m_pVIPArmature->setPosition(x, y);
        map->addChild(m_pVIPArmature, kCompanionDepth);
        m_pVIPArmature->play(kIdle, 0, 0, engine::Loop::Forever);
    }

    m_pVIPBlood = engine::Sprite::create("Monster/xue1.png");
    m_pVIPBlood->setPosition(x, y + kBarAbove);
    m_pVIPBlood->setVisible(false);
    map->addChild(m_pVIPBlood, kBarDepth);
    m_pVIPBloodBar = engine::ProgressBar::create("Monster/xue2.png");
    m_pVIPBloodBar->setMidpoint({0.0f, 0.5f});
    m_pVIPBloodBar->setBarChangeRate({1.0f, 0.0f});
    m_pVIPBloodBar->setPercentage(100.0f);
    const engine::Size frame = m_pVIPBlood->getContentSize();
    m_pVIPBloodBar->setPosition(frame.width / 2.0f, frame.height / 2.0f);
    m_pVIPBlood->addChild(m_pVIPBloodBar);

    m_pEnemyTipL = engine::Sprite::create("Role/enemytip.png");
    m_pEnemyTipL->setPosition(kEnemyTipLeftX, kArrowLowest);
    m_pEnemyTipL->setScaleX(-1.0f);
    m_pEnemyTipR = engine::Sprite::create("Role/enemytip.png");
    m_pEnemyTipR->setPosition(kEnemyTipRightX, kArrowLowest);
    m_pVIPTip1 = BlinkingTip("Role/viptip1.png", 600.0f, kTipY);
    m_pVIPTip2 = BlinkingTip("Role/viptip2.png", 720.0f, kTipY);
    m_pEnemyTipL->setVisible(false);
    m_pEnemyTipR->setVisible(false);
    for (engine::Sprite* tip : {m_pEnemyTipL, m_pEnemyTipR, m_pVIPTip1, m_pVIPTip2})
        addChild(tip, kTipDepth);
}

void CGameControler::HostageHurt(int damage) {
    // 1-3. Health, the hurt movement and the time until it idles again.
    m_iHostageHp -= damage;
    if (m_pVIPArmature != nullptr)
        m_pVIPArmature->play(kHurt, 0, 0, engine::Loop::Once);
    m_iVIPHurt = kHurtFrames;
    m_bVIPHurt = true;
    // 4. The tips point from the hero towards the companion.
    m_iVIPTipTime = kTipFrames;
    if (m_pVIPTip1 == nullptr || m_pVIPTip2 == nullptr)
        return;
    m_pVIPTip1->setVisible(true);
    m_pVIPTip2->setVisible(true);
    if (static_cast<float>(m_iMapNums) * 400.0f > m_fHeroX) {
        m_pVIPTip1->setPositionX(600.0f);
        m_pVIPTip2->setPositionX(720.0f);
        m_pVIPTip2->setScale(1.0f);
    } else {
        m_pVIPTip1->setPositionX(200.0f);
        m_pVIPTip2->setPositionX(80.0f);
        m_pVIPTip2->setScale(-1.0f);
    }
}

void CGameControler::VIPCheck() {
    // 1. Back to idle when the hurt is over.
    if (m_iVIPHurt > 0) {
        --m_iVIPHurt;
        if (m_iVIPHurt == 0 && m_bVIPHurt) {
            if (m_pVIPArmature != nullptr)
                m_pVIPArmature->play(kIdle, 0, 0, engine::Loop::Forever);
            m_bVIPHurt = false;
        }
    }
    // 2. The tips go out.
    if (m_iVIPTipTime > 0 && --m_iVIPTipTime == 0) {
        for (engine::Sprite* tip : {m_pVIPTip1, m_pVIPTip2}) {
            if (tip != nullptr)
                tip->setVisible(false);
        }
    }
    // 3. The health bar from the first damage on.
    if (m_iHostageHp != 100) {
        m_iHostageHp = std::max(m_iHostageHp, 0);
        if (m_pVIPBlood != nullptr)
            m_pVIPBlood->setVisible(true);
        if (m_pVIPBloodBar != nullptr)
            m_pVIPBloodBar->setPercentage(static_cast<float>(m_iHostageHp));
    }
    // 4. The nearest monster on each side; a side without one (distance 0) shows no arrow.
    float left = 0.0f;
    float right = 0.0f;
    for (const auto& m : m_vMonster) {
        const float d = std::fabs(m->m_fX - m_fHeroX);
        float& side = m->m_fX < m_fHeroX ? left : right;
        if (d > 0.0f && (side == 0.0f || d < side))
            side = d;
    }
    PlaceArrow(m_pEnemyTipL, left);
    PlaceArrow(m_pEnemyTipR, right);
}
