#pragma once
// One monster projectile or gore piece, owned by CGameControler::m_vMonsterAttack and freed when
// it leaves that list; its sprite lives in the tile map and is removed with the record.

namespace engine {
class Node;
}

struct Chopper {
    engine::Node* m_pSprite = nullptr;
    int m_iType = 0;  // 1 cleaver, 6 bomb, 8 falling shell, 10/12/14 shots, 13 root, -1 gore
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fSpeedX = 0.0f;
    float m_fSpeedY = 0.0f;
    float m_fGravity = 0.0f;  // subtracted from the y speed every frame
    float m_fWidth = 0.0f;    // hit box: x +- width / 2, y up to y + height
    float m_fHeight = 0.0f;
    float m_fRotate = 0.0f;    // sprite rotation, degrees
    int m_iDamage = 0;         // damage to the hero; a gore piece's spin in degrees per frame
    int m_iTime = 16;          // frames until release while positive, then the age below 0
    int m_iFuse = 0;           // bomb: frames its explosion lasts
    int m_iFace = 0;           // gore piece: spin direction
    bool m_bActive = false;    // released and moving
    bool m_bExploded = false;  // bomb: no more hits; root: its hit is still available
    bool m_bLanded = false;    // bomb lying on the ground
};
