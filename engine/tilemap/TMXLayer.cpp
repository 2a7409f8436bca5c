/*
 * Draws one tile layer of a loaded map as batches of textured triangles, limited to the cells that
 * can show on screen. The constructor takes size, position, visibility and opacity from the map
 * data and works out how far pictures may stick out of their cells. On each draw that reach widens
 * the visible cell range, resolve() turns each new cell value into a texture and rectangle, and
 * flush() sends the collected quads whenever the texture changes. The map and textures sit in a
 * Shared object that the layer keeps alive through a shared pointer. Map rows count from the top
 * while layer space has y pointing up, so row numbers are mirrored wherever a position is
 * computed.
 */
#include "engine/tilemap/TMXLayer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// floor(v) as a cell index, kept inside a range an int holds; NaN counts as far left.
int cellFloor(float v) {
    // Clamping happens while the value is still a double, because converting an out-of-range
    // double to int is undefined behaviour.
    double q = std::floor(static_cast<double>(v));
    // Written as a negated comparison so that NaN, for which every ordering test is false, also
    // lands here.
    if (!(q > -2.0))
        return -2;
    if (q > static_cast<double>(kTmxMaxMapSide) + 1.0)
        return kTmxMaxMapSide + 1;
    return static_cast<int>(q);
}

}  // namespace

// Expects a gid with the flip bits already masked off. On false, `out` is left as it was.
bool TMXLayer::Shared::resolve(uint32_t gid, TileImage& out) const {
    const TmxTileset* tileset = map.tilesetFor(gid);
    if (!tileset)
        return false;
    // The tileset's position in map.tilesets doubles as its index into `textures`, so the two must
    // stay in the same order.
    const Textures& set = textures[static_cast<std::size_t>(tileset - map.tilesets.data())];
    std::optional<TmxTileSource> source = tileset->sourceOf(gid);
    if (!source)
        return false;
    const Texture* texture = set.atlas.get();
    Rect rect = source->rect;
    if (tileset->isImageCollection()) {
        const TmxTilesetTile* tile = tileset->tile(static_cast<int>(gid - tileset->firstGid));
        // Same pairing one level down: in an image collection each tile has its own texture, found
        // by the tile's position in tileset->tiles.
        texture = set.tiles[static_cast<std::size_t>(tile - tileset->tiles.data())].get();
        if (texture && (rect.size.width <= 0.0f || rect.size.height <= 0.0f)) {
            rect = Rect(Point(), texture->contentSize());  // the file left the size out
        }
    }
    // draw() divides by the texture's pixel sizes, so a zero must be turned away here.
    if (!texture || texture->pixelsWide() <= 0 || texture->pixelsHigh() <= 0 || rect.isEmpty()) {
        return false;
    }
    out.texture = texture;
    out.rect = rect;
    out.offset = tileset->tileOffset;
    return true;
}

// Gives nullptr for a missing map or an index past the last layer. The new layer is autoreleased,
// so a caller that wants to keep it has to retain it or hand it to something that does.
TMXLayer* TMXLayer::create(std::shared_ptr<const Shared> shared, std::size_t layerIndex) {
    if (!shared || layerIndex >= shared->map.layers.size())
        return nullptr;
    auto* layer = new TMXLayer(std::move(shared), layerIndex);
    layer->autorelease();
    return layer;
}

TMXLayer::TMXLayer(std::shared_ptr<const Shared> shared, std::size_t layerIndex)
    : m_shared(std::move(shared)), m_index(layerIndex) {
    const TmxMap& map = m_shared->map;
    const TmxTileLayer& layer = info();
    setContentSize(Size(static_cast<float>(layer.width) * static_cast<float>(map.tileWidth),
                        static_cast<float>(layer.height) * static_cast<float>(map.tileHeight)));
    setPosition(layer.offset);
    setVisible(layer.visible);
    // std::clamp would pass NaN through, so it is replaced by full opacity first. An opacity of
    // 0.5 gives 127.5, which rounds to 128.
    float opacity = std::isnan(layer.opacity) ? 1.0f : std::clamp(layer.opacity, 0.0f, 1.0f);
    setOpacity(static_cast<uint8_t>(std::lround(opacity * 255.0f)));

    // A tile may stand out of its cell: oversized pictures reach up and right (either side
    // when the diagonal flip turns them), tile offsets move them any way.
    for (const TmxTileset& tileset : map.tilesets) {
        float side = static_cast<float>(std::max(tileset.tileWidth, tileset.tileHeight));
        for (const TmxTilesetTile& tile : tileset.tiles) {
            side =
                std::max(side, static_cast<float>(std::max(tile.image.width, tile.image.height)));
        }
        // The largest reach over all tilesets is kept, so one cell range serves them all. A
        // 48-pixel picture on a 32-pixel grid with no offset reaches 16 to the right.
        m_reachRight = std::max(m_reachRight, side - map.tileWidth + tileset.tileOffset.x);
        m_reachUp = std::max(m_reachUp, side - map.tileHeight + tileset.tileOffset.y);
        m_reachLeft = std::max(m_reachLeft, -tileset.tileOffset.x);
        m_reachDown = std::max(m_reachDown, -tileset.tileOffset.y);
    }
}

Size TMXLayer::getLayerSize() const {
    return Size(static_cast<float>(info().width), static_cast<float>(info().height));
}

Size TMXLayer::getMapTileSize() const {
    return Size(static_cast<float>(m_shared->map.tileWidth),
                static_cast<float>(m_shared->map.tileHeight));
}

// Lower left corner of the cell, without the tileset's offset. In a layer 10 rows high, row 9 sits
// at y = 0 and row 0 at nine tile heights.
Point TMXLayer::getPositionAt(int column, int rowFromTop) const {
    return Point(static_cast<float>(column) * static_cast<float>(m_shared->map.tileWidth),
                 static_cast<float>(info().height - 1 - rowFromTop) *
                     static_cast<float>(m_shared->map.tileHeight));
}

// Does nothing visible when no quads are waiting, which is the case before the first tile of a
// draw. Clearing keeps the vectors' capacity for the next batch.
void TMXLayer::flush(Renderer& renderer, const Texture* texture) {
    if (!m_vertices.empty()) {
        renderer.drawTriangles(texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                               m_indices.data(), static_cast<int>(m_indices.size()),
                               BlendMode::Normal);
    }
    m_vertices.clear();
    m_indices.clear();
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& t) {
    // Reset before the early returns, so a skipped draw reports zero tiles.
    m_drawnTiles = 0;
    const TmxTileLayer& layer = info();
    const TmxMap& map = m_shared->map;
    // A zero determinant means the transform flattens the layer and has no inverse, which the
    // culling below needs.
    if (layer.gids.empty() || m_displayedOpacity == 0 || t.a * t.d - t.b * t.c == 0.0f)
        return;

    // The visible rectangle in this layer's space, widened by how far tiles reach out of cells.
    Size frame = renderer.frameSize();
    Rect view(0.0f, 0.0f, frame.width, frame.height);
    if (renderer.isScissorEnabled())
        view = view.intersection(renderer.scissorRect());
    if (view.isEmpty())
        return;
    Rect local = applyToRect(t.inverse(), view);
    const float tw = static_cast<float>(map.tileWidth);
    const float th = static_cast<float>(map.tileHeight);
    // Reach is applied crosswise: a picture reaching right matters to cells left of the view. With
    // 32-pixel cells, a left edge at 100 and a reach of 16, 84 / 32 gives column 2 instead of 3.
    int column0 = std::max(cellFloor((local.minX() - m_reachRight) / tw), 0);
    int column1 = std::min(cellFloor((local.maxX() + m_reachLeft) / tw), layer.width - 1);
    int up0 = std::max(cellFloor((local.minY() - m_reachUp) / th), 0);  // rows counted from below
    int up1 = std::min(cellFloor((local.maxY() + m_reachDown) / th), layer.height - 1);
    if (column0 > column1 || up0 > up1)
        return;

    const Color4B color{m_displayedColor.r, m_displayedColor.g, m_displayedColor.b,
                        m_displayedOpacity};
    const Texture* batch = nullptr;
    // Consecutive cells often repeat a tile: remember the last one's corners.
    uint32_t lastRaw = 0;
    bool lastOk = false;
    Shared::TileImage image;
    float quadW = 0.0f, quadH = 0.0f;
    float u[4] = {}, v[4] = {};  // lower left, lower right, upper right, upper left

    // Top row first, left to right, so lower rows overlap the rows above them as in the editor.
    for (int row = layer.height - 1 - up1; row <= layer.height - 1 - up0; ++row) {
        const float y = static_cast<float>(layer.height - 1 - row) * th;
        const uint32_t* cells = &layer.gids[static_cast<std::size_t>(row) * layer.width];
        for (int column = column0; column <= column1; ++column) {
            const uint32_t raw = cells[column];
            // Masked before the test, so a cell holding only flip bits still counts as empty.
            if ((raw & kTmxGidMask) == 0)
                continue;
            // Compares the whole value, flip bits included, since they change the corners. The
            // starting 0 never matches, as empty cells were skipped above. A failed lookup is
            // remembered too, through lastOk.
            if (raw != lastRaw) {
                lastRaw = raw;
                lastOk = m_shared->resolve(raw & kTmxGidMask, image);
                if (lastOk) {
                    const TmxTile tile = TmxTile::fromRaw(raw);
                    quadW = image.rect.size.width;
                    quadH = image.rect.size.height;
                    if (tile.flipDiagonal)
                        std::swap(quadW, quadH);
                    const float texW = static_cast<float>(image.texture->pixelsWide());
                    const float texH = static_cast<float>(image.texture->pixelsHigh());
                    const float u0 = image.rect.minX() / texW, u1 = image.rect.maxX() / texW;
                    const float vTop = image.rect.minY() / texH, vBottom = image.rect.maxY() / texH;
                    // Corner (s, r) of the drawn quad, s left to right, r top to bottom, shows
                    // the picture's point found by undoing the flips: vertical, horizontal, then
                    // the diagonal (which the editor applies first).
                    static constexpr float kS[4] = {0, 1, 1, 0};
                    static constexpr float kR[4] = {1, 1, 0, 0};
                    // With only the diagonal flip, the lower left corner (0, 1) becomes (1, 0) and
                    // shows the picture's upper right. With only the horizontal flip it becomes
                    // (1, 1), the lower right.
                    for (int k = 0; k < 4; ++k) {
                        float s = kS[k], r = kR[k];
                        if (tile.flipVertical)
                            r = 1.0f - r;
                        if (tile.flipHorizontal)
                            s = 1.0f - s;
                        if (tile.flipDiagonal)
                            std::swap(s, r);
                        u[k] = u0 + s * (u1 - u0);
                        v[k] = vTop + r * (vBottom - vTop);
                    }
                }
            }
            if (!lastOk)
                continue;
            // The waiting quads belong to the old texture, so they must go out before the first
            // quad of the new one is added. This also keeps the overlap order across textures.
            if (image.texture != batch) {
                flush(renderer, batch);
                batch = image.texture;
            }
            const float x0 = static_cast<float>(column) * tw + image.offset.x;
            const float y0 = y + image.offset.y;
            // Taken before the four corners are added, so indices count from the start of the
            // current batch: the second quad has base 4 and uses 4, 5, 6 and 4, 6, 7.
            const int base = static_cast<int>(m_vertices.size());
            m_vertices.push_back({t.apply({x0, y0}), u[0], v[0], color});
            m_vertices.push_back({t.apply({x0 + quadW, y0}), u[1], v[1], color});
            m_vertices.push_back({t.apply({x0 + quadW, y0 + quadH}), u[2], v[2], color});
            m_vertices.push_back({t.apply({x0, y0 + quadH}), u[3], v[3], color});
            m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            ++m_drawnTiles;
        }
    }
    // Sends the last batch, which no texture change would push out.
    flush(renderer, batch);
}

}  // namespace engine
