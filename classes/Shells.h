#pragma once
// One ejected cartridge case, owned by CGameControler::m_vShells; its sprite lives in the tile
// map and is removed with the record.

namespace engine {
class Node;
}

struct Shells {
    engine::Node* m_pSprite = nullptr;
    float m_fShellX = 0.0f;
    float m_fShellY = 0.0f;
    float m_fShellSpeedX = 0.0f;
    float m_fShellSpeedY = 0.0f;
    float m_fShellRotate = 0.0f;  // degrees
    int m_iShellLife = 0;         // frames
};
