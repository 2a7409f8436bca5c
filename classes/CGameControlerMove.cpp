// The hero's controls and movement: touches on the on-screen buttons and the weapon dial, the
// per-frame button display, gravity and running, knock-back, the aim, the choice of the hero's
// action, the camera and the screen shake.
//
// Touch handlers only change button state (m_pButton, m_bFire, the dial); the main loop acts on
// that state in its movement steps. Hit tests scale the design-point button table by the window
// size on every event.

#include <algorithm>
#include <cmath>

#include "classes/CBackground.h"
#include "classes/CFlashControl.h"
#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/ControlButtons.h"
#include "classes/MovementRules.h"
#include "classes/ResourceTables.h"
#include "classes/ccbControlMenu.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/ParticleSystem.h"

using namespace ControlButtons;

namespace {

// Movement tuning, points and frames: one set for the level and the map validation.
using MovementRules::kGravity;
using MovementRules::kGroundNear;
using MovementRules::kGroundProbe;
using MovementRules::kHeroHeight;
using MovementRules::kJumpSpeed;
using MovementRules::kMaxFallSpeed;
constexpr int kPressedFrames = 20;   // a tapped button shows pressed this long
constexpr int kKnockBackFrames = 6;  // above this the hero is pushed and ignores input
constexpr float kKnockBackStep = 5.0f;
constexpr float kKnockBackLeftEdge = 80.0f;
constexpr float kKnockBackRightEdge = 720.0f;
constexpr float kScreenLeftEdge = 20.0f;
constexpr float kScreenRightEdge = 780.0f;
constexpr float kScreenMiddle = GameApp::kDesignWidth / 2.0f;
constexpr float kAimAhead = 100.0f;
constexpr float kAimDrop = 4.0f;
constexpr float kDegreesPerRadian = 0.0174532925f;  // radians in a degree

// Grenade throw: starts at 35 frames, the grenade leaves the hand at 26 (hero type 2: 10).
constexpr int kGrenadeThrowFrames = 35;

// Skill launch.
constexpr int kSkillReadyTag = 39;
constexpr int kSkillEnergyFull = 100;
constexpr engine::Point kSkillGaugeCentre{404.0f, 446.0f};
constexpr int kSkillFlyDepth = 10;
constexpr int kSkillBarTag = 888;  // the gauge's fill inside the gauge picture

// Achievement counters of a throw and of a skill used by hero type 0, 1, 2.
constexpr int kAchieveGrenade = 8;
constexpr int kAchieveSkill[3] = {41, 45, 49};

// Heal.
constexpr int kHealBackFrames = 9;
constexpr int kHealFrontFrames = 11;
constexpr engine::Rect kHealRect{0.0f, 0.0f, 226.0f, 235.0f};
constexpr engine::Point kHealAnchor{0.59f, 0.18f};
constexpr float kHealLift = 20.0f;
constexpr int kHealBackDepth = 3;
constexpr int kHealFrontDepth = 4;
constexpr int kHealSparkleDepth = 6;
constexpr float kHealSparkleTime = 1.5f;
constexpr float kFrameDelay = 0.1f;

// Dust of a landing after a jump.
constexpr int kJumpDustFrames = 5;
constexpr engine::Rect kJumpDustRect{0.0f, 0.0f, 90.0f, 89.0f};
constexpr engine::Point kJumpDustAnchor{0.56f, 0.1f};
constexpr int kJumpDustDepth = 4;

// The ammunition counter the weapon switch removes (the counters' code puts it back).
constexpr int kAmmoLabelTag = 805;

// Touch areas of a finger sliding off a button, in design points beyond the button.
constexpr float kNearExtraWidth = 250.0f;
constexpr float kNearExtraHeight = 480.0f;

// Hero actions (1-based movements of the hero armature).
constexpr int kActionStand = 1;
constexpr int kActionRun = 2;
constexpr int kActionRunHero2 = 20;
constexpr int kActionJump = 3;
constexpr int kActionFall = 4;
constexpr int kActionSpin = 5;
constexpr int kSpinFrames = 15;
constexpr int kActionAirShot = 7;
constexpr int kShotFrames = 11;
constexpr int kActionGrenadeThrow = 15;

// Camera: the map is counted in screens of the design size.
constexpr float kScreenWidth = GameApp::kDesignWidth;
constexpr float kScreenHeight = GameApp::kDesignHeight;
constexpr float kBackgroundRepeat = 1600.0f;
constexpr float kBackgroundScrollDivisor = 2.0f;  // the background scrolls at half speed
constexpr float kBackgroundClimbFactor = 0.25f;   // and follows a climb at a quarter
constexpr float kCameraHeight = 240.0f;
constexpr float kHiddenStageDepth = 350.0f;
constexpr float kHiddenStageFloor = 130.0f;
constexpr int kTallLevel = 30;  // its camera follows the hero over a tall background
constexpr float kTallLevelBackground = -3360.0f;
constexpr float kBossPanStep = 3.0f;
constexpr int kShakeOffsets = 10;        // a shake moves the map by 0..9 points
constexpr float kWinMarkAhead = 200.0f;  // the goal marker shows this far before the last screen
// The continuous flame at the muzzle: lifted in the air (or falling faster than this) and while
// hero type 0 runs; hero type 2 holds it at one height.
constexpr float kFlameAirborneSpeed = -4.0f;
constexpr float kFlameLiftAirborne = 12.0f;
constexpr float kFlameLiftRunning = 11.0f;
constexpr float kFlameHeightHero2 = 32.0f;

struct WindowScale {
    float sx;
    float sy;
};

WindowScale CurrentScale() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    return {win.width / GameApp::kDesignWidth, win.height / GameApp::kDesignHeight};
}

// The button's rectangle (all buttons) scaled to the window.
bool InsideRect(int index, engine::Point t, WindowScale k) {
    const Button& b = kButtons[index];
    return std::fabs(t.x - b.x * k.sx) < b.halfWidth * k.sx &&
           std::fabs(t.y - b.y * k.sy) < b.halfHeight * k.sy;
}

// A touch on the button: its rectangle, and for the fire button also its circle.
bool InsideButton(int index, engine::Point t, WindowScale k) {
    if (!InsideRect(index, t, k))
        return false;
    if (index != kFire)
        return true;
    const float dx = t.x - kButtons[index].x * k.sx;
    const float dy = t.y - kButtons[index].y * k.sy;
    return dx * dx + dy * dy <= (kFireRadius * k.sx) * (kFireRadius * k.sx);
}

// A sliding finger close enough to the button to let go of it.
bool NearButton(int index, engine::Point t, WindowScale k) {
    const Button& b = kButtons[index];
    return std::fabs(t.x - b.x * k.sx) < (b.halfWidth + kNearExtraWidth) * k.sx &&
           std::fabs(t.y - b.y * k.sy) < (b.halfHeight + kNearExtraHeight) * k.sy;
}

bool IsVisible(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

// A button takes touches while its released or its pressed picture is showing.
bool ButtonShown(const CGameControler& game, int index) {
    return IsVisible(game.ButtonPicture(index, false)) ||
           IsVisible(game.ButtonPicture(index, true));
}

void ShowButton(CGameControler& game, int index, bool shown, bool pressed) {
    if (engine::Node* released = game.ButtonPicture(index, false))
        released->setVisible(shown && !pressed);
    if (engine::Node* down = game.ButtonPicture(index, true))
        down->setVisible(shown && pressed);
}

// The tutorial's stage (m_iGuideShown) from which the skill is taught.
constexpr int kSkillLessonStage = 6;

bool IsTutorial(const CGameControler& game) {
    return game.m_iLevelType == CGameControler::kLevelTypeTutorial;
}

bool DirectionHeld(const CGameControler& game) {
    return game.m_pButton[kLeft] != 0 || game.m_pButton[kRight] != 0;
}

int RunAction() {
    return GameApp::s_HeroType == 2 ? kActionRunHero2 : kActionRun;
}

int GrenadeReleaseFrame() {
    return GameApp::s_HeroType == 2 ? 10 : 26;
}

engine::Sprite* DialInHand(const CGameControler& game) {
    return game.m_iWeaponSlot == 1 ? game.m_pDialGun : game.m_pDialMelee;
}

// One pressed button of a touch-down. Returns false when the rest of the event is dropped.
bool PressButton(CGameControler& game, int index, int finger) {
    switch (index) {
        case kLeft:
        case kRight:
            // One direction at a time: a second direction finger is ignored.
            if (game.m_pButton[kLeft] == 0 && game.m_pButton[kRight] == 0)
                game.m_pButton[index] = finger;
            game.GuideControlHook(index);
            return true;
        case kFire:
            game.GuideControlHook(kFire);
            if (game.m_bFire || game.m_iGrenadeTimer > 0)
                return true;
            game.m_bFire = true;
            game.m_pButton[kFire] = finger;
            return true;
        case kJump:
            if (game.m_iGrenadeTimer > 0 || (game.m_iWeaponSlot == 0 && game.m_iFireDelay > 0))
                return true;
            if (game.m_iHurt > 0)
                return false;
            game.GuideControlHook(kJump);
            if (game.m_iJump == 0 || game.m_iJump == 1) {
                GameApp::AudioPlayEffect("MS/Sound/EfJump.mp3");
                game.m_fSpeedY = kJumpSpeed;
                ++game.m_iJump;
                game.m_iLand = 2;
            } else if (game.m_iJump == 2 && game.m_iJumpMax >= 3) {
                GameApp::AudioPlayEffect("MS/Sound/EfJump.mp3");
                game.m_fSpeedY = game.m_fJumpSpeed3;
                game.m_iJump = 3;
                game.m_iLand = 2;
            }
            game.m_pButton[kJump] = kPressedFrames;
            return true;
        case kHeal:
            game.UseHealBox();
            return true;
        case kGrenade:
            if (game.m_iHurt > 0 || game.m_iGrenadeNum <= 0 || game.m_pGrenade != nullptr ||
                game.m_iGrenadeTimer > 0)
                return false;
            game.GuideControlHook(kGrenade);
            game.ThrowGrenade();
            return true;
        case kPause:
            game.PauseGame(0);
            return true;
        case kSkill:
        case kSkillGauge:
            // The tutorial fills the gauge for its skill lesson and then waits for the skill:
            // spent before that lesson, the gauge could not refill under the lesson's hold.
            if (IsTutorial(game) && game.m_iGuideShown < kSkillLessonStage)
                return true;
            if (game.m_iHurt > 0 || game.m_iSkillEnergy < kSkillEnergyFull ||
                game.m_iSkillRun != 0 || game.m_bBossBox)
                return false;
            game.GuideControlHook(index);
            game.LaunchSkill();
            return true;
        default:
            return true;
    }
}

// A touch on no button may start turning the weapon dial.
void StartDialTurn(CGameControler& game, const engine::Touch& touch, WindowScale k) {
    if (game.m_bBossBox || (IsTutorial(game) && game.m_iGuideShown < 4))
        return;
    const engine::Point t = touch.getLocation();
    const float dx = t.x - kDialCentre.x * k.sx;
    const float dy = t.y - kDialCentre.y * k.sy;
    if (std::sqrt(dx * dx + dy * dy) >= kDialReach * k.sx || t.x >= kDialCentre.x * k.sx)
        return;
    const bool nearDial = game.m_iWeaponSlot == 0 ? std::fabs(t.y - 100.0f * k.sy) < 90.0f * k.sy
                                                  : std::fabs(t.y - 20.0f * k.sy) < 70.0f * k.sy;
    if (!nearDial)
        return;
    game.m_iSwitchTouch = touch.getID();
    game.m_ptSwitchTouch = t;
    game.GuideControlHook(CGameControler::kGuideDialControl);
}

}  // namespace

// ---- touches -----------------------------------------------------------------------------------

void CGameControler::onTouchesBegan(const engine::TouchList& touches) {
    ++m_iTouchCount;
    if (m_bPause || m_iSkillRun != 0 || m_bWin || m_bDead || m_bLimitStart || m_bDialog ||
        m_bExitAsk)
        return;
    const WindowScale k = CurrentScale();
    const bool tutorial = IsTutorial(*this);
    for (engine::Touch* touch : touches) {
        int hit = -1;
        for (int i = 0; i < kCount; ++i) {
            if (i == kHeal ? tutorial : !ButtonShown(*this, i))
                continue;
            if (InsideButton(i, touch->getLocation(), k)) {
                hit = i;
                break;
            }
        }
        if (hit < 0) {
            StartDialTurn(*this, *touch, k);
            continue;
        }
        if (!PressButton(*this, hit, touch->getID()))
            return;
    }
}

void CGameControler::onTouchesMoved(const engine::TouchList& touches) {
    if (m_bLimitStart || m_bDialog || m_bExitAsk)
        return;
    // The dial finger turns the dial in hand and does nothing else.
    for (engine::Touch* touch : touches) {
        if (m_iSwitchTouch == 0 || touch->getID() != m_iSwitchTouch)
            continue;
        if (engine::Sprite* dial = DialInHand(*this)) {
            const float turned =
                dial->getRotation() + (touch->getLocation().y - m_ptSwitchTouch.y) / 2.0f;
            dial->setRotation(m_iWeaponSlot == 1 ? std::clamp(turned, 0.0f, 60.0f)
                                                 : std::clamp(turned, -60.0f, 0.0f));
        }
        m_ptSwitchTouch = touch->getLocation();
        return;
    }
    // Sliding fingers: onto a pad or the fire button takes it, close beside it lets go, far away
    // keeps what it held.
    const WindowScale k = CurrentScale();
    const bool tutorial = IsTutorial(*this);
    for (int i = kLeft; i <= kFire; ++i) {
        if (tutorial && !ButtonShown(*this, i))
            continue;
        const engine::Touch* inside = nullptr;
        bool near = false;
        for (engine::Touch* touch : touches) {
            if (InsideButton(i, touch->getLocation(), k)) {
                inside = touch;
                break;
            }
            near = near || NearButton(i, touch->getLocation(), k);
        }
        if (inside != nullptr) {
            if (i == kFire) {
                m_bFire = true;
                m_pButton[kFire] = inside->getID();
            } else {
                m_pButton[i] = inside->getID();
                m_pButton[i == kLeft ? kRight : kLeft] = 0;
                GuideControlHook(i);
            }
        } else if (near) {
            m_pButton[i] = 0;
            if (i == kFire)
                m_bFire = false;
        }
    }
    if (m_iFireDelay >= 1)
        m_iLand = 3;
}

void CGameControler::onTouchesEnded(const engine::TouchList& touches) {
    m_iTouchCount = std::max(0, m_iTouchCount - 1);
    const WindowScale k = CurrentScale();
    for (engine::Touch* touch : touches) {
        if (m_iSwitchTouch != 0 && touch->getID() == m_iSwitchTouch && !m_bBossBox)
            ReleaseDial();
        for (int i = 0; i < kCount; ++i) {
            if (!InsideRect(i, touch->getLocation(), k))
                continue;
            if (i == kLeft || i == kRight) {
                m_pButton[kLeft] = m_pButton[kRight] = 0;
                m_fMoveX = 0.0f;
            } else if (i == kFire) {
                m_bFire = false;
                m_pButton[kFire] = 0;
            }
            break;
        }
    }
    if (m_iTouchCount == 0) {
        m_pButton[kLeft] = m_pButton[kRight] = m_pButton[kFire] = 0;
        m_fMoveX = 0.0f;
        m_bFire = false;
    }
    if (m_iFireDelay >= 1)
        m_iLand = 3;
}

void CGameControler::onTouchesCancelled(const engine::TouchList& touches) {
    onTouchesEnded(touches);
}

void CGameControler::ReleaseDial() {
    m_iSwitchTouch = 0;
    bool switched = false;
    if (m_iWeaponSlot == 1 && m_pDialGun != nullptr &&
        m_pDialGun->getRotation() > kDialSwitchDegrees && m_iHurt == 0) {
        m_pDialGun->setVisible(false);
        m_pDialMelee->setVisible(true);
        m_pDialMelee->setRotation(0.0f);
        m_iWeaponSlot = 0;
        m_bAimFlat = false;
        removeChildByTag(kAmmoLabelTag);
        switched = true;
    } else if (m_iWeaponSlot == 0 && m_pDialMelee != nullptr &&
               m_pDialMelee->getRotation() < -kDialSwitchDegrees && m_iHurt == 0) {
        m_pDialMelee->setVisible(false);
        m_pDialGun->setVisible(true);
        m_pDialGun->setRotation(0.0f);
        m_iWeaponSlot = 1;
        // A rising double jump keeps its spin; the avatar takes the weapons when it lands.
        if (!(m_iJump >= 2 && m_fSpeedY >= 2.0f)) {
            m_pHero->ChangeWeapon(m_aWeapon[0]);
            m_pHero->ChangeWeapon(m_aWeapon[1]);
            m_bAimFlat = m_aWeapon[1] == 12;
        } else {
            removeChildByTag(kAmmoLabelTag);
            m_bAimFlat = false;
        }
        switched = true;
    } else if (engine::Sprite* dial = DialInHand(*this)) {
        dial->setRotation(0.0f);
    }
    if (switched) {
        const bool limitLevel =
            m_iLevelType == kLevelTypeTimed || m_iLevelType == kLevelTypeDistance;
        m_pControlMenu->SetType((limitLevel ? 2 : 0) + m_iWeaponSlot);
        g_pHero->m_iHeroWeapon = m_iWeaponSlot;
    }
}

// ---- button actions ----------------------------------------------------------------------------

void CGameControler::UseHealBox() {
    if (m_iBlood > 99 || m_iHealBoxNum <= 0)
        return;
    GameApp::AudioPlayEffect("MS2/heal.mp3");
    for (engine::Node** effect : {&m_pHealBack, &m_pHealFront, &m_pHealParticle}) {
        if (*effect != nullptr) {
            CallBackRemoveSelf(*effect);
            *effect = nullptr;
        }
    }
    CountHealBoxUse(false);
    engine::TMXTiledMap* map = m_pFrontground->GetTileMap();
    const engine::Point at{m_fHeroX + m_fFace * 33.0f - 33.0f, m_fHeroY + kHealLift};
    engine::Sprite* back = engine::Sprite::create();
    back->setAnchorPoint(kHealAnchor);
    back->setPosition(at);
    back->setScaleX(m_fFace);
    map->addChild(back, kHealBackDepth);
    m_pHealBack = back;
    common::RunNewAnimation(back, "Animation/heal/hou/", kHealBackFrames, kHealRect, false, false,
                            kFrameDelay, [this](engine::Node* node) {
                                if (m_pHealBack == node)
                                    m_pHealBack = nullptr;
                                CallBackRemoveSelf(node);
                            });
    engine::Sprite* front = engine::Sprite::create();
    front->setAnchorPoint(kHealAnchor);
    front->setPosition(at);
    front->setScaleX(m_fFace);
    map->addChild(front, kHealFrontDepth);
    m_pHealFront = front;
    common::RunNewAnimation(front, "Animation/heal/qian/", kHealFrontFrames, kHealRect, false,
                            false, kFrameDelay, [this](engine::Node* node) {
                                if (m_pHealFront == node)
                                    m_pHealFront = nullptr;
                                CallBackRemoveSelf(node);
                                StartHealSparkle();
                            });
    m_iBlood = 100;
    --m_iHealBoxNum;
    m_iInPrison = 0;
    RefreshHealIcons();
}

void CGameControler::StartHealSparkle() {
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create("Animation/heal/jiaxue.plist");
    sparkle->setPosition(m_fHeroX, m_fHeroY + kHeroHeight);
    m_pFrontground->GetTileMap()->addChild(sparkle, kHealSparkleDepth);
    m_pHealParticle = sparkle;
    sparkle->runAction(
        engine::Sequence::create({engine::DelayTime::create(kHealSparkleTime),
                                  engine::CallFuncN::create([this](engine::Node* node) {
                                      if (m_pHealParticle == node)
                                          m_pHealParticle = nullptr;
                                      CallBackRemoveSelf(node);
                                  })}));
}

void CGameControler::ThrowGrenade() {
    --m_iGrenadeNum;
    if (m_iGrenadeNum <= 0)
        ShowButton(*this, kGrenade, false, false);
    CountAchievement(kAchieveGrenade, 0);
    m_bFire = false;
    m_pButton[kGrenade] = kPressedFrames;
    if (m_fSpeedY != 0.0f || m_iJump != 0) {
        GrenadeCreate();
        return;
    }
    m_iGrenadeTimer = kGrenadeThrowFrames;
    m_pHero->RunAction(m_iWeaponSlot == 1 ? kActionGrenadeThrow : m_iMeleeThrow, 0);
}

void CGameControler::LaunchSkill() {
    removeChildByTag(kSkillReadyTag);
    ShowButton(*this, kSkill, false, false);
    CountAchievement(kAchieveSkill[std::clamp(GameApp::s_HeroType, 0, 2)], 0);
    m_iSkillRun = 1;
    m_bPause = true;
    m_pHero->PauseAction();
    if (m_pSkillRope != nullptr)
        common::RunNewAnimation(m_pSkillRope, "Animation/skill/rope1/", 5, {0, 0, 52, 43}, false,
                                false, kFrameDelay);
    m_iSkillEnergy = 0;
    if (engine::Node* gauge = getChildByTag(kReleasedTag + kSkillGauge))
        gauge->removeChildByTag(kSkillBarTag);
    m_pSkillBar = nullptr;
    m_pSkillFly = engine::Sprite::create("tu4/skill1.png");
    m_pSkillFly->setPosition(kSkillGaugeCentre);
    addChild(m_pSkillFly, kSkillFlyDepth);
    m_pSkillFly->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.5f, {0.0f, -240.0f}),
         engine::CallFuncN::create([this](engine::Node* node) {
             common::RunNewAnimation(static_cast<engine::Sprite*>(node), "Animation/skill/3/bao", 3,
                                     {0, 0, 381, 283}, false, false, kFrameDelay,
                                     [this](engine::Node*) { SkillStart(); });
         })}));
}

// ---- per-frame button display
// --------------------------------------------------------------------

// The picture found last time, while it is still this layer's child under its tag; looked up
// again otherwise (the display was rebuilt, or there is none yet).
engine::Node* CGameControler::ButtonPicture(int index, bool pressed) const {
    const int tag = (pressed ? kPressedTag : kReleasedTag) + index;
    engine::RefPtr<engine::Node>& kept = m_aButtonPicture[(pressed ? kButtonCount : 0) + index];
    if (!kept || kept->getParent() != this || kept->getTag() != tag)
        kept = getChildByTag(tag);
    return kept.get();
}

void CGameControler::ButtonPressCheck() {
    const bool tutorial = IsTutorial(*this);
    for (int i = 0; i < (tutorial ? kSkillGauge : kCount); ++i) {
        if (i == kHeal || i == kSkill)
            continue;
        if (i == kGrenade && m_iGrenadeNum == 0)
            continue;
        bool pressed = false;
        if (i == kLeft || i == kRight) {
            pressed = m_pButton[i] != 0;
        } else if (i == kFire) {
            pressed = m_bFire;
        } else if (m_pButton[i] > 0) {
            pressed = true;
            --m_pButton[i];
        }
        bool shown = true;
        if (tutorial) {
            const int stage = i <= kRight     ? 0
                              : i == kJump    ? 1
                              : i == kFire    ? 2
                              : i == kGrenade ? 4
                                              : 6;
            shown = m_iGuideShown > stage;
        }
        ShowButton(*this, i, shown, pressed);
    }
    if (tutorial) {
        if (m_iGuideShown < 4) {
            if (m_pDialMelee != nullptr)
                m_pDialMelee->setVisible(false);
            if (m_pDialGun != nullptr)
                m_pDialGun->setVisible(false);
        }
        if (engine::Node* skill = ButtonPicture(kSkill, false))
            skill->setVisible(m_iGuideShown > 5 && m_iSkillEnergy >= kSkillEnergyFull);
    }
}

// ---- vertical movement
// ---------------------------------------------------------------------------

void CGameControler::VerticalMove() {
    m_bUnsafePos = false;
    m_bInZone = false;
    m_iSpeedDivide = 1;
    // 1. Head against a ceiling.
    if (m_fSpeedY > 0.0f && CheckInWall(m_fHeroX, m_fHeroY + m_fSpeedY, 0.0f, kHeroHeight))
        m_fSpeedY = 0.0f;
    // 2. Ground probe just below the feet.
    const bool ground = CheckInWall(m_fHeroX, m_fHeroY - kGroundProbe, 0.0f, kHeroHeight);
    if (m_fSpeedY > 0.0f || !ground) {
        // 3. Airborne.
        if (!CheckInWall(m_fHeroX, m_fHeroY - kGroundNear, 0.0f, kHeroHeight) && !m_bInZone) {
            m_bFalling = true;
            m_bUnsafePos = true;
        }
        m_fSpeedY = std::max(m_fSpeedY - kGravity, -kMaxFallSpeed);
        return;
    }
    // 4. On ground.
    if (m_fSpeedY == 0.0f && !m_bUnsafePos) {
        m_fGroundX = m_fHeroX;
        m_fGroundY = m_fHeroY;
    }
    if (m_fSpeedY < 0.0f)
        m_iLand = 1;
    if (m_iJump != 0) {
        // The hero node has no offset of its own, so its space is the tile map's.
        PlayEffectOnce(m_pHero, kJumpDustDepth, {m_fHeroX, m_fHeroY}, "Animation/JumpOver/",
                       kJumpDustFrames, kJumpDustRect, kJumpDustAnchor, m_fFace);
    }
    m_bFalling = false;
    m_iJump = 0;
    m_fSpeedY = 0.0f;
    WinCheck();
    GuideCheck();
}

// ---- horizontal movement
// -------------------------------------------------------------------------

void CGameControler::HorizontalInput() {
    // 1. A grenade throw holds the hero; the grenade leaves the hand on its frame.
    if (m_iGrenadeTimer >= 1) {
        --m_iGrenadeTimer;
        if (m_iGrenadeTimer == GrenadeReleaseFrame())
            GrenadeCreate();
        return;
    }
    // 2. A melee blow on the ground; 3. knock-back.
    if (m_iWeaponSlot == 0 && m_iFireDelay >= 1 && m_iJump == 0)
        return;
    if (m_iHurt != 0)
        return;
    // 4. Speed divisor.
    if (m_iSlow >= 1) {
        m_iSpeedDivide = MovementRules::kSlowedSpeedDivide;
        --m_iSlow;
    } else if (MovementRules::ForHero(GameApp::s_HeroType).ignoresZoneSlowdown) {
        m_iSpeedDivide = 1;
    }
    // 5. The step; near the middle of the screen the map scrolls instead of the hero moving.
    const bool left = m_pButton[kLeft] != 0;
    const bool right = m_pButton[kRight] != 0;
    const float step = m_fRunSpeed / static_cast<float>(m_iSpeedDivide);
    if (left && m_fHeroScreenX > kScreenLeftEdge) {
        m_fMoveX = -step;
        m_bMoveOnScreen = m_fHeroScreenX > kScreenMiddle || m_fHeroX <= kScreenMiddle;
    } else if (right && m_fHeroScreenX < kScreenRightEdge) {
        m_fMoveX = step;
        m_bMoveOnScreen = m_fHeroScreenX < kScreenMiddle ||
                          m_fHeroX >= static_cast<float>(m_iMapWidth) - kScreenMiddle;
    } else {
        m_fMoveX = 0.0f;
    }
    // 6. Facing follows the held direction, blocked or not.
    if (left)
        m_fFace = -1.0f;
    else if (right)
        m_fFace = 1.0f;
}

void CGameControler::MoveApply() {
    // 1. Aim reference point.
    m_fAimX = m_fHeroX + kAimAhead;
    if (m_iWeaponSlot == 1) {
        m_fAimY = m_iSlope != 0 ? m_fHeroY - kAimDrop * static_cast<float>(m_iSlope)
                                : m_fHeroY - kAimDrop * m_fSpeedY;
    } else {
        m_fAimY = m_fHeroY;
    }
    // 2. Vertical step.
    m_fLastX = m_fHeroX;
    m_fLastY = m_fHeroY;
    m_fHeroY += m_fSpeedY;
    // 3. Knock-back pushes the hero away from its facing, across the screen.
    if (m_iHurt > kKnockBackFrames) {
        if (m_fFace > 0.0f && m_fHeroScreenX > kKnockBackLeftEdge) {
            m_fMoveX = -kKnockBackStep;
            m_bMoveOnScreen = true;
        } else if (m_fFace < 0.0f && m_fHeroScreenX < kKnockBackRightEdge) {
            m_fMoveX = kKnockBackStep;
            m_bMoveOnScreen = true;
        }
    }
    // 4. Horizontal step unless blocked; steps and slopes lift the hero.
    if (!CheckCrash(m_fHeroX + m_fMoveX, m_fHeroY, 0.0f, kHeroHeight, 0.0f, true) &&
        m_fMoveX != 0.0f) {
        for (engine::Node* heal : {m_pHealBack, m_pHealFront}) {
            if (heal != nullptr)
                heal->setScaleX(m_fFace);
        }
        m_fHeroX += m_fMoveX;
        if (m_bMoveOnScreen || m_bCameraFollow)
            m_fHeroScreenX += m_fMoveX;
    }
    // 5. Effects that trail the hero.
    if (m_pHealParticle != nullptr) {
        m_pHealParticle->setPosition(m_fHeroX + (m_fLastX - m_fHeroX) * 10.0f,
                                     m_fHeroY + kHeroHeight + (m_fLastY - m_fHeroY) * 10.0f);
    }
    if (m_pGetItemEffect != nullptr)
        m_pGetItemEffect->setPosition(m_fHeroX, m_fHeroY);
}

void CGameControler::AimHero() {
    float angle = 0.0f;
    if (!m_bAimFlat) {
        angle = std::atan((m_fAimY - m_fHeroY) / (m_fAimX - m_fHeroX));
        if (m_bAimLock)
            angle = m_fAimAngle;
    }
    m_pHero->HeroAim(angle / kDegreesPerRadian, m_fFace);
}

// ---- the hero's action
// ---------------------------------------------------------------------------

void CGameControler::HeroAction() {
    if (m_bBossMovie)
        return;
    // 1. Knock-back holds the action.
    if (m_iHurt > 0)
        --m_iHurt;
    if (m_iHurt > kKnockBackFrames)
        return;
    const bool held = DirectionHeld(*this);
    const bool airborne = m_iJump != 0;

    if (m_iWeaponSlot == 0) {
        // 3. Melee weapon in hand; a blow plays its own action.
        if (m_iFireDelay > 0)
            return;
        if (airborne) {
            if (m_fSpeedY < 2.0f) {
                m_pHero->RunAction(m_aMeleeAction[3], 0);
            } else if (m_iJump >= 2) {
                m_pHero->RunAction(kActionSpin, kSpinFrames);
                m_pHero->ChangeWeapon(m_aWeapon[0]);
            } else {
                m_pHero->RunAction(m_aMeleeAction[2], 0);
            }
        } else if (m_bFalling) {
            m_pHero->RunAction(m_aMeleeAction[3], 0);
        } else if (m_iGrenadeTimer <= 0) {
            m_pHero->RunAction(held ? m_aMeleeAction[1] : m_aMeleeAction[0], 0);
        }
        return;
    }

    // 2. Gun in hand. Any action but the spin shows the weapons again after a spin hid them.
    auto play = [this](int action, int frames) {
        m_pHero->RunAction(action, frames);
        if (m_bJumpSwitch) {
            m_bJumpSwitch = false;
            m_pHero->ChangeWeapon(m_aWeapon[0]);
            m_pHero->ChangeWeapon(m_aWeapon[1]);
        }
    };
    auto spin = [this] {
        m_bJumpSwitch = true;
        m_pHero->RunAction(kActionSpin, kSpinFrames);
    };
    const bool shotFirstFrame = m_iFireDelay == m_aFireSpeed[1] - 1;
    if (m_iFireDelay <= 0 || m_iLand == 1) {
        // 2.1 No shot in progress (or just landed).
        m_iLand = 0;
        if (airborne) {
            if (m_fSpeedY < 2.0f)
                play(kActionFall, 0);
            else if (m_iJump >= 2)
                spin();
            else
                play(kActionJump, 0);
        } else if (m_bFalling) {
            play(kActionFall, 0);
        } else if (m_iGrenadeTimer <= 0) {
            if (held)
                play(RunAction(), 0);
            else if (!m_bFire && m_iFireDelay <= 0)
                play(kActionStand, 0);
        }
        return;
    }
    // 2.2 A shot in progress.
    if ((airborne || m_fSpeedY < -4.0f) && !m_bInZone) {
        if (shotFirstFrame) {
            play(m_bAimFlat ? kActionJump : kActionAirShot, kShotFrames);
        } else if (m_iLand == 2) {
            if (m_iJump >= 2)
                spin();
            else
                play(m_fSpeedY > 0.0f ? kActionJump : kActionFall, 0);
        } else if (m_fSpeedY < 0.0f) {
            play(kActionFall, 0);
        }
        return;
    }
    if (held) {
        play(RunAction(), 0);
    } else if (m_iLand == 3) {
        if (GameApp::s_HeroType != 2)
            play(kActionStand, 0);
    } else if (shotFirstFrame) {
        play(m_iShootAction, GameApp::s_HeroType == 2 ? 0 : kShotFrames);
    }
}

// ---- camera
// --------------------------------------------------------------------------------------

void CGameControler::SetLocation() {
    const WindowScale k = CurrentScale();
    // 1. A boss keeps the hero left of its wall.
    if (m_fBossWall > 0.0f && m_fHeroX > m_fBossWall) {
        m_fHeroScreenX -= m_fHeroX - m_fBossWall;
        m_fHeroX = m_fBossWall;
    }
    // 2. The hero; a dead hero's camera stays.
    engine::Armature* hero = m_pHero->GetArmature();
    hero->setPosition(m_fHeroX, m_fHeroY);
    if (m_bDead)
        return;
    // 3. The continuous flame sits at the muzzle.
    if (m_pFireNode != nullptr) {
        float lift = 0.0f;
        if (m_iJump != 0 || m_fSpeedY < kFlameAirborneSpeed)
            lift = kFlameLiftAirborne;
        else if (GameApp::s_HeroType == 0 && DirectionHeld(*this))
            lift = kFlameLiftRunning;
        const float x = m_fHeroX + m_fFace * static_cast<float>(m_iMuzzleX);
        const float y = GameApp::s_HeroType == 2 ? m_fHeroY + kFlameHeightHero2
                                                 : m_fHeroY + static_cast<float>(m_iMuzzleY) + lift;
        m_pFireNode->setScaleX(m_fFace);
        m_pFireNode->setPosition(x, y);
        if (m_pFireAttack != nullptr) {
            m_pFireAttack->m_fX = x;
            m_pFireAttack->m_fY = y;
            m_pFireAttack->m_iFace = m_fFace > 0.0f ? 1 : -1;
        }
    }
    // 4. Facing.
    hero->setScaleX(m_fFace);
    // 5. Horizontal scroll; the background at half speed, repeating every 1600 points.
    const float scroll = m_fHeroScreenX - m_fHeroX;
    m_pFrontground->setPositionX(scroll * k.sx);
    const int half = static_cast<int>(scroll / kBackgroundScrollDivisor);
    m_pBackground->setPositionX(k.sx *
                                static_cast<float>(half % static_cast<int>(kBackgroundRepeat)));
    // 6. Effects that follow the hero.
    for (engine::Node* heal : {m_pHealBack, m_pHealFront}) {
        if (heal != nullptr)
            heal->setPosition(m_fHeroX, m_fHeroY + kHealLift);
    }
    if (m_pReviveNode != nullptr)
        m_pReviveNode->setPosition(m_fHeroX, m_fHeroY);
    // 7. Vertical scroll around the map's base height B.
    const float base = static_cast<float>(m_iMapOffsetY);
    engine::Node* backgroundMap = m_pBackground->GetTileMap();
    auto showFar = [&](bool shown) {
        if (m_pBackdrop != nullptr)
            m_pBackdrop->setVisible(shown);
        if (m_pMapJg != nullptr)
            m_pMapJg->setVisible(shown);
        if (backgroundMap != nullptr)
            backgroundMap->setVisible(shown);
    };
    if (m_bCameraFollow) {
        const float y = m_iLevel == kTallLevel ? kTallLevelBackground * k.sy : 0.0f;
        m_pBackground->setPositionY(y);
        m_pFrontground->setPositionY(y);
        m_iMapShiftY = 0;
    } else if (m_fHeroY > base + kCameraHeight) {
        m_pFrontground->setPositionY(k.sy * (kCameraHeight - m_fHeroY));
        m_pBackground->setPositionY(k.sy * (base + kCameraHeight - m_fHeroY) *
                                    kBackgroundClimbFactor);
        m_iMapShiftY = static_cast<int>(kCameraHeight - m_fHeroY);
    } else if (m_fHeroY > base) {
        showFar(true);
        m_pBackground->setPositionY(0.0f);
        m_pFrontground->setPositionY(-base * k.sy);
        m_iMapShiftY = -m_iMapOffsetY;
    } else if (m_iLevel >= ResourceTables::kFirstHiddenStage) {
        if (m_fHeroY > base - kHiddenStageDepth) {
            showFar(false);
            m_pFrontground->setPositionY((kScreenHeight - base) * k.sy);
            m_iMapShiftY = static_cast<int>(kScreenHeight) - m_iMapOffsetY;
        } else {
            const float y = m_fHeroY > kHiddenStageFloor ? kHiddenStageFloor - m_fHeroY : 0.0f;
            m_pFrontground->setPositionY(y * k.sy);
            m_iMapShiftY = static_cast<int>(y);
        }
    }
    // 8. The goal marker appears near the map's end.
    if (m_pWinMark != nullptr &&
        m_fHeroX - m_fHeroScreenX >=
            static_cast<float>(m_iMapNums - 1) * kScreenWidth - kWinMarkAhead)
        m_pWinMark->setVisible(true);
}

void CGameControler::BossPan() {
    const float last = static_cast<float>(m_iMapNums - 1) * kScreenWidth;
    const float scroll = m_fHeroX - m_fHeroScreenX;
    if (std::fabs(scroll - last) < kBossPanStep)
        m_fHeroScreenX = m_fHeroX - last;
    else if (scroll < last)
        m_fHeroScreenX -= kBossPanStep;
    SetLocation();
}

// ---- shake
// ---------------------------------------------------------------------------------------

void CGameControler::ShakeWindow() {
    if (m_iShake == 0 || m_bPause || m_bDialog || m_bBossBox)
        return;
    ShakeStep(true);
}

void CGameControler::ShakeStep(bool withDecoration) {
    if (m_iShake <= 0)
        return;
    --m_iShake;
    if (m_iShake % 2 != 0)
        return;
    if (m_iShake == 0) {
        m_fShakeX = 0.0f;
    } else {
        const float offset = static_cast<float>(engine::Random::shared().nextBelow(kShakeOffsets));
        m_fShakeX = m_fShakeX > 0.0f ? -offset : offset;
    }
    m_pFrontground->GetTileMap()->setPositionX(m_fShakeX);
    if (withDecoration && m_pMapJg != nullptr)
        m_pMapJg->setPositionX(m_fShakeX);
}

// ---- the controls as the desktop input sees them
// -------------------------------------------------

std::optional<engine::Point> ControlButtons::LiveButtonCentre(int button) {
    const CGameControler* game = CGameControler::GetGameControler();
    if (game == nullptr || button < 0 || button >= kCount)
        return std::nullopt;
    const bool shown = button == kHeal ? !IsTutorial(*game) : ButtonShown(*game, button);
    if (!shown)
        return std::nullopt;
    return engine::Point{kButtons[button].x, kButtons[button].y};
}

std::optional<ControlButtons::DialTurn> ControlButtons::LiveDialTurn() {
    const CGameControler* game = CGameControler::GetGameControler();
    if (game == nullptr || (!IsVisible(game->m_pDialMelee) && !IsVisible(game->m_pDialGun)))
        return std::nullopt;
    return DialTurnFor(game->m_iWeaponSlot == 1);
}
