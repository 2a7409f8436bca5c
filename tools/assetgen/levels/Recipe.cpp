/*
 * Reads recipe files into LevelRecipe values. loadRecipes hands each text file of a folder to
 * parseRecipe, which interprets the header lines and stores the lines of each part as plain words
 * for later stages. Bad input does not stop the parsing: every problem becomes a message with file
 * and, where there is one, line number, so one run shows them all.
 */
#include "tools/assetgen/levels/Recipe.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace assetgen::levels {

// Accepts a whole decimal word between -1000000 and 1000000. "12x" fails because strtol stops
// before the end, and out is left untouched on failure.
bool parseInt(const std::string& word, int& out) {
    if (word.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but doesn't clear it, so an old value would look like a
    // failure.
    errno = 0;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || end == word.c_str() || *end != '\0' || v < -1000000 || v > 1000000) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// "3..7" gives 3 and 7, "5" gives 5 and 5, and "7..3" is refused. After a failure lo and hi may
// already have been overwritten.
bool parseRange(const std::string& word, int& lo, int& hi) {
    const std::size_t dots = word.find("..");
    if (dots == std::string::npos) {
        if (!parseInt(word, lo)) {
            return false;
        }
        hi = lo;
        return true;
    }
    return parseInt(word.substr(0, dots), lo) && parseInt(word.substr(dots + 2), hi) && lo <= hi;
}

LevelRecipe parseRecipe(const std::string& text, const std::string& file) {
    LevelRecipe r;
    r.file = file;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    auto error = [&](const std::string& message) {
        r.errors.push_back(file + ":" + std::to_string(number) + ": " + message);
    };
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so messages name the real line in the file.
        ++number;
        const std::size_t hash = raw.find('#');
        if (hash != std::string::npos) {
            raw.erase(hash);
        }
        std::istringstream words(raw);
        RecipeLine line{
            number,
            {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()}};
        if (line.words.empty()) {
            continue;
        }
        const std::string& cmd = line.command();
        if (cmd == "part") {
            // From the first "part" on, header commands are no longer recognised; each line
            // belongs to the latest part. Further words on the "part" line are dropped.
            r.parts.push_back({number, {}});
            continue;
        }
        if (!r.parts.empty()) {
            // cmd may refer into line, so it must not be read after this move.
            r.parts.back().lines.push_back(std::move(line));
            continue;
        }
        // Level header.
        if (cmd == "level" && line.words.size() == 2 && parseInt(line.words[1], r.level)) {
            r.hasLevel = true;
        } else if (cmd == "style" && line.words.size() == 2) {
            if (!styleFromName(line.words[1], r.style)) {
                error("unknown style " + line.words[1] + " (city, woods, desert, lab)");
            }
        } else if (cmd == "title") {
            for (std::size_t i = 1; i < line.words.size(); ++i) {
                r.title += (i > 1 ? " " : "") + line.words[i];
            }
        } else if (cmd == "monsters" && line.words.size() >= 2) {
            for (std::size_t i = 1; i < line.words.size(); ++i) {
                int id = 0;
                if (!parseInt(line.words[i], id)) {
                    error("monster id " + line.words[i] + " is not a number");
                    // A bad id is skipped and the remaining ids on the line are still taken.
                    continue;
                }
                r.monsters.push_back(id);
            }
        } else if (cmd == "boss" && line.words.size() == 2 && parseInt(line.words[1], r.boss)) {
        } else {
            error("unknown or malformed header line: " + raw);
        }
    }
    if (!r.hasLevel) {
        r.errors.push_back(file + ": no \"level\" line");
    }
    if (r.parts.empty()) {
        r.errors.push_back(file + ": no \"part\"");
    }
    return r;
}

std::vector<LevelRecipe> loadRecipes(const std::string& dir, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    std::vector<LevelRecipe> out;
    std::error_code ec;
    // The error_code overload makes a missing folder an ordinary message instead of an exception.
    if (!fs::is_directory(dir, ec)) {
        errors.push_back("no recipe folder " + dir);
        return out;
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".txt") {
            files.push_back(e.path());
        }
    }
    // Directory order is unspecified. Sorting here, with the stable sort by level below, makes
    // results and messages repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::ifstream in(f);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        out.push_back(parseRecipe(text, f.filename().string()));
        // The messages stay in the recipe as well, and buildLevel copies them from there, so
        // joining both lists shows them twice.
        for (const std::string& e : out.back().errors) {
            errors.push_back(e);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const LevelRecipe& a, const LevelRecipe& b) { return a.level < b.level; });
    // Equal levels are neighbours after the sort. Three files for one level give two messages, and
    // all three recipes stay in the result.
    for (std::size_t i = 1; i < out.size(); ++i) {
        if (out[i].level == out[i - 1].level) {
            errors.push_back(out[i].file + ": level " + std::to_string(out[i].level) + " also in " +
                             out[i - 1].file);
        }
    }
    return out;
}

}  // namespace assetgen::levels
