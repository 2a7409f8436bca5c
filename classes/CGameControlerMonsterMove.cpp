// Walking monsters: one step along the ground (patrolling within 200 of home, chasing the hero,
// turning at walls and drops) and the ground test that decides where a monster may stand.

#include <cmath>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/MonsterTable.h"

namespace {

constexpr float kPatrolX = 200.0f;
constexpr float kBossStill = 10.0f;  // kind 5 stands while the hero is this close
constexpr float kBand = 20.0f;       // ground is looked for this far above and below the feet
constexpr float kAbove = 40.0f;
constexpr float kOnGround = 0.8f;
constexpr float kMaxStep = 25.0f;  // higher ground (or a slope further off) blocks the step

}  // namespace

void CGameControler::MonsterMove(MonsterInfomation* m, int movement, bool patrolFlag) {
    // 1. The movement (a crawling monster crawls), remembered as asked for.
    if (movement != m->m_iAction) {
        MonsterPlay(m, m->m_bCrawl ? MonsterTable::kCrawlMovements.walk : movement, true);
        m->m_iAction = movement;
    }
    // 2.
    if (m->m_iType == 5 && std::fabs(m->m_fX - m_fHeroX) < kBossStill)
        return;
    // 3. Patrol: turn back beyond 200 from home; walking back ends on passing home.
    const bool patrol = (patrolFlag || m->m_iReturn != 0) && !m->m_bCrawl && !m_bCameraFollow;
    if (patrol) {
        if (m->m_fX > m->m_fHomeX + kPatrolX) {
            m->m_iFace = -1;
            m->m_iReturn = -1;
        } else if (m->m_fX < m->m_fHomeX - kPatrolX) {
            m->m_iFace = 1;
            m->m_iReturn = 1;
        } else if (m->m_iReturn != 0) {
            if ((m->m_iReturn < 0 && m->m_fX <= m->m_fHomeX) ||
                (m->m_iReturn > 0 && m->m_fX >= m->m_fHomeX))
                m->m_iReturn = 0;
            else
                m->m_iFace = m->m_iReturn;
        }
    }
    // 4. The step; a chase stops on the hero.
    const float face = static_cast<float>(m->m_iFace);
    float x = m->m_fX + MonsterTable::KindOf(m->m_iType).walkSpeed * face;
    if (!patrol && (x - m_fHeroX) * face >= 0.0f && (m->m_fX - m_fHeroX) * face <= 0.0f)
        x = m_fHeroX;
    // 5. Ground there, or turn.
    float y = m->m_fY;
    if (MonsterMoveCheck1(x, y)) {
        m->m_fX = x;
        m->m_fY = y;
    } else if (m->m_iReturn == 0) {
        if (m->m_fX > m->m_fHomeX + kPatrolX)
            m->m_iReturn = -1;
        else if (m->m_fX < m->m_fHomeX - kPatrolX)
            m->m_iReturn = 1;
        else
            m->m_iReturn = -m->m_iFace;
    }
}

bool CGameControler::MonsterMoveCheck1(float& x, float& y) {
    // Every rectangle at x near the feet counts, the highest top deciding: taking only the first
    // one let a wall standing on a ground rectangle be walked through.
    bool found = false;
    bool hasHeight = false;
    float height = 0.0f;
    for (const CrashRect& r : m_pFrontground->GetCrashRects()) {
        if (x < r.x || x > r.x + r.width)
            continue;
        const float top = r.y + r.height;
        if (r.y > y + kBand || top < y - kBand)
            continue;
        found = true;
        if (r.y <= y + kAbove && top >= y && (!hasHeight || top + kOnGround > height)) {
            hasHeight = true;
            height = top + kOnGround;
        }
    }
    if (!hasHeight) {
        for (const CrashTriangle& t : m_pFrontground->GetCrashTriangles()) {
            if (t.width <= 0.0f || x < t.x || x > t.x + t.width)
                continue;
            const float surface = t.SurfaceAt(x);
            if (std::fabs(y - t.y - surface) < kMaxStep) {
                found = true;
                hasHeight = true;
                height = t.y + surface + kOnGround;
                break;
            }
        }
    }
    if (hasHeight) {
        if (height - y >= kMaxStep)
            return false;
        y = height;
    }
    return found;
}
