// Hits of the hero's attacks on the monsters and what a hit does to a monster: the per-frame hit
// tests (AttackCheck), gun 9's burst, and MonsterBeAttack, the one way any damage reaches a
// monster (shots, swings, the flame, blasts, skills), with its bars, tints, reactions, kills,
// drops, combos and counters.
//
// An attack hits a monster at most once per serial: the monster keeps the serial of the last
// attack tested against it (m_iHitSerial). Swings and the flame are tested against every target
// once per serial (so a monster that walks into a swing after its window opened is spared);
// shots set the serial only when they hit, so a piercing shot hits each monster once. Guns 9 and
// 16 skip the test: their shots fly side by side and may reach a monster in any order.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/MonsterTable.h"
#include "classes/WeaponTable.h"
#include "classes/common.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/ProgressBar.h"

namespace {

using WeaponCatalogue::kFlamethrower;
using WeaponCatalogue::kRowGun;
using WeaponCatalogue::kSplitGun;

constexpr float kFrameDelay = 0.1f;

// Shots.
constexpr float kShotBox = 6.0f;  // a shot is a 6 x 6 box around its point
constexpr float kScreenWidth = 800.0f;
constexpr int kSparkFrames = 5;
constexpr engine::Rect kSparkRect{0.0f, 0.0f, 142.0f, 90.0f};
constexpr engine::Point kSparkAnchor{0.2f, 0.5f};
constexpr int kSparkDepth = 4;

// Gun 9's burst: the explosion and three fragments that turn into homing shots.
constexpr int kBurstFrames = 6;
constexpr engine::Rect kBurstRect{0.0f, 0.0f, 81.0f, 99.0f};
constexpr int kBurstDepth = 5;
constexpr int kFragmentDepth = 9;
struct Fragment {
    float degrees;
    float dx;  // times the shot's facing
    float dy;  // times the shot's facing
    float time;
};
constexpr Fragment kFragments[] = {
    {180.0f, -50.0f, 0.0f, 0.6f},
    {240.0f, -30.0f, 40.0f, 0.5f},
    {120.0f, -30.0f, -40.0f, 0.5f},
};

// Blasts.
constexpr float kBlastReach = 200.0f;

// Swings: the window of frames (m_iTime counting down) in which each blade hits.
constexpr int kSwingWindow = 20;
constexpr float kTallReach = 50.0f;  // blades 6 and 13 reach higher
constexpr float kHero2SwingLift = 50.0f;

// Reactions.
constexpr int kBloodShowFrames = 75;
constexpr int kFeignChance = 50;  // out of 100
constexpr int kFallMovement = 6;
constexpr int kLastPlayableDeath = 12;
constexpr int kComboFrames = 250;
constexpr float kBossBarScale = 92.0f;
constexpr float kBoss2BarScale = 95.0f;
constexpr int kBoss2WeaponHp = 12000;
const engine::Color3B kHurtRed{240, 10, 10};
constexpr float kTintTime = 0.2f;
constexpr engine::Point kBurnAnchor{0.5f, 0.0f};
constexpr int kBurnFrames = 5;
constexpr engine::Rect kBurnRect{0.0f, 0.0f, 145.0f, 168.0f};

// The slash effect of a swing's hit.
constexpr float kSlashScaleX = -0.8f;
constexpr float kSlashScaleY = 0.8f;
constexpr float kSlashOffset = 30.0f;
constexpr float kSlashSlide = -50.0f;
constexpr float kSlashSlideTime = 0.2f;
constexpr float kSlashStay = 0.5f;
constexpr int kSlashDepth = 4;

// The kill-zone counter and its "cleared" sign.
constexpr int kKillSignTag = 348;
constexpr engine::Point kClearedPosition{400.0f, 350.0f};
constexpr float kClearedScale = 0.8f;
constexpr int kClearedDepth = 10;
constexpr unsigned kClearedBlinks = 3;
constexpr float kClearedFade = 0.2f;

// The plane's explosion.
constexpr int kPlaneKind = 16;
constexpr float kPlaneBlastX = 100.0f;
constexpr float kPlaneBlastY = 70.0f;
constexpr int kPlaneBlastDamage = 30;

// Kill goals (star conditions) by goal type.
constexpr int kKillGoal = 3;
constexpr int kMeleeKillGoal = 7;

// Achievement families counted here.
constexpr int kAchieveMeleeKill = 1;
constexpr int kAchieveGunKill = 5;
constexpr int kAchieveCombo = 56;
constexpr int kDropCode = 3;

bool IsBossKind(int kind) {
    return kind == 5 || kind == 8 || kind == 12 || kind == 13 || kind == 14 || kind == 17;
}

// Hurt and death sounds; each group sounds at most once per frame, bosses' (group -1) always.
struct KindSound {
    const char* path;
    int group;
};

KindSound HurtSound(int kind) {
    switch (kind) {
        case 0:
            return {"MS4/1BeAttack.mp3", 0};
        case 2:
            return {"MS4/3BeAttack.mp3", 1};
        case 3:
            return {"MS3/4BeAttack.mp3", 2};
        case 5:
        case 8:
            return {"MS/Monster/boss1/beAttacked.mp3", -1};
        case 6:
            return {"MS/Monster/hawk/beAttacked.mp3", 3};
        case 7:
            return {"MS/Monster/dog/beAttacked.mp3", 4};
        case 9:
            return {"MS/Monster/female/beAttacked.mp3", 5};
        case 1:
        case 4:
        case 10:
        case 11:
            return {"MS/Monster/male/beAttacked.mp3", 6};
        default:
            return {nullptr, -1};
    }
}

KindSound DeathSound(int kind) {
    switch (kind) {
        case 0:
            return {"MS4/1Dead.mp3", 7};
        case 2:
        case 9:
            return {"MS/Monster/female/dead.mp3", 8};
        case 3:
            return {"MS3/4Dead.mp3", 9};
        case 4:
        case 11:
            return {"MS/Monster/male/dead.mp3", 10};
        case 5:
            return {"MS3/BOSS1dead.mp3", -1};
        case 6:
            return {"MS/Monster/hawk/dead.mp3", 11};
        case 7:
            return {"MS/Monster/dog/dead.mp3", 12};
        case 8:
        case 12:
            return {"MS/Monster/boss1/dead.mp3", -1};
        case 1:
        case 10:
            return {"MS3/1_10Dead.mp3", 13};
        default:
            return {nullptr, -1};
    }
}

void TintRed(engine::Node* node) {
    if (node == nullptr)
        return;
    node->runAction(engine::Sequence::create(
        {engine::TintTo::create(kTintTime, kHurtRed.r, kHurtRed.g, kHurtRed.b),
         engine::TintTo::create(kTintTime, 255, 255, 255)}));
}

// Ranges overlap, touching included.
bool Overlap(float a0, float a1, float b0, float b1) {
    return a0 <= b1 && b0 <= a1;
}

bool IsTarget(const MonsterInfomation& monster) {
    return monster.m_bLive && !(monster.m_iType == 4 && monster.m_bFalling);
}

// The body box, extended upwards by `reach`, against a box.
bool BodyHit(const MonsterInfomation& m, float x0, float x1, float y0, float y1, float reach) {
    return Overlap(x0, x1, m.m_fX - m.m_fWidth, m.m_fX + m.m_fWidth) &&
           Overlap(y0, y1, m.m_fY, m.m_fY + m.m_fHeight + reach);
}

// Whether a swing of blade `weapon` hits on the frame its timer shows `time`.
bool SwingWindowOpen(int weapon, int time, bool knockedBack) {
    if (time > kSwingWindow)
        return false;
    switch (weapon) {
        case 2:
            return !knockedBack;
        case 6:
            return true;
        case 13:
            return time <= 16;
        case 14:
            return time <= 17 && !knockedBack;
        case 15:
            return time <= 19 && time >= 8 && !knockedBack;
        default:
            return true;
    }
}

}  // namespace

// ---- hit tests ---------------------------------------------------------------------------------

// A gun 9 shot that may split bursts where it ends: an explosion and three fragments.
void CGameControler::ShotBurst(const AttackingObject& shot) {
    if (m_aWeapon[1] != kSplitGun || shot.m_bSplit == 0)
        return;
    engine::Node* map = m_pFrontground->GetTileMap();
    const float face = static_cast<float>(shot.m_iFace);
    PlayEffectOnce(map, kBurstDepth, {shot.m_fX, shot.m_fY}, "Animation/grenade/d", kBurstFrames,
                   kBurstRect);
    GameApp::AudioPlayEffect("MS/Weapon/grenade.mp3");
    for (const Fragment& f : kFragments) {
        engine::Sprite* piece = engine::Sprite::create("bullet/9/1.png");
        piece->setAnchorPoint({0.0f, 0.5f});
        piece->setScaleX(face);
        piece->setRotation(f.degrees);
        piece->setPosition(shot.m_fX, shot.m_fY);
        map->addChild(piece, kFragmentDepth);
        piece->runAction(engine::Sequence::create(
            {engine::MoveBy::create(f.time, {f.dx * face, f.dy * face}),
             engine::CallFuncN::create([this](engine::Node* node) { BulletAimMonster(node); })}));
    }
}

// Map objects are struck by the rules monsters are: a shot by its box, a swing only in its
// window and from the hero, the flame by its own box at the hero's height.
bool CGameControler::AttackHitsBox(const AttackingObject& attack, MapObject& object, float x0,
                                   float x1, float y0, float y1) {
    if (attack.m_iType == 1) {
        return Overlap(attack.m_fX - kShotBox / 2.0f, attack.m_fX + kShotBox / 2.0f, x0, x1) &&
               Overlap(attack.m_fY - kShotBox / 2.0f, attack.m_fY + kShotBox / 2.0f, y0, y1);
    }
    if (attack.m_iType != 0 && attack.m_iType != -2)
        return false;
    const bool flame = attack.m_iType == -2;
    const int blade = m_aWeapon[0];
    if (!flame && (object.m_iHitSerial >= attack.m_iSerial ||
                   !SwingWindowOpen(blade, attack.m_iTime, m_iHurt != 0)))
        return false;
    const float reach = (!flame && (blade == 6 || blade == 13)) ? kTallReach : 0.0f;
    float a0 = flame ? attack.m_fX : m_fHeroX;
    if (m_fFace < 0.0f)
        a0 -= attack.m_fWidth;
    float b0 = std::floor(m_fHeroY);
    if (GameApp::s_HeroType == 2)
        b0 += kHero2SwingLift;
    if (!Overlap(a0, a0 + attack.m_fWidth, x0, x1) ||
        !Overlap(b0, b0 + attack.m_fHeight, y0, y1 + reach))
        return false;
    if (!flame)
        object.m_iHitSerial = attack.m_iSerial;
    return true;
}

void CGameControler::AttackCheck() {
    const int gunId = m_aWeapon[1];
    const bool pierces = m_aPierce[1] != 0;
    engine::Node* map = m_pFrontground->GetTileMap();

    auto burst = [this](const AttackingObject& shot) { ShotBurst(shot); };
    // Takes attack i out of the list; the loop goes on with the one that moved into its place.
    auto remove = [&](std::size_t i) {
        AttackingObject* attack = m_vAttack[i].get();
        if (attack == m_pFireAttack) {
            if (m_pFireNode != nullptr)
                m_pFireNode->stopAllActions();
            m_pFireNode = nullptr;
            m_pFireAttack = nullptr;
        }
        common::RemoveNode(attack->m_pSprite);
        m_vAttack.erase(m_vAttack.begin() + static_cast<std::ptrdiff_t>(i));
    };

    for (std::size_t i = 0; i < m_vAttack.size();) {
        AttackingObject& attack = *m_vAttack[i];
        // 1. Spent.
        if (attack.m_iLife == 0) {
            remove(i);
            continue;
        }
        // 2. A gun shot.
        if (attack.m_iType == 1) {
            const float screenX = attack.m_fX - m_fHeroX + m_fHeroScreenX;
            const bool offScreen = screenX < 0.0f || screenX > kScreenWidth;
            const bool inWall =
                attack.m_bWallCheck &&
                CheckInWall(attack.m_fX, attack.m_fY - kShotBox / 2.0f, kShotBox / 2.0f, kShotBox);
            if (offScreen || inWall) {
                burst(attack);
                remove(i);
                continue;
            }
            const float x0 = attack.m_fX - kShotBox / 2.0f;
            const float x1 = attack.m_fX + kShotBox / 2.0f;
            const float y0 = attack.m_fY - kShotBox / 2.0f;
            const float y1 = attack.m_fY + kShotBox / 2.0f;
            const bool serialFree = gunId == kSplitGun || gunId == kRowGun;
            bool ended = false;
            for (std::size_t k = 0; k < m_vMonster.size(); ++k) {
                MonsterInfomation* monster = m_vMonster[k].get();
                if (!IsTarget(*monster) || !BodyHit(*monster, x0, x1, y0, y1, 0.0f))
                    continue;
                if (!serialFree && monster->m_iHitSerial >= attack.m_iSerial)
                    continue;
                monster->m_iHitSerial = attack.m_iSerial;
                if (monster->m_bHurtable) {
                    MonsterBeAttack(monster, attack.m_iDamage, 1);
                    engine::Sprite* spark = engine::Sprite::create();
                    spark->setAnchorPoint(kSparkAnchor);
                    spark->setScaleX(attack.m_fX < m_fHeroX ? 1.0f : -1.0f);
                    spark->setPosition(attack.m_fX, attack.m_fY);
                    map->addChild(spark, kSparkDepth);
                    if (!m_pSparkAnimation) {
                        m_pSparkAnimation = common::CreateAnimationFrame(
                            "Animation/MonsterBeShotted/", kSparkFrames, kSparkRect, kFrameDelay,
                            false);
                    }
                    spark->runAction(engine::Sequence::create(
                        {engine::Animate::create(m_pSparkAnimation.get()),
                         engine::CallFuncN::create(
                             [this](engine::Node* node) { CallBackRemoveSelf(node); })}));
                }
                if (!pierces && attack.m_pSprite != nullptr) {
                    ended = true;
                    break;
                }
            }
            if (ended) {
                burst(attack);
                remove(i);
                continue;
            }
            ++i;
            continue;
        }
        // 3. A blast hurts everything within its reach, once.
        if (attack.m_iType == -1) {
            if (!m_bBossBox) {
                for (std::size_t k = 0; k < m_vMonster.size(); ++k) {
                    MonsterInfomation* monster = m_vMonster[k].get();
                    if (!IsTarget(*monster) || !monster->m_bHurtable)
                        continue;
                    const float dx = monster->m_fX - attack.m_fX;
                    const float dy = monster->m_fY - attack.m_fY;
                    if (std::sqrt(dx * dx + dy * dy) <= kBlastReach)
                        MonsterBeAttack(monster, attack.m_iDamage, 2);
                }
            }
            remove(i);
            continue;
        }
        // 4. A swing or the flame: a box at the hero in its window.
        if (attack.m_iType == 0 || attack.m_iType == -2) {
            const bool flame = attack.m_iType == -2;
            const int blade = m_aWeapon[0];
            const bool open = flame || SwingWindowOpen(blade, attack.m_iTime, m_iHurt != 0);
            if (open) {
                const float reach = (blade == 6 || blade == 13) ? kTallReach : 0.0f;
                float x0 = flame ? attack.m_fX : m_fHeroX;
                if (m_fFace < 0.0f)
                    x0 -= attack.m_fWidth;
                const float x1 = x0 + attack.m_fWidth;
                float y0 = std::floor(m_fHeroY);
                if (GameApp::s_HeroType == 2)
                    y0 += kHero2SwingLift;
                const float y1 = y0 + attack.m_fHeight;
                bool firstHit = true;
                for (std::size_t k = 0; k < m_vMonster.size(); ++k) {
                    MonsterInfomation* monster = m_vMonster[k].get();
                    if (!IsTarget(*monster) || monster->m_iHitSerial >= attack.m_iSerial)
                        continue;
                    monster->m_iHitSerial = attack.m_iSerial;
                    if (!BodyHit(*monster, x0, x1, y0, y1, reach))
                        continue;
                    if (!flame && firstHit)
                        GameApp::AudioPlayEffect("MS/Sound/EfMonsterBeCutted.mp3");
                    firstHit = false;
                    if (monster->m_bHurtable)
                        MonsterBeAttack(monster, attack.m_iDamage, flame ? 1 : 0);
                }
            }
            if (!flame && attack.m_iTime <= 0) {
                remove(i);
                continue;
            }
        }
        ++i;
    }
}

// ---- damage ------------------------------------------------------------------------------------

namespace {

// Boss 8 takes its damage on its weapons, the last working one first (3, then 2, then 1); it
// dies with weapon 1. Its weapons' hit points are S7, S8, S9 (weapons 3, 2, 1).
bool Boss2WeaponHit(CGameControler& game, MonsterInfomation& boss, int damage) {
    int weapon = 1;
    if (boss.m_bPart3Live)
        weapon = 3;
    else if (boss.m_bPart2Live)
        weapon = 2;
    int& hp = boss.m_aSkill[static_cast<std::size_t>(10 - weapon)];
    bool& works = weapon == 3   ? boss.m_bPart3Live
                  : weapon == 2 ? boss.m_bPart2Live
                                : boss.m_bPart1Live;
    engine::Armature* part = weapon == 3   ? boss.m_pPart3
                             : weapon == 2 ? boss.m_pPart2
                                           : boss.m_pPart1;
    hp -= damage;
    TintRed(part);
    if (game.m_pBossBlood != nullptr)
        game.m_pBossBlood->setPercentage(static_cast<float>(std::max(hp, 0)) * kBoss2BarScale /
                                             static_cast<float>(kBoss2WeaponHp) +
                                         1.0f);
    if (hp >= 1 || !works)
        return false;
    works = false;
    if (part != nullptr)
        part->play(6, 0, 0, engine::Loop::Once);
    GameApp::AudioPlayEffect("MS3/BOSS2dead.mp3");
    // Its two attack timers are put out of reach: it never attacks again.
    boss.m_aSkill[static_cast<std::size_t>(weapon - 1)] = 1000;
    boss.m_aSkill[static_cast<std::size_t>(weapon + 2)] = 1000;
    if (weapon != 1)
        return false;
    boss.m_bLive = false;
    game.m_fBossWall = -1.0f;
    game.BossBoxStart(boss.m_fX, boss.m_fY);
    return true;
}

}  // namespace

bool CGameControler::MonsterBeAttack(MonsterInfomation* m, int damage, int type) {
    if (m == nullptr)
        return false;
    const int kind = m->m_iType;
    // 1. Boss 8's weapons take the damage.
    if (kind == 8)
        return Boss2WeaponHit(*this, *m, damage);
    auto playSound = [this](KindSound sound) {
        if (sound.path == nullptr)
            return;
        if (sound.group >= 0) {
            bool& done = m_aMonsterSoundDone[static_cast<std::size_t>(sound.group)];
            if (done)
                return;
            done = true;
        }
        GameApp::AudioPlayEffect(sound.path);
    };
    // 2. The hit points.
    GameApp::AudioStopEffect(m->m_iVoice);
    m->m_iBlood -= damage;
    const float face = static_cast<float>(m->m_iFace);
    // 3. The first swing hit of a frame shows the slash.
    if (type == 0 && m_bSlashFree) {
        m_bSlashFree = false;
        engine::Sprite* slash = engine::Sprite::create("AttackEffect.png");
        slash->setScaleY(kSlashScaleY);
        slash->setScaleX(kSlashScaleX * face);
        slash->setPosition(m->m_fX - kSlashOffset * face, m->m_fY + m->m_fHeight / 2.0f);
        m_pFrontground->GetTileMap()->addChild(slash, kSlashDepth);
        slash->runAction(engine::Sequence::create(
            {engine::MoveBy::create(kSlashSlideTime, {kSlashSlide * face, 0.0f}),
             engine::DelayTime::create(kSlashStay), engine::RemoveSelf::create()}));
    }
    const bool fireHit = type == 1 && m_bAimFlat && m_aWeapon[1] == kFlamethrower;
    const MonsterTable::MonsterKind& row = MonsterTable::KindOf(kind);

    // 4. Survived.
    if (m->m_iBlood >= 1 || m->m_pArmature == nullptr) {
        if (IsBossKind(kind)) {
            if (m_pBossBlood != nullptr && m->m_iBloodMax > 0)
                m_pBossBlood->setPercentage(static_cast<float>(m->m_iBlood) * kBossBarScale /
                                                static_cast<float>(m->m_iBloodMax) +
                                            1.0f);
            if (kind == 14)
                m->m_aSkill[4] -= damage;
            if (kind == 12)
                m->m_aSkill[0] -= damage;
            TintRed(m->m_pArmature);
        } else if (m->m_bHurtReact) {
            playSound(HurtSound(kind));
            m->m_iBloodShow = kBloodShowFrames;
            MonsterShowBar(m, true);
            if (m->m_pBloodBar != nullptr && m->m_iBloodMax > 0)
                m->m_pBloodBar->setPercentage(static_cast<float>(m->m_iBlood) * 100.0f /
                                              static_cast<float>(m->m_iBloodMax));
            const int hurt =
                m->m_bCrawl ? MonsterTable::kCrawlMovements.hurt : MonsterTable::HurtMovement(kind);
            m->m_iStun = MonsterTable::HurtStun(kind);
            if (hurt >= 0) {
                m->m_iAction = hurt;
                if (m->m_pArmature != nullptr)
                    m->m_pArmature->play(hurt, 0, row.animationFrames, engine::Loop::Once);
            }
        }
        if (fireHit && m->m_pArmature != nullptr) {
            if (m->m_pBurn == nullptr) {
                engine::Sprite* burn = engine::Sprite::create("Animation/beFire/1.png");
                burn->setAnchorPoint(kBurnAnchor);
                if (engine::Node* parent = m->m_pArmature->getParent())
                    parent->addChild(burn, m->m_pArmature->getZOrder());
                m->m_pBurn = burn;
            }
            auto* burn = static_cast<engine::Sprite*>(m->m_pBurn);
            burn->setPosition(m->m_pArmature->getPosition());
            burn->setVisible(true);
            burn->stopAllActions();
            common::RunNewAnimation(burn, "Animation/beFire/", kBurnFrames, kBurnRect, false, false,
                                    kFrameDelay,
                                    [this](engine::Node* node) { MonsterBeFire(node); });
        }
        return false;
    }

    // 5. Killed.
    // 5.1 Kill goals: any kill, or else (for swings) the kills with the blade.
    auto countGoal = [&](int goal) {
        const int filter = m_aStarValue2[static_cast<std::size_t>(goal)];
        if (filter != 0 && filter != kind + 1)
            return;
        if (--m_aStarValue[static_cast<std::size_t>(goal)] == 0)
            StarGoalMet(goal);
    };
    if (m_aStarOn[kKillGoal] != 0)
        countGoal(kKillGoal);
    else if (type == 0 && m_aStarOn[kMeleeKillGoal] != 0)
        countGoal(kMeleeKillGoal);
    // 5.2 The death cry.
    playSound(DeathSound(kind));
    // 5.3 The drop.
    const bool noDropLevel =
        m_iLevelType == kLevelTypeTimed || m_iLevelType == kLevelTypeDistance ||
        m_iLevelType == kLevelTypeTutorial || m_iLevelType == kLevelTypeBossChallenge;
    if (kind != 6 && kind != kPlaneKind && !noDropLevel) {
        float x = m->m_fX;
        float y = m->m_fY;
        CreateItem(x, y, kDropCode, MonsterTable::KillDropValue(kind));
    }
    // 5.4
    m->m_bLive = false;
    auto removeBar = [m] {
        common::RemoveNode(m->m_pBloodBar);
        common::RemoveNode(m->m_pBloodBack);
        m->m_pBloodBack = nullptr;
        m->m_pBloodBar = nullptr;
    };
    const bool bladeTwoSwing = type == 0 && m_aWeapon[0] == 2;
    // 5.5 Ash, a feigned death, or the death pose (and the burst).
    if (fireHit && kind != 5 && kind != 6 && kind != 8 && kind != 12) {
        m->m_bBurnt = true;
        removeBar();
    } else if (m->m_bCanFeign && engine::Random::shared().nextBelow(100) < kFeignChance) {
        if (m->m_pBloodBar != nullptr)
            m->m_pBloodBar->setPercentage(50.0f);
        MonsterShowBar(m, false);
        m->m_iAction = kFallMovement;
        m->m_pArmature->play(kFallMovement, 0, row.animationFrames, engine::Loop::Once);
        m->m_iBloodShow = 0;
        m->m_bCanFeign = false;
        m->m_bFeign = true;
        return true;  // a feigned death counts for nothing more until it is real
    } else {
        removeBar();
        int death = 0;
        if (m->m_bCrawl) {
            death = MonsterTable::kCrawlMovements.death;
            if (!bladeTwoSwing)
                m->m_iDeadTime = -1;
        } else {
            death = MonsterTable::DeathMovement(kind, type == 0);
            if (!bladeTwoSwing && !IsBossKind(kind))
                m->m_iDeadTime = -1;
        }
        if (kind == kPlaneKind)
            m->m_iDeadTime = 1;
        if (death >= 0 && death <= kLastPlayableDeath) {
            m->m_iAction = death;
            m->m_pArmature->play(death, 0, row.animationFrames, engine::Loop::Once);
        }
    }
    // 5.6 Combos and achievements.
    if (type == 0) {
        const int previous = m_iCombo++;
        if (previous >= m_iMaxCombo) {
            m_iMaxCombo = m_iCombo;
            CountAchievement(kAchieveCombo, m_iCombo);
        }
        m_iComboTime = kComboFrames;
        m_bComboShow = false;
        CountAchievement(kAchieveMeleeKill, 0);
    } else if (type == 1) {
        CountAchievement(kAchieveGunKill, 0);
    }
    // 5.7 The kill zone and the kill count.
    if (m_iNeedKill > 0 && --m_iNeedKill == 0) {
        removeChildByTag(kKillSignTag);
        engine::Sprite* cleared = engine::Sprite::create("Tile/qingli.png");
        cleared->setScale(kClearedScale);
        cleared->setPosition(kClearedPosition);
        addChild(cleared, kClearedDepth, kKillSignTag);
        cleared->runAction(engine::Sequence::create(
            {engine::Repeat::create(
                 engine::Sequence::create(
                     {engine::FadeIn::create(kClearedFade), engine::FadeOut::create(kClearedFade)}),
                 kClearedBlinks),
             engine::RemoveSelf::create()}));
    }
    ++m_iKillNum;
    // 5.8 A boss's reward; the plane explodes.
    if (IsBossKind(kind)) {
        BossBoxStart(m->m_fX, m->m_fY);
    } else if (kind == kPlaneKind) {
        if (std::fabs(m_fHeroX - m->m_fX) < kPlaneBlastX &&
            std::fabs(m_fHeroY - m->m_fY) < kPlaneBlastY)
            BeAttack(kPlaneBlastDamage);
        if (engine::Node* parent = m->m_pArmature->getParent()) {
            PlayEffectOnce(parent, m->m_pArmature->getZOrder(), m->m_pArmature->getPosition(),
                           "Animation/grenade/d", kBurstFrames, kBurstRect);
        }
        m->m_pArmature->setVisible(false);
    }
    return true;
}

void CGameControler::MonsterBeFire(engine::Node* node) {
    if (node != nullptr)
        node->setVisible(false);
}
