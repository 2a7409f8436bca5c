#pragma once
// Building the maps of whole levels from their recipes: every map of a level (foreground and
// decoration), its validation, the tileset files the maps name, and the check that the recipes
// cover every level the game can start with the number of maps the level table gives it.

#include <string>
#include <vector>

#include "engine/tilemap/TmxMap.h"
#include "tools/assetgen/levels/Course.h"
#include "tools/assetgen/levels/Recipe.h"
#include "tools/assetgen/levels/Validate.h"

namespace assetgen::levels {

struct BuiltMap {
    MapRole role;
    Course course;
    TmxDocument foreground;
    TmxDocument decoration;
    std::string foregroundFile;  // "Tile/3_1.tmx"
    std::string decorationFile;  // "Tile/3_1jg.tmx"
    std::string foregroundText;
    std::string decorationText;
    MapReport report;
};

struct LevelBuild {
    int level = 0;
    std::vector<BuiltMap> maps;
    std::vector<std::string> errors;  // recipe problems and validation problems, "file: ..."
};

// Builds every map of a recipe; with `validate`, each foreground map is read back and checked.
LevelBuild buildLevel(const LevelRecipe& recipe, const PictureSizeFn& pictureSize, bool validate);

// The text of a style's external tileset file, and a reader that gives it to the TMX loader
// (for "Tile/tiles_<style>.tsx"), so maps can be read before anything is written.
std::string tilesetText(Style s);
engine::TmxFileReader tilesetReader();

// Problems with the set of recipes: a playable level without one, or with a number of parts
// that differs from the level's map count.
std::vector<std::string> checkCoverage(const std::vector<LevelRecipe>& recipes);

// One line per level: maps, screens, spawn records, monsters, objects, kill zones.
std::string summaryTable(const std::vector<LevelBuild>& levels);

// The folder of the recipes inside the authored inputs.
inline const char* kRecipeFolder = "levels";

}  // namespace assetgen::levels
