// Boss kind 17, the spectre. It walks up and strikes, slams, sweeps a beam across the arena and
// now and then heals itself, after which its two ghost copies appear for a while and shoot
// across the arena. Working values: S0 beam timer, S1 strike timer, S2 slam timer, S3 heal
// timer, S4 beam sweeps left, S5 ghost timer, S6 the beam's or the slam's hit is spent, S7 the
// strike's hit is spent. The ghosts are its extra armatures (m_pPart1 right of its home,
// m_pPart2 a screen to the left); the beam is its effect node.

#include <algorithm>
#include <cmath>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/Chopper.h"
#include "classes/common.h"
#include "engine/armature/Armature.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/ProgressBar.h"

namespace {

constexpr int kGhostTime = 1000;
constexpr int kGhostFrames = 50;
constexpr int kShotType = 14;
constexpr int kShotDamage = 10;
constexpr float kShotBox = 10.0f;
constexpr engine::Point kLeftGhostShot{-658.0f, 255.0f};
constexpr engine::Point kRightGhostShot{-42.0f, 255.0f};
constexpr engine::Point kShotSpeed{7.8f, -2.3f};
constexpr int kBeamTimer = 800;
constexpr int kBeamFrames = 50;
// Skill clocks count down from 0, so these marks are negative: -60 falls on the 61st frame of a
// sweep.
constexpr int kSweep = -60;
constexpr int kSweepMin = 3;
constexpr int kSweepSpread = 5;
constexpr float kBeamReach = 20.0f;
constexpr int kBeamDamage = 10;
constexpr engine::Rect kBeamRect{0.0f, 0.0f, 800.0f, 108.0f};
constexpr int kSlamFrames = 40;
constexpr int kSlamFrom = -21;
constexpr int kSlamTo = -49;
constexpr int kSlamEnd = -50;
constexpr int kSlamPause = 600;
constexpr float kSlamX = 240.0f;
constexpr float kSlamY = 150.0f;
constexpr int kSlamDamage = 50;
constexpr int kHealFrames = 40;
constexpr int kHeal = 5000;
constexpr int kGhostsStart = -30;
constexpr int kHealEnd = -45;
constexpr int kHealPause = 2400;
constexpr float kBossBarScale = 92.0f;
constexpr float kStrikeFrom = 120.0f;
constexpr int kStrikeFrames = 60;
constexpr int kStrikeHitFrom = -39;
constexpr int kStrikeHitTo = -47;
constexpr int kStrikeEnd = -60;
constexpr int kStrikePause = 200;
constexpr float kStrikeX = 130.0f;
constexpr float kStrikeY = 100.0f;
constexpr int kStrikeDamage = 30;
constexpr float kWalkFrom = 70.0f;
constexpr float kScreenWidth = 800.0f;

// Either ghost may be null and is then skipped.
void PlayGhosts(MonsterInfomation* m, int movement, int frames, bool loop) {
    for (engine::Armature* ghost : {m->m_pPart1, m->m_pPart2}) {
        if (ghost != nullptr)
            ghost->play(movement, 0, frames, loop ? engine::Loop::Forever : engine::Loop::Once);
    }
}

void ShowGhosts(MonsterInfomation* m, bool shown) {
    for (engine::Armature* ghost : {m->m_pPart1, m->m_pPart2}) {
        if (ghost != nullptr)
            ghost->setVisible(shown);
    }
}

}  // namespace

// Runs one frame. A skill timer above 0 is a wait that only section 5 counts down; from 0
// downwards it is the clock of the running skill. The first due skill, in the order beam, slam,
// heal, returns early and freezes the rest, so a skill that came due as well waits at 0 and still
// gets its t == 0 step.
void CGameControler::Boss17Run(MonsterInfomation* m) {
    auto& s = m->m_aSkill;
    m->m_iFace = m->m_fX > m_fHeroX ? -1 : 1;
    const float dx = m->m_fX - m_fHeroX;
    const float dy = m->m_fY - m_fHeroY;
    // 1. The ghosts, beside everything else.
    if (s[5] > 0) {
        const int t = s[5]--;
        // 1000 is also a multiple of 100, so this test must come before the t % 100 == 0 one, or
        // the ghosts would stay hidden.
        if (t == kGhostTime) {
            ShowGhosts(m, true);
            PlayGhosts(m, 9, kGhostFrames, false);
        } else if (t == 1) {
            ShowGhosts(m, false);
        } else if (t % 100 == 60) {
            PlayGhosts(m, 10, kGhostFrames, false);
        } else if (t % 100 == 0) {
            PlayGhosts(m, 11, kGhostFrames, false);
        }
        // Two volleys five frames apart in each hundred, 85 before 80: 985, 980, 885, 880 and so
        // on, 20 volleys or 40 shots in all.
        if (t % 100 == 80 || t % 100 == 85) {
            const struct {
                engine::Point from;
                float direction;
            } shots[2] = {{kLeftGhostShot, 1.0f}, {kRightGhostShot, -1.0f}};
            for (const auto& k : shots) {
                // The start points hang on the home position, not on m_fX, so they stay put while
                // the boss walks.
                Chopper* shot =
                    BossShot("bullet/10/1.png", 0, {}, kShotType, m->m_fHomeX + k.from.x,
                             m->m_fHomeY + k.from.y, kShotBox, kShotBox, kShotDamage, 0);
                shot->m_fSpeedX = kShotSpeed.x * k.direction;
                shot->m_fSpeedY = kShotSpeed.y;
                shot->m_pSprite->setScaleX(k.direction);
            }
        }
    }
    // 2. The beam sweeps.
    if (s[0] < 1) {
        const int t = s[0]--;
        if (t == 0) {
            BossPlay(m, 2, false, kBeamFrames);
        } else if (t == kSweep) {
            // With no sweeps left, a missing beam node means the skill is just beginning; an
            // existing one means the last sweep is over, and the else branch below takes it away.
            if (s[4] <= 0 && m->m_pEffect == nullptr) {
                s[4] = kSweepMin + engine::Random::shared().nextBelow(kSweepSpread);
                engine::Sprite* beam = engine::Sprite::create();
                common::RunNewAnimation(beam, "Animation/boss6skill/", 2, kBeamRect, true, false,
                                        0.1f);
                // The middle of the last screen: with m_iMapNums 3 this is 2 * 800 + 400 = 2000.
                beam->setPosition(
                    static_cast<float>(m_iMapNums - 1) * kScreenWidth + kScreenWidth / 2.0f,
                    m->m_fY);
                const int depth = m->m_pArmature != nullptr ? m->m_pArmature->getZOrder() - 1 : 2;
                m_pFrontground->GetTileMap()->addChild(beam, depth);
                m->m_pEffect = beam;
            }
            // Each sweep restarts the clock at 0 and may hit once. If 3 are drawn, the count goes
            // 2, 1, 0 and the fourth arrival here removes the beam, 183 frames after it appeared.
            if (s[4] > 0) {
                BossPlay(m, 3, false, kBeamFrames);
                --s[4];
                s[6] = 0;
                s[0] = 0;
            } else {
                common::RemoveNode(m->m_pEffect);
                m->m_pEffect = nullptr;
                s[0] = kBeamTimer;
            }
        }
        // Only the height is compared, so the beam hits at any x.
        if (m->m_pEffect != nullptr && s[6] == 0 && std::fabs(dy) < kBeamReach) {
            s[6] = 1;
            BeAttack(kBeamDamage);
        }
        return;
    }
    // 3. The slam.
    if (s[2] < 1) {
        const int t = s[2]--;
        if (t == 0) {
            BossPlay(m, 5, false, kSlamFrames);
            s[6] = 0;
        } else if (t <= kSlamFrom && t >= kSlamTo && s[6] == 0 && std::fabs(dy) < kSlamY &&
                   std::fabs(dx) < kSlamX) {
            s[6] = 1;
            BeAttack(kSlamDamage);
        } else if (t < kSlamEnd) {
            s[2] = kSlamPause;
        }
        return;
    }
    // 4. The heal, which calls the ghosts.
    if (s[3] < 1) {
        const int t = s[3]--;
        if (t == 0) {
            BossPlay(m, 8, false, kHealFrames);
            m->m_iBlood = std::min(m->m_iBlood + kHeal, m->m_iBloodMax);
            // The bar runs from 1 to 93: 15000 of 20000 gives 15000 * 92 / 20000 + 1 = 70. The
            // test on m_iBloodMax keeps the division from zero.
            if (m_pBossBlood != nullptr && m->m_iBloodMax > 0)
                m_pBossBlood->setPercentage(static_cast<float>(m->m_iBlood) * kBossBarScale /
                                                static_cast<float>(m->m_iBloodMax) +
                                            1.0f);
        } else if (t == kGhostsStart) {
            // Section 1 has already run, so the ghosts appear on the next frame. Their 1000 frames
            // end well within the 2400 of the heal's pause.
            s[5] = kGhostTime;
        } else if (t < kHealEnd) {
            s[3] = kHealPause;
        }
        return;
    }
    // 5. The fight: timers, the strike and the walk.
    --s[0];
    --s[2];
    --s[3];
    // S1 rests at 0 until the hero is within reach; below 0 it is the strike's own clock.
    if (s[1] > 0)
        --s[1];
    if (s[1] == 0 && std::fabs(dx) < kStrikeFrom) {
        s[1] = -1;
        // The strike needs its own flag: a beam or slam can break in halfway and clear S6, while
        // the strike's clock stands still and later resumes.
        s[7] = 0;
        BossPlay(m, 4, false, kStrikeFrames);
        return;
    }
    if (s[1] < 0) {
        const int t = s[1]--;
        if (t <= kStrikeHitFrom && t >= kStrikeHitTo && s[7] == 0 && std::fabs(dx) < kStrikeX &&
            std::fabs(dy) < kStrikeY) {
            s[7] = 1;
            BeAttack(kStrikeDamage);
        } else if (t < kStrikeEnd) {
            s[1] = kStrikePause;
        }
        return;
    }
    // Strikes begin within 120 but walking stops at 70, so the boss keeps closing in during the
    // strike's pause.
    if (std::fabs(dx) > kWalkFrom) {
        MonsterMove(m, 1, false);
    } else if (m->m_iAction != 0) {
        BossPlay(m, 0, true);
    }
}
