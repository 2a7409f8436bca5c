// mapinfo: a level designer's look into a ".tmx" map. Prints the map's size, tilesets, layers and
// object groups with their objects as the game reads them (y-up dictionaries) as JSON on stdout,
// and every problem on stderr. Exit status: 0 when every map is fine, 1 when one has problems,
// 2 on a usage error.
//
//   mapinfo [--root DIR] MAP.tmx...
//
// Without --root a map path is used as given; with it, paths are resource paths inside DIR (as
// the game names them: "Tile/0_0.tmx"), and tileset pictures are looked up there too.

#include <json/json.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/tilemap/TmxCheck.h"
#include "engine/tilemap/TmxMap.h"

namespace {

const char* shapeName(engine::TmxShape shape) {
    switch (shape) {
        case engine::TmxShape::Rectangle:
            return "rectangle";
        case engine::TmxShape::Point:
            return "point";
        case engine::TmxShape::Ellipse:
            return "ellipse";
        case engine::TmxShape::Polygon:
            return "polygon";
        case engine::TmxShape::Polyline:
            return "polyline";
        case engine::TmxShape::Text:
            return "text";
        case engine::TmxShape::Tile:
            return "tile";
    }
    return "";
}

Json::Value dictionary(const engine::TmxProperties& properties) {
    Json::Value out(Json::objectValue);
    for (const auto& [key, value] : properties) {
        out[key] = value;
    }
    return out;
}

Json::Value describe(const engine::TmxMap& map, const std::vector<std::string>& problems) {
    Json::Value out(Json::objectValue);
    out["file"] = map.path;
    out["orientation"] = map.orientation;
    out["width"] = map.width;
    out["height"] = map.height;
    out["tileWidth"] = map.tileWidth;
    out["tileHeight"] = map.tileHeight;
    out["widthInPoints"] = map.sizeInPoints().width;
    out["heightInPoints"] = map.sizeInPoints().height;
    out["properties"] = dictionary(map.properties);

    Json::Value tilesets(Json::arrayValue);
    for (const auto& t : map.tilesets) {
        Json::Value j(Json::objectValue);
        j["name"] = t.name;
        j["firstGid"] = t.firstGid;
        j["lastGid"] = static_cast<Json::UInt64>(t.endGid() - 1);
        if (!t.source.empty())
            j["source"] = t.source;
        j["tileWidth"] = t.tileWidth;
        j["tileHeight"] = t.tileHeight;
        if (t.isImageCollection()) {
            Json::Value images(Json::arrayValue);
            for (const auto& tile : t.tiles) {
                if (!tile.image.empty())
                    images.append(tile.image.source);
            }
            j["images"] = images;
        } else {
            j["image"] = t.image.source;
            j["columns"] = t.columns;
            j["spacing"] = t.spacing;
            j["margin"] = t.margin;
        }
        tilesets.append(j);
    }
    out["tilesets"] = tilesets;

    Json::Value layers(Json::arrayValue);
    for (const auto& l : map.layers) {
        Json::Value j(Json::objectValue);
        j["name"] = l.name;
        j["width"] = l.width;
        j["height"] = l.height;
        j["visible"] = l.visible;
        j["opacity"] = l.opacity;
        int tiles = 0;
        for (uint32_t gid : l.gids) {
            tiles += (gid & engine::kTmxGidMask) != 0;
        }
        j["tiles"] = tiles;
        j["properties"] = dictionary(l.properties);
        layers.append(j);
    }
    out["layers"] = layers;

    Json::Value groups(Json::arrayValue);
    for (const auto& g : map.objectGroups) {
        Json::Value j(Json::objectValue);
        j["name"] = g.name;
        Json::Value objects(Json::arrayValue);
        for (const auto& o : g.objects) {
            Json::Value object(Json::objectValue);
            object["id"] = o.id;
            object["shape"] = shapeName(o.shape);
            object["values"] = dictionary(o.values);
            objects.append(object);
        }
        j["objects"] = objects;
        groups.append(j);
    }
    out["objectGroups"] = groups;

    Json::Value list(Json::arrayValue);
    for (const auto& p : problems) {
        list.append(p);
    }
    out["problems"] = list;
    return out;
}

int usage() {
    std::fprintf(stderr, "usage: mapinfo [--root DIR] MAP.tmx...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> maps;
    std::string root;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "-h" || arg == "--help" || (!arg.empty() && arg[0] == '-')) {
            return usage();
        } else {
            maps.push_back(arg);
        }
    }
    if (maps.empty()) {
        return usage();
    }
    engine::FileSystem::setResourceRoot(root);
    // Problems are printed once, below, with the map's name; not also as log lines.
    engine::Log::setLevel(engine::LogLevel::Off);

    Json::Value all(Json::arrayValue);
    bool problems = false;
    for (const auto& path : maps) {
        engine::TmxMap map = engine::TmxMap::load(path);
        std::vector<std::string> found = engine::checkTmxMap(map);
        for (const auto& p : found) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), p.c_str());
        }
        problems = problems || !found.empty();
        all.append(describe(map, found));
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    std::cout << Json::writeString(writer, maps.size() == 1 ? all[0] : all) << "\n";
    return problems ? 1 : 0;
}
