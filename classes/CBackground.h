#pragma once
// The level's parallax background: the background map of the level as this layer's only child.
// The camera sets the layer's horizontal position.

#include "engine/scene/Layer.h"

namespace engine {
class TMXTiledMap;
}

class CBackground : public engine::Layer {
public:
    // The background map of `level` ("Tile/b1levmg.tmx" for the tutorial). Auto-released.
    static CBackground* Create(int level);

    engine::TMXTiledMap* GetTileMap() const { return m_pTileMap; }
    int GetLevel() const { return m_iLevel; }

private:
    CBackground() = default;

    int m_iLevel = 0;
    engine::TMXTiledMap* m_pTileMap = nullptr;  // the child
};
