#pragma once
// A tile map as the generator builds it, and its text in the form the Tiled editor (1.8) saves:
// orthogonal maps, CSV layer data, external ".tsx" tilesets or embedded ones, object groups with
// typed custom properties. Object positions here are map points with y up (lower-left corners,
// as the level reads them); the writer turns them into Tiled's y-down pixels.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::levels {

struct Property {
    std::string name;
    std::string type;  // "" (string), "int", "float", "bool"
    std::string value;
};

Property intProperty(const std::string& name, long value);
Property floatProperty(const std::string& name, double value);
Property stringProperty(const std::string& name, const std::string& value);

struct TileLayer {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> gids;  // rows from the top, with Tiled's flip bits
    float opacity = 1.0f;

    TileLayer() = default;
    TileLayer(std::string layerName, int w, int h)
        : name(std::move(layerName)),
          width(w),
          height(h),
          gids(static_cast<std::size_t>(w) * h, 0) {}
    // Cell by column and row counted from the bottom (the map's y-up rows); out of range ignored.
    void set(int column, int rowFromBottom, uint32_t gid);
    uint32_t get(int column, int rowFromBottom) const;
    bool empty() const;
};

struct MapObjectEntry {
    std::string name;
    float x = 0;  // lower-left corner, map points, y up
    float y = 0;
    float width = 0;
    float height = 0;
    bool point = false;
    std::vector<Property> properties;
};

struct ObjectGroupEntry {
    std::string name;
    std::string color;  // "#rrggbb", the editor's display colour
    std::vector<MapObjectEntry> objects;
};

struct TilesetEntry {
    uint32_t firstGid = 1;
    std::string name;
    std::string source;  // external ".tsx" relative to the map; empty for an embedded tileset
    // Embedded tilesets only:
    std::string image;  // picture relative to the map
    int imageWidth = 0;
    int imageHeight = 0;
    int tileCount = 0;
    int columns = 0;
};

struct TmxDocument {
    int width = 0;  // tiles
    int height = 0;
    int tileWidth = 32;
    int tileHeight = 32;
    std::vector<Property> properties;
    std::vector<TilesetEntry> tilesets;
    std::vector<TileLayer> layers;
    std::vector<ObjectGroupEntry> groups;

    float pixelWidth() const { return static_cast<float>(width * tileWidth); }
    float pixelHeight() const { return static_cast<float>(height * tileHeight); }
    ObjectGroupEntry& group(const std::string& name);
};

// The map's text as Tiled writes it.
std::string writeTmx(const TmxDocument& doc);

// An external tileset file (".tsx") of one picture cut into tiles.
std::string writeTsx(const std::string& name, const std::string& image, int imageWidth,
                     int imageHeight, int tileWidth, int tileHeight);

// A number as the map writes it: whole numbers without a fraction, others with up to four
// decimals ("120", "96.8").
std::string formatNumber(double v);

}  // namespace assetgen::levels
