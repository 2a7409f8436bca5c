/*
 * Draws a body part through a Canvas it owns, taking coordinates in bone units and turning them
 * into pixels. Each drawing method sends its points through px() and its radii and widths through
 * len() before it touches the canvas, so scale, padding and the y flip are applied in one place.
 * The constructor fixes that mapping, the shape calls then paint over one another in call order,
 * and finish() uses the same mapping to place the anchor.
 */
#include "tools/assetgen/armature/Sketch.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/core/Art.h"

namespace assetgen::armature {
namespace {

constexpr float kPad = 2.0f;  // room for the anti-aliased outline

// Bounding box of the points, widened by `grow` on all four sides. It needs at least one point, as
// the start values are inverted extremes that the first point replaces.
Box areaOf(const std::vector<Vec>& pts, float grow) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0 - grow, y0 - grow, x1 - x0 + 2 * grow, y1 - y0 + 2 * grow};
}

// Shading across a shape: light on the upper left, dark on the lower right.
Paint across(Vec from, Vec to, Tone t) {
    return Paint::linear(from, to,
                         {{0.0f, t.light}, {0.5f, mix(t.light, t.dark, 0.45f)}, {1.0f, t.dark}});
}

}  // namespace

Tone tone(Color4B base) {
    return {lighten(base, 0.3f), darken(base, 0.35f)};
}

// Works in a frame along a-b: qy runs from 0 at a to 1 at b, and qx is the sideways offset, folded
// to one side because the shape is symmetric. The sign and size of k tell whether the end at a,
// the end at b or the slanted side is nearest. For a=(0,0), b=(10,0) and both radii 3, the point
// (5,4) gives qx=0.4, qy=0.5, k=5 and m=4, so the result is 1: one unit outside.
float taperedCapsule(float x, float y, Vec a, Vec b, float ra, float rb) {
    const float px = x - a.x;
    const float py = y - a.y;
    const float bx = b.x - a.x;
    const float by = b.y - a.y;
    const float h = bx * bx + by * by;
    // Coinciding ends have no axis to divide by, so the shape becomes a circle of the larger
    // radius.
    if (h < 1e-4f) {
        return std::hypot(px, py) - std::max(ra, rb);
    }
    float qx = (px * by - py * bx) / h;
    const float qy = (px * bx + py * by) / h;
    qx = std::fabs(qx);
    const float d = ra - rb;
    // If the radii differ by more than the distance between the ends, h - d * d is negative; the
    // floor keeps the root real.
    const float cx = std::sqrt(std::max(h - d * d, 1e-4f));
    const float cy = d;
    const float k = cx * qy - cy * qx;
    const float m = cx * qx + cy * qy;
    const float n = qx * qx + qy * qy;
    if (k < 0) {
        return std::sqrt(h * n) - ra;
    }
    if (k > cx) {
        return std::sqrt(std::max(h * (n + 1.0f - 2.0f * qy), 0.0f)) - rb;
    }
    return m - ra;
}

// The padding is added after scaling, so it stays 2 pixels per side at any scale: 10 units at
// scale 0.5 need 5 + 4 = 9 pixels.
Sketch::Sketch(float minX, float minY, float maxX, float maxY, float scale)
    : m_minX(minX),
      m_maxY(maxY),
      m_scale(scale),
      m_pad(kPad),
      m_canvas(std::max(1, static_cast<int>(std::ceil((maxX - minX) * scale + 2 * kPad))),
               std::max(1, static_cast<int>(std::ceil((maxY - minY) * scale + 2 * kPad)))) {}

// Bone y points up and pixel y points down, hence maxY - y. With minX=-10, maxY=20 and scale 1,
// the joint lands on pixel (12, 22).
Vec Sketch::px(float x, float y) const {
    return {(x - m_minX) * m_scale + m_pad, (m_maxY - y) * m_scale + m_pad};
}

void Sketch::limb(Vec a, Vec b, float ra, float rb, Tone t, float outline) {
    const Vec pa = px(a.x, a.y);
    const Vec pb = px(b.x, b.y);
    const float r0 = len(ra);
    const float r1 = len(rb);
    float nx = pb.y - pa.y;
    float ny = -(pb.x - pa.x);
    // The floor avoids a division by zero when a and b fall on the same pixel position.
    const float l = std::max(1e-3f, std::hypot(nx, ny));
    nx /= l;
    ny /= l;
    if (nx + ny > 0) {  // the light side faces up and left on the picture
        nx = -nx;
        ny = -ny;
    }
    const float r = std::max(r0, r1);
    const Vec mid{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2};
    const Paint fill =
        across({mid.x + nx * r, mid.y + ny * r}, {mid.x - nx * r, mid.y - ny * r}, t);
    // The distance is measured in pixels, so ends and radii are converted beforehand. The area
    // grows by the larger radius because the list holds just the two centres, plus 2 pixels of
    // margin.
    m_canvas.shape([=](float x, float y) { return taperedCapsule(x, y, pa, pb, r0, r1); },
                   areaOf({pa, pb}, r + 2), fill, art::kOutline, len(outline));
}

void Sketch::ellipse(Vec c, float rx, float ry, Tone t, float outline) {
    const Vec p = px(c.x, c.y);
    const float ex = len(rx);
    const float ey = len(ry);
    // 0.7 is close to 1/sqrt(2), so the gradient starts and ends just inside the rim on the
    // diagonal.
    m_canvas.ellipse(
        p.x, p.y, ex, ey,
        across({p.x - ex * 0.7f, p.y - ey * 0.7f}, {p.x + ex * 0.7f, p.y + ey * 0.7f}, t),
        art::kOutline, len(outline));
}

void Sketch::polygon(const std::vector<Vec>& points, Tone t, float outline) {
    std::vector<Vec> pts;
    for (const Vec& v : points) {
        pts.push_back(px(v.x, v.y));
    }
    const Box a = areaOf(pts, 0);
    m_canvas.polygon(pts, across({a.x, a.y}, {a.right(), a.bottom()}, t), art::kOutline,
                     len(outline));
}

void Sketch::box(float x0, float y0, float x1, float y1, float radius, Tone t, float outline) {
    // Corners may come in any order. The larger y is taken because it becomes the top edge once
    // px() flips the axis.
    const Vec a = px(std::min(x0, x1), std::max(y0, y1));
    const Box b{a.x, a.y, len(std::fabs(x1 - x0)), len(std::fabs(y1 - y0))};
    m_canvas.roundRect(b, len(radius), Paint::vertical(b.y, b.bottom(), t.light, t.dark),
                       art::kOutline, len(outline));
}

void Sketch::dot(Vec c, float r, Color4B color) {
    const Vec p = px(c.x, c.y);
    m_canvas.circle(p.x, p.y, len(r), color);
}

void Sketch::stroke(Vec a, Vec b, float width, Color4B color) {
    m_canvas.line(px(a.x, a.y), px(b.x, b.y), len(width), color);
}

void Sketch::flat(const std::vector<Vec>& points, Color4B color) {
    std::vector<Vec> pts;
    for (const Vec& v : points) {
        pts.push_back(px(v.x, v.y));
    }
    m_canvas.polygon(pts, color);
}

void Sketch::glow(Vec c, float r, Color4B color) {
    const Vec p = px(c.x, c.y);
    m_canvas.circle(p.x, p.y, len(r), Paint::radial(p, len(r), color, withAlpha(color, 0)));
}

Picture Sketch::finish(std::string frame) const {
    Picture pic;
    pic.frame = std::move(frame);
    pic.image = m_canvas.image();
    const float w = static_cast<float>(pic.image.width());
    const float h = static_cast<float>(pic.image.height());
    const Vec joint = px(0, 0);
    pic.anchorX = joint.x / w;
    // Anchors are fractions of the picture, with y counted from the bottom. For a box from y=0 to
    // y=20 at scale 1 the image is 24 high and the joint is at pixel row 22, so anchorY is 2/24,
    // about 0.083.
    pic.anchorY = (h - joint.y) / h;
    return pic;
}

}  // namespace assetgen::armature
