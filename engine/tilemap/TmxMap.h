#pragma once
// Tile maps as the Tiled editor (1.8) saves them, orthogonal ".tmx" with embedded or external
// (".tsx") tilesets, read into plain data: no nodes, no textures, so tools and the level code can
// read a map without a renderer. TMXTiledMap builds the nodes from this data.
//
// Coordinates: Tiled stores pixels from the map's top left, y down. Objects are converted here to
// map points from the map's lower left, y up (a rectangle's y is its bottom edge). Tile rows keep
// Tiled's order (row 0 is the top row); the node turns them upside down when it places them.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

// Tiled keeps the flips of a placed tile in the top bits of its gid.
inline constexpr uint32_t kTmxFlipHorizontal = 0x80000000u;
inline constexpr uint32_t kTmxFlipVertical = 0x40000000u;
inline constexpr uint32_t kTmxFlipDiagonal = 0x20000000u;     // x and y swapped, applied first
inline constexpr uint32_t kTmxRotateHexagonal = 0x10000000u;  // hexagonal maps only; ignored
inline constexpr uint32_t kTmxGidMask = 0x0FFFFFFFu;

// Limits that keep a damaged file from asking for gigabytes; real maps stay far below them.
inline constexpr int kTmxMaxMapSide = 1 << 16;            // tiles per row or column
inline constexpr int64_t kTmxMaxTilesPerLayer = 1 << 24;  // width * height
inline constexpr int64_t kTmxMaxTilesPerMap = 1 << 25;    // all layers together
inline constexpr int kTmxMaxTileSide = 4096;              // pixels

// One cell of a tile layer: the tileset-wide gid (0 = empty) and its flips.
struct TmxTile {
    uint32_t gid = 0;
    bool flipHorizontal = false;
    bool flipVertical = false;
    bool flipDiagonal = false;

    static constexpr TmxTile fromRaw(uint32_t raw) {
        return {raw & kTmxGidMask, (raw & kTmxFlipHorizontal) != 0, (raw & kTmxFlipVertical) != 0,
                (raw & kTmxFlipDiagonal) != 0};
    }
    constexpr bool empty() const { return gid == 0; }
    constexpr bool operator==(const TmxTile&) const = default;
};

// String keys to string values, as the level code reads object groups; lookups by string_view.
using TmxProperties = std::map<std::string, std::string, std::less<>>;

// A custom property as written, with Tiled's type name ("string", "int", "float", "bool",
// "color", "file", "object", "class"). Members of a class property are flattened to
// "name.member".
struct TmxProperty {
    std::string name;
    std::string type = "string";
    std::string value;
};

// A picture named by a map or tileset. `source` is a resource path resolved against the folder
// of the file that names it ("Tile/../art/a.png" becomes "art/a.png").
struct TmxImage {
    std::string source;
    // As written in the file; an atlas without them takes them from the picture's header.
    // 0 when neither says.
    int width = 0;
    int height = 0;
    // Tiled's "trans": pixels of this colour are drawn transparent.
    std::optional<Color3B> transparentColor;
    bool empty() const { return source.empty(); }
};

// The part of a picture that shows one tile (pixels from the picture's top left).
struct TmxTileSource {
    const TmxImage* image = nullptr;
    Rect rect;
};

struct TmxTilesetTile {
    int id = 0;      // local id inside the tileset
    TmxImage image;  // its own picture in an image collection, empty otherwise
    TmxProperties properties;
};

struct TmxTileset {
    uint32_t firstGid = 1;
    std::string name;
    std::string source;  // resource path of the external ".tsx", empty when embedded
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;
    int columns = 0;
    Point tileOffset;                   // drawing offset of every tile, y up
    TmxImage image;                     // the atlas; empty for an image collection
    std::vector<TmxTilesetTile> tiles;  // tiles with an image or properties, ascending id
    TmxProperties properties;

    bool isImageCollection() const { return image.empty(); }
    // One past the largest gid this tileset can answer for.
    uint64_t endGid() const;
    bool containsGid(uint32_t gid) const { return gid >= firstGid && gid < endGid(); }
    const TmxTilesetTile* tile(int localId) const;
    // Picture and rectangle of a gid of this tileset; nothing when the tileset has no such tile.
    std::optional<TmxTileSource> sourceOf(uint32_t gid) const;
};

struct TmxTileLayer {
    int id = 0;
    std::string name;
    int width = 0;  // in tiles
    int height = 0;
    float opacity = 1.0f;  // multiplied through enclosing group layers
    bool visible = true;   // false when the layer or an enclosing group is hidden
    Point offset;          // pixels, y up, summed through enclosing group layers
    TmxProperties properties;
    // Raw gids with flip bits, row by row from the top row; empty when the data could not be
    // read (the layer then draws nothing but keeps its place in the layer order).
    std::vector<uint32_t> gids;

    uint32_t rawGid(int column, int rowFromTop) const;
    TmxTile tileAt(int column, int rowFromTop) const {
        return TmxTile::fromRaw(rawGid(column, rowFromTop));
    }
};

enum class TmxShape { Rectangle, Point, Ellipse, Polygon, Polyline, Text, Tile };

struct TmxObject {
    int id = 0;  // Tiled's serial number of the object; not part of `values`
    std::string name;
    std::string type;
    TmxShape shape = TmxShape::Rectangle;
    Rect bounds;            // map points, y up: origin is the lower left corner
    float rotation = 0.0f;  // degrees clockwise, as Tiled stores it
    uint32_t gid = 0;       // raw gid of a tile object, 0 otherwise
    bool visible = true;
    std::vector<Point> points;  // polygon / polyline vertices relative to bounds.origin, y up
    std::vector<TmxProperty> customProperties;  // as written, in file order
    // "x", "y", "width", "height", "name", "type" (converted to y up) and every custom property;
    // a custom property wins over an attribute of the same name.
    TmxProperties values;
};

struct TmxObjectGroup {
    int id = 0;
    std::string name;
    float opacity = 1.0f;
    bool visible = true;
    Point offset;  // pixels, y up; already added to the objects' positions
    TmxProperties properties;
    std::vector<TmxObject> objects;  // file order
};

// Reads a file named by a map (an external tileset, or the picture of an atlas whose size the
// file leaves out); nothing when it cannot be read.
using TmxFileReader = std::function<std::optional<std::string>(const std::string& path)>;

struct TmxMap {
    std::string path;  // resource path of the ".tmx", the base of relative paths inside it
    std::string orientation = "orthogonal";
    int width = 0;  // in tiles
    int height = 0;
    int tileWidth = 0;  // pixels = map points
    int tileHeight = 0;
    TmxProperties properties;
    std::vector<TmxTileset> tilesets;          // ascending firstGid
    std::vector<TmxTileLayer> layers;          // file order, group layers flattened
    std::vector<TmxObjectGroup> objectGroups;  // file order, group layers flattened
    // Infinite maps (chunked layers) are cut to the rectangle their chunks cover; this is the
    // editor's tile coordinate of that rectangle's top left corner ((0, 0) for other maps).
    bool infinite = false;
    int originColumn = 0;
    int originRow = 0;
    // Everything that went wrong while reading, one line each; every line is also logged once.
    std::vector<std::string> problems;

    // A map that could not be read at all (missing, malformed, no size) is empty.
    bool empty() const { return width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0; }
    Size sizeInPoints() const {
        return {static_cast<float>(width) * static_cast<float>(tileWidth),
                static_cast<float>(height) * static_cast<float>(tileHeight)};
    }

    const TmxTileLayer* layer(std::string_view name) const;
    const TmxObjectGroup* objectGroup(std::string_view name) const;
    // The tileset a gid belongs to; null for 0 and for gids beyond every tileset.
    const TmxTileset* tilesetFor(uint32_t gid) const;

    // Reads a resource path (through FileSystem). Never throws: a missing or malformed map
    // yields an empty map whose `problems` say why; a damaged layer stays empty.
    static TmxMap load(std::string_view path);
    // Reads map text already in memory; `path` resolves relative paths, `reader` reads external
    // tilesets (FileSystem when not given).
    static TmxMap parse(std::string_view text, std::string_view path,
                        const TmxFileReader& reader = {});
};

}  // namespace engine
