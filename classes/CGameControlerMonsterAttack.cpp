// Monster projectiles and gore pieces, one frame of each record of m_vMonsterAttack: a waiting
// record is released, shots fly straight, roots strike once from the ground, gore pieces spin
// and bounce to rest, bombs bounce, land and explode, cleavers and shells fall on the hero.
// Whatever strikes the hero hurts it through BeAttack.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/Chopper.h"
#include "classes/MonsterTable.h"
#include "classes/common.h"
#include "engine/action/Animate.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

constexpr int kCleaver = 1;
constexpr int kBomb = 6;
constexpr int kShell = 8;
constexpr int kAimedShot = 12;
constexpr int kRoot = 13;
constexpr int kGore = -1;
constexpr int kCleaverThrower = 1;  // the monster kind that throws cleavers

// The hero's box for every projectile.
constexpr float kHeroHalfWidth = 20.0f;
// The box stands on m_fHeroY and is centred on m_fHeroX, so it covers 40 units across and 88
// upwards. Projectile boxes are laid out the same way, with y at the bottom edge.
constexpr float kHeroHeight = 88.0f;

// Half of kHeroHeight, so an aimed shot heads for the middle of the hero's box and not for the
// feet.
constexpr float kAimAbove = 44.0f;
constexpr float kAimedSpeed = 10.0f;
// Taken off the vertical speed once a frame. Speeds are in map units per frame, so rising or
// falling a distance r takes sqrt(2r / 0.8) frames.
constexpr float kFall = 0.8f;
constexpr float kBombDrop = 1.6f;
// Caps the way down only; an upward speed may be larger, as with a thrown cleaver.
constexpr float kFastestFall = -10.0f;
constexpr float kLobOver = 188.0f;
constexpr float kLobAtLeast = 100.0f;
constexpr float kCleaverFrom = 1.2f;
constexpr float kCleaverTurn = -30.0f;

// The negative limits here are values of m_iTime, which goes on counting below 0 after release. A
// shot released at 0 reaches -160 on its 160th frame of flight.
constexpr int kShotLife = -160;
constexpr float kShotFarX = 900.0f;
constexpr float kShotFarY = 480.0f;
// Both ends are included, so the root can strike during 15 frames, from -36 to -50.
constexpr int kRootFrom = -36;
constexpr int kRootTo = -50;
constexpr int kRootLife = -90;
constexpr int kGoreLife = -16;
constexpr float kGoreHalfWidth = 6.0f;
constexpr float kGoreHeight = 18.0f;
constexpr float kGoreRest = 5.0f;
constexpr float kFallerHalfWidth = 13.0f;  // cleavers, shells and bombs against the walls
constexpr float kFallerHeight = 18.0f;
constexpr float kBombRest = 3.5f;
constexpr int kBombLandedBlast = -100;
// Longer than the struck blast, because the ticking pictures play before the explosion here.
constexpr int kLandedBlastLasts = 50;
constexpr int kStruckBlastLasts = 35;

constexpr float kFrameDelay = 0.1f;
constexpr engine::Rect kBlastRect{0.0f, 0.0f, 81.0f, 99.0f};
constexpr int kBlastFrames = 6;
constexpr engine::Rect kShellBurstRect{0.0f, 0.0f, 179.0f, 144.0f};
constexpr engine::Point kShellBurstAnchor{0.5f, 0.24f};
constexpr int kShellBurstFrames = 6;
constexpr int kShellBurstDepth = 3;

// Strict comparisons: boxes that merely touch at an edge do not overlap.
bool Overlap(float a0, float a1, float b0, float b1) {
    return a0 < b1 && b0 < a1;
}

bool IsShot(int type) {
    return type == 10 || type == kAimedShot || type == 14;
}

// The bomb's own picture ticking (frames 2 to 4), then the blast.
void PlayLandedBlast(engine::Node* sprite) {
    engine::Texture* ticking[3] = {};
    for (int i = 0; i < 3; ++i)
        ticking[i] = engine::TextureCache::getInstance().addImage(
            common::Format("Animation/grenade/dan%d.png", i + 2));
    engine::Animation* tick = common::CreateAnimationFrame(ticking, 3, kFrameDelay);
    engine::Animation* blast = common::CreateAnimationFrame("Animation/grenade/d", kBlastFrames,
                                                            kBlastRect, kFrameDelay, false);
    sprite->stopAllActions();
    sprite->runAction(
        engine::Sequence::create({engine::Animate::create(tick), engine::Animate::create(blast)}));
}

// The cast is unchecked, so the node must really be a Sprite. AddMonsterShot guarantees this for
// its records by taking a Sprite.
void PlayStruckBlast(engine::Node* node) {
    auto* sprite = static_cast<engine::Sprite*>(node);
    sprite->stopAllActions();
    common::RunNewAnimation(sprite, "Animation/grenade/d", kBlastFrames, kBlastRect, false, false,
                            kFrameDelay);
}

}  // namespace

// Each record is driven by m_iTime: positive values are frames left to wait, and from 0 downwards
// it measures age, though only in the branches that decrement it. Exactly one branch runs per
// record and frame, so a record released in this call first moves in the next one.
void CGameControler::MonsterAttackRun() {
    auto hitsHero = [this](const Chopper& c) {
        return Overlap(c.m_fX - c.m_fWidth / 2.0f, c.m_fX + c.m_fWidth / 2.0f,
                       m_fHeroX - kHeroHalfWidth, m_fHeroX + kHeroHalfWidth) &&
               Overlap(c.m_fY, c.m_fY + c.m_fHeight, m_fHeroY, m_fHeroY + kHeroHeight);
    };
    auto follow = [](Chopper& c) {
        if (c.m_pSprite != nullptr) {
            c.m_pSprite->setPosition(c.m_fX, c.m_fY);
            c.m_pSprite->setRotation(c.m_fRotate);
        }
    };
    // Stops the bomb and turns the remaining time into a limit on m_iTime: removal comes at
    // m_iTime <= -m_iFuse, which is lasts frames from now. A landed bomb at -100 with 50 gets fuse
    // 150 and goes at -150; one that strikes the hero at 0 with 35 goes at -35.
    auto bombExplodes = [](Chopper& c, int lasts) {
        c.m_bExploded = true;
        c.m_fSpeedX = c.m_fSpeedY = c.m_fGravity = 0.0f;
        c.m_iFuse = -c.m_iTime + lasts;
    };

    for (std::size_t i = 0; i < m_vMonsterAttack.size();) {
        // The reference is to the heap object and not to the vector's slot, so it stays valid if
        // the vector grows, but not past the erase below.
        Chopper& c = *m_vMonsterAttack[i];
        bool remove = false;
        if (c.m_iTime >= 1) {
            // 1. Waiting; released on its last frame.
            if (--c.m_iTime == 0) {
                c.m_bActive = true;
                if (c.m_pSprite != nullptr)
                    c.m_pSprite->setVisible(true);
                // Only these three types get their speed here, from where the hero stands at
                // release. Types 10 and 14 fly with whatever speed their creator stored.
                if (c.m_iType == kAimedShot) {
                    const float face = c.m_fX > m_fHeroX ? -1.0f : 1.0f;
                    float d = c.m_fX - m_fHeroX;
                    if (std::fabs(d) < 0.5f)
                        d = 1.0f;
                    // Multiplying by face makes the angle negative for a target below on either
                    // side. From 200 to the right of the hero and 100 above the aim point,
                    // atan(0.5) gives -0.46, hence a speed of about (-8.9, -4.5).
                    const float angle = face * std::atan((c.m_fY - m_fHeroY - kAimAbove) / d);
                    c.m_fSpeedX = std::cos(angle) * kAimedSpeed * face;
                    c.m_fSpeedY = std::sin(angle) * kAimedSpeed;
                } else if (c.m_iType == kBomb) {
                    c.m_fGravity = kFall;
                    c.m_fSpeedX = 0.0f;
                    c.m_fSpeedY = kBombDrop;
                } else if (c.m_iType == kCleaver) {
                    GameApp::AudioPlayEffect("MS/Monster/male/chopper.mp3");
                    const float h = kCleaverFrom * MonsterTable::KindOf(kCleaverThrower).height;
                    // The lob peaks 188 above the hero's feet, but rises at least 100 even if the
                    // hero is far below.
                    const float rise = std::max(m_fHeroY + kLobOver - c.m_fY - h, kLobAtLeast);
                    const float up = std::sqrt(2.0f * rise / kFall);
                    // Distance from the peak down to the top of the hero's box. When the 188
                    // target sets the rise, this is 188 - 88 = 100; the clamp at 0 keeps the
                    // square root valid.
                    const float drop = std::max(0.0f, h + c.m_fY + rise - m_fHeroY - kHeroHeight);
                    c.m_fSpeedY = kFall * up;
                    // The horizontal distance is spread over the frames up plus the frames down.
                    // With rise and drop both 100 each part takes about 15.8 frames, so a hero 316
                    // away gives a speed of about 10.
                    c.m_fSpeedX = (m_fHeroX - c.m_fX) / (up + std::sqrt(2.0f * drop / kFall));
                    c.m_fGravity = kFall;
                }
            }
        } else if (IsShot(c.m_iType)) {
            // 2. Shots.
            --c.m_iTime;
            c.m_fX += c.m_fSpeedX;
            c.m_fY += c.m_fSpeedY;
            if (c.m_iTime <= kShotLife || std::fabs(c.m_fX - m_fHeroX) > kShotFarX ||
                std::fabs(c.m_fY - m_fHeroY) > kShotFarY) {
                remove = true;
            } else if (hitsHero(c)) {
                BeAttack(c.m_iDamage);
                remove = true;
            } else if (CheckInWall(c.m_fX, c.m_fY, c.m_fWidth / 2.0f, c.m_fHeight)) {
                remove = true;
            } else {
                follow(c);
            }
        } else if (c.m_iType == kRoot) {
            // 3. A root strikes once while it stands at its full height.
            --c.m_iTime;
            // For a root m_bExploded means that the strike is still to come. Clearing it on the
            // first hit keeps the remaining frames of the window from hurting again.
            // AddMonsterShot does not set it, so it must be set on the record itself.
            if (c.m_iTime <= kRootFrom && c.m_iTime >= kRootTo && c.m_bExploded && hitsHero(c)) {
                c.m_bExploded = false;
                BeAttack(c.m_iDamage);
            }
            remove = c.m_iTime <= kRootLife;
        } else if (c.m_iType == kGore) {
            // 4. Gore pieces age while they lie still or have fallen out of the map.
            const bool still = c.m_fSpeedX == 0.0f && c.m_fSpeedY == 0.0f && c.m_fGravity == 0.0f;
            // A piece in flight inside the map does not age, however long it bounces.
            if (still || c.m_fY < 0.0f)
                --c.m_iTime;
            // For gore m_iDamage holds the degrees turned per frame, and m_iFace gives the
            // direction.
            c.m_fRotate += static_cast<float>(c.m_iDamage * c.m_iFace);
            c.m_fSpeedY = std::max(c.m_fSpeedY - c.m_fGravity, kFastestFall);
            c.m_fX += c.m_fSpeedX;
            c.m_fY += c.m_fSpeedY;
            if (CheckInWall(c.m_fX, c.m_fY, kGoreHalfWidth, kGoreHeight)) {
                // Only the vertical step is undone; the sideways one stays.
                c.m_fY -= c.m_fSpeedY;
                c.m_fSpeedX /= 3.0f;
                c.m_fSpeedY *= -2.0f / 3.0f;
                // A fall at -9 rebounds at 6 and goes on, while one at -7 would rebound at 4.7 and
                // stops instead. Hitting something while rising makes the speed negative, which
                // also ends the flight. All three values must become zero, or the piece would not
                // count as still and would never age.
                if (c.m_fSpeedY < kGoreRest) {
                    c.m_fSpeedX = c.m_fSpeedY = c.m_fGravity = 0.0f;
                    c.m_iDamage = 0;
                }
            }
            follow(c);
            remove = c.m_iTime <= kGoreLife;
        } else if (c.m_iType == kBomb && (c.m_bExploded || c.m_bLanded)) {
            // 5. A bomb that exploded burns out; one lying on the ground explodes harmlessly.
            --c.m_iTime;
            // Neither state tests the hero, so a bomb hurts at most once, and only in flight.
            if (c.m_bExploded) {
                remove = c.m_iTime <= -c.m_iFuse;
            } else if (c.m_iTime == kBombLandedBlast) {
                bombExplodes(c, kLandedBlastLasts);
                if (c.m_pSprite != nullptr)
                    PlayLandedBlast(c.m_pSprite);
            }
        } else {
            // 6. Cleavers, bombs in flight, shells and any other falling thing.
            c.m_fX += c.m_fSpeedX;
            c.m_fY += c.m_fSpeedY;
            // Gravity acts after the move here, so the speed used below is already that of the
            // next step.
            c.m_fSpeedY = std::max(c.m_fSpeedY - c.m_fGravity, kFastestFall);
            if (hitsHero(c)) {
                BeAttack(c.m_iDamage);
                if (c.m_iType == kBomb) {
                    bombExplodes(c, kStruckBlastLasts);
                    if (c.m_pSprite != nullptr)
                        PlayStruckBlast(c.m_pSprite);
                } else {
                    remove = true;
                }
            } else if (CheckInWall(c.m_fX, c.m_fY, kFallerHalfWidth, kFallerHeight)) {
                if (c.m_iType == kCleaver) {
                    remove = true;
                } else if (c.m_iType == kShell) {
                    PlayEffectOnce(m_pFrontground->GetTileMap(), kShellBurstDepth, {c.m_fX, c.m_fY},
                                   "Animation/boss2skill1/b", kShellBurstFrames, kShellBurstRect,
                                   kShellBurstAnchor);
                    remove = true;
                } else if (c.m_iType == kBomb) {
                    // Finds the slope under the bomb so that it bounces downhill; only the first
                    // matching triangle counts.
                    const float left = c.m_fX - kFallerHalfWidth;
                    const float right = c.m_fX + kFallerHalfWidth;
                    for (const CrashTriangle& t : m_pFrontground->GetCrashTriangles()) {
                        // Skipping flat triangles also protects the division by height below.
                        if (!t.Spans(left, right) || t.height <= 0.0f)
                            continue;
                        const float feet = c.m_fY - t.y;
                        if (!Overlap(feet, feet + kFallerHeight, 0.0f, t.SurfaceAt(c.m_fX)))
                            continue;
                        // Fall speed times the slope's run per unit of rise. A slope 100 wide and
                        // 50 high hit at -6 gives 12, which the division below cuts to 4 a frame.
                        const float along = std::fabs(t.width * c.m_fSpeedY / t.height);
                        c.m_fSpeedX = t.lowRight ? along : -along;
                        break;
                    }
                    // Since gravity has already been added, this lifts the bomb slightly above
                    // where the step began: it moved by -6 but is put back by 6.8.
                    c.m_fY -= c.m_fSpeedY;
                    c.m_fSpeedX /= 3.0f;
                    c.m_fSpeedY *= -2.0f / 3.0f;
                    if (c.m_fSpeedY < kBombRest) {
                        c.m_fSpeedX = c.m_fSpeedY = c.m_fGravity = 0.0f;
                        c.m_bLanded = true;
                        // Restarts the count for the wait on the ground. The blast is triggered by
                        // equality with -100, so the count must start above that; it gets there
                        // after 99 frames.
                        c.m_iTime = -1;
                    }
                }
            }
            if (c.m_iType == kCleaver)
                c.m_fRotate += kCleaverTurn;
            if (!remove)
                follow(c);
        }

        if (remove) {
            common::RemoveNode(c.m_pSprite);
            // The next record slides into position i, so the index must not advance.
            m_vMonsterAttack.erase(m_vMonsterAttack.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Adds the record to m_vMonsterAttack, which owns it; the returned pointer is for filling in
// speed, gravity, face and flags, and dies when MonsterAttackRun removes the record. With release
// <= 0 the record is active at once and skips the release step, so even aimed shots, bombs and
// cleavers then need their speed from the caller.
Chopper* CGameControler::AddMonsterShot(engine::Sprite* sprite, int type, float x, float y,
                                        float width, float height, int damage, int release) {
    constexpr int kProjectileDepth = 3;
    auto record = std::make_unique<Chopper>();
    Chopper* c = record.get();
    sprite->setPosition(x, y);
    sprite->setVisible(release <= 0);
    m_pFrontground->GetTileMap()->addChild(sprite, kProjectileDepth);
    c->m_pSprite = sprite;
    c->m_iType = type;
    c->m_fX = x;
    c->m_fY = y;
    c->m_fWidth = width;
    c->m_fHeight = height;
    c->m_iDamage = damage;
    c->m_iTime = release;
    c->m_bActive = release <= 0;
    m_vMonsterAttack.push_back(std::move(record));
    return c;
}
