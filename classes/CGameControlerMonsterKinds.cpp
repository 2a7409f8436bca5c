// The monster kinds' own rules for one frame: the ordinary walkers and strikers (in companion
// levels they march on the companion and the barricades), the cleaver thrower (kind 1), the
// bomber bird (6), the gunner (10) and the brute (15). Bosses and boss 14's plane are the boss
// code's (BossRun). A blow that lands calls BeAttack; projectiles go into m_vMonsterAttack,
// which MonsterAttackRun releases and moves.

#include <cmath>
#include <memory>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/Chopper.h"
#include "classes/MapObject.h"
#include "classes/MonsterTable.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

// m_iAttack is 0 when a monster may strike, negative while an attack is under way and positive
// while it rests. A strike sets it to -1, so the blow lands once the count has run down to -12.
constexpr int kBlowFrame = -12;  // the frame of an attack on which its blow lands
// An ordinary walker starts its swing with the hero less than 88 points above or below, but the
// blow lands only within 44: at a difference of 60 it swings and misses.
constexpr float kStrikeY = 88.0f;
constexpr float kBlowY = 44.0f;
constexpr float kStrikeX = 40.0f;
constexpr float kChaseFrom = 20.0f;
constexpr float kPatrolX = 200.0f;
constexpr float kBackHomeY = 20.0f;
constexpr float kFollowSight = 1600.0f;
constexpr int kSlowedHero = 2;
constexpr int kWalk = 0;
constexpr int kStrike = 1;
constexpr int kWalkKind11 = 1;
constexpr int kStrikeKind11 = 2;

constexpr const char* kFemaleAttack = "MS/Monster/female/attack.mp3";
constexpr const char* kMaleAttack = "MS/Monster/male/attack.mp3";
constexpr const char* kDogAttack = "MS/Monster/dog/attack.mp3";

// Kind 1.
constexpr float kThrowSightX = 300.0f;
constexpr float kThrowSightY = 300.0f;
constexpr int kThrowMovement = 1;
constexpr int kChopMovement = 2;
constexpr int kChopDamage = 8;
constexpr float kCleaverWidth = 40.0f;
constexpr float kCleaverHeight = 5.0f;
constexpr int kCleaverRelease = 14;
constexpr float kCleaverFrom = 1.2f;
constexpr int kCleaverType = 1;

// Kind 6.
constexpr float kAboveHero = 15.0f;
constexpr float kFlySpeed = 2.5f;
constexpr float kCompanionFlyLeft = -50.0f;
constexpr float kCompanionFlyRight = 1650.0f;
constexpr int kBombType = 6;
constexpr float kBombWidth = 12.0f;
constexpr float kBombHeight = 20.0f;
constexpr int kBombRelease = 16;

// Kind 10.
constexpr float kGunnerReach = 600.0f;
constexpr int kGunnerRestart = 150;
constexpr int kShotType = 10;
constexpr float kShotBox = 10.0f;
constexpr float kShotSpeed = 5.0f;

// Kind 15.
constexpr float kBruteSight = 800.0f;
constexpr float kBruteClose = 70.0f;
constexpr float kBruteStrikeX = 180.0f;
constexpr int kBruteDamage = 30;
constexpr int kBruteStrike = 2;

// Companion levels: barricades (walls with hit points) and their shake.
constexpr float kBarricadeReach = 40.0f;
constexpr float kShakeStep = 0.05f;

const char* AttackSound(int kind) {
    switch (kind) {
        case 0:
        case 2:
        case 9:
            return kFemaleAttack;
        case 7:
            return kDogAttack;
        case 1:
        case 3:
        case 4:
        case 10:
        case 11:
            return kMaleAttack;
        default:
            return nullptr;
    }
}

void FaceTowards(MonsterInfomation* m, float x) {
    m->m_iFace = m->m_fX > x ? -1 : 1;
}

// A monster projectile waiting `release` frames in the tile map, hidden until then (0: flying
// from this frame on).
Chopper* AddProjectile(CGameControler& game, const char* picture, int type, float x, float y,
                       float width, float height, int damage, int release) {
    return game.AddMonsterShot(engine::Sprite::create(picture), type, x, y, width, height, damage,
                               release);
}

// Kind 11's armature numbers its walk and its blow one higher than the other walkers'.
int WalkMovement(int kind) {
    return kind == 11 ? kWalkKind11 : kWalk;
}

int StrikeMovement(int kind) {
    return kind == 11 ? kStrikeKind11 : kStrike;
}

}  // namespace

void CGameControler::MonsterBehave(MonsterInfomation* m) {
    switch (m->m_iType) {
        case 1:
            MonsterThrower(m);
            break;
        case 6:
            MonsterFlyer(m);
            break;
        case 10:
            MonsterGunner(m);
            break;
        case 15:
            MonsterBrute(m);
            break;
        case 5:
        case 8:
        case 12:
        case 13:
        case 14:
        case MonsterTable::kPlaneKind:
        case 17:
            BossRun(m);
            break;
        default:
            // Only the kinds left over here change to marching in companion levels; 1, 6, 10, 15
            // and the boss kinds keep their own methods there.
            if (m_iLevelType == kLevelTypeCompanion)
                MonsterCompanion(m);
            else
                MonsterOrdinary(m);
            break;
    }
}

// Has to be called on each frame the hero is in reach, not once per blow: one call starts the
// attack, and a later one finds the blow's frame. Only the height is tested here. The sideways
// range is the callers' test, so a hero who has left it by that frame is not hit.
void CGameControler::MonsterStrike(MonsterInfomation* m, int movement, int damage, float reachY,
                                   const char* sound) {
    // HorizontalInput divides the hero's step by this, unless the hero's rules ignore it.
    // VerticalMove sets it back to 1, so it is written on every call, even during the rest between
    // blows.
    m_iSpeedDivide = kSlowedHero;
    if (m->m_iAttack == kBlowFrame && std::fabs(m->m_fY - m_fHeroY) < reachY)
        BeAttack(damage);
    if (m->m_iAttack == 0) {
        GameApp::AudioStopEffect(m->m_iVoice);
        if (sound != nullptr)
            m->m_iVoice = GameApp::AudioPlayEffect(sound);
        m->m_iAttack = -1;
        MonsterPlay(m, m->m_bCrawl ? MonsterTable::kCrawlMovements.attack : movement, false);
    }
}

// Chooses between patrolling, walking back and fighting. While the camera follows, sight is 1600
// and the 200-point limit is dropped, so monsters chase from much further away.
void CGameControler::MonsterOrdinary(MonsterInfomation* m) {
    const MonsterTable::MonsterKind& row = MonsterTable::KindOf(m->m_iType);
    const int walk = WalkMovement(m->m_iType);
    const int strike = StrikeMovement(m->m_iType);
    const float dx = std::fabs(m->m_fX - m_fHeroX);
    const float dy = std::fabs(m->m_fY - m_fHeroY);
    const float reach = m_bCameraFollow ? kFollowSight : static_cast<float>(row.sight);
    const bool attacking = m->m_iAttack < 0;
    if ((dy > kStrikeY || (dx > kPatrolX && !m_bCameraFollow)) && !attacking) {
        MonsterMove(m, walk, true);
    } else if (m->m_iReturn != 0 || dx >= reach) {
        FaceTowards(m, m_fHeroX);
        MonsterMove(m, walk, true);
        // Cleared after the move, because MonsterMove may itself have just set m_iReturn at a wall
        // or drop. With the hero at nearly the same height, the monster can chase on the next
        // frame instead of finishing its way home.
        if (dy < kBackHomeY)
            m->m_iReturn = 0;
    } else {
        FaceTowards(m, m_fHeroX);
        if (dy < kStrikeY && dx < kStrikeX)
            MonsterStrike(m, strike, row.damage, kBlowY, AttackSound(m->m_iType));
        else if (dx > kChaseFrom && !attacking)
            MonsterMove(m, walk, false);
    }
}

// Monsters make for the centre of the map and pick a target in a fixed order: the hero, the
// companion, then a barricade. Unlike a blow through MonsterStrike, one at the companion or a
// barricade does its damage on the frame the attack starts.
void CGameControler::MonsterCompanion(MonsterInfomation* m) {
    const MonsterTable::MonsterKind& row = MonsterTable::KindOf(m->m_iType);
    const int walk = WalkMovement(m->m_iType);
    const int strike = StrikeMovement(m->m_iType);
    const float centre = static_cast<float>(m_iMapNums) * 400.0f;
    FaceTowards(m, centre);
    const float dx = std::fabs(m->m_fX - m_fHeroX);
    const float dy = std::fabs(m->m_fY - m_fHeroY);
    if (dy < kBlowY && dx < kStrikeX) {
        FaceTowards(m, m_fHeroX);
        MonsterStrike(m, strike, row.damage, kBlowY, AttackSound(m->m_iType));
        return;
    }
    auto startAttack = [&] {
        m->m_iAttack = -1;
        MonsterPlay(m, m->m_bCrawl ? MonsterTable::kCrawlMovements.attack : strike, false);
    };
    if (std::fabs(m->m_fX - centre) < kStrikeX) {
        if (m->m_iAttack == 0) {
            startAttack();
            HostageHurt(row.damage);
        }
        return;
    }
    if (m->m_iAttack < 0)
        return;
    MapObject* objects = m_pFrontground->GetMapObjects();
    for (int i = 0; objects != nullptr && i < m_pFrontground->GetObjectNum(); ++i) {
        MapObject& wall = objects[i];
        // m_fStart holds a barricade's hit points, so one worn down to 0 no longer counts and the
        // march goes on past it.
        if (wall.m_iId != 9 || wall.m_fStart <= 0.0f)
            continue;
        // The reach runs to the barricade's middle and leaves out its own width: a monster 60 wide
        // stops less than 30 + 40 = 70 points from it.
        const float middle = wall.m_fX + wall.m_fWidth / 2.0f;
        if (std::fabs(middle - m->m_fX) >= m->m_fWidth / 2.0f + kBarricadeReach)
            continue;
        if (m->m_iAttack == 0) {
            startAttack();
            wall.m_fStart -= static_cast<float>(row.damage);
            // One shake a frame: the object runner clears the hit marker every frame.
            if (wall.m_iAdd == 0 && wall.m_pNode != nullptr) {
                wall.m_iAdd = 1;
                auto step = [](float d) { return engine::MoveBy::create(kShakeStep, {d, 0.0f}); };
                // The seven moves add up to 0 (-2 + 4 - 4 + 4 - 4 + 4 - 2), so the barricade ends
                // where it stood, after 0.35 seconds.
                wall.m_pNode->runAction(
                    engine::Sequence::create({step(-2.0f), step(4.0f), step(-4.0f), step(4.0f),
                                              step(-4.0f), step(4.0f), step(-2.0f)}));
            }
        }
        return;
    }
    if (m->m_iAction != walk)
        MonsterPlay(m, m->m_bCrawl ? MonsterTable::kCrawlMovements.walk : walk, true);
    // The march does not go through MonsterMove, so there is no ground test and the height stays
    // as it was.
    m->m_fX += row.walkSpeed * static_cast<float>(m->m_iFace);
}

// This kind does not walk: it chops a hero in reach and throws at one less than 300 points away.
// In the tutorial it only turns towards the hero.
void CGameControler::MonsterThrower(MonsterInfomation* m) {
    FaceTowards(m, m_fHeroX);
    const float dx = std::fabs(m->m_fX - m_fHeroX);
    const float dy = std::fabs(m->m_fY - m_fHeroY);
    if (m_iLevelType == kLevelTypeTutorial || dx >= kThrowSightX)
        return;
    const MonsterTable::MonsterKind& row = MonsterTable::KindOf(m->m_iType);
    const float reach = m->m_fWidth / 2.0f + kStrikeX;
    if (dx <= reach && dy <= kBlowY) {
        // Within reach and 44 on the blow's frame too: the strike tests |dy| < 44 + a hair.
        MonsterStrike(m, kChopMovement, kChopDamage, kBlowY + 0.001f, kMaleAttack);
    } else if (m->m_iAttack == 0 && dy < kThrowSightY) {
        m->m_iAttack = -1;
        MonsterPlay(m, kThrowMovement, false);
        const float face = static_cast<float>(m->m_iFace);
        // The cleaver starts one body width behind the thrower and 1.2 heights up: at x 100, 60
        // wide and facing right, that is x 40. It waits there hidden for 14 frames.
        AddProjectile(*this, "caidao.png", kCleaverType, m->m_fX - m->m_fWidth * face,
                      m->m_fY + kCleaverFrom * m->m_fHeight, kCleaverWidth, kCleaverHeight,
                      row.damage, kCleaverRelease);
    }
}

void CGameControler::MonsterFlyer(MonsterInfomation* m) {
    const MonsterTable::MonsterKind& row = MonsterTable::KindOf(m->m_iType);
    if (std::fabs(m->m_fX - m_fHeroX) < kAboveHero && m->m_iAttack == 0) {
        GameApp::AudioPlayEffect("MS/Monster/hawk/attack.mp3");
        AddProjectile(*this, "Animation/grenade/dan1.png", kBombType, m->m_fX, m->m_fY, kBombWidth,
                      kBombHeight, row.damage, kBombRelease);
        m->m_iAttack = -1;
        MonsterPlay(m, 1, false);
        return;
    }
    // The bird hovers during an attack, but a positive m_iAttack, the rest afterwards, lets it fly
    // on.
    if (m->m_iAttack < 0)
        return;
    if (m_iLevelType == kLevelTypeCompanion) {
        if (m->m_fX < kCompanionFlyLeft)
            m->m_iFace = 1;
        else if (m->m_fX > kCompanionFlyRight)
            m->m_iFace = -1;
    } else if (m->m_fX > m->m_fHomeX + kPatrolX) {
        m->m_iFace = -1;
    } else if (m->m_fX < m->m_fHomeX - kPatrolX) {
        m->m_iFace = 1;
    }
    m->m_fX += kFlySpeed * static_cast<float>(m->m_iFace);
    if (m->m_iAction != 0)
        MonsterPlay(m, 0, true);
}

// m_aSkill[0] drives a fixed cycle, one step a call. Set to 150, it walks through the counts 149
// to 1, plays movement 0 at 0 and movement 2 at -100, shoots at -108, -120, -132 and -144, and
// restarts at -160: 310 calls in all.
void CGameControler::MonsterGunner(MonsterInfomation* m) {
    FaceTowards(m, m_fHeroX);
    const int timer = --m->m_aSkill[0];
    if (timer >= 1) {
        MonsterMove(m, 1, false);
        return;
    }
    // The cycle restarts even while the hero is far; otherwise a gunner that lost sight of the
    // hero at the end of a cycle would never fire again.
    if (timer <= -160) {
        m->m_aSkill[0] = kGunnerRestart;
        return;
    }
    // A far hero only cancels this frame's event while the count goes on: one who comes within 600
    // points at -125 meets just the shots at -132 and -144.
    if (std::fabs(m->m_fX - m_fHeroX) > kGunnerReach)
        return;
    const MonsterTable::MonsterKind& row = MonsterTable::KindOf(m->m_iType);
    const float face = static_cast<float>(m->m_iFace);
    // Offsets, speeds and turns are given for a gunner facing right; multiplying by face mirrors
    // them, while heights and vertical speeds stay as they are.
    auto shoot = [&](float fromX, float fromY, float speedX, float speedY, float turn) {
        Chopper* shot = AddProjectile(*this, "bullet/5/3.png", kShotType, m->m_fX + fromX * face,
                                      m->m_fY + fromY, kShotBox, kShotBox, row.damage, 0);
        shot->m_pSprite->setAnchorPoint({0.75f, 0.5f});
        shot->m_pSprite->setScaleX(face);
        shot->m_pSprite->setRotation(turn * face);
        shot->m_fRotate = turn * face;
        shot->m_fSpeedX = speedX * face;
        shot->m_fSpeedY = speedY;
    };
    switch (timer) {
        case 0:
            MonsterPlay(m, 0, false);
            break;
        case -100:
            MonsterPlay(m, 2, true);
            break;
        case -108:
        case -132:
            shoot(54.0f, 68.0f, kShotSpeed, 0.0f, 0.0f);
            break;
        case -120:
            // Slanted shots keep the speed of 5: here 5 * cos 15 = 4.83 forward and 5 * sin 15 =
            // 1.294 down, and for the last shot's 30 degrees 4.33 forward and 2.5 up. Positive
            // rotation turns clockwise, so turn and vertical speed have opposite signs.
            shoot(34.0f, 56.0f, kShotSpeed * 0.9659f, -1.294f, 15.0f);
            break;
        case -144:
            shoot(10.0f, 87.0f, kShotSpeed * 0.866f, 2.5f, -30.0f);
            break;
        default:
            break;
    }
}

void CGameControler::MonsterBrute(MonsterInfomation* m) {
    const float dx = std::fabs(m->m_fX - m_fHeroX);
    const float dy = std::fabs(m->m_fY - m_fHeroY);
    FaceTowards(m, m_fHeroX);
    if (dx < kBruteSight && m->m_iReturn == 0) {
        // Within 70 points a resting brute goes on to MonsterStrike, which starts nothing before
        // the rest is over but still slows the hero.
        if (dx > kBruteClose && m->m_iAttack > 0)
            return;  // resting, the hero out of its arm's length
        if (dx < kBruteStrikeX && dy < kStrikeY)
            MonsterStrike(m, kBruteStrike, kBruteDamage, kBlowY, kMaleAttack);
        else if (dx > kBruteClose && m->m_iAttack >= 0)
            MonsterMove(m, kWalk, false);
        return;
    }
    // A brute with m_iReturn set lands here even when the hero is in sight, so it does not fight
    // until it is home or the hero is less than 20 points above or below.
    MonsterMove(m, kWalk, true);
    if (dy < kBackHomeY)
        m->m_iReturn = 0;
}
