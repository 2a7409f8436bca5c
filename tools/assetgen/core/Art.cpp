/*
 * Supplies the colour sets and the basic menu pieces from which pictures are composed. A caller
 * picks a Palette and passes it with a Canvas and a box; each piece then paints its layers from
 * back to front, shadow or lip first, then body, highlight and text, so the order of the calls
 * inside a function decides what stays visible. Text goes through drawText, with label() serving
 * the strips and buttons. Nothing is remembered between calls, so a pressed and a normal button
 * are two separate drawings.
 */
#include "tools/assetgen/core/Art.h"

#include <algorithm>
#include <cmath>

namespace assetgen::art {

Palette from(Color4B base, Color4B accent) {
    return {base, lighten(base, 0.35f), darken(base, 0.45f), accent};
}

Palette ui() {
    return {rgb(44, 62, 104), rgb(78, 104, 156), rgb(20, 28, 50), kGold};
}
Palette green() {
    return from(rgb(64, 170, 72));
}
Palette red() {
    return from(rgb(206, 62, 52));
}
Palette orange() {
    return from(rgb(240, 148, 36));
}
Palette blue() {
    return from(rgb(52, 124, 214));
}
Palette purple() {
    return from(rgb(148, 86, 206));
}
Palette grey() {
    return from(rgb(118, 120, 128), rgb(180, 180, 180));
}

// Any index is accepted and wraps round. In C++ the remainder of a negative number is negative, so
// 6 is added before the second remainder: -1 becomes 5 and 6 becomes 0. The default case therefore
// stands for 5.
Palette world(int index) {
    switch (((index % 6) + 6) % 6) {
        case 0:
            return {rgb(86, 88, 104), rgb(70, 84, 140), rgb(40, 40, 52),
                    rgb(250, 150, 80)};  // fallen city
        case 1:
            return {rgb(70, 104, 52), rgb(60, 110, 90), rgb(30, 50, 26),
                    rgb(170, 230, 90)};  // dead woods
        case 2:
            return {rgb(168, 116, 66), rgb(214, 150, 80), rgb(90, 56, 30),
                    rgb(255, 214, 120)};  // rust desert
        case 3:
            return {rgb(70, 70, 108), rgb(60, 40, 110), rgb(30, 28, 52),
                    rgb(90, 230, 255)};  // black lab
        case 4:
            return {rgb(96, 52, 40), rgb(110, 30, 24), rgb(46, 22, 18),
                    rgb(255, 120, 40)};  // burning core
        default:
            return {rgb(52, 110, 120), rgb(30, 80, 110), rgb(20, 46, 56),
                    rgb(255, 220, 90)};  // hero's trial
    }
}

// Entries follow the order of the cases in world() and the index wraps the same way, so one index
// gives matching ground and sky.
Color4B skyTop(int index) {
    static const Color4B tops[6] = {rgb(46, 56, 104), rgb(24, 58, 54), rgb(206, 120, 56),
                                    rgb(22, 16, 48),  rgb(54, 12, 12), rgb(18, 60, 90)};
    return tops[((index % 6) + 6) % 6];
}

Color4B skyBottom(int index) {
    static const Color4B bottoms[6] = {rgb(234, 140, 92), rgb(150, 196, 140), rgb(250, 222, 150),
                                       rgb(110, 62, 160), rgb(232, 96, 36),   rgb(120, 210, 200)};
    return bottoms[((index % 6) + 6) % 6];
}

void panel(Canvas& c, Box b, const Palette& p, float radius, float outline) {
    // A drop shadow keeps panels readable over busy backdrops.
    c.roundRect({b.x + 3, b.y + 4, b.w - 3, b.h - 4}, radius, withAlpha(kOutline, 90));
    // The body gives up 3 pixels of width and 4 of height so that the shadow stays within b. A 100
    // x 50 box gets a 97 x 46 body, with the shadow showing at the right and bottom.
    const Box body{b.x, b.y, b.w - 3, b.h - 4};
    c.roundRect(body, radius, Paint::vertical(body.y, body.bottom(), p.light, p.base), kOutline,
                outline);
    // The highlight's radius shrinks by the same amount as its box, which keeps its corners
    // parallel to the outline: with the defaults, 5 pixels in and radius 14 - 5 = 9.
    const Box inner = body.inset(outline + 2);
    c.shape(sdf::ring(sdf::roundRect(inner.x, inner.y, inner.w, inner.h,
                                     std::max(2.0f, radius - outline - 2)),
                      1.5f),
            inner, withAlpha(lighten(p.light, 0.4f), 150));
}

void titledPanel(Canvas& c, Box b, std::string_view text, const Palette& p) {
    panel(c, b, p);
    // The strip takes 22 % of the height until it reaches 44 pixels, which happens at a height of
    // 200.
    const float stripH = std::min(44.0f, b.h * 0.22f);
    // Taking 3 off the width centres the strip on the panel body, which is itself 3 narrower than
    // b. The strip starts 2 pixels above b, so the canvas needs that room.
    const Box strip{b.x + b.w * 0.18f, b.y - 2, b.w * 0.64f - 3, stripH};
    c.roundRect(
        strip, stripH / 2,
        Paint::vertical(strip.y, strip.bottom(), lighten(p.accent, 0.2f), darken(p.accent, 0.15f)),
        kOutline, 3);
    label(c, strip.inset(4), text, stripH * 0.62f, kWhite, Align::Center, Face::Display, 2);
}

void button(Canvas& c, Box b, std::string_view text, const Palette& p, bool pressed,
            float textSize) {
    const float r = std::min(b.h / 2, 18.0f);
    // For a button 60 high the lip is 4.8, the base 58 and the face 53.2. Pressing lowers the face
    // by 3.36, which is less than the lip, so the face stays inside the base and a thin edge of
    // lip remains.
    const float lip = std::max(3.0f, b.h * 0.08f);
    const Box base{b.x + 1, b.y + 1, b.w - 2, b.h - 2};
    // The dark lip under the face; a pressed button sinks onto it.
    c.roundRect(base, r, p.dark, kOutline, 2.5f);
    const float sink = pressed ? lip * 0.7f : 0;
    const Box face{base.x, base.y + sink, base.w, base.h - lip};
    const Color4B top = pressed ? p.base : p.light;
    const Color4B bottom = pressed ? p.dark : p.base;
    c.roundRect(face, r, Paint::vertical(face.y, face.bottom(), top, bottom), kOutline, 2.5f);
    // Gloss across the upper half.
    const Box gloss{face.x + 6, face.y + 4, face.w - 12, face.h * 0.38f};
    // The radius is capped at half the gloss height, since the gloss is much flatter than the
    // face.
    c.roundRect(gloss, std::min(r, gloss.h / 2), withAlpha(kWhite, pressed ? 30 : 60));
    // An empty text leaves a bare button body. A textSize of 0 or less derives the size from the
    // face height, about 27.7 for a face of 53.2.
    if (!text.empty()) {
        const float size = textSize > 0 ? textSize : face.h * 0.52f;
        label(c, face.inset(std::max(4.0f, face.h * 0.12f)), text, size,
              pressed ? rgb(230, 230, 230) : kWhite, Align::Center, Face::SansBold, 2);
    }
}

// Pressing changes the colours but not the position, so the returned box is the same in both
// states and an icon needs no shift. The shadow reaches 2 pixels below the circle of radius r.
Box roundButton(Canvas& c, float cx, float cy, float r, const Palette& p, bool pressed) {
    c.circle(cx, cy + 2, r, withAlpha(kOutline, 110));
    const Color4B top = pressed ? p.base : p.light;
    const Color4B bottom = pressed ? p.dark : p.base;
    const float face = r - 1;
    c.circle(cx, cy, face, Paint::vertical(cy - face, cy + face, top, bottom), kOutline,
             std::max(2.5f, r * 0.07f));
    c.ringShape(cx, cy, face - std::max(5.0f, r * 0.14f), std::max(1.5f, r * 0.04f),
                withAlpha(lighten(p.light, 0.5f), 120));
    c.ellipse(cx, cy - face * 0.45f, face * 0.62f, face * 0.28f,
              withAlpha(kWhite, pressed ? 28 : 58));
    // A square with half side 0.64 of the radius has its corners at about 0.91 of it, so the icon
    // box fits inside the round face. With r=51 the face radius is 50 and the box is 64 x 64.
    const float inner = face * 0.64f;
    return {cx - inner, cy - inner, 2 * inner, 2 * inner};
}

void label(Canvas& c, Box b, std::string_view text, float size, Color4B color, Align align,
           Face face, int outline) {
    TextStyle style;
    style.face = face;
    style.size = size;
    style.fill = color;
    style.outline = kOutline;
    style.outlineWidth = outline;
    style.align = align;
    drawText(c, text, b, style);
}

void title(Canvas& c, Box b, std::string_view text, float size, Color4B top, Color4B bottom) {
    TextStyle style;
    style.face = Face::Display;
    style.size = size;
    // The gradient skips the outer fifth of the box at top and bottom, so more of the colour
    // change falls on the letters: in a box 100 high it runs from 20 to 80.
    style.fill = Paint::vertical(b.y + b.h * 0.2f, b.bottom() - b.h * 0.2f, top, bottom);
    style.outline = kOutline;
    // The outline grows with the text but never drops below 2: size 48 gives 4, while size 20
    // would give 1 and is raised.
    style.outlineWidth = std::max(2, static_cast<int>(size / 12));
    drawText(c, text, b, style);
}

void glow(Canvas& c, float cx, float cy, float r, Color4B color) {
    // The outer stop is the same colour with zero alpha, so the light fades out without a visible
    // rim.
    c.circle(cx, cy, r, Paint::radial({cx, cy}, r, color, withAlpha(color, 0)));
}

}  // namespace assetgen::art
