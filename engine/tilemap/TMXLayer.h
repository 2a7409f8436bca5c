#pragma once
// One tile layer of a TMXTiledMap. It draws only the cells that meet the visible rectangle (the
// renderer's frame, narrowed by the active scissor, taken back into the layer's space), so a
// frame costs the same at any scroll position of any map length. Flips of a cell are applied to
// its texture coordinates; cells whose tileset or picture is missing draw nothing.
//
// Tiles larger than the map's grid (image collections) stand on their cell's lower left corner
// and reach up and right, as in the editor; later rows are drawn over earlier ones.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Texture.h"
#include "engine/tilemap/TmxMap.h"

namespace engine {

class TMXLayer : public Node {
public:
    // The map data and tileset textures, shared read-only by the layers of one map; it lives as
    // long as the map node or any of its layers.
    struct Shared {
        TmxMap map;
        // Per tileset: its atlas, or (image collections) one texture per entry of `tiles`.
        struct Textures {
            RefPtr<Texture> atlas;
            std::vector<RefPtr<Texture>> tiles;
        };
        std::vector<Textures> textures;  // parallel to map.tilesets

        // Everything needed to draw a gid; false when nothing can be drawn for it.
        struct TileImage {
            const Texture* texture = nullptr;
            Rect rect;     // texture pixels from the top left
            Point offset;  // the tileset's drawing offset, y up
        };
        bool resolve(uint32_t gid, TileImage& out) const;
    };

    static TMXLayer* create(std::shared_ptr<const Shared> shared, std::size_t layerIndex);

    const std::string& getLayerName() const { return info().name; }
    const TmxTileLayer& getLayerInfo() const { return info(); }
    const TmxProperties& getProperties() const { return info().properties; }
    // In tiles, and in points per tile of the map's grid.
    Size getLayerSize() const;
    Size getMapTileSize() const;
    // Columns from the left, rows from the top, as in the editor; an empty tile outside.
    TmxTile getTileAt(int column, int rowFromTop) const {
        return info().tileAt(column, rowFromTop);
    }
    // The lower left corner of a cell in the layer's space (y up).
    Point getPositionAt(int column, int rowFromTop) const;

    // Cells drawn by the last draw (tests and benchmarks watch the culling with it).
    int getDrawnTileCount() const { return m_drawnTiles; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    TMXLayer(std::shared_ptr<const Shared> shared, std::size_t layerIndex);
    const TmxTileLayer& info() const { return m_shared->map.layers[m_index]; }
    void flush(Renderer& renderer, const Texture* texture);

    std::shared_ptr<const Shared> m_shared;
    std::size_t m_index;
    // How far a tile may reach out of its cell (oversized tiles, tile offsets), in points.
    float m_reachLeft = 0.0f, m_reachRight = 0.0f, m_reachDown = 0.0f, m_reachUp = 0.0f;
    int m_drawnTiles = 0;
    // Scratch buffers of one batch, kept between frames so drawing does not allocate.
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
