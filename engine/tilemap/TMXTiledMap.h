#pragma once
// The tile-map node: one TMXLayer child per tile layer of a ".tmx" map, in file order, plus the
// map's object groups as data. Game nodes (the hero, monsters, effects) are added to the map at a
// depth; each layer's depth is its index in the file, so a node at depth k draws above layers
// 0..k (above layer k too, when added after it) and `reorderChild` moves a layer among them.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TmxMap.h"

namespace engine {

class TMXTiledMap : public Node {
public:
    // Loads a resource path. A missing or malformed map gives an empty node (no layers, no
    // groups, size zero); the problem is logged once.
    static TMXTiledMap* create(std::string_view path);
    static TMXTiledMap* createWithMap(TmxMap map);

    // In tiles, and in points (pixels) per tile.
    Size getMapSize() const;
    Size getTileSize() const;
    // The first layer of that name; null when there is none.
    TMXLayer* getLayer(std::string_view name) const;
    // Layers in file order (the same nodes as the children, whatever their depth now).
    const std::vector<RefPtr<TMXLayer>>& getLayers() const { return m_layers; }

    // The first object group of that name; null when there is none. A map without a group reads
    // as an empty object list.
    const TmxObjectGroup* getObjectGroup(std::string_view name) const;
    const std::vector<TmxObject>& getObjects(std::string_view groupName) const;
    const std::vector<TmxObjectGroup>& getObjectGroups() const {
        return m_shared->map.objectGroups;
    }
    const TmxProperties& getProperties() const { return m_shared->map.properties; }
    const TmxMap& getMapInfo() const { return m_shared->map; }

private:
    explicit TMXTiledMap(TmxMap map);

    std::shared_ptr<const TMXLayer::Shared> m_shared;
    // Held here too, so a layer the game removes from the map stays valid to look up.
    std::vector<RefPtr<TMXLayer>> m_layers;
};

}  // namespace engine
