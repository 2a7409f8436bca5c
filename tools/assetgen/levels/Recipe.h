#pragma once
// Level recipes: one readable text file per level in resources/levels/ (format in
// docs/formats/level-recipe.md). A recipe names the level, its world style and monster mix, and
// for each map part (sub-map) its length, terrain, spawns, kill zones, objects and hazards. The
// parser only splits the text into commands; the course builder gives them their meaning and
// reports what it does not understand with the line number.

#include <string>
#include <vector>

#include "tools/assetgen/levels/Tileset.h"

namespace assetgen::levels {

struct RecipeLine {
    int line = 0;
    std::vector<std::string> words;

    const std::string& command() const { return words.front(); }
};

struct PartRecipe {
    int line = 0;
    std::vector<RecipeLine> lines;
};

struct LevelRecipe {
    std::string file;
    int level = 0;
    bool hasLevel = false;
    Style style = Style::City;
    std::string title;
    std::vector<int> monsters;  // spawn ids the generated spawns pick from
    int boss = 0;               // spawn id of the boss (0: none)
    std::vector<PartRecipe> parts;
    std::vector<std::string> errors;  // "file:line: message"
};

LevelRecipe parseRecipe(const std::string& text, const std::string& file);
// Every "*.txt" recipe of a folder, sorted by level number.
std::vector<LevelRecipe> loadRecipes(const std::string& dir, std::vector<std::string>& errors);

// Helpers for reading words: whole numbers and "a..b" ranges; false when malformed.
bool parseInt(const std::string& word, int& out);
bool parseRange(const std::string& word, int& lo, int& hi);

}  // namespace assetgen::levels
