/*
 * Turns parsed recipes into finished map texts in memory and reports on them; nothing here writes
 * to disk. For each part, buildLevel makes a course, dresses it into two tile documents and
 * serialises both, then optionally has the foreground text validated. The maps of one level share
 * a running spawn stage, so they have to be built in order. checkCoverage looks at the recipes
 * alone, while summaryTable adds up the reports that validation filled in.
 */
#include "tools/assetgen/levels/Levels.h"

#include <cstdio>
#include <set>
#include <sstream>

namespace assetgen::levels {

std::string tilesetText(Style s) {
    const std::string picture = tilesetPicture(s);
    // substr(5) cuts the length of a "Tile/" prefix from the picture path; it throws if the path
    // is shorter than five characters.
    return writeTsx(std::string("tiles_") + styleName(s), picture.substr(5),
                    kTilesetColumns * kTile, kTilesetRows * kTile, kTile, kTile);
}

engine::TmxFileReader tilesetReader() {
    // The lambda captures nothing, so it may outlive this call. A path must match exactly, and the
    // text is generated anew on each request.
    return [](const std::string& path) -> std::optional<std::string> {
        for (int i = 0; i < kStyleCount; ++i) {
            if (path == tilesetFile(static_cast<Style>(i)))
                return tilesetText(static_cast<Style>(i));
        }
        return std::nullopt;
    };
}

LevelBuild buildLevel(const LevelRecipe& recipe, const PictureSizeFn& pictureSize, bool validate) {
    LevelBuild out;
    out.level = recipe.level;
    out.errors = recipe.errors;
    const engine::TmxFileReader reader = tilesetReader();
    int stage = 0;  // the spawn stage lives for the whole level
    for (int i = 0; i < static_cast<int>(recipe.parts.size()); ++i) {
        BuiltMap m;
        m.role = mapRoleOf(recipe.level, i);
        // Taken before this map's own kill zones are added: with two zones in the first map and
        // one in the second, the maps start at stages 0, 2 and 3.
        m.role.startStage = stage;
        m.course = buildCourse(recipe, i, out.errors, stage);
        stage += killZonesOf(m.course);
        m.foreground = dressForeground(m.course);
        m.decoration = dressDecoration(m.course);
        m.foregroundFile = foregroundFile(recipe.level, i);
        m.decorationFile = decorationFile(recipe.level, i);
        m.foregroundText = writeTmx(m.foreground);
        m.decorationText = writeTmx(m.decoration);
        if (validate) {
            // Checks the serialised text rather than the document in memory, so mistakes made in
            // writing show up as well.
            m.report = validateMap(m.foregroundFile, m.foregroundText, reader, m.role, pictureSize);
            for (const std::string& p : m.report.problems)
                out.errors.push_back(m.foregroundFile + ": " + p);
        }
        out.maps.push_back(std::move(m));
    }
    return out;
}

std::vector<std::string> checkCoverage(const std::vector<LevelRecipe>& recipes) {
    std::vector<std::string> problems;
    std::set<int> seen;
    for (const LevelRecipe& r : recipes) {
        if (!r.hasLevel)
            continue;
        seen.insert(r.level);
        if (!isPlayableLevel(r.level)) {
            problems.push_back(r.file + ": level " + std::to_string(r.level) +
                               " is not started by the game");
            // The level table is asked for a map count only when the level is playable.
            continue;
        }
        const int want = mapCountOf(r.level);
        if (static_cast<int>(r.parts.size()) != want) {
            problems.push_back(r.file + ": level " + std::to_string(r.level) + " has " +
                               std::to_string(r.parts.size()) +
                               " parts, the level table gives it " + std::to_string(want) +
                               " maps");
        }
    }
    // A playable level numbered above 60 would not be missed here until this bound is raised.
    for (int level = kTutorialLevel; level <= 60; ++level) {
        if (isPlayableLevel(level) && !seen.count(level)) {
            problems.push_back("no recipe for level " + std::to_string(level));
        }
    }
    return problems;
}

std::string summaryTable(const std::vector<LevelBuild>& levels) {
    std::ostringstream out;
    out << "level type      maps screens spawns monsters objects zones keys\n";
    // Indexed by the numeric value of the level type, so the order must follow that enum.
    static const char* types[] = {"normal", "timed", "companion", "distance",
                                  "hidden", "boss",  "tutorial",  "challenge"};
    for (const LevelBuild& l : levels) {
        int screens = 0, spawns = 0, monsters = 0, objects = 0, zones = 0, keys = 0;
        bool endless = false;
        for (const BuiltMap& m : l.maps) {
            screens += m.report.screens;
            spawns += m.report.spawnRecords;
            monsters += m.report.monsters;
            objects += m.report.objects;
            zones += m.report.killZones;
            keys += m.report.keySpots;
            // One endless map is enough to mark the whole level with "+".
            endless = endless || m.report.endless;
        }
        char line[160];
        std::snprintf(line, sizeof line, "%5d %-9s %4zu %7d %6d %7d%s %7d %5d %4d\n", l.level,
                      types[static_cast<int>(levelTypeOf(l.level))], l.maps.size(), screens, spawns,
                      monsters, endless ? "+" : " ", objects, zones, keys);
        out << line;
    }
    out << "(monsters: what the spawn records make; + some records spawn without end)\n";
    return out.str();
}

}  // namespace assetgen::levels
