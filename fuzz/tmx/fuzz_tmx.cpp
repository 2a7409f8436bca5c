// Fuzz entry point of the TMX loader. The input is a map; an optional second part after a line
// "--tsx--" is served as the text of every external tileset the map names, so both files are
// explored. Nothing on disk is read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/tilemap/TmxMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::Log::setLevel(engine::LogLevel::Off);
    engine::Log::resetOnce();  // warnOnce keeps every key; a long run would otherwise grow

    std::string_view input(reinterpret_cast<const char*>(bytes), size);
    std::string_view map = input;
    std::string tileset;
    constexpr std::string_view kSeparator = "\n--tsx--\n";
    if (auto at = input.find(kSeparator); at != std::string_view::npos) {
        map = input.substr(0, at);
        tileset = std::string(input.substr(at + kSeparator.size()));
    }
    engine::TmxMap result = engine::TmxMap::parse(
        map, "Tile/fuzz.tmx", [&](const std::string&) -> std::optional<std::string> {
            if (tileset.empty())
                return std::nullopt;
            return tileset;
        });

    // Walk every cell the way the renderer and the tools do.
    std::size_t found = 0;
    for (const auto& layer : result.layers) {
        for (int row = 0; row < layer.height; ++row) {
            for (int column = 0; column < layer.width; ++column) {
                engine::TmxTile tile = layer.tileAt(column, row);
                if (const engine::TmxTileset* set = result.tilesetFor(tile.gid)) {
                    found += set->sourceOf(tile.gid).has_value();
                }
            }
        }
    }
    for (const auto& group : result.objectGroups) {
        for (const auto& object : group.objects) {
            found += object.values.size();
        }
    }
    return found == SIZE_MAX ? 1 : 0;
}
