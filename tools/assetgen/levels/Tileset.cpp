/*
 * Paints a world style's tileset picture and its repeating background silhouettes entirely from
 * code. drawTileset looks up the style's colours once and hands one canvas to a row of painters,
 * which find their places through fixed tile ids and the two stamp tables, so code that places a
 * tile or stamp must use the same ids and tables. drawPanorama works alone on its own canvas with
 * the same colours. Nothing here keeps state between calls, and the noise comes from a position
 * hash or a seeded generator, so a style gives the same picture on every run. The style names tie
 * the pictures to their file names.
 */
#include "tools/assetgen/levels/Tileset.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "tools/assetgen/core/Art.h"
#include "tools/assetgen/core/Canvas.h"

namespace assetgen::levels {
namespace {

using art::kOutline;

// Stamp slots, the same in every style's picture: small props in rows 3..5, big scenery below.
constexpr std::array<Stamp, kPropCount> kProps = {{
    {0, 3, 1, 1},
    {1, 3, 1, 1},
    {2, 3, 1, 1},
    {3, 3, 2, 1},
    {5, 3, 2, 2},
    {7, 3, 3, 2},
    {10, 3, 1, 3},
    {11, 3, 2, 3},
    {13, 3, 1, 2},
    {14, 3, 2, 2},
}};
// Column, row, width and height in tiles. The stamps must not overlap, since they share one
// picture: the first covers columns 0 to 3 and rows 6 to 13, so the one below it starts at row 14.
// The deepest stamp begins at row 14 and is 6 tall, so it ends in row 19 and the picture needs at
// least 20 rows. The last column in use is 15.
constexpr std::array<Stamp, kBigCount> kBigs = {{
    {0, 6, 4, 8},
    {4, 6, 5, 7},
    {9, 6, 3, 6},
    {12, 6, 4, 5},
    {0, 14, 3, 4},
    {3, 14, 5, 3},
    {8, 14, 2, 6},
    {10, 14, 6, 4},
}};

// Colours of one style's ground and scenery.
struct Look {
    // The upper end of the cap gradient and, lightened, the base for grass blades and edge
    // highlights.
    Color4B top;  // cap band (grass, curb, sand, hazard stripe)
    Color4B topDark;
    Color4B body;  // ground body
    // Base colour of the deep ground tiles and also of the body under a thick block, because both
    // ask groundTexture for its deep variant.
    Color4B bodyDark;
    Color4B block;  // floating blocks
    // Besides the shaded parts of blocks, this colours the pillars, their feet and the door frame.
    Color4B blockDark;
    // Each style gives this an alpha below 255, so what lies behind the liquid shows through.
    Color4B liquid;
    Color4B back;  // wall behind the play field
    // Fills the cave tiles and also tints the farther of the two panorama variants.
    Color4B cave;
    Color4B accent;
};

// The entries follow the field order of Look, so a field added or moved there must be added or
// moved in all four lists. A value outside the four styles falls through to the last line, which
// calls back once and gets the City colours.
Look lookOf(Style s) {
    switch (s) {
        case Style::City:
            return {rgb(178, 176, 170), rgb(120, 118, 116), rgb(92, 88, 96),      rgb(58, 54, 64),
                    rgb(170, 70, 52),   rgb(100, 36, 30),   rgb(40, 70, 78, 230), rgb(84, 52, 50),
                    rgb(46, 44, 52),    rgb(250, 150, 80)};
        case Style::Woods:
            return {rgb(96, 150, 60), rgb(56, 96, 40),  rgb(92, 66, 46),       rgb(56, 40, 30),
                    rgb(132, 96, 58), rgb(78, 54, 32),  rgb(70, 100, 50, 230), rgb(52, 60, 44),
                    rgb(40, 34, 28),  rgb(170, 230, 90)};
        case Style::Desert:
            return {rgb(232, 196, 128), rgb(190, 150, 90), rgb(170, 104, 62),    rgb(112, 64, 38),
                    rgb(150, 92, 60),   rgb(92, 52, 34),   rgb(60, 40, 30, 235), rgb(140, 96, 70),
                    rgb(78, 50, 36),    rgb(255, 214, 120)};
        case Style::Lab:
            return {rgb(220, 190, 60),  rgb(50, 50, 60),  rgb(86, 90, 110),      rgb(50, 52, 68),
                    rgb(120, 130, 150), rgb(64, 70, 86),  rgb(90, 220, 80, 220), rgb(52, 54, 78),
                    rgb(30, 30, 44),    rgb(90, 230, 255)};
    }
    return lookOf(Style::City);
}

// A fixed per-pixel hash: the same tile always gets the same specks.
float hash2(int x, int y, int salt) {
    // The arithmetic is unsigned on purpose: the products overflow and wrap by definition, where
    // signed overflow would be undefined. A negative coordinate also converts to a fixed unsigned
    // value.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(salt) * 2246822519u;
    // Without these two mixing steps neighbouring pixels would give related values and the specks
    // would show as stripes.
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps the low 16 bits, so the result runs from 0 to 1 with both ends included.
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

Box tileBox(int col, int row) {
    return {static_cast<float>(col * kTile), static_cast<float>(row * kTile), kTile, kTile};
}
// Ids count from 0, left to right and then down: id kTilesetColumns + 2 is the third tile of the
// second row.
Box tileBox(int id) {
    return tileBox(id % kTilesetColumns, id / kTilesetColumns);
}

// The style's ground texture inside a box (pixels), only where `inside(x, y)` holds.
void groundTexture(Canvas& c, Style s, const Look& k, Box b, bool deep,
                   const std::function<bool(float, float)>& inside) {
    // The deep flag changes two things: the base colour here and the noise salt below, so deep
    // ground does not repeat the speck pattern of the ground above it.
    const Color4B base = deep ? k.bodyDark : k.body;
    for (int y = static_cast<int>(b.y); y < static_cast<int>(b.bottom()); ++y) {
        for (int x = static_cast<int>(b.x); x < static_cast<int>(b.right()); ++x) {
            // Tests the middle of the pixel, not its corner, so a sloped edge is cut evenly.
            // Pixels that fail are left untouched, which keeps the space above half caps and
            // slopes empty.
            if (!inside(x + 0.5f, y + 0.5f)) {
                continue;
            }
            // Position within the tile, not within the picture. Because the pattern depends on
            // this alone, ground tiles with different ids carry the same texture and their mortar
            // lines or seams continue from one to the next.
            const int lx = x % kTile;
            const int ly = y % kTile;
            Color4B col = base;
            const float n = hash2(lx, ly, static_cast<int>(s) + (deep ? 11 : 0));
            switch (s) {
                case Style::City: {
                    // Concrete blocks: mortar lines every 16 rows, staggered joints.
                    const bool mortar = ly % 16 == 15 || ((ly / 16) % 2 == 0 ? lx == 0 : lx == 16);
                    // The noise moves a pixel at most halfway towards a colour 15% lighter, so the
                    // surface stays calm next to the clearly darker mortar.
                    col = mortar ? darken(base, 0.35f) : mix(base, lighten(base, 0.15f), n * 0.5f);
                    break;
                }
                case Style::Woods:
                    // Three ranges of one noise value: above 0.93 (about 7% of pixels) a pale
                    // speck, below 0.05 (about 5%) a dark one, and otherwise a slight darkening of
                    // the base.
                    col = n > 0.93f ? rgb(150, 130, 100)
                                    : (n < 0.05f ? darken(base, 0.4f)
                                                 : mix(base, darken(base, 0.2f), n * 0.6f));
                    break;
                case Style::Desert: {
                    // Horizontal layers: at 0.55 per row the sine repeats about every 11.4 rows.
                    // Every seventh column is read one row further on, which roughens the layer
                    // edges. The result is scaled from -1..1 to 0..1 because it serves as a mixing
                    // weight.
                    const float band = std::sin((ly + (lx % 7 == 0 ? 1 : 0)) * 0.55f) * 0.5f + 0.5f;
                    col = mix(base, lighten(base, 0.12f), band * 0.6f + n * 0.2f);
                    break;
                }
                case Style::Lab: {
                    // A one pixel frame around a 32 pixel tile. Two tiles side by side therefore
                    // show a seam two pixels wide.
                    const bool seam = lx == 0 || ly == 0 || lx == 31 || ly == 31;
                    // Four rivets, one near each corner, where columns 4 and 27 meet rows 4 and
                    // 27.
                    const bool rivet = (lx == 4 || lx == 27) && (ly == 4 || ly == 27);
                    col = seam ? darken(base, 0.4f)
                               : (rivet ? lighten(base, 0.5f)
                                        : mix(base, lighten(base, 0.1f), n * 0.4f));
                    break;
                }
            }
            c.blend(x, y, col, 1.0f);
        }
    }
}

// The cap band that tops the ground along a surface line.
void capBand(Canvas& c, Style s, const Look& k, float x0, float y0, float x1, float y1,
             float thick) {
    // The thickness is measured straight down, not at right angles to the line, so the band's ends
    // are vertical and meet the band of the next tile on a slope too.
    const std::vector<Vec> band = {{x0, y0}, {x1, y1}, {x1, y1 + thick}, {x0, y0 + thick}};
    // The gradient runs from the higher end of the line to the lower end plus the thickness, so it
    // covers the whole band when the two ends differ in height.
    c.polygon(band, Paint::vertical(std::min(y0, y1), std::max(y0, y1) + thick,
                                    lighten(k.top, 0.1f), k.topDark));
    switch (s) {
        case Style::Woods:
            // Grass blades over the band.
            for (float x = x0 + 2; x < x1; x += 5) {
                // Share of the way from the left end to the right end, used to find the surface
                // height at x. It divides by the width, so x1 must be greater than x0.
                const float t = (x - x0) / (x1 - x0);
                const float y = y0 + (y1 - y0) * t;
                c.line({x, y + 2}, {x + 1.5f, y - 4}, 1.6f, lighten(k.top, 0.2f));
            }
            break;
        case Style::Lab:
            for (float x = x0 - 8; x < x1; x += 8) {
                const float t = (x - x0) / (x1 - x0);
                const float y = y0 + (y1 - y0) * t;
                c.polygon({{x, y + thick}, {x + 4, y + thick}, {x + 8, y}, {x + 4, y}},
                          rgb(30, 30, 36));
            }
            c.line({x0, y0}, {x1, y1}, 1.5f, lighten(k.top, 0.4f));
            break;
        case Style::City:
            c.line({x0, y0 + 1}, {x1, y1 + 1}, 1.5f, lighten(k.top, 0.35f));
            break;
        case Style::Desert:
            c.line({x0, y0 + thick}, {x1, y1 + thick}, 1.2f, darken(k.topDark, 0.2f));
            break;
    }
    // Drawn after the style details so the dark surface line stays unbroken over blades and
    // stripes.
    c.line({x0, y0}, {x1, y1}, 1.6f, kOutline);
}

// Dark side outline of an open ground edge.
void sideEdge(Canvas& c, Box b, bool left, float fromY) {
    // The strip lies inside the tile on either side, three pixels wide, so it never touches the
    // neighbouring tile in the picture.
    const float x = left ? b.x : b.right() - 3;
    // The start height lets half caps begin the edge at their lowered surface instead of drawing
    // it through the empty upper half.
    c.rect({x, fromY, 3, b.bottom() - fromY}, withAlpha(kOutline, 220));
}

// Each ground kind has five variants with consecutive ids, and the two tables say which sides are
// open: 0 is the left end, 1 and 2 are middles, 3 is the right end and 4 stands alone with both
// sides open. In each tile the texture goes down first, then the cap, then the side edges, since
// each one partly covers the one before.
void drawGround(Canvas& c, Style s, const Look& k) {
    const bool lefts[5] = {true, false, false, false, true};
    const bool rights[5] = {false, false, false, true, true};
    for (int e = 0; e < 5; ++e) {
        // Full cap.
        Box b = tileBox(tile::kCap + e);
        groundTexture(c, s, k, b, false, [](float, float) { return true; });
        // The surface sits one pixel below the tile's top so the outline stroke, which is centred
        // on it, has room inside the tile.
        capBand(c, s, k, b.x, b.y + 1, b.right(), b.y + 1, 9);
        if (lefts[e])
            sideEdge(c, b, true, b.y);
        if (rights[e])
            sideEdge(c, b, false, b.y);
        if (e == kMiddle2)
            c.circle(b.x + 20, b.y + 22, 2.5f, withAlpha(darken(k.body, 0.4f), 160));
        // Half cap: the same, 16 pixels lower.
        b = tileBox(tile::kHalfCap + e);
        // Fills from 16 pixels down, while the cap line below starts one pixel lower, as it does
        // on the full cap.
        groundTexture(c, s, k, b, false, [b](float, float y) { return y >= b.y + 16; });
        capBand(c, s, k, b.x, b.y + 17, b.right(), b.y + 17, 8);
        if (lefts[e])
            sideEdge(c, b, true, b.y + 16);
        if (rights[e])
            sideEdge(c, b, false, b.y + 16);
        // Body.
        b = tileBox(tile::kBody + e);
        groundTexture(c, s, k, b, false, [](float, float) { return true; });
        if (e == kMiddle2)
            c.ellipse(b.x + 10, b.y + 18, 4, 2.5f, withAlpha(darken(k.body, 0.45f), 150));
        if (lefts[e])
            sideEdge(c, b, true, b.y);
        if (rights[e])
            sideEdge(c, b, false, b.y);
    }
    // Slopes: the surface line runs from the lower left to the upper right.
    const int slopes[2] = {tile::kSlopeLow, tile::kSlopeHigh};
    // The two slope tiles form one ramp. The first climbs from the tile's bottom to half height,
    // the second from half height to the top, so they join at b.y + 16 when placed side by side.
    for (int i = 0; i < 2; ++i) {
        const Box b = tileBox(slopes[i]);
        const float yl = i == 0 ? b.bottom() : b.y + 16;  // surface at the left edge
        const float yr = i == 0 ? b.y + 16 : b.y;
        // The same straight line that capBand follows. In the middle of the first slope tile t is
        // 0.5, so with 32 pixel tiles ground starts 24 pixels below the tile's top, halfway
        // between 32 and 16.
        groundTexture(c, s, k, b, false, [=](float x, float y) {
            const float t = (x - b.x) / kTile;
            return y >= yl + (yr - yl) * t;
        });
        capBand(c, s, k, b.x, yl, b.right(), yr, 8);
    }
    for (int d = 0; d < 2; ++d) {
        const Box b = tileBox(tile::kDeep + d);
        groundTexture(c, s, k, b, true, [](float, float) { return true; });
        if (d == 1)
            c.circle(b.x + 12, b.y + 12, 3, withAlpha(lighten(k.bodyDark, 0.25f), 140));
    }
}

// Four variants in id order: left end, middle, right end, and a single block open on both sides.
// Each block top has a body tile with the same variant number for blocks thicker than one tile.
void drawBlocks(Canvas& c, Style s, const Look& k) {
    const bool lefts[4] = {true, false, false, true};
    const bool rights[4] = {false, false, true, true};
    for (int e = 0; e < 4; ++e) {
        const Box top = tileBox(tile::kBlockTop + e);
        const Box body = tileBox(tile::kBlockBody + e);
        // Open ends are drawn two pixels in, while joined ends reach the tile border so that
        // neighbours touch without a gap.
        const float x0 = top.x + (lefts[e] ? 2 : 0);
        const float x1 = top.right() - (rights[e] ? 2 : 0);
        switch (s) {
            case Style::City: {
                // A steel girder: flanges and a web with holes.
                c.rect({x0, top.y + 2, x1 - x0, 8},
                       Paint::vertical(top.y, top.y + 10, lighten(k.block, 0.2f), k.block),
                       kOutline, 1.5f);
                c.rect({x0, top.y + 22, x1 - x0, 8}, k.blockDark, kOutline, 1.5f);
                // The web fills rows 10 to 22 between the two flanges and is set in by three
                // pixels at each end.
                c.rect({x0 + 3, top.y + 10, x1 - x0 - 6, 12}, darken(k.block, 0.2f));
                c.circle(top.cx(), top.y + 16, 3.5f, rgb(30, 24, 30));
                break;
            }
            case Style::Woods:
                c.roundRect({x0, top.y + 3, x1 - x0, 14}, 4,
                            Paint::vertical(top.y, top.y + 17, lighten(k.block, 0.2f), k.block),
                            kOutline, 1.5f);
                c.line({x0 + 2, top.y + 10}, {x1 - 2, top.y + 10}, 1.0f, k.blockDark);
                c.roundRect({x0 + 1, top.y + 17, x1 - x0 - 2, 13}, 3, k.blockDark, kOutline, 1.5f);
                break;
            case Style::Desert:
                c.rect({x0, top.y + 2, x1 - x0, 28},
                       Paint::vertical(top.y, top.bottom(), lighten(k.block, 0.15f), k.blockDark),
                       kOutline, 2);
                c.circle(top.x + 8, top.y + 9, 2, rgb(60, 36, 24));
                c.circle(top.x + 24, top.y + 9, 2, rgb(60, 36, 24));
                // A strip in the same colour as the Desert cap, so the block seems to carry sand
                // on top.
                c.rect({x0 + 2, top.y + 2, x1 - x0 - 4, 4}, withAlpha(rgb(232, 196, 128), 200));
                break;
            case Style::Lab:
                c.rect({x0, top.y + 2, x1 - x0, 10},
                       Paint::vertical(top.y, top.y + 12, lighten(k.block, 0.3f), k.block),
                       kOutline, 1.5f);
                for (float x = x0 + 3; x < x1 - 2; x += 6)
                    c.line({x, top.y + 14}, {x + 4, top.y + 28}, 1.5f, k.blockDark);
                c.line({x0, top.y + 29}, {x1, top.y + 29}, 2, kOutline);
                break;
        }
        // The body below a block top (thicker blocks).
        groundTexture(c, s, k, body, true, [](float, float) { return true; });
        if (lefts[e])
            sideEdge(c, body, true, body.y);
        if (rights[e])
            sideEdge(c, body, false, body.y);
        // A shadow under the block top. It is drawn last so that it also runs over the side edges.
        c.rect({body.x, body.y, kTile, 3}, withAlpha(kOutline, 160));
    }
}

void drawLiquid(Canvas& c, Style s, const Look& k) {
    const Box top = tileBox(tile::kLiquidTop);
    const Box body = tileBox(tile::kLiquid);
    for (int x = 0; x < kTile; ++x) {
        // The surface moves between 6 and 10 pixels below the tile's top. The sine makes exactly
        // two full turns across the tile, so the height after the last column equals that of the
        // first and tiles join without a step.
        const float wave = 8 + 2.0f * std::sin(x * 6.2831853f / kTile * 2);
        c.rect({top.x + x, top.y + wave, 1, kTile - wave}, k.liquid);
        // Full alpha, unlike the liquid itself, so the surface line stays clear against a bright
        // background.
        c.rect({top.x + x, top.y + wave, 1, 2}, withAlpha(lighten(k.liquid, 0.45f), 255));
    }
    // One flat fill in the same translucent colour as the column fill above, so the join between
    // surface and body does not show.
    c.rect(body, k.liquid);
    for (int i = 0; i < 4; ++i) {
        // Each bubble takes its two coordinates from different hash rows, 3 and 7, so they do not
        // fall on a diagonal. Offsets run from 4 to 28 and the radius is at most 2.5, which keeps
        // bubbles inside a 32 pixel tile.
        const float bx = body.x + 4 + hash2(i, 3, static_cast<int>(s)) * 24;
        const float by = body.y + 4 + hash2(i, 7, static_cast<int>(s)) * 24;
        c.circle(bx, by, 1.5f + i % 2, withAlpha(lighten(k.liquid, 0.3f), 150));
    }
}

// Wall and cave each come as a plain tile and a second one with a detail, so a large area can be
// broken up. The plain pattern underneath is built the same way in both, and they can be mixed
// freely.
void drawBackTiles(Canvas& c, Style s, const Look& k) {
    for (int v = 0; v < 2; ++v) {
        const Box b = tileBox(tile::kBackWall + v);
        c.rect(b, k.back);
        for (int y = 0; y < kTile; y += 8) {
            c.rect({b.x, b.y + y + 7, kTile, 1}, darken(k.back, 0.35f));
            // Every other course is shifted by half a brick, 8 of 16 pixels. A 32 pixel tile holds
            // four courses and two bricks in a row, so the bond continues across tile borders.
            const int off = (y / 8) % 2 == 0 ? 0 : 8;
            for (int x = off; x < kTile; x += 16)
                c.rect({b.x + x, b.y + y, 1, 8}, darken(k.back, 0.3f));
        }
        if (v == 1) {
            if (s == Style::City || s == Style::Lab) {
                c.rect({b.x + 8, b.y + 6, 16, 20},
                       s == Style::City ? rgb(236, 190, 90) : rgb(90, 200, 230), kOutline, 2);
                c.rect({b.x + 15, b.y + 6, 2, 20}, kOutline);
            } else {
                c.ellipse(b.x + 16, b.y + 18, 8, 5, darken(k.back, 0.3f));
            }
        }
    }
    const Box wt = tileBox(tile::kBackWallTop);
    // Painting starts partway down, so the space above the ledge stays empty and the background
    // shows there. The ledge is drawn second to cover the wall's raw upper edge.
    c.rect({wt.x, wt.y + 12, kTile, 20}, k.back);
    c.rect({wt.x, wt.y + 10, kTile, 4}, lighten(k.back, 0.2f), kOutline, 1);
    for (int v = 0; v < 2; ++v) {
        const Box b = tileBox(tile::kCave + v);
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                // The salt includes the variant, so the two cave tiles have different grain.
                // Starting at 40 keeps it apart from the salts used for the ground texture.
                const float n = hash2(x, y, 40 + v);
                c.blend(static_cast<int>(b.x) + x, static_cast<int>(b.y) + y,
                        mix(k.cave, lighten(k.cave, 0.12f), n), 1.0f);
            }
        }
        if (v == 1)
            c.ellipse(b.x + 14, b.y + 16, 7, 4, darken(k.cave, 0.4f));
    }
    const Box ct = tileBox(tile::kCaveTop);
    c.rect(ct, k.cave);
    // A darker ceiling along the top with two points hanging down, 16 pixels deep near the left
    // and 18 near the right.
    c.polygon({{ct.x, ct.y},
               {ct.right(), ct.y},
               {ct.right(), ct.y + 10},
               {ct.x + 24, ct.y + 18},
               {ct.x + 14, ct.y + 9},
               {ct.x + 6, ct.y + 16},
               {ct.x, ct.y + 8}},
              darken(k.cave, 0.35f));
    // Pillar and its foot.
    const Box p = tileBox(tile::kPillar);
    // The gradient runs sideways, light to dark, which makes the flat shape look round. The shaft
    // takes the tile's full height so that stacked pillar tiles connect.
    c.rect({p.x + 10, p.y, 12, kTile},
           Paint::linear({p.x + 10, 0}, {p.x + 22, 0},
                         {{0, lighten(k.blockDark, 0.25f)}, {1, darken(k.blockDark, 0.3f)}}),
           kOutline, 1.5f);
    const Box f = tileBox(tile::kPillarFoot);
    // Same position, width and gradient as the pillar above, so the shaft runs on into the foot.
    // It stops six pixels short of the bottom, and the base plate drawn next covers its end.
    c.rect({f.x + 10, f.y, 12, kTile - 6},
           Paint::linear({f.x + 10, 0}, {f.x + 22, 0},
                         {{0, lighten(k.blockDark, 0.25f)}, {1, darken(k.blockDark, 0.3f)}}),
           kOutline, 1.5f);
    c.rect({f.x + 5, f.y + 24, 22, 8}, k.blockDark, kOutline, 1.5f);
    // Door frame wall.
    const Box d = tileBox(tile::kDoorFrame);
    c.rect(d, Paint::vertical(d.y, d.bottom(), lighten(k.blockDark, 0.2f), k.blockDark), kOutline,
           2);
    c.line({d.x + 4, d.y + 16}, {d.right() - 4, d.y + 16}, 2, darken(k.blockDark, 0.4f));
}

// Tufts are measured from the tile's bottom edge, so they stand on the ground tile below, and
// hanging pieces from the top edge, so they attach to the ceiling above. The loop counters vary
// size and position, which gives several variants from one drawing.
void drawSmallFront(Canvas& c, Style s, const Look& k) {
    for (int i = 0; i < 4; ++i) {
        const Box b = tileBox(tile::kTuft + i);
        const float base = b.bottom();
        switch (s) {
            case Style::Woods:
                for (int j = 0; j < 5; ++j) {
                    const float x = b.x + 4 + j * 6 + i;
                    // The remainder gives uneven blade heights from 10 to 17. For variant 1, blade
                    // 2 gets 8 % 8 = 0 and is 10 high, while blade 3 gets 11 % 8 = 3 and is 13
                    // high. Odd blades lean right, even ones left.
                    c.line({x, base}, {x + (j % 2 ? 3.0f : -3.0f), base - 10 - (j * 3 + i * 2) % 8},
                           2.0f, lighten(k.top, 0.1f * j));
                }
                break;
            case Style::City:
                c.polygon({{b.x + 4, base},
                           {b.x + 10, base - 6 - i},
                           {b.x + 16, base - 3},
                           {b.x + 24, base - 8},
                           {b.x + 30, base}},
                          rgb(110, 106, 104), kOutline, 1.5f);
                break;
            case Style::Desert:
                c.ellipse(b.x + 16, base - 3, 12 - i, 4, rgb(220, 180, 110), kOutline, 1.2f);
                if (i % 2)
                    c.line({b.x + 10, base - 4}, {b.x + 22, base - 9}, 2, rgb(240, 236, 220));
                break;
            case Style::Lab:
                // Height and top move together, so the box grows upwards while its bottom stays on
                // the ground: 8 pixels high for variant 0 and 14 for variant 3.
                c.rect({b.x + 6, base - 8 - i * 2, 20, 8.0f + i * 2}, rgb(60, 64, 80), kOutline,
                       1.5f);
                c.rect({b.x + 9, base - 6 - i * 2, 5, 2},
                       i % 2 ? rgb(90, 230, 255) : rgb(250, 90, 80));
                break;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const Box b = tileBox(tile::kHanging + i);
        switch (s) {
            case Style::Woods:
                // The stem ends exactly at the centre of the circle drawn next; a change to one
                // end point must be made in both.
                c.line({b.x + 8 + i * 6, b.y}, {b.x + 10 + i * 5, b.y + 18 + i * 4}, 2.5f,
                       rgb(70, 110, 50));
                c.circle(b.x + 10 + i * 5, b.y + 18 + i * 4, 3, rgb(90, 140, 60));
                break;
            case Style::Lab:
                c.line({b.x + 6, b.y}, {b.x + 6, b.y + 14 + i * 5}, 2, rgb(40, 40, 50));
                c.circle(b.x + 6, b.y + 16 + i * 5, 3, rgb(90, 230, 255));
                break;
            default:
                // City and Desert share this cable, fixed at both sides of the tile and sagging
                // 10, 16 or 22 pixels in the middle.
                c.line({b.x + 4, b.y}, {b.x + 16, b.y + 10 + i * 6}, 1.5f, kOutline);
                c.line({b.x + 16, b.y + 10 + i * 6}, {b.x + 28, b.y}, 1.5f, kOutline);
                break;
        }
    }
}

// ---- props and scenery -------------------------------------------------------------------

Box stampBox(const Stamp& st) {
    // Turns a stamp's tile units into pixels. With 32 pixel tiles the first big stamp, 4 by 8
    // tiles at row 6, becomes 128 by 256 pixels starting at y = 192.
    return {static_cast<float>(st.column * kTile), static_cast<float>(st.row * kTile),
            static_cast<float>(st.width * kTile), static_cast<float>(st.height * kTile)};
}

// The gradient follows the box passed in, normally the whole stamp, not the shape being painted.
// Parts of one prop at the same height therefore get the same light.
Paint shade(Box b, Color4B c) {
    return Paint::vertical(b.y, b.bottom(), lighten(c, 0.2f), darken(c, 0.15f));
}

// Draws whole windows only: a row or column that would stick out of the box is dropped. The size
// plus the gap must be above zero or the loops would not end.
void windows(Canvas& c, Box b, Color4B lit, float w, float h, float gap, int salt) {
    int n = 0;
    for (float y = b.y; y + h <= b.bottom(); y += h + gap) {
        for (float x = b.x; x + w <= b.right(); x += w + gap) {
            // The counter goes up for each window, lit or not, so the pattern depends on the order
            // and the salt and not on the position. A little over half of the windows are lit.
            const bool on = hash2(n++, salt, 3) > 0.45f;
            c.rect({x, y, w, h}, on ? lit : rgb(30, 30, 40));
        }
    }
}

// The index is used directly, without the wrap that propStamp applies, so it must lie within the
// table. An index has the same stamp size in all styles, and a new drawing must fit that size or
// it spills into its neighbours. Prop colours are fixed here, which is why the style's colours are
// not used.
void drawProp(Canvas& c, Style s, const Look&, int index) {
    const Box b = stampBox(kProps[static_cast<std::size_t>(index)]);
    const float g = b.bottom();  // the ground line
    switch (s) {
        case Style::City:
            switch (index) {
                case 0:
                    c.roundRect({b.x + 6, b.y + 4, 20, 28}, 3, shade(b, rgb(190, 60, 40)), kOutline,
                                2);
                    c.rect({b.x + 6, b.y + 12, 20, 3}, rgb(90, 30, 20));
                    break;  // oil drum
                case 1:
                    c.ellipse(b.cx(), g - 9, 13, 9, shade(b, rgb(40, 44, 52)), kOutline, 2);
                    break;  // trash bag
                case 2:
                    c.polygon({{b.x + 8, g}, {b.cx(), b.y + 6}, {b.right() - 8, g}},
                              rgb(250, 120, 30), kOutline, 2);
                    c.rect({b.x + 11, g - 12, 10, 3}, rgb(250, 250, 250));
                    break;  // cone
                case 3:
                    for (float x = b.x + 4; x < b.right(); x += 12)
                        c.rect({x, b.y + 6, 4, 26}, rgb(140, 140, 150), kOutline, 1.5f);
                    // The rails come after the posts to pass in front of them, and take the full
                    // stamp width so that fences placed side by side connect.
                    c.rect({b.x, b.y + 10, b.w, 4}, rgb(120, 120, 130), kOutline, 1.5f);
                    c.rect({b.x, b.y + 22, b.w, 4}, rgb(120, 120, 130), kOutline, 1.5f);
                    break;  // fence
                case 4:
                    c.rect({b.x + 4, b.y + 24, 28, 40}, shade(b, rgb(170, 120, 60)), kOutline, 2);
                    c.rect({b.x + 30, b.y + 34, 30, 30}, shade(b, rgb(150, 100, 50)), kOutline, 2);
                    c.rect({b.x + 12, b.y + 4, 26, 20}, shade(b, rgb(180, 130, 70)), kOutline, 2);
                    break;  // crates
                case 5:
                    c.roundRect({b.x + 4, b.y + 28, b.w - 8, 26}, 8, shade(b, rgb(70, 110, 150)),
                                kOutline, 2.5f);
                    c.polygon({{b.x + 20, b.y + 30},
                               {b.x + 34, b.y + 10},
                               {b.x + 70, b.y + 10},
                               {b.x + 82, b.y + 30}},
                              rgb(60, 90, 120), kOutline, 2.5f);
                    // The wheel centres are one radius above the ground line, so the wheels rest
                    // on it. They are drawn after the body to cover its lower edge.
                    c.circle(b.x + 22, g - 8, 8, rgb(30, 30, 30), kOutline, 2);
                    c.circle(b.right() - 22, g - 8, 8, rgb(30, 30, 30), kOutline, 2);
                    c.rect({b.x + 40, b.y + 14, 14, 12}, rgb(40, 40, 50));
                    break;  // car wreck
                case 6:
                    c.rect({b.cx() - 2, b.y + 10, 4, b.h - 10}, rgb(70, 70, 80), kOutline, 1.5f);
                    c.roundRect({b.cx() - 10, b.y + 4, 20, 8}, 3, rgb(80, 80, 90), kOutline, 1.5f);
                    // With a radius of 14 around the middle of a 32 pixel wide stamp, the glow
                    // ends before the border and is not cut off when the stamp is placed.
                    art::glow(c, b.cx(), b.y + 14, 14, withAlpha(rgb(255, 200, 110), 140));
                    break;  // lamp
                case 7:
                    c.rect({b.x + 30, b.y + 30, 4, b.h - 30}, rgb(90, 90, 100), kOutline, 1.5f);
                    // The panel reaches down to row 38 and the post starts at row 30, so the
                    // panel, drawn second, hides the post's upper end.
                    c.roundRect({b.x + 6, b.y + 8, 52, 30}, 4, rgb(40, 120, 70), kOutline, 2);
                    c.line({b.x + 14, b.y + 23}, {b.x + 50, b.y + 23}, 3, rgb(240, 240, 240));
                    break;  // sign
                case 8:
                    c.roundRect({b.x + 10, b.y + 20, 12, 44}, 3, rgb(200, 50, 40), kOutline, 2);
                    c.circle(b.cx(), b.y + 20, 7, rgb(210, 60, 50), kOutline, 2);
                    break;  // hydrant
                default:
                    c.polygon({{b.x, g},
                               {b.x + 12, b.y + 30},
                               {b.x + 26, b.y + 22},
                               {b.x + 40, b.y + 34},
                               {b.x + 52, b.y + 40},
                               {b.right(), g}},
                              shade(b, rgb(120, 116, 110)), kOutline, 2);
                    c.rect({b.x + 20, b.y + 40, 18, 4}, rgb(80, 60, 50));
                    break;  // rubble
            }
            break;
        case Style::Woods:
            switch (index) {
                case 0:
                    c.rect({b.x + 6, b.y + 16, 20, 16}, shade(b, rgb(120, 84, 50)), kOutline, 2);
                    c.ellipse(b.cx(), b.y + 16, 10, 4, rgb(190, 150, 100), kOutline, 1.5f);
                    break;  // stump
                case 1:
                    c.rect({b.cx() - 3, b.y + 18, 6, 14}, rgb(230, 220, 200), kOutline, 1.5f);
                    c.ellipse(b.cx(), b.y + 17, 12, 7, rgb(200, 60, 60), kOutline, 2);
                    c.circle(b.cx() - 4, b.y + 15, 2, rgb(250, 240, 240));
                    break;  // mushroom
                case 2:
                    c.ellipse(b.cx(), g - 9, 14, 9, shade(b, rgb(120, 120, 116)), kOutline, 2);
                    break;  // rock
                case 3:
                    c.roundRect({b.x + 2, b.y + 12, b.w - 4, 18}, 9, shade(b, rgb(110, 80, 50)),
                                kOutline, 2);
                    c.ellipse(b.right() - 10, b.y + 21, 6, 8, rgb(180, 140, 90), kOutline, 1.5f);
                    break;  // log
                case 4:
                    c.circle(b.x + 20, b.y + 38, 18, shade(b, rgb(60, 100, 50)), kOutline, 2);
                    c.circle(b.x + 42, b.y + 34, 20, shade(b, rgb(70, 116, 56)), kOutline, 2);
                    break;  // bush
                case 5:
                    c.roundRect({b.x + 4, b.y + 38, b.w - 8, 20}, 10, shade(b, rgb(96, 70, 46)),
                                kOutline, 2);
                    c.line({b.x + 60, b.y + 40}, {b.x + 76, b.y + 14}, 4, rgb(96, 70, 46));
                    c.line({b.x + 30, b.y + 40}, {b.x + 22, b.y + 20}, 3, rgb(96, 70, 46));
                    break;  // fallen tree
                case 6:
                    c.line({b.cx(), g}, {b.cx() + 2, b.y + 10}, 4, rgb(80, 60, 44));
                    c.line({b.cx() + 1, b.y + 40}, {b.cx() + 12, b.y + 26}, 2.5f, rgb(80, 60, 44));
                    c.line({b.cx(), b.y + 30}, {b.cx() - 11, b.y + 16}, 2.5f, rgb(80, 60, 44));
                    break;  // sapling
                case 7:
                    c.roundRect({b.x + 14, b.y + 30, 36, 66}, 16, shade(b, rgb(130, 130, 140)),
                                kOutline, 2.5f);
                    c.line({b.x + 24, b.y + 50}, {b.x + 40, b.y + 50}, 3, rgb(70, 70, 80));
                    c.line({b.x + 32, b.y + 42}, {b.x + 32, b.y + 64}, 3, rgb(70, 70, 80));
                    break;  // gravestone
                case 8:
                    // The blades fan out: their feet are 4 pixels apart and their tips 5. The
                    // remainder repeats three tip heights, 8, 18 and 28 pixels below the stamp's
                    // top.
                    for (int j = 0; j < 6; ++j)
                        c.line({b.x + 6 + j * 4.0f, g},
                               {b.x + 4 + j * 5.0f, b.y + 8 + (j % 3) * 10}, 2, rgb(110, 150, 70));
                    break;  // tall grass
                default:
                    c.ellipse(b.cx(), g - 22, 30, 22, shade(b, rgb(110, 112, 108)), kOutline, 2.5f);
                    c.ellipse(b.cx() - 8, g - 32, 10, 5, withAlpha(rgb(110, 150, 80), 200));
                    break;  // mossy boulder
            }
            break;
        case Style::Desert:
            switch (index) {
                case 0:
                    c.circle(b.cx(), g - 12, 10, rgb(236, 226, 200), kOutline, 2);
                    c.circle(b.cx() - 4, g - 13, 2.5f, kOutline);
                    c.circle(b.cx() + 4, g - 13, 2.5f, kOutline);
                    break;  // skull
                case 1:
                    c.ellipse(b.cx(), g - 8, 13, 8, shade(b, rgb(150, 100, 70)), kOutline, 2);
                    break;  // rock
                case 2:
                    c.circle(b.cx(), g - 12, 11, rgb(40, 40, 40), kOutline, 2);
                    // A filled disc and not a real hole, so the background does not show through
                    // the middle.
                    c.circle(b.cx(), g - 12, 5, rgb(160, 120, 80));
                    break;  // tire
                case 3:
                    c.line({b.x + 6, g - 6}, {b.right() - 6, g - 12}, 5, rgb(236, 226, 200));
                    c.circle(b.x + 8, g - 6, 4, rgb(236, 226, 200));
                    c.circle(b.right() - 8, g - 12, 4, rgb(236, 226, 200));
                    break;  // bone
                case 4:
                    c.roundRect({b.x + 10, b.y + 12, 22, 52}, 4, shade(b, rgb(120, 70, 40)),
                                kOutline, 2);
                    c.roundRect({b.x + 34, b.y + 30, 22, 34}, 4, shade(b, rgb(140, 80, 40)),
                                kOutline, 2);
                    break;  // rusty barrels
                case 5:
                    c.roundRect({b.x + 6, b.y + 26, b.w - 12, 30}, 6, shade(b, rgb(110, 100, 70)),
                                kOutline, 2.5f);
                    c.rect({b.x + 30, b.y + 12, 30, 16}, rgb(100, 90, 64), kOutline, 2);
                    c.line({b.x + 58, b.y + 18}, {b.right() - 4, b.y + 10}, 4, rgb(80, 70, 50));
                    break;  // tank wreck
                case 6:
                    c.line({b.cx(), g}, {b.cx(), b.y + 8}, 3, rgb(110, 80, 50));
                    c.rect({b.x + 4, b.y + 10, 24, 12}, rgb(180, 140, 90), kOutline, 1.5f);
                    break;  // signpost
                case 7:
                    c.roundRect({b.x + 20, b.y + 10, 22, 86}, 10, shade(b, rgb(120, 150, 80)),
                                kOutline, 2.5f);
                    c.roundRect({b.x + 4, b.y + 36, 16, 30}, 7, shade(b, rgb(120, 150, 80)),
                                kOutline, 2);
                    c.roundRect({b.x + 44, b.y + 26, 16, 30}, 7, shade(b, rgb(120, 150, 80)),
                                kOutline, 2);
                    break;  // dry cactus
                case 8:
                    c.polygon({{b.x + 4, g}, {b.x + 16, b.y + 6}, {b.x + 28, g}},
                              shade(b, rgb(160, 110, 70)), kOutline, 2);
                    break;  // rock spire
                default:
                    c.polygon(
                        {{b.x, g}, {b.x + 20, b.y + 20}, {b.x + 44, b.y + 28}, {b.right(), g}},
                        shade(b, rgb(190, 150, 100)), kOutline, 2);
                    break;  // dune rock
            }
            break;
        case Style::Lab:
            switch (index) {
                case 0:
                    c.roundRect({b.x + 8, b.y + 4, 16, 28}, 6, shade(b, rgb(90, 200, 90)), kOutline,
                                2);
                    c.rect({b.x + 8, b.y + 14, 16, 4}, rgb(250, 220, 60));
                    break;  // canister
                case 1:
                    c.rect({b.x + 4, b.y + 10, 24, 22}, shade(b, rgb(110, 116, 130)), kOutline, 2);
                    c.line({b.x + 4, b.y + 10}, {b.x + 28, b.y + 32}, 1.5f, kOutline);
                    break;  // metal box
                case 2:
                    c.rect({b.x + 4, b.y + 16, 24, 16}, rgb(70, 74, 90), kOutline, 2);
                    for (int j = 0; j < 3; ++j) {
                        c.rect({b.x + 8, b.y + 19 + j * 4.0f, 16, 2}, rgb(30, 30, 36));
                    }
                    break;  // vent
                case 3:
                    c.rect({b.x, b.y + 14, b.w, 8}, rgb(120, 124, 140), kOutline, 1.5f);
                    c.rect({b.x + 10, b.y + 10, 8, 16}, rgb(100, 104, 120), kOutline, 1.5f);
                    c.rect({b.x + 44, b.y + 10, 8, 16}, rgb(100, 104, 120), kOutline, 1.5f);
                    break;  // pipe
                case 4:
                    c.rect({b.x + 4, b.y + 14, b.w - 8, 50}, shade(b, rgb(60, 64, 84)), kOutline,
                           2);
                    c.rect({b.x + 12, b.y + 22, 40, 18}, rgb(40, 120, 140), kOutline, 1.5f);
                    c.circle(b.x + 18, b.y + 50, 3, rgb(250, 80, 60));
                    c.circle(b.x + 28, b.y + 50, 3, rgb(80, 250, 120));
                    break;  // console
                case 5:
                    c.rect({b.x + 6, b.y + 26, b.w - 12, 6}, rgb(140, 144, 160), kOutline, 2);
                    c.rect({b.x + 10, b.y + 32, 4, 32}, rgb(90, 94, 110));
                    c.rect({b.right() - 14, b.y + 32, 4, 32}, rgb(90, 94, 110));
                    // The jar's bottom is at row 8 + 18 = 26, exactly where the table top begins,
                    // so it stands on the table. Its alpha is below 255 to look like glass.
                    c.roundRect({b.x + 30, b.y + 8, 14, 18}, 5, withAlpha(rgb(120, 240, 200), 200),
                                kOutline, 1.5f);
                    break;  // lab table
                case 6:
                    c.roundRect({b.x + 6, b.y + 6, 20, b.h - 6}, 8,
                                withAlpha(rgb(110, 230, 200), 170), kOutline, 2);
                    c.rect({b.x + 4, b.bottom() - 10, 24, 10}, rgb(80, 84, 100), kOutline, 1.5f);
                    break;  // specimen tube
                case 7:
                    c.rect({b.x + 4, b.y + 10, b.w - 8, b.h - 10}, shade(b, rgb(50, 54, 70)),
                           kOutline, 2);
                    for (int j = 0; j < 6; ++j) {
                        c.rect({b.x + 10, b.y + 18 + j * 12.0f, b.w - 20, 6},
                               j % 2 ? rgb(90, 230, 255) : rgb(40, 44, 56));
                    }
                    break;  // server rack
                case 8:
                    c.rect({b.x + 12, b.y + 6, 8, b.h - 6}, rgb(250, 200, 40), kOutline, 2);
                    // Slanted stripes every 12 rows, each falling 6 pixels across the post. On a
                    // 64 pixel high stamp the last starts at row 58 and ends exactly at the
                    // bottom.
                    for (float y = b.y + 10; y < b.bottom(); y += 12) {
                        c.line({b.x + 12, y}, {b.x + 20, y + 6}, 3, kOutline);
                    }
                    break;  // hazard post
                default:
                    c.circle(b.cx(), b.y + 30, 26, shade(b, rgb(100, 110, 130)), kOutline, 2.5f);
                    c.rect({b.x + 10, g - 10, b.w - 20, 10}, rgb(70, 74, 90), kOutline, 2);
                    break;  // tank
            }
            break;
    }
}

// The special pieces are tested first and leave the switch with their own break; the indexes that
// remain share one general drawing per style. As with drawProp, the index must lie within the
// table and the drawing should suit that stamp's size.
void drawBig(Canvas& c, Style s, const Look& k, int index) {
    const Box b = stampBox(kBigs[static_cast<std::size_t>(index)]);
    const float g = b.bottom();
    // The wall colour pulled 30% towards a dark blue, for thin structures that should look far
    // away.
    const Color4B far = mix(k.back, rgb(40, 40, 60), 0.3f);
    switch (s) {
        case Style::City: {
            const Color4B wall = index % 2 ? rgb(96, 80, 86) : rgb(80, 84, 104);
            if (index == 4) {  // water tower
                c.rect({b.x + 20, b.y + 60, 6, 68}, far);
                c.rect({b.right() - 26, b.y + 60, 6, 68}, far);
                // The tank is drawn after the legs and reaches four pixels below their upper ends,
                // so it hides where they start.
                c.roundRect({b.x + 8, b.y + 8, b.w - 16, 56}, 10, shade(b, rgb(120, 90, 70)),
                            kOutline, 2);
                break;
            }
            if (index == 5) {  // wrecked bus
                c.roundRect({b.x + 4, b.y + 20, b.w - 8, 64}, 10, shade(b, rgb(200, 160, 50)),
                            kOutline, 2.5f);
                windows(c, {b.x + 16, b.y + 30, b.w - 32, 20}, rgb(60, 70, 90), 18, 18, 6, 5);
                c.circle(b.x + 30, g - 10, 10, rgb(30, 30, 30), kOutline, 2);
                c.circle(b.right() - 30, g - 10, 10, rgb(30, 30, 30), kOutline, 2);
                break;
            }
            if (index == 6) {  // pylon
                c.line({b.x + 8, g}, {b.cx(), b.y + 6}, 3, far);
                c.line({b.right() - 8, g}, {b.cx(), b.y + 6}, 3, far);
                for (float y = b.y + 30; y < g; y += 30)
                    c.line({b.x + 10, y}, {b.right() - 10, y + 20}, 2, far);
                break;
            }
            if (index == 7) {  // collapsed bridge
                c.rect({b.x, b.y + 30, b.w * 0.6f, 16}, shade(b, rgb(110, 110, 120)), kOutline, 2);
                // The fallen piece starts at the same edge as the intact deck, rows 30 to 46 at
                // 60% of the width, and drops 60 pixels towards the right while staying 16 pixels
                // thick.
                c.polygon({{b.x + b.w * 0.6f, b.y + 30},
                           {b.right(), b.y + 90},
                           {b.right(), b.y + 106},
                           {b.x + b.w * 0.6f, b.y + 46}},
                          rgb(100, 100, 110), kOutline, 2);
                c.rect({b.x + 20, b.y + 46, 16, 82}, rgb(90, 90, 100), kOutline, 2);
                break;
            }
            // Buildings with windows; the ruined one has a broken top.
            std::vector<Vec> outline = {
                {b.x + 2, g}, {b.x + 2, b.y + 6}, {b.right() - 2, b.y + 6}, {b.right() - 2, g}};
            if (index == 3)
                outline = {{b.x + 2, g},         {b.x + 2, b.y + 20},   {b.x + 40, b.y + 6},
                           {b.x + 70, b.y + 40}, {b.x + 100, b.y + 26}, {b.right() - 2, b.y + 50},
                           {b.right() - 2, g}};
            c.polygon(outline, shade(b, wall), kOutline, 2.5f);
            // The index is the salt, so each building has its own pattern of lights. On the first
            // stamp the box is 104 by 196 pixels, and steps of 20 and 24 give 5 columns and 8
            // rows, 40 windows.
            windows(c, {b.x + 12, b.y + 30, b.w - 24, b.h - 60}, rgb(240, 200, 110), 12, 16, 8,
                    index);
            break;
        }
        case Style::Woods: {
            const Color4B bark = rgb(74, 58, 46);
            if (index == 5 || index == 7) {  // rocks / hill
                // The ellipse is centred on the ground line, so its upper half forms the hill
                // within the stamp.
                c.ellipse(b.cx(), g, b.w / 2 - 4, b.h - 10, shade(b, rgb(90, 96, 86)), kOutline,
                          2.5f);
                c.ellipse(b.cx() - 20, g - b.h * 0.6f, 20, 8, withAlpha(rgb(90, 130, 70), 200));
                break;
            }
            if (index == 4) {  // cabin
                c.rect({b.x + 6, b.y + 50, b.w - 12, 78}, shade(b, rgb(110, 80, 56)), kOutline, 2);
                c.polygon({{b.x, b.y + 54}, {b.cx(), b.y + 8}, {b.right(), b.y + 54}},
                          rgb(80, 50, 40), kOutline, 2);
                c.rect({b.cx() - 10, b.y + 80, 20, 48}, rgb(50, 34, 24), kOutline, 1.5f);
                break;
            }
            // Dead trees: a trunk with bare branches.
            const float tx = b.cx();
            c.polygon({{tx - 12, g}, {tx - 5, b.y + 30}, {tx + 5, b.y + 30}, {tx + 12, g}},
                      shade(b, bark), kOutline, 2.5f);
            for (int j = 0; j < 5; ++j) {
                // Spreads five branches evenly over the height less 70 pixels. A 256 pixel tall
                // stamp gives a spacing of 37.2, so the first two start from rows 30 and 67.2.
                // Sides alternate, and higher branches are thicker than lower ones.
                const float y = b.y + 30 + j * (b.h - 70) / 5.0f;
                const float dir = j % 2 ? 1.0f : -1.0f;
                c.line({tx, y + 10}, {tx + dir * (b.w * 0.42f), y - 10}, 4.0f - j * 0.4f, bark);
                // The twig begins on the branch: 30% out on a branch that reaches 42% and rises 20
                // pixels, the height is close to y - 4. If the branch's slope or length changes,
                // this start point must follow.
                c.line({tx + dir * b.w * 0.3f, y - 4}, {tx + dir * b.w * 0.36f, y - 24}, 2.5f,
                       bark);
            }
            c.circle(tx + 20, b.y + 40, 14, withAlpha(rgb(80, 110, 60), 150));
            break;
        }
        case Style::Desert: {
            const Color4B rock = rgb(186, 118, 72);
            if (index == 0 || index == 3) {  // mesa / butte
                c.polygon({{b.x + 2, g},
                           {b.x + 16, b.y + 20},
                           {b.right() - 16, b.y + 14},
                           {b.right() - 2, g}},
                          shade(b, rock), kOutline, 2.5f);
                for (float y = b.y + 40; y < g; y += 24)
                    c.line({b.x + 14, y}, {b.right() - 14, y}, 2, darken(rock, 0.2f));
                break;
            }
            if (index == 1) {  // rock arch
                // The opening is cut out of the shape itself and not painted over, so the
                // background stays visible through the arch. The cutting ellipse is centred on the
                // ground line; on this 160 by 224 stamp the opening is 96 pixels wide and about
                // 123 high.
                c.shape(sdf::subtract(sdf::roundRect(b.x + 4, b.y + 10, b.w - 8, b.h - 10, 30),
                                      sdf::ellipse(b.cx(), g, b.w * 0.3f, b.h * 0.55f)),
                        b, shade(b, rock), kOutline, 2.5f);
                break;
            }
            if (index == 2 || index == 6) {  // oil derrick / windmill
                c.line({b.x + 6, g}, {b.cx(), b.y + 10}, 3, rgb(90, 60, 40));
                c.line({b.right() - 6, g}, {b.cx(), b.y + 10}, 3, rgb(90, 60, 40));
                for (float y = b.y + 30; y < g; y += 26)
                    c.line({b.x + 12, y}, {b.right() - 12, y + 16}, 2, rgb(90, 60, 40));
                if (index == 6)
                    c.circle(b.cx(), b.y + 12, 12, withAlpha(rgb(200, 170, 120), 200), kOutline, 2);
                break;
            }
            if (index == 5) {  // wrecked tank
                c.roundRect({b.x + 6, b.y + 40, b.w - 12, 44}, 12, shade(b, rgb(120, 110, 80)),
                            kOutline, 2.5f);
                c.rect({b.x + 50, b.y + 20, 50, 24}, rgb(110, 100, 72), kOutline, 2);
                c.line({b.x + 98, b.y + 30}, {b.right() - 6, b.y + 16}, 6, rgb(90, 80, 60));
                break;
            }
            // The peaks are placed as shares of the width because stamps 4 and 7, 96 and 192
            // pixels wide, both come through here.
            c.polygon({{b.x, g},
                       {b.x + b.w * 0.3f, b.y + 20},
                       {b.x + b.w * 0.55f, b.y + 40},
                       {b.x + b.w * 0.8f, b.y + 10},
                       {b.right(), g}},
                      shade(b, rock), kOutline, 2.5f);
            break;
        }
        case Style::Lab: {
            const Color4B metal = rgb(84, 90, 116);
            if (index == 2 || index == 6) {  // pipe towers
                c.rect({b.x + 8, b.y + 4, b.w - 16, b.h - 4},
                       Paint::linear({b.x + 8, 0}, {b.right() - 8, 0},
                                     {{0, lighten(metal, 0.3f)}, {1, darken(metal, 0.3f)}}),
                       kOutline, 2);
                for (float y = b.y + 20; y < g; y += 40)
                    c.rect({b.x + 4, y, b.w - 8, 8}, darken(metal, 0.2f), kOutline, 1.5f);
                break;
            }
            if (index == 1 || index == 4) {  // specimen tanks
                // The order matters: the translucent tank first, the dark shape over it, and the
                // base last, which overlaps the tank's lower end by four pixels.
                c.roundRect({b.x + 10, b.y + 10, b.w - 20, b.h - 30}, 20,
                            withAlpha(rgb(100, 230, 200), 150), kOutline, 2.5f);
                c.ellipse(b.cx(), b.cy(), b.w * 0.18f, b.h * 0.18f,
                          withAlpha(rgb(40, 80, 60), 200));
                c.rect({b.x + 4, g - 24, b.w - 8, 24}, shade(b, metal), kOutline, 2);
                break;
            }
            c.rect({b.x + 4, b.y + 14, b.w - 8, b.h - 14}, shade(b, metal), kOutline, 2.5f);
            // The offset of 9 keeps these light patterns apart from those of the City buildings,
            // which use the bare index.
            windows(c, {b.x + 16, b.y + 28, b.w - 32, b.h - 56}, rgb(90, 230, 255), 14, 8, 8,
                    index + 9);
            break;
        }
    }
}

}  // namespace

// These words are both the names styleFromName accepts and a part of the tileset file names, so
// changing one changes what it matches and where the files are expected.
const char* styleName(Style s) {
    switch (s) {
        case Style::City:
            return "city";
        case Style::Woods:
            return "woods";
        case Style::Desert:
            return "desert";
        case Style::Lab:
            return "lab";
    }
    return "city";
}

// Tries each style value from 0 up and compares with its name, so the enum values must run without
// gaps. The match is exact, including upper and lower case. On failure it returns false and leaves
// out unchanged.
bool styleFromName(const std::string& name, Style& out) {
    for (int i = 0; i < kStyleCount; ++i) {
        if (name == styleName(static_cast<Style>(i))) {
            out = static_cast<Style>(i);
            return true;
        }
    }
    return false;
}

// For Woods this gives "Tile/tiles_woods.png". The tileset description below uses the same stem,
// and the two should change together.
std::string tilesetPicture(Style s) {
    return std::string("Tile/tiles_") + styleName(s) + ".png";
}
std::string tilesetFile(Style s) {
    return std::string("Tile/tiles_") + styleName(s) + ".tsx";
}

// An index past the end starts over, so with the ten stamps listed above 12 gives stamp 2. The
// index must not be negative, because the remainder would be negative too and become a huge
// position.
const Stamp& propStamp(int index) {
    return kProps[static_cast<std::size_t>(index % kPropCount)];
}
// Wraps like propStamp: with eight stamps, 9 gives stamp 1. The same rule against negative indexes
// holds.
const Stamp& bigStamp(int index) {
    return kBigs[static_cast<std::size_t>(index % kBigCount)];
}

// All painters work on one canvas and address it by tile id or stamp, so a picture too small for
// the highest id or the lowest stamp would lose those drawings. The loops stay within the table
// sizes, which is what drawProp and drawBig rely on.
engine::Image drawTileset(Style s) {
    Canvas c(kTilesetColumns * kTile, kTilesetRows * kTile);
    const Look k = lookOf(s);
    drawGround(c, s, k);
    drawBlocks(c, s, k);
    drawLiquid(c, s, k);
    drawBackTiles(c, s, k);
    drawSmallFront(c, s, k);
    for (int i = 0; i < kPropCount; ++i) {
        drawProp(c, s, k, i);
    }
    for (int i = 0; i < kBigCount; ++i) {
        drawBig(c, s, k, i);
    }
    return c.image();
}

// Variant 1 is the nearer layer, with more but smaller shapes; any other value gives the far one.
// Everything is drawn in a single tone, so overlapping shapes melt into one skyline.
engine::Image drawPanorama(Style s, int variant) {
    constexpr int kW = 1600;
    constexpr int kH = 480;
    Canvas c(kW, kH);
    const Look k = lookOf(s);
    const int world = static_cast<int>(s);
    // Far silhouettes take the sky's colour; the second variant is nearer and darker.
    const Color4B tone = variant == 1 ? mix(art::skyBottom(world), k.back, 0.55f)
                                      : mix(art::skyTop(world), k.cave, 0.5f);
    // Each style and variant has its own seed, for example 7021 for style value 2 and variant 1,
    // so the same picture comes out each time. Variants must stay below 10 or their seeds would
    // run into those of the next style.
    engine::Random rnd(static_cast<uint64_t>(7000 + world * 10 + variant));
    const float baseY = kH - 96.0f;
    // Every shape is drawn at x and x - 1600 so the picture repeats without a seam.
    auto twice = [&](const std::function<void(float)>& draw) {
        // Three copies, since shapes can cross either border. One at 1580 that is 80 wide comes
        // back at -20 to fill the left edge. A dune at 0 reaches left of the picture, and its copy
        // at +1600 fills the right edge.
        draw(0);
        draw(-static_cast<float>(kW));
        draw(static_cast<float>(kW));
    };
    c.rect({0, baseY, static_cast<float>(kW), 96}, tone);
    const int count = variant == 1 ? 26 : 18;
    for (int i = 0; i < count; ++i) {
        // The random numbers are drawn here, before the copies, so all copies of a shape share one
        // position and size; drawing them inside the lambda would break the seam. Their order
        // matters as well, because an added or moved call changes every shape after it. The
        // integer step is 61 pixels for 26 shapes and 88 for 18.
        const float x = static_cast<float>(i * kW / count + rnd.nextBelow(40));
        const float w = 40.0f + rnd.nextBelow(variant == 1 ? 60 : 90);
        // The tallest far shape stays below 260 pixels. With the ground line at 384, even a City
        // mast of 24 more pixels ends well inside the picture.
        const float h = 60.0f + rnd.nextBelow(variant == 1 ? 120 : 200);
        twice([&](float dx) {
            const float x0 = x + dx;
            switch (s) {
                case Style::City:
                    // One extra pixel of height overlaps the ground band, so no gap shows between
                    // them.
                    c.rect({x0, baseY - h, w, h + 1}, tone);
                    if (i % 3 == 0)
                        c.rect({x0 + w / 2 - 2, baseY - h - 24, 4, 24}, tone);
                    for (float wy = baseY - h + 12; wy < baseY - 8; wy += 18) {
                        for (float wx = x0 + 6; wx < x0 + w - 8; wx += 14) {
                            // Subtracting dx gives the hash the same coordinate in all three
                            // copies. Without it a building cut by the border would have different
                            // lit windows on its two halves. About 30% of the windows are lit.
                            if (hash2(static_cast<int>(wx - dx), static_cast<int>(wy), 77) > 0.7f)
                                c.rect({wx, wy, 6, 8}, withAlpha(rgb(255, 210, 120), 110));
                        }
                    }
                    break;
                case Style::Woods:
                    c.polygon({{x0, baseY + 1}, {x0 + w / 2, baseY - h}, {x0 + w, baseY + 1}},
                              tone);
                    c.line({x0 + w / 2, baseY - h}, {x0 + w / 2 + 10, baseY - h - 20}, 3, tone);
                    break;
                case Style::Desert:
                    if (i % 2)
                        c.polygon({{x0, baseY + 1},
                                   {x0 + 10, baseY - h * 0.6f},
                                   {x0 + w + 30, baseY - h * 0.6f},
                                   {x0 + w + 40, baseY + 1}},
                                  tone);
                    else
                        c.ellipse(x0 + w / 2, baseY, w, h * 0.3f, tone);
                    break;
                case Style::Lab:
                    // The hall takes 60% of the height. The chimney added to odd shapes ends
                    // exactly on its roof: for h = 100 it starts 110 pixels above the ground line,
                    // is 50 high and stops at 60. Even shapes get a dome centred on the roof line
                    // instead.
                    c.rect({x0, baseY - h * 0.6f, w, h * 0.6f + 1}, tone);
                    if (i % 2)
                        c.rect({x0 + w * 0.3f, baseY - h - 10, 10, h * 0.4f + 10}, tone);
                    else
                        c.circle(x0 + w / 2, baseY - h * 0.6f, w * 0.35f, tone);
                    break;
            }
        });
    }
    return c.image();
}

}  // namespace assetgen::levels
