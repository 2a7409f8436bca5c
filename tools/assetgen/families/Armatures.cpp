// The skeletal figures: heroes, their weapon pictures and muzzle flash, monsters and bosses with
// their extra pages and weapons, the companion, the man-eating plant and the jumping fish. One job
// per armature set writes its atlas pages (".png" + ".plist") and its description (".json"); with
// --sheet it also writes a review sheet of every movement to <sheet>/armatures/<armature>.png.

#include <filesystem>
#include <functional>

#include "tools/assetgen/armature/Figures.h"
#include "tools/assetgen/armature/Preview.h"
#include "tools/assetgen/core/FrameList.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

using armature::FigureFiles;

// Splits on '/' alone: "a/b" gives "b", a path without a slash comes back whole, and one that ends
// in a slash gives an empty string.
std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Takes the figure by value because settleDisplays gets the skeletons as changeable references. It
// has to run before describe and movementSheet, so that the description and the review sheets both
// see the skeletons as it leaves them.
void writeFigure(JobContext& ctx, FigureFiles files) {
    for (armature::Skeleton& s : files.skeletons) {
        armature::settleDisplays(s);
    }
    for (const armature::Page& page : files.pages) {
        // An empty page fails the job, but the loop goes on, so the remaining pages and the
        // description are still handled.
        if (page.pictures.empty()) {
            ctx.fail("empty atlas page " + page.stem);
            continue;
        }
        std::vector<std::pair<std::string, engine::Image>> pictures;
        for (const armature::Picture& p : page.pictures) {
            pictures.emplace_back(p.frame, p.image);
        }
        // The atlas gets its bare file name, since the picture and its frame list are written side
        // by side: for the stem "a/b" the name passed is "b.png", while the files go to "a/b.png"
        // and "a/b.plist".
        const PackedAtlas packed = packAtlas(pictures, baseName(page.stem) + ".png", 1024, 2);
        ctx.writePicture(page.stem + ".png", packed.atlas);
        ctx.writeBytes(page.stem + ".plist", writeFrameList(packed.frames), OutputKind::Data);
    }
    // An empty description path means the set consists of atlas pages only.
    if (!files.description.empty()) {
        ctx.writeBytes(files.description, armature::describe(files.skeletons), OutputKind::Data);
    }
    const std::string& sheets = ctx.options().sheetDir;
    if (!sheets.empty()) {
        // With an error code the call doesn't throw; if the folder can't be made, savePng below
        // fails and reports it.
        std::error_code ec;
        std::filesystem::create_directories(sheets + "/armatures", ec);
        // Pages of at most 8 movements: "<armature>.png", "<armature>_2.png", ...
        constexpr int kRows = 8;
        const std::string set = baseName(armature::stemOf(files.description));
        for (const armature::Skeleton& s : files.skeletons) {
            // A skeleton named like its set keeps the short name; otherwise the set name goes in
            // front, so "x" with the skeleton "y" gives "x-y.png".
            const std::string name = set == s.name ? s.name : set + "-" + s.name;
            const int count = static_cast<int>(s.movements.size());
            // The lower bound of 1 gives a skeleton without movements one sheet too. With 17
            // movements, first runs through 0, 8 and 16, which makes three pages.
            for (int first = 0, page = 1; first < std::max(1, count); first += kRows, ++page) {
                const std::string path = sheets + "/armatures/" + name +
                                         (page > 1 ? "_" + std::to_string(page) : "") + ".png";
                if (!armature::movementSheet(files, s, first, kRows).savePng(path)) {
                    ctx.fail("cannot write the review sheet " + path);
                }
            }
        }
    }
}

// The figure is built inside the job, so filling the plan only stores the builder.
void figure(Plan& plan, const std::string& name, std::function<FigureFiles()> build) {
    plan.custom("armature " + name, [build](JobContext& ctx) { writeFigure(ctx, build()); });
}

}  // namespace

void addArmatures(Plan& plan) {
    for (int type = 0; type < 3; ++type) {
        // The number is captured by value, because the loop variable is gone once this function
        // returns.
        figure(plan, "hero " + std::to_string(type), [type] { return armature::heroFigure(type); });
    }
    for (int type = 0; type < 2; ++type) {
        figure(plan, "guns " + std::to_string(type),
               [type] { return armature::heroWeapons(type, true); });
        figure(plan, "blades " + std::to_string(type),
               [type] { return armature::heroWeapons(type, false); });
    }
    figure(plan, "muzzle flash", armature::muzzleFlash);
    for (int kind = 0; kind < 18; ++kind) {
        figure(plan, "monster " + std::to_string(kind),
               [kind] { return armature::monsterFigure(kind); });
    }
    // Boss weapons count from 1, unlike the zero-based heroes, hero weapons and monsters.
    for (int weapon = 1; weapon <= 3; ++weapon) {
        figure(plan, "boss weapon " + std::to_string(weapon),
               [weapon] { return armature::bossWeapon(weapon); });
    }
    figure(plan, "companion", armature::companionFigure);
    figure(plan, "plant", armature::plantFigure);
    figure(plan, "fish", armature::fishFigure);
}

}  // namespace assetgen
