#pragma once
// One live monster, owned by CGameControler::m_vMonster. Its armatures, health bar and effect
// nodes belong to the node tree; whoever frees the record removes them from their parents first.

#include <array>

namespace engine {
class Armature;
class Node;
class ProgressBar;
}  // namespace engine

struct MonsterInfomation {
    engine::Node* m_pRock = nullptr;             // kind 4: falling rock, later its impact
    engine::Node* m_pRockMark = nullptr;         // kind 4: landing-place marker
    engine::Node* m_pBloodBack = nullptr;        // small health bar background (none for bosses)
    engine::ProgressBar* m_pBloodBar = nullptr;  // small health bar fill
    engine::Node* m_pBurn = nullptr;             // burning overlay
    engine::Armature* m_pArmature = nullptr;     // the body
    engine::Node* m_pEffect = nullptr;           // extra effect removed with the monster
    engine::Armature* m_pPart1 = nullptr;        // extra boss armatures
    engine::Armature* m_pPart2 = nullptr;
    engine::Armature* m_pPart3 = nullptr;
    int m_iType = 0;        // kind 0..17
    float m_fHomeX = 0.0f;  // spawn position, the patrol centre
    float m_fHomeY = 0.0f;
    float m_fX = 0.0f;  // feet
    float m_fY = 0.0f;
    float m_fWidth = 0.0f;   // half width of the body box
    float m_fHeight = 0.0f;  // height of the body box
    float m_fSpeedY = 0.0f;  // falling rock or falling body
    int m_iBlood = 0;
    int m_iBloodMax = 0;
    int m_iAction = 4;     // current armature movement index
    int m_iFace = -1;      // -1 left, +1 right
    int m_iReturn = 0;     // patrol: 0, or the direction in which it walks back home
    int m_iBloodShow = 0;  // frames the health bar stays visible
    bool m_bLive = true;
    bool m_bHurtReact = true;
    bool m_bCanFeign = false;  // kinds 3 and 4
    bool m_bFeign = false;
    bool m_bCrawl = false;
    bool m_bFalling = false;  // kind 4 still a falling rock (cannot be hit)
    int m_iFallDelay = 100;   // kind 4: frames before the rock falls
    int m_iDeadTime = 100;    // frames of the death pose left; -1 bursts apart now
    int m_iWait = 20;         // frames before acting (replaced by the kind's start delay)
    int m_iAttack = 0;        // 0 ready, negative attack under way, positive rest frames
    int m_iStun = 0;          // hurt stun frames left
    std::array<int, 11> m_aSkill = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // special kinds, bosses
    int m_iVoiceTime = 0;   // frames until the next standby sound
    int m_iVoice = -1;      // id of the effect it plays
    int m_iHitSerial = -1;  // serial of the last attack that hit it
    bool m_bBurnt = false;  // killed by fire
    bool m_bHurtable = true;
    bool m_bPart1Live = true;  // kind 8: its three weapons still work
    bool m_bPart2Live = true;
    bool m_bPart3Live = true;
};
