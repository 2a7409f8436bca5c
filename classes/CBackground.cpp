/*
 * Picks the background map by level number, any negative level meaning the tutorial, and hangs it
 * under a new autoreleased layer that keeps a plain pointer to it.
 */
#include "classes/CBackground.h"

#include "classes/ResourceTables.h"
#include "engine/tilemap/TMXTiledMap.h"

CBackground* CBackground::Create(int level) {
    auto* layer = new CBackground();
    layer->autorelease();
    layer->m_iLevel = level;
    const char* file =
        level < 0 ? ResourceTables::kTutorialBackgroundMap : ResourceTables::BackgroundMap(level);
    layer->m_pTileMap = engine::TMXTiledMap::create(file);
    layer->addChild(layer->m_pTileMap, 0, engine::Node::kInvalidTag);
    return layer;
}
