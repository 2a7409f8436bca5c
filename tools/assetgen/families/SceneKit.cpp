// A kit of pictures for the scene files (resources/scenes/*.ccbi), whose layouts are ours:
// label-less buttons and round buttons in every colour, panels, the main menu backdrop, the intro
// comic's panels and the six help pages. They live under "ui/", a folder the game itself never
// names.
#include <cmath>

#include "tools/assetgen/families/Common.h"
#include "tools/assetgen/families/Content.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

using namespace art;

struct Colour {
    const char* name;
    Palette (*palette)();
};

constexpr Colour kColours[] = {{"blue", blue},     {"green", green},   {"red", red},
                               {"orange", orange}, {"purple", purple}, {"grey", grey}};

// One page of help: a title, an illustration on the left and the text on the right.
void helpPage(Canvas& c, const std::string& heading, const std::string& text, IconFn icon) {
    panel(c, c.bounds(), ui(), 22);
    label(c, {20, 12, c.width() - 40.0f, 44}, heading, 32, kGold, Align::Center, Face::Display, 3);
    c.roundRect({20, 66, 200, 230}, 16, withAlpha(rgb(10, 14, 26), 170));
    icon(c, {40, 100, 160, 160});
    TextStyle s = captionStyle(22, kWhite, Align::Left);
    drawText(c, text, {236, 66, c.width() - 256.0f, 230}, s);
}

void comicPanel(Canvas& c, int n) {
    Canvas scene(800, 480);
    drawBackdrop(scene, n <= 3 ? 0 : n == 4 ? 5 : 2);
    c.blitFit(scene.image(), c.bounds());
    switch (n) {
        case 2:
        case 3:
            for (int k = 0; k < 4; ++k) {
                person(c, {40.0f + k * 80, 120, 60, 90}, rgb(90, 120, 80),
                       rgb(150, 180, 130));  // the monsters
            }
            break;
        case 4:
            person(c, {90, 100, 70, 110}, rgb(60, 110, 220), rgb(250, 206, 164));
            person(c, {170, 100, 70, 110}, rgb(220, 80, 130), rgb(250, 206, 164));
            robotHead(c, {255, 110, 70, 70}, rgb(90, 150, 220));
            break;
        case 5:
            c.polygon({{80, 80}, {320, 70}, {340, 100}, {90, 110}}, rgb(120, 130, 120), kOutline,
                      3);  // the plane
            break;
        case 6:
            person(c, {165, 90, 70, 120}, rgb(60, 110, 220), rgb(250, 206, 164));
            weapon(c, {220, 130, 100, 44}, 7);
            break;
        default:
            break;
    }
    static const char* const captions[6] = {"The city was quiet...",
                                            "...until the monsters came.",
                                            "They took street after street.",
                                            "Three heroes answered the call.",
                                            "Drop zone ahead!",
                                            "Take the city back!"};
    c.rect({0, 196, 400, 44}, withAlpha(rgb(250, 246, 230), 235));
    TextStyle s = captionStyle(22, rgb(30, 30, 40));
    s.outlineWidth = 0;
    drawText(c, captions[n - 1], {8, 198, 384, 40}, s);
    c.rect(c.bounds(), kClear, kOutline, 4);
}

}  // namespace

void addSceneKit(Plan& plan) {
    for (const Colour& colour : kColours) {
        const Palette p = colour.palette();
        const std::string name = colour.name;
        buttonPair(plan, "ui/button/" + name + ".png", "ui/button/" + name + "_pressed.png", 220,
                   64, "", p);
        for (int down = 0; down < 2; ++down) {
            plan.picture("ui/round/" + name + (down ? "_pressed.png" : ".png"), 96, 96,
                         [p, down](Canvas& c) { roundButton(c, 48, 47, 45, p, down); });
        }
    }
    panelPicture(plan, "ui/panel/small.png", 300, 200, "", ui());
    panelPicture(plan, "ui/panel/medium.png", 500, 320, "", ui());
    panelPicture(plan, "ui/panel/large.png", 700, 420, "", ui());
    plan.picture("ui/panel/dark.png", 700, 420, [](Canvas& c) {
        c.roundRect(c.bounds().inset(2), 20, withAlpha(rgb(10, 14, 26), 210));
    });
    plan.picture("ui/backdrop/menu.png", 800, 480, [](Canvas& c) {
        drawBackdrop(c, 0);
        c.rect({0, 0, 800, 480}, Paint::vertical(0, 480, rgb(0, 0, 0, 0), rgb(0, 0, 20, 150)));
    });
    for (int n = 1; n <= 6; ++n) {
        plan.picture("ui/comic/" + std::to_string(n) + ".png", 400, 240,
                     [n](Canvas& c) { comicPanel(c, n); });
    }
    plan.picture("ui/help/1.png", 600, 320, [](Canvas& c) {
        helpPage(c, "Moving",
                 "Hold the arrow pads to walk. Tap jump to jump; tap it again in the air for a "
                 "double jump.",
                 [](Canvas& k, Box b) {
                     arrow(k, {b.x, b.y + 40, b.w / 2, 80}, 180, kWhite);
                     arrow(k, {b.cx(), b.y + 40, b.w / 2, 80}, 0, kWhite);
                 });
    });
    plan.picture("ui/help/2.png", 600, 320, [](Canvas& c) {
        helpPage(c, "Weapons",
                 "Tap attack to strike. Turn the dial to swap your blade and your gun. Guns need "
                 "ammunition.",
                 [](Canvas& k, Box b) {
                     weapon(k, {b.x, b.y, b.w, b.h / 2}, 2);
                     weapon(k, {b.x, b.cy(), b.w, b.h / 2}, 7);
                 });
    });
    plan.picture("ui/help/3.png", 600, 320, [](Canvas& c) {
        helpPage(c, "Grenades and skills",
                 "Grenades burst among monsters. Kills fill the skill gauge; when it is full, tap "
                 "the skill button.",
                 [](Canvas& k, Box b) {
                     grenade(k, {b.x, b.y, b.w / 2, b.h});
                     bolt(k, {b.cx(), b.y, b.w / 2, b.h});
                 });
    });
    plan.picture("ui/help/4.png", 600, 320, [](Canvas& c) {
        helpPage(c, "Items",
                 "Monsters and crates drop coins, ammunition, grenades, health and heal boxes. "
                 "Walk over them to pick them up.",
                 [](Canvas& k, Box b) {
                     coin(k, {b.x, b.y, b.w / 2, b.h / 2});
                     healBox(k, {b.cx(), b.y, b.w / 2, b.h / 2});
                     heart(k, {b.x, b.cy(), b.w / 2, b.h / 2});
                     ammo(k, {b.cx(), b.cy(), b.w / 2, b.h / 2}, 7);
                 });
    });
    plan.picture("ui/help/5.png", 600, 320, [](Canvas& c) {
        helpPage(c, "Stages and stars",
                 "Reach the end, beat the clock, protect the survivor or defeat the boss. Each "
                 "stage has three star goals.",
                 [](Canvas& k, Box b) {
                     for (int s = 0; s < 3; ++s)
                         star(k, {b.x + s * b.w / 3, b.cy() - b.w / 6, b.w / 3, b.w / 3}, true);
                 });
    });
    plan.picture("ui/help/6.png", 600, 320, [](Canvas& c) {
        helpPage(
            c, "Shop",
            "Spend coins and medals on new weapons, upgrades, ammunition, heal boxes and grenades.",
            [](Canvas& k, Box b) {
                coinStack(k, {b.x, b.y, b.w / 2, b.h});
                medal(k, {b.cx(), b.y, b.w / 2, b.h});
            });
    });
}

}  // namespace assetgen
