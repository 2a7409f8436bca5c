// A kit of pictures for the scene files (resources/scenes/*.ccbi), whose layouts are ours:
// label-less buttons and round buttons in every colour, panels, the main menu backdrop, the intro
// comic's panels and the six help pages. They live under "ui/", a folder the game itself never
// names.
#include <cmath>
#include <initializer_list>

#include "tools/assetgen/armature/Figures.h"
#include "tools/assetgen/armature/Preview.h"
#include "tools/assetgen/families/Common.h"
#include "tools/assetgen/families/Content.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

using namespace art;

// The name becomes part of the file names, so changing it changes the paths the scene files must
// use. The palette is kept as a function, which lets the table be constexpr and builds the palette
// only when it is asked for.
struct Colour {
    const char* name;
    Palette (*palette)();
};

// Each entry yields four pictures in addSceneKit: a wide and a round button, both at rest and
// pressed.
constexpr Colour kColours[] = {{"blue", blue},     {"green", green},   {"red", red},
                               {"orange", orange}, {"purple", purple}, {"grey", grey}};

// A figure of the game in the first of its movements whose name holds `movement` (its first
// movement when none does) at phase `t`, its origin at pixel (x, y), `height` pixels tall at rest.
void drawFigure(Canvas& c, const armature::FigureFiles& files, const std::string& movement, float t,
                float x, float y, float height) {
    // A figure without a skeleton or without movements draws nothing; this check also makes the
    // calls to front() below valid.
    if (files.skeletons.empty() || files.skeletons.front().movements.empty())
        return;
    const armature::Skeleton& skeleton = files.skeletons.front();
    const armature::Movement* chosen = &skeleton.movements.front();
    for (const armature::Movement& m : skeleton.movements) {
        // The match is on part of the name, and the first hit in stored order wins, so "walk" also
        // accepts a longer name that contains it.
        if (m.name.find(movement) != std::string::npos) {
            chosen = &m;
            break;
        }
    }
    // The size is measured in the resting game pose rather than in the sampled movement, so a
    // figure keeps one scale whatever its limbs are doing at phase t.
    const engine::Rect rest = armature::poseBounds(files, skeleton, files.gamePose);
    // A figure 220 high at rest drawn with height 110 gets scale 0.5. The lower bound of 1
    // prevents a division by zero when the bounds are empty.
    const float scale = height / std::max(1.0f, rest.size.height);
    armature::drawPose(c, files, skeleton,
                       armature::combine(armature::sample(*chosen, t), files.gamePose), x, y,
                       scale);
}

// A key of the keyboard: a light cap with its letter.
void keyCap(Canvas& c, Box b, const std::string& text) {
    // The darker body starts 4 pixels lower than the light top drawn over it, and the top ends 8
    // pixels above the body's lower edge, which leaves a lip that makes the key look raised.
    c.roundRect({b.x, b.y + 4, b.w, b.h - 4}, 8, rgb(120, 126, 140), kOutline, 2);
    c.roundRect({b.x + 3, b.y, b.w - 6, b.h - 8}, 7,
                Paint::vertical(b.y, b.bottom() - 8, rgb(250, 250, 252), rgb(205, 210, 222)));
    // Text of three characters or more, such as "A D", drops from size 20 to 13 to fit the cap.
    label(c, {b.x + 2, b.y + 1, b.w - 4, b.h - 10}, text, text.size() > 2 ? 13.0f : 20.0f,
          rgb(40, 44, 60), Align::Center, Face::Display, 0);
}

// One page of help: a heading, a framed stage on the left (its animated piece is a sprite of
// the scene file), the text on the right and a row of the desktop's keys under it.
struct HelpKey {
    const char* cap;
    const char* what;
};

// The heights are fixed for a page 320 tall, while the right column follows the width: at 600 it
// runs from 236 to 580, leaving the same margin of 20 as the stage has on the left.
void helpPage(Canvas& c, const std::string& heading, const std::string& text,
              std::initializer_list<HelpKey> keys) {
    panel(c, c.bounds(), ui(), 22);
    c.roundRect({16, 10, c.width() - 32.0f, 46}, 16,
                Paint::vertical(10, 56, rgb(255, 220, 100), rgb(220, 140, 30)), kOutline, 3);
    label(c, {20, 12, c.width() - 40.0f, 42}, heading, 30, kWhite, Align::Center, Face::Display, 3);
    c.roundRect({20, 68, 200, 200}, 16, Paint::vertical(68, 268, rgb(40, 60, 100), rgb(14, 20, 40)),
                kOutline, 2);
    c.rect({24, 220, 192, 44}, withAlpha(rgb(90, 70, 50), 200));  // the stage's floor
    TextStyle s = captionStyle(19, kWhite, Align::Left);
    drawText(c, text, {236, 66, c.width() - 256.0f, 156}, s);
    c.roundRect({236, 226, c.width() - 256.0f, 56}, 12, withAlpha(rgb(10, 14, 26), 170));
    // The first key starts 8 pixels inside the dark strip.
    float x = 244;
    for (const HelpKey& k : keys) {
        // Uses the same limit of two characters as keyCap, so the cap widens exactly when its text
        // gets the small size.
        const float w = std::string(k.cap).size() > 2 ? 58.0f : 38.0f;
        keyCap(c, {x, 234, w, 40}, k.cap);
        label(c, {x + w + 4, 234, 70, 36}, k.what, 14, rgb(230, 235, 245), Align::Left,
              Face::SansBold, 1);
        // The step covers the cap, a gap of 4, the label's 70 and 2 more: after "A D" at 244 the
        // next key starts at 244 + 58 + 76 = 378.
        x += w + 76;
    }
    label(c, {20, 290, c.width() - 40.0f, 24}, "Tap anywhere to close", 15, rgb(200, 210, 230),
          Align::Center, Face::SansBold, 1);
}

// Draws back to front: backdrop, figures, caption strip, frame. n must lie between 1 and 6, since
// it indexes the captions without a check.
void comicPanel(Canvas& c, int n) {
    // The backdrop is painted at 800 by 480 and then fitted into the panel, which at 400 by 240
    // has the same proportions. The figures are drawn straight onto the panel afterwards, so their
    // coordinates are panel pixels.
    Canvas scene(800, 480);
    // Panels 1 to 3 share backdrop 0, panel 4 takes 5, and panels 5 and 6 take 2.
    drawBackdrop(scene, n <= 3 ? 0 : n == 4 ? 5 : 2);
    c.blitFit(scene.image(), c.bounds());
    switch (n) {
        case 2:  // the monsters come out of the dark
            // Four different monsters stand 85 pixels apart, at 70, 155, 240 and 325. Each is a
            // quarter of a phase further on than the one before, so they do not walk in step.
            for (int k = 0; k < 4; ++k)
                drawFigure(c, armature::monsterFigure(k), "walk", 0.25f * k, 70.0f + 85 * k, 204,
                           110);
            break;
        case 3:  // and take the streets
            drawFigure(c, armature::monsterFigure(2), "attack", 0.4f, 110, 204, 120);
            drawFigure(c, armature::monsterFigure(1), "walk", 0.1f, 230, 204, 110);
            drawFigure(c, armature::monsterFigure(3), "walk", 0.6f, 320, 204, 110);
            break;
        case 4:
            drawFigure(c, armature::heroFigure(1), "idle", 0.0f, 110, 206, 140);
            // Drawn larger and 4 pixels lower than the other two, so the middle hero seems to
            // stand nearest.
            drawFigure(c, armature::heroFigure(0), "idle", 0.3f, 205, 210, 155);
            drawFigure(c, armature::heroFigure(2), "idle", 0.6f, 300, 206, 140);
            break;
        // The braces give hull its own scope; without them the later case labels would jump past
        // its initialization, which does not compile.
        case 5: {  // the transport plane over the drop zone, a hero already under canopy
            const Color4B hull = rgb(110, 122, 110);
            // The fin comes before the hull so that the hull covers its lower edge.
            c.polygon({{60, 70}, {96, 40}, {110, 42}, {104, 74}}, darken(hull, 0.2f), kOutline,
                      3);  // tail fin
            c.ellipse(190, 78, 130, 24, hull, kOutline, 3);
            c.polygon({{150, 80}, {250, 80}, {205, 128}, {170, 128}}, darken(hull, 0.15f), kOutline,
                      3);                                                 // wing
            c.ellipse(300, 72, 22, 12, rgb(160, 210, 240), kOutline, 2);  // cockpit
            c.rect({322, 56, 6, 44}, rgb(60, 60, 60), kOutline, 1);       // propeller
            for (int k = 0; k < 3; ++k)
                c.circle(140.0f + 40 * k, 74, 6, rgb(200, 220, 200), kOutline, 2);
            c.ellipse(320, 128, 30, 14, rgb(240, 90, 80), kOutline, 2);  // canopy
            // The two cords run from the canopy's sides, 294 and 346, in to the hero's shoulders
            // at 318 and 322.
            c.line({294, 130}, {318, 160}, 1.5f, kOutline);
            c.line({346, 130}, {322, 160}, 1.5f, kOutline);
            c.roundRect({312, 156, 16, 24}, 6, rgb(60, 110, 220), kOutline, 2);
            c.circle(320, 152, 7, rgb(250, 206, 164), kOutline, 2);
            break;
        }
        case 6:
            drawFigure(c, armature::heroFigure(0), "run", 0.3f, 200, 206, 160);
            break;
        // Panel 1 ends up here: its picture is the empty city, with no figures.
        default:
            break;
    }
    static const char* const captions[6] = {"The city was quiet...",
                                            "...until the monsters came.",
                                            "They took street after street.",
                                            "Three heroes answered the call.",
                                            "Drop zone ahead!",
                                            "Take the city back!"};
    // The figures stand at y = 204 or lower, so this strip, starting at 196 and painted after
    // them, hides their feet and they seem to rise from behind it.
    c.rect({0, 196, 400, 44}, withAlpha(rgb(250, 246, 230), 235));
    TextStyle s = captionStyle(22, rgb(30, 30, 40));
    // Dark letters on the pale strip are readable without the outline that the caption style would
    // add.
    s.outlineWidth = 0;
    drawText(c, captions[n - 1], {8, 198, 384, 40}, s);
    // The frame goes last so that neither the figures nor the strip can cover it. Its fill is
    // clear, which leaves the picture visible.
    c.rect(c.bounds(), kClear, kOutline, 4);
}

// The main menu's buttons: a round face with an icon and a caption under it.
void menuButton(Plan& plan, const std::string& name, const std::string& caption, Palette p,
                IconFn icon) {
    // Pass 0 plans the button at rest and pass 1 the pressed one; "shop" becomes ui/menu/shop.png
    // and ui/menu/shop_pressed.png.
    for (int down = 0; down < 2; ++down) {
        // Capturing by value copies the caption's string itself although the parameter is a
        // reference, so the drawing does not rely on the caller's string staying alive.
        plan.picture(
            "ui/menu/" + name + (down ? "_pressed.png" : ".png"), 108, 118, [=](Canvas& c) {
                // The icon is placed from the box that roundButton returns, so it stays on the
                // face in both states, while the caption chip below has fixed coordinates.
                const Box face = roundButton(c, 54, 46, 42, p, down);
                icon(c, face.inset(10));
                c.roundRect({4, 90, 100, 26}, 13, withAlpha(rgb(10, 14, 26), 200));
                label(c, {6, 91, 96, 24}, caption, 15, kWhite, Align::Center, Face::Display, 1);
            });
    }
}

void addFrontDoor(Plan& plan) {
    // ---- the main menu ----------------------------------------------------------------------
    for (int down = 0; down < 2; ++down) {
        plan.picture(down ? "ui/menu/start_pressed.png" : "ui/menu/start.png", 136, 136,
                     [down](Canvas& c) {
                         const Box face = roundButton(c, 68, 66, 62, green(), down);
                         // The triangle reaches from 20 left to 24 right of cx, which puts its
                         // centre of mass about 5 pixels to the left; moving cx by 4 brings that
                         // point close to the middle of the face.
                         const float cx = face.cx() + 4;
                         // Raised by 14 to make room for the word: the triangle ends at cy + 24
                         // and the label begins at cy + 26.
                         const float cy = face.cy() - 14;
                         c.polygon({{cx - 20, cy - 24}, {cx - 20, cy + 24}, {cx + 24, cy}}, kWhite,
                                   kOutline, 3);
                         label(c, {face.x, cy + 26, face.w, 32}, "PLAY", 26, kWhite, Align::Center,
                               Face::Display, 2);
                     });
    }
    menuButton(plan, "shop", "SHOP", orange(), [](Canvas& c, Box b) { coinStack(c, b); });
    menuButton(plan, "rank", "RANKS", blue(), [](Canvas& c, Box b) { trophy(c, b); });
    menuButton(plan, "achieve", "AWARDS", purple(), [](Canvas& c, Box b) { medal(c, b); });
    menuButton(plan, "more", "MORE", green(), [](Canvas& c, Box b) {
        // The dots sit at 20, 50 and 80 percent of the icon box, so they stay even at other box
        // widths.
        for (int k = 0; k < 3; ++k)
            c.circle(b.x + b.w * (0.2f + 0.3f * k), b.cy(), 6, kWhite, kOutline, 2);
    });
    for (int down = 0; down < 2; ++down) {
        plan.picture(down ? "ui/menu/exit_pressed.png" : "ui/menu/exit.png", 64, 64,
                     [down](Canvas& c) {
                         const Box face = roundButton(c, 32, 31, 28, red(), down);
                         // An open door: the frame is 24 narrower than the face but starts only 10
                         // in, which leaves the right side free for the arrow that leads out of
                         // it.
                         c.roundRect({face.x + 10, face.y + 8, face.w - 24, face.h - 16}, 3, kClear,
                                     kWhite, 3);
                         arrow(c, {face.cx() - 2, face.cy() - 8, 20, 16}, 0, kWhite);
                     });
    }
    // The three heroes of the game, as their armatures stand in a level.
    plan.picture("ui/menu/heroes.png", 380, 250, [](Canvas& c) {
        // Light and ground shadow come first so that the heroes stand on top of them.
        glow(c, 190, 130, 150, rgb(255, 220, 140, 110));
        c.ellipse(190, 242, 170, 8, withAlpha(rgb(0, 0, 0), 90));
        drawFigure(c, armature::heroFigure(1), "idle", 0.0f, 78, 240, 190);
        drawFigure(c, armature::heroFigure(2), "idle", 0.3f, 302, 240, 190);
        // Drawn last, taller and 4 pixels lower, so this hero overlaps the two at the sides. The
        // phases differ so that the three do not hold the same pose.
        drawFigure(c, armature::heroFigure(0), "idle", 0.6f, 190, 244, 215);
    });
    plan.picture("ui/menu/road.png", 800, 90, [](Canvas& c) {
        c.rect({0, 20, 800, 70}, Paint::vertical(20, 90, rgb(60, 58, 66), rgb(28, 26, 32)));
        c.rect({0, 14, 800, 8}, rgb(150, 150, 160));
        // Lane marks repeat every 82 pixels, 46 painted and 36 left open; the tenth starts at 758
        // and carries the line to the right edge.
        for (int k = 0; k < 10; ++k) c.rect({20.0f + k * 82, 52, 46, 6}, rgb(240, 210, 90));
    });

    plan.picture("ui/menu/wheel.png", 560, 330, [](Canvas& c) {
        titledPanel(c, {0, 18, 560, 312}, "DAILY PRIZE", orange());
    });

    // ---- the intro comic ----------------------------------------------------------------------
    plan.picture("ui/comic/page.png", 800, 480, [](Canvas& c) {
        c.rect(c.bounds(), Paint::vertical(0, 480, rgb(250, 240, 214), rgb(230, 214, 180)));
        for (int y = 6; y < 480; y += 14) {
            // Shifts every second row by half the spacing of 14: the row at y = 6 starts at x = 4,
            // the one at y = 20 at x = 11, which gives a printed dot pattern.
            for (int x = (y / 14) % 2 * 7 + 4; x < 800; x += 14)
                c.circle(x, y, 1.6f, withAlpha(rgb(200, 150, 90), 90));
        }
    });
    plan.picture("ui/comic/boom.png", 180, 120, [](Canvas& c) {
        c.polygon(starPoints(90, 60, 86, 50, 12, 8), rgb(255, 220, 60), kOutline, 3);
        label(c, {20, 36, 140, 48}, "GRRR!", 30, rgb(230, 40, 40), Align::Center, Face::Display, 2);
    });
    plan.picture("ui/comic/go.png", 200, 120, [](Canvas& c) {
        c.polygon(starPoints(100, 60, 96, 54, 14, 0), rgb(120, 220, 255), kOutline, 3);
        label(c, {20, 36, 160, 48}, "GO!", 40, kWhite, Align::Center, Face::Display, 3);
    });

    // ---- the help screen ----------------------------------------------------------------------
    plan.picture("ui/help/back.png", 740, 320, [](Canvas& c) {
        c.roundRect(c.bounds().inset(2), 20, withAlpha(rgb(10, 14, 26), 235), kOutline, 2);
        label(c, {20, 12, 700, 44}, "HOW TO PLAY", 32, kGold, Align::Center, Face::Display, 3);
    });
    struct Topic {
        const char* caption;
        Palette (*palette)();
        IconFn icon;
    };
    // The position decides the file number, so the first entry becomes topic1 and belongs to the
    // page ui/help/1.png. Reordering the list means reordering the pages below as well.
    const Topic topics[6] = {
        {"CONTROLS", blue, [](Canvas& c, Box b) { arrow(c, b, 0, kWhite); }},
        {"WEAPONS", red, [](Canvas& c, Box b) { weapon(c, b, 7); }},
        {"ITEMS", green, [](Canvas& c, Box b) { healBox(c, b); }},
        {"GOALS", orange, [](Canvas& c, Box b) { star(c, b, true); }},
        {"BOSSES", purple, [](Canvas& c, Box b) { skull(c, b); }},
        {"SKILLS", blue, [](Canvas& c, Box b) { bolt(c, b); }},
    };
    // The palette functions are called here, while the buttons are being planned.
    for (int t = 0; t < 6; ++t) {
        buttonPair(plan, "ui/help/topic" + std::to_string(t + 1) + ".png",
                   "ui/help/topic" + std::to_string(t + 1) + "_pressed.png", 200, 64,
                   topics[t].caption, topics[t].palette(), topics[t].icon);
    }
    plan.picture("ui/help/1.png", 600, 320, [](Canvas& c) {
        helpPage(c, "Controls",
                 "Hold the arrow pads to run. Tap jump to leap; tap it again in the air to jump "
                 "twice. The pause button stops the fight.",
                 {{"A D", "run"}, {"W", "jump"}, {"P", "pause"}});
    });
    plan.picture("ui/help/2.png", 600, 320, [](Canvas& c) {
        helpPage(c, "Weapons",
                 "The attack pad swings your blade or fires your gun; hold it for a burst. Turn "
                 "the dial to swap weapons. Guns use ammunition.",
                 {{"J", "attack"}, {"Q", "swap"}, {"K", "grenade"}});
    });
    plan.picture("ui/help/3.png", 600, 320, [](Canvas& c) {
        helpPage(c, "Items",
                 "Monsters and crates drop coins, medals, ammunition, grenades and heal boxes. "
                 "Walk over them to pick them up.",
                 {{"H", "heal box"}});
    });
    plan.picture("ui/help/4.png", 600, 320, [](Canvas& c) {
        helpPage(c, "Goals",
                 "Reach the end, beat the clock, protect the captive or defeat the boss. Each "
                 "stage has three star goals; stars open new stages.",
                 {{"A D", "run"}, {"W", "jump"}});
    });
    plan.picture("ui/help/5.png", 600, 320, [](Canvas& c) {
        helpPage(c, "Bosses",
                 "The last stage of every chapter holds a boss. Heed the warning, dodge its "
                 "charge and strike back. A beaten boss drops a crate of rewards.",
                 {{"W", "dodge"}, {"J", "strike"}});
    });
    plan.picture("ui/help/6.png", 600, 320, [](Canvas& c) {
        helpPage(c, "Skills",
                 "Every kill fills the skill gauge. When it glows, tap the skill pad: each hero "
                 "has a strike of their own that hits the whole screen.",
                 {{"L", "skill"}, {"K", "grenade"}});
    });
    // The pieces that move on each page's stage.
    plan.picture("ui/help/anim1.png", 90, 120, [](Canvas& c) {
        // A resting height of 108 on a canvas of 120 leaves some room for a running pose that
        // differs from the rest pose.
        drawFigure(c, armature::heroFigure(0), "run", 0.25f, 45, 118, 108);
    });
    plan.picture("ui/help/anim2.png", 150, 80, [](Canvas& c) { weapon(c, {4, 10, 142, 60}, 7); });
    plan.picture("ui/help/anim3.png", 80, 80, [](Canvas& c) { coin(c, c.bounds().inset(6)); });
    plan.picture("ui/help/anim4.png", 80, 80,
                 [](Canvas& c) { star(c, c.bounds().inset(4), true); });
    plan.picture("ui/help/anim5.png", 150, 150, [](Canvas& c) {
        // The red glow has to be painted before the boss, or it would tint the figure instead of
        // lighting it from behind.
        glow(c, 75, 80, 72, rgb(255, 80, 80, 130));
        drawFigure(c, armature::monsterFigure(5), "idle", 0.0f, 75, 146, 132);
    });
    plan.picture("ui/help/anim6.png", 110, 130, [](Canvas& c) {
        glow(c, 55, 65, 54, rgb(120, 200, 255, 160));
        bolt(c, c.bounds().inset(12));
    });
    plan.picture("ui/help/monster.png", 70, 100, [](Canvas& c) {
        drawFigure(c, armature::monsterFigure(0), "idle", 0.0f, 35, 98, 92);
    });
}

}  // namespace

// Plans the kit in groups: buttons in each colour, panels, the menu backdrop, the comic, hero
// select and the wheel, and last the main menu, comic extras and help pages through addFrontDoor.
void addSceneKit(Plan& plan) {
    for (const Colour& colour : kColours) {
        // Worked out once per colour and then copied into the drawing functions, so they hold no
        // reference to the loop's variables.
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
        // A shade over the finished backdrop, clear at the top and growing to alpha 150 at the
        // bottom, so the scenery darkens towards the ground.
        c.rect({0, 0, 800, 480}, Paint::vertical(0, 480, rgb(0, 0, 0, 0), rgb(0, 0, 20, 150)));
    });
    // The range matches the six captions in comicPanel; a seventh panel needs a caption there
    // first.
    for (int n = 1; n <= 6; ++n) {
        plan.picture("ui/comic/" + std::to_string(n) + ".png", 400, 240,
                     [n](Canvas& c) { comicPanel(c, n); });
    }
    // ---- the hero select ----------------------------------------------------------------------
    plan.picture("ui/hero/back.png", 800, 480, [](Canvas& c) {
        drawBackdrop(c, 3);
        c.rect({0, 0, 800, 480}, Paint::vertical(0, 480, rgb(0, 0, 20, 120), rgb(0, 0, 10, 200)));
        // The centres are 280 apart and symmetrical about the middle of the 800-pixel screen.
        for (float x : {120.0f, 400.0f, 680.0f}) {
            glow(c, x, 300, 170, rgb(120, 200, 255, 60));
            c.ellipse(x, 432, 120, 22, rgb(40, 44, 60), kOutline, 3);
            // The lighter ellipse is smaller and 6 pixels higher than the dark one, so the pair
            // looks like the top and side of a thick disc.
            c.ellipse(x, 426, 104, 15, rgb(90, 100, 130));
        }
    });
    // Heroes 0 and 1 become 1.png and 2.png, with phases 0.2 and 0.6 so that their poses differ.
    for (int hero = 0; hero < 2; ++hero) {
        plan.picture("ui/hero/" + std::to_string(hero + 1) + ".png", 230, 320, [hero](Canvas& c) {
            drawFigure(c, armature::heroFigure(hero), "idle", 0.2f + 0.4f * hero, 115, 312, 290);
        });
    }
    // Has the same 230 by 320 size as the hero pictures, so it can be laid over one without any
    // scaling.
    plan.picture("ui/hero/lock.png", 230, 320, [](Canvas& c) {
        c.roundRect({6, 6, 218, 308}, 24, withAlpha(rgb(10, 10, 20), 150));
        lock(c, {75, 110, 80, 90});
    });
    plan.picture("ui/hero/plate.png", 200, 44, [](Canvas& c) {
        c.roundRect({2, 2, 196, 40}, 20, withAlpha(rgb(10, 14, 26), 200), kGold, 3);
    });
    // ---- the daily wheel ----------------------------------------------------------------------
    plan.picture("ui/wheel/board.png", 580, 470, [](Canvas& c) {
        panel(c, {2, 2, 576, 466}, orange(), 22);
    });
    plan.picture("ui/wheel/days.png", 200, 470, [](Canvas& c) {
        panel(c, {2, 2, 196, 466}, ui(), 20);
        label(c, {10, 228, 180, 30}, "LOGIN GIFT", 20, kGold, Align::Center, Face::Display, 2);
    });
    plan.picture("ui/wheel/day.png", 40, 40, [](Canvas& c) { star(c, c.bounds().inset(2), true); });
    for (int down = 0; down < 2; ++down) {
        plan.picture(
            down ? "ui/wheel/spin_pressed.png" : "ui/wheel/spin.png", 150, 62, [down](Canvas& c) {
                // Pressing moves the plate down by 2 and swaps the dark fill for a pale one. Its
                // lower edge then lies at 3 + 58 = 61, still inside the 62-pixel picture.
                c.roundRect({1, 1 + 2.0f * down, 148, 58}, 18,
                            withAlpha(down ? rgb(255, 240, 160) : rgb(40, 12, 12), 200), kGold, 3);
            });
    }
    addFrontDoor(plan);
}

}  // namespace assetgen
