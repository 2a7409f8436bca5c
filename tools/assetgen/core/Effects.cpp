// Animated effects of the placeholder style (declared in Art.h). Each takes the animation's
// progress t (0 at the first frame, 1 at the last) so that the frames of one sequence differ only
// by t: an explosion grows and fades, a sparkle turns.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/core/Art.h"

namespace assetgen::art {
namespace {

constexpr float kPi = 3.14159265f;

// Starts fast and slows towards the end: 0.5 gives 0.75.
float easeOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

}  // namespace

void explosion(Canvas& c, Box b, float t, uint64_t seed, Color4B hot, Color4B cool) {
    // Reseeding on each call repeats the same numbers, so frames that share a seed keep their
    // sparks at the same angles. The sparks draw their numbers first, before the part that depends
    // on t, and must stay there for this to hold.
    engine::Random random(seed);
    const float cx = b.cx();
    const float cy = b.cy();
    const float R = std::min(b.w, b.h) / 2;
    const float grow = easeOut(std::clamp(t, 0.0f, 1.0f));
    // Full strength until t = 0.35, then a straight fall to 0 at t = 1; t = 0.675 gives one half.
    const float fadeOut = 1 - std::clamp((t - 0.35f) / 0.65f, 0.0f, 1.0f);
    // Sparks fly out first and shrink.
    for (int i = 0; i < 12; ++i) {
        const float a = random.nextFloat() * 2 * kPi;
        const float reach = R * (0.5f + 0.5f * random.nextFloat());
        // Each spark is a streak from 60 percent of its current distance to slightly past that
        // distance, so it lengthens as it flies. The outer end is capped at its reach, which keeps
        // it from overshooting.
        const float d0 = reach * grow * 0.6f;
        const float d1 = reach * std::min(1.0f, grow * 1.05f);
        const Vec p0{cx + std::cos(a) * d0, cy + std::sin(a) * d0};
        const Vec p1{cx + std::cos(a) * d1, cy + std::sin(a) * d1};
        c.line(p0, p1, std::max(1.5f, R * 0.05f * (1 - t)),
               withAlpha(hot, static_cast<int>(230 * fadeOut)));
    }
    // Smoke ring behind the fire ball once it cools.
    if (t > 0.3f) {
        const float sr = R * (0.45f + 0.5f * grow);
        const int alpha = static_cast<int>(170 * fadeOut);
        for (int i = 0; i < 7; ++i) {
            const float a = i * 2 * kPi / 7 + random.nextFloat();
            const float rr = sr * (0.3f + 0.15f * random.nextFloat());
            // The gradient is centred on the explosion, not on the single puff, so the seven
            // overlapping circles are shaded as one cloud.
            c.circle(cx + std::cos(a) * sr * 0.7f, cy + std::sin(a) * sr * 0.7f, rr,
                     Paint::radial({cx, cy}, sr * 1.2f, withAlpha(rgb(90, 80, 76), alpha),
                                   withAlpha(rgb(60, 56, 56), alpha / 3)));
        }
    }
    // The fire ball: hot core, cooler rim, fading and darkening as it ends.
    const float fr = R * (0.25f + 0.55f * grow) * (t > 0.8f ? 1 - (t - 0.8f) : 1);
    // The core turns from white to hot by t = 1/3, and the rim from hot to cool by t = 2/3, so the
    // centre stays brighter for longer.
    const Color4B inner = mix(withAlpha(kWhite, 255), hot, std::clamp(t * 3, 0.0f, 1.0f));
    const Color4B outer = mix(hot, cool, std::clamp(t * 1.5f, 0.0f, 1.0f));
    c.circle(cx, cy, fr,
             Paint::radial({cx, cy}, fr, withAlpha(inner, static_cast<int>(255 * fadeOut)),
                           withAlpha(outer, static_cast<int>(200 * fadeOut))));
    // Five lobes set at 70 percent of the radius break up the round outline. Their gradient ends
    // at alpha 0 on their own edge, so no rim shows.
    for (int i = 0; i < 5; ++i) {
        const float a = random.nextFloat() * 2 * kPi;
        const float d = fr * 0.7f;
        const float br = fr * (0.35f + 0.2f * random.nextFloat());
        c.circle(
            cx + std::cos(a) * d, cy + std::sin(a) * d, br,
            Paint::radial({cx + std::cos(a) * d, cy + std::sin(a) * d}, br,
                          withAlpha(hot, static_cast<int>(220 * fadeOut)), withAlpha(outer, 0)));
    }
    // A short opening flash: its alpha falls from 220 at t = 0 through 110 at t = 0.1, and the
    // limit of 0.2 is where it reaches 0.
    if (t < 0.2f) {
        glow(c, cx, cy, R * (0.6f + t), withAlpha(kWhite, static_cast<int>(220 * (1 - t * 5))));
    }
}

void sparkle(Canvas& c, float cx, float cy, float r, float t, Color4B color) {
    // The size swells from 55 percent to full at t = 0.5 and back again.
    const float pulse = 0.55f + 0.45f * std::sin(t * kPi);
    const float rr = r * pulse;
    glow(c, cx, cy, rr * 0.9f, withAlpha(color, 150));
    // A star with four points looks the same after a quarter turn, and the pulse is back at its
    // start too, so the frame at t = 1 matches t = 0 and the sequence can loop.
    c.polygon(starPoints(cx, cy, rr, rr * 0.18f, 4, t * 90.0f), color);
    c.polygon(starPoints(cx, cy, rr * 0.55f, rr * 0.12f, 4, t * 90.0f + 45.0f),
              withAlpha(kWhite, 220));
    c.circle(cx, cy, rr * 0.14f, kWhite);
}

void smoke(Canvas& c, Box b, float t, uint64_t seed, Color4B color) {
    engine::Random random(seed);
    const int puffs = 6;
    for (int i = 0; i < puffs; ++i) {
        const float offset = random.nextFloat() * 0.4f;
        // Puffs start at different times, yet the factor 1.2 makes up for the delay: with an
        // offset of 0.4, life is 1.2 - 0.2 = 1 at t = 1, so the alpha has reached 0 by the last
        // frame.
        const float life = std::clamp(t * 1.2f - offset * 0.5f, 0.0f, 1.0f);
        const float x = b.x + b.w * (0.3f + 0.4f * random.nextFloat()) +
                        (random.nextFloat() - 0.5f) * b.w * 0.3f * life;
        // A puff rises from 20 to 80 percent of the box height while its radius grows.
        const float y = b.bottom() - b.h * 0.2f - b.h * 0.6f * life;
        const float r = std::min(b.w, b.h) * (0.12f + 0.2f * life);
        const int alpha = static_cast<int>(200 * (1 - life));
        // Moving the gradient's centre up and left puts the lighter side there, which makes the
        // puff look round.
        c.circle(
            x, y, r,
            Paint::radial({x - r * 0.3f, y - r * 0.3f}, r * 1.3f,
                          withAlpha(lighten(color, 0.3f), alpha), withAlpha(color, alpha / 2)));
    }
}

void flames(Canvas& c, Box b, float t, uint64_t seed) {
    engine::Random random(seed);
    // Tongues are about 35 percent of the height wide, but at least 8 pixels: a 200 by 100 box
    // gives 200 / 35, cut to 5. Narrow boxes still get three.
    const int tongues = std::max(3, static_cast<int>(b.w / std::max(8.0f, b.h * 0.35f)));
    const Color4B layers[3] = {rgb(220, 50, 20, 220), rgb(255, 150, 30, 230),
                               rgb(255, 240, 150, 240)};
    // Layers go from large and red to small and pale yellow, at scales 1, 0.72 and 0.44, so the
    // later ones form the bright core on top.
    for (int layer = 0; layer < 3; ++layer) {
        const float scale = 1.0f - layer * 0.28f;
        for (int i = 0; i < tongues; ++i) {
            const float phase = random.nextFloat() * 2 * kPi;
            const float u = (i + 0.5f) / tongues;
            // Flicker runs two whole waves and sway one as t goes from 0 to 1, so the last frame
            // meets the first whatever the phase. Other multiples must stay whole to keep the
            // loop.
            const float flicker = 0.75f + 0.25f * std::sin(t * 2 * kPi * 2 + phase);
            const float w = b.w / tongues * 0.9f * scale;
            // The sine over u makes the tongues in the middle taller than those at the sides.
            const float h = b.h * scale * flicker * (0.6f + 0.4f * std::sin(u * kPi));
            const float x = b.x + u * b.w;
            const float base = b.bottom();
            const float sway = std::sin(t * 2 * kPi + phase) * w * 0.3f;
            // Only the tip moves with the sway; the foot stays fixed on the bottom of the box.
            c.polygon({{x - w * 0.6f, base},
                       {x - w * 0.3f, base - h * 0.55f},
                       {x + sway, base - h},
                       {x + w * 0.3f, base - h * 0.5f},
                       {x + w * 0.6f, base}},
                      Paint::vertical(base - h, base, withAlpha(layers[layer], layers[layer].a / 2),
                                      layers[layer]));
        }
    }
}

void lightning(Canvas& c, Vec a, Vec b, float width, uint64_t seed, Color4B color) {
    engine::Random random(seed);
    std::vector<Vec> pts{a};
    const int steps = 9;
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float len = std::hypot(dx, dy);
    // Unit normal of the line from a to b, along which the corners are displaced. If both points
    // coincide it is zero, which avoids dividing by zero.
    const float nx = len > 0 ? -dy / len : 0;
    const float ny = len > 0 ? dx / len : 0;
    // Only the inner corners are displaced, so the bolt still starts at a and ends at b.
    for (int i = 1; i < steps; ++i) {
        const float u = static_cast<float>(i) / steps;
        const float jitter = (random.nextFloat() - 0.5f) * len * 0.18f;
        pts.push_back({a.x + dx * u + nx * jitter, a.y + dy * u + ny * jitter});
    }
    pts.push_back(b);
    // The wide halo is finished for the whole bolt before the core is drawn; in a single loop,
    // each segment's halo would cover the end of the core before it.
    for (std::size_t i = 1; i < pts.size(); ++i) {
        c.line(pts[i - 1], pts[i], width * 3, withAlpha(color, 70));
    }
    for (std::size_t i = 1; i < pts.size(); ++i) {
        c.line(pts[i - 1], pts[i], width, lighten(color, 0.7f));
    }
}

void shockwave(Canvas& c, Box b, float t, Color4B color) {
    const float r = std::min(b.w / 2, b.h / 2) * (0.2f + 0.8f * easeOut(t));
    const int alpha = static_cast<int>(255 * (1 - t));
    c.ellipse(b.cx(), b.cy(), r, r * (b.h / std::max(1.0f, b.w)), kClear);
    // The band thins towards 2 pixels as the ring grows and fades. The ellipse distance is scaled
    // by the shorter half axis, so in a 200 by 100 box the band is twice as thick at the sides as
    // at the top.
    c.shape(sdf::ring(sdf::ellipse(b.cx(), b.cy(), r, r * b.h / std::max(1.0f, b.w)),
                      std::max(2.0f, r * 0.16f * (1 - t) + 2)),
            b, withAlpha(color, alpha));
}

}  // namespace assetgen::art
