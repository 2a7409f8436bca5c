// Animated effects under Animation/ (and a few elsewhere): explosions grow and fade, sparkles
// turn, beams flicker, dust spreads. Frame sizes and counts are the ones the game cuts and plays;
// where a picture has an anchor the drawing is placed around that point.
#include <cmath>

#include "tools/assetgen/families/Common.h"
#include "tools/assetgen/families/Content.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

using namespace art;

// Angles for std::sin and std::cos are in radians, so t * 2 * kPi runs through one full wave while
// the progress t goes from 0 to 1, and sin(kPi * t) makes a single swell that is zero at both
// ends.
constexpr float kPi = 3.14159265f;

// Pixel position of an anchor point (x from the left, y from the bottom, as the game gives it).
Vec anchorOf(const Canvas& c, float ax, float ay) {
    // Canvas y grows downward while the anchor's y counts up from the bottom, hence 1 - ay. In a
    // 220 x 181 frame the anchor (0.5, 0.2) becomes pixel (110, 144.8).
    return {ax * c.width(), (1 - ay) * c.height()};
}

using AnimFn = std::function<void(Canvas&, float t, int i)>;

// Adapts a drawing that wants a progress to Plan::sequence, which hands over the frame index and
// count. The function is copied into the lambda, so the job does not depend on this call's
// parameter staying alive.
void anim(Plan& plan, const std::string& prefix, int count, int w, int h, AnimFn fn) {
    plan.sequence(prefix, count, w, h, [fn](Canvas& c, int i, int n) { fn(c, progress(i, n), i); });
}

// Registers an explosion sequence that stays centred on the anchor; without ax and ay that is the
// middle of the frame.
void burst(Plan& plan, const std::string& prefix, int count, int w, int h, Color4B hot,
           Color4B cool, float ax = 0.5f, float ay = 0.5f) {
    // Taken once from the prefix and shared by the sequence's frames, so they show one explosion
    // developing over t, while another prefix brings its own seed.
    const uint64_t seed = seedOf(prefix);
    anim(plan, prefix, count, w, h, [=](Canvas& c, float t, int) {
        const Vec a = anchorOf(c, ax, ay);
        // The side of the explosion's square: 1.9 times the shortest distance from the anchor to a
        // frame edge, a little under twice, which keeps the box inside the picture. For 238 x 159
        // with anchor (0.5, 0.4) the anchor is at (119, 95.4), the bottom edge is nearest at 63.6,
        // and the side becomes about 121.
        const float r = std::min({a.x, c.width() - a.x, a.y, c.height() - a.y, c.width() / 2.0f,
                                  c.height() / 2.0f}) *
                        1.9f;
        explosion(c, {a.x - r / 2, a.y - r / 2, r, r}, t, seed, hot, cool);
    });
}

// Dust kicked up from the ground around the anchor, spreading sideways.
void dustCloud(Canvas& c, Vec base, float width, float height, float t, uint64_t seed,
               Color4B color) {
    // Seeded anew on each call, so puff i gets the same three numbers in every frame and seems to
    // move. An added or dropped draw in the loop would change the puffs after it.
    engine::Random r(seed);
    // The cloud starts at 30 percent of its final extent and reaches all of it at t = 1; this
    // factor scales both the sideways offset and the rise.
    const float spread = 0.3f + 0.7f * t;
    // The squared t holds the dust back from fading early: alpha is 220 at the start, still 165 at
    // t = 0.5, and 0 at the end.
    const int alpha = static_cast<int>(220 * (1 - t * t));
    for (int i = 0; i < 10; ++i) {
        // Even puffs go left and odd ones right, so both sides get five. The constant 0.2 keeps
        // puffs off the exact centre.
        const float side = (i % 2 ? 1.0f : -1.0f) * (0.2f + 0.8f * r.nextFloat());
        const float x = base.x + side * width / 2 * spread;
        const float y = base.y - height * (0.1f + 0.5f * r.nextFloat()) * spread;
        const float rr = height * (0.18f + 0.15f * r.nextFloat()) * (0.6f + 0.6f * t);
        // The gradient's centre lies above the puff's own centre, so the top looks lit; the edge
        // has a third of the alpha, which makes the outline soft.
        c.circle(
            x, y, rr,
            Paint::radial({x, y - rr * 0.3f}, rr * 1.2f, withAlpha(lighten(color, 0.25f), alpha),
                          withAlpha(color, alpha / 3)));
    }
}

// Stacks three lines from wide and faint to narrow and bright, then a lightning bolt on top. The
// order matters, as the wide strokes would otherwise tint the bright core. Both ends are given in
// pixels.
void beam(Canvas& c, Vec from, Vec to, float width, Color4B color, float t, uint64_t seed) {
    // Swings between 0.6 and 1.0 of the width, three times over the progress; the three strokes
    // share the factor and so keep their proportions.
    const float flicker = 0.8f + 0.2f * std::sin(t * 2 * kPi * 3);
    c.line(from, to, width * 1.5f * flicker, withAlpha(color, 80));
    c.line(from, to, width * flicker, withAlpha(color, 170));
    c.line(from, to, width * 0.4f * flicker, withAlpha(lighten(color, 0.8f), 240));
    // The seed steps up with each tenth of t, so the bolt changes shape along the sequence: t =
    // 0.33 adds 3. Its thickness is 8 percent of the beam, 4.8 for a width of 60, but at least 1.5
    // so that thin beams still show it.
    lightning(c, from, to, std::max(1.5f, width * 0.08f), seed + static_cast<uint64_t>(t * 10),
              lighten(color, 0.6f));
}

// A hero portrait for the head-up display; `hurt` 0..3 follows the health, `blink` closes the eyes.
void portrait(Canvas& c, int hero, int hurt, float blink, bool flash) {
    // Positions and radii are fractions of the canvas width, which lets the same drawing serve the
    // 64 pixel heads and the 232 pixel cut-in. The canvas has to be square, and stroke widths are
    // plain pixels that do not grow with it.
    const float s = static_cast<float>(c.width());
    const Color4B skin = hero == 2 ? rgb(170, 190, 210) : rgb(250, 206, 164);
    const Color4B hair = hero == 0   ? rgb(90, 60, 40)
                         : hero == 1 ? rgb(230, 80, 120)
                                     : rgb(80, 96, 120);
    // The backdrop comes first, because the head and everything else is painted over it.
    c.circle(s / 2, s / 2, s * 0.46f, Paint::vertical(0, s, rgb(60, 80, 120), rgb(30, 40, 70)),
             kOutline, 2);
    // The robot head replaces face, hair, eyes, bandage and mouth together. Hero 2 therefore looks
    // the same for hurt 0, 1 and 2 and changes at 3, when the marks below are added.
    if (hero == 2) {
        robotHead(c, {s * 0.14f, s * 0.1f, s * 0.72f, s * 0.78f}, rgb(120, 150, 190));
    } else {
        c.circle(s / 2, s * 0.55f, s * 0.3f,
                 Paint::vertical(s * 0.25f, s * 0.85f, skin, darken(skin, 0.15f)), kOutline, 2);
        c.polygon({{s * 0.2f, s * 0.5f},
                   {s * 0.26f, s * 0.22f},
                   {s * 0.5f, s * 0.14f},
                   {s * 0.76f, s * 0.24f},
                   {s * 0.8f, s * 0.5f},
                   {s * 0.66f, s * 0.34f},
                   {s * 0.36f, s * 0.36f}},
                  hair, kOutline, 2);
        // The eyelids further down, and the blink overlay in addHeroHeads, repeat this height of
        // 0.52 and the eye positions 0.4 and 0.6. Moving the eyes means changing all three places.
        const float eyeY = s * 0.52f;
        for (float ex : {0.4f, 0.6f}) {
            c.circle(s * ex, eyeY, s * 0.045f, kOutline);
        }
        // Also drawn at hurt 3, so the bandage stays when the red marks appear.
        if (hurt >= 2) {
            c.line({s * 0.3f, s * 0.66f}, {s * 0.44f, s * 0.6f}, 3, rgb(240, 240, 240));  // bandage
        }
        // Two strokes meet in the middle of the mouth, and the sign of this value bends them. At
        // -0.03 the corners are at 0.67 and the middle at 0.75 of the size, a smile because y
        // grows downward; at 0.03 they are at 0.73 and 0.69, a frown. Zero is nearly flat.
        const float mouth = hurt == 0 ? -0.03f : hurt == 1 ? 0.0f : 0.03f;
        c.line({s * 0.42f, s * 0.7f + mouth * s}, {s * 0.5f, s * 0.72f - mouth * s}, 2, kOutline);
        c.line({s * 0.5f, s * 0.72f - mouth * s}, {s * 0.58f, s * 0.7f + mouth * s}, 2, kOutline);
    }
    // Outside the branch above, so the robot gets these marks as well.
    if (hurt >= 3) {
        c.circle(s * 0.66f, s * 0.34f, s * 0.08f, rgb(200, 20, 20, 220));
        c.circle(s * 0.3f, s * 0.72f, s * 0.05f, rgb(200, 20, 20, 200));
    }
    // The lid hangs from a fixed top edge at 0.45 and grows downward with blink. At 1 it reaches
    // 0.59 and hides the eye, which spans 0.475 to 0.565; at 0.6 it ends at 0.534, just below the
    // eye's middle.
    if (blink > 0) {  // eyelids over both eyes
        for (float ex : {0.4f, 0.6f}) {
            c.rect({s * (ex - 0.07f), s * 0.52f - s * 0.07f, s * 0.14f, s * 0.14f * blink},
                   hero == 2 ? rgb(30, 40, 60) : skin);
        }
    }
    // Painted last and with the backdrop's radius, so the red tints the whole portrait at once.
    if (flash) {
        c.circle(s / 2, s / 2, s * 0.46f, rgb(255, 40, 40, 110));
    }
}

// ---- the animations, one drawing each ------------------------------------------------------

// The rim around the portrait, coloured by the health left (frame by frame: full to nearly out).
void portraitRim(Canvas& c, float, int i) {
    // One colour per frame, indexed by i without a check, so the table row for this drawing must
    // not have more than four frames. The centre used below follows from a 64 pixel portrait in a
    // 100 pixel high frame: x is 35.5 + 32 = 67.5 and y is 100 - 34.5 - 32 = 33.5.
    const Color4B rims[4] = {rgb(80, 200, 90), rgb(230, 210, 70), rgb(240, 140, 40),
                             rgb(230, 40, 40)};
    // The portrait sits with its lower-left corner at (35.5, 34.5) from the frame's lower left.
    c.circle(67.5f, 33.5f, 32, withAlpha(rgb(16, 18, 28), 230), kOutline, 3);
    // Painted over the dark disc, whose radius of 32 lets its outline show around the coloured
    // ring.
    c.ringShape(67.5f, 33.5f, 31, 5, rims[i]);
}

// Landing dust and the first boss's stomp: a ring runs along the ground, dust rises.
void stompRing(Canvas& c, float t, int) {
    // The ground line lies a fifth of the height above the frame's bottom edge; the ring and the
    // dust share it.
    const Vec a = anchorOf(c, 0.5f, 0.2f);
    // The ring widens from 20 x 8 to 108 x 30 while it thins from 8 to 2 and fades to nothing. The
    // final 108 just fits the 110 pixels on either side of the centre.
    c.shape(sdf::ring(sdf::ellipse(a.x, a.y, 20 + 88 * t, 8 + 22 * t), 6 * (1 - t) + 2), c.bounds(),
            withAlpha(rgb(250, 236, 200), static_cast<int>(230 * (1 - t))));
    // Drawn after the ring, so the dust rises in front of it.
    dustCloud(c, a, 210, 150, t, seedOf("stomp"), rgb(200, 180, 150));
}

// Uses the same dust as the stomp, smaller and with a seed of its own, so the two clouds are not
// copies of each other.
void landingDust(Canvas& c, float t, int) {
    dustCloud(c, anchorOf(c, 0.56f, 0.1f), 80, 50, t, seedOf("jump"), rgb(200, 190, 170));
}

// Forms a pair with healInFront: both use the anchor (0.59, 0.18) in a 226 x 235 frame, which is
// what makes the two layers line up. Change size or anchor in both.
void healBehind(Canvas& c, float t, int) {
    const Vec a = anchorOf(c, 0.59f, 0.18f);
    // Zero at both ends and 1 in the middle, so the light swells and goes out without a jump.
    const float pulse = std::sin(kPi * t);
    c.ellipse(a.x, a.y, 90 * (0.5f + 0.5f * t), 26 * (0.5f + 0.5f * t),
              withAlpha(rgb(120, 255, 140), static_cast<int>(170 * pulse)));
    // The height follows the pulse but the gradient stays fixed to the full 190 pixels. A low
    // column thus shows the stronger lower colours, and the transparent end comes into view when
    // it is tall.
    c.rect({a.x - 60, a.y - 190 * pulse, 120, 190 * pulse},
           Paint::vertical(a.y - 190, a.y, rgb(120, 255, 140, 0),
                           rgb(120, 255, 140, static_cast<int>(150 * pulse))));
}

void healInFront(Canvas& c, float t, int i) {
    const Vec a = anchorOf(c, 0.59f, 0.18f);
    // The fixed seed gives each cross the same place and starting time in every frame.
    engine::Random r(seedOf("heal"));
    for (int k = 0; k < 7; ++k) {
        const float x = a.x - 70 + r.nextFloat() * 140;
        const float start = r.nextFloat() * 0.5f;
        // A cross lives for half of the sequence, from its own start. With start 0.2 and t = 0.45
        // its life is 0.5: it has risen 105 pixels above the anchor and has alpha 127.
        const float life = std::clamp((t - start) / 0.5f, 0.0f, 1.0f);
        // Crosses not yet started or already finished are skipped. Both random numbers have been
        // drawn by now, so skipping one does not shift those after it.
        if (life <= 0 || life >= 1) {
            continue;
        }
        const float y = a.y - 20 - 170 * life;
        cross(c, {x - 10, y - 10, 20, 20},
              withAlpha(rgb(140, 255, 150), static_cast<int>(255 * (1 - life))));
    }
    // A ring widens at the feet during the whole sequence, independent of the crosses.
    c.shape(sdf::ring(sdf::ellipse(a.x, a.y, 80 * t + 20, 22 * t + 6), 6), c.bounds(),
            withAlpha(rgb(200, 255, 200), static_cast<int>(220 * (1 - t))));
    (void)i;
}

void revival(Canvas& c, float t, int) {
    const Vec a = anchorOf(c, 0.5f, 0.13f);
    // The light reaches full size at t = 0.4 and then holds it.
    const float grow = std::min(1.0f, t * 2.5f);
    // Full strength until t = 0.7, then a straight fall to zero at 1; t = 0.85 gives 0.5.
    const float fade = t < 0.7f ? 1 : 1 - (t - 0.7f) / 0.3f;
    const float w = 150 * grow;
    // The beam runs from the top of the frame down to the anchor and widens around its middle
    // axis. Both sides are transparent, so it has no hard edge.
    c.rect({a.x - w / 2, 0, w, a.y},
           Paint::linear({a.x - w / 2, 0}, {a.x + w / 2, 0},
                         {{0, rgb(255, 250, 200, 0)},
                          {0.5f, rgb(255, 250, 210, static_cast<int>(230 * fade))},
                          {1, rgb(255, 250, 200, 0)}}));
    c.ellipse(a.x, a.y, 140 * grow, 36 * grow,
              withAlpha(rgb(255, 240, 160), static_cast<int>(200 * fade)));
    engine::Random r(seedOf("relife"));
    for (int k = 0; k < 14; ++k) {
        const float x = a.x - 120 + r.nextFloat() * 240;
        // Sparks sit on the ground while grow is 0, shoot up with it, and then drift 60 pixels per
        // unit of t.
        const float y = a.y - (r.nextFloat() * 380 + 60 * t) * grow;
        sparkle(c, x, y, 10 + 8 * r.nextFloat(), t + r.nextFloat(),
                withAlpha(rgb(255, 250, 210), static_cast<int>(255 * fade)));
    }
}

// Coordinates are laid out for the 66 x 113 frame: the stripe from 13 to 53 is centred on x = 33
// and fills the full height. It fades, while the sparkle climbs from y = 100 to 20.
void itemBeam(Canvas& c, float t, int) {
    const float fade = 1 - t;
    c.rect({13, 0, 40, 113},
           Paint::linear({13, 0}, {53, 0},
                         {{0, rgb(255, 255, 200, 0)},
                          {0.5f, rgb(255, 255, 220, static_cast<int>(220 * fade))},
                          {1, rgb(255, 255, 200, 0)}}));
    sparkle(c, 33, 100 - 80 * t, 14, t);
}

// Centred in the 181 x 127 frame. The star grows from radius 30 to 80 while its alpha falls to 0,
// so it is faintest when it is largest.
void healthBoxFlash(Canvas& c, float t, int) {
    const float r = 30 + 50 * t;
    const int alpha = static_cast<int>(230 * (1 - t));
    c.polygon(starPoints(90.5f, 63.5f, r, r * 0.45f, 10, t * 30),
              withAlpha(rgb(255, 240, 140), alpha));
    glow(c, 90.5f, 63.5f, r * 0.8f, withAlpha(kWhite, alpha));
}

void crystalBurst(Canvas& c, float t, int) {
    engine::Random r(seedOf("crystal"));
    for (int k = 0; k < 8; ++k) {
        // The eight shards start 45 degrees apart, and a small random turn breaks the regular
        // circle. The distance from the centre grows from 10 to 44.
        const float a = k * kPi / 4 + r.nextFloat() * 0.3f;
        const float d = 10 + 34 * t;
        // Subtracting 6 and 8 centres the 12 x 16 crystal on its point of the circle.
        crystal(c, {44 + std::cos(a) * d - 6, 46 + std::sin(a) * d - 8, 12, 16},
                withAlpha(rgb(110, 230, 255), static_cast<int>(255 * (1 - t))));
    }
    sparkle(c, 44, 46, 30 * (1 - t) + 6, t, rgb(180, 240, 255));
}

// The fuse of the skill gauge, centred at (77, -2) of the gauge: it leaves the socket's rim at
// its top-left corner and hangs in a curl to a capped end; launching the skill burns it from
// the end back to the socket.
void skillFuse(Canvas& c, float t, int) {
    // Ordered from the socket to the free end, so cutting points off the back of the list shortens
    // the fuse from its end.
    const std::vector<Vec> cord{{8, 3}, {16, 10}, {22, 19}, {26, 27}, {32, 32}, {39, 33}};
    // Counts the points already burnt, rounded to whole segments. With six points t = 0.5 gives
    // lround(2.5) = 3, which leaves three points and two segments. At t = 1 one point is left, so
    // nothing is drawn of the cord but cord[left - 1] is still valid.
    const std::size_t burnt = static_cast<std::size_t>(std::lround(t * (cord.size() - 1)));
    const std::size_t left = cord.size() - burnt;
    // The dark outline of the whole cord is laid before any colour. In a single loop each new
    // outline would cut into the coloured segment before it.
    for (std::size_t i = 1; i < left; ++i) {
        c.line(cord[i - 1], cord[i], 6.5f, kOutline);
    }
    for (std::size_t i = 1; i < left; ++i) {
        c.line(cord[i - 1], cord[i], 3.5f, (i % 2) ? rgb(190, 150, 240) : rgb(250, 210, 110));
    }
    // The cap belongs to the unlit fuse and needs t to be exactly 0. From the next frame on, a
    // spark takes its place at the last remaining point.
    if (t == 0) {
        c.roundRect({37, 28, 10, 10}, 3,
                    Paint::vertical(28, 38, rgb(255, 226, 120), rgb(200, 140, 40)), kOutline, 1.5f);
    } else {
        const Vec spark = cord[left - 1];
        sparkle(c, spark.x, spark.y, 9, t, rgb(255, 220, 120));
    }
}

void skillSparkle(Canvas& c, float t, int) {
    sparkle(c, 38, 46, 34, t, rgb(255, 240, 160));
}

// The 281 wide box leaves 50 pixels on either side of the 381 wide frame, which centres the blast.
void skillBlast(Canvas& c, float t, int) {
    explosion(c, {50, 0, 281, 283}, t, seedOf("bao"), rgb(255, 250, 220), rgb(180, 90, 255));
}

void skillRing(Canvas& c, float t, int) {
    const float pulse = 0.5f + 0.5f * std::sin(t * 2 * kPi);
    c.shape(sdf::ring(sdf::circle(44.5f, 37, 30 + 4 * pulse), 6), c.bounds(),
            withAlpha(rgb(255, 220, 90), static_cast<int>(140 + 100 * pulse)));
    // The sparkle circles the ring once per sequence. As y grows downward it runs clockwise: at t
    // = 0.25 it is at the bottom, (44.5, 67).
    sparkle(c, 44.5f + 30 * std::cos(t * 2 * kPi), 37 + 30 * std::sin(t * 2 * kPi), 9, t);
}

// Rex: a thunder column, the caster, and lightning on every monster.
void column(Canvas& c, float strength, float t, uint64_t seed) {
    // Draws all three phases of the thunder column. Strength scales the width, the opacity, the
    // bolts and the glow on the ground together, so the phases differ just in the values they
    // pass.
    const Vec a = anchorOf(c, 0.45f, 0.1f);
    const float w = 90 * strength;
    // Here w is half the width, so strength 1 gives a beam 180 pixels wide.
    c.rect({a.x - w, 0, 2 * w, a.y},
           Paint::linear({a.x - w, 0}, {a.x + w, 0},
                         {{0, rgb(120, 160, 255, 0)},
                          {0.5f, rgb(200, 220, 255, static_cast<int>(200 * strength))},
                          {1, rgb(120, 160, 255, 0)}}));
    for (int k = 0; k < 3; ++k) {
        // Three bolts start 20 pixels apart at the top and end 10 apart at the ground. The seed
        // adds at most 2 for the bolt and 7 for the time, so the phases, whose seeds 11, 21 and 31
        // lie ten apart, do not repeat each other's bolts.
        lightning(c, {a.x + (k - 1) * 20.0f, 0}, {a.x + (k - 1) * 10.0f, a.y}, 4 * strength + 1,
                  seed + k + static_cast<uint64_t>(t * 7), rgb(200, 230, 255));
    }
    c.ellipse(a.x, a.y, 140 * strength, 40 * strength,
              withAlpha(rgb(200, 220, 255), static_cast<int>(180 * strength)));
}

void thunderColumnRising(Canvas& c, float t, int) {
    column(c, 0.3f + 0.3f * t, t, 11);
}

void thunderColumn(Canvas& c, float t, int) {
    column(c, 1.0f, t, 21);
}

void thunderColumnFading(Canvas& c, float t, int) {
    column(c, 0.8f - 0.6f * t, t, 31);
}

// The figure stands with its feet on the anchor. Raise lifts the hands: 0 holds the arms out level
// 60 pixels above the ground, 1 puts the hands 30 pixels higher.
void caster(Canvas& c, Color4B aura, float raise) {
    const Vec a = anchorOf(c, 0.55f, 0.15f);
    // The glow is painted before the figure so that it stays behind it.
    glow(c, a.x, a.y - 50, 60, withAlpha(aura, 150));
    person(c, {a.x - 28, a.y - 88, 56, 88}, darken(aura, 0.3f), rgb(250, 206, 164));
    c.line({a.x - 16, a.y - 60}, {a.x - 30, a.y - 60 - 30 * raise}, 7, darken(aura, 0.3f));
    c.line({a.x + 16, a.y - 60}, {a.x + 30, a.y - 60 - 30 * raise}, 7, darken(aura, 0.3f));
}

void thunderCasterRaising(Canvas& c, float t, int) {
    caster(c, rgb(120, 170, 255), t);
}

// Starts with the arms fully up, where thunderCasterRaising ends, and lets them sink by a tenth to
// keep the pose alive.
void thunderCaster(Canvas& c, float t, int) {
    caster(c, rgb(150, 200, 255), 1.0f - 0.1f * t);
}

void thunderStrike(Canvas& c, float t, int i) {
    // Adding the frame index to the seed gives the bolt another path in each frame, while its ends
    // stay fixed and the hit point stays on the ellipse below.
    lightning(c, {91, 0}, {91, 470}, 6, seedOf("dian") + i, rgb(200, 230, 255));
    c.ellipse(91, 470, 60, 12, withAlpha(rgb(220, 240, 255), 200));
    (void)t;
}

// Nova: vines and leaves.
void vines(Canvas& c, Vec base, float height, float t, uint64_t seed, int count) {
    // The same seed in each frame keeps every vine at its place. When the caller changes the
    // height, the vines stretch instead of being scattered anew.
    engine::Random r(seed);
    for (int k = 0; k < count; ++k) {
        const float x = base.x + (r.nextFloat() - 0.5f) * c.width() * 0.6f;
        const float top = base.y - height * (0.5f + 0.5f * r.nextFloat());
        // Each vine is one radian ahead of the one before, so they sway up to 10 pixels without
        // moving in step. Only the tip moves, as the foot stays at x.
        const float sway = std::sin(t * 2 * kPi + k) * 10;
        c.line({x, base.y}, {x + sway, top}, 8, rgb(60, 150, 50));
        c.line({x, base.y}, {x + sway, top}, 3, rgb(150, 230, 90));
        c.ellipse(x + sway + 8, top + 10, 10, 5, rgb(120, 220, 80), kOutline, 1.5f);
    }
}

void vinesGrowing(Canvas& c, float t, int) {
    const Vec a = anchorOf(c, 0.5f, 0.2f);
    // The height follows half a sine wave, run 1.2 times as fast as t: the vines peak at 200 near
    // t = 0.42 and are back at the ground from about t = 0.83.
    vines(c, a, 200 * std::sin(kPi * std::min(1.0f, t * 1.2f)), t, seedOf("vineb"), 7);
    glow(c, a.x, a.y, 80 * (1 - t) + 20, rgb(160, 255, 120, 150));
}

// The height is constant here, so the sway is the one thing that moves.
void vinesSwaying(Canvas& c, float t, int) {
    vines(c, anchorOf(c, 0.5f, 0.2f), 190, t, seedOf("vinec"), 7);
}

void leafColumn(Canvas& c, float t, int) {
    const Vec a = anchorOf(c, 0.5f, 0.05f);
    c.rect({a.x - 60, 0, 120, a.y}, Paint::linear({a.x - 60, 0}, {a.x + 60, 0},
                                                  {{0, rgb(140, 255, 120, 0)},
                                                   {0.5f, rgb(180, 255, 150, 190)},
                                                   {1, rgb(140, 255, 120, 0)}}));
    engine::Random r(seedOf("leaves"));
    for (int k = 0; k < 10; ++k) {
        // Leaves sink 120 pixels over the sequence and re-enter at the top after passing the
        // anchor. With a.y = 456, a draw of 0.9 and t = 0.5 give 470.4, which wraps to 14.4.
        const float y = std::fmod(r.nextFloat() * a.y + t * 120, a.y);
        c.ellipse(a.x - 50 + r.nextFloat() * 100, y, 9, 4, rgb(120, 220, 80), kOutline, 1.5f);
    }
}

void vineCaster(Canvas& c, float t, int) {
    caster(c, rgb(120, 230, 110), t);
}

void thorns(Canvas& c, float t, int) {
    // The thorns shoot up and pull back again: zero height at both ends and 190 at t = 0.5. The
    // tips then stand 133, 161.5 and 190 pixels high, because the factor grows with k. The value
    // 206 is the frame's bottom edge.
    const float h = 190 * std::sin(kPi * t);
    for (int k = 0; k < 3; ++k) {
        const float x = 40.0f + k * 23;
        c.polygon({{x - 12, 206}, {x, 206 - h * (0.7f + 0.15f * k)}, {x + 12, 206}},
                  Paint::vertical(0, 206, rgb(160, 240, 100), rgb(50, 120, 40)), kOutline, 2);
    }
}

// Bolt: a missile barrage over the whole screen.
void missileBarrage(Canvas& c, float t, int) {
    engine::Random r(seedOf("barrage"));
    for (int k = 0; k < 9; ++k) {
        // Start and the sideways offset are drawn before any skip, so each missile keeps its own
        // numbers in every frame.
        const float start = r.nextFloat() * 0.5f;
        const float x = 60 + k * 85 + r.nextFloat() * 30;
        // Below 0 the missile has not been launched, from 0 to 1 it falls, and from 1 on it
        // explodes. The fall takes 0.35 of the sequence, so a start of 0.2 means impact at t =
        // 0.55.
        const float life = (t - start) / 0.35f;
        if (life < 0) {
            continue;
        }
        if (life < 1) {
            // Falls from above the screen at -40 down to 380. The trail's slant shrinks with life,
            // so the missile comes in at an angle and ends upright.
            const float y = -40 + life * 420;
            c.line({x - 30 * (1 - life), y - 60}, {x, y}, 6, rgb(255, 220, 160, 160));
            bullet(c, {x - 20, y - 8, 40, 16}, 16);
        } else {
            // The explosion takes 1.3 times as long as the fall and then stays at its last stage.
            // Each missile has a seed of its own through k.
            const float e = std::min(1.0f, (life - 1) / 1.3f);
            explosion(c, {x - 90, 300, 180, 180}, e, seedOf("barrage") + k);
        }
    }
    // Late missiles may still be exploding at the end, so the whole picture is dimmed: the factor
    // falls from 1 at t = 0.85 to 0.2 at t = 1.
    if (t > 0.85f) {
        c.fade(1 - (t - 0.85f) / 0.15f * 0.8f);
    }
}

void flameJet(Canvas& c, float t, int) {
    const Vec a = anchorOf(c, 0.02f, 0.14f);
    engine::Random r(seedOf("flame"));
    for (int k = 0; k < 14; ++k) {
        // Position of a puff along the jet, 0 at the nozzle and 1 at the far end. Puffs advance by
        // a third of the length, and fmod sends those past the end back to the nozzle: k = 10 at t
        // = 1 gives 1.05 and becomes 0.05.
        const float u = std::fmod(k / 14.0f + t / 3, 1.0f);
        const float x = a.x + u * 300;
        const float y = a.y - u * 40 - std::sin(k + t * 6) * 6;
        // With distance the puffs grow from radius 10 to 44 while their colour goes from pale
        // yellow to orange and their edges turn transparent.
        const float rr = 10 + u * 34;
        c.circle(
            x, y, rr,
            Paint::radial({x, y}, rr, withAlpha(mix(rgb(255, 250, 200), rgb(255, 120, 30), u), 230),
                          withAlpha(rgb(220, 50, 10), static_cast<int>(160 * (1 - u)))));
        (void)r;
    }
}

void bulletHit(Canvas& c, float t, int) {
    const Vec a = anchorOf(c, 0.2f, 0.5f);
    engine::Random r(seedOf("shot"));
    for (int k = 0; k < 8; ++k) {
        // Drops spray to the right in a fan of at most 72 degrees above and below the horizontal.
        // That is why the anchor sits near the left edge, at a fifth of the width.
        const float ang = (r.nextFloat() - 0.5f) * kPi * 0.8f;
        const float d = 20 + 90 * t * (0.5f + 0.5f * r.nextFloat());
        c.circle(a.x + std::cos(ang) * d, a.y + std::sin(ang) * d, 6 * (1 - t) + 1,
                 rgb(200, 20, 30, 230));
    }
    sparkle(c, a.x, a.y, 26 * (1 - t) + 4, t, rgb(255, 240, 180));
}

void grenadeFuse(Canvas& c, float t, int i) {
    c.circle(14.5f, 21, 11, Paint::vertical(10, 32, rgb(80, 80, 90), rgb(30, 30, 36)), kOutline, 2);
    c.rect({12, 4, 5, 7}, rgb(120, 110, 90), kOutline, 1.5f);
    // Frame 0 is the plain grenade; the later frames glow more strongly as t rises.
    if (i > 0) {
        glow(c, 14.5f, 21, 14, withAlpha(rgb(255, 80, 40), static_cast<int>(140 + 110 * t)));
    }
}

void onFire(Canvas& c, float t, int) {
    // The box leaves 20 pixels free at the left, right and top of the 145 x 168 frame and rests on
    // its bottom edge.
    flames(c, {20, 20, 105, 148}, t, seedOf("befire"));
}

void burntToAsh(Canvas& c, float t, int) {
    const Vec a = anchorOf(c, 0.5f, 0.05f);
    // The body shrinks toward its foot at the anchor, so it seems to collapse. From a height of 4
    // down it is left out, as a box with corner radius 12 has no room there.
    const float h = 110 * (1 - t);
    if (h > 4) {
        c.roundRect({a.x - 18, a.y - h, 36, h}, 12,
                    rgb(40, 36, 34, static_cast<int>(230 * (1 - t * 0.5f))));
    }
    engine::Random r(seedOf("ash"));
    for (int k = 0; k < 18; ++k) {
        const float x = a.x - 30 + r.nextFloat() * 60 + (r.nextFloat() - 0.5f) * 30 * t;
        // The flakes lie up to 100 pixels high at first and settle as t grows, while the heap
        // drawn last widens from about 10 to 36 and covers their lower ends.
        const float y = a.y - r.nextFloat() * 100 * (1 - t) - 10 * t;
        c.circle(x, y, 2 + 2 * r.nextFloat(),
                 rgb(70, 64, 60, static_cast<int>(220 * (1 - t * 0.6f))));
    }
    c.ellipse(a.x, a.y - 4, 26 * (0.4f + t), 6, rgb(50, 46, 44, 200));
}

void monsterDeathSmoke(Canvas& c, float t, int) {
    const Vec a = anchorOf(c, 0.44f, 0.2f);
    // Smoke and dust share one anchor but take different seeds. The smoke box reaches 20 pixels
    // below the anchor, so it covers the ground line too.
    smoke(c, {a.x - 80, a.y - 120, 160, 140}, t, seedOf("death"), rgb(150, 140, 170));
    dustCloud(c, a, 160, 80, t, seedOf("death2"), rgb(170, 160, 190));
}

void breakWallTip(Canvas& c, float t, int) {
    const float s = 1 + 0.15f * std::sin(t * 2 * kPi);
    // Size and corner both depend on s so that the centre stays at (51.5, 38) while the weapon
    // pulses between 0.85 and 1.15. At its largest it reaches y = 67.9, slightly into the label,
    // which is therefore drawn afterwards.
    const Box b{51.5f - 30 * s, 38 - 26 * s, 60 * s, 52 * s};
    weapon(c, b, 6);
    label(c, {0, 66, 103, 26}, "BREAK!", 20, kGold, Align::Center, Face::Display, 2);
}

void weaponUpgrade(Canvas& c, float t, int) {
    // The star widens and fades behind the arrow, which rises 20 pixels at full opacity.
    c.polygon(starPoints(111, 80, 60 + 40 * t, 24, 12, t * 40),
              withAlpha(rgb(255, 240, 140), static_cast<int>(220 * (1 - t))));
    arrow(c, {86, 40 - 20 * t, 50, 50}, 270, rgb(120, 240, 110));
}

void dripSwelling(Canvas& c, float t, int) {
    const float len = 6 + 18 * t;  // the drip swells under the ceiling
    // Centre and radius both use half the length, so the top stays at y = 2 while the lower end
    // moves from 8 to 26.
    c.ellipse(10, len / 2 + 2, 4 + 3 * t, len / 2,
              Paint::vertical(0, 30, rgb(160, 255, 120), rgb(60, 180, 40)), kOutline, 1.5f);
}

void dripFalling(Canvas& c, float t, int) {
    // The round body and the pointed tail are united into one shape so that the outline runs
    // around both, with no line between them. The drop keeps its place in the frame; its tip moves
    // from y = 2 to 5.
    c.shape(sdf::unite(sdf::circle(10, 20, 7),
                       sdf::polygon({{3.5f, 18}, {10, 2 + 3 * t}, {16.5f, 18}})),
            c.bounds(), Paint::vertical(0, 30, rgb(170, 255, 130), rgb(60, 180, 40)), kOutline,
            1.5f);
}

void dripSplash(Canvas& c, float t, int) {
    engine::Random r(seedOf("splash"));
    for (int k = 0; k < 6; ++k) {
        // Six droplets at 195 to 345 degrees, 30 apart. The sine is negative there and y grows
        // downward, so all of them fly upward.
        const float ang = kPi + kPi * (k + 0.5f) / 6;
        const float d = 6 + 22 * t;
        c.circle(30 + std::cos(ang) * d, 26 + std::sin(ang) * d * 0.8f, 3 * (1 - t) + 1,
                 rgb(120, 230, 80, 230));
    }
    c.ellipse(30, 27, 10 + 14 * t, 3, rgb(100, 210, 60, static_cast<int>(230 * (1 - t))));
    (void)r;
}

void poisonGas(Canvas& c, float t, int) {
    const Vec a = anchorOf(c, 0.5f, 0.12f);
    // The cloud rises to its full 300 pixels by t = 0.625 and then just thins out.
    const float h = 300 * std::min(1.0f, t * 1.6f);
    engine::Random r(seedOf("gas"));
    for (int k = 0; k < 12; ++k) {
        // One number sets the height, the size and the sideways range of a puff, which makes the
        // cloud narrow at the source and wide on top. A draw of 0.5 gives radius 40 at half the
        // height.
        const float u = r.nextFloat();
        const float y = a.y - u * h;
        const float rr = 20 + 40 * u;
        const int alpha = static_cast<int>(200 * (1 - t * 0.7f) * (1 - u * 0.4f));
        // The gradient is centred on the cloud's axis instead of on the puff, so the puffs
        // brighten toward a common core.
        c.circle(a.x + (r.nextFloat() - 0.5f) * 60 * u, y, rr,
                 Paint::radial({a.x, y}, rr * 1.3f, withAlpha(rgb(170, 255, 110), alpha),
                               withAlpha(rgb(60, 160, 30), alpha / 3)));
    }
}

void oilCan(Canvas& c, float, int i) {
    c.roundRect({4, 10, 39, 72}, 8, Paint::vertical(10, 82, rgb(230, 80, 50), rgb(140, 30, 20)),
                kOutline, 2.5f);
    c.rect({16, 2, 15, 10}, rgb(90, 90, 96), kOutline, 2);
    label(c, {4, 30, 39, 30}, "OIL", 14, kWhite, Align::Center, Face::Display, 1);
    // The two frames differ in this glow alone.
    if (i == 1) {
        glow(c, 23.5f, 46, 30, rgb(255, 240, 120, 200));
    }
}

void tumblingRock(Canvas& c, float t, int) {
    // Turns the outline about (58.5, 49), the middle of the 117 x 98 frame, by a quarter turn over
    // the sequence.
    auto pts = rotated({{20, 40}, {50, 10}, {90, 18}, {108, 52}, {86, 88}, {36, 90}, {12, 66}},
                       {58.5f, 49}, t * 90);
    c.polygon(pts, Paint::vertical(0, 98, rgb(160, 150, 140), rgb(80, 72, 66)), kOutline, 3);
    // The crack is turned by the same angle around the same point as the outline, which keeps it
    // fixed on the rock.
    c.line(rotated({{40, 40}, {70, 60}}, {58.5f, 49}, t * 90)[0],
           rotated({{40, 40}, {70, 60}}, {58.5f, 49}, t * 90)[1], 3, rgb(70, 64, 60));
}

// Shared by the two rock markers, which differ in colour. The ring breathes between 0.2 and 1.0 of
// its size, that is from about 11 to 56 pixels half width, around a spot that stays the same.
void marker(Canvas& c, float t, Color4B color) {
    const float pulse = 0.6f + 0.4f * std::sin(t * 2 * kPi);
    c.shape(sdf::ring(sdf::ellipse(60.5f, 28, 56 * pulse, 24 * pulse), 5), c.bounds(), color);
    c.ellipse(60.5f, 28, 20, 8, withAlpha(color, 160));
}

void rockWarning(Canvas& c, float t, int) {
    marker(c, t, rgb(255, 200, 60, 220));
}

void rockDanger(Canvas& c, float t, int) {
    marker(c, t, rgb(255, 60, 40, 240));
}

void rockImpact(Canvas& c, float t, int) {
    // Puffs go up to half of the 440 width to each side, which leaves a margin of 15 in the 470
    // wide frame.
    dustCloud(c, anchorOf(c, 0.5f, 0.3f), 440, 130, t, seedOf("impact"), rgb(190, 170, 140));
}

void cageBars(Canvas& c, float t, int i) {
    c.roundRect({4, 30, 158, 26}, 8, Paint::vertical(30, 56, rgb(100, 110, 130), rgb(40, 44, 56)),
                kOutline, 2.5f);
    for (int k = 0; k < 7; ++k) {
        const float x = 16.0f + k * 22;
        // The remainder is taken before the multiplication, so the bars have alpha 140, 180 or
        // 220. Adding i moves this pattern one bar to the left per frame, and it repeats after
        // three frames, twice in the six of the sequence.
        c.rect({x - 2, 4, 4, 28}, withAlpha(rgb(120, 220, 255), 140 + (k + i) % 3 * 40));
    }
    // The ends move in opposite directions, the left one down and the right one up, and the path
    // changes with every frame.
    lightning(c, {16, 10 + 16 * t}, {150, 24 - 12 * t}, 1.5f, seedOf("cage") + i,
              rgb(170, 240, 255));
}

// A two-frame blink: the second frame has a lighter plate and arrow, while the shapes stay where
// they are.
void goalMark(Canvas& c, float, int i) {
    c.roundRect({2, 8, 100, 46}, 18,
                Paint::vertical(8, 54, i ? rgb(120, 240, 110) : rgb(80, 200, 80), rgb(30, 120, 30)),
                kOutline, 3);
    label(c, {6, 10, 92, 42}, "GOAL", 26, kWhite, Align::Center, Face::Display, 2);
    arrow(c, {100, 8, 46, 46}, 0, i ? rgb(255, 240, 120) : kGold);
}

void upArrows(Canvas& c, float t, int) {
    for (int k = 0; k < 3; ++k) {
        // The arrows are 30 pixels apart and climb by 30, so at t = 1 each has reached the place
        // of the next and the loop closes. The one leaving at the top comes back at y = 80.
        const float y = 80 - std::fmod(k * 30 + t * 30, 90.0f);
        // Opaque at y = 45 and fading to both sides. Above y = -5 the value turns negative, at y =
        // -10 it is -25, hence the clamp below.
        const int alpha = static_cast<int>(255 * (1 - std::abs(y - 45) / 50));
        c.polygon({{6, y + 12}, {20, y}, {34, y + 12}, {34, y + 20}, {20, y + 8}, {6, y + 20}},
                  withAlpha(kGold, std::clamp(alpha, 0, 255)),
                  withAlpha(kOutline, std::clamp(alpha, 0, 255)), 1.5f);
    }
}

void heartbeat(Canvas& c, float t, int) {
    std::vector<Vec> line;
    for (int x = 0; x <= 156; x += 2) {
        const float phase = x / 156.0f - t;
        // Subtracting the floor wraps the phase into 0 to 1 for negative values too, which fmod
        // would leave negative. As t grows the beat travels to the right.
        const float u = phase - std::floor(phase);
        float y = 21.5f;
        // One beat in three straight pieces: up 16 pixels, down to 12 below the line, and back to
        // it. Each piece starts at the height where the last one ends, -16 at 0.5 and 12 at 0.56,
        // so the curve has no gaps.
        if (u > 0.45f && u < 0.5f) {
            y -= (u - 0.45f) / 0.05f * 16;
        } else if (u >= 0.5f && u < 0.56f) {
            y += -16 + (u - 0.5f) / 0.06f * 28;
        } else if (u >= 0.56f && u < 0.6f) {
            y += 12 - (u - 0.56f) / 0.04f * 12;
        }
        line.push_back({static_cast<float>(x), y});
    }
    for (std::size_t k = 1; k < line.size(); ++k) {
        // The right end of the line is the brightest, with alpha 250 against about 80 at the left.
        const float u = line[k].x / 156.0f;
        c.line(line[k - 1], line[k], 2.5f, rgb(255, 90, 100, static_cast<int>(80 + 170 * u)));
    }
}

void bossShell(Canvas& c, float t, int) {
    // A quarter turn around (34, 30.5), the middle of the 68 x 61 frame; the glow sits on that
    // point and so needs no turning.
    auto body = rotated({{14, 20}, {48, 20}, {60, 30}, {48, 40}, {14, 40}}, {34, 30.5f}, t * 90);
    c.polygon(body, Paint::vertical(15, 45, rgb(120, 120, 120), rgb(50, 50, 56)), kOutline, 2);
    glow(c, 34, 30.5f, 10, rgb(255, 100, 40, 160));
}

// The beam starts at the anchor, (30, 196.7) in the 500 x 249 frame, and ends at the right edge 40
// pixels higher. poisonBeam repeats this geometry with another colour and seed.
void freezeBeam(Canvas& c, float t, int) {
    const Vec a = anchorOf(c, 0.06f, 0.21f);
    beam(c, a, {500, a.y - 40}, 60, rgb(110, 210, 255), t, seedOf("freeze"));
}

void poisonBeam(Canvas& c, float t, int) {
    const Vec a = anchorOf(c, 0.06f, 0.21f);
    beam(c, a, {500, a.y - 40}, 60, rgb(140, 240, 80), t, seedOf("poison"));
}

void spikeBall(Canvas& c, float t, int) {
    // With eight equal points a quarter turn brings the star onto itself, so the ball can roll on
    // without a jump.
    auto spikes = rotated(starPoints(51, 45.5f, 40, 22, 8, 0), {51, 45.5f}, t * 90);
    c.polygon(spikes, Paint::radial({51, 45.5f}, 40, rgb(200, 255, 120), rgb(60, 130, 30)),
              kOutline, 2);
    c.circle(51, 45.5f, 12, rgb(160, 40, 80), kOutline, 2);
}

void rootSpikes(Canvas& c, float t, int) {
    const Vec a = anchorOf(c, 0.5f, 0.2f);
    const float h = 140 * std::sin(kPi * t);
    // The dust is drawn first so that the roots break out in front of it.
    dustCloud(c, a, 140, 40, t, seedOf("root"), rgb(130, 100, 70));
    for (int k = 0; k < 3; ++k) {
        const float x = a.x - 30 + k * 30;
        // The tip is shifted by 8 pixels to the left for the first root and to the right for the
        // last, so the group spreads outward. The gradient is tied to the full height of 140, not
        // to the current one.
        c.polygon({{x - 14, a.y}, {x + (k - 1) * 8.0f, a.y - h * (0.8f + 0.1f * k)}, {x + 14, a.y}},
                  Paint::vertical(a.y - 140, a.y, rgb(160, 120, 70), rgb(80, 50, 30)), kOutline, 2);
    }
}

void ghostBeam(Canvas& c, float t, int) {
    // Crosses the whole 800 pixels at half the height of the 108 pixel frame, so the picture has
    // no visible start or end.
    beam(c, {0, 54}, {800, 54}, 70, rgb(200, 110, 255), t, seedOf("ghost"));
}

void startButtonGlow(Canvas& c, float t, int) {
    const float pulse = 0.5f + 0.5f * std::sin(t * 2 * kPi);
    // Sixteen points lie 22.5 degrees apart, so turning by that angle ends in the starting picture
    // and the loop is seamless.
    c.polygon(starPoints(92.5f, 100.5f, 88, 60, 16, t * 22.5f),
              withAlpha(rgb(255, 230, 120), static_cast<int>(60 + 80 * pulse)));
    // The ring is strongest when it is small, alpha 200 at radius 62 and 100 at radius 72,
    // opposite to the star, which brightens with the pulse.
    c.shape(sdf::ring(sdf::circle(92.5f, 100.5f, 62 + 10 * pulse), 6), c.bounds(),
            withAlpha(rgb(255, 250, 200), static_cast<int>(200 * (1 - pulse * 0.5f))));
}

void levelFrameShine(Canvas& c, float t, int) {
    c.shape(sdf::ring(sdf::roundRect(4, 4, 275, 51, 24), 4), c.bounds(), withAlpha(kGold, 200));
    // The shine travels from x = 20 to 260, along the frame's long side, while the rim itself does
    // not change.
    const float x = 20 + 240 * t;
    c.ellipse(x, 29.5f, 26, 18, rgb(255, 255, 220, 150));
}

void levelSparkles(Canvas& c, float t, int) {
    for (int k = 0; k < 5; ++k) {
        // Each sparkle is a fifth of a cycle ahead of its left neighbour, so a wave runs through
        // the row. The fmod keeps the phase below 1 for the sparkle's own turn.
        const float phase = std::fmod(t + k / 5.0f, 1.0f);
        sparkle(c, 30 + k * 45, 57 - 20 * std::sin(phase * 2 * kPi), 12, phase);
    }
}

void hiddenLevelPortal(Canvas& c, float t, int) {
    for (int k = 0; k < 3; ++k) {
        const float r = 30 + k * 28;
        c.shape(sdf::ring(sdf::circle(108, 115, r), 8), c.bounds(),
                withAlpha(rgb(170, 110, 255), 200 - k * 50));
        // Each ring carries one sparkle that goes around once. The offset of 2 radians per ring
        // keeps the three from lining up.
        const float a = t * 2 * kPi + k * 2;
        sparkle(c, 108 + std::cos(a) * r, 115 + std::sin(a) * r, 10, t, rgb(230, 200, 255));
    }
    glow(c, 108, 115, 40, rgb(220, 190, 255, 200));
}

void prizeStar(Canvas& c, float t, int) {
    c.polygon(starPoints(45, 44, 44, 20, 8, t * 45), withAlpha(rgb(255, 230, 120), 150));
    glow(c, 45, 44, 26, rgb(255, 255, 210, 180));
}

void robotSparks(Canvas& c, float t, int i) {
    for (int k = 0; k < 3; ++k) {
        // Three seeds are set aside per frame, i * 3 + k, so no bolt of this sequence gets the
        // seed of another.
        lightning(c, {20.0f + k * 50, 10}, {40.0f + k * 40, 85}, 2, seedOf("buy1") + i * 3 + k,
                  rgb(150, 230, 255));
    }
    glow(c, 72, 47, 40 * (1 - t) + 10, rgb(200, 240, 255, 160));
}

void robotSparksTall(Canvas& c, float t, int i) {
    for (int k = 0; k < 3; ++k) {
        // Like robotSparks but for a tall frame: the bolts start 40 pixels apart and close in to
        // 20 at the bottom.
        lightning(c, {30.0f + k * 40, 10}, {50.0f + k * 20, 198}, 2, seedOf("buy2") + i * 3 + k,
                  rgb(150, 230, 255));
    }
    glow(c, 71.5f, 104, 50 * (1 - t) + 10, rgb(200, 240, 255, 160));
}

// ---- the tables --------------------------------------------------------------------------------

struct FrameSize {
    int width;
    int height;
};

// A numbered frame sequence: `draw` gets the progress 0..1 and the frame's index.
struct EffectAnim {
    const char* prefix;
    int frames;
    FrameSize size;
    // A plain function pointer, so a drawing keeps nothing from one frame to the next and builds
    // each picture from t, i and its fixed seeds.
    void (*draw)(Canvas& c, float t, int i);
};

// A row's size must fit its drawing, because many of them use fixed pixel coordinates: itemBeam,
// for example, is laid out for 66 x 113. The frame count matters as well where i picks from a
// list, as in portraitRim.
const EffectAnim kAnimations[] = {
    // ---- the hero ------------------------------------------------------------------------
    {.prefix = "Animation/head/di", .frames = 4, .size = {142, 100}, .draw = portraitRim},
    {.prefix = "Animation/boss1skill2/", .frames = 6, .size = {220, 181}, .draw = stompRing},
    {.prefix = "Animation/JumpOver/", .frames = 5, .size = {90, 89}, .draw = landingDust},
    {.prefix = "Animation/heal/hou/", .frames = 9, .size = {226, 235}, .draw = healBehind},
    {.prefix = "Animation/heal/qian/", .frames = 11, .size = {226, 235}, .draw = healInFront},
    {.prefix = "Animation/relife/", .frames = 13, .size = {325, 480}, .draw = revival},
    {.prefix = "Animation/GetItem/", .frames = 6, .size = {66, 113}, .draw = itemBeam},
    {.prefix = "Animation/gethealbox/", .frames = 5, .size = {181, 127}, .draw = healthBoxFlash},
    {.prefix = "item/0/", .frames = 7, .size = {88, 92}, .draw = crystalBurst},
    // ---- skills ----------------------------------------------------------------------------
    {.prefix = "Animation/skill/rope1/", .frames = 5, .size = {52, 43}, .draw = skillFuse},
    {.prefix = "Animation/skill/3/", .frames = 4, .size = {76, 93}, .draw = skillSparkle},
    {.prefix = "Animation/skill/3/bao", .frames = 3, .size = {381, 283}, .draw = skillBlast},
    {.prefix = "tu4/skill/", .frames = 6, .size = {89, 74}, .draw = skillRing},
    {.prefix = "Animation/skill/1/huo/a",
     .frames = 2,
     .size = {319, 548},
     .draw = thunderColumnRising},
    {.prefix = "Animation/skill/1/huo/", .frames = 3, .size = {319, 548}, .draw = thunderColumn},
    {.prefix = "Animation/skill/1/huo/b",
     .frames = 3,
     .size = {319, 548},
     .draw = thunderColumnFading},
    {.prefix = "Animation/skill/1/ren",
     .frames = 4,
     .size = {110, 128},
     .draw = thunderCasterRaising},
    {.prefix = "Animation/skill/1/", .frames = 2, .size = {110, 128}, .draw = thunderCaster},
    {.prefix = "Animation/skill/1/dian", .frames = 3, .size = {182, 480}, .draw = thunderStrike},
    {.prefix = "Animation/skill/2/b", .frames = 9, .size = {232, 266}, .draw = vinesGrowing},
    {.prefix = "Animation/skill/2/c", .frames = 5, .size = {232, 266}, .draw = vinesSwaying},
    {.prefix = "Animation/skill/2/a", .frames = 3, .size = {194, 480}, .draw = leafColumn},
    {.prefix = "Animation/skill/2/ren", .frames = 2, .size = {101, 118}, .draw = vineCaster},
    {.prefix = "Animation/skill/2/d", .frames = 9, .size = {126, 206}, .draw = thorns},
    {.prefix = "Animation/skill/4/", .frames = 10, .size = {800, 480}, .draw = missileBarrage},
    // ---- weapons and hits ------------------------------------------------------------------
    {.prefix = "Animation/fire/", .frames = 7, .size = {313, 133}, .draw = flameJet},
    {.prefix = "Animation/MonsterBeShotted/", .frames = 5, .size = {142, 90}, .draw = bulletHit},
    {.prefix = "Animation/grenade/dan", .frames = 4, .size = {29, 35}, .draw = grenadeFuse},
    {.prefix = "Animation/beFire/", .frames = 5, .size = {145, 168}, .draw = onFire},
    {.prefix = "Animation/FireDead/hui", .frames = 7, .size = {95, 132}, .draw = burntToAsh},
    {.prefix = "Animation/MonsterDaed/",
     .frames = 6,
     .size = {188, 163},
     .draw = monsterDeathSmoke},
    {.prefix = "Animation/walltip/", .frames = 5, .size = {103, 93}, .draw = breakWallTip},
    {.prefix = "Animation/weaponup/", .frames = 4, .size = {222, 159}, .draw = weaponUpgrade},
    // ---- level objects and hazards ---------------------------------------------------------
    {.prefix = "Animation/drops/a", .frames = 5, .size = {20, 30}, .draw = dripSwelling},
    {.prefix = "Animation/drops/tou", .frames = 5, .size = {20, 30}, .draw = dripFalling},
    {.prefix = "Animation/drops/b", .frames = 6, .size = {60, 30}, .draw = dripSplash},
    {.prefix = "Animation/poisongas/", .frames = 7, .size = {201, 342}, .draw = poisonGas},
    {.prefix = "Animation/oilcan/you", .frames = 2, .size = {47, 84}, .draw = oilCan},
    {.prefix = "Animation/rock/", .frames = 4, .size = {117, 98}, .draw = tumblingRock},
    {.prefix = "Animation/rock/c", .frames = 4, .size = {121, 56}, .draw = rockWarning},
    {.prefix = "Animation/rock/b", .frames = 3, .size = {121, 56}, .draw = rockDanger},
    {.prefix = "Animation/rock/a", .frames = 7, .size = {470, 151}, .draw = rockImpact},
    {.prefix = "Animation/vip/", .frames = 6, .size = {166, 59}, .draw = cageBars},
    {.prefix = "Animation/winmark/", .frames = 2, .size = {147, 63}, .draw = goalMark},
    {.prefix = "Animation/towardtips/", .frames = 4, .size = {40, 104}, .draw = upArrows},
    {.prefix = "Animation/heartbeat/", .frames = 6, .size = {156, 43}, .draw = heartbeat},
    // ---- bosses ----------------------------------------------------------------------------
    {.prefix = "Animation/boss2skill1/a", .frames = 4, .size = {68, 61}, .draw = bossShell},
    {.prefix = "Animation/boss2skill1/1/", .frames = 7, .size = {500, 249}, .draw = freezeBeam},
    {.prefix = "Animation/boss2skill1/2/", .frames = 7, .size = {500, 249}, .draw = poisonBeam},
    {.prefix = "Animation/boss3skill1/", .frames = 4, .size = {102, 91}, .draw = spikeBall},
    {.prefix = "Animation/boss3skill2/", .frames = 13, .size = {150, 161}, .draw = rootSpikes},
    {.prefix = "Animation/boss6skill/", .frames = 2, .size = {800, 108}, .draw = ghostBeam},
    // ---- front end -------------------------------------------------------------------------
    {.prefix = "Animation/StartGameBtn/", .frames = 6, .size = {185, 201}, .draw = startButtonGlow},
    {.prefix = "Animation/levelchose/", .frames = 4, .size = {283, 59}, .draw = levelFrameShine},
    {.prefix = "Animation/levelchose/dian/",
     .frames = 8,
     .size = {239, 114},
     .draw = levelSparkles},
    {.prefix = "Animation/hidelevel/", .frames = 6, .size = {216, 230}, .draw = hiddenLevelPortal},
    {.prefix = "Animation/prize4/", .frames = 9, .size = {90, 88}, .draw = prizeStar},
    {.prefix = "Animation/buybody/1/", .frames = 4, .size = {144, 95}, .draw = robotSparks},
    {.prefix = "Animation/buybody/2/", .frames = 4, .size = {143, 208}, .draw = robotSparksTall},
};

// A fiery explosion growing around its anchor (x from the left, y from the bottom).
struct Fireball {
    const char* prefix;
    int frames;
    FrameSize size;
    // The centre unless a row says otherwise; a lower anchor also makes the explosion smaller, as
    // burst fits it to the nearest edge.
    Vec anchor{0.5f, 0.5f};
};

const Fireball kFireballs[] = {
    {.prefix = "Animation/grenade/d", .frames = 6, .size = {81, 99}},
    {.prefix = "Animation/grenade/", .frames = 6, .size = {238, 159}, .anchor = {0.5f, 0.4f}},
    {.prefix = "Animation/oilcan/", .frames = 8, .size = {115, 181}, .anchor = {0.5f, 0.35f}},
    {.prefix = "Animation/boss2skill1/b", .frames = 6, .size = {179, 144}, .anchor = {0.5f, 0.24f}},
};

const Color4B kFireHot = rgb(255, 236, 140);
const Color4B kFireCool = rgb(230, 70, 20);

// The hero's portraits: one set of heads for each hero, with the blink overlay and the shaking set.
void addHeroHeads(Plan& plan) {
    // The index is the hero type, the same order that portrait, kCutIns and content::heroName use.
    const char* const heads[3] = {"Animation/head/", "Animation/head2/", "Animation/head3/"};
    for (int hero = 0; hero < 3; ++hero) {
        const std::string dir = heads[hero];
        // The frame index doubles as the hurt level, so the four frames go from healthy to badly
        // hurt.
        plan.sequence(dir, 4, 64, 64,
                      [hero](Canvas& c, int i, int) { portrait(c, hero, i, 0, false); });
        // The blink overlay: transparent except the eyelids, closing and opening.
        plan.sequence(dir + "lan", 7, 64, 64, [hero](Canvas& c, int i, int) {
            // Gives 0, 0.5, 0.87, 1, 0.87, 0.5, 0 over the seven frames. The divisor is the frame
            // count less one; changing the count alone would leave the eyes not quite open at the
            // end.
            const float blink = std::sin(kPi * i / 6.0f);
            const float s = static_cast<float>(c.width());
            const Color4B lid = hero == 2 ? rgb(30, 40, 60) : rgb(250, 206, 164);
            for (float ex : {0.4f, 0.6f}) {
                // Place and size repeat the eyelids of portrait, where 0.52 - 0.07 gives this
                // 0.45, and the colours are the same, so that the overlay fits exactly on the head
                // beneath.
                c.rect({s * (ex - 0.07f), s * 0.45f, s * 0.14f, s * 0.14f * blink}, lid);
            }
        });
        // The second head set, shown shaking when the hero is hit.
        plan.sequence(dir + "shake", 4, 64, 64, [hero](Canvas& c, int i, int) {
            // Drawn on a canvas of its own first, because portrait has no offset. The finished
            // face is then moved 3 pixels left in even frames and right in odd ones.
            Canvas face(64, 64);
            portrait(face, hero, 2, 0.6f, true);
            c.blit(face.image(), (i % 2 ? 3.0f : -3.0f), 0);
        });
    }
}

// The single pictures beside the animations.
void addStillPictures(Plan& plan) {
    iconPicture(
        plan, "Animation/grenade/0.png", 24, 30, [](Canvas& c, Box b) { grenade(c, b); }, 0);
    plan.picture("Animation/grenade/grenade2.png", 28, 28, [](Canvas& c) {
        c.circle(14, 14, 12, Paint::vertical(2, 26, rgb(150, 170, 200), rgb(60, 70, 90)), kOutline,
                 2);
        c.circle(14, 14, 4, rgb(255, 80, 60));
    });
    plan.picture("Animation/drops/di.png", 40, 20, [](Canvas& c) {
        c.ellipse(20, 10, 18, 8, Paint::vertical(2, 18, rgb(90, 110, 70), rgb(40, 50, 30)),
                  kOutline, 2);
        c.ellipse(20, 12, 7, 3, rgb(140, 240, 90));
    });
}

// The skill cut-in ("19.ccbi"): for each hero a band across the screen in the skill's colour, a
// large portrait and the skill's name. The scene file slides them in; the game never names them.
struct CutIn {
    const char* skill;
    Color4B light;
    Color4B dark;
};
const CutIn kCutIns[3] = {
    {"THUNDERSTORM", rgb(140, 190, 255), rgb(20, 40, 120)},
    {"WILD VINES", rgb(150, 240, 110), rgb(20, 90, 30)},
    {"BOT BARRAGE", rgb(255, 180, 90), rgb(120, 40, 10)},
};

void cutInBand(Canvas& c, const CutIn& k, int hero) {
    // Both long edges rise by 30 pixels over the width of 800.
    const std::vector<Vec> band{{0, 34}, {800, 4}, {800, 166}, {0, 196}};
    c.polygon(band,
              Paint::linear({0, 0}, {0, 200},
                            {{0, k.dark}, {0.45f, k.light}, {0.55f, k.light}, {1, k.dark}}),
              kOutline, 4);
    // The hero number changes the seed, so each band has its own pattern of streaks.
    engine::Random r(seedOf("cutin") + static_cast<uint64_t>(hero));
    for (int i = 0; i < 26; ++i) {
        const float y = 30 + r.nextFloat() * 140;
        const float x = r.nextFloat() * 800;
        const float len = 60 + r.nextFloat() * 220;
        // The slope 0.0375 is 30 / 800, the slant of the band, so the streaks run parallel to its
        // edges; one of length 200 rises by 7.5.
        c.line({x, y}, {x + len, y - len * 0.0375f}, 2 + 3 * r.nextFloat(),
               withAlpha(kWhite, 60 + static_cast<int>(r.nextFloat() * 110)));
    }
    // The two light lines lie 6 pixels inside the upper and lower edge and follow the same slant.
    c.line({0, 40}, {800, 10}, 4, withAlpha(lighten(k.light, 0.6f), 220));
    c.line({0, 190}, {800, 160}, 4, withAlpha(lighten(k.light, 0.6f), 220));
}

void cutInBust(Canvas& c, const CutIn& k, int hero) {
    glow(c, 150, 150, 148, withAlpha(k.light, 200));
    c.polygon(starPoints(150, 150, 146, 96, 12, 7.5f), withAlpha(lighten(k.light, 0.4f), 120));
    // Portrait scales with the canvas it gets, so the large face needs its own square canvas.
    // Pasted at 34, its middle is at 34 + 116 = 150, the centre of the rings.
    Canvas face(232, 232);
    portrait(face, hero, 0, 0, false);
    // Fills the gap between the portrait's disc, whose radius is about 107, and the golden ring,
    // where the star would otherwise show through.
    c.circle(150, 150, 122, withAlpha(kOutline, 255));
    c.blit(face.image(), 34, 34);
    c.ringShape(150, 150, 120, 10, Paint::vertical(30, 270, rgb(255, 240, 160), rgb(220, 140, 30)));
    c.ringShape(150, 150, 126, 3, kOutline);
    // Each hero gets an emblem at the lower right: a bolt, three leaves or a jagged flash. It
    // comes after the rings so that it overlaps the rim.
    switch (hero) {
        case 0:
            bolt(c, {214, 168, 80, 120});
            break;
        case 1:
            for (int i = 0; i < 3; ++i) {
                c.ellipse(226.0f + i * 16, 214.0f - i * 26, 22, 11, rgb(120, 220, 80), kOutline, 3);
            }
            break;
        default:
            c.polygon({{206, 250}, {286, 214}, {272, 200}, {292, 180}, {226, 212}, {240, 226}},
                      Paint::vertical(180, 250, rgb(255, 230, 140), rgb(230, 90, 30)), kOutline, 3);
            break;
    }
}

void cutInName(Canvas& c, const CutIn& k, int hero) {
    c.roundRect({60, 8, 140, 34}, 12, Paint::vertical(8, 42, k.light, k.dark), kOutline, 3);
    // Taken from the shared texts, so the plate shows the same name as the other pictures that use
    // them.
    label(c, {64, 10, 132, 30}, content::heroName(hero), 24, kWhite, Align::Center, Face::Display,
          2);
    title(c, {10, 40, 460, 74}, k.skill, 66);
}

void addSkillCutIn(Plan& plan) {
    for (int hero = 0; hero < 3; ++hero) {
        const std::string n = std::to_string(hero);
        // Although k is a reference, the lambdas below capture it by value, so each job holds its
        // own copy of the row and of the hero number.
        const CutIn& k = kCutIns[hero];
        plan.picture("ui/skill/band" + n + ".png", 800, 200,
                     [k, hero](Canvas& c) { cutInBand(c, k, hero); });
        plan.picture("ui/skill/hero" + n + ".png", 300, 300,
                     [k, hero](Canvas& c) { cutInBust(c, k, hero); });
        plan.picture("ui/skill/name" + n + ".png", 480, 120,
                     [k, hero](Canvas& c) { cutInName(c, k, hero); });
    }
}

}  // namespace

// Adds every picture of this family to the plan. A new effect needs just a drawing function and a
// row in kAnimations, or a row alone in kFireballs for an explosion.
void addEffectAnimations(Plan& plan) {
    addSkillCutIn(plan);
    addHeroHeads(plan);
    for (const EffectAnim& a : kAnimations) {
        anim(plan, a.prefix, a.frames, a.size.width, a.size.height, a.draw);
    }
    for (const Fireball& f : kFireballs) {
        // The fireballs share one pair of colours; they differ in size, anchor and the seed that
        // burst makes from the prefix.
        burst(plan, f.prefix, f.frames, f.size.width, f.size.height, kFireHot, kFireCool,
              f.anchor.x, f.anchor.y);
    }
    addStillPictures(plan);
}

}  // namespace assetgen
