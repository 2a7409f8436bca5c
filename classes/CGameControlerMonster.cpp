// Monsters: pending spawn records becoming live monsters (at most one a frame), the summons of
// bosses, the waves of companion levels and the common frame every live monster runs (activity
// window, health bar, waits, auto-aim, stun, standby sound, attack timer). The kinds' own rules
// are in CGameControlerMonsterKinds.cpp, walking in CGameControlerMonsterMove.cpp, falling rocks
// and deaths in CGameControlerMonsterDeath.cpp.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/MonsterTable.h"
#include "classes/ccbGameStart.h"
#include "classes/common.h"
#include "engine/armature/Armature.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/ProgressBar.h"

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 480.0f;
constexpr float kSpawnReachY = 300.0f;  // a spawn point this far above or below waits
constexpr float kBossScreens = 1.4f;    // bosses wait for the last 1.4 screens
constexpr int kLastBossLevel = 30;
constexpr int kLastBossKind = 17;
constexpr float kSpawnMargin = 50.0f;  // spread spawns stay this far inside the screen
constexpr float kWaveEntry = 40.0f;    // wave monsters enter this far outside the map
constexpr int kFramesPerSecond = 50;   // the unit of the spawn pauses ("time", timemin, timemax)
constexpr int kWaveGap = 250;
constexpr int kWaveFirstDelay = 50;
constexpr int kWaveDelaySpread = 100;

// Activity window around the screen centre.
constexpr float kScreenCentre = 400.0f;
constexpr float kShownX = 420.0f;
constexpr float kShownY = 480.0f;
constexpr float kActiveX = 800.0f;
constexpr float kActiveY = 600.0f;

constexpr float kAimReach = 500.0f;
constexpr float kAimCone = 30.0f * 3.14159265358979f / 180.0f;
constexpr int kStandbyPause = 500;
constexpr int kStandbySpread = 400;
constexpr int kAttackEnd = -29;  // the attack ends after this frame
constexpr float kBarAbove = 50.0f;

// Rock rain (summon 5): 3..5 rocks over the last screens.
constexpr int kRockRainKind = 4;
constexpr int kRockRainSummon = 5;
constexpr int kRockRainMin = 3;
constexpr int kRockRainSpread = 3;
constexpr int kRockRainXSpread = 400;
constexpr float kRockRainFromEnd = 600.0f;
constexpr float kRockRainY = 480.0f;
constexpr engine::Point kRockRainMark{185.0f, 370.0f};

// The falling rock's marker.
constexpr int kRockMarkFrames = 4;
constexpr engine::Rect kRockMarkRect{0.0f, 0.0f, 121.0f, 56.0f};
constexpr float kRockMarkDelay = 0.1f;
constexpr int kRockDepth = 2;
constexpr float kRockFallSpeed = -1.5f;

int PropertyInt(const engine::TmxProperties& values, const char* key) {
    const auto it = values.find(key);
    return it == values.end() ? 0 : std::atoi(it->second.c_str());
}

int RandomBelow(int n) {
    return n > 0 ? engine::Random::shared().nextBelow(n) : 0;
}

}  // namespace

// ---- waves ------------------------------------------------------------------------------------

void CGameControler::MonsterFresh() {
    if (m_iLevelType != kLevelTypeCompanion)
        return;
    auto& pending = m_pFrontground->GetMonsterObjects();
    if (!pending.empty() || !m_vMonster.empty())
        return;
    if (m_iWaveDelay >= 1) {
        --m_iWaveDelay;
        return;
    }
    if (m_iWave == m_iWaveShown) {
        ++m_iWave;
        m_iWaveDelay = kWaveGap;
        return;
    }
    int delay = 0;
    for (const engine::TmxProperties& spawn : m_pFrontground->GetMonsterGroup()) {
        if (PropertyInt(spawn, "wave") != m_iWave)
            continue;
        const int count = PropertyInt(spawn, "num");
        for (int i = 0; i < count; ++i) {
            auto record = std::make_unique<MonsterObject>();
            record->m_fY = static_cast<float>(PropertyInt(spawn, "y"));
            record->m_iType = PropertyInt(spawn, "id") % 100 - 1;
            record->m_iRange = PropertyInt(spawn, "toward");
            delay += kWaveFirstDelay + RandomBelow(kWaveDelaySpread);
            record->m_iDelay = delay;
            pending.push_back(std::move(record));
        }
    }
    m_iWaveShown = m_iWave;
    if (m_iWave <= MonsterTable::WaveCount(m_iLevel / 6) && m_pGameStart != nullptr)
        m_pGameStart->Wave(m_iWave);
}

// ---- spawning ---------------------------------------------------------------------------------

void CGameControler::MonsterSpawn() {
    auto& pending = m_pFrontground->GetMonsterObjects();
    const float left = m_fHeroX - m_fHeroScreenX;
    const bool companion = m_iLevelType == kLevelTypeCompanion;
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        MonsterObject& record = **it;
        // 1. Outside companion levels a spawn point waits until it is on the screen.
        if (!companion && (record.m_fX < left || record.m_fX > left + kScreenWidth ||
                           std::fabs(record.m_fY - m_fHeroY) > kSpawnReachY))
            continue;
        // 2. Bosses wait for the level's end (boss 17 of level 30 also for the top).
        if (MonsterTable::IsBoss(record.m_iType)) {
            if (left < (static_cast<float>(m_iMapNums) - kBossScreens) * kScreenWidth)
                continue;
            if (m_iLevel == kLastBossLevel && record.m_iType == kLastBossKind) {
                const engine::TMXTiledMap* map = m_pFrontground->GetTileMap();
                const float height = map->getMapSize().height * map->getTileSize().height;
                if (m_fHeroY < height - kScreenHeight)
                    continue;
            }
        }
        // 3. Records of other stages wait; the delay of this stage's records runs.
        if (record.m_iStage != m_iSpawnStage)
            continue;
        if (record.m_iDelay >= 1) {
            --record.m_iDelay;
            continue;
        }
        SpawnMonster(record);
        // 9. Repeat, or the record is used up.
        if (record.m_iNum == 0) {
            pending.erase(it);
        } else {
            if (record.m_iNum > 0)
                --record.m_iNum;
            if (record.m_iTimeMax == 0)
                record.m_iDelay = 0;
            else if (!companion)
                record.m_iDelay =
                    (record.m_iTimeMin + RandomBelow(record.m_iTimeMax - record.m_iTimeMin)) *
                    kFramesPerSecond;
        }
        return;  // at most one spawn a frame
    }
}

MonsterInfomation* CGameControler::SpawnMonster(const MonsterObject& record) {
    const int kind = record.m_iType;
    float x = record.m_fX;
    if (m_iLevelType == kLevelTypeCompanion) {
        x = record.m_iRange != 0 ? static_cast<float>(m_iMapNums) * kScreenWidth + kWaveEntry
                                 : -kWaveEntry;
    } else {
        if (record.m_iRange > 0)
            x += static_cast<float>(RandomBelow(record.m_iRange) - record.m_iRange / 2);
        const float left = m_fHeroX - m_fHeroScreenX;
        x = std::clamp(x, left + kSpawnMargin, left + kScreenWidth - kSpawnMargin);
    }
    const bool rock = kind == kRockRainKind;
    MonsterInfomation* m = PlaceMonster(kind, x, record.m_fY, !rock);
    if (m == nullptr)
        return nullptr;
    m->m_fHomeX = record.m_fX;
    m->m_fHomeY = record.m_fY;
    if (rock) {
        const float dist = static_cast<float>(record.m_iDist);
        StartFallingRock(m, x - dist / 2.0f, record.m_fY - dist);
    }
    return m;
}

void CGameControler::StartFallingRock(MonsterInfomation* m, float markX, float markY) {
    m->m_bFalling = true;
    m->m_fSpeedY = kRockFallSpeed;
    engine::Sprite* mark = engine::Sprite::create();
    mark->setPosition(markX, markY);
    m_pFrontground->GetTileMap()->addChild(mark, kRockDepth);
    common::RunNewAnimation(mark, "Animation/rock/c", kRockMarkFrames, kRockMarkRect, true, false,
                            kRockMarkDelay);
    m->m_pRockMark = mark;
}

void CGameControler::MonsterShowBar(MonsterInfomation* m, bool shown) {
    if (m->m_pBloodBack != nullptr)
        m->m_pBloodBack->setVisible(shown);
    if (m->m_pBloodBar != nullptr)
        m->m_pBloodBar->setVisible(shown);
}

void CGameControler::MonsterSummon() {
    if (m_iSummon == 0)
        return;
    const int summon = m_iSummon;
    m_iSummon = 0;
    if (summon == kRockRainSummon) {
        const int count = kRockRainMin + RandomBelow(kRockRainSpread);
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>(RandomBelow(kRockRainXSpread)) +
                            static_cast<float>(m_iMapNums) * kScreenWidth - kRockRainFromEnd;
            MonsterInfomation* m = PlaceMonster(kRockRainKind, x, kRockRainY, false);
            if (m == nullptr)
                continue;
            m->m_bCanFeign = false;
            StartFallingRock(m, x - kRockRainMark.x, kRockRainY - kRockRainMark.y);
        }
        return;
    }
    MonsterInfomation* m =
        PlaceMonster(summon - 1, static_cast<float>(m_iSummonX), static_cast<float>(m_iSummonY));
    if (m != nullptr) {
        m->m_iFace = -1;
        if (m->m_pArmature != nullptr)
            m->m_pArmature->setScaleX(-1.0f);
    }
}

// ---- the frame of every monster ---------------------------------------------------------------

void CGameControler::MonsterRun() {
    MonsterSpawn();
    MonsterSummon();
    m_bAimLock = false;
    m_fAimAngle = 0.0f;
    m_fAimNearest = kAimReach;
    const bool companion = m_iLevelType == kLevelTypeCompanion;
    for (std::size_t i = 0; i < m_vMonster.size();) {
        MonsterInfomation* m = m_vMonster[i].get();
        const std::size_t count = m_vMonster.size();
        // Whether this frame removed the record (the list is then one shorter at i).
        auto gone = [&] { return m_vMonster.size() < count; };
        // 1. A rock still falling; 2. no body yet; 3. dying.
        if (m->m_bFalling) {
            MonsterRockRun(m);
            if (!gone())
                ++i;
            continue;
        }
        if (m->m_pArmature == nullptr) {
            ++i;
            continue;
        }
        if (!m->m_bLive) {
            MonsterDeathRun(m);
            if (!gone())
                ++i;
            continue;
        }
        ++i;
        const float dx = m->m_fX - m_fHeroX;
        const float dy = m->m_fY - m_fHeroY;
        // 4. Activity window around the screen centre.
        const float s = std::fabs(dx + m_fHeroScreenX - kScreenCentre);
        const bool shown = s < kShownX && std::fabs(dy) < kShownY;
        // A plane in its dive runs on wherever it is: it ends itself once it is off the screen,
        // and frozen there it would stand between the fortress and its end for good.
        const bool diving =
            m->m_iType == MonsterTable::kPlaneKind && m->m_iBlood < MonsterTable::kPlaneDiveBelow;
        const bool active =
            shown || (s < kActiveX && std::fabs(dy) < kActiveY) || companion || diving;
        m->m_pArmature->setVisible(shown);
        // 5. The health bar: shown for a while after a hit.
        const bool hurt = m->m_iBlood != MonsterTable::KindOf(m->m_iType).hitPoints;
        if (m->m_iBloodShow > 0)
            --m->m_iBloodShow;
        const bool barShown = active && shown && hurt && m->m_iBloodShow > 0;
        MonsterShowBar(m, barShown);
        if (!active)
            continue;
        // 6. Waiting.
        if (m->m_iWait >= 1) {
            --m->m_iWait;
            continue;
        }
        // 7. Auto-aim at the nearest monster in front of the gun.
        if (m_iWeaponSlot == 1 && dx * m_fFace > 0.0f && std::fabs(dx) < m_fAimNearest) {
            const float angle = std::atan(dy / std::fabs(dx));
            if (std::fabs(angle) <= kAimCone) {
                m_fAimNearest = std::fabs(dx);
                m_fAimAngle = angle;
                m_bAimLock = true;
            }
        }
        // 8. Hurt stun.
        if (m->m_iStun >= 1) {
            --m->m_iStun;
            continue;
        }
        // 9. Standby sound.
        if (m->m_iVoiceTime > 0)
            --m->m_iVoiceTime;
        if (m->m_iVoiceTime == 0) {
            m->m_iVoiceTime = kStandbyPause + RandomBelow(kStandbySpread);
            const char* standby = MonsterTable::StandbySound(m->m_iType);
            if (standby[0] != '\0') {
                GameApp::AudioStopEffect(m->m_iVoice);
                m->m_iVoice = GameApp::AudioPlayEffect(standby);
            }
        }
        // 10. The kind's behaviour (it may have killed itself: a boss's dive).
        MonsterBehave(m);
        if (gone()) {
            --i;
            continue;
        }
        // 11. Attack timer; the body, the bar and the flame follow.
        if (m->m_iAttack < 0) {
            if (--m->m_iAttack < kAttackEnd)
                m->m_iAttack = MonsterTable::KindOf(m->m_iType).attackPause;
        } else if (m->m_iAttack > 0) {
            --m->m_iAttack;
        }
        m->m_pArmature->setScaleX(static_cast<float>(m->m_iFace));
        m->m_pArmature->setPosition(m->m_fX, m->m_fY);
        const engine::Point bar{m->m_fX, m->m_fY + m->m_fHeight + kBarAbove};
        if (m->m_pBloodBack != nullptr)
            m->m_pBloodBack->setPosition(bar);
        if (m->m_pBloodBar != nullptr)
            m->m_pBloodBar->setPosition(bar);
        if (m->m_pBurn != nullptr)
            m->m_pBurn->setPosition(m->m_pArmature->getPosition());
    }
}

void CGameControler::MonsterPlay(MonsterInfomation* m, int movement, bool loop) {
    m->m_iAction = movement;
    if (m->m_pArmature != nullptr)
        m->m_pArmature->play(movement, 0, MonsterTable::KindOf(m->m_iType).animationFrames,
                             loop ? engine::Loop::Forever : engine::Loop::Once);
}

void CGameControler::MonsterRemove(MonsterInfomation* m) {
    auto drop = [](engine::Node*& node) {
        if (node != nullptr)
            node->removeFromParent();
        node = nullptr;
    };
    // Held here while it leaves the hero's list and the map, whichever of them owned it.
    for (engine::Armature* armature : {m->m_pArmature, m->m_pPart1, m->m_pPart2, m->m_pPart3}) {
        if (armature == nullptr)
            continue;
        engine::RefPtr<engine::Armature> keep(armature);
        if (m_pHero != nullptr)
            m_pHero->RemoveMonster(armature);
        armature->removeFromParent();
    }
    m->m_pArmature = m->m_pPart1 = m->m_pPart2 = m->m_pPart3 = nullptr;
    if (m->m_pBloodBar != nullptr)
        m->m_pBloodBar->removeFromParent();
    m->m_pBloodBar = nullptr;
    drop(m->m_pBloodBack);
    drop(m->m_pBurn);
    drop(m->m_pEffect);
    drop(m->m_pRock);
    drop(m->m_pRockMark);
    auto it =
        std::find_if(m_vMonster.begin(), m_vMonster.end(),
                     [m](const std::unique_ptr<MonsterInfomation>& r) { return r.get() == m; });
    if (it != m_vMonster.end())
        m_vMonster.erase(it);
}
