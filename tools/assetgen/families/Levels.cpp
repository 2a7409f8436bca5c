// The tile maps of every level: the tilesets of the four world styles, the parallax
// background maps, and for each recipe of resources/levels/ the foreground and decoration maps of
// every part, validated before they are written. With --sheet, an overview picture of every map
// and a table of the levels go into <sheet>/maps/.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "tools/assetgen/families/Families.h"
#include "tools/assetgen/levels/Levels.h"
#include "tools/assetgen/levels/Overview.h"

namespace assetgen {
namespace {

using namespace levels;

// Registers the level pictures and map files with the plan: tilesets and background maps per
// style, then one custom job per loaded recipe. A recipe job builds its level, writes a foreground
// and a decoration map for each built part and, if a sheet folder is set, renders overview
// pictures. The jobs hold one SharedRun through a shared_ptr, so it outlives addLevelMaps. Its
// recipes are filled before the jobs are registered and only read by them; built changes under
// lock, and the job that brings pending to zero writes the summary table.
struct SharedRun {
    std::vector<LevelRecipe> recipes;
    std::mutex lock;
    std::vector<LevelBuild> built;
    std::atomic<int> pending{0};
};

// Draws a style's tileset on first demand and keeps it in static storage. The once_flag per style
// lets concurrent jobs ask for the same style without drawing it twice, and the returned reference
// stays valid.
const engine::Image& tilesetImage(Style s) {
    static std::once_flag once[kStyleCount];
    static engine::Image images[kStyleCount];
    const int i = static_cast<int>(s);
    std::call_once(once[i], [i] { images[i] = drawTileset(static_cast<Style>(i)); });
    return images[i];
}

void writeSheet(const std::string& dir, const std::string& name, const engine::Image& image) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    image.savePng(dir + "/" + name);
}

}  // namespace

void addLevelMaps(Plan& plan) {
    for (int i = 0; i < kStyleCount; ++i) {
        const Style s = static_cast<Style>(i);
        plan.picture(tilesetPicture(s), kTilesetColumns * kTile, kTilesetRows * kTile,
                     [s](Canvas& c) { c.image() = tilesetImage(s); });
        plan.file(tilesetFile(s), OutputKind::Data,
                  [s](engine::Random&) { return tilesetText(s); });
    }
    // The backdrops behind the maps ("Tile/beijing1..4.png", one per style) are drawn with the
    // other level pictures (families/Level.cpp).
    // Background maps: a..d for the city, woods, desert and lab, two of each.
    for (int i = 0; i < kStyleCount; ++i) {
        for (int variant = 1; variant <= 2; ++variant) {
            // Style index 1 with variant 2 gives "b2", hence Tile/levmg_b2.png and
            // Tile/b2levmg.tmx.
            const std::string name =
                std::string(1, static_cast<char>('a' + i)) + std::to_string(variant);
            const std::string picture = "Tile/levmg_" + name + ".png";
            const Style s = static_cast<Style>(i);
            plan.picture(picture, 1600, 480,
                         [s, variant](Canvas& c) { c.image() = drawPanorama(s, variant); });
            plan.file("Tile/" + name + "levmg.tmx", OutputKind::Data,
                      [picture](engine::Random&) { return writeTmx(backgroundMap(picture)); });
        }
    }

    auto run = std::make_shared<SharedRun>();
    std::vector<std::string> errors;
    run->recipes = loadRecipes(plan.options().sourceDir + "/" + kRecipeFolder, errors);
    for (const std::string& e : checkCoverage(run->recipes)) errors.push_back(e);
    if (!errors.empty()) {
        // The messages are copied into the job because the local vector ends with this function.
        // Recipes that did load still get their jobs below.
        plan.custom("level recipes", [errors](JobContext& ctx) {
            for (const std::string& e : errors) ctx.fail(e);
        });
    }
    // Must equal the number of jobs registered below and be set before the first of them, since
    // each job takes off one. With no recipes there is no job and no table.
    run->pending = static_cast<int>(run->recipes.size());
    for (std::size_t i = 0; i < run->recipes.size(); ++i) {
        const std::string name = "maps of level " + std::to_string(run->recipes[i].level);
        plan.custom(name, [run, i](JobContext& ctx) {
            const LevelRecipe& recipe = run->recipes[i];
            LevelBuild b = buildLevel(recipe, designedPictureSize, true);
            for (const std::string& e : b.errors) ctx.fail(e);
            const std::string sheets = ctx.options().sheetDir;
            for (const BuiltMap& m : b.maps) {
                ctx.writeBytes(m.foregroundFile, m.foregroundText, OutputKind::Data);
                ctx.writeBytes(m.decorationFile, m.decorationText, OutputKind::Data);
                if (!sheets.empty()) {
                    OverviewInput in;
                    // These pointers reach into b and the static tileset cache, so the rendering
                    // has to finish before b is moved away below.
                    in.foreground = &m.foreground;
                    in.decoration = &m.decoration;
                    in.tileset = &tilesetImage(m.course.style);
                    in.style = m.course.style;
                    in.title = m.foregroundFile + "  " + std::to_string(m.report.screens) +
                               " screens, " + std::to_string(m.report.spawnRecords) + " spawns, " +
                               std::to_string(m.report.objects) + " objects";
                    // A negative startX falls back to the middle of the course: a width of 100
                    // gives 50.
                    in.startX = m.role.startX < 0 ? m.course.width() / 2 : m.role.startX;
                    in.startY = m.role.startY;
                    // Drops the first five characters and swaps the last four for .png, so a name
                    // like Tile/x.tmx becomes x.png. The name needs at least nine characters.
                    std::string file = m.foregroundFile.substr(5);
                    file.replace(file.size() - 4, 4, ".png");
                    writeSheet(sheets + "/maps", file, renderOverview(in, 4000));
                }
            }
            // The lock covers the push, the countdown and the table, so the last job sees every
            // result.
            std::lock_guard<std::mutex> guard(run->lock);
            run->built.push_back(std::move(b));
            if (--run->pending == 0 && !sheets.empty()) {
                // Jobs may finish in any order; sorting by level keeps the table stable.
                std::sort(
                    run->built.begin(), run->built.end(),
                    [](const LevelBuild& a, const LevelBuild& c) { return a.level < c.level; });
                std::ofstream(sheets + "/maps/levels.txt") << summaryTable(run->built);
            }
        });
    }
}

}  // namespace assetgen
