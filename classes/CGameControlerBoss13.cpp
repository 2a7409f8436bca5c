// Boss kind 13, the gunner giant. In its strong form it leaps and stomps, fires bursts of two
// shots and walks up to the hero; below 15001 hit points (the weak form) it only fires and
// tramples where it stands. Working values: S0 stomp-leap timer, S1 burst timer, S2 walk timer,
// S3 trample timer, S4 the leap's height, S5 the stomp's hit armed (-1) or the bursts left.

#include <cmath>

#include "classes/CGameControler.h"
#include "engine/core/Random.h"

namespace {

constexpr int kWeakBelow = 15001;
constexpr int kLeapTimer = 400;
constexpr int kLowLeap = 40;
constexpr int kHighLeap = 100;
constexpr int kStompFrom = -36;
constexpr int kStompTo = -44;
constexpr int kLeapEnd = -80;
constexpr float kStompReach = 80.0f;
constexpr int kStompDamage = 50;
constexpr int kBurstMin = 2;
constexpr int kBurstSpread = 3;
constexpr int kShotFrame = -10;
constexpr int kBurstEnd = -30;
constexpr int kBurstPause = 250;
constexpr int kShotType = 14;
constexpr float kShotHeight = 10.0f;
constexpr int kShotDamage = 10;
constexpr float kTrampleX = 140.0f;
constexpr int kTrampleHit = -19;
constexpr int kTrampleEnd = -39;
constexpr int kTramplePause = 200;
constexpr int kTrampleDamage = 30;
constexpr float kWalkFrom = 50.0f;

// The two muzzles of a burst: offsets (x times the facing) and speed (x times the facing).
struct Muzzles {
    engine::Point a;
    engine::Point b;
    engine::Point speed;
};
constexpr Muzzles kWeakShots{{138.0f, 90.0f}, {107.0f, 80.0f}, {8.0f, 0.0f}};
constexpr Muzzles kStrongShots{{129.0f, 113.0f}, {148.0f, 124.0f}, {7.3f, -2.3f}};

}  // namespace

void CGameControler::Boss13Run(MonsterInfomation* m) {
    auto& s = m->m_aSkill;
    m->m_iFace = m->m_fX > m_fHeroX ? -1 : 1;
    const float face = static_cast<float>(m->m_iFace);
    const float dx = m->m_fX - m_fHeroX;
    const bool weak = m->m_iBlood < kWeakBelow;
    engine::Random& random = engine::Random::shared();
    // 1. The stomp leap (strong form only: the timer runs only there).
    if (s[0] < 1) {
        const int t = s[0]--;
        if (t == 0) {
            const bool low = random.nextBelow(2) == 0;
            s[4] = low ? kLowLeap : kHighLeap;
            BossPlay(m, low ? 4 : 3, false);
            s[5] = -1;
        } else if (t <= kStompFrom && t >= kStompTo && s[5] == -1 &&
                   std::fabs(m->m_fY + static_cast<float>(s[4]) - m_fHeroY) < kStompReach) {
            s[5] = 0;
            BeAttack(kStompDamage);
        } else if (t < kLeapEnd) {
            s[0] = kLeapTimer;
            s[5] = 0;
        }
        return;
    }
    // 2. A burst of two shots, repeated.
    if (s[1] < 1) {
        const int t = s[1]--;
        if (t == 0) {
            s[5] = s[5] <= 0 ? kBurstMin + random.nextBelow(kBurstSpread) : s[5] - 1;
            BossPlay(m, weak ? 9 : 5, false);
        } else if (t == kShotFrame) {
            const Muzzles& k = weak ? kWeakShots : kStrongShots;
            for (engine::Point from : {k.a, k.b}) {
                Chopper* shot =
                    BossShot("bullet/10/1.png", 0, {}, kShotType, m->m_fX + from.x * face,
                             m->m_fY + from.y, 0.0f, kShotHeight, kShotDamage, 0);
                shot->m_fSpeedX = k.speed.x * face;
                shot->m_fSpeedY = k.speed.y;
                shot->m_pSprite->setScaleX(face);
            }
        } else if (t == kBurstEnd) {
            if (s[5] > 1) {
                s[1] = 1;
            } else {
                s[1] = kBurstPause;
                s[5] = 0;
            }
        }
        return;
    }
    // 3. Timers, the trample, idling and walking.
    --s[1];
    if (!weak) {
        --s[0];
        if (s[2] > 0)
            --s[2];
    }
    if (s[3] > 0) {
        --s[3];
    } else if (s[3] == 0) {
        if (std::fabs(dx) < kTrampleX) {
            s[3] = -1;
            BossPlay(m, weak ? 10 : 2, false);
        }
    } else {
        const int t = s[3]--;
        if (t == kTrampleHit && std::fabs(dx) < kTrampleX)
            BeAttack(kTrampleDamage);
        else if (t < kTrampleEnd)
            s[3] = kTramplePause;
        return;
    }
    if (s[3] < 0)
        return;
    if (!weak && s[2] <= 0 && std::fabs(dx) > kWalkFrom) {
        MonsterMove(m, 1, false);
        return;
    }
    const int idle = weak ? 8 : 0;
    if (m->m_iAction != idle)
        BossPlay(m, idle, true);
}
