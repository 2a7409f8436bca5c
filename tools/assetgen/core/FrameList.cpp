/*
 * Places pictures on one atlas and turns frame lists into plist text. packAtlas works in two
 * passes: the first gives each picture a place on a shelf and records it, the second copies pixels
 * to the recorded places once the final size is known. The frame list it returns can go to
 * writeFrameList, which leaves out trim data a frame does not need.
 */
#include "tools/assetgen/core/FrameList.h"

#include <algorithm>
#include <cstring>

#include "tools/assetgen/core/Plist.h"

namespace assetgen {

std::string writeFrameList(const FrameList& list) {
    PlistDict frames;
    for (const Frame& f : list.frames) {
        PlistDict d;
        d.set("x", f.x).set("y", f.y).set("w", f.w).set("h", f.h);
        // A source size of zero means untrimmed on that axis, so only a differing non-zero size or
        // an offset counts as trimming.
        const bool trimmed = (f.sourceW != 0 && f.sourceW != f.w) ||
                             (f.sourceH != 0 && f.sourceH != f.h) || f.offsetX != 0 ||
                             f.offsetY != 0;
        if (trimmed) {
            d.set("sourceW", f.sourceW ? f.sourceW : f.w)
                .set("sourceH", f.sourceH ? f.sourceH : f.h)
                .set("offsetX", f.offsetX)
                .set("offsetY", f.offsetY);
        }
        frames.set(f.name, d);
    }
    PlistDict root;
    if (!list.texture.empty()) {
        root.set("texture", list.texture);
    }
    root.set("frames", frames);
    return writePlist(root);
}

PackedAtlas packAtlas(const std::vector<std::pair<std::string, engine::Image>>& pictures,
                      const std::string& textureName, int maxWidth, int padding) {
    PackedAtlas out;
    out.frames.texture = textureName;
    int widest = 0;
    for (const auto& p : pictures) {
        widest = std::max(widest, p.second.width() + 2 * padding);
    }
    // A picture wider than the limit raises it: 1100 pixels with padding 2 gives 1104.
    const int width = std::max(maxWidth, widest);
    int x = 0;
    int y = 0;
    int shelf = 0;
    int usedWidth = 0;
    for (const auto& [name, image] : pictures) {
        const int w = image.width() + 2 * padding;
        const int h = image.height() + 2 * padding;
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        out.frames.frames.push_back(
            {name, x + padding, y + padding, image.width(), image.height()});
        x += w;
        usedWidth = std::max(usedWidth, x);
        shelf = std::max(shelf, h);
    }
    const int height = std::max(1, y + shelf);
    // The lower bounds give empty input a 1 x 1 atlas.
    out.atlas = engine::Image(std::max(1, usedWidth), height);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const engine::Image& src = pictures[i].second;
        // Frame i belongs to picture i because the first pass pushes one frame per picture, in
        // order.
        const Frame& f = out.frames.frames[i];
        for (int row = 0; row < src.height(); ++row) {
            std::memcpy(out.atlas.data() +
                            (static_cast<std::size_t>(f.y + row) * out.atlas.width() + f.x) * 4,
                        src.data() + static_cast<std::size_t>(row) * src.width() * 4,
                        static_cast<std::size_t>(src.width()) * 4);
        }
    }
    return out;
}

}  // namespace assetgen
