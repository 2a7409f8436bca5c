/*
 * Draws a level map as one labelled picture. The layers and marks go onto a canvas of their own,
 * which is then laid over a sky gradient below a title strip, so map positions need no offset for
 * the strip. Later drawing covers earlier: decoration, foreground tiles, object groups in document
 * order, then the start point. Tiles are cut from the tileset picture on first use and shared by
 * both documents.
 */
#include "tools/assetgen/levels/Overview.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "tools/assetgen/core/Art.h"
#include "tools/assetgen/core/Canvas.h"
#include "tools/assetgen/core/Text.h"

namespace assetgen::levels {
namespace {

// The tiles of a tileset picture, cut once per overview.
class TileCut {
public:
    // Keeps only a reference, so the tileset picture must outlive this object.
    explicit TileCut(const engine::Image& set) : m_set(set) {}
    const engine::Image& tile(uint32_t gid) {
        // The key is the whole gid with its flag bits, so a mirrored tile gets its own entry.
        // References handed out stay valid as the map grows, because std::map does not move its
        // nodes.
        auto it = m_cache.find(gid);
        if (it != m_cache.end())
            return it->second;
        // Drops the top four flag bits and counts from zero: gid 1 is the tile at the top left.
        // Gid 0 would give -1, which is why drawLayers skips it first.
        const int local = static_cast<int>((gid & 0x0FFFFFFFu) - 1);
        const bool flip = (gid & kFlipX) != 0;
        engine::Image img(kTile, kTile);
        const int sx = (local % kTilesetColumns) * kTile;
        const int sy = (local / kTilesetColumns) * kTile;
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                // A mirrored tile reads its source columns from right to left, so x = 0 takes
                // column kTile - 1.
                const int px = sx + (flip ? kTile - 1 - x : x);
                // Parts of a tile beyond the picture's edge are left as the new image had them.
                if (px < m_set.width() && sy + y < m_set.height())
                    img.setPixel(x, y, m_set.pixel(px, sy + y));
            }
        }
        return m_cache.emplace(gid, std::move(img)).first->second;
    }

private:
    const engine::Image& m_set;
    std::map<uint32_t, engine::Image> m_cache;
};

void drawLayers(Canvas& c, const TmxDocument& doc, TileCut& cut, float scale, float opacity) {
    for (const TileLayer& layer : doc.layers) {
        for (int row = 0; row < layer.height; ++row) {
            for (int col = 0; col < layer.width; ++col) {
                const uint32_t g = layer.gids[static_cast<std::size_t>(row) * layer.width + col];
                if (g == 0)
                    continue;
                // Each tile is drawn 2% too large, so neighbours overlap a little and scaled
                // positions that fall between pixels leave no seams.
                c.blit(cut.tile(g), col * kTile * scale, row * kTile * scale, scale * 1.02f,
                       opacity);
            }
        }
    }
}

// Gives the first property of that name. A missing property and an empty one look the same to the
// caller.
std::string prop(const MapObjectEntry& o, const char* name) {
    for (const Property& p : o.properties) {
        if (p.name == name)
            return p.value;
    }
    return "";
}

}  // namespace

engine::Image renderOverview(const OverviewInput& in, int maxSide) {
    // The foreground and tileset pointers must be set; only the decoration may be null.
    const TmxDocument& fg = *in.foreground;
    const float W = fg.pixelWidth();
    const float H = fg.pixelHeight();
    // A map 8000 wide with maxSide 4000 is halved, while one 2000 wide stops at 1 and keeps its
    // size.
    const float scale = std::min(1.0f, static_cast<float>(maxSide) / std::max(W, H));
    const int band = 26;  // title strip
    Canvas c(std::max(1, static_cast<int>(W * scale)),
             std::max(1, static_cast<int>(H * scale)) + band);
    const int world = static_cast<int>(in.style);
    c.rect({0, static_cast<float>(band), W * scale, H * scale},
           Paint::vertical(band, band + H * scale, art::skyTop(world), art::skyBottom(world)));
    TileCut cut(*in.tileset);
    Canvas map(static_cast<int>(W * scale), static_cast<int>(H * scale));
    if (in.decoration)
        drawLayers(map, *in.decoration, cut, scale, 0.55f);
    drawLayers(map, fg, cut, scale, 1.0f);
    // Map points (y up) to picture pixels.
    auto px = [&](float x) { return x * scale; };
    // Flips the axis: with H = 1000 and scale 0.5, y = 200 lands at 400. Rectangles are therefore
    // placed by their upper edge, y + height.
    auto py = [&](float y) { return (H - y) * scale; };
    TextStyle small;
    small.size = 11;
    small.outlineWidth = 1;
    small.align = Align::Left;
    for (const ObjectGroupEntry& g : fg.groups) {
        for (const MapObjectEntry& o : g.objects) {
            if (g.name == "pengzhuang") {
                map.rect({px(o.x), py(o.y + o.height), o.width * scale, o.height * scale},
                         Color4B{0, 0, 0, 0}, rgb(255, 60, 60, 200), 1.5f);
            } else if (g.name == "zuobiao3") {
                // An object without "poid" yields an empty string, which differs from "0" and so
                // counts as low on the right.
                const bool lowRight = prop(o, "poid") != "0";
                const float xl = px(o.x), xr = px(o.x + o.width), yb = py(o.y),
                            yt = py(o.y + o.height);
                // The upright side is at xl when the slope is low on the right, otherwise at xr,
                // matching SlopeTri::surfaceAt.
                map.polygon(lowRight ? std::vector<Vec>{{xl, yb}, {xl, yt}, {xr, yb}}
                                     : std::vector<Vec>{{xl, yb}, {xr, yt}, {xr, yb}},
                            rgb(255, 160, 60, 90), rgb(255, 160, 60, 230), 1.5f);
            } else if (g.name == "zuobiao1") {
                // Small objects are enlarged to six pixels to stay visible; they grow upwards,
                // since the lower edge stays at o.y.
                const float w = std::max(6.0f, o.width * scale);
                const float h = std::max(6.0f, o.height * scale);
                // Objects taller than 200 get a fainter fill, so that they don't hide what lies
                // behind them.
                map.rect({px(o.x), py(o.y) - h, w, h}, rgb(60, 160, 255, o.height > 200 ? 25 : 70),
                         rgb(60, 160, 255, 230), 1.5f);
                drawText(map, o.name, {px(o.x), py(o.y) - h - 14, 160, 14}, small);
            } else if (g.name == "zuobiao2") {
                map.circle(px(o.x), py(o.y), 5, rgb(60, 230, 90), art::kOutline, 1.5f);
                std::string label = prop(o, "id");
                const std::string n = prop(o, "num");
                // "num" counts the repeats after the first: id 7 with num 3, wave 2 and z 1 reads
                // "7 x4 w2 z1". A num of -1 is shown as "x~", and 0 or nothing adds no count.
                if (!n.empty() && n != "0")
                    label += n == "-1" ? " x~" : " x" + std::to_string(std::atoi(n.c_str()) + 1);
                const std::string w = prop(o, "wave");
                if (!w.empty())
                    label += " w" + w;
                const std::string z = prop(o, "z");
                if (!z.empty() && z != "0")
                    label += " z" + z;
                drawText(map, label, {px(o.x) + 6, py(o.y) - 18, 120, 14}, small);
            }
        }
    }
    map.circle(px(in.startX), py(in.startY), 7, rgb(255, 230, 60), art::kOutline, 2);
    c.blit(map.image(), 0, static_cast<float>(band));
    c.rect({0, 0, static_cast<float>(c.width()), static_cast<float>(band)}, rgb(24, 24, 32));
    TextStyle title;
    title.size = 16;
    title.align = Align::Left;
    drawText(c, in.title, {6, 2, static_cast<float>(c.width()) - 12, static_cast<float>(band) - 4},
             title);
    return c.image();
}

}  // namespace assetgen::levels
