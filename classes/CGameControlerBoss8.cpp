// Boss kind 8, the armoured vehicle. It stands still; its three weapons attack on their own
// timers, one at a time: a short attack (a blow close by, or a shell dropped on the hero) or a
// long beam. Working values: S0, S1, S2 the weapons' short timers, S3, S4, S5 their long timers,
// S6 the weapon now attacking (0 none), S7, S8, S9 the hit points of weapons 3, 2, 1 (the damage
// code takes them), S10 the attack under way (0 none, 1 close or beam, 2 far or beam spent).

#include <cmath>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/Chopper.h"
#include "classes/common.h"
#include "engine/armature/Armature.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

constexpr int kWeapons = 3;
constexpr int kPartFrames = 60;
constexpr float kCloseX = 150.0f;
constexpr float kCloseY = 120.0f;
constexpr int kCloseDamage = 15;
constexpr int kShortHit = -18;
constexpr int kShortEnd = -39;
constexpr int kShortRestart[kWeapons] = {70, 70, 80};
constexpr int kShortSpread[kWeapons] = {30, 50, 60};
constexpr int kShellType = 8;
constexpr float kShellFrom = 500.0f;
constexpr float kShellBox = 30.0f;
constexpr int kShellDamage = 20;
constexpr float kShellFall = 0.8f;
constexpr engine::Rect kShellRect{0.0f, 0.0f, 68.0f, 61.0f};
constexpr int kBeamShow = -20;
constexpr int kBeamEnd = -79;
constexpr float kBeamNear = 140.0f;
constexpr float kBeamFar = 410.0f;
constexpr int kSlowFrames = 450;
constexpr int kPoisonFrames = 250;
constexpr int kFlameDamage = 10;
constexpr int kLongRestart[kWeapons] = {300, 350, 400};
constexpr int kLongSpread = 50;
constexpr int kBeamDepth = 4;
constexpr float kFrameDelay = 0.1f;

// Where each weapon rides (x offset times the facing) and its beam.
struct Weapon {
    float dx;
    float dy;
    const char* beam;
    int frames;
    engine::Rect rect;
    engine::Point at;  // beam position relative to the body
    engine::Point anchor;
    engine::Point scale;
};
constexpr Weapon kWeapon[kWeapons] = {
    {-53.0f,
     62.0f,
     "Animation/boss2skill1/1/",
     7,
     {0, 0, 500, 249},
     {-470, 53},
     {0.06f, 0.21f},
     {1.0f, 1.5f}},
    {-10.0f,
     66.0f,
     "Animation/boss2skill1/2/",
     7,
     {0, 0, 500, 249},
     {-421, 60},
     {0.06f, 0.21f},
     {0.85f, 1.5f}},
    {20.0f, 66.0f, "Animation/fire/", 7, {0, 0, 313, 133}, {-485, 93}, {0.0f, 0.14f}, {1.2f, 2.0f}},
};

engine::Armature* Part(MonsterInfomation* m, int w) {
    return w == 0 ? m->m_pPart1 : w == 1 ? m->m_pPart2 : m->m_pPart3;
}

bool Works(const MonsterInfomation* m, int w) {
    return w == 0 ? m->m_bPart1Live : w == 1 ? m->m_bPart2Live : m->m_bPart3Live;
}

void PlayPart(MonsterInfomation* m, int w, int movement, bool loop) {
    if (engine::Armature* part = Part(m, w))
        part->play(movement, 0, kPartFrames, loop ? engine::Loop::Forever : engine::Loop::Once);
}

int RandomBelow(int n) {
    return engine::Random::shared().nextBelow(n);
}

}  // namespace

void CGameControler::Boss8Run(MonsterInfomation* m) {
    auto& s = m->m_aSkill;
    m->m_iFace = m->m_fX > m_fHeroX ? -1 : 1;
    const float face = static_cast<float>(m->m_iFace);
    const float dx = m->m_fX - m_fHeroX;
    const float dy = m->m_fY - m_fHeroY;
    for (int w = 0; w < kWeapons; ++w) {
        if (engine::Armature* part = Part(m, w)) {
            part->setPosition(m->m_fX + kWeapon[w].dx * face, m->m_fY + kWeapon[w].dy);
            part->setScaleX(-face);
        }
    }
    // A weapon destroyed in the middle of its attack ends it, beam and all: otherwise the others
    // would wait for it for ever.
    if (s[6] != 0 && !Works(m, s[6] - 1)) {
        s[6] = 0;
        s[10] = 0;
        common::RemoveNode(m->m_pEffect);
        m->m_pEffect = nullptr;
    }
    // 2. The first working weapon whose short timer has run out attacks.
    for (int w = 0; w < kWeapons; ++w) {
        if (!Works(m, w) || s[w] >= 1)
            continue;
        const int t = s[w]--;
        s[6] = w + 1;
        if (t == 0) {
            const bool close = std::fabs(dx) < kCloseX;
            s[10] = close ? 1 : 2;
            PlayPart(m, w, close ? 1 : 4, false);
        } else if (t == kShortHit) {
            if (s[10] == 2) {
                Chopper* shell =
                    BossShot("Animation/boss2skill1/a", 4, kShellRect, kShellType, m_fHeroX,
                             kShellFrom, kShellBox, kShellBox, kShellDamage, 0);
                shell->m_fGravity = kShellFall;
            } else if (std::fabs(dx) < kCloseX && std::fabs(dy) < kCloseY) {
                BeAttack(kCloseDamage);
            }
        } else if (t < kShortEnd) {
            s[10] = 0;
            s[6] = 0;
            PlayPart(m, w, 0, true);
            s[w] = kShortRestart[w] + RandomBelow(kShortSpread[w]);
        }
        return;
    }
    // 3. Otherwise the first whose long timer has run out fires its beam.
    for (int w = 0; w < kWeapons; ++w) {
        int& timer = s[static_cast<std::size_t>(w + 3)];
        if (!Works(m, w) || timer >= 1)
            continue;
        const int t = timer--;
        s[6] = w + 1;
        if (t == 0) {
            s[10] = 1;
            PlayPart(m, w, 2, false);
        } else if (t == kBeamShow) {
            PlayPart(m, w, 3, true);
            common::RemoveNode(m->m_pEffect);
            const Weapon& k = kWeapon[w];
            engine::Sprite* beam = engine::Sprite::create();
            common::RunNewAnimation(beam, k.beam, k.frames, k.rect, true, false, kFrameDelay);
            beam->setAnchorPoint(k.anchor);
            beam->setScaleX(k.scale.x);
            beam->setScaleY(k.scale.y);
            beam->setFlipX(true);
            beam->setPosition(m->m_fX + k.at.x, m->m_fY + k.at.y);
            m_pFrontground->GetTileMap()->addChild(beam, kBeamDepth);
            m->m_pEffect = beam;
        } else if (t < kBeamEnd) {
            s[10] = 0;
            s[6] = 0;
            common::RemoveNode(m->m_pEffect);
            m->m_pEffect = nullptr;
            PlayPart(m, w, 0, true);
            timer = kLongRestart[w] + RandomBelow(kLongSpread);
            return;
        }
        if (s[10] == 1 && t < kBeamShow && dx > kBeamNear && dx < kBeamFar) {
            s[10] = 2;
            if (w == 0)
                m_iSlow = kSlowFrames;
            else if (w == 1)
                m_iInPrison = kPoisonFrames;
            else
                BeAttack(kFlameDamage);
        }
        return;
    }
    // 1. No attack: the working weapons' timers run.
    if (s[10] == 0) {
        for (int w = 0; w < kWeapons; ++w) {
            if (!Works(m, w))
                continue;
            --s[w];
            --s[static_cast<std::size_t>(w + 3)];
        }
    }
}
