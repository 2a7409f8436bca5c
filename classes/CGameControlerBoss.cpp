// Bosses: the working values each boss (and boss 14's plane) starts with, the one frame of its
// own rules that the monster frame hands over to, and the brute boss (kind 5). The other bosses
// are in CGameControlerBoss<kind>.cpp. A boss's blows call BeAttack; its shots and falling
// objects are Chopper records in m_vMonsterAttack, which the monster attack code moves.

#include <algorithm>
#include <cmath>
#include <memory>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/Chopper.h"
#include "classes/MonsterTable.h"
#include "classes/common.h"
#include "engine/armature/Armature.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

constexpr int kProjectileDepth = 3;
constexpr float kFrameDelay = 0.1f;
constexpr float kScreenWidth = 800.0f;

// Kind 5.
constexpr int kChargeTimer = 200;
constexpr int kChargeInterval = 200;
constexpr float kFarX = 100.0f;
constexpr float kCloseX = 40.0f;
constexpr float kCloseY = 44.0f;
constexpr float kWalkFrom = 10.0f;
constexpr float kDash = 7.0f;
constexpr int kSkillStomp = -9;
constexpr int kSkillRocks = -19;
constexpr int kSkillEnd = -44;
constexpr int kSkillPause = 5;  // the next skill comes after 5 charge intervals
constexpr float kStompY = 88.0f;
constexpr float kStompX = 40.0f;
constexpr int kStompDamage = 20;
constexpr int kStompShake = 40;
constexpr int kRockRain = 5;
constexpr engine::Rect kShockRect{0.0f, 0.0f, 220.0f, 181.0f};
constexpr engine::Point kShockAnchor{0.5f, 0.2f};
constexpr int kShockFrames = 6;
constexpr int kChargeRun = -19;
constexpr int kChargeHoldFrom = -24;
constexpr int kChargeHoldTo = -21;
constexpr int kChargeHeld = -23;
constexpr int kChargeLetGo = -26;
constexpr int kChargeOver = -85;
constexpr int kRecover = -20;
constexpr int kRamDamage = 20;
constexpr int kKnockBack = 50;
constexpr int kKnockAction = 14;
constexpr float kKnockLift = 4.0f;
constexpr int kBlowDamage = 20;
constexpr float kBlowReach = 40.0f;
// The monster frame ends an attack after frame -29, so that is the blow's frame.
constexpr int kBlowFrame = -29;
constexpr float kScreenMargin = 50.0f;
constexpr int kStrikeMovement = 2;
constexpr const char* kStrikeSound = "MS/Monster/boss1/attack.mp3";

void FaceTowards(MonsterInfomation* m, float x) {
    m->m_iFace = m->m_fX > x ? -1 : 1;
}

}  // namespace

// ---- start values --------------------------------------------------------------------------

void CGameControler::BossStart(MonsterInfomation* m) {
    auto& s = m->m_aSkill;
    const int kind = m->m_iType;
    if (!MonsterTable::IsBoss(kind) && kind != MonsterTable::kPlaneKind)
        return;
    engine::Random& random = engine::Random::shared();
    const int hp8 = s[7];  // boss 8's weapons already hold their hit points
    s.fill(0);
    switch (kind) {
        case 5:
            s[0] = kChargeTimer;
            s[1] = kChargeInterval;
            s[2] = 1;
            break;
        case 8:
            s = {100, 110, 120, 510, 500, 490, 0, hp8, hp8, hp8, 0};
            m_fBossWall = m->m_fX - 10.0f;
            break;
        case 12:
            m->m_bHurtable = false;
            s[0] = 5000;
            s[1] = 200;
            s[3] = 3 + random.nextBelow(3);
            s[5] = static_cast<int>(m->m_fY);
            break;
        case 13:
            s[0] = 400;
            s[1] = 270;
            s[2] = 100;
            s[3] = 100;
            break;
        case 14:
            s[1] = 400;
            s[2] = 200;
            s[4] = 11000;
            s[5] = 100;
            m_fBossWall = m->m_fX - 195.0f;
            break;
        case MonsterTable::kPlaneKind:
            s[0] = 100;
            s[1] = 400;
            s[2] = 300;
            s[5] = 50;
            s[6] = random.nextBelow(200);
            break;
        case 17: {
            s[0] = 1000;
            s[1] = 200;
            s[2] = 800;
            s[3] = 2500;
            // Two hidden ghost copies: one right of its home facing left, one a screen to the
            // left facing right.
            engine::Node* map = m_pFrontground->GetTileMap();
            const char* name = MonsterTable::KindOf(kind).armature;
            // The body's x scale is its facing (-1 left), so the left-facing ghost is mirrored.
            const struct {
                float dx;
                float scaleX;
            } ghosts[2] = {{20.0f, -0.8f}, {-720.0f, 0.8f}};
            engine::Armature** slots[2] = {&m->m_pPart1, &m->m_pPart2};
            for (int i = 0; i < 2; ++i) {
                engine::Armature* ghost = engine::Armature::create(name);
                ghost->setPosition(m->m_fX + ghosts[i].dx, m->m_fY + 170.0f);
                ghost->setScaleX(ghosts[i].scaleX);
                ghost->setScaleY(0.8f);
                ghost->setOpacity(128);
                ghost->setVisible(false);
                ghost->play(0, 0, MonsterTable::KindOf(kind).animationFrames,
                            engine::Loop::Forever);
                map->addChild(ghost, kProjectileDepth);
                if (m_pHero != nullptr)
                    m_pHero->AddMonsterCompanion(ghost);  // paused with the monsters
                *slots[i] = ghost;
            }
            break;
        }
        default:
            break;
    }
}

// ---- shared pieces ---------------------------------------------------------------------------

void CGameControler::BossRun(MonsterInfomation* m) {
    switch (m->m_iType) {
        case 5:
            Boss5Run(m);
            break;
        case 8:
            Boss8Run(m);
            break;
        case 12:
            Boss12Run(m);
            break;
        case 13:
            Boss13Run(m);
            break;
        case 14:
            Boss14Run(m);
            break;
        case MonsterTable::kPlaneKind:
            PlaneRun(m);
            break;
        case 17:
            Boss17Run(m);
            break;
        default:
            break;
    }
}

void CGameControler::BossPlay(MonsterInfomation* m, int movement, bool loop, int frames) {
    m->m_iAction = movement;
    if (m->m_pArmature == nullptr)
        return;
    m->m_pArmature->play(movement, 0,
                         frames > 0 ? frames : MonsterTable::KindOf(m->m_iType).animationFrames,
                         loop ? engine::Loop::Forever : engine::Loop::Once);
}

Chopper* CGameControler::BossShot(const char* picture, int frames, const engine::Rect& rect,
                                  int type, float x, float y, float width, float height, int damage,
                                  int release, bool loop) {
    engine::Sprite* sprite =
        frames > 0 ? engine::Sprite::create() : engine::Sprite::create(picture);
    if (frames > 0)
        common::RunNewAnimation(sprite, picture, frames, rect, loop, false, kFrameDelay);
    return AddMonsterShot(sprite, type, x, y, width, height, damage, release);
}

// ---- kind 5: the brute boss ------------------------------------------------------------------
// S0 charge timer (a charge runs below 1), S1 charge interval, S2 skill timer (the stomp runs
// from 0 downwards).

void CGameControler::Boss5Run(MonsterInfomation* m) {
    auto& s = m->m_aSkill;
    const float face = static_cast<float>(m->m_iFace);
    const float halfWidth = m->m_fWidth;
    // 1.
    if (s[0] > 0)
        --s[0];
    const bool charging = s[0] < 1;
    if (!charging)
        FaceTowards(m, m_fHeroX);
    // 2. The stomp, which also calls down a rain of rocks.
    if (s[2] > 0)
        --s[2];
    if (s[2] <= 0 && s[0] >= 0) {
        const int t = s[2]--;
        if (t == 0) {
            BossPlay(m, 1, false);
        } else if (t == kSkillStomp) {
            const float centre = m->m_fX + halfWidth * face / 2.0f;
            if (std::fabs(m->m_fY - m_fHeroY) < kStompY && std::fabs(centre - m_fHeroX) < kStompX)
                BeAttack(kStompDamage);
            m_iShake = kStompShake;
            PlayEffectOnce(m_pFrontground->GetTileMap(), kProjectileDepth, {centre, m->m_fY},
                           "Animation/boss1skill2/", kShockFrames, kShockRect, kShockAnchor);
        } else if (t == kSkillRocks) {
            m_iSummon = kRockRain;
        } else if (t == kSkillEnd) {
            s[2] = kSkillPause * s[1];
        }
        return;
    }
    const float dx = m->m_fX - m_fHeroX;
    const float dy = m->m_fY - m_fHeroY;
    auto chargeStep = [&] {
        const int t = s[0]--;
        if (t == 0)
            BossPlay(m, 3, false);
        else if (t == kChargeRun)
            BossPlay(m, 4, true);
        float x = m->m_fX + kDash * face;
        if ((x - m_fHeroX) * face > 0.0f && (m->m_fX - m_fHeroX) * face <= 0.0f)
            x = m_fHeroX;
        float y = m->m_fY;
        if (MonsterMoveCheck1(x, y)) {
            m->m_fX = x;
            m->m_fY = y;
        }
        if (s[0] >= kChargeHoldFrom && s[0] <= kChargeHoldTo) {
            const bool ahead = (m_fHeroX - m->m_fX) * face > 0.0f;
            s[0] = ahead ? kChargeHeld : kChargeLetGo;
        }
        if (s[0] < kChargeOver) {
            m->m_iAttack = kRecover;
            s[0] = s[1];
            BossPlay(m, 0, true);
        }
    };
    // A blow under way lands on its last frame if the hero is still within reach.
    if (m->m_iAttack == kBlowFrame && m->m_iAction == kStrikeMovement &&
        std::fabs(dx) < halfWidth + kBlowReach)
        BeAttack(kBlowDamage);
    if (std::fabs(dx) > kFarX) {
        // 3. Far: charge, or walk up.
        if (m->m_iAttack >= 0 || charging) {
            if (charging)
                chargeStep();
            else if (std::fabs(dx) > kWalkFrom)
                MonsterMove(m, 0, false);
        }
    } else if (std::fabs(dx) < kCloseX && std::fabs(dy) < kCloseY) {
        // 4. Close: a charge rams the hero, otherwise a blow.
        m_iSpeedDivide = 2;
        if (charging) {
            m->m_iAttack = kRecover;
            s[0] = s[1];
            BossPlay(m, 5, false);
            BeAttack(kRamDamage);
            m_iHurt = kKnockBack;
            m_pHero->RunAction(kKnockAction - m_iWeaponSlot, 0);
            m_fSpeedY = kKnockLift;
            m_fFace = dx > 0.0f ? 1.0f : -1.0f;
        } else if (m->m_iAttack == 0) {
            GameApp::AudioStopEffect(m->m_iVoice);
            m->m_iVoice = GameApp::AudioPlayEffect(kStrikeSound);
            m->m_iAttack = -1;
            BossPlay(m, kStrikeMovement, false);
        }
    } else if (charging) {
        // 5. In between: a charge goes on, else it walks up.
        chargeStep();
    } else if (m->m_iAttack >= 0) {
        MonsterMove(m, 0, false);
    }
    // 6. It stays on the screen.
    const float left = m_fHeroX - m_fHeroScreenX;
    m->m_fX = std::clamp(m->m_fX, left + kScreenMargin, left + kScreenWidth - kScreenMargin);
}
