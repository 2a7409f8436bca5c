// The world map (tu/): chapter cards open and locked, their frame, backdrops and signs, the boss
// challenge arrows and buttons; and the stage select (tu2/): stage bases, numbers and marks.
#include <cmath>

#include "tools/assetgen/families/Common.h"
#include "tools/assetgen/families/Content.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

using namespace art;

// A chapter card: the chapter's world in a rounded window with its name, greyed when locked.
void card(Canvas& c, int chapter, bool open) {
    // The scene is drawn at the full 800 by 480 backdrop size and scaled down afterwards, so a
    // card shows the same picture as the backdrop it stands for. Chapters count from 1 here, while
    // drawBackdrop is given an index from 0.
    Canvas scene(800, 480);
    drawBackdrop(scene, chapter - 1);
    const Box window{10, 10, c.width() - 20.0f, c.height() - 20.0f};
    Canvas clip(c.width(), c.height());
    // The scene is scaled to fill the window's height and centred, so its sides are cropped
    // instead of squashed. For a 300 by 260 card the window is 280 by 240: the scale is 0.5, the
    // scene becomes 400 wide, the surplus is 120, and the blit starts at x = -60 + 10 = -50.
    clip.blit(scene.image(), -((800 * (window.h / 480)) - window.w) / 2 + window.x, window.y,
              window.h / 480);
    // Keep only the rounded window of the scene.
    auto inside = sdf::roundRect(window.x, window.y, window.w, window.h, 24);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            // The distance is taken at the pixel's centre, hence the added halves; it is negative
            // inside the window.
            const float d = inside(x + 0.5f, y + 0.5f);
            Color4B p = clip.image().pixel(x, y);
            // Turns the distance into coverage, giving a soft edge one pixel wide: -0.5 or less is
            // fully inside (1), 0 is half covered, 0.5 or more is outside (0).
            const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (!open) {
                // The weights add up to 100 but the sum is divided by 160, so a locked card is
                // darkened as well as greyed: white gives 25500 / 160 = 159. That ceiling also
                // keeps the slightly blue g + 6 within a byte.
                const int g = (p.r * 30 + p.g * 59 + p.b * 11) / 160;
                p = {static_cast<uint8_t>(g), static_cast<uint8_t>(g), static_cast<uint8_t>(g + 6),
                     p.a};
            }
            c.blend(x, y, p, a);
        }
    }
    // Drawn after the pixels so that the outline covers the window's blended edge.
    c.shape(sdf::ring(inside, 4), c.bounds(), kOutline);
    // The name sits at the top: the map's name plate covers the card's lower edge.
    c.roundRect({window.x + 30, window.y + 8, window.w - 60, 30}, 14,
                withAlpha(rgb(10, 10, 20), 170));
    // The text is drawn after the greying loop and is not touched by it, so a locked card needs
    // its own dimmer colour here.
    label(c, {window.x + 34, window.y + 10, window.w - 68, 26},
          "Chapter " + std::to_string(chapter) + " - " + content::chapterName(chapter), 17,
          open ? kWhite : rgb(180, 180, 180));
}

// A stage's base: the number badge goes on its upper middle, the stars down its right side, the
// perfect or no-shot mark on its left.
void stageBase(Canvas& c, Palette p, bool locked) {
    // The gradient runs from 10 to 102, the top and bottom of this box; move them together. The
    // margin around the box leaves room for the outline within the 211 by 107 picture.
    c.roundRect({4, 10, 203, 92}, 30, Paint::vertical(10, 102, p.light, p.dark), kOutline, 3);
    c.roundRect({14, 18, 183, 26}, 13, withAlpha(kWhite, 50));
    c.roundRect({40, 66, 131, 28}, 14, withAlpha(rgb(0, 0, 0), 60));
    // The padlock comes last so that it lies over the dark strip, centred on the base at x 106.
    if (locked) {
        lock(c, {90, 60, 32, 38});
    }
}

}  // namespace

// Registers every picture with its path, size and drawing callback. The paths and sizes are what
// the rest of the game's layout has to agree with, so a changed size also means checking the
// coordinates inside its callback, which are written for that size.
void addWorldMapPictures(Plan& plan) {
    for (int n = 1; n <= 6; ++n) {
        // The number is captured by value, so it stays right even if the callback runs after the
        // loop has moved on.
        plan.picture("tu/a" + std::to_string(n) + ".png", 300, 260,
                     [n](Canvas& c) { card(c, n, true); });
        plan.picture("tu/b" + std::to_string(n) + ".png", 300, 260,
                     [n](Canvas& c) { card(c, n, false); });
    }
    for (int n = 1; n <= 5; ++n) {
        plan.picture("tu/bj" + std::to_string(n) + ".jpg", 800, 480, [n](Canvas& c) {
            drawBackdrop(c, n - 1);
            // A translucent dark blue veil over the same backdrop the chapter's card uses, which
            // keeps the cards in front readable.
            c.rect(c.bounds(), rgb(0, 0, 20, 60));
        });
    }
    plan.picture("tu/kuanggai.png", 310, 270, [](Canvas& c) {
        c.shape(sdf::ring(sdf::roundRect(6, 6, 298, 258, 28), 10), c.bounds(),
                Paint::vertical(0, 270, rgb(255, 236, 150), rgb(200, 130, 30)), kOutline, 2.5f);
        // Studs 14 points in from both edges of the 310 by 270 frame: 310 - 14 = 296 and 270 - 14
        // = 256.
        for (Vec v : {Vec{14, 14}, Vec{296, 14}, Vec{14, 256}, Vec{296, 256}}) {
            c.circle(v.x, v.y, 9, rgb(255, 220, 110), kOutline, 2);
        }
    });
    plan.picture("tu/di.png", 300, 70, [](Canvas& c) {
        c.polygon({{0, 35}, {30, 4}, {270, 4}, {300, 35}, {270, 66}, {30, 66}},
                  Paint::vertical(4, 66, rgb(70, 90, 140), rgb(30, 40, 70)), kOutline, 3);
    });
    buttonPair(plan, "tu/tiaozhan.png", "tu/tiaozhan2.png", 150, 58, "CHALLENGE", purple());
    plan.picture("tu/heng.png", 12, 15, [](Canvas& c) { c.line({10, 2}, {2, 13}, 2.5f, kWhite); });
    iconPicture(plan, "tu/suo.png", 70, 80, [](Canvas& c, Box b) { lock(c, b); });
    plan.picture("tu/lumeklevel.png", 220, 52, [](Canvas& c) {
        // A ribbon with a notch 15 deep in both ends, at x 15 and 205; the label box from 20 to
        // 200 stays clear of them.
        c.polygon({{0, 8}, {220, 8}, {205, 26}, {220, 44}, {0, 44}, {15, 26}},
                  Paint::vertical(8, 44, rgb(255, 210, 80), rgb(210, 120, 20)), kOutline, 2.5f);
        label(c, {20, 8, 180, 36}, "HERO'S TRIAL", 22, kWhite, Align::Center, Face::Display, 2);
    });
    plan.picture("tu/zhuanshu.png", 220, 52, [](Canvas& c) {
        c.polygon({{0, 8}, {220, 8}, {205, 26}, {220, 44}, {0, 44}, {15, 26}},
                  Paint::vertical(8, 44, rgb(230, 90, 140), rgb(140, 30, 70)), kOutline, 2.5f);
        label(c, {20, 8, 180, 36}, "NOVA ONLY", 22, kWhite, Align::Center, Face::Display, 2);
    });
    // The hidden stage sign: its button sits at (120, 157) near the top, over the portal
    // animation at (-1, 20); the board with its words hangs below.
    plan.picture("tu/bi.png", 240, 200, [](Canvas& c) {
        // The post is drawn before the board so that the board covers its middle. It is centred on
        // x 120, in line with the button.
        c.rect({112, 60, 16, 140}, rgb(120, 90, 60), kOutline, 2);
        panel(c, {14, 120, 212, 74}, from(rgb(120, 70, 160)), 14);
        label(c, {22, 124, 196, 32}, "HIDDEN STAGE", 22, kGold, Align::Center, Face::Display, 2);
        star(c, {40, 158, 26, 26}, true);
        // The number is painted into the picture, as it is in the "Collect 15 stars" message of
        // tu/xing.png; a different requirement means changing both texts.
        label(c, {68, 158, 140, 28}, "15 to open", 17);
    });
    auto arrows = [&](const std::string& released, const std::string& pressed, float degrees) {
        for (int down = 0; down < 2; ++down) {
            plan.picture(down ? pressed : released, 90, 90, [degrees, down](Canvas& c) {
                // The arrow is placed in the face box that roundButton returns for this state, so
                // it follows the button's face instead of assuming a fixed position.
                const Box face = roundButton(c, 45, 45, 42, orange(), down);
                arrow(c, face, degrees, kWhite);
            });
        }
    };
    arrows("tu/fangxiang1.png", "tu/fangxiang12.png", 180);
    arrows("tu/fangxiang2.png", "tu/fangxiang22.png", 0);
    buttonPair(plan, "tu/tiaozhan21.png", "tu/tiaozhan22.png", 180, 64, "FIGHT!", red());
    plan.picture("tu/weikaiqi.png", 180, 64, [](Canvas& c) {
        // The caption is left empty because the padlock takes the left side and the text is set
        // separately to its right, from x 44.
        button(c, c.bounds(), "", grey(), false);
        lock(c, {10, 10, 30, 38});
        label(c, {44, 8, 130, 40}, "NOT OPEN", 22);
    });
    plan.picture("tu/xing.png", 440, 80, [](Canvas& c) {
        panel(c, c.bounds(), ui(), 20);
        star(c, {14, 16, 44, 44}, true);
        label(c, {64, 8, 366, 60}, "Collect 15 stars in this chapter first!", 24);
    });
    plan.sequence("tu/xiaoguo/", 9, 329, 273, [](Canvas& c, int i, int n) {
        const float t = progress(i, n);
        // A slanted band of light crosses the card from left to right: its lower end moves from x
        // = -80 at t = 0 to 410 at t = 1, beyond both sides of the 329 wide picture. The
        // intersection below keeps it inside the rounded card.
        const float x = -80 + 490 * t;
        c.shape(sdf::intersect(sdf::roundRect(20, 20, 289, 233, 24),
                               sdf::segment({x, 300}, {x + 140, -30}, 26)),
                c.bounds(), withAlpha(kWhite, static_cast<int>(150 * std::sin(3.14159f * t))));
        // The sparkle climbs from (60, 200) to (270, 50) along with the band, but is drawn
        // separately and is not cut by the card's shape.
        sparkle(c, 60 + 210 * t, 200 - 150 * t, 22, t);
    });

    // The map's heading and bottom bar.
    plan.picture("tu/biaoti.png", 320, 60, [](Canvas& c) {
        c.polygon({{0, 30}, {26, 4}, {294, 4}, {320, 30}, {294, 56}, {26, 56}},
                  Paint::vertical(4, 56, rgb(90, 60, 150), rgb(40, 24, 80)), kOutline, 3);
        title(c, {20, 6, 280, 48}, "WORLD MAP", 34);
    });
    buttonPair(plan, "tu/fanhui1.png", "tu/fanhui2.png", 110, 54, "BACK", red());
    buttonPair(plan, "tu/shangdian1.png", "tu/shangdian2.png", 110, 54, "SHOP", orange());
    buttonPair(plan, "tu/bossmode1.png", "tu/bossmode2.png", 160, 54, "BOSS RUSH", purple());
    buttonPair(plan, "tu/zhangjie1.png", "tu/zhangjie2.png", 160, 54, "CHAPTERS", blue());
    buttonPair(plan, "tu/fenxiang1.png", "tu/fenxiang2.png", 110, 54, "SHARE", green());

    // Stage select: its board, the keyboard's ring, bases, number plates, numbers and marks.
    plan.picture("tu2/ban.png", 740, 310, [](Canvas& c) {
        c.roundRect(c.bounds().inset(3), 30, withAlpha(rgb(12, 16, 34), 170), kOutline, 3);
    });
    plan.picture("tu2/biaoti.png", 300, 52, [](Canvas& c) {
        c.roundRect(c.bounds().inset(2), 24,
                    Paint::vertical(2, 50, rgb(70, 110, 190), rgb(30, 50, 110)), kOutline, 3);
        title(c, {10, 4, 280, 44}, "CHOOSE A STAGE", 28);
    });
    plan.picture("tu2/kuang.png", 231, 127, [](Canvas& c) {
        // The picture is 20 larger than a stage base (211 by 107) both ways, so when centred on
        // one it extends 10 past it on every side.
        c.shape(sdf::ring(sdf::roundRect(6, 6, 219, 115, 34), 5), c.bounds(), rgb(255, 226, 80));
    });
    plan.picture("tu2/di2.png", 211, 107, [](Canvas& c) { stageBase(c, red(), false); });
    plan.picture("tu2/xiaoguankai.png", 211, 107, [](Canvas& c) { stageBase(c, blue(), false); });
    plan.picture("tu2/xiaoguan.png", 211, 107, [](Canvas& c) { stageBase(c, grey(), true); });
    // There are five boss captions but six plain stage numbers further down; the two loops have
    // separate limits.
    for (int n = 1; n <= 5; ++n) {
        plan.picture("tu2/suzi/boss" + std::to_string(n) + ".png", 130, 44, [n](Canvas& c) {
            title(c, c.bounds(), "BOSS " + std::to_string(n), 30, rgb(255, 220, 200),
                  rgb(230, 50, 30));
        });
    }
    // "STAGE" under the number badge: the word fills the lower part of its picture.
    plan.picture("tu2/suzi/tou.png", 110, 36, [](Canvas& c) {
        label(c, {0, 14, 110, 22}, "STAGE", 18, rgb(230, 240, 255), Align::Center, Face::Display,
              2);
    });
    // The number plate: a badge round the number, which sits at (50, 79) of the plate.
    plan.picture("tu2/suzi/shang.png", 100, 100, [](Canvas& c) {
        // Canvas y runs downwards, so the centre at 21 is 79 above the bottom of the 100 high
        // plate, which is the position given above. With radius 19 the badge spans 2 to 40, the
        // same range as its gradient.
        c.circle(50, 21, 19, Paint::vertical(2, 40, rgb(255, 230, 120), rgb(210, 130, 20)),
                 kOutline, 3);
        c.ringShape(50, 21, 14, 2, rgb(255, 250, 200));
    });
    for (int n = 1; n <= 6; ++n) {
        plan.picture("tu2/suzi/" + std::to_string(n) + ".png", 50, 56, [n](Canvas& c) {
            title(c, {0, 10, 50, 36}, std::to_string(n), 28, kWhite, rgb(220, 230, 255));
        });
    }
    plan.picture("tu2/1.png", 80, 30, [](Canvas& c) {
        // The same plate shape and text box serve the "NO SHOT" mark below; only the colours and
        // the word differ, so keep the two in step.
        c.roundRect({2, 3, 76, 24}, 11,
                    Paint::vertical(3, 27, rgb(255, 220, 80), rgb(220, 130, 20)), kOutline, 2.5f);
        label(c, {4, 4, 72, 22}, "PERFECT", 14, kWhite, Align::Center, Face::Display, 2);
    });
    plan.picture("tu2/2.png", 80, 30, [](Canvas& c) {
        c.roundRect({2, 3, 76, 24}, 11,
                    Paint::vertical(3, 27, rgb(120, 200, 255), rgb(40, 110, 200)), kOutline, 2.5f);
        label(c, {4, 4, 72, 22}, "NO SHOT", 14, kWhite, Align::Center, Face::Display, 2);
    });
    iconPicture(
        plan, "tu2/xing.png", 30, 30, [](Canvas& c, Box b) { star(c, b, true); }, 1);
}

}  // namespace assetgen
