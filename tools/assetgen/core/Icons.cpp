// Icons, weapons and ammunition of the placeholder style (declared in Art.h).
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "tools/assetgen/core/Art.h"

namespace assetgen::art {
namespace {

constexpr float kPi = 3.14159265f;

// Maps a design space of `dw` x `dh` units into the box, centred, keeping the aspect.
struct Frame {
    // ox and oy are the canvas position of design point (0, 0); s is the number of canvas pixels
    // per design unit.
    float ox, oy, s;
    Frame(Box b, float dw, float dh) {
        // The smaller ratio makes both dimensions fit, and the slack on the other axis is split
        // evenly. A 40 x 50 design in an 80 x 50 box gets s = min(2, 1) = 1 and starts 20 pixels
        // in from the left.
        s = std::min(b.w / dw, b.h / dh);
        ox = b.x + (b.w - dw * s) / 2;
        oy = b.y + (b.h - dh * s) / 2;
    }
    // Positions take the origin and the scale, lengths take the scale alone. Mixing up p and len
    // misplaces a shape as soon as the design origin is not at the canvas origin.
    Vec p(float x, float y) const { return {ox + x * s, oy + y * s}; }
    float len(float v) const { return v * s; }
    Box box(float x, float y, float w, float h) const {
        return {ox + x * s, oy + y * s, w * s, h * s};
    }
    std::vector<Vec> poly(std::initializer_list<Vec> pts) const {
        std::vector<Vec> out;
        for (const Vec& v : pts) {
            out.push_back(p(v.x, v.y));
        }
        return out;
    }
};

// y0 and y1 are the design coordinates of the top and bottom of the part being filled. The
// highlight sits at y0, the plain colour 45% of the way down and the shade at y1, so a range that
// does not match the part shifts its lighting.
Paint metal(const Frame& f, float y0, float y1, Color4B base) {
    return Paint::linear(f.p(0, y0), f.p(0, y1),
                         {{0, lighten(base, 0.45f)}, {0.45f, base}, {1, darken(base, 0.35f)}});
}

// Strokes grow with the icon but stop shrinking at 1.5 pixels. At s = 2 the width is 3.2; at s =
// 0.5 the scaled 0.8 is replaced by 1.5.
float outlineFor(const Frame& f) {
    return std::max(1.5f, f.len(1.6f));
}

}  // namespace

// Sizes derive from the radius instead of a design space, and the radius follows the shorter side
// of the box less a one pixel margin. A 40 pixel box gives r = 19 and an outline of 1.9.
void coin(Canvas& c, Box b) {
    const float r = std::min(b.w, b.h) / 2 - 1;
    const float cx = b.cx();
    const float cy = b.cy();
    c.circle(cx, cy, r, Paint::vertical(cy - r, cy + r, rgb(255, 236, 120), rgb(214, 142, 20)),
             kOutline, std::max(1.5f, r * 0.1f));
    c.ringShape(cx, cy, r * 0.68f, std::max(1.0f, r * 0.08f), rgb(190, 120, 10));
    c.polygon(starPoints(cx, cy, r * 0.46f, r * 0.2f, 5, 0), rgb(255, 248, 190));
    c.ellipse(cx - r * 0.35f, cy - r * 0.45f, r * 0.28f, r * 0.14f, withAlpha(kWhite, 150));
}

// In a 100 x 100 box r is 30, so the lower coins get x 8 to 68 and 32 to 92, with the third
// centred above them. That one is drawn last and therefore overlaps both. Each coin then takes its
// own one pixel margin off the box it is given.
void coinStack(Canvas& c, Box b) {
    const float r = std::min(b.w * 0.32f, b.h * 0.3f);
    coin(c, {b.x + b.w * 0.08f, b.bottom() - 2 * r - 2, 2 * r, 2 * r});
    coin(c, {b.right() - 2 * r - b.w * 0.08f, b.bottom() - 2 * r - 4, 2 * r, 2 * r});
    coin(c, {b.cx() - r, b.y + 2, 2 * r, 2 * r});
}

void medal(Canvas& c, Box b) {
    const Frame f(b, 40, 50);
    const float o = outlineFor(f);
    // The ribbons reach down to y = 24 and the disc starts at y = 18, so the disc has to be
    // painted after them to hide their lower ends.
    c.polygon(f.poly({{8, 0}, {18, 0}, {24, 22}, {14, 24}}), rgb(220, 50, 60), kOutline, o);
    c.polygon(f.poly({{22, 0}, {32, 0}, {26, 24}, {16, 22}}), rgb(50, 110, 220), kOutline, o);
    const Vec m = f.p(20, 33);
    const float r = f.len(15);
    c.circle(m.x, m.y, r, Paint::vertical(m.y - r, m.y + r, rgb(255, 232, 110), rgb(206, 132, 16)),
             kOutline, o);
    c.polygon(starPoints(m.x, m.y, r * 0.62f, r * 0.27f, 5, 0), rgb(255, 250, 200),
              darken(kGold, 0.4f), std::max(1.0f, o * 0.6f));
}

void heart(Canvas& c, Box b, Color4B color) {
    const Frame f(b, 40, 36);
    const float r = f.len(10.5f);
    // Two circles form the lobes and a triangle the point. They are united before drawing so that
    // the outline follows the outer edge only; three separate outlined shapes would show seams
    // inside the heart. The triangle's upper corners at x = 1.2 and 38.8 lie within the circles,
    // which keeps the sides free of steps.
    auto shape = sdf::unite(sdf::unite(sdf::circle(f.p(10.5f, 11).x, f.p(10.5f, 11).y, r),
                                       sdf::circle(f.p(29.5f, 11).x, f.p(29.5f, 11).y, r)),
                            sdf::polygon(f.poly({{1.2f, 14}, {38.8f, 14}, {20, 35}})));
    c.shape(shape, f.box(0, 0, 40, 36),
            Paint::vertical(f.p(0, 0).y, f.p(0, 36).y, lighten(color, 0.3f), darken(color, 0.2f)),
            kOutline, outlineFor(f));
    c.ellipse(f.p(11, 9).x, f.p(11, 9).y, f.len(4.5f), f.len(2.5f), withAlpha(kWhite, 150));
}

void healBox(Canvas& c, Box b, bool empty) {
    const Frame f(b, 40, 36);
    // The flag swaps colours only. The geometry is the same in both states, so one icon can
    // replace the other without a jump.
    const Color4B body = empty ? rgb(96, 96, 104) : rgb(246, 246, 240);
    const Color4B mark = empty ? rgb(140, 140, 150) : rgb(222, 40, 48);
    c.roundRect(f.box(2, 8, 36, 27), f.len(4),
                Paint::vertical(f.p(0, 8).y, f.p(0, 35).y, body, darken(body, 0.18f)), kOutline,
                outlineFor(f));
    c.roundRect(f.box(13, 2, 14, 8), f.len(2), empty ? rgb(80, 80, 86) : rgb(200, 200, 196),
                kOutline, outlineFor(f));
    // Both bars are centred on (20, 21.5), the middle of the box body. They share one opaque
    // colour and have no outline, so their overlap shows no seam and needs no union.
    c.rect(f.box(16.5f, 12, 7, 19), mark);
    c.rect(f.box(10.5f, 18, 19, 7), mark);
}

void grenade(Canvas& c, Box b) {
    const Frame f(b, 36, 44);
    const float o = outlineFor(f);
    c.roundRect(f.box(13, 3, 10, 9), f.len(2), rgb(150, 150, 150), kOutline, o);
    c.line(f.p(22, 6), f.p(31, 16), f.len(3.2f), rgb(120, 120, 120));
    c.ringShape(f.p(9, 7).x, f.p(9, 7).y, f.len(4), f.len(1.6f), rgb(210, 200, 120));
    const Vec m = f.p(18, 28);
    c.ellipse(m.x, m.y, f.len(13), f.len(15),
              Paint::vertical(m.y - f.len(15), m.y + f.len(15), rgb(120, 160, 80), rgb(46, 70, 30)),
              kOutline, o);
    // The body spans x 5 to 31 and y 13 to 43. At y = 22 and 34 it still reaches from about 6.1 to
    // 29.9, so grooves from 7 to 29 stay inside it.
    for (float y : {22.0f, 28.0f, 34.0f}) {
        c.line(f.p(7, y), f.p(29, y), f.len(1.2f), withAlpha(kOutline, 120));
    }
    c.line(f.p(18, 14), f.p(18, 42), f.len(1.2f), withAlpha(kOutline, 120));
    c.ellipse(f.p(12, 21).x, f.p(12, 21).y, f.len(3), f.len(2), withAlpha(kWhite, 120));
}

void crystal(Canvas& c, Box b, Color4B color) {
    const Frame f(b, 36, 48);
    const float o = outlineFor(f);
    // The outlined base comes first and four facets without outlines are laid on it, inset from
    // its edge. The upper facets end at y = 16 and the lower ones start at 17, which leaves a thin
    // band of the plain colour between them.
    c.polygon(f.poly({{18, 1}, {33, 16}, {18, 47}, {3, 16}}), color, kOutline, o);
    c.polygon(f.poly({{18, 4}, {29, 16}, {18, 16}}), lighten(color, 0.55f));
    c.polygon(f.poly({{18, 4}, {7, 16}, {18, 16}}), lighten(color, 0.25f));
    c.polygon(f.poly({{7, 17}, {18, 17}, {18, 43}}), darken(color, 0.1f));
    c.polygon(f.poly({{29, 17}, {18, 17}, {18, 43}}), darken(color, 0.35f));
}

void key(Canvas& c, Box b) {
    const Frame f(b, 48, 24);
    const float o = outlineFor(f);
    // One gradient in canvas coordinates serves the shaft, teeth and bow, so the shading runs on
    // across the joints instead of restarting in each piece.
    const Paint gold =
        Paint::vertical(f.p(0, 2).y, f.p(0, 22).y, rgb(255, 230, 110), rgb(200, 130, 20));
    c.rect(f.box(16, 9, 30, 6), gold, kOutline, o);
    c.rect(f.box(36, 14, 4, 7), gold, kOutline, o);
    c.rect(f.box(42, 14, 4, 9), gold, kOutline, o);
    const Vec m = f.p(11, 12);
    // The bow is painted over the left end of the shaft. Subtracting the inner circle leaves an
    // open hole that shows the background; the hole ends at x = 15.5 and the shaft begins at 16,
    // so its fill stays out of the opening.
    c.shape(sdf::subtract(sdf::circle(m.x, m.y, f.len(10)), sdf::circle(m.x, m.y, f.len(4.5f))),
            f.box(0, 1, 22, 22), gold, kOutline, o);
}

void star(Canvas& c, Box b, bool lit) {
    const float r = std::min(b.w, b.h) / 2 - 1;
    // Lit and unlit stars share these points and the outline width, so they line up when swapped.
    // They differ in gradient and in the small highlight star. The centre sits 6% of r below the
    // middle of the box.
    const auto pts = starPoints(b.cx(), b.cy() + r * 0.06f, r, r * 0.45f, 5, 0);
    if (lit) {
        c.polygon(pts, Paint::vertical(b.y, b.bottom(), rgb(255, 246, 150), rgb(244, 150, 20)),
                  kOutline, std::max(1.5f, r * 0.1f));
        c.polygon(starPoints(b.cx() - r * 0.1f, b.cy() - r * 0.08f, r * 0.42f, r * 0.2f, 5, 0),
                  withAlpha(kWhite, 110));
    } else {
        c.polygon(pts, Paint::vertical(b.y, b.bottom(), rgb(90, 90, 100), rgb(50, 50, 60)),
                  kOutline, std::max(1.5f, r * 0.1f));
    }
}

void lock(Canvas& c, Box b) {
    const Frame f(b, 36, 44);
    const float o = outlineFor(f);
    const Vec top = f.p(18, 17);
    // The shackle is a full ring cut by a rectangle that ends at y = 19, which keeps only its
    // upper part. The body starts at y = 17 and is painted afterwards, so it hides the cut ends.
    c.shape(sdf::intersect(sdf::ring(sdf::circle(top.x, top.y, f.len(10)), f.len(5)),
                           sdf::roundRect(f.p(0, 0).x, f.p(0, 0).y, f.len(36), f.len(19), 0)),
            f.box(2, 0, 32, 20), rgb(180, 180, 190), kOutline, o);
    c.roundRect(f.box(3, 17, 30, 25), f.len(4),
                Paint::vertical(f.p(0, 17).y, f.p(0, 42).y, rgb(255, 214, 90), rgb(196, 124, 20)),
                kOutline, o);
    c.circle(f.p(18, 27).x, f.p(18, 27).y, f.len(3.5f), kOutline);
    c.rect(f.box(16.5f, 28, 3, 8), kOutline);
}

void arrow(Canvas& c, Box b, float degrees, Color4B color) {
    const float r = std::min(b.w, b.h) / 2;
    const Vec m{b.cx(), b.cy()};
    // The arrow is built pointing right and then turned about the box centre. Its farthest point
    // is the tip at 0.95 r, so the polygon stays within the box at any angle.
    std::vector<Vec> pts = {{m.x - r * 0.9f, m.y - r * 0.28f}, {m.x + r * 0.1f, m.y - r * 0.28f},
                            {m.x + r * 0.1f, m.y - r * 0.7f},  {m.x + r * 0.95f, m.y},
                            {m.x + r * 0.1f, m.y + r * 0.7f},  {m.x + r * 0.1f, m.y + r * 0.28f},
                            {m.x - r * 0.9f, m.y + r * 0.28f}};
    pts = rotated(pts, m, degrees);
    // The gradient follows the box and is not rotated with the points, so the light comes from
    // above whatever the direction.
    c.polygon(pts, Paint::vertical(b.y, b.bottom(), lighten(color, 0.3f), darken(color, 0.2f)),
              kOutline, std::max(2.0f, r * 0.09f));
}

void hand(Canvas& c, Box b) {
    // Index finger up and to the right: the tip is near the box's top-right corner.
    const Frame f(b, 40, 52);
    const float o = outlineFor(f);
    const Color4B skin = rgb(255, 214, 170);
    const Color4B sleeve = rgb(60, 110, 210);
    // Finger, palm and thumb overlap and are united below, which gives the hand a single outline
    // without lines where they join.
    auto finger = sdf::segment(f.p(35, 6), f.p(28, 26), f.len(4.5f));
    auto palm = sdf::roundRect(f.p(10, 22).x, f.p(10, 22).y, f.len(22), f.len(20), f.len(6));
    auto thumb = sdf::segment(f.p(12, 30), f.p(5, 22), f.len(4));
    c.shape(sdf::unite(sdf::unite(finger, palm), thumb), f.box(0, 0, 40, 46),
            Paint::vertical(f.p(0, 0).y, f.p(0, 44).y, skin, darken(skin, 0.15f)), kOutline, o);
    for (float x : {14.0f, 19.0f}) {
        c.line(f.p(x, 26), f.p(x, 34), f.len(1), withAlpha(kOutline, 120));
    }
    // The palm ends at y = 42 and the sleeve starts at 40, so drawing the sleeve last covers the
    // wrist edge.
    c.roundRect(f.box(9, 40, 24, 11), f.len(3), sleeve, kOutline, o);
}

void skull(Canvas& c, Box b) {
    const Frame f(b, 40, 44);
    const float o = outlineFor(f);
    const Color4B bone = rgb(236, 232, 214);
    // The jaw starts at y = 26, well inside the cranium that reaches down to 35. Uniting the two
    // removes the edge between them; the sockets, nose and teeth are then painted on top.
    c.shape(
        sdf::unite(sdf::circle(f.p(20, 18).x, f.p(20, 18).y, f.len(17)),
                   sdf::roundRect(f.p(10, 26).x, f.p(10, 26).y, f.len(20), f.len(16), f.len(4))),
        f.box(2, 0, 36, 44), Paint::vertical(f.p(0, 0).y, f.p(0, 44).y, bone, darken(bone, 0.2f)),
        kOutline, o);
    c.ellipse(f.p(13, 20).x, f.p(13, 20).y, f.len(5), f.len(6), kOutline);
    c.ellipse(f.p(27, 20).x, f.p(27, 20).y, f.len(5), f.len(6), kOutline);
    c.polygon(f.poly({{20, 26}, {17, 31}, {23, 31}}), kOutline);
    for (float x : {15.0f, 20.0f, 25.0f}) {
        c.line(f.p(x, 35), f.p(x, 41), f.len(1.2f), kOutline);
    }
}

void clock(Canvas& c, Box b) {
    const float r = std::min(b.w, b.h) / 2 - 1;
    const Vec m{b.cx(), b.cy()};
    c.circle(m.x, m.y, r, Paint::vertical(m.y - r, m.y + r, rgb(250, 250, 250), rgb(200, 205, 215)),
             kOutline, std::max(2.0f, r * 0.12f));
    // Twelve ticks, 30 degrees apart. With y pointing down, i = 0 is the mark at three o'clock and
    // i = 3 the one at six. Each runs from 0.72 to 0.82 of the radius, inside the rim's outline.
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        c.line({m.x + std::cos(a) * r * 0.72f, m.y + std::sin(a) * r * 0.72f},
               {m.x + std::cos(a) * r * 0.82f, m.y + std::sin(a) * r * 0.82f},
               std::max(1.0f, r * 0.06f), kOutline);
    }
    // The hands are fixed, so the icon shows the same time at any size.
    c.line(m, {m.x, m.y - r * 0.6f}, std::max(1.5f, r * 0.1f), kOutline);
    c.line(m, {m.x + r * 0.45f, m.y + r * 0.1f}, std::max(1.5f, r * 0.1f), rgb(210, 40, 40));
}

void flag(Canvas& c, Box b) {
    const Frame f(b, 40, 48);
    const float o = outlineFor(f);
    c.rect(f.box(5, 2, 4, 44), rgb(150, 150, 160), kOutline, o);
    // The cloth starts at x = 9, the right edge of the pole (5 + 4), and is drawn second so that
    // its outline closes the joint.
    c.polygon(f.poly({{9, 4}, {38, 10}, {9, 24}}),
              Paint::vertical(f.p(0, 4).y, f.p(0, 24).y, rgb(255, 90, 70), rgb(190, 30, 30)),
              kOutline, o);
}

void speaker(Canvas& c, Box b, bool on) {
    const Frame f(b, 48, 40);
    const float o = outlineFor(f);
    c.polygon(f.poly({{4, 14}, {14, 14}, {26, 4}, {26, 36}, {14, 26}, {4, 26}}), rgb(240, 240, 240),
              kOutline, o);
    if (on) {
        for (float r : {8.0f, 15.0f}) {
            // Each wave is a ring around the cone's mouth at (26, 20), of which only the part
            // right of x = 29 is kept. Without the intersection the rings would run across the
            // speaker body.
            c.shape(sdf::intersect(
                        sdf::ring(sdf::circle(f.p(26, 20).x, f.p(26, 20).y, f.len(r)), f.len(3)),
                        sdf::roundRect(f.p(29, 0).x, f.p(29, 0).y, f.len(30), f.len(40), 0)),
                    f.box(26, 0, 22, 40), rgb(120, 230, 110));
        }
    } else {
        // The muted state replaces the waves with two strokes crossing at (38, 20), in the area
        // the waves would occupy.
        c.line(f.p(31, 12), f.p(45, 28), f.len(4), rgb(230, 60, 50));
        c.line(f.p(45, 12), f.p(31, 28), f.len(4), rgb(230, 60, 50));
    }
}

void pauseBars(Canvas& c, Box b) {
    const Frame f(b, 40, 40);
    // The bars cover x 9 to 17 and 23 to 31, mirrored about the centre at 20. Moving one means
    // moving the other by the same amount.
    c.roundRect(f.box(9, 7, 8, 26), f.len(2), kWhite, kOutline, outlineFor(f));
    c.roundRect(f.box(23, 7, 8, 26), f.len(2), kWhite, kOutline, outlineFor(f));
}

void bolt(Canvas& c, Box b, Color4B color) {
    const Frame f(b, 32, 48);
    // The design is 32 x 48, a 2:3 shape. ammo passes a box of 12 x 18 units, the same ratio, so
    // the bolt fills that box without slack.
    c.polygon(
        f.poly({{19, 1}, {4, 27}, {15, 27}, {11, 47}, {28, 18}, {17, 18}, {24, 1}}),
        Paint::vertical(f.p(0, 0).y, f.p(0, 48).y, lighten(color, 0.4f), darken(color, 0.15f)),
        kOutline, outlineFor(f));
}

void cross(Canvas& c, Box b, Color4B color) {
    const Frame f(b, 30, 30);
    const float o = outlineFor(f);
    // Both bars are centred on (15, 15) and united, so the outline runs around the plus sign and
    // not through its middle.
    c.shape(sdf::unite(sdf::roundRect(f.p(10, 2).x, f.p(10, 2).y, f.len(10), f.len(26), f.len(2)),
                       sdf::roundRect(f.p(2, 10).x, f.p(2, 10).y, f.len(26), f.len(10), f.len(2))),
            f.box(2, 2, 26, 26), color, kOutline, o);
}

void trophy(Canvas& c, Box b) {
    const Frame f(b, 40, 44);
    const float o = outlineFor(f);
    const Paint gold =
        Paint::vertical(f.p(0, 2).y, f.p(0, 42).y, rgb(255, 234, 120), rgb(200, 128, 20));
    // The handles are whole rings. The cup is painted over their inner sides, which leaves only
    // the outer loops visible, so they have to come first.
    c.ringShape(f.p(7, 12).x, f.p(7, 12).y, f.len(5), f.len(2.5f), darken(kGold, 0.1f));
    c.ringShape(f.p(33, 12).x, f.p(33, 12).y, f.len(5), f.len(2.5f), darken(kGold, 0.1f));
    c.polygon(f.poly({{7, 3}, {33, 3}, {30, 20}, {24, 26}, {16, 26}, {10, 20}}), gold, kOutline, o);
    c.rect(f.box(17, 26, 6, 8), gold, kOutline, o);
    // The base begins at y = 33 while the stem ends at 34; the overlap of one unit avoids a gap
    // between them.
    c.roundRect(f.box(10, 33, 20, 8), f.len(2), rgb(120, 80, 50), kOutline, o);
}

void robotHead(Canvas& c, Box b, Color4B color) {
    const Frame f(b, 40, 40);
    const float o = outlineFor(f);
    // The antenna runs down to the top of the head at y = 9. The bulb is drawn over its upper end
    // and the head over its lower end.
    c.line(f.p(20, 2), f.p(20, 9), f.len(2), kOutline);
    c.circle(f.p(20, 3).x, f.p(20, 3).y, f.len(2.5f), rgb(255, 80, 60), kOutline, o * 0.6f);
    c.roundRect(
        f.box(5, 9, 30, 26), f.len(6),
        Paint::vertical(f.p(0, 9).y, f.p(0, 35).y, lighten(color, 0.35f), darken(color, 0.2f)),
        kOutline, o);
    // The visor spans y 15 to 24, so the eyes at y = 19.5 sit on its middle line, five units
    // either side of x = 20.
    c.roundRect(f.box(9, 15, 22, 9), f.len(3), rgb(30, 40, 60));
    c.circle(f.p(15, 19.5f).x, f.p(15, 19.5f).y, f.len(2.6f), rgb(120, 240, 255));
    c.circle(f.p(25, 19.5f).x, f.p(25, 19.5f).y, f.len(2.6f), rgb(120, 240, 255));
    c.rect(f.box(13, 28, 14, 3), kOutline);
}

void person(Canvas& c, Box b, Color4B body, Color4B skin) {
    const Frame f(b, 40, 60);
    const float o = outlineFor(f);
    c.roundRect(
        f.box(9, 22, 22, 26), f.len(6),
        Paint::vertical(f.p(0, 22).y, f.p(0, 48).y, lighten(body, 0.3f), darken(body, 0.25f)),
        kOutline, o);
    // The legs start at y = 46, two units above the bottom of the torso, and are painted over it
    // so that no gap opens at the hips.
    c.roundRect(f.box(10, 46, 8, 13), f.len(3), darken(body, 0.4f), kOutline, o);
    c.roundRect(f.box(22, 46, 8, 13), f.len(3), darken(body, 0.4f), kOutline, o);
    c.circle(f.p(20, 12).x, f.p(20, 12).y, f.len(10),
             Paint::vertical(f.p(0, 2).y, f.p(0, 22).y, skin, darken(skin, 0.15f)), kOutline, o);
    c.circle(f.p(16.5f, 12).x, f.p(16.5f, 12).y, f.len(1.6f), kOutline);
    c.circle(f.p(23.5f, 12).x, f.p(23.5f, 12).y, f.len(1.6f), kOutline);
}

// Main colour per weapon id, shared by weapon for the principal part and by ammo for the tint,
// which ties a gun and its ammunition together visually. Ids without a case get a neutral grey.
Color4B weaponColor(int id) {
    switch (id) {
        case 0:
            return rgb(220, 60, 70);
        case 1:
            return rgb(90, 140, 70);
        case 2:
            return rgb(200, 70, 60);
        case 3:
            return rgb(110, 116, 130);
        case 4:
            return rgb(90, 96, 110);
        case 5:
            return rgb(60, 150, 200);
        case 6:
            return rgb(170, 110, 60);
        case 7:
            return rgb(96, 110, 80);
        case 8:
            return rgb(140, 90, 60);
        case 9:
            return rgb(90, 120, 80);
        case 10:
            return rgb(150, 90, 220);
        case 11:
            return rgb(120, 120, 130);
        case 12:
            return rgb(230, 120, 40);
        case 13:
            return rgb(80, 130, 220);
        case 14:
            return rgb(160, 170, 190);
        case 15:
            return rgb(70, 190, 180);
        case 16:
            return rgb(110, 130, 70);
        case 17:
            return rgb(90, 210, 110);
        default:
            return rgb(128, 128, 128);
    }
}

// Ids 0 and 1 reuse whole icons and return before the gun design space is set up. The others are
// built from parts in a 100 x 44 space with the muzzle or tip to the right. Parts are painted in
// the order written, so a later one covers an earlier one where they overlap.
void weapon(Canvas& c, Box b, int id) {
    if (id == 0) {
        healBox(c, b);
        return;
    }
    if (id == 1) {
        grenade(c, b);
        return;
    }
    const Frame f(b, 100, 44);
    const float o = outlineFor(f);
    const Color4B tone = weaponColor(id);
    const Color4B dark = rgb(52, 54, 62);
    const Color4B wood = rgb(140, 90, 50);
    const Color4B steel = rgb(200, 206, 216);
    // Fills one outlined polygon given in design units. The metal gradient is fitted to the
    // polygon's own height: the curved blade has y from 6 to 30, so it is brightest at 6 and
    // darkest at 30. The extreme starting values are replaced by the first point.
    auto part = [&](std::initializer_list<Vec> pts, Color4B col) {
        float y0 = 1e9f, y1 = -1e9f;
        for (const Vec& v : pts) {
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
        c.polygon(f.poly(pts), metal(f, y0, y1, col), kOutline, o);
    };
    // A wide translucent stroke lies under a narrow bright one, which reads as light. Neither has
    // an outline, and the callers draw it after the parts so that the glow is not covered.
    auto glowLine = [&](Vec a, Vec z, Color4B col) {
        c.line(f.p(a.x, a.y), f.p(z.x, z.y), f.len(4.5f), withAlpha(col, 90));
        c.line(f.p(a.x, a.y), f.p(z.x, z.y), f.len(2), lighten(col, 0.5f));
    };
    switch (id) {
        case 2:  // curved blade
            part({{28, 24}, {92, 8}, {98, 6}, {94, 12}, {30, 30}}, steel);
            part({{24, 18}, {30, 18}, {33, 34}, {27, 34}}, kGold);
            part({{4, 25}, {26, 23}, {26, 29}, {4, 31}}, tone);
            break;
        case 3:  // pistol
            part({{30, 10}, {78, 10}, {78, 20}, {30, 20}}, tone);
            part({{34, 20}, {50, 20}, {46, 40}, {32, 40}}, dark);
            part({{50, 20}, {58, 20}, {58, 28}, {50, 28}}, dark);
            break;
        case 4:  // machine pistol
            part({{24, 10}, {84, 10}, {84, 19}, {24, 19}}, tone);
            part({{84, 12}, {94, 12}, {94, 17}, {84, 17}}, dark);
            part({{30, 19}, {42, 19}, {40, 36}, {30, 36}}, dark);
            part({{52, 19}, {60, 19}, {60, 42}, {52, 42}}, dark);
            break;
        case 5:  // pulse rifle
            part({{10, 14}, {80, 10}, {86, 14}, {80, 24}, {10, 24}}, tone);
            part({{80, 14}, {98, 15}, {98, 19}, {80, 20}}, dark);
            part({{18, 24}, {30, 24}, {26, 38}, {16, 38}}, dark);
            part({{2, 14}, {12, 14}, {12, 28}, {2, 30}}, dark);
            glowLine({20, 17}, {76, 15}, rgb(90, 230, 255));
            break;
        case 6:  // axe
            part({{8, 24}, {84, 20}, {84, 25}, {8, 29}}, wood);
            part({{66, 4}, {96, 2}, {98, 24}, {92, 42}, {66, 34}, {74, 22}}, steel);
            break;
        case 7:  // assault rifle
            part({{4, 14}, {22, 12}, {22, 26}, {4, 30}}, wood);
            part({{22, 12}, {74, 12}, {74, 22}, {22, 22}}, tone);
            part({{74, 14}, {98, 14}, {98, 18}, {74, 18}}, dark);
            part({{46, 22}, {56, 22}, {60, 40}, {50, 42}}, dark);
            part({{28, 22}, {36, 22}, {34, 34}, {28, 34}}, dark);
            break;
        case 8:  // shotgun
            part({{2, 16}, {26, 12}, {26, 24}, {2, 30}}, wood);
            part({{26, 12}, {98, 12}, {98, 18}, {26, 18}}, dark);
            part({{40, 18}, {80, 18}, {80, 24}, {40, 24}}, wood);
            part({{28, 18}, {36, 18}, {34, 30}, {28, 30}}, dark);
            break;
        case 9:  // cluster launcher
            part({{14, 8}, {86, 8}, {86, 26}, {14, 26}}, tone);
            // The drum is a circle of radius 10 around y = 30, hence the gradient range of 20 to
            // 40. It overlaps the lower 6 units of the body.
            c.circle(f.p(44, 30).x, f.p(44, 30).y, f.len(10), metal(f, 20, 40, dark), kOutline, o);
            part({{86, 10}, {96, 10}, {96, 24}, {86, 24}}, dark);
            part({{20, 26}, {30, 26}, {28, 40}, {18, 40}}, dark);
            break;
        case 10:  // laser lance
            part({{4, 16}, {70, 14}, {70, 24}, {4, 26}}, tone);
            part({{70, 16}, {96, 18}, {96, 21}, {70, 22}}, steel);
            part({{22, 24}, {32, 24}, {30, 38}, {22, 38}}, dark);
            glowLine({10, 20}, {66, 19}, rgb(230, 140, 255));
            break;
        case 11:  // minigun
            // Three barrels, each 4 units high with a gap of 1: y 11 to 15, 16 to 20 and 21 to 25.
            // They start at x = 46 and the housing drawn next reaches 48, which hides their rear
            // ends.
            for (float y : {11.0f, 16.0f, 21.0f}) {
                part({{46, y}, {98, y}, {98, y + 4}, {46, y + 4}}, steel);
            }
            part({{12, 8}, {48, 8}, {48, 30}, {12, 30}}, tone);
            part({{20, 30}, {30, 30}, {28, 42}, {20, 42}}, dark);
            part({{4, 12}, {12, 12}, {12, 26}, {4, 26}}, dark);
            break;
        case 12:  // flamethrower
            // part handles only polygons, so the rounded tank is drawn directly, with a gradient
            // range that matches its box from y = 4 to 40.
            c.roundRect(f.box(8, 4, 22, 36), f.len(8), metal(f, 4, 40, rgb(220, 70, 40)), kOutline,
                        o);
            part({{30, 16}, {84, 14}, {84, 24}, {30, 26}}, tone);
            part({{84, 12}, {98, 10}, {98, 28}, {84, 26}}, dark);
            part({{44, 26}, {54, 26}, {52, 40}, {44, 40}}, dark);
            break;
        case 13:  // great sword
            part({{30, 16}, {90, 14}, {99, 20}, {90, 26}, {30, 24}}, steel);
            part({{26, 6}, {32, 6}, {32, 34}, {26, 34}}, tone);
            part({{4, 17}, {26, 17}, {26, 23}, {4, 23}}, dark);
            break;
        case 14:  // saber
            part({{30, 19}, {88, 15}, {96, 16}, {88, 20}, {30, 23}}, steel);
            part({{26, 12}, {31, 12}, {31, 30}, {26, 30}}, kGold);
            part({{8, 18}, {26, 18}, {26, 24}, {8, 24}}, tone);
            break;
        case 15:  // steel claw
            part({{6, 14}, {36, 12}, {36, 32}, {6, 30}}, tone);
            // The same blade is repeated at three heights, with the coordinates relative to y. For
            // y = 8 the root spans 10 to 14 and the upper edge rises to 4 near the tip.
            for (float y : {8.0f, 20.0f, 32.0f}) {
                part({{36, y + 2}, {86, y - 4}, {96, y - 3}, {86, y + 1}, {36, y + 6}}, steel);
            }
            break;
        case 16:  // rocket launcher
            part({{8, 12}, {84, 12}, {84, 26}, {8, 26}}, tone);
            part({{84, 10}, {94, 13}, {99, 19}, {94, 25}, {84, 28}}, rgb(220, 60, 40));
            part({{30, 26}, {40, 26}, {38, 40}, {30, 40}}, dark);
            part({{52, 26}, {60, 26}, {60, 36}, {52, 36}}, dark);
            part({{2, 10}, {10, 10}, {10, 28}, {2, 28}}, dark);
            break;
        case 17:  // plasma cannon
            part({{10, 10}, {72, 8}, {82, 18}, {72, 30}, {10, 28}}, dark);
            part({{72, 14}, {98, 15}, {98, 22}, {72, 23}}, tone);
            // The radial gradient uses the circle's own centre and radius, so it goes from near
            // white in the middle to the weapon tone at the rim.
            c.circle(f.p(44, 19).x, f.p(44, 19).y, f.len(7),
                     Paint::radial(f.p(44, 19), f.len(7), rgb(220, 255, 220), tone), kOutline, o);
            part({{20, 28}, {30, 28}, {28, 40}, {20, 40}}, dark);
            break;
        default:
            // An id without a drawing becomes a plain bar. For id 18 weaponColor also falls
            // through, so the bar is grey.
            part({{10, 14}, {90, 14}, {90, 28}, {10, 28}}, tone);
    }
}

// Picks one of three containers by gun id. The fuel can and the energy cell are complete in their
// cases and return; other ids, known or not, leave the switch and get the crate with rounds.
void ammo(Canvas& c, Box b, int gunId) {
    const Frame f(b, 48, 40);
    const float o = outlineFor(f);
    const Color4B tone = weaponColor(gunId);
    switch (gunId) {
        case 12: {  // fuel can
            // The can uses the same red as the flamethrower's tank in weapon. The value is written
            // in both places, so a change to one has to be repeated in the other.
            c.roundRect(f.box(10, 6, 28, 32), f.len(5), metal(f, 6, 38, rgb(220, 70, 40)), kOutline,
                        o);
            c.rect(f.box(20, 1, 8, 6), rgb(90, 90, 96), kOutline, o);
            label(c, f.box(10, 14, 28, 16), "FUEL", f.len(9), kWhite, Align::Center, Face::Display,
                  1);
            return;
        }
        case 5:
        case 10:
        case 17: {  // energy cell
            c.roundRect(f.box(8, 8, 32, 26), f.len(5), metal(f, 8, 34, rgb(70, 76, 90)), kOutline,
                        o);
            c.rect(f.box(40, 15, 4, 12), rgb(70, 76, 90), kOutline, o);
            // The window is filled from the weapon tone, which is what tells the cells of the
            // three energy guns apart; the casing is the same for each.
            c.roundRect(f.box(12, 13, 24, 16), f.len(3),
                        Paint::vertical(f.p(0, 13).y, f.p(0, 29).y, lighten(tone, 0.5f), tone));
            bolt(c, f.box(18, 12, 12, 18), kWhite);
            return;
        }
        default:
            break;
    }
    // A crate of rounds; shells, rockets and grenades are shown on top.
    c.roundRect(f.box(4, 18, 40, 20), f.len(3), metal(f, 18, 38, mix(rgb(96, 110, 70), tone, 0.6f)),
                kOutline, o);
    label(c, f.box(4, 22, 40, 14), "AMMO", f.len(9), rgb(250, 240, 200), Align::Center,
          Face::Display, 1);
    for (int i = 0; i < 4; ++i) {
        // The rounds start at x = 9, 18, 27 and 36. The widest is 7 units, so the last one ends at
        // 43, within the crate's right edge at 44.
        const float x = 9 + i * 9;
        if (gunId == 8) {
            c.roundRect(f.box(x, 5, 7, 14), f.len(2), rgb(220, 50, 40), kOutline, o);
            c.rect(f.box(x, 14, 7, 5), kGold, kOutline, o * 0.8f);
        } else if (gunId == 16) {
            c.polygon(f.poly({{x + 1, 19}, {x + 1, 8}, {x + 3.5f, 2}, {x + 6, 8}, {x + 6, 19}}),
                      rgb(200, 60, 40), kOutline, o);
        } else if (gunId == 9) {
            c.circle(f.p(x + 3.5f, 13).x, f.p(x + 3.5f, 13).y, f.len(4), rgb(100, 140, 70),
                     kOutline, o);
        } else {
            c.roundRect(
                f.box(x + 1, 4, 5, 15), f.len(2.5f),
                Paint::vertical(f.p(0, 4).y, f.p(0, 19).y, rgb(255, 220, 120), rgb(190, 120, 30)),
                kOutline, o);
        }
    }
    // Apart from the round grenades, the rounds reach down to y = 19, past the crate's top at 18.
    // This strip is drawn last and covers those ends, so they seem to stand inside the crate.
    c.rect(f.box(4, 18, 40, 3), tone);
}

// Draws the projectile flying to the right. Sizes are fractions of the box, with no fixed aspect,
// so a longer box gives a longer shot. Ids 5, 10 and 17 share the beam look, matching the energy
// cells in ammo.
void bullet(Canvas& c, Box b, int gunId) {
    const float h = b.h;
    // Both ends are pulled in by half the height to make room for the thickness of the strokes. A
    // 40 x 10 box puts them 5 and 35 pixels from the left. The box must be wider than it is high,
    // or tail and head meet or swap sides.
    const Vec tail{b.x + h * 0.5f, b.cy()};
    const Vec head{b.right() - h * 0.5f, b.cy()};
    switch (gunId) {
        case 9:
            glow(c, b.cx(), b.cy(), std::min(b.w, b.h) * 0.5f, rgb(255, 200, 90, 160));
            c.circle(b.cx(), b.cy(), std::min(b.w, b.h) * 0.3f, rgb(110, 150, 80), kOutline, 1.5f);
            return;
        case 16:
            c.polygon({{b.x + b.w * 0.25f, b.y + h * 0.3f},
                       {b.x + b.w * 0.8f, b.y + h * 0.3f},
                       {b.right(), b.cy()},
                       {b.x + b.w * 0.8f, b.y + h * 0.7f},
                       {b.x + b.w * 0.25f, b.y + h * 0.7f}},
                      rgb(200, 200, 200), kOutline, 1.5f);
            // The flame's wide end lies at 25% of the width, where the rocket body begins, and its
            // point is on the left edge of the box.
            c.polygon({{b.x, b.cy()},
                       {b.x + b.w * 0.25f, b.y + h * 0.2f},
                       {b.x + b.w * 0.25f, b.y + h * 0.8f}},
                      rgb(255, 160, 40));
            return;
        case 17:
        case 5:
        case 10: {
            const Color4B col = gunId == 17  ? rgb(120, 255, 140)
                                : gunId == 5 ? rgb(110, 220, 255)
                                             : rgb(220, 130, 255);
            // The wide stroke is a translucent halo and the narrow one a bright core; the order
            // matters, since the halo would otherwise tint the core.
            c.line(tail, head, h, withAlpha(col, 110));
            c.line(tail, head, h * 0.45f, lighten(col, 0.6f));
            return;
        }
        default:
            c.line(tail, head, h * 0.9f, withAlpha(rgb(255, 200, 80), 110));
            // The core starts 0.3 h ahead of the tail, 3 pixels in a box 10 high, so the halo
            // trails behind it like a tracer.
            c.line({tail.x + h * 0.3f, tail.y}, head, h * 0.45f, rgb(255, 250, 210));
    }
}

}  // namespace assetgen::art
