// Fuzz entry point of the level recipe reader. Beyond not crashing, what it gives the course
// builder must hold: commands of whole words (no blanks, no comment), line numbers rising through
// each part, every error naming the file, and numbers and ranges inside the reader's bounds.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/assetgen/levels/Recipe.h"

namespace {

void require(bool ok, const char* what, int line) {
    if (!ok) {
        std::fprintf(stderr, "recipe fuzz: line %d: %s\n", line, what);
        std::abort();
    }
}

bool wholeWord(const std::string& word) {
    if (word.empty() || word.find('#') != std::string::npos) {
        return false;
    }
    for (char c : word) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const assetgen::levels::LevelRecipe recipe = assetgen::levels::parseRecipe(text, "fuzz.txt");
    for (const std::string& error : recipe.errors) {
        require(error.rfind("fuzz.txt:", 0) == 0, "an error without the file's name", 0);
    }
    require(!recipe.hasLevel || (recipe.level >= -1000000 && recipe.level <= 1000000),
            "a level number out of bounds", 0);
    int previous = 0;
    for (const assetgen::levels::PartRecipe& part : recipe.parts) {
        require(part.line > previous, "a part before the line above it", part.line);
        previous = part.line;
        for (const assetgen::levels::RecipeLine& line : part.lines) {
            require(line.line > previous, "lines out of order", line.line);
            previous = line.line;
            require(!line.words.empty(), "a command without words", line.line);
            for (const std::string& word : line.words) {
                require(wholeWord(word), "a word with a blank or a comment in it", line.line);
                int lo = 0;
                int hi = 0;
                if (assetgen::levels::parseRange(word, lo, hi)) {
                    require(lo <= hi && lo >= -1000000 && hi <= 1000000, "a range out of bounds",
                            line.line);
                }
            }
        }
    }
    return 0;
}
