#pragma once
// One map of a level as the generator designs it before it becomes tiles: the ground profile by
// 32-point column (heights in steps of 16, slopes rising 16 per column, pits), floating blocks,
// underground regions, the map objects and monster spawns with their properties. The course
// builder makes it from a recipe part; the dresser turns it into the foreground map (tile layers
// and object groups) and its decoration map.

#include <string>
#include <vector>

#include "tools/assetgen/levels/LevelFacts.h"
#include "tools/assetgen/levels/Recipe.h"
#include "tools/assetgen/levels/Tileset.h"
#include "tools/assetgen/levels/TmxDocument.h"

namespace assetgen::levels {

inline constexpr int kBaseGround = 96;  // the standard ground line of every map

struct Block {
    int column = 0;  // first column
    int columns = 1;
    int top = 0;  // points, a multiple of 32
    int thickness = 32;
    bool wall = false;  // drawn as the wall over a door
};

// An underground area whose back wall is drawn (the hidden stages' caves).
struct CaveArea {
    int column0 = 0;
    int column1 = 0;
    int bottom = 0;
    int top = 0;
};

struct Course {
    int level = 0;
    int index = 0;
    Style style = Style::City;
    int columns = 0;
    int rows = 15;
    int layerCount = 4;          // 8 for the hidden stages
    std::vector<int> left;       // surface height at each column's left edge; 0 = pit
    std::vector<int> right;      // and at its right edge (differs by 16 on a slope)
    std::vector<bool> liquid;    // a pit drawn with liquid at its bottom
    std::vector<bool> reserved;  // taken by a feature, object or zone
    std::vector<Block> blocks;
    std::vector<CaveArea> caves;
    std::vector<MapObjectEntry> objects;  // group "zuobiao1"
    std::vector<MapObjectEntry> spawns;   // group "zuobiao2"
    std::vector<std::string> notes;       // what the builder did, for the overview

    float width() const { return static_cast<float>(columns * kTile); }
    float height() const { return static_cast<float>(rows * kTile); }
    bool flat(int column) const {
        return column >= 0 && column < columns &&
               left[static_cast<std::size_t>(column)] == right[static_cast<std::size_t>(column)];
    }
    int groundAt(int column) const {
        return column >= 0 && column < columns ? right[static_cast<std::size_t>(column)] : 0;
    }
};

// Builds map `index` of a level from its recipe; problems (unknown commands, features that do
// not fit) go to `errors` as "file:line: message". `firstStage` is the spawn stage the level has
// reached when the map begins (one per kill zone of the maps before it).
Course buildCourse(const LevelRecipe& recipe, int index, std::vector<std::string>& errors,
                   int firstStage = 0);
// The kill zones of a built map.
int killZonesOf(const Course& course);

// The foreground map and its decoration map, ready to write.
TmxDocument dressForeground(const Course& course);
TmxDocument dressDecoration(const Course& course);
// A parallax background map over its panorama ("Tile/levmg_<name>.png", 1600 x 480, repeating).
TmxDocument backgroundMap(const std::string& panoramaPicture);

// Object sizes the maps are designed with where the game takes them from a picture (the
// platforms, the falling platform, the spikes). Width, height of the picture.
struct PictureSize {
    int width = 0;
    int height = 0;
};
PictureSize designedPictureSize(const std::string& picture);

}  // namespace assetgen::levels
