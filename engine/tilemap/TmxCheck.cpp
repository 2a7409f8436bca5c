/*
 * Collects everything wrong with a loaded map as lines of text. It starts from the loader's own
 * list, stops there for an empty map, and otherwise adds pictures that cannot be found and objects
 * that reach past the map's rectangle.
 */
#include "engine/tilemap/TmxCheck.h"

#include <set>

#include "engine/core/FileSystem.h"

namespace engine {
namespace {

std::string describe(const TmxObjectGroup& group, const TmxObject& object) {
    std::string text = "object " + std::to_string(object.id);
    if (!object.name.empty()) {
        text += " \"" + object.name + "\"";
    }
    return text + " of group \"" + group.name + "\"";
}

// Edges count as inside: on a map 320 wide, a corner at x = 320 passes.
bool inside(const Rect& area, Point p) {
    return p.x >= area.minX() && p.x <= area.maxX() && p.y >= area.minY() && p.y <= area.maxY();
}

}  // namespace

std::vector<std::string> checkTmxMap(const TmxMap& map) {
    std::vector<std::string> problems = map.problems;
    if (map.empty()) {
        return problems;
    }

    // One set serves all tilesets, so a missing picture is reported once, under the first tileset
    // that names it.
    std::set<std::string> reported;
    auto checkImage = [&](const TmxTileset& tileset, const TmxImage& image) {
        if (!image.empty() && !FileSystem::exists(image.source) &&
            reported.insert(image.source).second) {
            problems.push_back("tileset \"" + tileset.name + "\": picture " + image.source +
                               " does not exist");
        }
    };
    for (const TmxTileset& tileset : map.tilesets) {
        checkImage(tileset, tileset.image);
        for (const TmxTilesetTile& tile : tileset.tiles) {
            checkImage(tileset, tile.image);
        }
    }

    const Size size = map.sizeInPoints();
    const Rect area(0.0f, 0.0f, size.width, size.height);
    for (const TmxObjectGroup& group : map.objectGroups) {
        for (const TmxObject& object : group.objects) {
            const Rect& b = object.bounds;
            // Two opposite corners settle an upright rectangle. Polygons and polylines have bounds
            // of zero size, so their points, relative to the origin, are tested one by one.
            bool in = inside(area, b.origin) && inside(area, {b.maxX(), b.maxY()});
            for (Point p : object.points) {
                in = in && inside(area, b.origin + p);
            }
            if (!in) {
                problems.push_back(describe(group, object) + " lies outside the map");
            }
        }
    }
    return problems;
}

}  // namespace engine
