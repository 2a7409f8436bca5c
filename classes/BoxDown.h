#pragma once
// One reward crate falling over the boss arena, owned by CGameControler::m_vBoxDown until it
// lands (it then becomes an ordinary crate of the map's object list) or the level ends.

namespace engine {
class Node;
}

struct BoxDown {
    engine::Node* m_pSprite = nullptr;  // "Tile/xiangzi.png" on the tile map
    float m_fX = 0.0f;
    float m_fY = 0.0f;  // falls 10 points per frame
};
