/*
 * Turns positions, colours and shapes into pixels of an in-memory image. The shape calls build a
 * distance callable and a bounding box and hand both to the shape template, which asks the Paint
 * for a colour at the pixel centres it covers and passes that colour with a coverage to blend. The
 * blit path ends in blend too, so both share one clipping test and one source-over formula on
 * straight, not premultiplied, RGBA bytes. Clearing, fading and mirroring bypass blend and change
 * the image directly.
 */
#include "tools/assetgen/core/Canvas.h"

#include <cstdint>

namespace assetgen {
namespace {

// Rounds to the nearest byte. Clamping before adding one half keeps the sum at 255.5 or below,
// which the cast truncates to 255, so the value cannot overflow.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

}  // namespace

Color4B rgb(int r, int g, int b, int a) {
    return {
        static_cast<uint8_t>(std::clamp(r, 0, 255)), static_cast<uint8_t>(std::clamp(g, 0, 255)),
        static_cast<uint8_t>(std::clamp(b, 0, 255)), static_cast<uint8_t>(std::clamp(a, 0, 255))};
}

Color4B withAlpha(Color4B c, int a) {
    c.a = static_cast<uint8_t>(std::clamp(a, 0, 255));
    return c;
}

Color4B mix(Color4B a, Color4B b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Alpha is interpolated like the other channels, without premultiplying. A channel going from
    // 100 to 200 at t = 0.25 gives 125.
    return {toByte(a.r + (b.r - a.r) * t), toByte(a.g + (b.g - a.g) * t),
            toByte(a.b + (b.b - a.b) * t), toByte(a.a + (b.a - a.a) * t)};
}

Color4B lighten(Color4B c, float amount) {
    // The white target carries the alpha of c, so only the colour channels move.
    return mix(c, {255, 255, 255, c.a}, amount);
}
Color4B darken(Color4B c, float amount) {
    return mix(c, {0, 0, 0, c.a}, amount);
}

Paint::Paint(Color4B solid) {
    // A solid colour is kept as a single stop, so at() can read front() without an emptiness
    // check.
    m_stops.push_back({0, solid});
}

Paint Paint::linear(Vec from, Vec to, std::vector<Stop> stops) {
    Paint p;
    p.m_kind = Kind::Linear;
    p.m_a = from;
    p.m_b = to;
    // An empty list keeps the transparent stop from the default constructor, so the paint still
    // has something for at() to read.
    if (!stops.empty()) {
        // at() walks the stops in ascending order, so callers may list them in any order.
        // std::sort is not stable: stops at an equal position have no guaranteed order.
        std::sort(stops.begin(), stops.end(),
                  [](const Stop& l, const Stop& r) { return l.at < r.at; });
        p.m_stops = std::move(stops);
    }
    return p;
}

Paint Paint::vertical(float top, float bottom, Color4B c0, Color4B c1) {
    return linear({0, top}, {0, bottom}, {{0, c0}, {1, c1}});
}

Paint Paint::radial(Vec centre, float radius, Color4B inner, Color4B outer) {
    Paint p;
    p.m_kind = Kind::Radial;
    p.m_a = centre;
    // at() divides by the radius, so zero or less is replaced by 1.
    p.m_radius = radius > 0 ? radius : 1;
    p.m_stops = {{0, inner}, {1, outer}};
    return p;
}

bool Paint::transparent() const {
    return std::all_of(m_stops.begin(), m_stops.end(),
                       [](const Stop& s) { return s.color.a == 0; });
}

Color4B Paint::at(float x, float y) const {
    if (m_kind == Kind::Solid || m_stops.size() == 1) {
        return m_stops.front().color;
    }
    float t = 0;
    if (m_kind == Kind::Linear) {
        const float dx = m_b.x - m_a.x;
        const float dy = m_b.y - m_a.y;
        const float len2 = dx * dx + dy * dy;
        // Projects the point onto the line from m_a to m_b; moving at right angles to it changes
        // nothing. From (0, 10) to (0, 30), a point at y = 15 gives 5 * 20 / 400 = 0.25.
        // Coinciding ends give 0 and so avoid the division by zero.
        t = len2 > 0 ? ((x - m_a.x) * dx + (y - m_a.y) * dy) / len2 : 0;
    } else {
        t = std::hypot(x - m_a.x, y - m_a.y) / m_radius;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= m_stops.front().at) {
        return m_stops.front().color;
    }
    for (std::size_t i = 1; i < m_stops.size(); ++i) {
        if (t <= m_stops[i].at) {
            // The checks so far have ruled out t at or below the previous stop, so the fraction
            // lies in 0..1. With stops at 0.2 and 0.6, t = 0.3 takes a quarter of the later
            // colour.
            const float span = m_stops[i].at - m_stops[i - 1].at;
            return mix(m_stops[i - 1].color, m_stops[i].color,
                       span > 0 ? (t - m_stops[i - 1].at) / span : 1);
        }
    }
    return m_stops.back().color;
}

namespace sdf {

float Polygon::operator()(float x, float y) const {
    // Fewer than three points enclose no area; the huge distance makes shape() skip the pixel.
    if (points.size() < 3) {
        return 1e9f;
    }
    float best = 1e18f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is included and callers
    // need not repeat the first point.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec& a = points[j];
        const Vec& b = points[i];
        const float ex = b.x - a.x;
        const float ey = b.y - a.y;
        const float wx = x - a.x;
        const float wy = y - a.y;
        const float len2 = ex * ex + ey * ey;
        // Position of the nearest point along the edge, held between its ends. A zero-length edge
        // from duplicate points uses t = 0 and measures to the point itself.
        const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        const float dx = wx - ex * t;
        const float dy = wy - ey * t;
        // Squared distances are compared so that one square root after the loop is enough.
        best = std::min(best, dx * dx + dy * dy);
        // Counts the edges crossed by a ray going right from the point; an odd count means inside.
        // The one-sided comparisons count a vertex shared by two edges consistently and skip
        // horizontal edges, so b.y - a.y is not zero in the division.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    const float d = std::sqrt(best);
    return inside ? -d : d;
}

}  // namespace sdf

std::vector<Vec> starPoints(float cx, float cy, float outer, float inner, int points,
                            float rotation) {
    std::vector<Vec> out;
    const int corners = inner == outer ? points : points * 2;
    for (int i = 0; i < corners; ++i) {
        const float r = (inner == outer || i % 2 == 0) ? outer : inner;
        // Subtracting 90 degrees puts the first corner straight up, since y points down. A star
        // with 5 points has 10 corners, 36 degrees apart, alternating between the outer and inner
        // radius.
        const float a = (rotation - 90.0f + 360.0f * i / corners) * 3.14159265f / 180.0f;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return out;
}

std::vector<Vec> rotated(std::vector<Vec> points, Vec centre, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    for (Vec& p : points) {
        const float dx = p.x - centre.x;
        const float dy = p.y - centre.y;
        // With y pointing down this turns clockwise on screen: 90 degrees takes (1, 0) to (0, 1),
        // from right of the centre to below it.
        p = {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
    }
    return points;
}

Canvas::Canvas(int width, int height) : m_image(width, height) {}
Canvas::Canvas(engine::Image image) : m_image(std::move(image)) {}

void Canvas::clear(Color4B c) {
    // Replacing the image instead of blending lets a transparent colour erase what was there.
    m_image = engine::Image(width(), height(), c);
}

void Canvas::blend(int x, int y, Color4B c, float coverage) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return;
    }
    const float sa = c.a / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
    if (sa <= 0) {
        return;
    }
    uint8_t* p = m_image.data() + (static_cast<std::size_t>(y) * width() + x) * 4;
    const float da = p[3] / 255.0f;
    // Source-over for straight alpha: the colours are weighted by their alphas and divided by the
    // resulting alpha. A channel of 200 at sa = 0.25 over an opaque 100 gives 125; over an empty
    // pixel dw is 0 and the source colour comes through undimmed.
    const float oa = sa + da * (1 - sa);
    if (oa <= 0) {
        return;
    }
    const float dw = da * (1 - sa);
    p[0] = toByte((c.r * sa + p[0] * dw) / oa);
    p[1] = toByte((c.g * sa + p[1] * dw) / oa);
    p[2] = toByte((c.b * sa + p[2] * dw) / oa);
    p[3] = toByte(oa * 255.0f);
}

void Canvas::rect(Box b, const Paint& fill, Color4B outline, float outlineWidth) {
    roundRect(b, 0, fill, outline, outlineWidth);
}

void Canvas::roundRect(Box b, float radius, const Paint& fill, Color4B outline,
                       float outlineWidth) {
    shape(sdf::roundRect(b.x, b.y, b.w, b.h, radius), b, fill, outline, outlineWidth);
}

void Canvas::circle(float cx, float cy, float r, const Paint& fill, Color4B outline,
                    float outlineWidth) {
    shape(sdf::circle(cx, cy, r), {cx - r, cy - r, 2 * r, 2 * r}, fill, outline, outlineWidth);
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, const Paint& fill, Color4B outline,
                     float outlineWidth) {
    shape(sdf::ellipse(cx, cy, rx, ry), {cx - rx, cy - ry, 2 * rx, 2 * ry}, fill, outline,
          outlineWidth);
}

void Canvas::polygon(const std::vector<Vec>& points, const Paint& fill, Color4B outline,
                     float outlineWidth) {
    if (points.empty()) {
        return;
    }
    // Starting from the first point rather than from zero keeps the box from stretching to the
    // origin. shape() visits only this area plus a small margin, so it has to enclose the whole
    // polygon.
    Box b{points[0].x, points[0].y, 0, 0};
    float x1 = b.x;
    float y1 = b.y;
    for (const Vec& p : points) {
        b.x = std::min(b.x, p.x);
        b.y = std::min(b.y, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    b.w = x1 - b.x;
    b.h = y1 - b.y;
    shape(sdf::polygon(points), b, fill, outline, outlineWidth);
}

void Canvas::line(Vec a, Vec b, float width, const Paint& paint) {
    const float r = width / 2;
    // The rounded ends reach r beyond both points. From (10, 10) to (20, 10) with width 4 the box
    // is x 8, y 8, 14 wide and 4 high.
    const Box area{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::abs(a.x - b.x) + width,
                   std::abs(a.y - b.y) + width};
    shape(sdf::segment(a, b, r), area, paint);
}

void Canvas::ringShape(float cx, float cy, float r, float width, const Paint& paint) {
    // The band straddles r: radius 20 with width 4 covers 18 to 22.
    const float outer = r + width / 2;
    shape(sdf::ring(sdf::circle(cx, cy, r), width), {cx - outer, cy - outer, 2 * outer, 2 * outer},
          paint);
}

void Canvas::blit(const engine::Image& src, float x, float y, float scale, float opacity) {
    if (src.empty() || scale <= 0) {
        return;
    }
    // Size and position snap to whole pixels, while sampling below keeps the exact scale.
    const int dw = static_cast<int>(std::lround(src.width() * scale));
    const int dh = static_cast<int>(std::lround(src.height() * scale));
    const int ox = static_cast<int>(std::lround(x));
    const int oy = static_cast<int>(std::lround(y));
    for (int j = 0; j < dh; ++j) {
        for (int i = 0; i < dw; ++i) {
            Color4B c;
            if (scale == 1.0f) {
                c = src.pixel(i, j);
            } else {
                // Bilinear sample at the destination pixel's centre.
                const float sx = (i + 0.5f) / scale - 0.5f;
                const float sy = (j + 0.5f) / scale - 0.5f;
                // floor is needed because the first samples can be negative: at scale 2, i = 0
                // gives sx = -0.25, so ix = -1 and fx = 0.75. The lambda then clamps -1 to 0,
                // which repeats the border pixel.
                const int ix = static_cast<int>(std::floor(sx));
                const int iy = static_cast<int>(std::floor(sy));
                const float fx = sx - ix;
                const float fy = sy - iy;
                auto at = [&](int px, int py) {
                    return src.pixel(std::clamp(px, 0, src.width() - 1),
                                     std::clamp(py, 0, src.height() - 1));
                };
                // Premultiply so transparent neighbours do not darken edges.
                float acc[4] = {0, 0, 0, 0};
                // The weights add up to 1 and must stay in the same order as the neighbours in q.
                const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
                const Color4B q[4] = {at(ix, iy), at(ix + 1, iy), at(ix, iy + 1),
                                      at(ix + 1, iy + 1)};
                for (int k = 0; k < 4; ++k) {
                    const float a = q[k].a / 255.0f * w[k];
                    acc[0] += q[k].r * a;
                    acc[1] += q[k].g * a;
                    acc[2] += q[k].b * a;
                    acc[3] += a;
                }
                // Four fully transparent neighbours leave nothing to draw and would make the
                // division below one by zero.
                if (acc[3] <= 0) {
                    continue;
                }
                c = {toByte(acc[0] / acc[3]), toByte(acc[1] / acc[3]), toByte(acc[2] / acc[3]),
                     toByte(acc[3] * 255.0f)};
            }
            blend(ox + i, oy + j, c, opacity);
        }
    }
}

void Canvas::blitFit(const engine::Image& src, Box box, float opacity) {
    if (src.empty()) {
        return;
    }
    // The smaller ratio makes both sides fit. A 200 by 100 picture in a 180 by 112 box gets 0.9,
    // becomes 180 by 90 and leaves 11 pixels above and below. Small pictures are enlarged in the
    // same way.
    const float scale = std::min(box.w / src.width(), box.h / src.height());
    const float w = src.width() * scale;
    const float h = src.height() * scale;
    blit(src, box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, scale, opacity);
}

void Canvas::fade(float factor) {
    factor = std::clamp(factor, 0.0f, 1.0f);
    uint8_t* p = m_image.data();
    // Starting at byte 3 in steps of 4 touches only alpha; with straight alpha the colour bytes
    // need no change.
    for (std::size_t i = 3; i < m_image.byteSize(); i += 4) {
        p[i] = toByte(p[i] * factor);
    }
}

void Canvas::flipHorizontal() {
    const int w = width();
    for (int y = 0; y < height(); ++y) {
        // Each step swaps a pair, so going past the middle would swap the pixels back. With width
        // 5, columns 0 and 1 trade with 4 and 3, and column 2 stays.
        for (int x = 0; x < w / 2; ++x) {
            const Color4B a = m_image.pixel(x, y);
            m_image.setPixel(x, y, m_image.pixel(w - 1 - x, y));
            m_image.setPixel(w - 1 - x, y, a);
        }
    }
}

}  // namespace assetgen
