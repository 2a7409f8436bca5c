#pragma once
// Drawing one bone picture in the bone's own space: points in bone units (1 unit = 1 pixel at
// scale 1, y up, the joint at (0, 0)), so a part is drawn where the skeleton puts it and its
// anchor follows from the joint. Every shape gets the shared style of the generated art: a
// gradient fill and a dark outline.

#include <string>
#include <vector>

#include "tools/assetgen/armature/Skeleton.h"
#include "tools/assetgen/core/Canvas.h"

namespace assetgen::armature {

// The colours of one body part: fill from `light` to `dark` across the part.
struct Tone {
    Color4B light;
    Color4B dark;
};
Tone tone(Color4B base);  // light = 30 % whiter, dark = 35 % blacker

class Sketch {
public:
    // A picture covering the bone-space box [minX, maxX] x [minY, maxY], drawn at `scale` (pixels
    // per bone unit: the hero's gun pictures are drawn small because the game enlarges that bone).
    Sketch(float minX, float minY, float maxX, float maxY, float scale = 1.0f);

    Canvas& canvas() { return m_canvas; }
    Vec px(float x, float y) const;  // bone space -> pixel
    float len(float d) const { return d * m_scale; }

    // A limb: a capsule from a (radius ra) to b (radius rb), shaded across its width.
    void limb(Vec a, Vec b, float ra, float rb, Tone t, float outline = 1.6f);
    void ellipse(Vec c, float rx, float ry, Tone t, float outline = 1.6f);
    void circle(Vec c, float r, Tone t, float outline = 1.6f) { ellipse(c, r, r, t, outline); }
    void polygon(const std::vector<Vec>& points, Tone t, float outline = 1.6f);
    void box(float x0, float y0, float x1, float y1, float radius, Tone t, float outline = 1.6f);
    // Flat marks without outline (eyes, stripes, highlights).
    void dot(Vec c, float r, Color4B color);
    void stroke(Vec a, Vec b, float width, Color4B color);
    void flat(const std::vector<Vec>& points, Color4B color);
    // A soft glow (effects, eyes).
    void glow(Vec c, float r, Color4B color);

    // The finished picture: its anchor is the joint (0, 0).
    Picture finish(std::string frame) const;

private:
    float m_minX;
    float m_maxY;
    float m_scale;
    float m_pad;
    Canvas m_canvas;
};

// The signed distance of a capsule whose radius changes from ra at a to rb at b.
float taperedCapsule(float x, float y, Vec a, Vec b, float ra, float rb);

}  // namespace assetgen::armature
