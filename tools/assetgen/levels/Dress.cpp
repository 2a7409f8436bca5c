// Turns a course into tile layers and object groups: the ground and blocks from the column
// profile, back walls, props and front details from a seeded random pass, the collision
// rectangles and slopes from the same profile, so what is drawn and what is solid agree.
#include <algorithm>
#include <cstdint>

#include "engine/core/DesignSize.h"
#include "engine/core/Random.h"
#include "tools/assetgen/levels/Course.h"

namespace assetgen::levels {
namespace {

// Tileset indices start at 0 but gid 0 means an empty cell, so local tile 0 becomes gid 1. The
// stamp and tuft checks rely on this when they compare a cell with 0.
uint32_t gid(int local, bool flip = false) {
    return static_cast<uint32_t>(1 + local) | (flip ? kFlipX : 0u);
}

// Layer indices by role; the hidden stages have eight layers, the others four (the level lifts
// the fourth, or the seventh and eighth, above the hero).
struct Roles {
    // With four layers several roles share an index: cave, back and wall all draw into layer 0,
    // detail and props into 2, front and top into 3. Passes that write to a shared layer can meet
    // in the same cells, so their order matters there.
    int cave, back, wall, ground, detail, props, front, top;
};
Roles rolesFor(int layerCount) {
    if (layerCount == 8)
        return {0, 1, 2, 3, 4, 5, 6, 7};
    return {0, 0, 0, 1, 2, 2, 3, 3};
}
// Both name lists follow the index order that rolesFor hands out; moving a name without its index
// would put tiles into a layer called something else.
const char* const kNames4[] = {"back", "ground", "detail", "front"};
const char* const kNames8[] = {"cave", "back", "wall", "ground", "detail", "props", "front", "top"};

// Working state for one map. The caller must append the layers to doc before running a pass,
// because layer() indexes them directly. All random choices come from the one generator, so an
// extra draw anywhere shifts every later choice in the map.
struct Dresser {
    // Held by reference, so the course has to outlive the dresser.
    const Course& c;
    TmxDocument doc;
    Roles roles;
    engine::Random rnd;

    // The seed depends only on level and index, which makes a rebuilt map come out the same: level
    // 3, index 1 gives 393 + 17 + 5 = 415. A negative tutorial level wraps to a large unsigned
    // seed, which is well defined.
    explicit Dresser(const Course& course)
        : c(course),
          roles(rolesFor(course.layerCount)),
          rnd(static_cast<uint64_t>(course.level * 131 + course.index * 17 + 5)) {}

    TileLayer& layer(int index) { return doc.layers[static_cast<std::size_t>(index)]; }
    // Columns beyond either end repeat the outermost height, so callers can look at a neighbour
    // without checking bounds.
    int hL(int col) const {
        return col < 0
                   ? c.left.front()
                   : (col >= c.columns ? c.right.back() : c.left[static_cast<std::size_t>(col)]);
    }
    int hR(int col) const {
        return col < 0
                   ? c.left.front()
                   : (col >= c.columns ? c.right.back() : c.right[static_cast<std::size_t>(col)]);
    }
    // The vertical test includes the block's bottom and excludes its top: top 192 with thickness
    // 32 covers only row 5, as 5 * 32 = 160 lies in 160..191. Door walls count as well.
    bool blockCovers(int col, int row) const {
        for (const Block& b : c.blocks) {
            if (col >= b.column && col < b.column + b.columns &&
                row * kTile >= b.top - b.thickness && row * kTile < b.top)
                return true;
        }
        return false;
    }
    bool blockAbove(int col, int fromRow, int rows) const {
        for (int r = fromRow; r < fromRow + rows; ++r) {
            if (blockCovers(col, r))
                return true;
        }
        return false;
    }

    // Gives the offset to add to a tile family's first index. A side is open when the neighbour
    // there is lower. The second middle variant falls on columns 1, 6, 11 and so on, without using
    // up a random draw.
    int edge(bool leftOpen, bool rightOpen, int col) const {
        if (leftOpen && rightOpen)
            return kSingle;
        if (leftOpen)
            return kLeft;
        if (rightOpen)
            return kRight;
        return (col * 7 + 3) % 5 == 0 ? kMiddle2 : kMiddle;
    }

    // Rows count upward from the bottom of the map. Flat columns are filled from row 0 to their
    // surface, slope columns get one slope tile over plain body, and blocks are drawn last into
    // the same layer.
    void ground() {
        TileLayer& g = layer(roles.ground);
        for (int col = 0; col < c.columns; ++col) {
            const int l = hL(col);
            const int r = hR(col);
            // Both edges must be 0 for a pit, since a slope that climbs out of height 0 also has
            // one edge at 0.
            if (l == 0 && r == 0) {
                if (c.liquid[static_cast<std::size_t>(col)]) {
                    g.set(col, 0, gid(tile::kLiquid));
                    g.set(col, 1, gid(tile::kLiquidTop));
                }
                continue;
            }
            // Past the map's border the neighbour counts as enormously high, so the ground runs on
            // there and no cliff edge is drawn.
            const int leftNeighbour = col == 0 ? 1 << 20 : hR(col - 1);
            const int rightNeighbour = col + 1 >= c.columns ? 1 << 20 : hL(col + 1);
            if (l == r) {
                // Height 112 gives three full rows and a half cap in row 3; height 96 gives three
                // full rows, the last of them being the cap.
                const int full = l / 32;
                const bool half = l % 32 == 16;
                for (int row = 0; row < full; ++row) {
                    const int rowTop = std::min(l, (row + 1) * 32);
                    // Openness is judged per row. Beside a neighbour of height 48, row 0 (top 32)
                    // is closed while row 1 (top 64) shows an edge.
                    const bool lo = leftNeighbour < rowTop;
                    const bool ro = rightNeighbour < rowTop;
                    const bool cap = !half && row == full - 1;
                    int t;
                    if (cap)
                        t = tile::kCap + edge(lo, ro, col);
                    else if (row < full - 2 && !lo && !ro)
                        t = tile::kDeep + (col + row) % 2;
                    else
                        t = tile::kBody + edge(lo, ro, col);
                    g.set(col, row, gid(t));
                }
                if (half) {
                    g.set(col, full,
                          gid(tile::kHalfCap + edge(leftNeighbour < l, rightNeighbour < l, col)));
                }
                continue;
            }
            // A slope gains 16 points per column, so two columns climb one tile row: 96 to 112
            // uses the low half in row 3, and 112 to 128 the high half in the same row. Falling
            // slopes are the same tiles mirrored.
            const int low = std::min(l, r);
            const bool rising = r > l;
            const int row = low / 32;
            g.set(col, row, gid(low % 32 == 0 ? tile::kSlopeLow : tile::kSlopeHigh, !rising));
            for (int below = 0; below < row; ++below) {
                g.set(
                    col, below,
                    gid(below < row - 2 ? tile::kDeep + (col + below) % 2 : tile::kBody + kMiddle));
            }
        }
        for (const Block& b : c.blocks) {
            // Top 192 with thickness 64 fills rows 4 and 5; only row 5 gets the top tiles.
            const int topRow = b.top / 32 - 1;
            const int bottomRow = (b.top - b.thickness) / 32;
            for (int col = b.column; col < b.column + b.columns; ++col) {
                // Offsets within the block tiles: 0 left end, 1 middle, 2 right end, 3 a block one
                // column wide.
                const int e =
                    b.columns == 1
                        ? 3
                        : (col == b.column ? 0 : (col == b.column + b.columns - 1 ? 2 : 1));
                for (int row = bottomRow; row <= topRow; ++row) {
                    if (b.wall)
                        g.set(col, row, gid(tile::kDoorFrame));
                    else
                        g.set(col, row,
                              gid(row == topRow ? tile::kBlockTop + e : tile::kBlockBody + e));
                }
            }
        }
    }

    // Caves come first, then pillars, then wall stretches. On four-layer maps all three land in
    // layer 0, so this order decides which one remains where they overlap.
    void back() {
        TileLayer& cave = layer(roles.cave);
        for (const CaveArea& a : c.caves) {
            for (int col = a.column0; col < a.column1; ++col) {
                for (int row = a.bottom / 32; row < a.top / 32; ++row) {
                    cave.set(col, row,
                             gid(row == a.top / 32 - 1 ? tile::kCaveTop
                                                       : tile::kCave + (col * 3 + row) % 2));
                }
            }
        }
        TileLayer& back = layer(roles.back);
        // Supports under the blocks, except in the woods.
        if (c.style != Style::Woods) {
            for (const Block& b : c.blocks) {
                if (b.wall || b.columns < 3)
                    continue;
                for (int col : {b.column, b.column + b.columns - 1}) {
                    const int h = hR(col);
                    const int bottom = b.top - b.thickness;
                    // A pillar needs flat ground on a whole tile row, below the block and at most
                    // 256 points away. With the ground at 96 and the block's underside at 192 it
                    // fills rows 3 to 5, its foot in row 3.
                    if (h <= 0 || h % 32 != 0 || !c.flat(col) || bottom <= h || bottom - h > 256)
                        continue;
                    for (int row = h / 32; row < bottom / 32; ++row) {
                        back.set(col, row, gid(row == h / 32 ? tile::kPillarFoot : tile::kPillar));
                    }
                }
            }
        }
        // Stretches of wall behind the play field.
        TileLayer& wall = layer(roles.wall);
        // Stopping eight columns early leaves room for the longest stretch: nine columns from the
        // last start end exactly at the map's last column.
        for (int col = 2; col < c.columns - 8;) {
            const int h = hR(col);
            const int len = 4 + rnd.nextBelow(6);
            const int rows = 2 + rnd.nextBelow(2);
            // The one-in-three draw happens only over suitable ground, so the terrain itself
            // influences the random sequence from here on.
            bool ok = h > 0 && h % 32 == 0 && rnd.nextBelow(3) == 0;
            for (int k = 0; ok && k < len; ++k) {
                // Looks one row higher than the wall will be, which keeps a free row between its
                // top and any block.
                ok = c.flat(col + k) && hR(col + k) == h && !blockAbove(col + k, h / 32, rows + 1);
            }
            if (!ok) {
                col += 3;
                continue;
            }
            for (int k = 0; k < len; ++k) {
                for (int row = h / 32; row < h / 32 + rows; ++row) {
                    wall.set(col + k, row,
                             gid(row == h / 32 + rows - 1 ? tile::kBackWallTop
                                                          : tile::kBackWall + (col + k + row) % 2));
                }
            }
            col += len + 6 + rnd.nextBelow(10);
        }
    }

    // A stamp with its bottom row on `row`; false when the cells are not free.
    bool stamp(TileLayer& to, const Stamp& st, int col, int row, bool checkBlocks) {
        // Every cell is checked before the first is written, so a refused stamp leaves the layer
        // as it was. The bottom row is not checked: callers must pass a row of 0 or more.
        if (col < 0 || col + st.width > c.columns || row + st.height > c.rows)
            return false;
        for (int dx = 0; dx < st.width; ++dx) {
            for (int dy = 0; dy < st.height; ++dy) {
                if (to.get(col + dx, row + dy) != 0)
                    return false;
                if (checkBlocks && blockCovers(col + dx, row + dy))
                    return false;
            }
        }
        for (int dx = 0; dx < st.width; ++dx) {
            for (int dy = 0; dy < st.height; ++dy) {
                // Tileset rows run downward while map rows run upward, so the stamp is read from
                // its last row. For a stamp at tileset row 4 with height 3, dy 0 takes row 6 and
                // dy 2 takes row 4.
                const int local = (st.row + st.height - 1 - dy) * kTilesetColumns + st.column + dx;
                to.set(col + dx, row + dy, gid(local));
            }
        }
        return true;
    }

    // True when all the columns lie inside the map, are flat and share height h, so a prop does
    // not straddle a step, a slope or the border.
    bool flatRun(int col, int width, int h) const {
        for (int k = 0; k < width; ++k) {
            if (col + k >= c.columns || !c.flat(col + k) || hR(col + k) != h)
                return false;
        }
        return true;
    }

    // Places props on the ground, then on wide blocks, then tufts and hanging pieces. The tufts
    // read the detail layer to avoid props, so they have to come after them.
    void props() {
        TileLayer& detail = layer(roles.detail);
        for (int col = 1; col < c.columns - 1;) {
            const int h = hR(col);
            const Stamp& st = propStamp(rnd.nextBelow(kPropCount));
            // stamp() must stay last in this condition because it draws as soon as it succeeds. On
            // failure the next column is tried with a newly drawn prop.
            if (h > 0 && h % 32 == 0 && flatRun(col, st.width, h) &&
                stamp(detail, st, col, h / 32, true)) {
                col += st.width + 3 + rnd.nextBelow(8);
            } else {
                ++col;
            }
        }
        // Now and then a prop on a wide block.
        for (const Block& b : c.blocks) {
            if (b.wall || b.columns < 5 || rnd.nextBelow(2) == 0)
                continue;
            const Stamp& st = propStamp(rnd.nextBelow(4));
            // Leaves at least one free column at both ends: on a block of 5 columns a prop 2 wide
            // starts at offset 1 or 2. The range is positive only while the prop is at least two
            // columns narrower than the block. If the cells are taken, the block simply stays
            // bare.
            stamp(detail, st, b.column + 1 + rnd.nextBelow(b.columns - st.width - 1), b.top / 32,
                  true);
        }
        TileLayer& front = layer(roles.front);
        for (int col = 0; col < c.columns; ++col) {
            const int h = hR(col);
            if (h > 0 && h % 32 == 0 && c.flat(col) && rnd.nextBelow(6) == 0 &&
                !blockCovers(col, h / 32) && layer(roles.detail).get(col, h / 32) == 0) {
                front.set(col, h / 32, gid(tile::kTuft + rnd.nextBelow(4)));
            }
        }
        TileLayer& top = layer(roles.top);
        for (const Block& b : c.blocks) {
            if (b.wall)
                continue;
            const int row = (b.top - b.thickness) / 32 - 1;
            for (int col = b.column; col < b.column + b.columns; ++col) {
                // Hangs only where the row under the block is more than three rows above the
                // ground row: over ground at 96 that means row 7 or higher. This also keeps these
                // tiles clear of the tufts, which share the layer on four-layer maps.
                if (row > hR(col) / 32 + 3 && rnd.nextBelow(3) == 0 && !blockCovers(col, row)) {
                    top.set(col, row, gid(tile::kHanging + rnd.nextBelow(3)));
                }
            }
        }
    }

    // Writes the slope triangles to "zuobiao3" and the solid rectangles to "pengzhuang", reading
    // the same heights as ground().
    void collision() {
        // Ground rectangles: one per run of columns on the same base height, where a slope's
        // base is its lower end (the triangle covers the rest). A lower run reaches 8 points
        // under its higher neighbour and a run at a slope's upper end 4 points over the slope,
        // so that no point of a joint is left without ground.
        std::vector<int> base(static_cast<std::size_t>(c.columns), 0);
        std::vector<int> slopeDir(static_cast<std::size_t>(c.columns), 0);
        for (int col = 0; col < c.columns; ++col) {
            const int l = hL(col);
            const int r = hR(col);
            base[static_cast<std::size_t>(col)] = std::min(l, r);
            slopeDir[static_cast<std::size_t>(col)] = r > l ? 1 : (r < l ? -1 : 0);
        }
        // A slope run shares the base of its lower end.
        for (int col = 0; col < c.columns;) {
            const int dir = slopeDir[static_cast<std::size_t>(col)];
            if (dir == 0) {
                ++col;
                continue;
            }
            int end = col;
            // The run also ends where two slopes of the same direction do not meet in height, so
            // each triangle has one unbroken incline.
            while (end < c.columns && slopeDir[static_cast<std::size_t>(end)] == dir &&
                   (end == col || hL(end) == hR(end - 1))) {
                ++end;
            }
            // Columns 10 and 11 climbing from 96 to 128 give a triangle at x 320, y 96, 64 wide
            // and 32 high, with poid 0; a falling run gets poid 1.
            const int low = dir > 0 ? hL(col) : hR(end - 1);
            const int high = dir > 0 ? hR(end - 1) : hL(col);
            // Without this the second column of that slope would keep base 112 and split off a
            // rectangle of its own under the triangle.
            for (int k = col; k < end; ++k) base[static_cast<std::size_t>(k)] = low;
            MapObjectEntry t;
            t.x = static_cast<float>(col * kTile);
            t.y = static_cast<float>(low);
            t.width = static_cast<float>((end - col) * kTile);
            t.height = static_cast<float>(high - low);
            t.properties.push_back(intProperty("poid", dir > 0 ? 0 : 1));
            doc.group("zuobiao3").objects.push_back(t);
            col = end;
        }
        auto& rects = doc.group("pengzhuang").objects;
        // The game lifts a body onto the first rectangle in list order that meets it, so at a
        // joint the higher run must come first: listed after the lower run that reaches under
        // it, a wall would let a hero landing at its foot step into it.
        std::vector<MapObjectEntry> runs;
        for (int col = 0; col < c.columns;) {
            const int h = base[static_cast<std::size_t>(col)];
            int end = col;
            while (end < c.columns && base[static_cast<std::size_t>(end)] == h) ++end;
            // Base 0 yields no rectangle, which leaves pits open.
            if (h > 0) {
                float x0 = static_cast<float>(col * kTile);
                float x1 = static_cast<float>(end * kTile);
                if (col > 0 && base[static_cast<std::size_t>(col - 1)] > h)
                    x0 -= 8;
                if (end < c.columns && base[static_cast<std::size_t>(end)] > h)
                    x1 += 8;
                // The run at the top of a slope reaches over the slope's last points.
                if (col > 0 && slopeDir[static_cast<std::size_t>(col - 1)] > 0 && hR(col - 1) == h)
                    x0 -= 4;
                if (end < c.columns && slopeDir[static_cast<std::size_t>(end)] < 0 && hL(end) == h)
                    x1 += 4;
                MapObjectEntry r;
                // The overlaps must not push a rectangle past the map's sides.
                r.x = std::max(0.0f, x0);
                r.y = 0;
                r.width = std::min(c.width(), x1) - r.x;
                r.height = static_cast<float>(h);
                runs.push_back(r);
            }
            col = end;
        }
        // Highest first gives the order described above; the stable sort keeps runs of equal
        // height from left to right, so the output does not vary.
        std::stable_sort(
            runs.begin(), runs.end(),
            [](const MapObjectEntry& a, const MapObjectEntry& b) { return a.height > b.height; });
        rects.insert(rects.end(), runs.begin(), runs.end());
        for (const Block& b : c.blocks) {
            MapObjectEntry r;
            r.x = static_cast<float>(b.column * kTile);
            r.y = static_cast<float>(b.top - b.thickness);
            r.width = static_cast<float>(b.columns * kTile);
            r.height = static_cast<float>(b.thickness);
            // The name sets door walls apart from ordinary blocks, whose rectangles are otherwise
            // alike.
            r.name = b.wall ? "door wall" : "";
            rects.push_back(r);
        }
    }
};

}  // namespace

// The layers and groups are set up before the passes, which look them up by index and by name. The
// course's objects and spawns are copied in unchanged.
TmxDocument dressForeground(const Course& course) {
    Dresser d(course);
    TmxDocument& doc = d.doc;
    doc.width = course.columns;
    doc.height = course.rows;
    doc.properties.push_back(stringProperty("style", styleName(course.style)));
    doc.tilesets.push_back(
        {1, styleName(course.style), tilesetFile(course.style).substr(5), "", 0, 0, 0, 0});
    // Layers are appended in the index order of Roles, so that layer(roles.ground) finds the one
    // named "ground".
    for (int i = 0; i < course.layerCount; ++i) {
        doc.layers.emplace_back(course.layerCount == 8 ? kNames8[i] : kNames4[i], course.columns,
                                course.rows);
    }
    doc.groups.push_back({"pengzhuang", "#ff4040", {}});
    doc.groups.push_back({"zuobiao3", "#ff9c40", {}});
    doc.groups.push_back({"zuobiao1", "#40a0ff", course.objects});
    doc.groups.push_back({"zuobiao2", "#40ff60", course.spawns});
    d.ground();
    d.back();
    d.props();
    d.collision();
    return doc;
}

// Borrows the dresser for its generator and stamp(), but runs none of its passes and has two
// layers of its own, large scenery in "far" and props in "near".
TmxDocument dressDecoration(const Course& course) {
    Dresser d(course);
    TmxDocument& doc = d.doc;
    doc.width = course.columns;
    doc.height = course.rows;
    doc.tilesets.push_back(
        {1, styleName(course.style), tilesetFile(course.style).substr(5), "", 0, 0, 0, 0});
    doc.layers.emplace_back("far", course.columns, course.rows);
    doc.layers.emplace_back("near", course.columns, course.rows);
    engine::Random& rnd = d.rnd;
    // Reseeding gives the decoration its own sequence, so changes to the foreground passes do not
    // disturb it.
    rnd.seed(static_cast<uint64_t>(course.level * 977 + course.index * 31 + 1));
    // Big scenery standing on the ground line, and on wide floors of the tall maps.
    struct Floor {
        // A range of columns, to being exclusive, and the first row above the surface on which
        // stamps stand.
        int from, to, row;
    };
    std::vector<Floor> floors;
    const int startGround = course.right.empty() ? 0 : course.right.front();
    // The first column sets the ground line for the whole map. If it is a pit or ends on a half
    // tile, the ground gets no scenery and only wide blocks do.
    if (startGround > 0 && startGround % 32 == 0)
        floors.push_back({0, course.columns, startGround / 32});
    for (const Block& b : course.blocks) {
        if (!b.wall && b.columns >= 10)
            floors.push_back({b.column, b.column + b.columns, b.top / 32});
    }
    // A stamp stands where the ground holds its foot (it does not hang over pits or low floors).
    auto footed = [&](const Floor& f, int col, int width) {
        // A floor starting at column 0 is tested against the ground profile, where columns beyond
        // the map count as height 0 and fail.
        if (f.from > 0)
            return true;  // on a block: within it
        for (int c = col; c < col + width; ++c) {
            if (course.groundAt(c) < f.row * kTile)
                return false;
        }
        return true;
    };
    for (const Floor& f : floors) {
        for (int col = f.from + rnd.nextBelow(4); col < f.to - 2;) {
            const Stamp& st = bigStamp(rnd.nextBelow(kBigCount));
            // Blocks are ignored here, since the scenery belongs to a separate map and may overlap
            // them.
            if (col + st.width <= f.to && footed(f, col, st.width) &&
                d.stamp(doc.layers[0], st, col, f.row, false)) {
                col += st.width + 1 + rnd.nextBelow(5);
            } else {
                col += 2;
            }
        }
        for (int col = f.from + 2 + rnd.nextBelow(6); col < f.to - 2; col += 5 + rnd.nextBelow(9)) {
            const Stamp& st = propStamp(rnd.nextBelow(kPropCount));
            if (footed(f, col, st.width))
                d.stamp(doc.layers[1], st, col, f.row, false);
        }
    }
    return doc;
}

// The picture path must begin with the five characters "Tile/", which are cut off below; a string
// shorter than that makes substr throw.
TmxDocument backgroundMap(const std::string& panoramaPicture) {
    // 2400 points wide: the view shows 800 of it, shifted by up to 1600 (the picture repeats).
    TmxDocument doc;
    constexpr int kColumns = 1600 / kTile;
    constexpr int kRows = static_cast<int>(engine::kDesignHeight) / kTile;
    doc.width = kColumns + static_cast<int>(engine::kDesignWidth) / kTile;
    doc.height = kRows;
    TilesetEntry t;
    t.firstGid = 1;
    t.name = "panorama";
    t.image = panoramaPicture.substr(5);  // relative to Tile/
    t.imageWidth = 1600;
    t.imageHeight = static_cast<int>(engine::kDesignHeight);
    t.tileCount = kColumns * kRows;
    t.columns = kColumns;
    doc.tilesets.push_back(t);
    TileLayer layer("skyline", doc.width, doc.height);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < doc.width; ++col) {
            // Tiles are numbered row by row across the picture, 50 to a row, and the modulo starts
            // again after column 49: row 2, column 53 gets 1 + 100 + 3 = 104, the same tile as
            // column 3.
            layer.gids[static_cast<std::size_t>(row) * doc.width + col] =
                static_cast<uint32_t>(1 + row * kColumns + col % kColumns);
        }
    }
    doc.layers.push_back(layer);
    return doc;
}

}  // namespace assetgen::levels
