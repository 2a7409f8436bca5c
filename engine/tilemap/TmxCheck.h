#pragma once
// The checks a level designer runs before a map goes into the game (tools/mapinfo prints them):
// everything the loader reported, tileset pictures that do not exist, and objects that reach
// outside the map. The loader itself never looks at pictures, so this is a separate pass.

#include <string>
#include <vector>

#include "engine/tilemap/TmxMap.h"

namespace engine {

// One line per problem, loader problems first; empty when the map is fine. Pictures are looked up
// through FileSystem (the resource root, or as given when they are absolute).
std::vector<std::string> checkTmxMap(const TmxMap& map);

}  // namespace engine
