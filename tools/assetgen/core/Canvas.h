#pragma once
// Drawing on an engine::Image for the generated placeholder art. Shapes are signed distance
// functions (negative inside), which gives every shape the same anti-aliased edge and an optional
// outline band for free. Coordinates are pixels with the origin at the top-left corner and y
// pointing down, as in the image itself (the game's y-up convention applies to node positions,
// not to the pixels of a picture).

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Image.h"

namespace assetgen {

using engine::Color4B;

struct Vec {
    float x = 0;
    float y = 0;
};

struct Box {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
    Box inset(float d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
};

// Colour helpers shared by every drawer.
Color4B rgb(int r, int g, int b, int a = 255);
Color4B withAlpha(Color4B c, int a);
Color4B mix(Color4B a, Color4B b, float t);
Color4B lighten(Color4B c, float amount);  // towards white, 0..1
Color4B darken(Color4B c, float amount);   // towards black, 0..1

// What fills a shape: one colour or a gradient sampled per pixel.
class Paint {
public:
    struct Stop {
        float at;
        Color4B color;
    };

    Paint(Color4B solid = {0, 0, 0, 0});  // implicit: a colour is a paint
    static Paint linear(Vec from, Vec to, std::vector<Stop> stops);
    static Paint vertical(float top, float bottom, Color4B c0, Color4B c1);
    static Paint radial(Vec centre, float radius, Color4B inner, Color4B outer);

    Color4B at(float x, float y) const;
    bool transparent() const;

private:
    enum class Kind { Solid, Linear, Radial };
    Kind m_kind = Kind::Solid;
    Vec m_a;
    Vec m_b;
    float m_radius = 1;
    std::vector<Stop> m_stops;
};

// Signed distance functions. Each returns a small callable: float(float x, float y).
namespace sdf {

inline auto circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

inline auto ellipse(float cx, float cy, float rx, float ry) {
    // Scaled-circle approximation: exact on the axes, close enough for art elsewhere.
    const float k = std::min(rx, ry);
    return [=](float x, float y) {
        const float nx = (x - cx) / rx;
        const float ny = (y - cy) / ry;
        return (std::sqrt(nx * nx + ny * ny) - 1.0f) * k;
    };
}

inline auto roundRect(float x0, float y0, float w, float h, float r) {
    r = std::max(0.0f, std::min(r, std::min(w, h) / 2));
    const float hx = w / 2 - r;
    const float hy = h / 2 - r;
    const float cx = x0 + w / 2;
    const float cy = y0 + h / 2;
    return [=](float x, float y) {
        const float qx = std::abs(x - cx) - hx;
        const float qy = std::abs(y - cy) - hy;
        const float ox = std::max(qx, 0.0f);
        const float oy = std::max(qy, 0.0f);
        return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

// A capsule: the segment a..b thickened to `radius`.
inline auto segment(Vec a, Vec b, float radius) {
    return [=](float x, float y) {
        const float px = x - a.x;
        const float py = y - a.y;
        const float bx = b.x - a.x;
        const float by = b.y - a.y;
        const float len2 = bx * bx + by * by;
        const float t = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - bx * t, py - by * t) - radius;
    };
}

// Any simple or self-intersecting polygon (even-odd inside test).
struct Polygon {
    std::vector<Vec> points;
    float operator()(float x, float y) const;
};

inline Polygon polygon(std::vector<Vec> points) {
    return Polygon{std::move(points)};
}

template <class A, class B>
auto unite(A a, B b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
template <class A, class B>
auto subtract(A a, B b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
template <class A, class B>
auto intersect(A a, B b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
template <class A>
auto ring(A a, float width) {
    return [=](float x, float y) { return std::abs(a(x, y)) - width / 2; };
}

}  // namespace sdf

// Points of a regular star or polygon (inner == outer gives a polygon), rotation in degrees.
std::vector<Vec> starPoints(float cx, float cy, float outer, float inner, int points,
                            float rotation);
// Rotates points about a centre (degrees, clockwise on screen).
std::vector<Vec> rotated(std::vector<Vec> points, Vec centre, float degrees);

class Canvas {
public:
    Canvas(int width, int height);
    explicit Canvas(engine::Image image);

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    Box bounds() const { return {0, 0, static_cast<float>(width()), static_cast<float>(height())}; }
    engine::Image& image() { return m_image; }
    const engine::Image& image() const { return m_image; }

    void clear(Color4B c);
    // Source-over of one colour with a coverage of 0..1.
    void blend(int x, int y, Color4B c, float coverage);

    // Fills the shape inside `area`; with an outline, the band of `outlineWidth` pixels inside the
    // shape's edge takes the outline colour and the rest the fill. A transparent fill draws the
    // band alone.
    template <class Sdf>
    void shape(const Sdf& dist, Box area, const Paint& fill, Color4B outline = {0, 0, 0, 0},
               float outlineWidth = 0);

    void rect(Box b, const Paint& fill, Color4B outline = {0, 0, 0, 0}, float outlineWidth = 0);
    void roundRect(Box b, float radius, const Paint& fill, Color4B outline = {0, 0, 0, 0},
                   float outlineWidth = 0);
    void circle(float cx, float cy, float r, const Paint& fill, Color4B outline = {0, 0, 0, 0},
                float outlineWidth = 0);
    void ellipse(float cx, float cy, float rx, float ry, const Paint& fill,
                 Color4B outline = {0, 0, 0, 0}, float outlineWidth = 0);
    void polygon(const std::vector<Vec>& points, const Paint& fill, Color4B outline = {0, 0, 0, 0},
                 float outlineWidth = 0);
    void line(Vec a, Vec b, float width, const Paint& paint);
    void ringShape(float cx, float cy, float r, float width, const Paint& paint);

    // Draws `src` with its top-left corner at (x, y), optionally scaled (bilinear) and faded.
    void blit(const engine::Image& src, float x, float y, float scale = 1, float opacity = 1);
    // Draws `src` scaled to fit inside `box`, centred, keeping its aspect.
    void blitFit(const engine::Image& src, Box box, float opacity = 1);
    // Multiplies every pixel's alpha (a whole-picture fade for animation frames).
    void fade(float factor);
    // Mirrors the picture left to right.
    void flipHorizontal();

private:
    engine::Image m_image;
};

template <class Sdf>
void Canvas::shape(const Sdf& dist, Box area, const Paint& fill, Color4B outline,
                   float outlineWidth) {
    const int x0 = std::max(0, static_cast<int>(std::floor(area.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(area.y)) - 1);
    const int x1 = std::min(width(), static_cast<int>(std::ceil(area.right())) + 1);
    const int y1 = std::min(height(), static_cast<int>(std::ceil(area.bottom())) + 1);
    const bool withOutline = outlineWidth > 0 && outline.a > 0;
    const bool withFill = !fill.transparent();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f;
            const float py = y + 0.5f;
            const float d = dist(px, py);
            if (d >= 0.5f) {
                continue;
            }
            if (withOutline && !withFill) {
                // Outline only: just the band, the inside stays as it was.
                const float band = std::clamp(0.5f - d, 0.0f, 1.0f) -
                                   std::clamp(0.5f - (d + outlineWidth), 0.0f, 1.0f);
                if (band > 0) {
                    blend(x, y, outline, band);
                }
            } else if (withOutline) {
                blend(x, y, outline, std::clamp(0.5f - d, 0.0f, 1.0f));
                const float c = std::clamp(0.5f - (d + outlineWidth), 0.0f, 1.0f);
                if (c > 0) {
                    blend(x, y, fill.at(px, py), c);
                }
            } else if (withFill) {
                blend(x, y, fill.at(px, py), std::clamp(0.5f - d, 0.0f, 1.0f));
            }
        }
    }
}

}  // namespace assetgen
