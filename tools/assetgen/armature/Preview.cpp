/*
 * Poses a skeleton and rasterises it in software, and measures the result. The drawing and
 * measuring code takes its transforms from boneTransforms and its list of visible pictures from
 * shownPictures, so bounds, drawing and the face measure agree on what is shown and where. A point
 * travels from picture pixels (y down) through bone space and skeleton space (y up) to canvas
 * pixels (y down again), and drawing walks that chain backwards. The sheet measures its poses
 * first, because one cell size and one scale must fit them all, and only then draws them.
 */
#include "tools/assetgen/armature/Preview.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "tools/assetgen/core/Art.h"

namespace assetgen::armature {
namespace {

using engine::AffineTransform;
using engine::Point;
using engine::Rect;

// Pages are searched before borrowed pictures and the first match wins, so a page picture hides a
// borrowed one with the same frame name. The pointer refers into files, which must stay alive and
// unchanged while it is used.
const Picture* findPicture(const FigureFiles& files, const std::string& frame) {
    for (const Page& page : files.pages) {
        for (const Picture& p : page.pictures) {
            if (p.frame == frame) {
                return &p;
            }
        }
    }
    for (const Picture& p : files.borrowed) {
        if (p.frame == frame) {
            return &p;
        }
    }
    return nullptr;
}

// One visible picture of a posed bone. The bone is an index into skeleton.bones, opacity runs from
// 0 to 255, and both pointers are borrowed from the figure files and the skeleton.
struct Shown {
    int bone;
    const Picture* picture;
    const Display* display;
    float opacity;
};

// The pictures the pose shows, in drawing order (z, then bone order).
std::vector<Shown> shownPictures(const FigureFiles& files, const Skeleton& skeleton,
                                 const Pose& pose) {
    std::vector<Shown> out;
    for (std::size_t i = 0; i < skeleton.bones.size(); ++i) {
        const BoneDef& b = skeleton.bones[i];
        int display = b.display;
        float opacity = 255.0f;
        auto found = pose.find(b.name);
        if (found != pose.end()) {
            // A display or opacity set by the pose replaces the bone's own value instead of being
            // combined with it.
            if (found->second.display)
                display = *found->second.display;
            if (found->second.opacity)
                opacity = *found->second.opacity;
        }
        // A display of -1 means nothing is shown, and an index past the list is treated the same
        // way. Skipping near-zero opacity lets a pose take a bone out of both the drawing and the
        // bounds, which faceCover relies on.
        if (display < 0 || display >= static_cast<int>(b.displays.size()) || opacity <= 0.5f) {
            continue;
        }
        const Picture* pic = findPicture(files, b.displays[display].frame);
        if (pic && !pic->image.empty()) {
            out.push_back({static_cast<int>(i), pic, &b.displays[display], opacity});
        }
    }
    // The sort has to be stable: bones are collected in skeleton order, and on equal z that order
    // decides which picture lies on top.
    std::stable_sort(out.begin(), out.end(), [&](const Shown& l, const Shown& r) {
        return skeleton.bones[l.bone].z < skeleton.bones[r.bone].z;
    });
    return out;
}

// Picture pixel space (y down, origin top-left) -> bone space.
AffineTransform pictureToBone(const Shown& s) {
    const float w = static_cast<float>(s.picture->image.width());
    const float h = static_cast<float>(s.picture->image.height());
    // Turns y upwards and moves the anchor to the origin. For a 40 by 60 picture with anchor (0.5,
    // 0.25), the top-left corner (0, 0) becomes (-20, 45) and the bottom-left corner (0, 60)
    // becomes (-20, -15).
    const AffineTransform flip{1, 0, 0, -1, -s.display->anchorX * w, h - s.display->anchorY * h};
    return AffineTransform::translation(s.display->x, s.display->y) * flip;
}

// Pixel centres lie at half coordinates, hence the shift by 0.5. Colours are weighted by alpha so
// that transparent neighbours do not tint the edge, and neighbours outside the image add nothing,
// which fades the border. At u = 0 beside an opaque first pixel, x0 is -1 and fx is 0.5, so half
// the weight is lost and alpha comes out as 127.
Color4B sampleBilinear(const engine::Image& img, float u, float v) {
    const float x = u - 0.5f;
    const float y = v - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    float acc[4] = {0, 0, 0, 0};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const int px = x0 + i;
            const int py = y0 + j;
            if (px < 0 || py < 0 || px >= img.width() || py >= img.height()) {
                continue;
            }
            const float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const Color4B c = img.pixel(px, py);
            const float a = c.a / 255.0f * wgt;
            acc[0] += c.r * a;
            acc[1] += c.g * a;
            acc[2] += c.b * a;
            acc[3] += a;
        }
    }
    // The colour sums are divided by this alpha below, so a vanishing one has to leave here.
    if (acc[3] <= 1e-4f) {
        return {0, 0, 0, 0};
    }
    return {static_cast<uint8_t>(acc[0] / acc[3]), static_cast<uint8_t>(acc[1] / acc[3]),
            static_cast<uint8_t>(acc[2] / acc[3]),
            static_cast<uint8_t>(std::min(255.0f, acc[3] * 255.0f))};
}

}  // namespace

// A single pass is enough because parents come before children: a child multiplies onto its
// parent's finished transform. A parent name not met so far, whether empty, unknown or listed
// later, makes the bone a root.
std::vector<AffineTransform> boneTransforms(const Skeleton& skeleton, const Pose& pose) {
    std::vector<AffineTransform> out(skeleton.bones.size());
    std::map<std::string, int> index;
    for (std::size_t i = 0; i < skeleton.bones.size(); ++i) {
        const BoneDef& b = skeleton.bones[i];
        float x = b.x, y = b.y, rotation = b.rotation, sx = b.scaleX, sy = b.scaleY;
        auto found = pose.find(b.name);
        if (found != pose.end()) {
            x += found->second.x;
            y += found->second.y;
            rotation += found->second.rotation;
            sx *= found->second.scaleX;
            sy *= found->second.scaleY;
        }
        // translate * clockwise turn * scale, as the runtime composes a bone.
        const float r = rotation * 3.14159265358979f / 180.0f;
        // With y up, the negative sine makes positive angles clockwise: at 90 degrees and scale 1
        // the bone's x axis (1, 0) turns to (0, -1).
        const AffineTransform local{
            std::cos(r) * sx, -std::sin(r) * sx, std::sin(r) * sy, std::cos(r) * sy, x, y};
        auto parent = index.find(b.parent);
        out[i] = parent == index.end() ? local : out[parent->second] * local;
        index[b.name] = static_cast<int>(i);
    }
    return out;
}

Rect poseBounds(const FigureFiles& files, const Skeleton& skeleton, const Pose& pose) {
    const std::vector<AffineTransform> bones = boneTransforms(skeleton, pose);
    // The box starts inside out, so if no picture widens it x1 stays below x0 and the empty
    // rectangle is returned.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Shown& s : shownPictures(files, skeleton, pose)) {
        // The whole picture rectangle counts, transparent margins included, so the box can be
        // larger than the visible pixels.
        const Rect r = engine::applyToRect(bones[s.bone] * pictureToBone(s),
                                           Rect{0, 0, static_cast<float>(s.picture->image.width()),
                                                static_cast<float>(s.picture->image.height())});
        x0 = std::min(x0, r.minX());
        y0 = std::min(y0, r.minY());
        x1 = std::max(x1, r.maxX());
        y1 = std::max(y1, r.maxY());
    }
    if (x1 < x0) {
        return {};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void drawPose(Canvas& canvas, const FigureFiles& files, const Skeleton& skeleton, const Pose& pose,
              float x, float y, float scale) {
    const std::vector<AffineTransform> bones = boneTransforms(skeleton, pose);
    // The negative scale turns y down again. With the origin at (100, 200) and scale 2, the
    // skeleton point (10, 30) lands on pixel position (120, 140).
    const AffineTransform toCanvas{scale, 0, 0, -scale, x, y};
    for (const Shown& s : shownPictures(files, skeleton, pose)) {
        const engine::Image& img = s.picture->image;
        const AffineTransform m = toCanvas * bones[s.bone] * pictureToBone(s);
        // Each canvas pixel is mapped back into the picture, so enlarged or turned pictures leave
        // no holes as forward plotting would.
        const AffineTransform inv = m.inverse();
        const Rect r = engine::applyToRect(
            m, Rect{0, 0, static_cast<float>(img.width()), static_cast<float>(img.height())});
        const int cx0 = std::max(0, static_cast<int>(std::floor(r.minX())));
        const int cy0 = std::max(0, static_cast<int>(std::floor(r.minY())));
        const int cx1 = std::min(canvas.width(), static_cast<int>(std::ceil(r.maxX())) + 1);
        const int cy1 = std::min(canvas.height(), static_cast<int>(std::ceil(r.maxY())) + 1);
        for (int py = cy0; py < cy1; ++py) {
            for (int px = cx0; px < cx1; ++px) {
                const Point src =
                    inv.apply({static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f});
                // This is just a shortcut: more than one pixel outside the picture, all four
                // neighbours would be missing and the sample empty.
                if (src.x < -1 || src.y < -1 || src.x > img.width() + 1 ||
                    src.y > img.height() + 1) {
                    continue;
                }
                const Color4B c = sampleBilinear(img, src.x, src.y);
                if (c.a > 0) {
                    // The sample's alpha goes into the blend weight together with the bone's
                    // opacity, and the colour is passed as opaque so that alpha is not counted
                    // twice.
                    canvas.blend(px, py, {c.r, c.g, c.b, 255}, c.a / 255.0f * s.opacity / 255.0f);
                }
            }
        }
    }
}

// Renders the head alone and the pictures after it alone, then counts how many face pixels of the
// first are covered in the second.
float faceCover(const FigureFiles& files, const Skeleton& skeleton, const Pose& pose,
                const std::string& head) {
    const std::vector<Shown> shown = shownPictures(files, skeleton, pose);
    // This is a position in drawing order, not a bone index; the list's size stands for a head
    // that is not shown.
    std::size_t at = shown.size();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (skeleton.bones[shown[i].bone].name == head)
            at = i;
    }
    if (at == shown.size())
        return 0.0f;
    // The head and what is drawn after it, each into a canvas around the posed figure, one
    // pixel per point.
    const Rect box = poseBounds(files, skeleton, pose);
    const int w = static_cast<int>(std::ceil(box.size.width)) + 4;
    const int h = static_cast<int>(std::ceil(box.size.height)) + 4;
    // Leaves a margin of two pixels. With minX -30 and maxY 80 the origin goes to (32, 82), so the
    // box's left edge falls on column 2 and its top on row 2.
    const float x = 2 - box.minX();
    const float y = 2 + box.maxY();
    // Draws only the shown entries in [from, to) by setting the others' opacity to 0. Opacity
    // plays no part in the bone transforms, so hiding a parent does not move its children. An
    // empty range, as when the head is drawn last, gives a canvas with nothing drawn.
    auto layer = [&](std::size_t from, std::size_t to) {
        Pose p = pose;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (i < from || i >= to)
                p[skeleton.bones[shown[i].bone].name].opacity = 0;
        }
        Canvas c(w, h);
        drawPose(c, files, skeleton, p, x, y);
        return c;
    };
    const Canvas under = layer(at, at + 1);
    const Canvas over = layer(at + 1, shown.size());
    // The face: the half of the head picture towards +x (where every head looks), in the head's
    // own frame so that a turned head keeps its face.
    const std::vector<AffineTransform> bones = boneTransforms(skeleton, pose);
    const Shown& s = shown[at];
    const AffineTransform toCanvas{1, 0, 0, -1, x, y};
    // This must be the same chain drawPose uses at scale 1, or the pixels would be matched to the
    // wrong half of the head.
    const AffineTransform fromCanvas = (toCanvas * bones[s.bone] * pictureToBone(s)).inverse();
    const float middle = static_cast<float>(s.picture->image.width()) / 2.0f;
    int face = 0;
    int hidden = 0;
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            if (under.image().pixel(px, py).a < 128)
                continue;
            const Point src =
                fromCanvas.apply({static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f});
            if (src.x < middle)
                continue;
            ++face;
            hidden += over.image().pixel(px, py).a >= 128 ? 1 : 0;
        }
    }
    return face == 0 ? 0.0f : static_cast<float>(hidden) / static_cast<float>(face);
}

engine::Image movementSheet(const FigureFiles& files, const Skeleton& skeleton, int first,
                            int count, int cells) {
    const int total = static_cast<int>(skeleton.movements.size());
    // Out-of-range requests are cut to what exists: with 10 movements, first 8 and count 5 give
    // two rows. Without movements first and count both become 0.
    first = std::clamp(first, 0, std::max(0, total - 1));
    count = std::clamp(count, 0, total - first);
    // One cell size for the page, from the widest pose of its movements.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = first; i < first + count; ++i) {
        const Movement& m = skeleton.movements[i];
        for (int c = 0; c < cells; ++c) {
            // Both ends are sampled: 8 cells give phases 0, 1/7 and so on up to 1. The drawing
            // loop below must use the same phases and the same game pose, or figures could leave
            // their cells.
            const Rect r =
                poseBounds(files, skeleton,
                           combine(sample(m, static_cast<float>(c) / static_cast<float>(cells - 1)),
                                   files.gamePose));
            // A pose that shows nothing returns an empty box at the origin, which would otherwise
            // stretch the common box.
            if (r.size.width <= 0)
                continue;
            x0 = std::min(x0, r.minX());
            y0 = std::min(y0, r.minY());
            x1 = std::max(x1, r.maxX());
            y1 = std::max(y1, r.maxY());
        }
    }
    if (x1 < x0) {
        x0 = y0 = 0;
        x1 = y1 = 10;
    }
    // Scaled so the figure standing at rest is about 120 pixels tall.
    const Rect rest = poseBounds(files, skeleton, {});
    // Width counts for 0.6 so that long, low figures are not blown up: 300 by 100 gives 180 and a
    // scale of about 0.67. A figure 40 tall and no wider would ask for 3 and is held at 2.5.
    const float restSize = std::max(rest.size.height, rest.size.width * 0.6f);
    const float scale = std::clamp(120.0f / std::max(1.0f, restSize), 0.3f, 2.5f);
    // The 16 pixels are the margins of 8 on either side that ground and left assume below.
    const int cellW = static_cast<int>((x1 - x0) * scale) + 16;
    const int cellH = static_cast<int>((y1 - y0) * scale) + 16;
    constexpr int kLabelW = 150;
    constexpr int kTitleH = 30;
    const int rows = std::max(1, count);
    Canvas sheet(kLabelW + cells * cellW, kTitleH + rows * cellH);
    sheet.clear(rgb(46, 48, 58));
    art::label(sheet, {8, 2, static_cast<float>(sheet.width() - 16), kTitleH - 4.0f}, skeleton.name,
               18, art::kWhite, Align::Left);
    for (int row = 0; row < count; ++row) {
        const Movement& m = skeleton.movements[first + row];
        const float top = static_cast<float>(kTitleH + row * cellH);
        if (row % 2) {
            sheet.rect({0, top, static_cast<float>(sheet.width()), static_cast<float>(cellH)},
                       rgb(54, 56, 68));
        }
        art::label(sheet, {6, top, kLabelW - 10.0f, static_cast<float>(cellH)},
                   std::to_string(first + row) + " " + m.name + (m.loop ? "" : " (once)"), 13,
                   art::kWhite, Align::Left);
        // Skeleton height 0 of this row. With top 30, y1 200 and scale 0.5 it lies at 138, which
        // puts the highest point at 38, eight pixels below the row's top.
        const float ground = top + 8 + y1 * scale;
        sheet.rect({static_cast<float>(kLabelW), ground, static_cast<float>(cells * cellW), 1},
                   rgb(90, 94, 110));
        for (int c = 0; c < cells; ++c) {
            const float t = static_cast<float>(c) / static_cast<float>(cells - 1);
            // Shifts the origin so that the common left edge x0 lies eight pixels inside the cell,
            // which keeps the figure steady from phase to phase.
            const float left = static_cast<float>(kLabelW + c * cellW) + 8 - x0 * scale;
            drawPose(sheet, files, skeleton, combine(sample(m, t), files.gamePose), left, ground,
                     scale);
        }
    }
    return sheet.image();
}

}  // namespace assetgen::armature
