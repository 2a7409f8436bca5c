#pragma once
// One live hero attack: a melee swing, a gun shot, a grenade blast or the flame. The controller
// owns every record through CGameControler::m_vAttack and frees it when it leaves that list; the
// sprite belongs to the tile map's node tree and is removed from there by whoever frees the record.

namespace engine {
class Node;
}

struct AttackingObject {
    engine::Node* m_pSprite = nullptr;  // in the tile map; none for an invisible hit box
    int m_iType = 0;                    // 0 melee swing, 1 gun shot, -1 blast, -2 flame
    float m_fX = 0.0f;                  // position
    float m_fY = 0.0f;
    float m_fWidth = 0.0f;  // hit box of melee swings and the flame
    float m_fHeight = 0.0f;
    float m_fSpeedX = 0.0f;  // movement per frame
    float m_fSpeedY = 0.0f;
    int m_iFace = 1;           // the shooter's facing when created, +1 or -1
    float m_fSpeed = 0.0f;     // flight speed per frame
    float m_fAngle = 0.0f;     // flight angle in radians, 0 straight ahead
    int m_iDamage = 0;         // damage per hit
    int m_iTime = 0;           // frames left of a melee swing
    int m_iLife = -1;          // removed when it reaches 0; -1 never expires by count
    int m_iSerial = 0;         // from CGameControler::m_iAttackSerial
    int m_bSplit = 1;          // 0/1: a gun 9 shot that bursts into homing shots
    bool m_bWallCheck = true;  // stopped by walls
};
