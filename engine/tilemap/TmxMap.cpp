/*
 * Parses a TMX document into plain data, turning the editor's y-down pixels into y-up positions.
 * parse() gives the XML to a Reader, which settles the map size, reads and sorts the tilesets,
 * walks the layers and object groups, and finally looks for tiles that have no picture source. The
 * order matters: tile objects look up their tileset, and infinite maps need their origin before
 * anything is placed. Problems are collected in the map as text instead of ending in an exception,
 * and a map without a usable size keeps just its path and those messages. The lookups at the end
 * depend on the sorting done while reading.
 */
#include "engine/tilemap/TmxMap.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/tilemap/TmxData.h"

namespace engine {
namespace {

// A relative `source` is relative to the folder of the file that names it.
std::string resolvePath(std::string_view baseFile, std::string_view source) {
    // Without this, an absent source would resolve to the folder itself and look like a named
    // file.
    if (source.empty()) {
        return {};
    }
    std::filesystem::path p(source);
    if (!p.is_absolute()) {
        p = std::filesystem::path(FileSystem::directoryOf(baseFile)) / p;
    }
    // Works on the text alone, without touching the disk. "../tiles/a.png" named by
    // "maps/town.tmx" becomes "tiles/a.png", so files in different folders arrive at the same path
    // for the same picture.
    return p.lexically_normal().generic_string();
}

// Numbers in object dictionaries: integers without a fraction ("120"), others with up to ten
// significant digits, so 480 - 123.456 reads "356.544" and not a binary rounding tail.
std::string formatNumber(double value) {
    if (value == 0.0 || std::isnan(value)) {
        return "0";  // never "-0"
    }
    char buffer[64];
    // Ten significant digits need far less than 64 characters even with sign and exponent, so the
    // error code is not checked. Values with more than ten integer digits come out in exponent
    // form.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
    return std::string(buffer, end.ptr);
}

int clampInt(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

// Reading state of one map: where relative paths start and where problems go.
class Reader {
public:
    // Keeps references, so the map and the file reader must outlive it.
    Reader(TmxMap& map, const TmxFileReader& files) : m_map(map), m_files(files) {}

    // The message joins the map's list in any case. `log` is false where the default file reader
    // has already logged the failure. The map's path is part of the text and of the warn-once key,
    // so it must be set before the first call.
    void problem(const std::string& message, bool log = true) {
        m_map.problems.push_back(message);
        if (log) {
            Log::warnOnce("tmx:" + m_map.path + ":" + message,
                          "tile map " + m_map.path + ": " + message);
        }
    }

    void readMap(const pugi::xml_node& root);

private:
    // State handed down while walking nested groups. It is passed as a fresh value at each level,
    // so one group's settings cannot leak into its siblings.
    struct Inherited {
        Point offset;  // Tiled pixels, y down
        float opacity = 1.0f;
        bool visible = true;

        // What a layer or group `node` has: its own offset, opacity and visibility on top of
        // those of the groups around it.
        Inherited within(const pugi::xml_node& node) const {
            // Offsets add up, opacities multiply and one hidden ancestor hides everything inside
            // it. A layer of opacity 0.5 in a group of opacity 0.5 gets 0.25. The offset stays y
            // down here; the sign changes when it is stored in a layer or group.
            return {offset + Point(node.attribute("offsetx").as_float(),
                                   node.attribute("offsety").as_float()),
                    opacity * node.attribute("opacity").as_float(1.0f),
                    visible && node.attribute("visible").as_int(1) != 0};
        }
    };

    // The rectangle the chunks of an infinite map cover, in the editor's tile coordinates.
    struct ChunkBounds {
        // `right` and `bottom` are exclusive, so the width is right - left. They count only once
        // `any` is set.
        int64_t left = 0, top = 0, right = 0, bottom = 0;
        bool any = false;
    };
    void findChunkBounds(const pugi::xml_node& parent, ChunkBounds& bounds);
    void readPictureSize(TmxImage& image);
    void readTileset(const pugi::xml_node& node);
    void readTilesetBody(const pugi::xml_node& node, const std::string& baseFile,
                         TmxTileset& tileset);
    void readLayers(const pugi::xml_node& parent, const Inherited& inherited);
    void readTileLayer(const pugi::xml_node& node, const Inherited& inherited);
    void readObjectGroup(const pugi::xml_node& node, const Inherited& inherited);
    tmx::GidResult readGids(const pugi::xml_node& data, std::size_t count);
    void readChunks(const pugi::xml_node& data, TmxTileLayer& layer, const std::string& label);
    TmxObject readObject(const pugi::xml_node& node, Point groupOffset);
    void checkGids();

    TmxMap& m_map;
    const TmxFileReader& m_files;
    int64_t m_tilesRead = 0;  // against kTmxMaxTilesPerMap
};

// Flattens nested class properties into dotted names: a class "stats" with a member "hp" gives
// "stats.hp", and the class itself gets no entry. File order and repeated names are kept, which
// readObject relies on for its custom property list.
void readPropertyList(const pugi::xml_node& parent, const std::string& prefix,
                      std::vector<TmxProperty>& out) {
    for (pugi::xml_node p : parent.child("properties").children("property")) {
        TmxProperty property;
        property.name = prefix + p.attribute("name").as_string();
        property.type = p.attribute("type").as_string("string");
        if (property.type == "class") {
            readPropertyList(p, property.name + ".", out);
            continue;
        }
        // Multi-line strings are written as the element's text instead of a value attribute.
        pugi::xml_attribute value = p.attribute("value");
        property.value = value ? value.as_string() : p.text().as_string();
        out.push_back(std::move(property));
    }
}

TmxProperties readProperties(const pugi::xml_node& parent) {
    std::vector<TmxProperty> list;
    readPropertyList(parent, "", list);
    TmxProperties properties;
    for (auto& p : list) {
        // The type is dropped here, and a repeated name keeps its last value.
        properties[p.name] = std::move(p.value);
    }
    return properties;
}

TmxImage readImage(const pugi::xml_node& node, const std::string& baseFile) {
    TmxImage image;
    // A missing image element arrives as a null node and gives an image without a source.
    if (!node) {
        return image;
    }
    image.source = resolvePath(baseFile, node.attribute("source").as_string());
    // The limits keep the column and row arithmetic in readTilesetBody within an int.
    image.width = clampInt(node.attribute("width").as_int(), 0, 1 << 20);
    image.height = clampInt(node.attribute("height").as_int(), 0, 1 << 20);
    // "ff00ff", or "#ff00ff" as some writers put it.
    std::string_view trans = node.attribute("trans").as_string();
    if (!trans.empty() && trans.front() == '#') {
        trans.remove_prefix(1);
    }
    uint32_t rgb = 0;
    // The colour counts only if all six characters are hex digits; "12345g" leaves it unset.
    // "ff00ff" splits into 255, 0 and 255.
    if (trans.size() == 6) {
        auto [end, ec] = std::from_chars(trans.data(), trans.data() + trans.size(), rgb, 16);
        if (ec == std::errc() && end == trans.data() + trans.size()) {
            image.transparentColor =
                Color3B{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                        static_cast<uint8_t>(rgb)};
        }
    }
    return image;
}

std::vector<Point> readPoints(std::string_view text) {
    // "x,y x,y ..." in Tiled pixels relative to the object; y is turned upwards.
    std::vector<Point> points;
    // Pieces are cut at single spaces. A double space yields an empty piece, which has no comma
    // and is skipped.
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view pair = text.substr(i, end - i);
        std::size_t comma = pair.find(',');
        if (comma != std::string_view::npos) {
            float x = 0.0f;
            float y = 0.0f;
            // from_chars leaves its target alone on failure, so an unreadable coordinate stays 0.
            // "32,-16" becomes the point (32, 16).
            std::from_chars(pair.data(), pair.data() + comma, x);
            std::from_chars(pair.data() + comma + 1, pair.data() + pair.size(), y);
            points.emplace_back(x, -y);
        }
        i = end + 1;
    }
    return points;
}

// Fills in the map from its root element. If the map or tile size is unusable it returns before
// width and height are set, and parse() then drops all but the messages.
void Reader::readMap(const pugi::xml_node& root) {
    m_map.orientation = root.attribute("orientation").as_string("orthogonal");
    if (m_map.orientation != "orthogonal") {
        problem("orientation \"" + m_map.orientation + "\" is drawn as orthogonal");
    }
    // 64-bit, because chunks may lie at -2^30 and at 2^30, and that distance no longer fits an
    // int.
    int64_t width = root.attribute("width").as_int();
    int64_t height = root.attribute("height").as_int();
    int tileWidth = root.attribute("tilewidth").as_int();
    int tileHeight = root.attribute("tileheight").as_int();
    m_map.infinite = root.attribute("infinite").as_int() != 0;
    if (m_map.infinite) {
        // The size attributes of an infinite map are only the editor's starting view; the map
        // is what its chunks cover, as the editor's own renderer draws it.
        ChunkBounds bounds;
        findChunkBounds(root, bounds);
        // Without a single usable chunk, the size attributes are kept. Chunks covering columns -16
        // up to 32 give a width of 48 and an origin of -16, so the editor's column -16 becomes
        // column 0.
        if (bounds.any) {
            width = bounds.right - bounds.left;
            height = bounds.bottom - bounds.top;
            m_map.originColumn = static_cast<int>(bounds.left);
            m_map.originRow = static_cast<int>(bounds.top);
        }
    }
    // The sides are tested before their product, so the multiplication sees only bounded values.
    if (width <= 0 || height <= 0 || width > kTmxMaxMapSide || height > kTmxMaxMapSide ||
        width * height > kTmxMaxTilesPerLayer) {
        problem(std::string(m_map.infinite ? "the chunks cover " : "map size ") +
                std::to_string(width) + " x " + std::to_string(height) +
                (m_map.infinite ? " tiles, which" : "") + " is not usable");
        m_map.originColumn = m_map.originRow = 0;
        return;
    }
    if (tileWidth <= 0 || tileHeight <= 0 || tileWidth > kTmxMaxTileSide ||
        tileHeight > kTmxMaxTileSide) {
        problem("tile size " + std::to_string(tileWidth) + " x " + std::to_string(tileHeight) +
                " is not usable");
        return;
    }
    m_map.width = static_cast<int>(width);
    m_map.height = static_cast<int>(height);
    m_map.tileWidth = tileWidth;
    m_map.tileHeight = tileHeight;
    m_map.properties = readProperties(root);

    for (pugi::xml_node node : root.children("tileset")) {
        readTileset(node);
    }
    // tilesetFor() searches by halves and needs ascending firstGid. This must come before the
    // layers are read, because readObject already uses that lookup. The stable sort keeps file
    // order among equal values.
    std::stable_sort(
        m_map.tilesets.begin(), m_map.tilesets.end(),
        [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
    // endGid() is exclusive: a tileset starting at 1 with 100 tiles ends at 101, so a neighbour
    // starting at 101 is fine. An overlap is only reported; lookups then choose the tileset with
    // the higher firstGid.
    for (std::size_t i = 1; i < m_map.tilesets.size(); ++i) {
        if (m_map.tilesets[i].firstGid < m_map.tilesets[i - 1].endGid()) {
            problem("tileset \"" + m_map.tilesets[i].name + "\" overlaps the gids of \"" +
                    m_map.tilesets[i - 1].name + "\"");
        }
    }
    readLayers(root, Inherited{});
    // Runs last, when all layers and tilesets are in place.
    checkGids();
}

// Chunks whose corner lies further out than this are damage, not a map anyone drew.
constexpr int64_t kMaxChunkCoordinate = int64_t{1} << 30;

// Reads a chunk's place and size and tells whether they can be used. Both findChunkBounds and
// readChunks ask it, so a chunk that did not widen the map is not placed either. The outputs are
// filled in even when the answer is false.
bool usableChunk(const pugi::xml_node& chunk, int64_t& x, int64_t& y, int& width, int& height) {
    x = chunk.attribute("x").as_llong();
    y = chunk.attribute("y").as_llong();
    width = chunk.attribute("width").as_int();
    height = chunk.attribute("height").as_int();
    return width > 0 && height > 0 && width <= kTmxMaxMapSide && height <= kTmxMaxMapSide &&
           static_cast<int64_t>(width) * height <= kTmxMaxTilesPerLayer &&
           x >= -kMaxChunkCoordinate && x <= kMaxChunkCoordinate && y >= -kMaxChunkCoordinate &&
           y <= kMaxChunkCoordinate;
}

// Widens `bounds` by the chunks of all tile layers below `parent`, descending into groups, so the
// layers of an infinite map end up sharing one rectangle and one origin.
void Reader::findChunkBounds(const pugi::xml_node& parent, ChunkBounds& bounds) {
    for (pugi::xml_node node : parent.children()) {
        std::string_view kind = node.name();
        if (kind == "group") {
            findChunkBounds(node, bounds);
            continue;
        }
        if (kind != "layer") {
            continue;
        }
        for (pugi::xml_node chunk : node.child("data").children("chunk")) {
            int64_t x = 0, y = 0;
            int width = 0, height = 0;
            if (!usableChunk(chunk, x, y, width, height)) {
                continue;  // reported with its layer
            }
            if (!bounds.any) {
                // The first chunk replaces the zeros instead of being merged with them. Otherwise
                // a map whose chunks start at column 100 would be stretched back to column 0.
                bounds = {x, y, x + width, y + height, true};
                continue;
            }
            bounds.left = std::min(bounds.left, x);
            bounds.top = std::min(bounds.top, y);
            bounds.right = std::max(bounds.right, x + width);
            bounds.bottom = std::max(bounds.bottom, y + height);
        }
    }
}

// Fills in the size from the picture's header. On failure the size is left as it was, and the
// tileset may then be reported as having no columns.
void Reader::readPictureSize(TmxImage& image) {
    std::optional<std::string> bytes =
        m_files ? m_files(image.source) : FileSystem::readText(image.source);
    if (!bytes) {
        problem("cannot read picture " + image.source + " to learn its size",
                static_cast<bool>(m_files));
        return;
    }
    std::optional<tmx::PictureSize> size = tmx::readPictureSize(*bytes);
    if (!size) {
        problem("picture " + image.source + " has no size this reader knows (PNG, JPEG, GIF, BMP)");
        return;
    }
    image.width = size->width;
    image.height = size->height;
}

void Reader::readTileset(const pugi::xml_node& node) {
    TmxTileset tileset;
    unsigned firstGid = node.attribute("firstgid").as_uint(0);
    // Gid 0 marks an empty cell, and bits above the mask are not part of a tile number. A tileset
    // starting at either is left out altogether.
    if (firstGid == 0 || firstGid > kTmxGidMask) {
        problem("tileset \"" + std::string(node.attribute("name").as_string()) +
                "\" has no usable firstgid");
        return;
    }
    tileset.firstGid = firstGid;
    std::string source = node.attribute("source").as_string();
    if (source.empty()) {
        readTilesetBody(node, m_map.path, tileset);
        m_map.tilesets.push_back(std::move(tileset));
        return;
    }
    // An external tileset that cannot be read keeps its gid range empty: its tiles are reported
    // as gids without a tileset.
    tileset.source = resolvePath(m_map.path, source);
    tileset.name = std::filesystem::path(tileset.source).stem().string();
    std::optional<std::string> text =
        m_files ? m_files(tileset.source) : FileSystem::readText(tileset.source);
    if (!text) {
        // The default reader has logged the miss already.
        problem("cannot read tileset " + tileset.source, static_cast<bool>(m_files));
    } else {
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
        pugi::xml_node root = doc.child("tileset");
        // Well-formed XML with another root element fails here too, but then there is no parser
        // message to add.
        if (!parsed || !root) {
            problem("tileset " + tileset.source + " is not a tileset" +
                    (parsed ? std::string() : std::string(" (") + parsed.description() + ")"));
        } else {
            readTilesetBody(root, tileset.source, tileset);
        }
    }
    m_map.tilesets.push_back(std::move(tileset));
}

// Reads what embedded and external tilesets have in common. `baseFile` is the file that holds the
// element, the map or the tileset's own file, since picture paths are relative to it. The caller
// has set firstGid.
void Reader::readTilesetBody(const pugi::xml_node& node, const std::string& baseFile,
                             TmxTileset& tileset) {
    if (node.attribute("name")) {
        tileset.name = node.attribute("name").as_string();
    }
    tileset.tileWidth = node.attribute("tilewidth").as_int();
    tileset.tileHeight = node.attribute("tileheight").as_int();
    if (tileset.tileWidth <= 0 || tileset.tileHeight <= 0 || tileset.tileWidth > kTmxMaxTileSide ||
        tileset.tileHeight > kTmxMaxTileSide) {
        problem("tileset \"" + tileset.name + "\" has no usable tile size");
        // With a tile size of zero, sourceOf() finds nothing for this tileset, so its tiles draw
        // nothing and are counted in checkGids().
        tileset.tileWidth = tileset.tileHeight = 0;
        return;
    }
    tileset.spacing = clampInt(node.attribute("spacing").as_int(), 0, kTmxMaxTileSide);
    tileset.margin = clampInt(node.attribute("margin").as_int(), 0, kTmxMaxTileSide);
    tileset.tileCount =
        clampInt(node.attribute("tilecount").as_int(), 0, static_cast<int>(kTmxGidMask));
    tileset.columns = clampInt(node.attribute("columns").as_int(), 0, 1 << 20);
    if (pugi::xml_node offset = node.child("tileoffset")) {
        // The editor's y points down: an offset of 8 there is stored as -8.
        tileset.tileOffset = {offset.attribute("x").as_float(), -offset.attribute("y").as_float()};
    }
    tileset.properties = readProperties(node);
    tileset.image = readImage(node.child("image"), baseFile);

    for (pugi::xml_node t : node.children("tile")) {
        // A missing id reads as -1 and is refused just like a negative one.
        int id = t.attribute("id").as_int(-1);
        if (id < 0 || static_cast<uint32_t>(id) > kTmxGidMask) {
            problem("tileset \"" + tileset.name + "\" has a tile without a usable id");
            continue;
        }
        TmxTilesetTile tile;
        tile.id = id;
        tile.image = readImage(t.child("image"), baseFile);
        tile.properties = readProperties(t);
        tileset.tiles.push_back(std::move(tile));
    }
    // tile() searches by halves and endGid() takes the last entry as the highest id, so the ids
    // must ascend.
    std::stable_sort(tileset.tiles.begin(), tileset.tiles.end(),
                     [](const TmxTilesetTile& a, const TmxTilesetTile& b) { return a.id < b.id; });

    if (!tileset.isImageCollection()) {
        // Older files leave out columns and tilecount, and the picture's size too; the editor
        // then reads the picture, and so do we (its header is enough).
        if ((tileset.columns == 0 || tileset.tileCount == 0) &&
            (tileset.image.width == 0 || tileset.image.height == 0)) {
            readPictureSize(tileset.image);
        }
        // The atlas size gives the columns and the tile count.
        int stepX = tileset.tileWidth + tileset.spacing;
        int stepY = tileset.tileHeight + tileset.spacing;
        // One spacing is added back because no gap follows the last column. For a picture 70 wide
        // with tiles of 32, margin 2 and spacing 2, (70 - 4 + 2) / 34 gives 2 columns; without the
        // extra 2 it would give 1. The step is at least 1, as the tile size was checked above.
        if (tileset.columns == 0 && tileset.image.width > 0) {
            tileset.columns =
                std::max(0, (tileset.image.width - 2 * tileset.margin + tileset.spacing) / stepX);
        }
        if (tileset.tileCount == 0 && tileset.image.height > 0) {
            int rows =
                std::max(0, (tileset.image.height - 2 * tileset.margin + tileset.spacing) / stepY);
            // Multiplied in 64 bits, as both factors can reach 2^20, and then capped to the range
            // of gids.
            tileset.tileCount = static_cast<int>(
                std::min<int64_t>(static_cast<int64_t>(rows) * tileset.columns, kTmxGidMask));
        }
        if (tileset.columns == 0) {
            problem("tileset \"" + tileset.name + "\" has no columns");
            // sourceOf() finds nothing without columns, so the tileset gives up its range as well:
            // endGid() then equals firstGid.
            tileset.tileCount = 0;
        }
    }
}

// Visits the children in document order and expands groups where they stand. The layer list is
// therefore flat and runs from bottom to top, and its indices serve as drawing depths in the map
// node. Object groups go to a list of their own.
void Reader::readLayers(const pugi::xml_node& parent, const Inherited& inherited) {
    for (pugi::xml_node node : parent.children()) {
        std::string_view kind = node.name();
        if (kind == "layer") {
            readTileLayer(node, inherited);
        } else if (kind == "objectgroup") {
            readObjectGroup(node, inherited);
        } else if (kind == "group") {
            readLayers(node, inherited.within(node));
        }
        // Image layers and editor settings are not drawn by this engine.
    }
}

// Adds one layer to the map whatever happens, so a damaged layer does not shift the index of those
// after it. A layer that could not be read has no gids, and rawGid() returns 0 for all its cells.
void Reader::readTileLayer(const pugi::xml_node& node, const Inherited& inherited) {
    TmxTileLayer layer;
    layer.id = node.attribute("id").as_int();
    layer.name = node.attribute("name").as_string();
    // An infinite map's layers all cover the map's chunk rectangle.
    layer.width = m_map.infinite ? m_map.width : node.attribute("width").as_int(m_map.width);
    layer.height = m_map.infinite ? m_map.height : node.attribute("height").as_int(m_map.height);
    const Inherited own = inherited.within(node);
    layer.opacity = own.opacity;
    layer.visible = own.visible;
    // Stored y up, while the offset inherited through groups is y down.
    layer.offset = {own.offset.x, -own.offset.y};
    layer.properties = readProperties(node);

    const std::string label = "layer \"" + layer.name + "\": ";
    if (layer.width <= 0 || layer.height <= 0 || layer.width > kTmxMaxMapSide ||
        layer.height > kTmxMaxMapSide ||
        static_cast<int64_t>(layer.width) * layer.height > kTmxMaxTilesPerLayer) {
        problem(label + "size is not usable");
        layer.width = layer.height = 0;
        m_map.layers.push_back(std::move(layer));
        return;
    }
    const std::size_t count = static_cast<std::size_t>(layer.width) * layer.height;
    // Tested before anything is decoded or allocated for the layer. A layer over the budget is not
    // charged to it, so a smaller one later in the file can still be read.
    if (m_tilesRead + static_cast<int64_t>(count) > kTmxMaxTilesPerMap) {
        // A few kilobytes of compressed data can claim a layer of 64 MB; many such layers would
        // exhaust memory, so the map as a whole has a budget.
        problem(label + "the map holds more tiles than " + std::to_string(kTmxMaxTilesPerMap));
        m_map.layers.push_back(std::move(layer));
        return;
    }
    m_tilesRead += static_cast<int64_t>(count);
    pugi::xml_node data = node.child("data");
    // Chunks are followed in a finite map as well. In an infinite map a data block without chunks
    // gives a layer of empty cells, not an error.
    if (data.child("chunk") || (m_map.infinite && data)) {
        readChunks(data, layer, label);
        m_map.layers.push_back(std::move(layer));
        return;
    }
    tmx::GidResult result;
    if (!data) {
        result.error = "no data";
    } else {
        result = readGids(data, count);
    }
    // Gids are taken over only as a complete set; those read before an error are dropped with the
    // result.
    if (result.ok()) {
        layer.gids = std::move(result.gids);
    } else {
        problem(label + result.error);
    }
    m_map.layers.push_back(std::move(layer));
}

// The gids of a <data> block, or of one of its chunks (which take the block's encoding).
tmx::GidResult Reader::readGids(const pugi::xml_node& node, std::size_t count) {
    pugi::xml_node data = std::string_view(node.name()) == "chunk" ? node.parent() : node;
    std::string_view encoding = data.attribute("encoding").as_string();
    tmx::GidResult result;
    if (encoding == "csv") {
        result = tmx::parseCsv(node.text().as_string(), count);
    } else if (encoding == "base64") {
        result = tmx::parseBase64(node.text().as_string(),
                                  data.attribute("compression").as_string(), count);
    } else if (encoding.empty()) {
        for (pugi::xml_node tile : node.children("tile")) {
            // Checked before the push, so the list stops at `count` however many elements follow.
            if (result.gids.size() == count) {
                result.error = "XML data holds more tiles than the layer";
                break;
            }
            // An element without a gid attribute reads as 0, an empty cell.
            result.gids.push_back(static_cast<uint32_t>(tile.attribute("gid").as_ullong()));
        }
        if (result.ok() && result.gids.size() != count) {
            result.error = "XML data holds fewer tiles than the layer";
        }
    } else {
        result.error = "unknown encoding \"" + std::string(encoding) + "\"";
    }
    return result;
}

// Chunks are placed at their tile coordinates less the map's origin. A damaged chunk leaves
// its own cells empty; the rest of the layer is kept.
void Reader::readChunks(const pugi::xml_node& data, TmxTileLayer& layer, const std::string& label) {
    // Zeros first, so cells that no chunk covers stay empty.
    layer.gids.assign(static_cast<std::size_t>(layer.width) * layer.height, 0u);
    // Chunks never overlap in a file the editor wrote, so together they hold no more cells
    // than the layer; more means repeated chunks, whose decoding is cut off there.
    int64_t budget = static_cast<int64_t>(layer.width) * layer.height;
    int failed = 0;
    std::string firstError;
    // Keeps the first message and a count, so a badly damaged layer still produces a single line.
    // Three failures read as the first one followed by "(and 2 more chunk problems)".
    auto fail = [&](const std::string& error) {
        if (failed++ == 0) {
            firstError = error;
        }
    };
    for (pugi::xml_node chunk : data.children("chunk")) {
        int64_t x = 0, y = 0;
        int width = 0, height = 0;
        if (!usableChunk(chunk, x, y, width, height)) {
            fail("a chunk has no usable place or size");
            continue;
        }
        const int64_t cells = static_cast<int64_t>(width) * height;
        // A layer of 32 x 32 has 1024 cells, enough for four chunks of 16 x 16; a fifth ends the
        // loop. The cells are charged before decoding, so chunks that then fail to decode count
        // too.
        if (cells > budget) {
            fail("the chunks hold more cells than the layer (repeated chunks)");
            break;
        }
        budget -= cells;
        tmx::GidResult result = readGids(chunk, static_cast<std::size_t>(cells));
        if (!result.ok()) {
            fail("chunk at " + std::to_string(x) + ", " + std::to_string(y) + ": " + result.error);
            continue;
        }
        // With an origin of -32, a chunk at x = -16 starts in column 16 of the layer.
        const int64_t left = x - m_map.originColumn;
        const int64_t top = y - m_map.originRow;
        bool outside = false;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const int64_t c = left + column;
                const int64_t r = top + row;
                // In an infinite map the rectangle already includes the usable chunks, so this
                // concerns chunks in a finite map. The cells that do fit are still written.
                if (c < 0 || r < 0 || c >= layer.width || r >= layer.height) {
                    outside = true;
                    continue;
                }
                layer.gids[static_cast<std::size_t>(r * layer.width + c)] =
                    result.gids[static_cast<std::size_t>(row) * width + column];
            }
        }
        if (outside) {
            fail("chunk at " + std::to_string(x) + ", " + std::to_string(y) +
                 " reaches outside the layer");
        }
    }
    if (failed > 0) {
        problem(label + firstError +
                (failed > 1 ? " (and " + std::to_string(failed - 1) + " more chunk problems)"
                            : std::string()));
    }
}

void Reader::readObjectGroup(const pugi::xml_node& node, const Inherited& inherited) {
    TmxObjectGroup group;
    group.id = node.attribute("id").as_int();
    group.name = node.attribute("name").as_string();
    const Inherited own = inherited.within(node);
    group.opacity = own.opacity;
    group.visible = own.visible;
    group.offset = {own.offset.x, -own.offset.y};
    group.properties = readProperties(node);
    for (pugi::xml_node object : node.children("object")) {
        // The objects get the y-down offset and add it to their own positions. group.offset
        // records the same shift, so adding it to object positions again would move them twice.
        group.objects.push_back(readObject(object, own.offset));
    }
    m_map.objectGroups.push_back(std::move(group));
}

// Turns one object element into bounds with a lower left origin, a shape, and a dictionary of
// strings. The map size, origin and sorted tilesets must be ready by now. Positions are worked out
// in doubles with y down, and only the bottom edge is turned upwards.
TmxObject Reader::readObject(const pugi::xml_node& node, Point groupOffset) {
    TmxObject object;
    object.id = node.attribute("id").as_int();
    object.name = node.attribute("name").as_string();
    // Tiled 1.9 and later write the type as "class".
    object.type = node.attribute("type") ? node.attribute("type").as_string()
                                         : node.attribute("class").as_string();
    object.rotation = node.attribute("rotation").as_float();
    object.visible = node.attribute("visible").as_int(1) != 0;
    // Stored with its flag bits; they are masked off only for the tileset lookup below.
    object.gid = node.attribute("gid").as_uint();
    // An infinite map's origin is its chunk rectangle's corner.
    double x = node.attribute("x").as_double() + groupOffset.x -
               static_cast<double>(m_map.originColumn) * m_map.tileWidth;
    double y = node.attribute("y").as_double() + groupOffset.y -
               static_cast<double>(m_map.originRow) * m_map.tileHeight;
    double width = node.attribute("width").as_double();
    double height = node.attribute("height").as_double();
    const double mapHeight = static_cast<double>(m_map.height) * m_map.tileHeight;

    // On a map 480 high, a rectangle with y = 100 and height 32 has its lower edge at 480 - 100 -
    // 32 = 348.
    double bottom = mapHeight - y - height;  // rectangle, ellipse, text: y is the top edge
    if (object.gid != 0) {
        // A tile object stands on its y; without a size it takes its tile's size.
        object.shape = TmxShape::Tile;
        if (const TmxTileset* tileset = m_map.tilesetFor(object.gid & kTmxGidMask)) {
            // Only a missing attribute is replaced; a size written as 0 stays 0.
            if (!node.attribute("width"))
                width = tileset->tileWidth;
            if (!node.attribute("height"))
                height = tileset->tileHeight;
        }
        bottom = mapHeight - y;
    } else if (node.child("point")) {
        object.shape = TmxShape::Point;
        width = height = 0.0;
        // There is no height to subtract, so the bounds shrink to the position itself.
        bottom = mapHeight - y;
    } else if (pugi::xml_node poly = node.child("polygon"); poly || node.child("polyline")) {
        object.shape = poly ? TmxShape::Polygon : TmxShape::Polyline;
        // The condition above also holds for a polyline, in which case `poly` is still null here.
        if (!poly)
            poly = node.child("polyline");
        // The points stay relative to the object, so its bounds are just the position they are
        // added to.
        object.points = readPoints(poly.attribute("points").as_string());
        width = height = 0.0;
        bottom = mapHeight - y;
    } else if (node.child("ellipse")) {
        object.shape = TmxShape::Ellipse;
    } else if (node.child("text")) {
        object.shape = TmxShape::Text;
    }
    // Bounds are rounded to float, while the strings below are made from the doubles and keep
    // their decimals.
    object.bounds = Rect(static_cast<float>(x), static_cast<float>(bottom),
                         static_cast<float>(width), static_cast<float>(height));

    object.values["x"] = formatNumber(x);
    object.values["y"] = formatNumber(bottom);
    object.values["width"] = formatNumber(width);
    object.values["height"] = formatNumber(height);
    object.values["name"] = object.name;
    object.values["type"] = object.type;
    readPropertyList(node, "", object.customProperties);
    // Runs after the built-in entries, so a custom property named "x" replaces the value in the
    // dictionary but not the bounds. Of repeated names, the last wins.
    for (const TmxProperty& p : object.customProperties) {
        object.values[p.name] = p.value;
    }
    return object;
}

// Reports, at most once per layer, how many cells hold a gid that leads to no picture, and where
// the first one is. This is also where the tiles of an external tileset that could not be read
// turn up.
void Reader::checkGids() {
    for (const TmxTileLayer& layer : m_map.layers) {
        std::size_t missing = 0;
        std::size_t first = 0;
        uint32_t firstGid = 0;
        for (std::size_t i = 0; i < layer.gids.size(); ++i) {
            uint32_t gid = layer.gids[i] & kTmxGidMask;
            if (gid == 0) {
                continue;
            }
            const TmxTileset* tileset = m_map.tilesetFor(gid);
            // A tileset may cover the gid and still have nothing for it, such as an image
            // collection with a gap in its ids.
            if (tileset && tileset->sourceOf(gid)) {
                continue;
            }
            if (missing++ == 0) {
                first = i;
                firstGid = gid;
            }
        }
        if (missing > 0) {
            // Cells are stored row by row, so index 45 in a layer 20 wide is column 5, row 2. The
            // width is not zero here, because gids are filled in only after the size check.
            problem("layer \"" + layer.name + "\": " + std::to_string(missing) +
                    " tiles without a tileset (first: gid " + std::to_string(firstGid) +
                    " at column " + std::to_string(first % static_cast<std::size_t>(layer.width)) +
                    ", row " + std::to_string(first / static_cast<std::size_t>(layer.width)) + ")");
        }
    }
}

}  // namespace

// The first gid after this tileset, in 64 bits so the sum cannot wrap. Ids in an image collection
// may have gaps, so the highest id counts as well: ids 0, 3 and 7 with a tile count of 3 reserve 8
// gids.
uint64_t TmxTileset::endGid() const {
    uint64_t count = static_cast<uint64_t>(std::max(tileCount, 0));
    if (isImageCollection() && !tiles.empty()) {
        count = std::max<uint64_t>(count, static_cast<uint64_t>(tiles.back().id) + 1);
    }
    return static_cast<uint64_t>(firstGid) + count;
}

// Binary search over the sorted ids. Null means that the tileset has no entry for the id, which is
// normal for atlas tiles that carry no data of their own.
const TmxTilesetTile* TmxTileset::tile(int localId) const {
    auto it = std::lower_bound(tiles.begin(), tiles.end(), localId,
                               [](const TmxTilesetTile& t, int id) { return t.id < id; });
    return it != tiles.end() && it->id == localId ? &*it : nullptr;
}

// Finds the picture and the pixel rectangle, from the top left, for a gid whose flag bits have
// been removed. The result points into this tileset, so it is valid only while the tileset stays
// in place and unchanged.
std::optional<TmxTileSource> TmxTileset::sourceOf(uint32_t gid) const {
    if (!containsGid(gid) || tileWidth <= 0 || tileHeight <= 0) {
        return std::nullopt;
    }
    const uint32_t local = gid - firstGid;
    if (isImageCollection()) {
        const TmxTilesetTile* t = tile(static_cast<int>(local));
        if (!t || t->image.empty()) {
            return std::nullopt;
        }
        return TmxTileSource{&t->image, Rect(0.0f, 0.0f, static_cast<float>(t->image.width),
                                             static_cast<float>(t->image.height))};
    }
    if (columns <= 0) {
        return std::nullopt;
    }
    // With 4 columns, local id 9 is column 1, row 2. For tiles of 32 with margin 1 and spacing 2
    // its corner is at 1 + 34 = 35 across and 1 + 68 = 69 down.
    const uint64_t column = local % static_cast<uint32_t>(columns);
    const uint64_t row = local / static_cast<uint32_t>(columns);
    const uint64_t left =
        static_cast<uint64_t>(margin) + column * static_cast<uint64_t>(tileWidth + spacing);
    const uint64_t top =
        static_cast<uint64_t>(margin) + row * static_cast<uint64_t>(tileHeight + spacing);
    return TmxTileSource{&image,
                         Rect(static_cast<float>(left), static_cast<float>(top),
                              static_cast<float>(tileWidth), static_cast<float>(tileHeight))};
}

// Returns the stored value with its flag bits. Cells outside the layer, and all cells of a layer
// that could not be read, give 0.
uint32_t TmxTileLayer::rawGid(int column, int rowFromTop) const {
    if (column < 0 || rowFromTop < 0 || column >= width || rowFromTop >= height || gids.empty()) {
        return 0;
    }
    return gids[static_cast<std::size_t>(rowFromTop) * width + column];
}

// Searches in file order, so the first of several equal names wins. The pointer refers into the
// vector and does not outlast a change to it.
const TmxTileLayer* TmxMap::layer(std::string_view name) const {
    for (const auto& l : layers) {
        if (l.name == name)
            return &l;
    }
    return nullptr;
}

const TmxObjectGroup* TmxMap::objectGroup(std::string_view name) const {
    for (const auto& g : objectGroups) {
        if (g.name == name)
            return &g;
    }
    return nullptr;
}

// Expects a gid without flag bits. With tilesets starting at 1 and 101, gid 150 is past both, so
// the search ends behind the second and steps back to it.
const TmxTileset* TmxMap::tilesetFor(uint32_t gid) const {
    if (gid == 0) {
        return nullptr;
    }
    // The last tileset whose firstGid is not above the gid.
    auto it = std::upper_bound(tilesets.begin(), tilesets.end(), gid,
                               [](uint32_t g, const TmxTileset& t) { return g < t.firstGid; });
    // The gid lies below the first tileset's range, so there is nothing to step back to.
    if (it == tilesets.begin()) {
        return nullptr;
    }
    --it;
    // The chosen tileset may end before the gid, which then falls in a gap.
    return it->containsGid(gid) ? &*it : nullptr;
}

// A file that cannot be read still gives a map object, one with a path and a problem but no size,
// so callers look at the map instead of handling an exception.
TmxMap TmxMap::load(std::string_view path) {
    std::optional<std::string> text = FileSystem::readText(path);
    if (!text) {
        TmxMap map;
        map.path = std::string(path);
        map.problems.push_back("cannot read the map");  // FileSystem has logged the miss
        return map;
    }
    return parse(*text, path);
}

// `path` is not opened here; it is the base for relative sources and the name in messages.
// `files`, when set, replaces FileSystem for external tilesets and pictures.
TmxMap TmxMap::parse(std::string_view text, std::string_view path, const TmxFileReader& files) {
    TmxMap map;
    map.path = std::string(path);
    Reader reader(map, files);
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        reader.problem(std::string("malformed XML (") + parsed.description() + " at byte " +
                       std::to_string(parsed.offset) + ")");
        return map;
    }
    pugi::xml_node root = doc.child("map");
    if (!root) {
        reader.problem("not a tile map (no <map> element)");
        return map;
    }
    reader.readMap(root);
    if (map.empty()) {
        // Nothing of a map without a size is usable; keep only the reasons.
        std::vector<std::string> problems = std::move(map.problems);
        map = TmxMap{};
        map.path = std::string(path);
        map.problems = std::move(problems);
    }
    return map;
}

}  // namespace engine
