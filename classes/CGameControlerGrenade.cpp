// The hero's hand grenade: one at a time flies in an arc from the hand, bursts on the first
// monster it touches (a blast of 500) or on the ground (250), and leaves a blast record that
// AttackCheck applies once to every monster within its reach. A grenade that falls into a pit is
// lost without a burst.
//
// m_pGrenade is the flying grenade's sprite in the tile map, and then its explosion; it is
// forgotten only when the explosion has played (GrenadeOver) or the grenade is lost, so the
// next throw waits for both.

#include <cmath>
#include <memory>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/common.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;
constexpr int kGrenadeDepth = 3;  // in the tile map

// The throw by hero type: types 0 and 1 lob a spinning grenade from the hand, type 2 launches
// a round that points along its flight.
struct Throw {
    const char* picture;
    float startX;  // times the facing
    float startY;
    float speedX;  // times the facing
    float gravity;
};
constexpr Throw kHandThrow{"Animation/grenade/0.png", 0.0f, 58.67f, 7.6f, 0.8f};
constexpr Throw kBotThrow{"Animation/grenade/grenade2.png", 56.0f, 96.0f, 9.0f, 0.6f};
constexpr float kStartSpeedY = 3.8f;
constexpr int kSpinPerFrame = 15;  // degrees, times the facing

// Flight.
constexpr float kLostBelow = -100.0f;
constexpr float kContactReach = 20.0f;  // the grenade's box is its point +- 20
constexpr float kGroundProbeDrop = 5.0f;
constexpr float kGroundProbeHalf = 5.0f;  // a 10 x 10 box around the grenade
constexpr float kGroundProbeHeight = 10.0f;

// The burst.
constexpr int kBurstShake = 31;
constexpr float kBurstShakeX = 10.0f;
constexpr engine::Point kBurstAnchor{0.5f, 0.05f};
constexpr int kBurstFrames = 6;
constexpr float kBurstDelay = 0.1f;
constexpr engine::Rect kMonsterBurstRect{0.0f, 0.0f, 81.0f, 99.0f};
constexpr engine::Rect kGroundBurstRect{0.0f, 0.0f, 238.0f, 159.0f};
constexpr int kMonsterBlast = 500;
constexpr int kGroundBlast = 250;

const Throw& ThrowOf(int heroType) {
    return heroType == 2 ? kBotThrow : kHandThrow;
}

}  // namespace

void CGameControler::GrenadeCreate() {
    const Throw& t = ThrowOf(GameApp::s_HeroType);
    m_iGrenadeRotate = 0;
    m_iGrenadeFace = m_fFace < 0.0f ? -1 : 1;
    const float face = static_cast<float>(m_iGrenadeFace);
    m_fGrenadeX = m_fHeroX + t.startX * face;
    m_fGrenadeY = m_fHeroY + t.startY;
    m_fGrenadeSpeedX = t.speedX * face;
    m_fGrenadeSpeedY = kStartSpeedY;
    m_bGrenadeBomb = false;
    // A grenade still out (thrown in the air before the last one burst) is replaced, not leaked.
    if (m_pGrenade != nullptr)
        m_pGrenade->removeFromParent();
    m_pGrenade = engine::Sprite::create(t.picture);
    m_pGrenade->setPosition(m_fGrenadeX, m_fGrenadeY);
    m_pGrenade->setScaleX(face);
    m_pFrontground->GetTileMap()->addChild(m_pGrenade, kGrenadeDepth);
}

void CGameControler::GrenadeRun() {
    if (m_pGrenade == nullptr || m_bGrenadeBomb)
        return;
    const bool bot = GameApp::s_HeroType == 2;
    // 1. The arc.
    m_fGrenadeX += m_fGrenadeSpeedX;
    m_fGrenadeY += m_fGrenadeSpeedY;
    m_fGrenadeSpeedY -= ThrowOf(GameApp::s_HeroType).gravity;
    // 2. A round points along its flight; a hand grenade spins.
    if (bot)
        m_iGrenadeRotate =
            static_cast<int>(-std::atan(m_fGrenadeSpeedY / m_fGrenadeSpeedX) * kDegreesPerRadian);
    else
        m_iGrenadeRotate += kSpinPerFrame * m_iGrenadeFace;
    // 3. Lost in a pit.
    if (m_fGrenadeY < kLostBelow) {
        m_pGrenade->removeFromParent();
        m_pGrenade = nullptr;
        return;
    }
    // 4. The first live monster it touches (the body's inner half for this test).
    for (const std::unique_ptr<MonsterInfomation>& monster : m_vMonster) {
        const MonsterInfomation& m = *monster;
        if (!m.m_bLive)
            continue;
        const float half = m.m_fWidth / 2.0f;
        if (m_fGrenadeX + kContactReach >= m.m_fX - half &&
            m_fGrenadeX - kContactReach <= m.m_fX + half && m_fGrenadeY + kContactReach >= m.m_fY &&
            m_fGrenadeY - kContactReach <= m.m_fY + m.m_fHeight) {
            GameApp::AudioPlayEffect("MS/Weapon/grenade.mp3");
            GrenadeBomb1();
            return;
        }
    }
    // 5. The ground.
    if (CheckInWall(m_fGrenadeX, m_fGrenadeY - kGroundProbeDrop, kGroundProbeHalf,
                    kGroundProbeHeight)) {
        GameApp::AudioPlayEffect("MS/Weapon/grenade.mp3");
        GrenadeBomb();
        return;
    }
    // 6. Still flying.
    m_pGrenade->setPosition(m_fGrenadeX, m_fGrenadeY);
    m_pGrenade->setScaleX(static_cast<float>(m_iGrenadeFace));
    m_pGrenade->setRotation(static_cast<float>(m_iGrenadeRotate));
}

namespace {

// The burst shared by both explosions: the shake, the explosion on the sprite, the blast record.
void Burst(CGameControler& game, const char* prefix, const engine::Rect& rect, int damage) {
    game.m_iShake = kBurstShake;
    game.m_fShakeX = kBurstShakeX;
    game.m_bGrenadeBomb = true;
    game.m_pGrenade->setRotation(0.0f);
    game.m_pGrenade->setAnchorPoint(kBurstAnchor);
    game.m_pGrenade->setPosition(game.m_fGrenadeX, game.m_fGrenadeY);
    common::RunNewAnimation(game.m_pGrenade, prefix, kBurstFrames, rect, false, false, kBurstDelay,
                            [&game](engine::Node*) { game.GrenadeOver(); });
    auto blast = std::make_unique<AttackingObject>();
    blast->m_iType = -1;
    blast->m_iLife = -1;
    blast->m_fX = game.m_fGrenadeX;
    blast->m_fY = game.m_fGrenadeY;
    blast->m_iDamage = damage;
    blast->m_iFace = game.m_iGrenadeFace;
    game.m_vAttack.push_back(std::move(blast));
}

}  // namespace

void CGameControler::GrenadeBomb1() {
    Burst(*this, "Animation/grenade/d", kMonsterBurstRect, kMonsterBlast);
}

void CGameControler::GrenadeBomb() {
    Burst(*this, "Animation/grenade/", kGroundBurstRect, kGroundBlast);
}

void CGameControler::GrenadeOver() {
    m_bGrenadeBomb = false;
    if (m_pGrenade != nullptr) {
        m_pGrenade->stopAllActions();
        m_pGrenade->removeFromParent();
    }
    m_pGrenade = nullptr;
}
