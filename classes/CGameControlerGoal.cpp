// The level's end test, WinCheck: the hidden stages' and level 30's boss, the countdown of the
// timed levels, the waves of the companion levels, the map's end (the walk out of the map, the
// switch to the level's next map and the win once the last map is crossed) and the boss levels'
// last map, which starts their boss sequence. The limit counter of the timed and distance levels
// is here too.

#include "classes/CGameControler.h"

#include <algorithm>
#include <string>

#include "classes/CFrontground.h"
#include "classes/CHero.h"
#include "engine/action/IntervalActions.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/DigitLabel.h"

namespace {

constexpr float kRunOutDistance = 100.0f;  // the walk out starts this far before the map's end
constexpr int kMapEndWinDelay = 100;       // frames from the last map's end to the win

// The limit counter: its introduction counts up this much a frame, then the display moves to
// the top of the screen.
constexpr int kLimitIntroStep = 2;
constexpr float kLimitMetre = 20.0f;  // points per metre of a distance level
constexpr float kLimitShownScale = 1.5f;
constexpr float kLimitSettleSeconds = 0.3f;
constexpr engine::Point kLimitSettledAt{230.0f, 428.0f};
constexpr float kLimitSettledScale = 0.65f;
constexpr int kLimitNumberTag = 888;
constexpr float kLimitNumberY = 28.0f;
constexpr int kFramesPerSecond = 60;
constexpr int kTimedWinDelay = 10;        // frames from the countdown's 0 to the win
constexpr int kCompanionWaves = 4;        // waves a companion level outlasts
constexpr float kBossScreensLeft = 1.4f;  // the boss waits when the view is this near the end
constexpr int kSpecialBossLevel = 30;     // the tower's top, a boss of its own

// Metres from the hero to the point where the walk out starts.
int DistanceLeft(const CGameControler& game) {
    const float right = static_cast<float>(game.m_iMapNums) * GameApp::kDesignWidth;
    return static_cast<int>((right - game.m_fHeroX - kRunOutDistance) / kLimitMetre);
}

// The number over the "888" of the counter, placed by its number of digits.
void ShowLimitNumber(engine::Node* display, int value) {
    if (display == nullptr)
        return;
    display->removeChildByTag(kLimitNumberTag);
    engine::DigitLabel* label =
        engine::DigitLabel::create(std::to_string(value), "tu4/limitN1.png", 38, 65, '0');
    label->setPosition(value <= 9 ? 151.0f : value <= 99 ? 111.0f : 73.0f, kLimitNumberY);
    display->addChild(label, 1, kLimitNumberTag);
}

}  // namespace

void CGameControler::WonAfter(int frames) {
    m_bWin = true;
    m_iWinDelay = frames;
}

float CGameControler::MapHeight() const {
    const engine::TMXTiledMap* map = m_pFrontground->GetTileMap();
    if (map == nullptr)
        return 0.0f;
    return map->getMapSize().height * map->getTileSize().height;
}

void CGameControler::LimitInit() {
    m_iLimitLeft += kLimitIntroStep;
    bool over = false;
    if (m_iLevelType == kLevelTypeDistance) {
        const int left = DistanceLeft(*this);
        if (left <= m_iLimitLeft) {
            m_iLimitLeft = left;
            over = true;
        }
    } else if (m_iLimitLeft >= m_iLimitValue) {
        m_iLimitLeft = m_iLimitValue;
        over = true;
    }
    ShowLimitNumber(m_pLimitShow, std::max(m_iLimitLeft, 0));
    if (!over)
        return;
    NPCTalkStart();
    m_bLimitStart = false;
    if (m_pLimitShow != nullptr) {
        m_pLimitShow->setScale(kLimitShownScale);
        m_pLimitShow->runAction(engine::Spawn::create(
            {engine::MoveTo::create(kLimitSettleSeconds, kLimitSettledAt),
             engine::ScaleTo::create(kLimitSettleSeconds, kLimitSettledScale)}));
    }
}

void CGameControler::LimitUpdata() {
    if (m_iLevelType == kLevelTypeTimed) {
        m_iLimitLeft =
            m_iLimitValue - m_iPlayFrame / kFramesPerSecond - m_iPlayMinute * kFramesPerSecond;
    } else {
        m_iLimitLeft = DistanceLeft(*this);
    }
    m_iLimitLeft = std::max(m_iLimitLeft, 0);
    ShowLimitNumber(m_pLimitShow, m_iLimitLeft);
}

void CGameControler::WinCheck() {
    if (m_bWin)
        return;
    const float right = static_cast<float>(m_iMapNums) * GameApp::kDesignWidth;
    const float camera = m_fHeroX - m_fHeroScreenX;
    const bool atLastScreens =
        camera > (static_cast<float>(m_iMapNums) - kBossScreensLeft) * GameApp::kDesignWidth;
    // 1, 2. The hidden stages meet their boss at the foot of the last screens, level 30 at the
    // top of its tall map.
    if (m_iLevelType == kLevelTypeHidden) {
        if (!m_bBossSequence && atLastScreens && m_fHeroY < GameApp::kDesignHeight)
            BossSequenceStart();
        return;
    }
    if (m_iLevel == kSpecialBossLevel) {
        if (!m_bBossSequence && atLastScreens && m_fHeroY > MapHeight() - GameApp::kDesignHeight)
            BossSequenceStart();
        return;
    }
    // 3. Levels that end without reaching the map's end.
    if (m_iLevelType == kLevelTypeTimed) {
        if (m_iLimitLeft <= 0 && !m_bLimitStart)
            WonAfter(kTimedWinDelay);
        return;
    }
    if (m_iLevelType == kLevelTypeCompanion) {
        if (m_iWave >= kCompanionWaves)
            WonAfter(kMapEndWinDelay);
        return;
    }
    if (m_iLevelType == kLevelTypeBossChallenge)
        return;
    // 4. The walk out of the map and the switch to the next map; crossing the last map wins.
    const bool moreMaps = m_iSubMap + 1 < m_iSubMapCount;
    const bool mapEndLevel = m_iLevelType == kLevelTypeNormal || m_iLevelType == kLevelTypeDistance;
    if (mapEndLevel || moreMaps) {
        if (!m_bRunOut && m_fHeroX > right - kRunOutDistance) {
            // The hero walks out on its own; the monsters wait.
            m_pHero->PauseMonster();
            m_bRunOut = true;
        } else if (m_fHeroX > right) {
            if (!SwitchMapStart() && mapEndLevel)
                WonAfter(kMapEndWinDelay);
        }
        return;
    }
    // 5. The last map of a boss level (and of the tutorial) starts the boss sequence when the
    // view reaches its last screens.
    if (!m_bBossSequence && atLastScreens)
        BossSequenceStart();
}
