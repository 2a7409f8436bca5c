// Pictures of the level itself: backdrops, map objects (platforms, walls, barriers, crates, keys,
// doors, traps), monster health bars and gore, the companion's warning tips, items and bullets.
#include <cmath>

#include "tools/assetgen/families/Common.h"
#include "tools/assetgen/families/Content.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

using namespace art;

constexpr float kPi = 3.14159265f;

// A band of ground under a curve y(x), from the curve down to the bottom of the picture.
template <class F>
void hills(Canvas& c, F curve, const Paint& paint) {
    std::vector<Vec> pts;
    // Samples every 10 pixels from 10 left of the picture to at most 10 right of it. Because the
    // step equals the margin, the last sample lies beyond the right edge at any width: 805 gives
    // 810. The straight side that closes the shape therefore stays out of sight. A longer step
    // needs a wider margin.
    for (int x = -10; x <= c.width() + 10; x += 10) {
        pts.push_back({static_cast<float>(x), curve(static_cast<float>(x))});
    }
    // These two corners close the shape 10 pixels below the picture, so a band has no visible
    // bottom edge. They must follow the samples in this order, right then left, or the outline
    // would cross itself.
    pts.push_back({c.width() + 10.0f, c.height() + 10.0f});
    pts.push_back({-10, c.height() + 10.0f});
    c.polygon(pts, paint);
}

}  // namespace

// Paints from back to front: sky, distant things, then ground or haze that hides the feet of what
// stands behind. Many positions are plain numbers for an 800 by 480 canvas and only some follow w
// and h, so another size would leave the scene misplaced.
void drawBackdrop(Canvas& c, int world) {
    // The world number is added to the seed, so each world has its own series of random values.
    // Shapes take values from this one generator in turn, so adding or removing a draw changes
    // everything drawn after it in the same world.
    engine::Random r(seedOf("backdrop") + world);
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    c.rect(c.bounds(), Paint::vertical(0, h, skyTop(world), skyBottom(world)));
    const Palette p = art::world(world);
    // World 3 has no case of its own and takes the default branch, as does a number outside the
    // list.
    switch (world) {
        case 0: {  // fallen city at dusk
            glow(c, 620, 120, 70, rgb(255, 240, 200, 160));
            c.circle(620, 120, 34, rgb(255, 236, 200));
            // The far row comes first, in a lighter tone and 200 to 350 tall. The near row is
            // darker and 140 to 260 tall, so distant roofs still show above it.
            for (int layer = 0; layer < 2; ++layer) {
                const Color4B tone = layer ? rgb(34, 34, 50) : rgb(70, 64, 92);
                // Starting left of the picture lets the first house be cut by the edge. The loop
                // runs until x passes the right edge, so the last house may hang over it and no
                // gap is left there.
                float x = -20;
                while (x < w) {
                    const float bw = 40 + r.nextFloat() * 60;
                    const float bh = (layer ? 140 : 200) + r.nextFloat() * (layer ? 120 : 150);
                    std::vector<Vec> top{{x, h}, {x, h - bh}};
                    // About one house in three gets two extra roof points between its corners: a
                    // peak 20 above the left corner and a notch 14 below it. Points must be added
                    // from left to right to keep the outline simple.
                    if (r.nextBelow(3) == 0) {  // a broken roof
                        top.push_back({x + bw * 0.4f, h - bh - 20});
                        top.push_back({x + bw * 0.7f, h - bh + 14});
                    }
                    top.push_back({x + bw, h - bh + 6});
                    top.push_back({x + bw, h});
                    c.polygon(top, tone);
                    if (layer) {
                        // Window rows start 16 below the left roof corner, which is 2 below the
                        // deepest notch, so a lit window never hangs in the open sky. Columns stop
                        // where a window 7 wide would come within 3 pixels of the right wall.
                        // About one cell in five is lit.
                        for (float wy = h - bh + 16; wy < h - 20; wy += 22) {
                            for (float wx = x + 8; wx < x + bw - 10; wx += 16) {
                                if (r.nextBelow(5) == 0) {
                                    c.rect({wx, wy, 7, 10}, rgb(250, 200, 90, 200));
                                }
                            }
                        }
                    }
                    x += bw + (layer ? 6 : 14);
                }
            }
            break;
        }
        case 1: {  // dead woods
            // The ground line moves between y 300 and 360, and trunks start at 360 or lower, so
            // each tree stands on the ground wherever it falls.
            hills(
                c, [](float x) { return 330 + 30 * std::sin(x / 90); }, rgb(40, 70, 56));
            for (int i = 0; i < 14; ++i) {
                const float x = r.nextFloat() * w;
                const float base = 360 + r.nextFloat() * 60;
                const float th = 160 + r.nextFloat() * 140;
                const Color4B bark = rgb(30, 40, 32);
                c.line({x, base}, {x + (r.nextFloat() - 0.5f) * 20, base - th},
                       10 + r.nextFloat() * 6, bark);
                for (int b = 0; b < 4; ++b) {
                    // Branches leave the trunk at 40, 55, 70 and 85 percent of its height, left
                    // and right in turn. For a tree 200 tall with its foot at 400 they start at y
                    // 320, 290, 260 and 230.
                    const float by = base - th * (0.4f + 0.15f * b);
                    const float dir = b % 2 ? 1.0f : -1.0f;
                    c.line({x, by},
                           {x + dir * (30 + r.nextFloat() * 30), by - 30 - r.nextFloat() * 20}, 4,
                           bark);
                }
            }
            // Mist goes on last so that it veils the trunks as well as the ground. Both ends have
            // the same colour and only the alpha grows, from 0 at y 300 to 90 at the bottom, so
            // its upper edge cannot be seen.
            c.rect({0, 300, w, 180},
                   Paint::vertical(300, 480, rgb(200, 230, 200, 0), rgb(200, 230, 200, 90)));
            break;
        }
        case 2: {  // rust desert
            glow(c, 180, 110, 110, rgb(255, 250, 210, 200));
            c.circle(180, 110, 46, rgb(255, 246, 210));
            // The pylons keep to the right half, away from the sun at x 180. They are drawn before
            // the dunes because their flat feet at y 360 must be buried: the first dune's edge
            // never drops below 360, since 320 + 28 + 12 is its lowest point.
            for (int t = 0; t < 4; ++t) {  // rusty pylons
                const float x = 420 + t * 100 + r.nextFloat() * 30;
                const float top = 170 + r.nextFloat() * 60;
                c.polygon({{x - 18, 360}, {x - 4, top}, {x + 4, top}, {x + 18, 360}},
                          rgb(120, 70, 40), rgb(80, 40, 20), 2);
                c.line({x - 30, top + 20}, {x + 30, top + 20}, 4, rgb(120, 70, 40));
            }
            hills(
                c, [](float x) { return 320 + 28 * std::sin(x / 130 + 1) + 12 * std::sin(x / 47); },
                Paint::vertical(290, 480, rgb(226, 170, 100), rgb(180, 110, 60)));
            hills(
                c, [](float x) { return 380 + 24 * std::sin(x / 110 + 3); },
                Paint::vertical(350, 480, rgb(200, 140, 80), rgb(150, 90, 50)));
            break;
        }
        case 4: {  // burning core
            for (int i = 0; i < 5; ++i) {
                const float x = 80 + i * 170 + r.nextFloat() * 40;
                c.polygon(
                    {{x - 90, h}, {x - 20, 200 + r.nextFloat() * 60}, {x + 30, 230}, {x + 100, h}},
                    rgb(60, 24, 20));
            }
            // The molten ground is painted over the lower part of the rocks, then the sparks over
            // both. Its edge stays between y 384 and 416.
            hills(
                c, [](float x) { return 400 + 16 * std::sin(x / 60); },
                Paint::vertical(380, 480, rgb(255, 150, 40), rgb(200, 40, 10)));
            for (int i = 0; i < 20; ++i) {
                glow(c, r.nextFloat() * w, 200 + r.nextFloat() * 200, 6, rgb(255, 180, 80, 200));
            }
            break;
        }
        case 5: {  // hero's trial: an arena of pillars
            glow(c, 400, 140, 160, rgb(255, 240, 200, 120));
            // Pillars stand 145 apart, so the sixth begins at x 765 and is cut by the right edge.
            // Shafts reach y 410 and the floor, painted afterwards, begins at 400 and covers their
            // ends.
            for (int i = 0; i < 6; ++i) {
                const float x = 40 + i * 145;
                c.rect({x, 150, 50, 260},
                       Paint::vertical(150, 410, rgb(200, 210, 200), rgb(110, 130, 130)), kOutline,
                       2);
                c.rect({x - 10, 140, 70, 16}, rgb(220, 230, 220), kOutline, 2);
            }
            c.rect({0, 400, w, 80}, Paint::vertical(400, 480, rgb(120, 150, 140), rgb(60, 80, 80)));
            break;
        }
        default: {  // black lab
            for (float y = 40; y < h; y += 80) {
                c.rect({0, y, w, 14},
                       Paint::vertical(y, y + 14, rgb(90, 90, 120), rgb(40, 40, 60)));
            }
            // Each tank is a dark shell, then the bright liquid 10 pixels inside it, then the
            // bubbles. Five tanks 160 apart fill the width: the last runs from x 700 to 780.
            for (int t = 0; t < 5; ++t) {
                const float x = 60 + t * 160;
                c.roundRect({x, 170, 80, 200}, 30, withAlpha(rgb(20, 20, 40), 230), rgb(10, 10, 20),
                            3);
                c.roundRect(
                    {x + 10, 210, 60, 150}, 24,
                    Paint::vertical(210, 360, rgb(110, 255, 200, 200), rgb(20, 140, 120, 200)));
                for (int b = 0; b < 4; ++b) {
                    // The ranges keep a bubble inside the liquid even at its largest radius of 7:
                    // its right side reaches at most x + 67, where the liquid ends at x + 70, and
                    // its lower side y 347 of 360.
                    c.circle(x + 20 + r.nextFloat() * 40, 240 + r.nextFloat() * 100,
                             3 + r.nextFloat() * 4, rgb(220, 255, 240, 180));
                }
            }
            c.rect({0, 380, w, 100}, Paint::vertical(380, 480, rgb(40, 36, 70), rgb(20, 18, 36)));
            break;
        }
    }
    (void)p;
}

namespace {

// A platform slab: the walkable top, in the world's ground colours.
void platform(Canvas& c, int world, bool cracked) {
    const Palette p = art::world(world);
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    // The body stretches with the picture, while the coloured cap laid over its top is 16 tall at
    // any size. Slabs of 54 and 194 pixels therefore show the same walking edge.
    c.roundRect({1, 6, w - 2, h - 8}, 6, Paint::vertical(6, h, p.base, p.dark), kOutline, 2.5f);
    c.roundRect({1, 2, w - 2, 16}, 6, Paint::vertical(2, 18, lighten(p.accent, 0.2f), p.accent),
                kOutline, 2.5f);
    // Rivets keep a fixed spacing instead of being fitted to the width. A slab 150 wide gets four,
    // at 20, 54, 88 and 122; the next, at 156, would fall outside.
    for (float x = 20; x < w - 10; x += 34) {
        c.circle(x, h * 0.6f, 3, darken(p.base, 0.3f));
    }
    if (cracked) {
        // Cracks start at y 18, the lower edge of the cap, so the walkable top still looks whole.
        // Their other points are fractions of the size and follow the picture.
        c.line({w * 0.3f, 18}, {w * 0.42f, h * 0.6f}, 2.5f, kOutline);
        c.line({w * 0.42f, h * 0.6f}, {w * 0.36f, h - 4}, 2.5f, kOutline);
        c.line({w * 0.7f, 18}, {w * 0.62f, h - 6}, 2.5f, kOutline);
    }
}

void spikes(Canvas& c, Color4B metal) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    c.rect({0, h - 14, w, 14}, Paint::vertical(h - 14, h, rgb(80, 80, 90), rgb(40, 40, 48)),
           kOutline, 2);
    // The count is rounded down and the spikes then share the full width, so no gap is left at the
    // right. A width of 120 gives 6 spikes of 20, and 130 gives 6 of about 21.7. Under 20 the
    // count is 0, the loop does not run and just the base bar is drawn.
    const int n = static_cast<int>(w / 20);
    for (int i = 0; i < n; ++i) {
        const float x = i * w / n;
        // The feet end 12 above the bottom while the bar is 14 tall, so each spike sinks 2 pixels
        // into the bar and looks fixed to it.
        c.polygon({{x + 1, h - 12}, {x + w / n / 2, 4}, {x + w / n - 1, h - 12}},
                  Paint::vertical(4, h, lighten(metal, 0.5f), metal), kOutline, 2);
    }
}

void crate(Canvas& c) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    // The box is measured from the bottom edge and is 52 tall whatever the picture's height. In a
    // picture of 68 by 74 it covers x 2 to 66 and y 20 to 72.
    const Box b{2, h - 54, w - 4, 52};
    c.rect(b, Paint::vertical(b.y, b.bottom(), rgb(214, 160, 90), rgb(150, 96, 48)), kOutline, 3);
    c.rect(b.inset(7), kClear, rgb(110, 68, 30), 3);
    // The brace is one diagonal drawn twice, a wide light stroke and then a thin dark one along
    // its middle. In the other order the wide stroke would hide the thin one.
    c.line({b.x + 7, b.y + 7}, {b.right() - 7, b.bottom() - 7}, 5, rgb(170, 116, 60));
    c.line({b.x + 7, b.y + 7}, {b.right() - 7, b.bottom() - 7}, 1.5f, rgb(110, 68, 30));
    c.polygon(starPoints(w / 2, b.y - 10, 10, 4, 5, 0), rgb(255, 220, 80, 0));
}

void wall(Canvas& c, Color4B tone, bool planks) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    c.rect({4, 0, w - 8, h}, Paint::vertical(0, h, lighten(tone, 0.2f), darken(tone, 0.35f)),
           kOutline, 3);
    if (planks) {
        for (float x = 4; x < w - 8; x += 34) {
            c.line({x, 0}, {x, h}, 2, darken(tone, 0.5f));
        }
    } else {
        for (float y = 0; y < h; y += 30) {
            // Odd rows shift by 20, half a brick, to give a running bond. In a wall 100 wide the
            // joints stand at 4, 44 and 84 in the first row and at 24 and 64 in the second.
            const float off = static_cast<int>(y / 30) % 2 ? 20 : 0;
            c.line({4, y}, {w - 4, y}, 2, darken(tone, 0.45f));
            for (float x = 4 + off; x < w - 4; x += 40) {
                c.line({x, y}, {x, y + 30}, 2, darken(tone, 0.45f));
            }
        }
    }
    c.polygon(
        {{w * 0.3f, h * 0.2f}, {w * 0.5f, h * 0.35f}, {w * 0.4f, h * 0.5f}, {w * 0.62f, h * 0.7f}},
        kClear, kOutline, 0);
    // The crack's three strokes share end points, given as fractions so that it suits both small
    // and tall walls. At 180 by 420 it starts at (54, 84) and ends near (112, 302). Move a shared
    // point in both strokes or the crack breaks apart.
    c.line({w * 0.3f, h * 0.2f}, {w * 0.5f, h * 0.35f}, 3, kOutline);
    c.line({w * 0.5f, h * 0.35f}, {w * 0.42f, h * 0.52f}, 3, kOutline);
    c.line({w * 0.42f, h * 0.52f}, {w * 0.62f, h * 0.72f}, 3, kOutline);
}

void monsterHead(Canvas& c, int kind) {
    // Every measure comes from the width alone, so the picture has to be square.
    const float s = static_cast<float>(c.width());
    if (kind == 12) {  // the plant boss: a seed pod
        c.ellipse(s / 2, s / 2, s * 0.42f, s * 0.36f,
                  Paint::vertical(0, s, rgb(160, 220, 80), rgb(60, 120, 30)), kOutline, 2);
        c.line({s * 0.2f, s * 0.5f}, {s * 0.8f, s * 0.5f}, 3, rgb(200, 40, 60));
        return;
    }
    // Indexed by kind. The empty entries keep the later ones in place: 5 to 8 and 11 are not
    // requested by addLevelPictures, and 12 has already returned above. A kind added to the list
    // there needs its colour here too.
    static const Color4B skins[13] = {rgb(140, 170, 120),
                                      rgb(170, 150, 120),
                                      rgb(150, 160, 180),
                                      rgb(120, 150, 110),
                                      rgb(150, 140, 130),
                                      {},
                                      {},
                                      {},
                                      {},
                                      rgb(200, 160, 170),
                                      rgb(140, 140, 120),
                                      {},
                                      {}};
    // The clamp keeps the index inside the table, so a negative kind takes the first colour and a
    // kind above 12 takes the empty last entry.
    const Color4B skin = skins[std::clamp(kind, 0, 12)];
    c.circle(s / 2, s / 2, s * 0.42f,
             Paint::vertical(0, s, lighten(skin, 0.2f), darken(skin, 0.3f)), kOutline, 2);
    c.circle(s * 0.36f, s * 0.45f, s * 0.08f, rgb(240, 240, 80));
    c.circle(s * 0.64f, s * 0.45f, s * 0.08f, rgb(240, 240, 80));
    c.line({s * 0.32f, s * 0.68f}, {s * 0.68f, s * 0.68f}, 2.5f, kOutline);
    c.circle(s * 0.5f, s * 0.88f, s * 0.1f, rgb(170, 20, 20));
}

void gore(Canvas& c, int piece) {
    engine::Random r(seedOf("gore") + piece);
    const float s = static_cast<float>(c.width());
    const Color4B meat = rgb(190, 40, 50);
    const Color4B bone = rgb(236, 230, 210);
    // Numbers with the same remainder share a shape, so nine in a row give three of each. Bones
    // and limbs use no random values and repeat exactly; the seed makes a difference to chunks
    // alone.
    switch (piece % 3) {
        case 0:  // a bone
            c.line({s * 0.25f, s * 0.7f}, {s * 0.75f, s * 0.3f}, s * 0.14f, bone);
            // Two knobs for each end of the shaft, drawn after it so that they cover its square or
            // round tips.
            for (Vec v :
                 {Vec{0.22f, 0.62f}, Vec{0.32f, 0.78f}, Vec{0.68f, 0.22f}, Vec{0.78f, 0.38f}}) {
                c.circle(s * v.x, s * v.y, s * 0.11f, bone, kOutline, 1.5f);
            }
            break;
        case 1:  // a limb
            c.line({s * 0.2f, s * 0.5f}, {s * 0.8f, s * 0.5f}, s * 0.28f, rgb(130, 160, 110));
            c.circle(s * 0.2f, s * 0.5f, s * 0.16f, meat);
            break;
        default: {  // a chunk
            std::vector<Vec> pts;
            // Seven corners at equal angles, each at its own distance of 28 to 40 percent of the
            // size: 8.4 to 12 pixels in a picture of 30. As the angle only grows, the outline is
            // ragged but never crosses itself, and it stays inside the picture.
            for (int i = 0; i < 7; ++i) {
                const float a = i * 2 * kPi / 7;
                const float rr = s * (0.28f + 0.12f * r.nextFloat());
                pts.push_back({s / 2 + std::cos(a) * rr, s / 2 + std::sin(a) * rr});
            }
            c.polygon(pts, Paint::vertical(0, s, lighten(meat, 0.2f), darken(meat, 0.3f)), kOutline,
                      1.5f);
        }
    }
}

// Item pictures: the main picture and its highlighted twin shown in turn while the item lies.
void itemPair(Plan& plan, const std::string& main, const std::string& alt, int w, int h,
              IconFn icon) {
    // Both drawings capture the icon by value, so they do not depend on this function's parameters
    // still being alive when they run. The same inset in both keeps the item in the same place
    // when the two pictures alternate.
    plan.picture(main, w, h, [icon](Canvas& c) { icon(c, c.bounds().inset(3)); });
    plan.picture(alt, w, h, [icon](Canvas& c) {
        // The light goes under the icon. Its radius is 0.6 of the longer side, 24 for a picture of
        // 40, so it reaches past the nearest edges and fills most of the margin around the item.
        glow(c, c.width() / 2.0f, c.height() / 2.0f, std::max(c.width(), c.height()) * 0.6f,
             rgb(255, 255, 200, 255));
        icon(c, c.bounds().inset(3));
    });
}

}  // namespace

// Pairs each file path and pixel size with a function that paints it. Those functions capture loop
// values by copy, so each keeps its own number whenever the plan calls it.
void addLevelPictures(Plan& plan) {
    // Backdrops by world: beijing1 the city, 2 the woods, 3 the desert, 4 the lab.
    for (int w = 0; w < 4; ++w) {
        // File numbers are one higher than world numbers. The size is the one drawBackdrop's fixed
        // positions are laid out for. Its worlds 4 and 5 get no file from this loop.
        plan.picture("Tile/beijing" + std::to_string(w + 1) + ".png", 800, 480,
                     [w](Canvas& c) { drawBackdrop(c, w); });
    }
    // Platforms: the object takes its box from the picture (width, height - 24).
    plan.picture("Tile/a1.png", 200, 54, [](Canvas& c) { platform(c, 0, false); });
    // By the rule above, a picture of 150 by 54 gives a box of 150 by 30, so changing a size here
    // changes more than the look.
    plan.picture("Tile/a2.png", 150, 54, [](Canvas& c) { platform(c, 0, false); });
    plan.picture("Tile/a3.png", 150, 54, [](Canvas& c) { platform(c, 2, true); });
    plan.picture("Tile/a8.png", 160, 54, [](Canvas& c) { platform(c, 3, false); });
    plan.picture("Tile/b1.png", 130, 135, [](Canvas& c) { platform(c, 1, false); });
    plan.picture("Tile/b2.png", 344, 194, [](Canvas& c) { platform(c, 1, false); });
    plan.picture("Tile/a4.png", 120, 54, [](Canvas& c) { spikes(c, rgb(150, 156, 170)); });
    plan.picture("Tile/b4.png", 120, 54, [](Canvas& c) { spikes(c, rgb(150, 120, 90)); });
    plan.picture("Tile/c1.png", 117, 63, [](Canvas& c) {
        c.roundRect({2, 20, 113, 41}, 10,
                    Paint::vertical(20, 61, rgb(110, 90, 70), rgb(60, 46, 36)), kOutline, 2.5f);
        // The liquid spans y 14 to 38 and the trough begins at 20, so the surface bulges 6 pixels
        // over the rim. It has to be drawn after the trough.
        c.ellipse(58, 26, 50, 12, Paint::vertical(14, 38, rgb(170, 250, 90), rgb(60, 160, 30)),
                  kOutline, 2);
        for (float x : {34.0f, 60.0f, 84.0f}) {
            c.circle(x, 20, 5, rgb(200, 255, 140, 220));
        }
    });
    // Walls with a health bar (by "type": a5, a6) and destructible walls (a7, b7).
    plan.picture("Tile/a5.png", 100, 60, [](Canvas& c) { wall(c, rgb(170, 120, 70), true); });
    plan.picture("Tile/a6.png", 100, 60, [](Canvas& c) { wall(c, rgb(150, 140, 110), false); });
    plan.picture("Tile/a7.png", 180, 420, [](Canvas& c) { wall(c, rgb(140, 140, 150), false); });
    plan.picture("Tile/b7.png", 180, 420, [](Canvas& c) { wall(c, rgb(150, 110, 70), true); });
    // Kill-zone barrier: a base and an energy field that slides up and down.
    plan.picture("Tile/z0.png", 170, 80, [](Canvas& c) {
        c.roundRect({4, 10, 162, 68}, 10,
                    Paint::vertical(10, 78, rgb(120, 120, 136), rgb(50, 50, 62)), kOutline, 3);
        for (float x : {30.0f, 85.0f, 140.0f}) {
            c.circle(x, 34, 8, rgb(255, 70, 50), kOutline, 2);
        }
    });
    plan.picture("Tile/z1.png", 170, 420, [](Canvas& c) {
        // The field is faint at both sides and strongest in the middle, with alpha going 40, 170,
        // 40 from left to right. The rails come last, just outside it at x 10 to 20 and 150 to
        // 160. The picture is as wide as the base, so the two line up.
        c.rect({20, 0, 130, 420}, Paint::linear({20, 0}, {150, 0},
                                                {{0, rgb(255, 60, 40, 40)},
                                                 {0.5f, rgb(255, 120, 90, 170)},
                                                 {1, rgb(255, 60, 40, 40)}}));
        for (float y = 10; y < 420; y += 36) {
            c.line({24, y}, {146, y + 18}, 4, rgb(255, 220, 200, 120));
        }
        c.rect({10, 0, 10, 420}, rgb(90, 90, 100), kOutline, 2);
        c.rect({150, 0, 10, 420}, rgb(90, 90, 100), kOutline, 2);
    });
    plan.picture("Tile/xiangzi.png", 68, 74, [](Canvas& c) { crate(c); });
    iconPicture(plan, "Tile/key.png", 60, 60, [](Canvas& c, Box b) {
        glow(c, b.cx(), b.cy(), b.w * 0.5f, rgb(255, 240, 150, 140));
        key(c, b.inset(4));
    });
    // 0 paints the closed door and 1 the open one. Both have the same size and frame, so one can
    // replace the other without a jump.
    for (int open = 0; open < 2; ++open) {
        plan.picture(open ? "Tile/men2.png" : "Tile/men1.png", 100, 200, [open](Canvas& c) {
            c.rect({0, 0, 100, 200}, Paint::vertical(0, 200, rgb(90, 96, 110), rgb(40, 42, 52)),
                   kOutline, 3);
            if (open) {
                // The dark opening fills the same area as the closed leaf. The leaf is then drawn
                // over its left side as a narrow slanted shape, as if swung away from the viewer.
                c.rect({10, 10, 80, 190}, rgb(16, 14, 20));
                c.polygon({{10, 10}, {34, 24}, {34, 200}, {10, 200}},
                          Paint::vertical(10, 200, rgb(130, 110, 80), rgb(80, 60, 40)), kOutline,
                          2);
            } else {
                c.rect({10, 10, 80, 190},
                       Paint::vertical(10, 200, rgb(150, 120, 80), rgb(90, 66, 40)), kOutline, 2);
                // Three locks, matching the three keys named in the tip below. Their centres are
                // at y 60, 94 and 128, and each key's box, 24 by 16, is centred on its lock.
                for (int k = 0; k < 3; ++k) {
                    c.circle(50, 60.0f + k * 34, 10, rgb(60, 60, 70), kOutline, 2);
                    key(c, {38, 52.0f + k * 34, 24, 16});
                }
            }
        });
    }
    plan.picture("Tile/keytip.png", 400, 76, [](Canvas& c) {
        panel(c, c.bounds(), ui(), 20);
        key(c, {14, 22, 60, 30});
        label(c, {80, 8, 306, 56}, "Find 3 keys to open this door", 24);
    });
    iconPicture(plan, "Tile/xun.png", 100, 100, [](Canvas& c, Box b) {
        glow(c, b.cx(), b.cy(), b.w * 0.5f, rgb(255, 230, 140, 150));
        medal(c, b.inset(8));
    });
    plan.picture("Tile/qingli.png", 440, 96,
                 [](Canvas& c) { title(c, c.bounds(), "AREA CLEARED!", 56); });
    // Kill-zone sign: the counter's digits sit at x 108..170, 27 above the bottom.
    plan.picture("Tile/wuran.png", 200, 64, [](Canvas& c) {
        c.roundRect({1, 1, 198, 62}, 16,
                    Paint::vertical(1, 63, rgb(170, 30, 30, 235), rgb(90, 10, 10, 235)), kOutline,
                    3);
        skull(c, {8, 10, 40, 44});
        // The word's box ends at x 106, just before the space left free for the digits from 108.
        label(c, {50, 8, 56, 46}, "KILL", 22, kWhite, Align::Center, Face::Display, 2);
    });
    plan.picture("Tile/xingde.png", 400, 480, [](Canvas& c) {
        // The dark grows from clear at the left edge to solid at 30 percent of the width, x 120,
        // and stays solid. The arrow begins at 150, wholly on the solid part.
        c.rect(c.bounds(),
               Paint::linear(
                   {0, 0}, {400, 0},
                   {{0, rgb(0, 0, 0, 0)}, {0.3f, rgb(0, 0, 0, 255)}, {1, rgb(0, 0, 0, 255)}}));
        arrow(c, {150, 150, 180, 120}, 0, kGold);
        title(c, {60, 290, 330, 70}, "NEXT AREA", 44);
    });
    // Monster health bars and the boss bar.
    plan.picture("Monster/xue1.png", 64, 12, [](Canvas& c) {
        c.roundRect({0, 0, 64, 12}, 5, rgb(20, 16, 20, 220), kOutline, 2);
    });
    // The fill is 4 pixels smaller than its back in both directions, which leaves a rim of 2 all
    // round when it is centred.
    plan.picture("Monster/xue2.png", 60, 8, [](Canvas& c) {
        c.roundRect({0, 0, 60, 8}, 3, Paint::vertical(0, 8, rgb(255, 110, 90), rgb(190, 20, 20)));
    });
    plan.picture("Monster/shang.png", 470, 48, [](Canvas& c) {
        // The clear fill keeps the boss frame hollow, so a bar placed behind it shows through. The
        // skull is drawn last and covers the frame's left end.
        c.roundRect({2, 2, 466, 44}, 20, kClear, kOutline, 4);
        c.shape(sdf::ring(sdf::roundRect(6, 6, 458, 36, 16), 3), {0, 0, 470, 48},
                rgb(200, 170, 90));
        skull(c, {0, 0, 48, 48});
    });
    plan.picture("Monster/xia.png", 430, 22, [](Canvas& c) {
        c.roundRect({0, 0, 430, 22}, 10, rgb(30, 20, 24, 230));
    });
    // Same size and corner radius as the dark back above, so a full bar covers it exactly.
    plan.picture("Monster/zhong.png", 430, 22, [](Canvas& c) {
        c.roundRect({0, 0, 430, 22}, 10,
                    Paint::vertical(0, 22, rgb(255, 100, 70), rgb(170, 10, 20)));
        c.roundRect({6, 3, 418, 6}, 3, withAlpha(kWhite, 80));
    });
    // These are the kinds monsterHead has a look for: a skin colour, or for 12 its own drawing.
    for (int kind : {0, 1, 2, 3, 4, 9, 10, 12}) {
        plan.picture("Monster/head/" + std::to_string(kind) + ".png", 40, 40,
                     [kind](Canvas& c) { monsterHead(c, kind); });
    }
    plan.sequence("Monster/body/", 9, 30, 30, [](Canvas& c, int i, int) { gore(c, i); });
    // Companion level tips.
    iconPicture(plan, "Role/enemytip.png", 64, 64, [](Canvas& c, Box b) {
        arrow(c, b, 0, rgb(240, 60, 40));
        label(c, {b.x + 6, b.y + 14, 30, 32}, "!", 28, kWhite, Align::Center, Face::Display, 2);
    });
    // The warning shows 120 points from the screen's edge with the arrow (viptip2) beyond it,
    // pointing to the companion's side (mirrored for the left side).
    plan.picture("Role/viptip1.png", 196, 50, [](Canvas& c) {
        title(c, c.bounds(), "PROTECT HER!", 30, rgb(255, 200, 190), rgb(230, 40, 30));
    });
    iconPicture(plan, "Role/viptip2.png", 60, 56, [](Canvas& c, Box b) {
        arrow(c, b, 0, rgb(255, 196, 60));
        heart(c, {b.x + 6, b.y + 16, 24, 24});
    });
    // Items lying on the map (main picture and highlighted twin), by picture number kind + 1.
    itemPair(plan, "item/item3.png", "item/item3_1.png", 40, 40,
             [](Canvas& c, Box b) { coin(c, b); });
    itemPair(plan, "item/item4.png", "item/item4_1.png", 46, 46,
             [](Canvas& c, Box b) { coinStack(c, b); });
    itemPair(plan, "item/item5.png", "item/item5_1.png", 52, 46, [](Canvas& c, Box b) {
        c.roundRect({b.x + 4, b.y + b.h * 0.25f, b.w - 8, b.h * 0.75f}, 12,
                    Paint::vertical(b.y, b.bottom(), rgb(200, 160, 90), rgb(130, 90, 40)), kOutline,
                    2);
        // The coin is sized and centred from the box height. In a box 40 tall it is 24 across and
        // spans y 14 to 38, inside the bag, which spans 10 to 40.
        coin(c, {b.cx() - b.h * 0.3f, b.y + b.h * 0.35f, b.h * 0.6f, b.h * 0.6f});
    });
    itemPair(plan, "item/item6.png", "item/item6_1.png", 40, 40, [](Canvas& c, Box b) {
        c.circle(b.cx(), b.cy(), b.w / 2,
                 Paint::radial({b.cx() - 4, b.cy() - 4}, b.w * 0.6f, rgb(250, 220, 255),
                               rgb(140, 60, 220)),
                 kOutline, 2);
        bolt(c, b.inset(8));
    });
    itemPair(plan, "item/item7.png", "item/item7_1.png", 36, 44,
             [](Canvas& c, Box b) { grenade(c, b); });
    itemPair(plan, "item/item8.png", "item/item8_1.png", 40, 36,
             [](Canvas& c, Box b) { heart(c, b); });
    itemPair(plan, "item/item9.png", "item/item9_1.png", 50, 46, [](Canvas& c, Box b) {
        heart(c, b, rgb(255, 60, 120));
        cross(c, {b.cx() - 8, b.cy() - 10, 16, 16}, kWhite);
    });
    itemPair(plan, "item/item10.png", "item/item10_1.png", 46, 42,
             [](Canvas& c, Box b) { healBox(c, b); });
    // The highlighted twin is marked with a hyphen here, not the underscore used for the items
    // above. Numbers 8 and 12 have a pickup but no entry in the flight list further down.
    for (int g : {3, 4, 5, 7, 8, 9, 10, 11, 12, 16, 17}) {
        const std::string n = std::to_string(g);
        itemPair(plan, "item/bullet/" + n + ".png", "item/bullet/" + n + "-1.png", 48, 40,
                 [g](Canvas& c, Box b) { ammo(c, b, g); });
    }
    iconPicture(
        plan, "item/0/jing.png", 36, 48, [](Canvas& c, Box b) { crystal(c, b); }, 1);
    // Bullets in flight, pointing right.
    const std::pair<int, std::pair<int, int>> sizes[] = {
        {3, {24, 8}},   {4, {22, 7}},  {5, {34, 10}},  {7, {28, 8}},  {9, {20, 20}},
        {10, {48, 10}}, {11, {26, 7}}, {16, {40, 16}}, {17, {30, 18}}};
    for (const auto& [g, wh] : sizes) {
        // A name from a structured binding is copied into the lambda with an explicit initializer,
        // since C++17 does not allow capturing it directly.
        plan.picture("bullet/" + std::to_string(g) + "/3.png", wh.first, wh.second,
                     [g = g](Canvas& c) { bullet(c, c.bounds(), g); });
    }
    // Painted with the shape of number 7, not 9, and stretched to the small canvas.
    plan.picture("bullet/9/1.png", 16, 8, [](Canvas& c) { bullet(c, c.bounds(), 7); });
    plan.picture("bullet/10/1.png", 24, 12, [](Canvas& c) {
        // A wide translucent stroke makes the halo and a narrow bright one the core, so the wide
        // one goes first. It is as thick as the picture is tall and stops half that thickness, 6
        // pixels, from either end. The next picture follows the same plan with 8 and 4.
        c.line({6, 6}, {18, 6}, 12, rgb(255, 60, 40, 140));
        c.line({6, 6}, {18, 6}, 5, rgb(255, 230, 200));
    });
    plan.picture("bullet/5/1.png", 20, 8, [](Canvas& c) {
        c.line({4, 4}, {16, 4}, 8, rgb(255, 150, 40, 140));
        c.line({4, 4}, {16, 4}, 3, rgb(255, 240, 200));
    });
}

}  // namespace assetgen
