/*
 * Builds the node tree for a tile map from parsed map data. The constructor moves the map into one
 * shared block, loads a texture list parallel to its tilesets, and then creates a layer child per
 * tile layer, all reading that block. The block is filled before it is stored as const, so the
 * layers and the lookup methods see finished data and cannot change it.
 */
#include "engine/tilemap/TMXTiledMap.h"

#include <cstdio>

#include "engine/scene/TextureCache.h"

namespace engine {
namespace {

// The picture of a tileset; with a transparent colour ("trans"), a copy whose pixels of that
// colour are clear, cached under the picture's path and the colour.
Texture* tilesetTexture(const TmxImage& image) {
    TextureCache& cache = TextureCache::getInstance();
    if (!image.transparentColor) {
        return cache.addImage(image.source);
    }
    const Color3B key = *image.transparentColor;
    char suffix[16];
    // The suffix takes 14 of the 16 bytes: seven characters, six hex digits and the terminator. A
    // key colour of 255, 0, 255 gives "#trans=ff00ff".
    std::snprintf(suffix, sizeof suffix, "#trans=%02x%02x%02x", key.r, key.g, key.b);
    const std::string cacheKey = image.source + suffix;
    // Asking for the keyed copy first spares the pixel loop below when another tileset has already
    // made it.
    if (Texture* keyed = cache.textureForKey(cacheKey)) {
        return keyed;
    }
    Texture* original = cache.addImage(image.source);
    if (!original) {
        return nullptr;
    }
    Image pixels = original->image();
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (pixels.pixel(x, y).rgb() == key) {
                pixels.setPixel(x, y, {0, 0, 0, 0});
            }
        }
    }
    return cache.addTexture(cacheKey, Texture::create(std::move(pixels)));
}

}  // namespace

TMXTiledMap* TMXTiledMap::create(std::string_view path) {
    return createWithMap(TmxMap::load(path));
}

TMXTiledMap* TMXTiledMap::createWithMap(TmxMap map) {
    auto* node = new TMXTiledMap(std::move(map));
    node->autorelease();
    return node;
}

TMXTiledMap::TMXTiledMap(TmxMap map) {
    auto shared = std::make_shared<TMXLayer::Shared>();
    shared->map = std::move(map);
    // Pictures come from the shared texture cache (a missing one is logged there, once).
    for (const TmxTileset& tileset : shared->map.tilesets) {
        TMXLayer::Shared::Textures textures;
        if (!tileset.image.empty()) {
            textures.atlas = tilesetTexture(tileset.image);
        }
        for (const TmxTilesetTile& tile : tileset.tiles) {
            // A tile without its own picture still gets a null entry, so an index into `tiles`
            // means the same tile here and in the tileset.
            textures.tiles.emplace_back(tile.image.empty() ? nullptr : tilesetTexture(tile.image));
        }
        shared->textures.push_back(std::move(textures));
    }
    m_shared = shared;
    setContentSize(m_shared->map.sizeInPoints());

    for (std::size_t i = 0; i < m_shared->map.layers.size(); ++i) {
        TMXLayer* layer = TMXLayer::create(m_shared, i);
        // The file index becomes the depth, so later layers draw over earlier ones.
        addChild(layer, static_cast<int>(i));
        m_layers.emplace_back(layer);
    }
}

Size TMXTiledMap::getMapSize() const {
    return Size(static_cast<float>(m_shared->map.width), static_cast<float>(m_shared->map.height));
}

Size TMXTiledMap::getTileSize() const {
    return Size(static_cast<float>(m_shared->map.tileWidth),
                static_cast<float>(m_shared->map.tileHeight));
}

TMXLayer* TMXTiledMap::getLayer(std::string_view name) const {
    for (const auto& layer : m_layers) {
        if (layer->getLayerName() == name)
            return layer.get();
    }
    return nullptr;
}

const TmxObjectGroup* TMXTiledMap::getObjectGroup(std::string_view name) const {
    return m_shared->map.objectGroup(name);
}

const std::vector<TmxObject>& TMXTiledMap::getObjects(std::string_view groupName) const {
    // Static, so the returned reference stays valid when no group matches.
    static const std::vector<TmxObject> kNone;
    const TmxObjectGroup* group = getObjectGroup(groupName);
    return group ? group->objects : kNone;
}

}  // namespace engine
