#pragma once
// Overview pictures of the level maps for review: the decoration map and the foreground layers
// drawn from their tileset, with the collision geometry, objects, spawns and the start drawn
// over them and labelled.

#include <string>

#include "engine/core/Image.h"
#include "tools/assetgen/levels/Tileset.h"
#include "tools/assetgen/levels/TmxDocument.h"

namespace assetgen::levels {

struct OverviewInput {
    const TmxDocument* foreground = nullptr;
    const TmxDocument* decoration = nullptr;
    const engine::Image* tileset = nullptr;
    Style style = Style::City;
    std::string title;
    float startX = 0;
    float startY = 0;
};

// Scaled so that the map is at most `maxSide` pixels on its longer side (and never enlarged).
engine::Image renderOverview(const OverviewInput& in, int maxSide = 4000);

}  // namespace assetgen::levels
