// The level's end test. This file holds the map-end branch: the walk out of the map, the switch
// to the level's next map and the win once the last map is crossed. The other endings (timers,
// waves, the boss sequences) join WinCheck with the goal code.

#include "classes/CGameControler.h"
#include "classes/CHero.h"

namespace {

constexpr float kRunOutDistance = 100.0f;  // the walk out starts this far before the map's end
constexpr int kMapEndWinDelay = 100;       // frames from the last map's end to the win

}  // namespace

void CGameControler::WinCheck() {
    if (m_bWin)
        return;
    // Hidden stages, level 30, timed, companion and boss-challenge levels end in their own ways
    // (goal code).
    const bool moreMaps = m_iSubMap + 1 < m_iSubMapCount;
    const bool mapEndLevel = m_iLevelType == kLevelTypeNormal || m_iLevelType == kLevelTypeDistance;
    const bool bossLevelBeforeLastMap =
        (m_iLevelType == kLevelTypeBoss || m_iLevelType == kLevelTypeTutorial) && moreMaps;
    if (!mapEndLevel && !bossLevelBeforeLastMap)
        return;  // the boss levels' last map starts the boss sequence (goal code)
    const float right = static_cast<float>(m_iMapNums) * 800.0f;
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
