// Boss kind 14, the fortress, and kind 16, the plane it launches. The fortress stands still and
// fights with slams and sweeps until the damage code has used up its budget; then it summons
// fourteen stages of monsters and planes, and it cannot be hurt again until it is the last
// monster standing. Working values of the fortress: S0 summon stage (0 fighting, -1 waiting
// for its summons to die), S1 sweep timer, S2 slam timer, S3 slams left, S4 damage budget,
// S5 stage timer, S6 a slam's hit armed. Of the plane: S0 climb left, S1 cruise height, S2 gun
// timer, S5 dive timer, S6 how far off it keeps, S7 and S8 the point it dives at, S9 and S10
// its dive speed in thousandths of a point per frame.

#include <cmath>

#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/Chopper.h"
#include "classes/MonsterTable.h"
#include "engine/armature/Armature.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"

namespace {

constexpr int kBudget = 11000;
constexpr int kLastStage = 14;
constexpr int kStageMovement = 70;
constexpr int kStageSummon = 60;
constexpr int kStageRestart = 71;
constexpr float kSummonX = -170.0f;
constexpr int kSummonKinds[3] = {2, 3, 7};
constexpr int kBruteKind = 15;
constexpr engine::Point kPlaneAt[5] = {
    {-48.0f, 125.0f}, {17.0f, 113.0f}, {-57.0f, 97.0f}, {20.0f, 140.0f}, {-12.0f, 143.0f}};
constexpr int kSlamFrames = 60;
constexpr int kSlamHitA = -30;
constexpr int kSlamHitB = -31;
constexpr int kSlamEnd = -150;
constexpr int kSlamPause = 300;
constexpr float kSlamLift = 40.0f;
constexpr float kSlamReach = 42.0f;
constexpr int kSlamDamage = 30;
constexpr float kSweepFrom = 320.0f;
constexpr int kSweepHit = -30;
constexpr int kSweepEnd = -60;
constexpr int kSweepPause = 400;
constexpr float kSweepX = 350.0f;
constexpr float kSweepY = 100.0f;
constexpr int kSweepDamage = 30;

// The plane.
constexpr float kClimb = 2.0f;
constexpr float kKeepOff = 200.0f;
constexpr int kCruiseLow = 250;
constexpr int kCruiseSpread = 50;
constexpr int kGunShot = -10;
constexpr int kGunEnd = -30;
constexpr int kGunPause = 180;
constexpr int kGunSpread = 200;
constexpr float kAimAbove = 40.0f;
constexpr float kShotSpeed = 6.0f;
constexpr int kShotDamage = 5;
constexpr float kDiveSpeed = 10.0f;
constexpr float kReachX = 70.0f;
constexpr float kReachY = 50.0f;
constexpr float kPointX = 40.0f;
constexpr float kPointY = 30.0f;
constexpr int kSelfDestruct = 200;
constexpr float kPi = 3.14159265358979f;
// The activity window of the monster frame.
constexpr float kScreenCentre = 400.0f;
constexpr float kActiveX = 800.0f;
constexpr float kActiveY = 600.0f;

int RandomBelow(int n) {
    return engine::Random::shared().nextBelow(n);
}

}  // namespace

void CGameControler::Boss14Run(MonsterInfomation* m) {
    auto& s = m->m_aSkill;
    m->m_iFace = m->m_fX > m_fHeroX ? -1 : 1;
    const float dx = m->m_fX - m_fHeroX;
    const float dy = m->m_fY - m_fHeroY;
    // 1. Summoning.
    if (s[0] > 0) {
        m->m_bHurtable = false;
        const int t = --s[5];
        if (t == kStageMovement) {
            BossPlay(m, s[0] < 10 ? 2 : s[0] - 7, false);
        } else if (t == kStageSummon) {
            int kind = kBruteKind;
            float x = m->m_fX + kSummonX;
            float y = m->m_fY;
            if (s[0] <= 8) {
                kind = kSummonKinds[RandomBelow(3)];
            } else if (s[0] >= 10) {
                kind = MonsterTable::kPlaneKind;
                x = m->m_fX + kPlaneAt[s[0] - 10].x;
                y = m->m_fY + kPlaneAt[s[0] - 10].y;
            }
            m_iSummon = kind + 1;
            m_iSummonX = static_cast<int>(x);
            m_iSummonY = static_cast<int>(y);
        } else if (t <= 0) {
            s[5] = kStageRestart;
            if (++s[0] > kLastStage) {
                s[0] = -1;
                s[4] = kBudget;
            }
        }
        return;
    }
    // 2. Waiting for the last summoned monster to die.
    if (s[0] == -1) {
        if (m->m_iAction != 0)
            BossPlay(m, 0, true);
        if (m_pHero != nullptr && m_pHero->MonsterCount() == 1) {
            s[0] = 0;
            m->m_bHurtable = true;
        }
        return;
    }
    // 3. Fighting: slams, else the sweep.
    if (s[2] < 1) {
        const int t = s[2]--;
        if (t == 0) {
            if (s[3] <= 0)
                s[3] = 2 + RandomBelow(2);
            BossPlay(m, 10, false, kSlamFrames);
            s[6] = 1;
        } else if ((t == kSlamHitA || t == kSlamHitB) && s[6] == 1 &&
                   std::fabs(m->m_fY + kSlamLift - m_fHeroY) < kSlamReach) {
            s[6] = 0;
            BeAttack(kSlamDamage);
        } else if (t == kSlamEnd) {
            s[2] = --s[3] > 0 ? 1 : kSlamPause;
        }
        return;
    }
    if (s[1] > 0) {
        --s[1];
    } else if (s[1] == 0) {
        if (std::fabs(dx) < kSweepFrom) {
            s[1] = -1;
            BossPlay(m, 1, false, kSlamFrames);
        }
    } else {
        const int t = s[1]--;
        if (t == kSweepHit && std::fabs(dx) < kSweepX && std::fabs(dy) < kSweepY)
            BeAttack(kSweepDamage);
        if (t < kSweepEnd)
            s[1] = kSweepPause;
        return;
    }
    if (s[4] < 0) {
        s[0] = 1;
        s[5] = kStageRestart;
        m->m_bHurtable = false;
        return;
    }
    --s[2];
    if (m->m_iAction != 0)
        BossPlay(m, 0, true);
}

void CGameControler::PlaneRun(MonsterInfomation* m) {
    auto& s = m->m_aSkill;
    // 1. The climb after the launch.
    if (s[0] >= 1) {
        m->m_fY += kClimb;
        s[0] -= 2;
        return;
    }
    const float dx = m->m_fX - m_fHeroX;
    if (m->m_iBlood >= MonsterTable::kPlaneDiveBelow) {
        // 2. Cruise, and the gun.
        m->m_iFace = dx > 0.0f ? -1 : 1;
        if (std::fabs(dx) > static_cast<float>(s[6]) + kKeepOff && s[2] > 0) {
            m->m_fX += static_cast<float>(m->m_iFace);
            if (m->m_iAction != 1)
                BossPlay(m, 1, true);
        }
        const float cruise = static_cast<float>(s[1]);
        if (std::fabs(m->m_fY - cruise) <= 1.0f) {
            m->m_fY = cruise;
            s[1] = kCruiseLow + RandomBelow(kCruiseSpread);
        } else {
            m->m_fY += m->m_fY < cruise ? 1.0f : -1.0f;
        }
        const int t = s[2]--;
        if (t == 0) {
            BossPlay(m, 2, false);
        } else if (t == kGunShot) {
            const float ax = m_fHeroX - m->m_fX;
            const float ay = m_fHeroY + kAimAbove - m->m_fY;
            const float length = std::max(std::sqrt(ax * ax + ay * ay), 1.0f);
            Chopper* shot = BossShot("bullet/5/1.png", 0, {}, 14, m->m_fX, m->m_fY, 0.0f, 10.0f,
                                     kShotDamage, 0);
            shot->m_fSpeedX = ax / length * kShotSpeed;
            shot->m_fSpeedY = ay / length * kShotSpeed;
            // The attack step turns the picture to the record's rotation every frame.
            shot->m_fRotate = -std::atan2(ay, ax) * 180.0f / kPi;
            shot->m_pSprite->setRotation(shot->m_fRotate);
        } else if (t <= kGunEnd) {
            s[2] = kGunPause + RandomBelow(kGunSpread);
        }
        return;
    }
    // 3. The dive on the hero.
    const int t = s[5]--;
    if (t == 50) {
        BossPlay(m, 3, false);
    } else if (t == 1) {
        BossPlay(m, 4, true);
        s[7] = static_cast<int>(m_fHeroX);
        s[8] = static_cast<int>(m_fHeroY);
        const float ax = m_fHeroX - m->m_fX;
        const float ay = m_fHeroY + kAimAbove - m->m_fY;
        const float length = std::max(std::sqrt(ax * ax + ay * ay), 1.0f);
        s[9] = static_cast<int>(ax / length * kDiveSpeed * 1000.0f);
        s[10] = static_cast<int>(ay / length * kDiveSpeed * 1000.0f);
        m->m_iFace = ax < 0.0f ? -1 : 1;
        if (m->m_pArmature != nullptr) {
            // The body points along its flight; a left-facing body is mirrored.
            const float angle = std::atan2(ay, std::fabs(ax)) * 180.0f / kPi;
            m->m_pArmature->setRotation(-angle * static_cast<float>(m->m_iFace));
        }
    } else if (t < 1) {
        m->m_fX += static_cast<float>(s[9]) / 1000.0f;
        m->m_fY += static_cast<float>(s[10]) / 1000.0f;
        const bool atHero =
            std::fabs(m->m_fX - m_fHeroX) < kReachX && std::fabs(m->m_fY - m_fHeroY) < kReachY;
        const bool atPoint = std::fabs(m->m_fX - static_cast<float>(s[7])) < kPointX &&
                             std::fabs(m->m_fY - static_cast<float>(s[8])) < kPointY;
        const float screen = std::fabs(m->m_fX - m_fHeroX + m_fHeroScreenX - kScreenCentre);
        const bool away = screen >= kActiveX || std::fabs(m->m_fY - m_fHeroY) >= kActiveY;
        if (atHero || atPoint || away)
            MonsterBeAttack(m, kSelfDestruct, 2);
    }
}
