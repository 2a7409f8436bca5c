// Boss kind 12, the burrowing plant. On the surface it spits seeds (mode 0) and raises roots
// under the hero (mode 1), hurtable only while it does; once the damage code has used up its
// budget it dives (mode 2) and lurks underground, leaping at the hero twice before it returns.
// Working values: S0 damage budget, S1 phase timer (the events are at its values), S2 mode,
// S3 repetitions left, S4 0 on the surface and 1 lurking, S5 the ground line, S6 0 rising and
// 1 sinking in a dive, leap or return, S7 a leap's crush is spent, S8 the leap's landing pose
// has been played.

#include <algorithm>
#include <cmath>

#include "classes/CGameControler.h"
#include "classes/Chopper.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"

namespace {

constexpr int kBudget = 5000;
constexpr int kSurfaceWait = 200;
constexpr int kCycleWait = 100;
constexpr int kLeapWait = 50;
constexpr int kLeaps = 2;
constexpr int kRepeatMin = 3;
constexpr int kRepeatSpread = 3;
constexpr int kSpit = -19;
constexpr int kCycleEnd = -69;
constexpr int kRootsStart = -19;
constexpr int kRootGap = 40;
constexpr int kRise = -24;
constexpr float kStep = 10.0f;
constexpr float kDiveHeight = 480.0f;
constexpr float kLeapHeight = 600.0f;
constexpr int kLeapRise = -19;
constexpr int kLeapAim = -69;
constexpr float kLandingPose = 100.0f;
constexpr float kCrushX = 100.0f;
constexpr float kCrushY = 44.0f;
constexpr int kCrushDamage = 20;
constexpr engine::Rect kSeedRect{0.0f, 0.0f, 102.0f, 91.0f};
constexpr engine::Rect kRootRect{0.0f, 0.0f, 150.0f, 161.0f};
constexpr engine::Point kRootAnchor{0.5f, 0.2f};
constexpr int kSeedType = 12;
constexpr int kRootType = 13;
constexpr int kSeedDamage = 20;
constexpr int kRootDamage = 20;
constexpr int kSeedRelease = 5;

enum Mode { kSpitting = 0, kRoots = 1, kDiving = 2 };

int Repeats() {
    return kRepeatMin + engine::Random::shared().nextBelow(kRepeatSpread);
}

}  // namespace

void CGameControler::Boss12Run(MonsterInfomation* m) {
    auto& s = m->m_aSkill;
    m->m_iFace = m->m_fX > m_fHeroX ? -1 : 1;
    const float face = static_cast<float>(m->m_iFace);
    const float ground = static_cast<float>(s[5]);
    const int t = s[1];
    bool timerSet = false;
    auto setTimer = [&](int value) {
        s[1] = value;
        timerSet = true;
    };
    auto endCycle = [&] {
        setTimer(kCycleWait);
        m->m_bHurtable = false;
        BossPlay(m, 4, false);
    };
    // Rises to `height` above the ground line, then sinks back; true on the frame it is down.
    auto riseAndSink = [&](float height, int arrivalMovement, bool arrivalLoop) {
        if (s[6] == 0) {
            m->m_fY = std::min(m->m_fY + kStep, ground + height);
            if (m->m_fY >= ground + height) {
                s[6] = 1;
                BossPlay(m, arrivalMovement, arrivalLoop);
            }
            return false;
        }
        m->m_fY = std::max(m->m_fY - kStep, ground);
        if (m->m_fY > ground)
            return false;
        s[6] = 0;
        return true;
    };

    if (s[4] == 0) {
        // ---- surface
        if (t == 1) {
            if (s[0] < 0) {
                s[2] = kDiving;
                s[6] = 0;
                m->m_bHurtable = false;
                BossPlay(m, 12, false);
            } else if (s[2] == kSpitting && s[3] > 0) {
                m->m_bHurtable = true;
                --s[3];
                BossPlay(m, 5, false);
            } else if (s[2] == kRoots) {
                setTimer(1);
                s[2] = kSpitting;
                s[3] = Repeats();
            } else {
                s[2] = kRoots;
                m->m_bHurtable = true;
                BossPlay(m, 6, false);
            }
        } else if (s[2] == kSpitting && t < 1) {
            if (t == kSpit) {
                BossShot("Animation/boss3skill1/", 4, kSeedRect, kSeedType, m->m_fX + 40.0f * face,
                         m->m_fY + 146.0f, 40.0f, 40.0f, kSeedDamage, kSeedRelease);
            } else if (t == kCycleEnd) {
                if (s[3] <= 0)
                    endCycle();
                else
                    setTimer(1);
            }
        } else if (s[2] == kRoots && t < 1) {
            if (t == kRootsStart) {
                s[3] = Repeats();
                BossPlay(m, 7, false);
            } else if (t < kRootsStart && (kRootsStart - 1 - t) % kRootGap == 0) {
                if (s[3] > 0) {
                    --s[3];
                    Chopper* root =
                        BossShot("Animation/boss3skill2/", 13, kRootRect, kRootType, m_fHeroX,
                                 ground, 90.0f, 100.0f, kRootDamage, 0, false);
                    root->m_pSprite->setAnchorPoint(kRootAnchor);
                    root->m_bExploded = true;  // its hit is still to come
                } else {
                    endCycle();
                }
            }
        } else if (s[2] == kDiving && t < 1) {
            if (t == kRise)
                BossPlay(m, 10, false);
            if (t < kRise && riseAndSink(kDiveHeight, 0, false)) {
                s[4] = 1;
                s[3] = kLeaps;
                setTimer(kCycleWait);
            }
        }
    } else {
        // ---- lurking
        if (t == 1) {
            if (s[3] > 0) {
                --s[3];
                s[2] = kSpitting;
                s[6] = 0;
                s[7] = 0;
                s[8] = 0;
                BossPlay(m, 1, false);
            } else {
                s[2] = kRoots;
                s[6] = 0;
                BossPlay(m, 11, false);
            }
        } else if (s[2] == kSpitting && t < 1) {
            // The leap: up out of sight, over the hero, and down on it.
            if (t == kLeapRise)
                BossPlay(m, 2, false);
            if (t <= kLeapRise && t > kLeapAim) {
                m->m_fY = std::min(m->m_fY + kStep, ground + kLeapHeight);
            } else if (t == kLeapAim) {
                m->m_fX = m_fHeroX;
            } else if (t < kLeapAim) {
                m->m_fY = std::max(m->m_fY - kStep, ground);
                if (s[8] == 0 && m->m_fY - ground < kLandingPose) {
                    s[8] = 1;
                    BossPlay(m, 3, false);
                }
                if (s[7] == 0 && std::fabs(m->m_fX - m_fHeroX) < kCrushX &&
                    std::fabs(m->m_fY - m_fHeroY) < m->m_fHeight / 2.0f + kCrushY) {
                    s[7] = 1;
                    BeAttack(kCrushDamage);
                }
                if (m->m_fY <= ground)
                    setTimer(kLeapWait);
            }
        } else if (s[2] == kRoots && t < 1) {
            // The return to the surface.
            if (t == kRise)
                BossPlay(m, 10, false);
            if (t < kRise && riseAndSink(kDiveHeight, 4, false)) {
                s[4] = 0;
                s[0] = kBudget;
                s[2] = kSpitting;
                s[3] = Repeats();
                setTimer(kSurfaceWait);
            }
        }
    }
    if (!timerSet)
        --s[1];
}
