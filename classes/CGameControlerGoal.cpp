// The level's end test. This file holds the map-end branch: the walk out of the map, the switch
// to the level's next map and the win once the last map is crossed. The other endings (timers,
// waves) join WinCheck with the goal code; the boss levels start their boss sequence here. The
// limit counter of the timed and distance levels is here too: without its introduction ending those
// levels never start.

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
// The boss arena: the last 1.4 screens of the map.
constexpr float kBossArenaScreens = 1.4f;
constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 480.0f;
constexpr int kSpecialBossLevel = 30;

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
    // PLANNED(guide): NPCTalkStart() of the opening talks starts here; it marks the level as
    // started. Until the talks exist the level is started at once.
    m_bStarted = true;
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
    // The boss arena comes into view: the last 1.4 screens (hidden stages below the top screen,
    // level 30 at the top of its tall map).
    const float camera = m_fHeroX - m_fHeroScreenX;
    const bool arena = camera > (static_cast<float>(m_iMapNums) - kBossArenaScreens) * kScreenWidth;
    if (m_iLevelType == kLevelTypeHidden || m_iLevel == kSpecialBossLevel) {
        bool atArena = arena && m_fHeroY < kScreenHeight;
        if (m_iLevel == kSpecialBossLevel) {
            const engine::TMXTiledMap* map = m_pFrontground->GetTileMap();
            const float height = map->getMapSize().height * map->getTileSize().height;
            atArena = arena && m_fHeroY > height - kScreenHeight;
        }
        if (!m_bBossSequence && atArena)
            BossSequenceStart();
        return;
    }
    // PLANNED(goal): timed, companion and boss-challenge levels end in their own ways.
    const bool moreMaps = m_iSubMap + 1 < m_iSubMapCount;
    const bool mapEndLevel = m_iLevelType == kLevelTypeNormal || m_iLevelType == kLevelTypeDistance;
    const bool bossLevel = m_iLevelType == kLevelTypeBoss || m_iLevelType == kLevelTypeTutorial;
    if (!mapEndLevel && !(bossLevel && moreMaps)) {
        if (bossLevel && !m_bBossSequence && arena)
            BossSequenceStart();
        return;
    }
    const float right = static_cast<float>(m_iMapNums) * GameApp::kDesignWidth;
    if (!m_bRunOut && m_fHeroX > right - kRunOutDistance) {
        // The hero walks out on its own; the monsters wait.
        m_pHero->PauseMonster();
        m_bRunOut = true;
    } else if (m_fHeroX > right) {
        if (!SwitchMapStart() && mapEndLevel) {
            m_bWin = true;
            m_iWinDelay = kMapEndWinDelay;
        }
    }
}
