// The head-up display built when play begins: the heal boxes with their heartbeat, the weapon
// dials, the skill-charge badge, the top board, the control buttons, the skill gauge with its
// rope and ready animation, and the red damage overlay.

#include <string>

#include "classes/CGameControler.h"
#include "classes/ControlButtons.h"
#include "classes/ResourceTables.h"
#include "classes/common.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ProgressBar.h"

using namespace ControlButtons;

namespace {

constexpr int kHudDepth = 5;
constexpr engine::Point kHealFrame{665.0f, 447.0f};
constexpr engine::Point kHeartbeat{93.0f, 35.0f};
constexpr engine::Rect kHeartbeatRect{0.0f, 0.0f, 156.0f, 43.0f};
constexpr int kHeartbeatFrames = 6;
constexpr int kHealBoxes = 3;
constexpr float kHealBoxX[kHealBoxes] = {593.0f, 645.0f, 697.0f};
constexpr float kHealBoxY = 447.0f;
constexpr int kHealFullTag = 220;   // 220..222
constexpr int kHealEmptyTag = 225;  // 225..227

constexpr engine::Point kSkillBadge{500.0f, 446.0f};
constexpr engine::Point kSkillBadgeLabel{20.0f, 8.0f};
constexpr int kLabelTag = 888;
constexpr int kSkillBadgeDepth = 9;
constexpr engine::Point kTopBoard{414.0f, 455.0f};
constexpr int kTopBoardDepth = 10;

constexpr engine::Point kSkillBar{35.0f, 33.0f};
constexpr engine::Point kSkillRope{77.0f, -2.0f};
constexpr int kSkillReadyTag = 39;
constexpr int kSkillReadyDepth = 9;
constexpr engine::Rect kSkillReadyRect{0.0f, 0.0f, 89.0f, 74.0f};
constexpr int kSkillReadyFrames = 6;
constexpr int kSkillEnergyFull = 100;

constexpr int kBloodScreenDepth = 20;
constexpr float kFrameDelay = 0.1f;

}  // namespace

void CGameControler::CreateHud() {
    // 1. Heal-box frame with its heartbeat.
    engine::Sprite* frame = engine::Sprite::create("tu4/di.png");
    frame->setPosition(kHealFrame);
    addChild(frame, kHudDepth);
    engine::Sprite* heartbeat = engine::Sprite::create("Animation/heartbeat/1.png");
    heartbeat->setPosition(kHeartbeat);
    frame->addChild(heartbeat, kHudDepth);
    common::RunNewAnimation(heartbeat, "Animation/heartbeat/", kHeartbeatFrames, kHeartbeatRect,
                            true, false, kFrameDelay);

    // 2. The three heal boxes, each full or empty.
    for (int k = 0; k < kHealBoxes; ++k) {
        engine::Sprite* full = engine::Sprite::create("tu4/xuebao.png");
        full->setPosition(kHealBoxX[k], kHealBoxY);
        addChild(full, kHudDepth, kHealFullTag + k);
        engine::Sprite* empty = engine::Sprite::create("tu4/xuebao2.png");
        empty->setPosition(kHealBoxX[k], kHealBoxY);
        addChild(empty, kHudDepth, kHealEmptyTag + k);
    }
    RefreshHealIcons();

    // 4. Weapon dials under the fire button; the one of the weapon in hand shows.
    m_pDialMelee = engine::Sprite::create("tu4/change1.png");
    m_pDialMelee->setPosition(kDialCentre);
    m_pDialMelee->setVisible(m_iWeaponSlot == 0);
    addChild(m_pDialMelee, kDialDepth);
    m_pDialGun = engine::Sprite::create("tu4/change2.png");
    m_pDialGun->setPosition(kDialCentre);
    m_pDialGun->setVisible(m_iWeaponSlot == 1);
    addChild(m_pDialGun, kDialDepth);

    // 5. Skill-charge badge, shown while spare charges are left.
    m_pSkillBadge = engine::Sprite::create("tu4/shuzidi.png");
    m_pSkillBadge->setPosition(kSkillBadge);
    m_pSkillBadge->setVisible(m_iSkillCount != 0);
    addChild(m_pSkillBadge, kSkillBadgeDepth);
    engine::DigitLabel* charges =
        engine::DigitLabel::create(std::to_string(m_iSkillCount + 1), "tu4/suzi.png", 11, 15, '0');
    charges->setPosition(kSkillBadgeLabel);
    charges->setScale(1.0f);
    m_pSkillBadge->addChild(charges, 0, kLabelTag);

    // 6. Top board.
    engine::Sprite* board = engine::Sprite::create("tu4/board.png");
    board->setPosition(kTopBoard);
    addChild(board, kTopBoardDepth);

    // 7. Control buttons: released and pressed pictures (none for the heal area).
    for (int i = 0; i < kCount; ++i) {
        if (i == kHeal)
            continue;
        const engine::Point centre{kButtons[i].x, kButtons[i].y};
        engine::Sprite* released =
            engine::Sprite::create(ResourceTables::ControlButtonPicture(i, false));
        released->setPosition(centre);
        addChild(released, kButtonDepth, kReleasedTag + i);
        engine::Sprite* pressed =
            engine::Sprite::create(ResourceTables::ControlButtonPicture(i, true));
        pressed->setPosition(centre);
        pressed->setVisible(false);
        addChild(pressed, kButtonDepth, kPressedTag + i);
    }
    if (m_iGrenadeNum == 0)
        getChildByTag(kReleasedTag + kGrenade)->setVisible(false);
    if (m_iSkillEnergy < kSkillEnergyFull)
        getChildByTag(kReleasedTag + kSkill)->setVisible(false);

    // 8. The skill gauge's fill inside the gauge picture, rising from the bottom.
    engine::Node* gauge = getChildByTag(kReleasedTag + kSkillGauge);
    AddSkillFill(gauge, 0.0f);

    // 9. The rope beside the gauge.
    m_pSkillRope = engine::Sprite::create("Animation/skill/rope1/1.png");
    m_pSkillRope->setPosition(kSkillRope);
    gauge->addChild(m_pSkillRope, 1);

    // 10. The skill-ready animation over the skill button.
    if (m_iSkillEnergy == kSkillEnergyFull) {
        engine::Sprite* ready = engine::Sprite::create("tu4/skill/1.png");
        ready->setPosition(kButtons[kSkill].x, kButtons[kSkill].y);
        addChild(ready, kSkillReadyDepth, kSkillReadyTag);
        common::RunNewAnimation(ready, "tu4/skill/", kSkillReadyFrames, kSkillReadyRect, true,
                                false, kFrameDelay);
    }

    // 11. Buttons as they stand; the damage overlay, transparent until the hero is hit.
    ButtonPressCheck();
    m_pBloodScreen = engine::Sprite::create("xue.png");
    m_pBloodScreen->setAnchorPoint({0.0f, 0.0f});
    m_pBloodScreen->setPosition(0.0f, 0.0f);
    m_pBloodScreen->setOpacity(0);
    addChild(m_pBloodScreen, kBloodScreenDepth);
    setTouchEnabled(true);
}

void CGameControler::AddSkillFill(engine::Node* gauge, float percent) {
    m_pSkillBar = engine::ProgressBar::create("tu4/skill1.png");
    m_pSkillBar->setAnchorPoint({0.5f, 0.5f});
    m_pSkillBar->setPosition(kSkillBar);
    m_pSkillBar->setMidpoint({0.5f, 0.0f});
    m_pSkillBar->setBarChangeRate({0.0f, 1.0f});
    m_pSkillBar->setPercentage(percent);
    gauge->addChild(m_pSkillBar, 0, kLabelTag);
}

void CGameControler::RefreshHealIcons() {
    for (int k = 0; k < kHealBoxes; ++k) {
        const bool full = m_iHealBoxNum >= k + 1;
        if (engine::Node* icon = getChildByTag(kHealFullTag + k))
            icon->setVisible(full);
        if (engine::Node* icon = getChildByTag(kHealEmptyTag + k))
            icon->setVisible(!full);
    }
}
