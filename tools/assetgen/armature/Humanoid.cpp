/*
 * Paints the parts of a two-legged figure as separate pictures, hangs them on a rig as a tree of
 * bones, and computes poses as offsets from the posture that rig has at rest. Each body part is
 * drawn with its own joint at (0, 0), so a bone only needs the distance from its parent's joint,
 * and later shapes cover earlier ones within a picture. The poses find bones by the names in the
 * spec, so a poser has to be made from the same spec as the rig. Lengths and rest turns are shared
 * knowledge too: some poses cancel the turns that buildHumanoid sets.
 */
#include "tools/assetgen/armature/Humanoid.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/armature/Sketch.h"
#include "tools/assetgen/core/Art.h"

namespace assetgen::armature {
namespace {

constexpr float kPi = 3.14159265358979f;

float rad(float degrees) {
    return degrees * kPi / 180.0f;
}

// Points on a circle, angles in degrees counter-clockwise from +x (y up).
std::vector<Vec> arc(Vec c, float r, float from, float to, int steps = 10) {
    std::vector<Vec> pts;
    for (int i = 0; i <= steps; ++i) {
        // Both ends are included, so 10 steps give 11 points, and steps must not be zero. When
        // `from` is larger than `to` the points run clockwise: 192 to 12 in 8 steps moves by -22.5
        // degrees each time.
        const float a = rad(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

// Joins two outlines into one list. The order matters, because the points of `b` carry on where
// `a` stops and the polygon closes from the last point to the first. `a` is a copy, so the
// caller's list stays unchanged.
std::vector<Vec> operator+(std::vector<Vec> a, const std::vector<Vec>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Draws one eye, as the head is seen from the side. The three forms exclude each other, and the
// hurt form is tested first, so it replaces glowing eyes as well. Sizes are fractions of the head
// radius `r`.
void paintEyes(Sketch& s, const HumanLook& look, Vec eye, float r, bool hurt) {
    if (hurt) {  // squeezed shut
        // Both strokes end at the same point on the right, which makes a ">" shape.
        s.stroke({eye.x - 0.2f * r, eye.y + 0.12f * r}, {eye.x + 0.2f * r, eye.y - 0.05f * r},
                 0.22f * r, art::kOutline);
        s.stroke({eye.x - 0.2f * r, eye.y - 0.16f * r}, {eye.x + 0.2f * r, eye.y - 0.05f * r},
                 0.22f * r, art::kOutline);
        return;
    }
    if (look.glowEyes) {
        s.glow(eye, 0.55f * r, withAlpha(look.eyes, 200));
        s.dot(eye, 0.17f * r, lighten(look.eyes, 0.6f));
        return;
    }
    s.ellipse(eye, 0.2f * r, 0.25f * r, {rgb(255, 255, 255), rgb(214, 214, 220)}, 1.0f);
    s.dot({eye.x + 0.07f * r, eye.y - 0.02f * r}, 0.11f * r, look.eyes);
}

}  // namespace

// The origin is the neck joint and `c` is the centre of the head: with a radius of 9 it lies at
// (1.08, 10.2), slightly forward of the neck. The order of drawing carries the depth: what hangs
// behind the head, then neck and skull, then the face, then whatever sits on top.
Picture paintHead(const HumanSpec& spec, const std::string& frame, bool hurt) {
    const HumanLook& look = spec.look;
    const float r = spec.shape.headRadius;
    const Vec c{0.12f * r, r + 1.2f};
    // Horns need a taller picture. With a radius of 9 the top is at 18 + 2 + 8.1 = 28.1, and the
    // higher horn tip reaches 10.2 + 17.55 = 27.75. The other styles get a top of 21.8.
    Sketch s(-1.8f * r, -3, 1.5f * r,
             2.0f * r + 2 + (look.head == HeadStyle::Horned ? 0.9f * r : 0.2f * r));
    const Tone skin = tone(look.skin);
    const Tone hair = tone(look.hair);
    const Tone cloth = tone(look.shirt);
    const Tone acc = tone(look.accent);

    // Behind the head.
    if (look.head == HeadStyle::LongHair) {
        s.polygon({{c.x + 0.2f * r, c.y + 1.0f * r},
                   {c.x - 1.15f * r, c.y + 0.5f * r},
                   {c.x - 1.45f * r, c.y - 1.25f * r},
                   {c.x - 0.35f * r, c.y - 1.05f * r},
                   {c.x - 0.1f * r, c.y}},
                  hair);
    }
    if (look.head == HeadStyle::Ponytail) {
        s.limb({c.x - 0.75f * r, c.y + 0.45f * r}, {c.x - 1.45f * r, c.y - 0.95f * r}, 0.34f * r,
               0.2f * r, hair);
    }
    if (look.head == HeadStyle::Bandana) {
        s.limb({c.x - 0.9f * r, c.y + 0.35f * r}, {c.x - 1.65f * r, c.y - 0.25f * r}, 0.16f * r,
               0.1f * r, acc, 1.2f);
        s.limb({c.x - 0.9f * r, c.y + 0.3f * r}, {c.x - 1.5f * r, c.y - 0.6f * r}, 0.15f * r,
               0.09f * r, acc, 1.2f);
    }
    if (look.head == HeadStyle::Hood) {
        // First half of the hood, behind the skull. The second half is drawn after the face around
        // the same centre, so the two must be moved together.
        s.ellipse({c.x - 0.15f * r, c.y + 0.05f * r}, 1.28f * r, 1.3f * r, cloth);
    }

    // Neck and head.
    s.limb({0, -1}, {0.1f * r, 0.6f * r}, 0.38f * r, 0.34f * r, skin);
    // The robot head is complete within this branch and returns early, so `hurt`, `openMouth` and
    // the hair colour have no effect on it.
    if (look.head == HeadStyle::Robot) {
        s.box(c.x - 0.95f * r, c.y - 0.85f * r, c.x + 0.95f * r, c.y + 0.95f * r, 0.35f * r, skin);
        s.box(c.x + 0.05f * r, c.y - 0.2f * r, c.x + 1.05f * r, c.y + 0.45f * r, 0.15f * r,
              {rgb(40, 50, 70), rgb(20, 24, 36)}, 1.2f);
        s.glow({c.x + 0.65f * r, c.y + 0.12f * r}, 0.5f * r, withAlpha(look.eyes, 210));
        s.dot({c.x + 0.65f * r, c.y + 0.12f * r}, 0.16f * r, lighten(look.eyes, 0.6f));
        s.stroke({c.x - 0.3f * r, c.y + 0.95f * r}, {c.x - 0.45f * r, c.y + 1.55f * r}, 0.14f * r,
                 art::kOutline);
        s.dot({c.x - 0.45f * r, c.y + 1.6f * r}, 0.2f * r, look.accent);
        s.stroke({c.x - 0.8f * r, c.y - 0.45f * r}, {c.x + 0.2f * r, c.y - 0.45f * r}, 0.1f * r,
                 darken(look.skin, 0.4f));
        return s.finish(frame);
    }
    s.ellipse(c, r, 1.02f * r, skin);
    s.ellipse({c.x - 0.15f * r, c.y + 0.02f * r}, 0.17f * r, 0.24f * r,
              {darken(look.skin, 0.1f), darken(look.skin, 0.3f)}, 1.0f);

    // Face, on the front (+x) side.
    const Vec eye{c.x + 0.5f * r, c.y + 0.14f * r};
    // The dark opening has to come before the eye, or it would cover it. A hood also leaves out
    // brow, nose and mouth, so `openMouth` does not show on it.
    if (look.head == HeadStyle::Hood) {
        s.ellipse({c.x + 0.35f * r, c.y - 0.05f * r}, 0.62f * r, 0.75f * r,
                  {rgb(30, 26, 40), rgb(10, 8, 16)}, 1.0f);
    }
    paintEyes(s, look, eye, r, hurt);
    if (look.head != HeadStyle::Hood) {
        s.stroke({eye.x - 0.22f * r, eye.y + 0.33f * r}, {eye.x + 0.25f * r, eye.y + 0.28f * r},
                 0.13f * r, darken(look.hair, 0.3f));
        s.flat({{c.x + 0.95f * r, c.y + 0.05f * r},
                {c.x + 1.14f * r, c.y - 0.22f * r},
                {c.x + 0.92f * r, c.y - 0.25f * r}},
               darken(look.skin, 0.2f));
        // A hurt face opens its mouth even when the look keeps it shut.
        if (look.openMouth || hurt) {
            s.ellipse({c.x + 0.62f * r, c.y - 0.5f * r}, 0.24f * r, 0.2f * r,
                      {rgb(90, 20, 24), rgb(40, 8, 10)}, 1.0f);
            s.flat({{c.x + 0.45f * r, c.y - 0.38f * r},
                    {c.x + 0.8f * r, c.y - 0.38f * r},
                    {c.x + 0.62f * r, c.y - 0.5f * r}},
                   rgb(240, 236, 220));
        } else {
            s.stroke({c.x + 0.5f * r, c.y - 0.47f * r}, {c.x + 0.85f * r, c.y - 0.42f * r},
                     0.12f * r, darken(look.skin, 0.55f));
        }
    }

    // On top of the head.
    switch (look.head) {
        case HeadStyle::Plain:
        case HeadStyle::Ponytail:
        case HeadStyle::LongHair:
            // The arc runs counter-clockwise from the forehead over the crown to the nape, and the
            // three extra points lead back across the head as the hairline. Relative to `c` it
            // starts at about (0.99r, 0.40r) and ends at about (-0.97r, -0.45r), right beside the
            // first extra point.
            s.polygon(
                arc(c, 1.07f * r, 22, 205) + std::vector<Vec>{{c.x - 0.95f * r, c.y - 0.45f * r},
                                                              {c.x - 0.4f * r, c.y + 0.25f * r},
                                                              {c.x + 0.45f * r, c.y + 0.6f * r}},
                hair);
            break;
        case HeadStyle::Zombie:
            s.flat({{c.x - 0.5f * r, c.y + 0.9f * r},
                    {c.x - 0.2f * r, c.y + 1.25f * r},
                    {c.x, c.y + 0.95f * r}},
                   look.hair);
            s.flat({{c.x - 0.9f * r, c.y + 0.5f * r},
                    {c.x - 1.15f * r, c.y + 0.85f * r},
                    {c.x - 0.6f * r, c.y + 0.8f * r}},
                   look.hair);
            s.stroke({c.x - 0.1f * r, c.y + 0.65f * r}, {c.x + 0.35f * r, c.y + 0.35f * r},
                     0.1f * r, rgb(120, 30, 30));
            s.stroke({c.x, c.y + 0.42f * r}, {c.x + 0.1f * r, c.y + 0.6f * r}, 0.08f * r,
                     rgb(120, 30, 30));
            break;
        case HeadStyle::Helmet:
            s.polygon(
                arc(c, 1.16f * r, 0, 180) + std::vector<Vec>{{c.x - 1.16f * r, c.y - 0.05f * r}},
                acc);
            // The brim is stroked over the flat lower edge of the dome, so it must follow the
            // dome.
            s.stroke({c.x - 1.25f * r, c.y + 0.02f * r}, {c.x + 1.3f * r, c.y + 0.02f * r},
                     0.2f * r, darken(look.accent, 0.45f));
            break;
        case HeadStyle::Bandana:
            s.polygon(
                arc(c, 1.06f * r, 30, 190) + std::vector<Vec>{{c.x - 0.5f * r, c.y + 0.55f * r}},
                hair);
            // The outer arc goes forward and the inner one goes back, which closes them into a
            // band 0.33r wide, about 3 units for a radius of 9. If both ran the same way the
            // outline would cross itself.
            s.polygon(arc(c, 1.05f * r, 12, 192, 8) + arc(c, 0.72f * r, 192, 12, 8), acc, 1.2f);
            break;
        case HeadStyle::Bald:
            s.dot({c.x - 0.15f * r, c.y + 0.65f * r}, 0.18f * r, withAlpha(art::kWhite, 120));
            break;
        case HeadStyle::Cap:
            s.polygon(
                arc(c, 1.08f * r, 8, 180) + std::vector<Vec>{{c.x - 1.08f * r, c.y + 0.1f * r}},
                acc);
            s.polygon({{c.x + 0.5f * r, c.y + 0.35f * r},
                       {c.x + 1.6f * r, c.y + 0.25f * r},
                       {c.x + 1.5f * r, c.y + 0.08f * r},
                       {c.x + 0.5f * r, c.y + 0.12f * r}},
                      {darken(look.accent, 0.1f), darken(look.accent, 0.4f)}, 1.2f);
            break;
        case HeadStyle::Horned:
            s.polygon({{c.x - 0.55f * r, c.y + 0.75f * r},
                       {c.x - 0.95f * r, c.y + 1.9f * r},
                       {c.x - 0.15f * r, c.y + 0.95f * r}},
                      {rgb(240, 230, 200), rgb(150, 130, 100)});
            s.polygon({{c.x + 0.25f * r, c.y + 0.9f * r},
                       {c.x + 0.45f * r, c.y + 1.95f * r},
                       {c.x + 0.7f * r, c.y + 0.75f * r}},
                      {rgb(240, 230, 200), rgb(150, 130, 100)});
            break;
        case HeadStyle::Hood:
            // The front of the hood goes over the skull and the face. The two extra points pull
            // the outline back from the front, which keeps the eye side open.
            s.polygon(arc({c.x - 0.15f * r, c.y + 0.05f * r}, 1.28f * r, 40, 200) +
                          std::vector<Vec>{{c.x - 0.6f * r, c.y + 0.2f * r},
                                           {c.x + 0.1f * r, c.y + 0.75f * r}},
                      cloth);
            break;
        // Already finished and returned above; the case keeps the switch complete.
        case HeadStyle::Robot:
            break;
    }
    return s.finish(frame);
}

// The origin is the hip joint and `t` is the height of the neck, while `w` and `v` are half the
// chest and half the waist. The robot torso returns early, so skirt, belly, vest, apron, stone and
// torn change nothing on it. Otherwise the layers go from the skirt under the body to the belt and
// collar on top.
Picture paintTorso(const HumanSpec& spec, const std::string& frame) {
    const HumanShape& sh = spec.shape;
    const HumanLook& look = spec.look;
    const float t = sh.torsoLength;
    const float w = sh.chestWidth / 2;
    const float v = sh.waistWidth / 2;
    Sketch s(-w - 5, look.skirt ? -17.0f : -6.0f, w + (look.belly ? 8.0f : 5.0f), t + 3);
    const Tone cloth = tone(look.shirt);
    if (look.robot) {
        s.box(-w, -3, w, t, 4, cloth);
        s.box(-w * 0.35f, t * 0.35f, w * 0.85f, t * 0.85f, 2, tone(darken(look.shirt, 0.35f)),
              1.2f);
        s.glow({w * 0.3f, t * 0.6f}, 5, withAlpha(look.eyes, 200));
        s.dot({w * 0.3f, t * 0.6f}, 2.2f, lighten(look.eyes, 0.5f));
        s.stroke({-w + 2, t * 0.2f}, {w - 2, t * 0.2f}, 1.2f, darken(look.shirt, 0.45f));
        s.box(-w - 3, t - 9, -w + 5, t + 1, 2, tone(look.accent), 1.2f);
        return s.finish(frame);
    }
    if (look.skirt) {
        s.polygon({{-v - 1, 3},
                   {v + 1, 3},
                   {v + 7, -15},
                   {v * 0.2f, -13},
                   {-v * 0.4f, -15.5f},
                   {-v - 7, -14}},
                  tone(darken(look.shirt, 0.1f)));
    }
    // The outline goes around from the lower back. With the default shape it is 18 wide at y = -3,
    // 22 wide at y = 19 and 15 wide at the neck, y = 26. Starting below the joint makes the torso
    // overlap the hips.
    std::vector<Vec> body = {{-v, -3},      {v, -3},        {w, t - 7},
                             {w - 3.5f, t}, {-w + 3.5f, t}, {-w, t - 7}};
    s.polygon(body, cloth);
    if (look.belly) {
        s.ellipse({v + 1, t * 0.36f}, w * 0.62f, t * 0.34f, cloth);
    }
    if (look.vest) {
        s.polygon({{-v + 1, -1},
                   {v + 0.5f, -1},
                   {w - 1, t - 7},
                   {w - 4, t - 1.5f},
                   {-w + 4, t - 1.5f},
                   {-w + 1, t - 7}},
                  tone(look.accent), 1.3f);
        s.box(v * 0.1f, t * 0.3f, v * 0.9f, t * 0.52f, 1, tone(darken(look.accent, 0.15f)), 1.0f);
    }
    if (look.apron) {
        s.polygon({{0, t - 4}, {w - 1, t - 8}, {v + 3, -8}, {0, -8}},
                  {rgb(236, 232, 220), rgb(180, 176, 168)}, 1.3f);
        s.dot({v * 0.8f, t * 0.3f}, 2.2f, rgb(160, 30, 30));
        s.dot({v * 0.3f, t * 0.12f}, 1.4f, rgb(150, 24, 24));
        s.dot({w * 0.55f, t * 0.6f}, 1.6f, rgb(150, 24, 24));
    }
    if (look.stone) {
        s.polygon({{-w - 2, t - 3}, {-w + 6, t + 2}, {-w + 9, t - 8}, {-w + 1, t - 13}},
                  tone(rgb(130, 122, 110)), 1.3f);
        s.polygon({{-w - 3, t * 0.45f}, {-w + 4, t * 0.6f}, {-w + 5, t * 0.2f}, {-w, t * 0.1f}},
                  tone(rgb(120, 112, 100)), 1.3f);
        s.polygon({{w - 8, t + 1}, {w + 2, t - 2}, {w, t - 9}, {w - 8, t - 7}},
                  tone(rgb(140, 130, 118)), 1.3f);
    }
    if (look.torn) {
        // The tears are not holes but patches of colour: two notches in the skin colour at the hem
        // and a dark slit on the chest. They follow vest and apron, so they show on top of those.
        s.flat({{-v + 2, -2.2f}, {-v + 5, 3}, {-v + 8, -2.2f}}, look.skin);
        s.flat({{v - 7, -2.2f}, {v - 4, 4}, {v - 1.5f, -2.2f}}, look.skin);
        s.flat({{w * 0.2f, t * 0.55f}, {w * 0.55f, t * 0.62f}, {w * 0.45f, t * 0.42f}},
               darken(look.shirt, 0.5f));
    }
    // Belt and collar.
    s.stroke({-v, 0.5f}, {v, 0.5f}, 2.2f, darken(look.pants, 0.4f));
    s.box(v - 4.5f, -0.8f, v - 1, 1.8f, 0.5f, tone(look.accent), 0.8f);
    s.stroke({-w + 5, t - 0.5f}, {w - 4, t - 0.5f}, 1.6f, darken(look.shirt, 0.35f));
    return s.finish(frame);
}

// Draws either half of an arm hanging straight down from its joint at the origin, with the length
// taken from `upperArm` or `foreArm`. The arm on the far side is darkened by 0.22 to set it apart
// from the near one. Claws belong to the lower half and lengthen the picture by 4 units.
Picture paintArm(const HumanSpec& spec, const std::string& frame, bool back, bool lower) {
    const HumanShape& sh = spec.shape;
    const HumanLook& look = spec.look;
    const float r = sh.armRadius;
    const float l = lower ? sh.foreArm : sh.upperArm;
    Color4B sleeve = look.shirt;
    Color4B skinC = look.skin;
    if (back) {
        sleeve = darken(sleeve, 0.22f);
        skinC = darken(skinC, 0.22f);
    }
    Sketch s(-r * 2.2f, -l - r * 2.6f - (look.claws && lower ? 4.0f : 0.0f), r * 2.6f, r * 1.4f);
    if (!lower) {
        // A torn arm is skin along its whole length with a short sleeve laid over it. The sleeve
        // is a little thicker (1.12r against 1.08r) so that no skin shows beside it, and it covers
        // 45% of the length: 6.3 of 14 units.
        s.limb({0, 0}, {0, -l}, r * 1.08f, r * 0.92f, tone(look.torn ? skinC : sleeve));
        if (look.torn) {
            s.limb({0, 0}, {0, -l * 0.45f}, r * 1.12f, r * 1.0f, tone(sleeve));
        }
        return s.finish(frame);
    }
    s.limb({0, 0}, {0, -l}, r * 0.94f, r * 0.8f, tone(look.torn ? skinC : sleeve));
    if (!look.torn) {
        // An intact sleeve stops short of the hand, leaving the last 30% of the forearm in the
        // skin colour.
        s.limb({0, -l * 0.7f}, {0, -l}, r * 0.82f, r * 0.78f, tone(skinC));
    }
    if (look.claws) {
        for (int i = 0; i < 3; ++i) {
            // Spreads the three claws evenly about the middle: for r = 3.6 they start at x =
            // -2.16, 0 and 2.16.
            const float dx = -r * 0.6f + static_cast<float>(i) * r * 0.6f;
            s.stroke({dx, -l - r}, {dx + r * 0.5f, -l - r * 2.3f}, 1.1f, rgb(235, 230, 210));
        }
    }
    // The hand is drawn last, over the wrist and over the claws where they start. buildHumanoid
    // hangs the held item at this same centre, so a change here needs the same change there.
    s.circle({0.2f, -l - 0.4f}, r * 1.1f, tone(skinC));
    return s.finish(frame);
}

namespace {

Picture paintHip(const HumanSpec& spec, const std::string& frame) {
    // One unit wider than the waist on each side, so the hips stick out from under the torso.
    const float v = spec.shape.waistWidth / 2 + 1;
    Sketch s(-v - 2, -7, v + 2, 6);
    if (spec.look.robot) {
        s.box(-v, -5, v, 4, 2, tone(spec.look.pants));
        return s.finish(frame);
    }
    s.ellipse({0, 0}, v, 5.2f, tone(spec.look.pants));
    return s.finish(frame);
}

Picture paintThigh(const HumanSpec& spec, const std::string& frame, bool back) {
    const float r = spec.shape.legRadius;
    const float l = spec.shape.legLength / 2;
    Sketch s(-r * 1.5f, -l - r * 1.4f, r * 1.5f, r * 1.3f);
    const Color4B c = back ? darken(spec.look.pants, 0.2f) : spec.look.pants;
    // The lower end is 0.86 of the leg radius, which is the radius paintShin starts with. The two
    // meet at the knee without a step as long as both factors agree.
    s.limb({0, 0}, {0, -l}, r, r * 0.86f, tone(c));
    if (spec.look.robot) {
        s.circle({0, 0}, r * 0.55f, tone(spec.look.accent), 1.0f);
    }
    return s.finish(frame);
}

Picture paintShin(const HumanSpec& spec, const std::string& frame, bool back) {
    const HumanShape& sh = spec.shape;
    const float r = sh.legRadius * 0.86f;
    const float l = sh.legLength / 2;
    Sketch s(-r * 1.6f - 3, -l - 1.5f, sh.footLength + 2, r * 1.3f);
    const Color4B pants = back ? darken(spec.look.pants, 0.2f) : spec.look.pants;
    const Color4B shoes = back ? darken(spec.look.shoes, 0.2f) : spec.look.shoes;
    // The shin stops 4 units above the sole, inside the 5 units high shoe, so that its rounded end
    // is hidden. Torn trousers show skin here, darkened like the cloth on the back leg.
    s.limb({0, 0}, {0, -l + 4}, r, r * 0.8f,
           tone(spec.look.torn ? (back ? darken(spec.look.skin, 0.2f) : spec.look.skin) : pants));
    s.box(-r * 1.05f, -l, sh.footLength, -l + 5, 2.2f, tone(shoes));
    if (spec.look.robot) {
        s.circle({0, 0}, r * 0.6f, tone(spec.look.accent), 1.0f);
    }
    return s.finish(frame);
}

// The item lies along +x with the grip at the origin. Its size is fixed and does not follow the
// figure's shape. With nothing held the result is an empty picture, and buildHumanoid checks for
// that case before it calls.
Picture paintItem(const HumanSpec& spec, const std::string& frame) {
    switch (spec.held) {
        case Held::Cleaver: {
            Sketch s(-5, -9, 26, 8);
            s.limb({-3, 0}, {6, 0}, 1.9f, 1.9f, tone(rgb(110, 70, 40)));
            s.polygon({{5, -2.5f}, {23, -3.5f}, {24, 6}, {5, 6}},
                      {rgb(225, 228, 236), rgb(130, 134, 146)});
            s.stroke({6, 5.2f}, {23.5f, 5.2f}, 1.0f, rgb(250, 250, 255));
            s.dot({9, 3.2f}, 1.0f, art::kOutline);
            s.dot({19, 0.5f}, 1.6f, rgb(150, 24, 24));
            return s.finish(frame);
        }
        case Held::Club: {
            Sketch s(-6, -7, 34, 8);
            s.limb({-4, 0}, {29, 1.5f}, 2.0f, 4.6f, tone(rgb(150, 100, 56)));
            s.stroke({-3, 0}, {5, 0.3f}, 3.4f, rgb(50, 44, 40));
            for (int i = 0; i < 3; ++i) {
                const float x = 19 + static_cast<float>(i) * 4;
                s.stroke({x, 3.5f}, {x + 1, 6.5f}, 1.0f, rgb(200, 200, 206));
            }
            return s.finish(frame);
        }
        case Held::None:
            break;
    }
    return {};
}

}  // namespace

// Adds parents before their children, starting at the hips, which have no parent and stand one leg
// length above the ground. Positions are measured from the parent's joint, and the last argument
// is the turn at rest. The number before each picture follows the depth of the parts: back arm 0
// and 1, back leg 2, front leg 3, hips 4, torso 5, head 6, front arm 7 and 8, item 9.
void buildHumanoid(Rig& rig, const HumanSpec& spec) {
    const HumanShape& sh = spec.shape;
    const HumanBones& b = spec.bones;
    const std::string& p = spec.prefix;
    rig.bone(b.hip, "", 0, sh.legLength, 4, paintHip(spec, p + "_hip.png"));
    rig.bone(b.leg1, b.hip, -2, -1, 2, paintThigh(spec, p + "_leg1.png", true), 4);
    rig.bone(b.shin1, b.leg1, 0, -sh.legLength / 2, 2, paintShin(spec, p + "_shin1.png", true), 2);
    rig.bone(b.leg2, b.hip, 2, -1, 3, paintThigh(spec, p + "_leg2.png", false), -4);
    rig.bone(b.shin2, b.leg2, 0, -sh.legLength / 2, 3, paintShin(spec, p + "_shin2.png", false), 4);
    rig.bone(b.body, b.hip, 0, 0, 5, paintTorso(spec, p + "_body.png"), sh.hunch);
    // The head turns back by 60% of the stoop: a hunch of 12 gives -7.2, which leaves the face
    // tilted forward by 4.8.
    rig.bone(b.head, b.body, 0.5f, sh.torsoLength, 6, paintHead(spec, p + "_head.png"),
             -sh.hunch * 0.6f);
    // The held item hangs on the front hand, so without arms it is left out too, whatever `held`
    // says.
    if (!spec.arms) {
        return;
    }
    const float shoulder = sh.torsoLength - 4;
    // The two arms rest 10 degrees apart so that both can be seen: a reach of -72 gives -66 for
    // the back arm and -76 for the front one. HumanPoser::fallen and HumanPoser::crawl subtract
    // the same +6 and -4, so these numbers must change together.
    rig.bone(b.arm1, b.body, -1, shoulder, 0, paintArm(spec, p + "_arm1.png", true, false),
             sh.reach + 6);
    rig.bone(b.hand1, b.arm1, 0, -sh.upperArm, 1, paintArm(spec, p + "_hand1.png", true, true),
             sh.reach < 0 ? -10.0f : -6.0f);
    rig.bone(b.arm2, b.body, 1, shoulder, 7, paintArm(spec, p + "_arm2.png", false, false),
             sh.reach - 4);
    rig.bone(b.hand2, b.arm2, 0, -sh.upperArm, 8, paintArm(spec, p + "_hand2.png", false, true),
             sh.reach < 0 ? -10.0f : -8.0f);
    if (spec.held != Held::None) {
        rig.bone(b.item, b.hand2, 0.2f, -sh.foreArm - 0.4f, 9, paintItem(spec, p + "_item.png"));
    }
}

// ---- poses ------------------------------------------------------------------------------------

Pose HumanPoser::stand(float phase, float depth) const {
    // Sine and cosine of the full turn make phase 0 and phase 1 the same pose, so the movement
    // loops without a jump. The head turns against the torso to stay nearly level.
    const float s = std::sin(kTau * phase);
    Pose p;
    p[m_b.body] = turn(1.3f * s * depth);
    p[m_b.head] = turn(-1.0f * s * depth);
    // The hips sink by at most half a unit times `depth`, at phase 0.5, and are back at rest at
    // both ends.
    p[m_b.hip] = move(0, -0.5f * depth * (1 - std::cos(kTau * phase)) / 2);
    p[m_b.arm1] = turn(3 * s * depth);
    p[m_b.arm2] = turn(-2.5f * s * depth);
    p[m_b.hand2] = turn(-2 * s * depth);
    return p;
}

Pose HumanPoser::walk(float phase, float stride, float knee, float armSwing, float bob) const {
    // The legs follow the sine with opposite signs. The cosine tells which leg is on its way
    // forward: while it is positive, that is the front leg.
    const float s = std::sin(kTau * phase);
    const float c = std::cos(kTau * phase);
    Pose p;
    p[m_b.leg2] = turn(-stride * s);
    // A knee bends only while its leg swings forward, which lifts the foot past the standing leg.
    // With the defaults the front shin is at 42 degrees at phase 0 and at 4 when the leg is
    // furthest forward, at phase 0.25.
    p[m_b.shin2] = turn(4 + knee * std::max(0.0f, c));
    p[m_b.leg1] = turn(stride * s);
    p[m_b.shin1] = turn(4 + knee * std::max(0.0f, -c));
    // Both feet down at the widest step: the hips drop as far as the legs spread.
    const float drop = m_s.legLength * (1 - std::cos(rad(stride * s)));
    // With a leg of 36 and a stride of 22 the drop is 36 * (1 - cos 22) = 2.6 at the widest step.
    // The bob adds up to 0.7 there and nothing as the legs pass.
    p[m_b.hip] = move(0, -drop - bob * 0.5f * (1 - std::fabs(c)));
    p[m_b.body] = turn(2 + 1.5f * std::fabs(s));
    p[m_b.head] = turn(-1.5f * std::fabs(s));
    // Each arm swings against the leg on its own side, and its elbow bends more while the arm is
    // behind the body.
    p[m_b.arm2] = turn(armSwing * s);
    p[m_b.arm1] = turn(-armSwing * s);
    p[m_b.hand2] = turn(-8 - 6 * std::max(0.0f, s));
    p[m_b.hand1] = turn(-8 - 6 * std::max(0.0f, -s));
    return p;
}

Pose HumanPoser::run(float phase, float leanDeg) const {
    const float s = std::sin(kTau * phase);
    const float c = std::cos(kTau * phase);
    Pose p;
    // The constant -8 moves the whole swing forward: each thigh goes from 42 degrees in front to
    // 26 behind. The knees never straighten and stay between 22 and 84.
    p[m_b.leg2] = turn(-34 * s - 8);
    p[m_b.shin2] = turn(22 + 62 * std::max(0.0f, c));
    p[m_b.leg1] = turn(34 * s - 8);
    p[m_b.shin1] = turn(22 + 62 * std::max(0.0f, -c));
    // The hips are lowest, at -3.2, with the legs spread and highest, at -0.6, as they pass each
    // other.
    p[m_b.hip] = move(0, -3.2f + 2.6f * std::fabs(c));
    p[m_b.body] = turn(leanDeg + 2 * std::fabs(s));
    p[m_b.head] = turn(-leanDeg * 0.6f);
    p[m_b.arm2] = turn(36 * s);
    p[m_b.arm1] = turn(-36 * s);
    p[m_b.hand2] = turn(-70);
    p[m_b.hand1] = turn(-70);
    return p;
}

Pose HumanPoser::crouch(float amount) const {
    const float a = 42 * amount;
    Pose p;
    // Turning the thigh forward by `a` and the shin back by twice that keeps the foot about under
    // the hip. The small constants set the legs apart and do not scale, so they remain at amount
    // 0.
    p[m_b.leg1] = turn(-a + 6);
    p[m_b.shin1] = turn(2 * a - 4);
    p[m_b.leg2] = turn(-a - 4);
    p[m_b.shin2] = turn(2 * a + 2);
    // Thigh and shin both tilt by `a`, so the leg loses this much height. For a leg of 36 at full
    // amount that is 36 * (1 - cos 42), about 9.2.
    p[m_b.hip] = move(0, -m_s.legLength * (1 - std::cos(rad(a))));
    p[m_b.body] = turn(8 * amount);
    return p;
}

Pose HumanPoser::jump(float tuck) const {
    Pose p;
    // Everything scales with `tuck`, so 0 is the rest pose. The front leg is pulled up further
    // than the back one to keep the two apart.
    p[m_b.leg2] = turn(-55 * tuck);
    p[m_b.shin2] = turn(85 * tuck);
    p[m_b.leg1] = turn(-20 * tuck);
    p[m_b.shin1] = turn(70 * tuck);
    p[m_b.hip] = move(0, 3 * tuck);
    p[m_b.body] = turn(4 * tuck);
    p[m_b.arm1] = turn(-60 * tuck);
    p[m_b.arm2] = turn(-40 * tuck);
    return p;
}

Pose HumanPoser::fall(float spread) const {
    Pose p;
    p[m_b.leg2] = turn(-18 * spread);
    p[m_b.shin2] = turn(26 * spread);
    p[m_b.leg1] = turn(14 * spread);
    p[m_b.shin1] = turn(18 * spread);
    p[m_b.hip] = move(0, 2 * spread);
    p[m_b.body] = turn(-3 * spread);
    p[m_b.arm1] = turn(-95 * spread);
    p[m_b.arm2] = turn(-70 * spread);
    return p;
}

Pose HumanPoser::lean(float degrees, float headShare) const {
    Pose p;
    p[m_b.body] = turn(degrees);
    // The head inherits the torso's turn, so this takes back only a share of it: a lean of 20 with
    // a share of 0.4 leaves the head tilted by 12.
    p[m_b.head] = turn(-degrees * headShare);
    return p;
}

Pose HumanPoser::hurt(float amount) const {
    Pose p;
    p[m_b.body] = turn(-26 * amount);
    // Adds to the turn of the torso, so at full amount the head is thrown back by 48 degrees in
    // all.
    p[m_b.head] = turn(-22 * amount);
    p[m_b.hip] = move(-6 * amount, -1.5f * amount);
    p[m_b.leg2] = turn(-14 * amount);
    p[m_b.shin2] = turn(10 * amount);
    p[m_b.leg1] = turn(8 * amount);
    p[m_b.arm1] = turn(40 * amount);
    p[m_b.arm2] = turn(30 * amount);
    p[m_b.hand2] = turn(-25 * amount);
    return p;
}

Pose HumanPoser::fallen(float degrees, float thickness) const {
    const float l = m_s.legLength;
    const float a = rad(degrees);
    Pose p;
    // Turned about the feet: the hip joint travels on a circle of the leg's length.
    p[m_b.hip] =
        move(l * std::sin(a), l * std::cos(a) - l + thickness * std::fabs(std::sin(a)), degrees);
    // Limbs loosen in step with the fall and stay at full slack beyond 90 degrees, so the pose can
    // be used for every stage of falling over.
    const float slack = std::min(1.0f, std::fabs(degrees) / 90.0f);
    p[m_b.leg1] = turn(8 * slack);
    p[m_b.shin1] = turn(6 * slack);
    p[m_b.leg2] = turn(-6 * slack);
    p[m_b.shin2] = turn(14 * slack);
    p[m_b.head] = turn((degrees < 0 ? -12.0f : 16.0f) * slack);
    // The arms come to lie along the body whatever their rest turn (zombies reach forward).
    p[m_b.arm1] = turn((-m_s.reach - 6 + (degrees < 0 ? -12.0f : 14.0f)) * slack);
    // The first two terms undo the rest turn from buildHumanoid. For a reach of -72 on the back,
    // the front arm turns 72 + 4 + 22 = 98 from its rest at -76 and ends at 22.
    p[m_b.arm2] = turn((-m_s.reach + 4 + (degrees < 0 ? 22.0f : -16.0f)) * slack);
    p[m_b.hand1] = turn(8 * slack);
    p[m_b.hand2] = turn(-10 * slack);
    return p;
}

Pose HumanPoser::crawl(float phase) const {
    const float s = std::sin(kTau * phase);
    // Only the placement of the hips is kept from the lying pose; the lines below replace head,
    // arms, hands, legs and shins. It has to come first because the next line adds to its hip
    // offset.
    Pose p = fallen(78, m_s.chestWidth * 0.45f);
    p[m_b.hip].x += 2.5f * s;
    p[m_b.head] = turn(-40 + 4 * s);
    // The arms reach ahead along the ground (about -90 in the world) whatever their rest turn.
    const float ahead = -92 - 78;
    // The hips are already turned by 78 and the arm rests at reach - 4, so both are subtracted.
    // Without the swing, and leaving aside the torso's stoop, the arm points at -92.
    p[m_b.arm2] = turn(ahead - (m_s.reach - 4) + 24 * s);
    p[m_b.hand2] = turn(10 + 30 * std::max(0.0f, -s));
    p[m_b.arm1] = turn(ahead - (m_s.reach + 6) - 24 * s);
    p[m_b.hand1] = turn(10 + 30 * std::max(0.0f, s));
    p[m_b.leg1] = turn(10 + 8 * s);
    p[m_b.leg2] = turn(4 - 8 * s);
    p[m_b.shin1] = turn(30);
    p[m_b.shin2] = turn(24);
    return p;
}

Pose HumanPoser::arms(float back, float front, float bend1, float bend2) const {
    Pose p;
    p[m_b.arm1] = turn(back);
    p[m_b.arm2] = turn(front);
    p[m_b.hand1] = turn(bend1);
    p[m_b.hand2] = turn(bend2);
    return p;
}

Pose HumanPoser::shift(float dx, float dy) const {
    Pose p;
    // All other bones hang from the hips, so the feet move along as well; HumanPoser::crouch is
    // the pose that bends the legs to make up for it.
    p[m_b.hip] = move(dx, dy);
    return p;
}

}  // namespace assetgen::armature
