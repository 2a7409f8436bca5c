#pragma once
// One item lying on the map, owned by CGameControler::m_vItem until it is picked up or expires.
// Both pictures are children of the tile map and are removed with the record.

#include <array>

namespace engine {
class Node;
}

struct ItemObject {
    engine::Node* m_pSprite = nullptr;  // main picture, tile map z 3
    engine::Node* m_pFlash = nullptr;   // alternate picture shown in turn, or none
    float m_fX = 0.0f;                  // where it lies; the bobbing moves only the pictures
    float m_fY = 0.0f;
    int m_iTime = 0;   // frames since it appeared
    int m_iType = 0;   // item kind
    int m_iValue = 5;  // money amount of a money item
};

// Rounds one ammunition item gives, by gun id 0..16 (only guns ever drop ammunition).
inline constexpr std::array<int, 17> GunAmmoPickup = {0,  0,  12,  7,   30,  40, 30, 30, 50,
                                                      15, 35, 100, 100, 100, 0,  0,  45};
