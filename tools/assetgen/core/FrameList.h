#pragma once
// Frame lists (docs/formats/frame-list.md) and a small atlas packer, for generators that put many
// named pictures into one atlas (armature bones, icon sheets).

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Image.h"

namespace assetgen {

struct Frame {
    std::string name;  // frame name in the sprite frame cache, e.g. "tou.png"
    int x = 0;         // pixels from the atlas' top-left corner
    int y = 0;
    int w = 0;
    int h = 0;
    int sourceW = 0;  // untrimmed size; 0 = same as w / h (written only when trimmed)
    int sourceH = 0;
    float offsetX = 0;  // trimmed centre minus untrimmed centre, pixels, y up
    float offsetY = 0;
};

struct FrameList {
    std::string texture;  // atlas file name relative to the frame list's folder; empty = same stem
    std::vector<Frame> frames;
};

std::string writeFrameList(const FrameList& list);

struct PackedAtlas {
    engine::Image atlas;
    FrameList frames;
};

// Shelf packing in the given order with `padding` transparent pixels around each picture; the
// atlas is at most `maxWidth` wide and as high as needed. Deterministic for the same input.
PackedAtlas packAtlas(const std::vector<std::pair<std::string, engine::Image>>& pictures,
                      const std::string& textureName, int maxWidth = 1024, int padding = 2);

}  // namespace assetgen
