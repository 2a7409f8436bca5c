// The tutorial's pictures besides its texts: the control overlays (one per control, pointing at
// it on the 800 x 480 screen), the talk boxes and the instructor, map markers, pointers, the
// supply box, and the shop guide's hand and highlight.
#include <cmath>

#include "tools/assetgen/families/Common.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

using namespace art;

constexpr float kPi = 3.14159265f;

struct Spot {
    float x;  // screen point, y up (as the game places the controls)
    float y;
    float r;
};

// Dims the screen except round holes over the controls, rings them and labels them.
void overlay(Canvas& c, std::initializer_list<Spot> spots, const std::string& text, Vec textAt) {
    auto holes = [&](float x, float y) {
        float d = 1e9f;
        for (const Spot& s : spots) {
            d = std::min(d, std::hypot(x - s.x, y - (480 - s.y)) - s.r);
        }
        return d;
    };
    c.shape([&](float x, float y) { return -holes(x, y); }, c.bounds(), rgb(8, 10, 20, 150));
    for (const Spot& s : spots) {
        c.ringShape(s.x, 480 - s.y, s.r + 4, 7, rgb(255, 220, 90, 230));
        c.ringShape(s.x, 480 - s.y, s.r + 12, 3, rgb(255, 240, 160, 150));
    }
    const Spot& first = *spots.begin();
    const Vec target{first.x, 480 - first.y};
    const float ang = std::atan2(target.y - textAt.y, target.x - textAt.x) * 180 / kPi;
    const Vec mid{textAt.x + (target.x - textAt.x) * 0.55f,
                  textAt.y + (target.y - textAt.y) * 0.55f};
    arrow(c, {mid.x - 40, mid.y - 40, 80, 80}, ang, kGold);
    label(c, {textAt.x - 150, textAt.y - 30, 300, 60}, text, 34, kWhite, Align::Center,
          Face::Display, 3);
}

void talkBox(Canvas& c) {
    const Box b{2, 2, c.width() - 24.0f, c.height() - 6.0f};
    c.polygon({{b.right() - 4, b.y + 24},
               {static_cast<float>(c.width()) - 1, b.y + 34},
               {b.right() - 4, b.y + 48}},
              rgb(250, 246, 230), kOutline, 2.5f);
    c.roundRect(b, 16, Paint::vertical(b.y, b.bottom(), rgb(255, 252, 240), rgb(232, 224, 200)),
                kOutline, 3);
    c.roundRect(b.inset(6), 11, kClear, rgb(200, 180, 130), 0);
    c.shape(sdf::ring(sdf::roundRect(b.x + 6, b.y + 6, b.w - 12, b.h - 12, 11), 1.5f), b,
            rgb(210, 190, 140));
}

void instructor(Canvas& c, float t, int i) {
    // A commander in a cap, pointing with his right arm; the arm and the mouth move.
    const Color4B uniform = rgb(70, 100, 60);
    const Color4B skin = rgb(240, 196, 150);
    c.roundRect({34, 80, 70, 76}, 18,
                Paint::vertical(80, 156, lighten(uniform, 0.2f), darken(uniform, 0.3f)), kOutline,
                3);
    c.rect({60, 80, 18, 30}, rgb(220, 200, 140));
    c.circle(69, 54, 30, Paint::vertical(24, 84, skin, darken(skin, 0.15f)), kOutline, 3);
    c.polygon({{36, 44}, {44, 18}, {96, 18}, {104, 44}},
              Paint::vertical(18, 44, lighten(uniform, 0.2f), uniform), kOutline, 3);
    c.rect({30, 40, 84, 8}, darken(uniform, 0.4f), kOutline, 2);
    c.polygon(starPoints(70, 30, 7, 3, 5, 0), kGold);
    c.roundRect({50, 50, 16, 8}, 3, kOutline);
    c.roundRect({72, 50, 16, 8}, 3, kOutline);
    const float open = (i % 2) ? 6.0f : 2.0f;
    c.roundRect({62, 68, 14, open}, 2, rgb(120, 30, 30), kOutline, 1.5f);
    const float lift = std::sin(t * kPi) * 18;
    c.line({40, 100}, {8, 80 - lift}, 14, uniform);
    c.circle(8, 80 - lift, 9, skin, kOutline, 2);
}

}  // namespace

void addGuidePictures(Plan& plan) {
    // One overlay per control, in the order the tutorial teaches them.
    plan.picture("guide/t1.png", 800, 480, [](Canvas& c) {
        overlay(c, {{80, 55, 70}, {230, 55, 70}}, "Hold to walk", {330, 250});
    });
    plan.picture("guide/t2.png", 800, 480, [](Canvas& c) {
        overlay(c, {{757, 155, 55}}, "Tap to jump", {520, 380});
    });
    plan.picture("guide/t3.png", 800, 480, [](Canvas& c) {
        overlay(c, {{710, 50, 58}}, "Tap to attack", {470, 300});
    });
    plan.picture("guide/t4.png", 800, 480, [](Canvas& c) {
        overlay(c, {{710, 50, 88}}, "Turn to switch weapon", {420, 270});
    });
    plan.picture("guide/t5.png", 800, 480, [](Canvas& c) {
        overlay(c, {{570, 38, 55}}, "Throw a grenade", {330, 300});
    });
    plan.picture("guide/t6.png", 800, 480, [](Canvas& c) {
        overlay(c, {{470, 38, 58}}, "Use your skill", {250, 300});
    });
    plan.picture("guide/t7.png", 800, 480, [](Canvas& c) {
        overlay(c, {{757.5f, 437, 45}}, "Pause here", {560, 150});
    });
    // The chip under an overlay that names the desktop key (the game writes the key's name
    // right of the keyboard symbol, from x 66).
    plan.picture("guide/key.png", 280, 56, [](Canvas& c) {
        const Box chip{2, 2, 276, 52};
        c.roundRect(
            chip, 14,
            Paint::vertical(chip.y, chip.bottom(), rgb(40, 44, 60, 235), rgb(16, 18, 28, 235)),
            rgb(255, 220, 90, 230), 3);
        // A keyboard: a body and three rows of keys.
        const Box body{12, 14, 44, 28};
        c.roundRect(body, 5, rgb(230, 230, 236), kOutline, 2);
        for (int row = 0; row < 3; ++row) {
            const int keys = row == 2 ? 1 : 5;
            const float w = row == 2 ? 24.0f : 6.0f;
            for (int k = 0; k < keys; ++k) {
                const float x = row == 2 ? 22.0f : 15.5f + k * 8.0f;
                c.rect({x, 17.0f + row * 8.0f, w, 5}, rgb(70, 74, 90));
            }
        }
    });
    // A single key: a keycap the game writes the key's letter on.
    plan.picture("guide/keycap.png", 64, 60, [](Canvas& c) {
        const Box cap{3, 3, 58, 54};
        c.roundRect(cap, 12, rgb(20, 22, 32, 240), rgb(255, 220, 90, 230), 3);
        const Box top{9, 6, 46, 40};
        c.roundRect(top, 8, Paint::vertical(top.y, top.bottom(), rgb(70, 76, 98), rgb(40, 44, 60)),
                    rgb(120, 128, 150), 1.5f);
    });
    // Talk boxes (text goes in from 20 points right of the box's lower-left corner).
    plan.picture("guide/dikuang.png", 290, 112, [](Canvas& c) { talkBox(c); });
    plan.picture("guide/dikuang2.png", 290, 112, [](Canvas& c) { talkBox(c); });
    plan.sequence("guide/zhihui", 4, 138, 158,
                  [](Canvas& c, int i, int n) { instructor(c, progress(i, n), i); });
    // Map markers and pointers.
    plan.sequence("guide/san", 6, 179, 80, [](Canvas& c, int i, int n) {
        const float t = progress(i, n);
        for (int k = 0; k < 2; ++k) {
            const float u = std::fmod(t + k * 0.5f, 1.0f);
            c.shape(sdf::ring(sdf::ellipse(89.5f, 56, 30 + 55 * u, 10 + 18 * u), 5), c.bounds(),
                    withAlpha(kGold, static_cast<int>(255 * (1 - u))));
        }
        c.ellipse(89.5f, 56, 22, 8, rgb(255, 230, 120, 200));
    });
    plan.sequence("guide/fangxiang", 2, 51, 99, [](Canvas& c, int i, int) {
        arrow(c, {0, i * 14.0f + 6, 51, 78}, 90, kGold);
    });
    plan.sequence("guide/xia", 2, 118, 177, [](Canvas& c, int i, int) {
        Canvas h(118, 150);
        hand(h, h.bounds());
        Canvas flipped(118, 150);
        // Point down: turn the upward hand over.
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 118; ++x) {
                flipped.image().setPixel(x, 149 - y, h.image().pixel(x, y));
            }
        }
        c.blit(flipped.image(), 0, i * 20.0f + 4);
    });
    plan.sequence("guide/a", 2, 60, 60, [](Canvas& c, int i, int) {
        c.ringShape(30, 30, i ? 25.0f : 20.0f, i ? 4.0f : 6.0f, withAlpha(kGold, i ? 160 : 255));
    });
    plan.sequence("guide/box/", 2, 106, 108, [](Canvas& c, int i, int) {
        if (i == 0) {  // under its parachute
            c.shape(sdf::intersect(sdf::circle(53, 46, 50), sdf::roundRect(0, 0, 106, 40, 0)),
                    c.bounds(), Paint::vertical(0, 40, rgb(250, 250, 250), rgb(220, 60, 50)),
                    kOutline, 3);
            for (float x : {12.0f, 53.0f, 94.0f}) {
                c.line({x, 38}, {53, 74}, 2, kOutline);
            }
        }
        const Box crate{23, 70, 60, 36};
        c.rect(crate, Paint::vertical(crate.y, crate.bottom(), rgb(120, 150, 90), rgb(60, 80, 40)),
               kOutline, 3);
        cross(c, {44, 76, 18, 18}, kWhite);
    });
    plan.picture("guide/box/ganzi.png", 10, 100, [](Canvas& c) {
        c.rect({3, 0, 4, 100}, rgb(170, 140, 90));
        for (float y = 4; y < 100; y += 10) {
            c.line({3, y}, {7, y + 5}, 1.2f, rgb(120, 90, 50));
        }
    });
    // The shop guide.
    plan.sequence("guide/shop/shou", 2, 94, 125, [](Canvas& c, int i, int) {
        hand(c, {0, i * 6.0f, 94, 119});
    });
    plan.sequence("guide/shop/xianshi", 2, 800, 480, [](Canvas& c, int i, int) {
        const Box list{30, 110, 560, 330};
        c.shape(sdf::ring(sdf::roundRect(list.x, list.y, list.w, list.h, 20), i ? 10.0f : 6.0f),
                c.bounds(), withAlpha(kGold, i ? 255 : 180));
        label(c, {list.x, list.y - 60, list.w, 50}, "Weapons for sale", 34, kWhite, Align::Center,
              Face::Display, 3);
    });
    plan.picture("guide/shop/fangxiang.png", 80, 50,
                 [](Canvas& c) { arrow(c, c.bounds(), 180, kGold); });
    plan.sequence("Tile/tishi/", 4, 32, 32, [](Canvas& c, int i, int) {
        const float y = 6 + 4 * std::sin(i * kPi / 2);
        c.polygon({{6, y}, {26, y}, {16, y + 16}}, kGold, kOutline, 2);
    });
}

}  // namespace assetgen
