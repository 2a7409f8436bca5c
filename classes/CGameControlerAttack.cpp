// The hero's attacks: the fire button turns into a melee swing, a gun shot (gun 5's fan, gun 16's
// row, gun 10's wobble, gun 8's invisible blast, gun 9's splitting shot) or the continuous flame
// of the flamethrower; the shots fly, cartridge cases and smoke leave the gun, gun 9's fragments
// home in on a monster, and the combo counter shows. Hit tests are CGameControlerHit.cpp's.
//
// Every attack is an AttackingObject owned by m_vAttack; its sprite (if any) lives in the tile
// map and is removed by whoever takes the record out of the list.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "classes/CFlashControl.h"
#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/ControlButtons.h"
#include "classes/WeaponTable.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/DigitLabel.h"

namespace {

using WeaponCatalogue::kBlastGun;
using WeaponCatalogue::kFanGun;
using WeaponCatalogue::kRowGun;
using WeaponCatalogue::kWobbleGun;

constexpr float kDegree = 0.0174532925f;  // radians in a degree

// Firing.
constexpr int kEmptyGunDelay = 10;  // frames between two clicks of an empty gun
constexpr int kGunShotTime = 10;
constexpr int kGunShotLife = 20;
constexpr float kShotSpeed = 10.0f;  // slots 1 and 2
constexpr float kSwingLift = 50.0f;
constexpr int kAttackDepth = 3;  // shots, cases and the flame in the tile map
constexpr int kFlameLife = 10;   // the flame dies this many frames after the last trigger
constexpr int kFlameFrames = 7;
constexpr engine::Rect kFlameRect{0.0f, 0.0f, 313.0f, 133.0f};
constexpr engine::Point kFlameAnchor{0.02f, 0.14f};
constexpr float kFlameWidth = 270.0f;
constexpr float kFlameHeight = 90.0f;
constexpr float kFlameHero2Lift = 32.0f;
constexpr float kFrameDelay = 0.1f;
constexpr engine::Point kBulletAnchor{0.05f, 0.5f};

// Posture offsets of the muzzle.
constexpr float kAirborneLift = 12.0f;
constexpr float kRunningLift = 11.0f;
constexpr float kFastFall = -4.0f;

// Gun specials.
constexpr float kFanDegrees = 20.0f;
constexpr float kWobbleTurn = 10.0f;  // degrees per frame
constexpr float kRowSpacing = 10.0f;
constexpr int kLastSmokingGun = 11;

// Smoke puff.
constexpr float kSmokeScale = 1.3f;
constexpr engine::Point kSmokeAnchor{0.5f, 0.1f};
constexpr float kSmokeBehind = 15.0f;
constexpr float kSmokeTime = 0.5f;
constexpr float kSmokeRise = 30.0f;

// Cartridge cases.
constexpr int kShellInterval = 50;
constexpr int kShellLife = 100;
constexpr float kShellAhead = 20.0f;
constexpr float kShellLift = 70.0f;
constexpr float kShellSpeedX = 4.0f;
constexpr float kShellSpeedY = 4.0f;
constexpr float kShellGravity = 0.8f;
constexpr float kShellFallLimit = -15.0f;
constexpr float kShellBox = 6.0f;
constexpr float kShellBounce = -2.0f / 3.0f;
constexpr float kShellRestSpeed = 5.0f;
constexpr float kShellSpin = -30.0f;

// Gun 9's homing shots.
constexpr int kHomingDepth = 10;
constexpr float kScreenMiddle = 400.0f;
constexpr float kOnScreenX = 420.0f;
constexpr float kOnScreenY = 480.0f;

// The combo display.
constexpr int kComboTargets = 2;  // shown from the second kill on
constexpr float kComboAhead = 30.0f;
constexpr float kComboLift = 150.0f;
constexpr engine::Point kComboWordPosition{42.0f, 80.0f};
constexpr engine::Point kComboDigitsPosition{44.0f, 80.0f};
constexpr float kComboStartScale = 1.2f;
constexpr float kComboEndScale = 0.8f;
constexpr float kComboFadeIn = 0.2f;
constexpr float kComboShrink = 0.1f;
constexpr float kComboShown = 0.8f;

// Sends `shot` at its speed along `angle` (radians), mirrored when `face` is -1.
void SetHeading(AttackingObject& shot, float angle, int face) {
    shot.m_fAngle = angle;
    shot.m_fSpeedX = std::cos(angle) * shot.m_fSpeed * static_cast<float>(face);
    shot.m_fSpeedY = std::sin(angle) * shot.m_fSpeed;
}

}  // namespace

// ---- firing ------------------------------------------------------------------------------------

void CGameControler::CreateAttack() {
    // 1, 2. Knock-back, the tutorial's hold, the fire interval and death stop the trigger.
    if (m_iHurt > 0 || m_iGuideState == 10)
        return;
    if (m_iFireDelay > 0 || m_bDead)
        return;
    const bool gun = m_iWeaponSlot == 1;
    const int gunId = m_aWeapon[1];
    // 3. Ammunition: an empty gun clicks, at most every 10 frames.
    if (gun) {
        if (m_iBulletNum < 1) {
            m_iFireDelay = kEmptyGunDelay;
            GameApp::AudioPlayEffect("MS4/noBullet.mp3");
            return;
        }
        --m_iBulletNum;
    }
    // 4. A live flame is only fed.
    if (gun && m_bAimFlat && m_pFireNode != nullptr && m_pFireAttack != nullptr) {
        m_pFireAttack->m_iLife = kFlameLife;
        m_pFireAttack->m_iSerial = ++m_iAttackSerial;
        m_iFireDelay = m_aFireSpeed[1];
        GameApp::AudioPlayEffect("MS2/firegun.mp3");
        return;
    }
    // 5. A new attack.
    engine::Node* map = m_pFrontground->GetTileMap();
    const int face = m_fFace < 0.0f ? -1 : 1;
    auto newAttack = [&]() -> AttackingObject* {
        m_vAttack.push_back(std::make_unique<AttackingObject>());
        AttackingObject* attack = m_vAttack.back().get();
        attack->m_iFace = face;
        attack->m_iSerial = ++m_iAttackSerial;
        return attack;
    };
    AttackingObject* attack = newAttack();
    const bool moveHeld =
        m_pButton[ControlButtons::kLeft] != 0 || m_pButton[ControlButtons::kRight] != 0;
    float lift = 0.0f;
    if (m_iJump > 0 || m_fSpeedY < kFastFall)
        lift = kAirborneLift;
    else if (GameApp::s_HeroType == 0 && moveHeld)
        lift = kRunningLift;

    // 6. The flamethrower's flame: one attack that follows the muzzle (SetLocation) while fed.
    if (gun && m_bAimFlat) {
        GameApp::AudioPlayEffect("MS2/firegun.mp3");
        attack->m_iType = -2;
        m_pFireAttack = attack;
        m_iFireDelay = m_aFireSpeed[1];
        attack->m_iTime = kFlameLife;
        attack->m_iLife = kFlameLife;
        attack->m_fSpeed = 0.0f;
        attack->m_fWidth = kFlameWidth;
        attack->m_fHeight = kFlameHeight;
        attack->m_iDamage = m_aDamage[1];
        attack->m_fX = m_fHeroX + static_cast<float>(face * m_iMuzzleX);
        attack->m_fY = GameApp::s_HeroType == 2 ? m_fHeroY + kFlameHero2Lift
                                                : m_fHeroY + static_cast<float>(m_iMuzzleY) + lift;
        engine::Sprite* flame = engine::Sprite::create("Animation/fire/1.png");
        flame->setAnchorPoint(kFlameAnchor);
        flame->setScaleX(static_cast<float>(face));
        flame->setPosition(attack->m_fX, attack->m_fY);
        map->addChild(flame, kAttackDepth);
        common::RunNewAnimation(flame, "Animation/fire/", kFlameFrames, kFlameRect, true, false,
                                kFrameDelay);
        attack->m_pSprite = flame;
        m_pFireNode = flame;
        return;
    }

    // 7. Everything else takes its slot's figures.
    const int slot = gun ? 1 : 0;
    attack->m_fWidth = static_cast<float>(m_aAttackWidth[slot]);
    attack->m_fHeight = static_cast<float>(m_aAttackHeight[slot]);
    attack->m_iType = slot;
    attack->m_iDamage = m_aDamage[slot];
    m_iFireDelay = m_aFireSpeed[slot];

    if (gun) {
        // 8.1 The shot is heard and flashes.
        m_bNoFire = false;
        g_pHero->Fire(m_iGunEffect, m_fFace);
        GameApp::AudioPlayEffect(common::Format("MS/Weapon/%d.mp3", gunId).c_str());
        const float aim = m_pHero->GetRotation() * kDegree;
        const float muzzle = static_cast<float>(m_iMuzzleX);
        const float muzzleY = static_cast<float>(m_iMuzzleY);
        // 8.2-8.5 One shot at `angle` from the muzzle point (x, y).
        auto aimShot = [&](AttackingObject* shot, float angle, float x, float y) {
            shot->m_iTime = kGunShotTime;
            shot->m_iLife = kGunShotLife;
            shot->m_fSpeed = kShotSpeed;
            shot->m_fX = x;
            shot->m_fY = y;
            SetHeading(*shot, angle, face);
            if (!m_strBulletPic.empty()) {
                engine::Sprite* bullet = engine::Sprite::create(m_strBulletPic);
                bullet->setScaleX(static_cast<float>(face));
                bullet->setAnchorPoint(kBulletAnchor);
                bullet->setPosition(x, y);
                bullet->setRotation(angle * static_cast<float>(face) / -kDegree);
                map->addChild(bullet, kAttackDepth);
                shot->m_pSprite = bullet;
            }
        };
        auto copyShot = [&]() {
            AttackingObject* shot = newAttack();
            shot->m_fWidth = attack->m_fWidth;
            shot->m_fHeight = attack->m_fHeight;
            shot->m_iType = attack->m_iType;
            shot->m_iDamage = attack->m_iDamage;
            return shot;
        };
        const float x = m_fHeroX + static_cast<float>(face) * std::cos(aim) * muzzle;
        const float y = m_fHeroY + muzzleY + std::sin(aim) * muzzle + lift;
        aimShot(attack, aim, x, y);
        // 8.6 Smoke from the older guns, one puff at a time.
        if (gunId <= kLastSmokingGun && m_pSmoke == nullptr) {
            engine::Sprite* smoke = engine::Sprite::create("yan1.png");
            smoke->setScale(kSmokeScale);
            smoke->setAnchorPoint(kSmokeAnchor);
            smoke->setPosition(x - kSmokeBehind * static_cast<float>(face), y);
            map->addChild(smoke, kAttackDepth);
            smoke->runAction(engine::Sequence::create(
                {engine::Spawn::create({engine::FadeOut::create(kSmokeTime),
                                        engine::MoveBy::create(kSmokeTime, {0.0f, kSmokeRise})}),
                 engine::CallFuncN::create([this](engine::Node* node) { CallBackGas(node); })}));
            m_pSmoke = smoke;
        }
        // 8.7 Gun 5: a fan of three; the side shots lift as a runner's gun does for every hero.
        if (gunId == kFanGun) {
            const float sideLift = moveHeld ? kRunningLift : lift;
            const float sideY = m_fHeroY + muzzleY + std::sin(aim) * muzzle + sideLift;
            for (float turn : {kFanDegrees, -kFanDegrees})
                aimShot(copyShot(), aim + turn * kDegree, x, sideY);
        }
        // 8.8 Gun 10 wobbles.
        if (gunId == kWobbleGun) {
            const int r = engine::Random::shared().nextBelow(1 << 30);
            attack->m_fSpeedY += static_cast<float>(r % 10) / 10.0f - 0.5f;
        }
        // 8.9 Gun 16: a row of three, two more bullets.
        if (gunId == kRowGun) {
            m_iBulletNum = std::max(0, m_iBulletNum - 2);
            const float dx = kRowSpacing * static_cast<float>(face) * std::sin(aim);
            const float dy = kRowSpacing * std::cos(aim);
            aimShot(copyShot(), aim, x - dx, y - dy);
            aimShot(copyShot(), aim, x + dx, y + dy);
        }
    } else {
        // 9. The swing: the avatar's blow and its sound; the hit box follows the hero.
        const int swing = GameApp::s_HeroType == 2
                              ? WeaponCatalogue::Hero2SwingMovement(GameApp::s_WeaponLevel[15])
                              : m_iMeleeAttack;
        g_pHero->Combat(swing);
        if (!m_strCutSound.empty())
            GameApp::AudioPlayEffect(m_strCutSound.c_str());
        attack->m_iTime = m_aFireSpeed[0];
        attack->m_fX = m_fHeroX + attack->m_fWidth * static_cast<float>(face) * 0.5f;
        attack->m_fY = m_fHeroY + kSwingLift;
        return;
    }

    // 10. A cartridge case, at most one every 50 frames, from guns that eject them.
    if (m_iShellDelay <= 0 && m_aNoShell[1] == 0) {
        m_iShellDelay = kShellInterval;
        auto shell = std::make_unique<Shells>();
        engine::Sprite* sprite = engine::Sprite::createWithTexture(m_pShellTexture.get());
        sprite->setScaleX(static_cast<float>(-face));
        shell->m_fShellX = m_fHeroX + kShellAhead * static_cast<float>(face);
        shell->m_fShellY = m_fHeroY + kShellLift;
        shell->m_fShellSpeedX = -kShellSpeedX * static_cast<float>(face);
        shell->m_fShellSpeedY = kShellSpeedY;
        shell->m_fShellRotate = 0.0f;
        shell->m_iShellLife = kShellLife;
        sprite->setPosition(shell->m_fShellX, shell->m_fShellY);
        map->addChild(sprite, kAttackDepth);
        shell->m_pSprite = sprite;
        m_vShells.push_back(std::move(shell));
    }
}

void CGameControler::CallBackGas(engine::Node* node) {
    common::RemoveNode(node);
    if (node == m_pSmoke)
        m_pSmoke = nullptr;
}

// ---- flight ------------------------------------------------------------------------------------

void CGameControler::AttackRun() {
    const int gunId = m_aWeapon[1];
    for (const std::unique_ptr<AttackingObject>& attack : m_vAttack) {
        switch (attack->m_iType) {
            case 1:
            case 2:
                attack->m_fX += attack->m_fSpeedX;
                attack->m_fY += attack->m_fSpeedY;
                if (attack->m_pSprite != nullptr)
                    attack->m_pSprite->setPosition(attack->m_fX, attack->m_fY);
                if (gunId == kBlastGun)
                    --attack->m_iLife;
                if (gunId == kWobbleGun && attack->m_pSprite != nullptr)
                    attack->m_pSprite->setRotation(attack->m_pSprite->getRotation() + kWobbleTurn);
                break;
            case -2:
                --attack->m_iLife;
                break;
            case 0:
                --attack->m_iTime;
                break;
            default:
                break;
        }
    }
}

void CGameControler::ShellRun() {
    if (m_iShellDelay > 0)
        --m_iShellDelay;
    for (std::size_t i = 0; i < m_vShells.size();) {
        Shells& shell = *m_vShells[i];
        if (--shell.m_iShellLife <= 0) {
            common::RemoveNode(shell.m_pSprite);
            m_vShells.erase(m_vShells.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        if (shell.m_fShellSpeedX == 0.0f)
            continue;  // lying still
        shell.m_fShellX += shell.m_fShellSpeedX;
        shell.m_fShellY += shell.m_fShellSpeedY;
        shell.m_fShellSpeedY = std::max(shell.m_fShellSpeedY - kShellGravity, kShellFallLimit);
        if (CheckInWall(shell.m_fShellX - kShellBox / 2.0f, shell.m_fShellY, kShellBox / 2.0f,
                        kShellBox)) {
            shell.m_fShellSpeedY *= kShellBounce;
            if (std::fabs(shell.m_fShellSpeedY) < kShellRestSpeed) {
                shell.m_fShellSpeedX = 0.0f;
                shell.m_fShellRotate = 0.0f;
            } else {
                GameApp::AudioPlayEffect("MS/Sound/ShellDrop.mp3");
            }
        } else {
            shell.m_fShellRotate += kShellSpin;
        }
        if (shell.m_pSprite != nullptr) {
            shell.m_pSprite->setPosition(shell.m_fShellX, shell.m_fShellY);
            shell.m_pSprite->setRotation(shell.m_fShellRotate);
        }
    }
}

// ---- gun 9's homing shots ----------------------------------------------------------------------

void CGameControler::BulletAimMonster(engine::Node* node) {
    if (node == nullptr)
        return;
    // 1. A gun shot from the fragment's place (a fragment stays a shot of the gun even when the
    // blade was taken in hand meanwhile), without walls and without a further split.
    m_vAttack.push_back(std::make_unique<AttackingObject>());
    AttackingObject* shot = m_vAttack.back().get();
    shot->m_iType = 1;
    shot->m_fWidth = static_cast<float>(m_aAttackWidth[1]);
    shot->m_fHeight = static_cast<float>(m_aAttackHeight[1]);
    shot->m_iDamage = m_aDamage[1];
    shot->m_fSpeed = kShotSpeed;
    shot->m_iTime = kGunShotTime;
    shot->m_iLife = kGunShotLife;
    shot->m_iSerial = ++m_iAttackSerial;
    shot->m_bSplit = 0;
    shot->m_bWallCheck = false;
    shot->m_fX = node->getPositionX();
    shot->m_fY = node->getPositionY();
    engine::Sprite* sprite = engine::Sprite::create("bullet/9/1.png");
    sprite->setAnchorPoint({0.0f, 0.5f});
    sprite->setPosition(shot->m_fX, shot->m_fY);
    m_pFrontground->GetTileMap()->addChild(sprite, kHomingDepth);
    shot->m_pSprite = sprite;

    // 2. The target: the r-th monster on screen, or the last one seen.
    int r = engine::Random::shared().nextBelow(4);
    const MonsterInfomation* target = nullptr;
    const MonsterInfomation* seen = nullptr;
    for (const std::unique_ptr<MonsterInfomation>& monster : m_vMonster) {
        if (!monster->m_bLive)
            continue;
        if (std::fabs(monster->m_fX - m_fHeroX + m_fHeroScreenX - kScreenMiddle) >= kOnScreenX ||
            std::fabs(monster->m_fY - m_fHeroY) >= kOnScreenY)
            continue;
        if (r == 0) {
            target = monster.get();
            break;
        }
        --r;
        seen = monster.get();
    }
    if (target == nullptr)
        target = seen;

    if (target != nullptr) {
        // 3. Towards the middle of its body.
        const int face = shot->m_fX > target->m_fX ? -1 : 1;
        float dx = target->m_fX - shot->m_fX;
        if (std::fabs(dx) < 0.5f)
            dx = 1.0f;
        const float angle = static_cast<float>(face) *
                            std::atan((target->m_fY + target->m_fHeight / 2.0f - shot->m_fY) / dx);
        shot->m_iFace = face;
        SetHeading(*shot, angle, face);
        sprite->setRotation(angle * static_cast<float>(face) / -kDegree);
        sprite->setScaleX(static_cast<float>(face));
    } else {
        // 4. Level, on along the fragment's way: an unturned fragment flies on forwards.
        const int along = node->getScaleX() < 0.0f ? -1 : 1;
        const int face = node->getRotation() == 0.0f ? along : -along;
        shot->m_iFace = face;
        shot->m_fSpeedX = shot->m_fSpeed * static_cast<float>(face);
        shot->m_fSpeedY = 0.0f;
        sprite->setScaleX(static_cast<float>(face));
    }
    // 5. The fragment has done its part.
    node->stopAllActions();
    node->removeFromParent();
}

// ---- combo -------------------------------------------------------------------------------------

void CGameControler::CreateCombo() {
    // 1. The combo runs out; a shown combo waits for its next kill.
    if (m_iComboTime > 0) {
        if (--m_iComboTime == 0) {
            m_iCombo = 0;
            m_bComboShow = false;
        } else if (m_bComboShow) {
            return;
        }
    }
    // 2. Shown from the second kill.
    if (m_iCombo < kComboTargets || m_bComboShow)
        return;
    // 3. The display, above the hero, gone after 0.8 s.
    m_bComboShow = true;
    engine::Node* heroNode = m_pHero->GetArmature();
    engine::Node* parent = heroNode->getParent();
    if (parent == nullptr)
        return;
    engine::Sprite* combo = engine::Sprite::create("lianji.png");
    combo->setPosition(m_fHeroX + m_fFace * kComboAhead, m_fHeroY + kComboLift);
    parent->addChild(combo, heroNode->getZOrder() + 1);
    auto popIn = [](engine::Node* node) {
        node->setScale(kComboStartScale);
        node->setOpacity(0);
        node->runAction(
            engine::Sequence::create({engine::FadeIn::create(kComboFadeIn),
                                      engine::ScaleTo::create(kComboShrink, kComboEndScale)}));
    };
    engine::Sprite* word = engine::Sprite::create("lianjiWord.png");
    word->setAnchorPoint({0.0f, 0.5f});
    word->setPosition(kComboWordPosition);
    combo->addChild(word);
    popIn(word);
    engine::DigitLabel* digits =
        engine::DigitLabel::create(std::to_string(m_iCombo), "lianjinum.png", 29, 40, '0');
    digits->setAnchorPoint({1.0f, 0.5f});
    digits->setPosition(kComboDigitsPosition);
    combo->addChild(digits);
    popIn(digits);
    combo->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kComboShown), engine::RemoveSelf::create()}));
}
