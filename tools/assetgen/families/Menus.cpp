// The main menu and its panels (tu7/: achievement board, more panel, settings, leaderboard, exit
// dialog), the title (tu12/), the daily prize wheel (tu16/) and prize pop-up (tu17/), the result
// screen's offers (tu18/), the revival panel (sell/), the share panel (share/) and the logo.
#include <cmath>

#include "tools/assetgen/families/Common.h"
#include "tools/assetgen/families/Content.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

using namespace art;

// Supplies the plan with the menu, prize, offer, revival and share pictures, each as an output
// path, a pixel size and a callback that paints on a canvas. The callbacks capture loop values and
// arguments by copy, so they don't depend on the locals of addMenuPictures, and none reads a
// picture made by another. Within a callback the order of calls is the stacking order: grounds
// first, then symbols and text. Coordinates count from the top left with y growing downward. The
// achievement icons combine a family's symbol with a tier's tone from a six-colour table, whose
// index is clamped so that out-of-range tiers reuse the nearest end.
Color4B tierColor(int tier) {
    static const Color4B tiers[6] = {rgb(200, 130, 70),  rgb(190, 200, 210), rgb(250, 200, 60),
                                     rgb(140, 230, 230), rgb(170, 120, 255), rgb(255, 90, 110)};
    return tiers[std::clamp(tier, 0, 5)];
}

// Paints one badge from a zero-based index: the content tables split it into a family, which
// selects the symbol, and a tier, which selects the tone and the numeral. A family without its own
// case gets a multiplier as text.
void achievementIcon(Canvas& c, int index) {
    const int family = content::achievementFamily(index);
    const int tier = content::achievementTier(index);
    const Color4B tone = tierColor(tier);
    // The gradient runs from 3 to 77, the top and bottom of a circle of radius 37 around 40.
    // Moving or resizing the circle means changing these limits too.
    c.circle(40, 40, 37, Paint::vertical(3, 77, lighten(tone, 0.3f), darken(tone, 0.35f)), kOutline,
             3);
    // The smaller dark disc leaves a ring eight pixels wide in the tier's tone and gives the
    // symbol a dark ground.
    c.circle(40, 40, 29, rgb(30, 34, 50));
    const Box b{17, 17, 46, 46};
    switch (family) {
        case 0:
            weapon(c, b, 2);
            break;
        case 1:
            weapon(c, b, 3);
            break;
        case 2:
            grenade(c, b);
            break;
        case 3:
            coinStack(c, b);
            break;
        case 4:
            heart(c, b);
            break;
        case 5:
            weapon(c, b, 3);
            // This family shares its weapon with case 1; the red stroke across it tells the two
            // apart.
            c.line({22, 22}, {58, 58}, 5, rgb(230, 40, 40));
            break;
        case 6:
            label(c, b, "NOVA", 16, rgb(255, 150, 190), Align::Center, Face::Display, 2);
            break;
        case 7:
            robotHead(c, b, rgb(90, 150, 220));
            break;
        case 8:
            star(c, b, true);
            break;
        case 9:
            skull(c, b);
            break;
        case 10:
            // Cases 10 to 12 use the same bolt, so the colour alone separates them.
            bolt(c, b, rgb(120, 180, 255));
            break;
        case 11:
            bolt(c, b, rgb(255, 120, 180));
            break;
        case 12:
            bolt(c, b, rgb(90, 230, 200));
            break;
        case 13:
            medal(c, b);
            break;
        default:
            // Tier 0 reads x3 and later tiers count in tens: tier 1 gives x10, tier 2 gives x20.
            label(c, b, "x" + std::to_string(content::achievementTier(index) == 0 ? 3 : 10 * tier),
                  18, kGold, Align::Center, Face::Display, 2);
    }
    static const char* const roman[6] = {"I", "II", "III", "IV", "V", "VI"};
    c.circle(64, 64, 13, tone, kOutline, 2);
    // Tier 0 shows I, and tiers from 5 up show VI. Only the upper end is limited here, so the tier
    // must not be negative, although tierColor would accept that.
    label(c, {51, 53, 26, 22}, roman[std::min(tier, 5)], 13, kWhite, Align::Center, Face::Display,
          1);
}

// Registers a picture that is one button from edge to edge. The capture by value gives the
// callback its own copies of the text and palette, so callers may pass temporaries.
void smallButton(Plan& plan, const std::string& path, int w, int h, const std::string& text,
                 Palette p, bool pressed = false) {
    plan.picture(path, w, h, [=](Canvas& c) { button(c, c.bounds(), text, p, pressed); });
}

// Registers both states of a tab with the same size and text, so exchanging the pictures does not
// move anything. The state shows in the colour alone, blue or orange; the pressed look is not
// used.
void tab(Plan& plan, const std::string& released, const std::string& selected,
         const std::string& text, int w = 150, int h = 52) {
    smallButton(plan, released, w, h, text, blue());
    smallButton(plan, selected, w, h, text, orange());
}

}  // namespace

// The sections below are independent of each other and only add entries to the plan, so they can
// be reordered. A path and its size belong together: the numbers inside a callback are laid out
// for exactly that size.
void addMenuPictures(Plan& plan) {
    // ---- the logo -------------------------------------------------------------------------
    plan.picture("wexlin.png", 420, 220, [](Canvas& c) {
        // The gradient limits 6 and 186 are the star's centre height 96 minus and plus its radius
        // 90. The star comes first so that the title covers it.
        c.polygon(starPoints(210, 96, 90, 60, 10, 0),
                  Paint::vertical(6, 186, rgb(255, 200, 80), rgb(220, 90, 30)), kOutline, 3);
        title(c, {0, 60, 420, 80}, "QORVADEN", 64);
        label(c, {0, 160, 420, 40}, "a side-scrolling action game", 22, rgb(60, 70, 100),
              Align::Center, Face::SansBold, 0);
    });

    // ---- achievement board ------------------------------------------------------------------
    // The board's ground fills the frame's window.
    plan.picture("tu7/di.png", 640, 440, [](Canvas& c) {
        c.roundRect(c.bounds().inset(2), 20, withAlpha(rgb(14, 18, 32), 220));
    });
    plan.picture("tu7/waikuang.png", 660, 480, [](Canvas& c) {
        // A ring instead of a filled shape keeps the middle clear for the ground behind it. Its
        // rectangle is 640 x 440, the size of tu7/di.png.
        c.shape(sdf::ring(sdf::roundRect(10, 30, 640, 440, 26), 14), c.bounds(),
                Paint::vertical(0, 480, rgb(110, 130, 180), rgb(40, 50, 80)), kOutline, 3);
        // The strip spans y 4 to 52 and so crosses the ring's upper edge at y 30; it is painted
        // later to lie on top of it.
        const Box strip{200, 4, 260, 48};
        c.roundRect(strip, 24, Paint::vertical(4, 52, rgb(255, 220, 100), rgb(220, 140, 30)),
                    kOutline, 3);
        label(c, strip.inset(4), "ACHIEVEMENTS", 28, kWhite, Align::Center, Face::Display, 2);
    });
    plan.picture("tu7/achiveboard.png", 570, 100, [](Canvas& c) {
        panel(c, c.bounds(), ui(), 18, 3);
        // The dark spot is 80 pixels across, as wide as the icon pictures registered below.
        c.circle(55, 50, 40, withAlpha(rgb(10, 12, 24), 150));
    });
    // File numbers start at 1 while the index starts at 0: index 0 becomes 1.png and index 58
    // becomes 59.png.
    for (int i = 0; i < 59; ++i) {
        plan.picture("tu7/tubiao/" + std::to_string(i + 1) + ".png", 80, 80,
                     [i](Canvas& c) { achievementIcon(c, i); });
    }
    iconPicture(
        plan, "tu7/xunzhang.png", 36, 42, [](Canvas& c, Box b) { medal(c, b); }, 1);
    plan.picture("tu7/xie.png", 12, 16, [](Canvas& c) { c.line({10, 2}, {2, 14}, 2.5f, kWhite); });
    plan.picture("tu7/jindi2.png", 150, 16, [](Canvas& c) {
        c.roundRect({0, 0, 150, 16}, 8, rgb(16, 18, 30), kOutline, 2);
    });
    plan.picture("tu7/jindu1.png", 148, 14, [](Canvas& c) {
        // The visible fill is 146 x 12, so when centred on the 150 x 16 track above it leaves two
        // pixels of the track on each side. Keep both sizes in step.
        c.roundRect({1, 1, 146, 12}, 6,
                    Paint::vertical(1, 13, rgb(140, 240, 120), rgb(40, 160, 50)));
    });
    // The status of a row sits right of the reward's medal and number: 90 points wide.
    plan.picture("tu7/yilingqu.png", 90, 52, [](Canvas& c) {
        // The clear fill leaves only the green border, so a claimed row shows its own ground
        // through the badge and does not look like a button.
        c.roundRect({3, 6, 84, 40}, 16, kClear, rgb(120, 200, 120), 4);
        label(c, {6, 8, 78, 36}, "CLAIMED", 16, rgb(150, 240, 150), Align::Center, Face::Display,
              2);
    });
    // Both states have the same size and text, so pressing the button does not shift the row.
    smallButton(plan, "tu7/weilingqu.png", 90, 52, "CLAIM", green());
    smallButton(plan, "tu7/weilingqu2.png", 90, 52, "CLAIM", green(), true);
    plan.picture("tu7/weidacheng.png", 90, 52, [](Canvas& c) {
        c.roundRect({3, 6, 84, 40}, 16, withAlpha(rgb(60, 60, 70), 200), kOutline, 2);
        // The longer text gets size 13 instead of 16 to fit the same 78-pixel box as CLAIMED.
        label(c, {6, 8, 78, 36}, "IN PROGRESS", 13, rgb(200, 200, 210), Align::Center,
              Face::Display, 1);
    });
    smallButton(plan, "tu7/xianshikelingqu.png", 170, 52, "SHOW CLAIMABLE", blue());
    smallButton(plan, "tu7/xianshiquanbu.png", 170, 52, "SHOW ALL", blue());
    plan.picture("tu7/wu.png", 420, 80, [](Canvas& c) {
        panel(c, c.bounds(), ui(), 20);
        label(c, {14, 8, 392, 64}, "Nothing to claim yet. Keep playing!", 24);
    });
    plan.sequence("tu7/shou", 2, 171, 62, [](Canvas& c, int i, int) {
        // The hand is painted on a canvas of its own and then copied, so one offset moves it as a
        // whole. Its canvas covers x 4 to 52 in the first frame and 12 to 60 in the second, while
        // the text stays put.
        Canvas h(48, 62);
        hand(h, h.bounds());
        c.blit(h.image(), 4.0f + i * 8, 0);
        label(c, {56, 10, 112, 42}, "Pick a topic", 20);
    });
    plan.sequence("tu7/jiangli/", 3, 117, 59, [](Canvas& c, int i, int) {
        // From frame to frame the ring grows from 3 to 5 to 7 and its alpha from 120 to 180 to
        // 240. A fourth frame would ask for 300, beyond the 255 of a colour channel, so more
        // frames need a smaller step.
        c.shape(sdf::ring(sdf::roundRect(3, 3, 111, 53, 22), 3 + 2.0f * i), c.bounds(),
                withAlpha(rgb(255, 240, 150), 120 + 60 * i));
        // The sparkle travels to the right with the frames, at x 20, 58 and 96.
        sparkle(c, 20.0f + 38 * i, 12, 9, i / 2.0f);
    });
    plan.picture("tu7/jiangli/di.png", 120, 90, [](Canvas& c) {
        panel(c, c.bounds(), orange(), 18);
        trophy(c, {34, 8, 52, 50});
        label(c, {6, 58, 108, 26}, "REWARDS", 18, kWhite, Align::Center, Face::Display, 2);
    });

    // ---- more panel, settings and about ------------------------------------------------------
    // The tabs sit on the strip at the bottom (their centres 63 points above the lower edge);
    // the help and settings pages cover the upper part, which carries the about text.
    plan.picture("tu7/about.png", 760, 420, [](Canvas& c) {
        panel(c, {0, 0, 760, 420}, ui(), 24);
        c.roundRect({20, 20, 720, 300}, 18, withAlpha(rgb(10, 14, 26), 170));
        title(c, {40, 40, 680, 70}, "QORVADEN", 54);
        // The adjacent literals join into one string, and the double line break starts a new
        // paragraph. The box ends at y 270, ten pixels above the version line, so a longer text
        // needs a smaller size or more room.
        label(c, {60, 120, 640, 150},
              "Five chapters of monsters stand between you and the city. Pick a hero, grab a "
              "blade and a gun, and take the streets back stage by stage.\n\nEvery picture, sound "
              "and map of this game was made by its own resource generator.",
              19);
        label(c, {40, 280, 680, 30}, "Version 1.0", 16, rgb(190, 200, 220), Align::Center,
              Face::SansBold, 1);
        // The strip lies below the dark text area, which ends at y 320, so pages covering the
        // upper part leave it visible.
        c.roundRect({112, 328, 622, 60}, 22, withAlpha(rgb(10, 14, 26), 120));
    });
    tab(plan, "tu7/help1.png", "tu7/help2.png", "HELP");
    tab(plan, "tu7/shezhi.png", "tu7/shezhi2.png", "SETTINGS");
    tab(plan, "tu7/about1.png", "tu7/about2.png", "ABOUT");
    // Rows 60 and 220 points above the lower edge: the sound switch, the name and its button.
    plan.picture("tu7/ying.png", 660, 300, [](Canvas& c) {
        c.roundRect(c.bounds().inset(2), 18, rgb(16, 22, 40), kOutline, 2);
        label(c, {0, 150, 660, 30}, "Your name shows on the leaderboard.", 17, rgb(190, 200, 225),
              Align::Center, Face::SansBold, 1);
        c.rect({30, 190, 600, 3}, withAlpha(rgb(120, 140, 190), 160));
        // The symbol's centre is at y 240 of 300, which gives the 60 points above the lower edge;
        // the name field's centre at y 80 gives the 220. Moving a row here breaks its match with
        // the controls placed by those distances.
        speaker(c, {22, 216, 48, 48}, true);
        label(c, {78, 214, 150, 36}, "Sound", 26, kWhite, Align::Left, Face::Display, 2);
        label(c, {78, 250, 150, 22}, "music and effects", 14, rgb(190, 200, 225), Align::Left,
              Face::SansBold, 1);
        label(c, {16, 60, 112, 40}, "Name", 24, kWhite, Align::Left, Face::Display, 2);
        c.roundRect({246, 54, 396, 52}, 12, withAlpha(rgb(250, 250, 255), 36), kOutline, 2);
        // The heading bar is painted after the ground and covers its upper 46 rows, so row
        // contents have to start below that.
        c.roundRect({0, 0, 660, 46}, 18,
                    Paint::vertical(0, 46, rgb(255, 220, 100), rgb(220, 140, 30)), kOutline, 3);
        label(c, {0, 4, 660, 38}, "SETTINGS", 26, kWhite, Align::Center, Face::Display, 2);
    });
    smallButton(plan, "tu7/guan.png", 120, 50, "OFF", grey());
    smallButton(plan, "tu7/kai.png", 120, 50, "ON", green());
    smallButton(plan, "tu7/xiugai.png", 120, 50, "RENAME", blue());

    // ---- leaderboard ---------------------------------------------------------------------------
    // The tabs stand on the panel's upper edge; the list, the rows and the own standing sit
    // right of a trophy column.
    plan.picture("tu7/help.png", 760, 420, [](Canvas& c) {
        panel(c, {0, 20, 760, 400}, ui(), 24);
        // The trophy and both captions share the centre x 60, and the column ends at x 112.
        trophy(c, {22, 150, 76, 72});
        label(c, {8, 228, 104, 30}, "TOP", 26, kGold, Align::Center, Face::Display, 2);
        label(c, {8, 258, 104, 24}, "PLAYERS", 16, kWhite, Align::Center, Face::Display, 1);
    });
    // Its lowest 16 rows stay clear: the picture stands on the panel's lower edge.
    plan.picture("tu7/paihangbang/di.png", 590, 370, [](Canvas& c) {
        c.roundRect({2, 2, 586, 352}, 16, withAlpha(rgb(10, 14, 26), 200));
    });
    plan.picture("tu7/paihangbang/zhongkuang.png", 520, 46, [](Canvas& c) {
        c.roundRect({2, 2, 516, 42}, 18,
                    Paint::vertical(2, 44, rgb(200, 150, 60), rgb(120, 80, 30)), kOutline, 3);
    });
    plan.picture("tu7/paihangbang/xiaokuang.png", 496, 50, [](Canvas& c) {
        c.roundRect({2, 2, 492, 46}, 16, withAlpha(rgb(60, 80, 130), 200), kOutline, 2);
    });
    const char* const tabs[4][2] = {{"gaofu", "RICHEST"},
                                    {"chengjiu", "ACHIEVERS"},
                                    {"jiangshi", "SLAYERS"},
                                    {"xingxing", "STARS"}};
    for (const auto& t : tabs) {
        // The first name of a pair is the file stem, so gaofu yields gaofu.png and gaofu2.png.
        // Four tabs of 124 take 496 pixels side by side; at the default width of 150 they would
        // take 600, more than the 590 of the list's ground.
        tab(plan, std::string("tu7/paihangbang/") + t[0] + ".png",
            std::string("tu7/paihangbang/") + t[0] + "2.png", t[1], 124, 46);
    }
    for (int rank = 1; rank <= 3; ++rank) {
        plan.picture("tu7/paihangbang/" + std::to_string(rank) + ".png", 44, 44, [rank](Canvas& c) {
            // The last branch takes every rank other than 1 and 2, which within this loop is only
            // 3.
            const Color4B tone = rank == 1   ? rgb(250, 200, 60)
                                 : rank == 2 ? rgb(200, 206, 216)
                                             : rgb(210, 130, 70);
            c.circle(22, 22, 19, Paint::vertical(3, 41, lighten(tone, 0.3f), darken(tone, 0.3f)),
                     kOutline, 2.5f);
            label(c, {8, 8, 28, 28}, std::to_string(rank), 20, kWhite, Align::Center, Face::Display,
                  2);
        });
    }
    plan.picture("tu7/kuai.png", 420, 64, [](Canvas& c) {
        panel(c, c.bounds(), red(), 18);
        label(c, {12, 6, 396, 52}, "Names have 1 to 6 letters, no spaces and no rude words.", 20);
    });

    // ---- exit dialog ---------------------------------------------------------------------------
    plan.picture("tu7/exit/tuichu.png", 430, 220, [](Canvas& c) {
        // The rectangle starts at y 18 and reaches the lower edge, 18 + 202 = 220. The other
        // titledPanel pictures here keep the same 18 rows, so a new picture height has to be
        // carried into the rectangle.
        titledPanel(c, {0, 18, 430, 202}, "LEAVE", ui());
        label(c, {30, 70, 370, 60}, "Do you want to leave the game?", 26);
    });
    smallButton(plan, "tu7/exit/shi.png", 140, 56, "YES", red());
    smallButton(plan, "tu7/exit/shi2.png", 140, 56, "YES", red(), true);
    smallButton(plan, "tu7/exit/fou.png", 140, 56, "NO", green());
    smallButton(plan, "tu7/exit/fou2.png", 140, 56, "NO", green(), true);

    // ---- title and comic
    // -------------------------------------------------------------------------
    plan.sequence("tu12/zi", 6, 432, 143, [](Canvas& c, int i, int n) {
        title(c, {0, 10, 432, 123}, "QORVADEN", 90);
        if (i < n - 1) {  // a shine runs over the title; the last frame is the title at rest
            // With six frames the divisor is 4 and x runs through -60, 75, 210, 345 and 480, so
            // the beam enters at the left edge and is past the right one in the fifth frame. The
            // sequence needs at least three frames, because two would divide by zero.
            const float x = -60 + 540.0f * i / (n - 2);
            // The beam gets its own canvas because painting it straight onto the picture would
            // also colour the clear area around the letters.
            Canvas shine(432, 143);
            shine.shape(sdf::segment({x, 150}, {x + 60, -10}, 14), shine.bounds(),
                        withAlpha(kWhite, 170));
            // The limits repeat the frame size 432 x 143 given to the sequence and must change
            // with it.
            for (int y = 0; y < 143; ++y) {
                for (int xx = 0; xx < 432; ++xx) {
                    const Color4B s = shine.image().pixel(xx, y);
                    // Only pixels that the beam touches and where the title is fairly opaque are
                    // blended, which cuts the beam to the shape of the letters. Each title pixel
                    // is tested before its own blend, so the scan order does not matter.
                    if (s.a && c.image().pixel(xx, y).a > 100) {
                        c.blend(xx, y, s, 1);
                    }
                }
            }
        }
    });
    plan.picture("tu12/dianji1.png", 220, 44, [](Canvas& c) {
        c.roundRect({2, 4, 216, 36}, 18, withAlpha(rgb(10, 10, 20), 170));
        label(c, {8, 6, 204, 32}, "Tap to skip", 22);
    });

    // ---- daily prize wheel
    // -------------------------------------------------------------------------
    // The slot machine: its window is where the strip's clipping layer shows (the window's
    // rectangle 103, 20, 424 x 138 of this picture), the spin button sits on its lower half.
    plan.picture("tu16/zhuanpan/limian.png", 540, 286, [](Canvas& c) {
        c.roundRect({2, 2, 536, 282}, 26,
                    Paint::vertical(2, 284, rgb(150, 46, 46), rgb(60, 16, 16)), kOutline, 4);
        // This frame lies 12 pixels outside the window on all four sides, for example 103 - 91 on
        // the left and 539 - 527 on the right. It has to be painted before the window, which would
        // otherwise be covered.
        c.roundRect({91, 8, 448, 162}, 16, rgb(60, 20, 20), kOutline, 3);
        c.roundRect({103, 20, 424, 138}, 10, rgb(250, 244, 230), kOutline, 2);
        for (int k = 0; k < 9; ++k)
            c.circle(40, 30.0f + k * 28, 7, k % 2 ? rgb(255, 230, 120) : rgb(255, 120, 80),
                     kOutline, 2);
        c.roundRect({24, 180, 492, 92}, 16, rgb(40, 12, 12), kOutline, 2);
    });
    plan.picture("tu16/zhuanpan/pao.png", 390, 60, [](Canvas& c) {
        // Twelve lamps stand 32 pixels apart from x 16 to x 368, in two alternating colours. With
        // a radius of 9 the last one ends at 377, inside the 390 pixels.
        for (int k = 0; k < 12; ++k) {
            c.circle(16.0f + k * 32, 30, 9, k % 2 ? rgb(255, 230, 120) : rgb(255, 120, 80),
                     kOutline, 2);
        }
    });
    for (int k = 1; k <= 2; ++k) {
        plan.picture("tu16/zhuanpan/xuanzhong" + std::to_string(k) + ".png", 108, 102,
                     [k](Canvas& c) {
                         // Both pictures use the same rectangle and differ in ring width and
                         // colour, so exchanging them keeps the marker in place.
                         c.shape(sdf::ring(sdf::roundRect(6, 6, 96, 90, 14), k == 1 ? 8.0f : 6.0f),
                                 c.bounds(), k == 1 ? kGold : rgb(255, 250, 200), kOutline, 2);
                     });
    }
    iconPicture(plan, "tu16/an.png", 40, 40, [](Canvas& c, Box b) { star(c, b, false); });
    iconPicture(plan, "tu16/qian.png", 120, 100, [](Canvas& c, Box b) { coinStack(c, b); });
    plan.picture("tu16/jiangli500.png", 170, 40, [](Canvas& c) {
        label(c, c.bounds(), "500 COINS", 26, kGold, Align::Center, Face::Display, 2);
    });
    iconPicture(plan, "tu16/qiang1.png", 170, 84, [](Canvas& c, Box b) { weapon(c, b, 7); });
    plan.picture("tu16/qiang2.png", 64, 64, [](Canvas& c) {
        c.polygon(starPoints(32, 32, 30, 22, 12, 0), rgb(230, 40, 40), kOutline, 2);
        label(c, {8, 18, 48, 28}, "NEW", 16, kWhite, Align::Center, Face::Display, 1);
    });
    plan.picture("tu16/santian.png", 184, 56, [](Canvas& c) {
        label(c, {0, 0, 184, 28}, "Log in 3 days", 20, kWhite);
        label(c, {0, 28, 184, 28}, "in a row!", 20, kWhite);
    });
    plan.picture("tu16/di.png", 92, 86, [](Canvas& c) {
        c.roundRect({2, 2, 88, 82}, 14,
                    Paint::vertical(2, 84, rgb(255, 250, 240), rgb(220, 210, 190)), kOutline, 3);
    });
    smallButton(plan, "tu16/mianfei.png", 130, 48, "FREE SPIN", green());
    plan.picture("tu16/500.png", 130, 48, [](Canvas& c) {
        // The button is painted without text because a coin and the number take the place of a
        // caption; they must follow it to stay visible.
        button(c, c.bounds(), "", orange(), false);
        coin(c, {10, 8, 28, 28});
        label(c, {40, 6, 84, 32}, "500", 24, kWhite, Align::Center, Face::Display, 2);
    });
    plan.sequence("tu16/san", 2, 92, 89, [](Canvas& c, int i, int) {
        // The two sparkles change places roughly from one side to the other: the larger moves from
        // x 20 to 70 while the smaller moves from 72 to 22.
        sparkle(c, i ? 70.0f : 20.0f, i ? 18.0f : 24.0f, 12, i * 0.5f);
        sparkle(c, i ? 22.0f : 72.0f, i ? 70.0f : 66.0f, 9, 0.3f + i * 0.4f);
    });
    // One number selects the icon and caption for both the small reel picture and the large pop-up
    // picture, so the two always show the same prize. The numbering must agree with drawPrizeIcon
    // and prizeCaption.
    for (int k = 0; k < 36; ++k) {
        plan.picture("tu16/item/" + std::to_string(k) + ".png", 80, 80, [k](Canvas& c) {
            drawPrizeIcon(c, {8, 4, 64, 56}, k);
            label(c, {0, 58, 80, 22}, prizeCaption(k), 13, kWhite, Align::Center, Face::SansBold,
                  2);
        });
        plan.picture("tu17/" + std::to_string(k) + ".png", 260, 120, [k](Canvas& c) {
            drawPrizeIcon(c, {6, 10, 100, 100}, k);
            label(c, {112, 10, 144, 100}, prizeCaption(k), 28, kGold, Align::Left, Face::Display,
                  2);
        });
    }
    plan.picture("tu17/guang.png", 320, 320, [](Canvas& c) {
        // Twelve triangles share the centre, one every 30 degrees. Each spans 0.12 radians to
        // either side of its angle, about 38 pixels at the outer end, which leaves a somewhat
        // wider gap between neighbours. The length of 158 keeps the tips two pixels inside the
        // picture, and the paint fades to clear towards them.
        for (int k = 0; k < 12; ++k) {
            const float a = k * 3.14159265f / 6;
            c.polygon(
                {{160, 160},
                 {160 + std::cos(a - 0.12f) * 158, 160 + std::sin(a - 0.12f) * 158},
                 {160 + std::cos(a + 0.12f) * 158, 160 + std::sin(a + 0.12f) * 158}},
                Paint::radial({160, 160}, 160, rgb(255, 240, 160, 200), rgb(255, 200, 80, 0)));
        }
    });

    // ---- the result screen's special offers
    // --------------------------------------------------------
    // The weapon offer: the game puts the weapon's name at the top left, the weapon in the
    // middle of the left half, the price at the top right, the power figure below it and the
    // button at the bottom right; the picture keeps those places free.
    plan.picture("tu18/shang.png", 480, 150, [](Canvas& c) {
        panel(c, {0, 8, 480, 142}, purple(), 18);
        c.roundRect({16, 50, 300, 84}, 16, withAlpha(rgb(10, 8, 30), 110));
        c.roundRect({10, 122, 160, 24}, 12, rgb(250, 200, 70), kOutline, 2);
        label(c, {14, 124, 152, 20}, "NEXT WEAPON", 15, kWhite, Align::Center, Face::Display, 1);
        // Right alignment makes the word end at x 392 whatever its width, so the space to the
        // right stays free for the figure.
        label(c, {326, 48, 66, 22}, "POWER", 15, rgb(230, 220, 255), Align::Right, Face::SansBold,
              1);
    });
    // The membership: "VIP" with its "special" tag and "x2" come from the game, beside a stack of
    // coins; the button at the bottom right.
    plan.picture("tu18/shang2.png", 480, 150, [](Canvas& c) {
        panel(c, {0, 8, 480, 142}, orange(), 18);
        // The glow goes under the coins; its centre at 66, 80 is close to the middle of their box
        // at 68, 78.
        glow(c, 66, 80, 54, withAlpha(rgb(255, 240, 160), 160));
        coinStack(c, {26, 36, 84, 84});
        label(c, {300, 16, 170, 26}, "MEMBERSHIP", 20, kWhite, Align::Center, Face::Display, 2);
        label(c, {300, 42, 170, 36}, "Every coin counts double", 14, rgb(255, 245, 220),
              Align::Center, Face::SansBold, 1);
    });
    plan.picture("tu18/shang3.png", 480, 150, [](Canvas& c) {
        titledPanel(c, {0, 18, 480, 132}, "PRIZE DRAW", blue());
        medal(c, {30, 60, 50, 60});
        // The price is part of the painted text, so a different price in the game needs a change
        // here too. The same holds for the 20 medals on the revival button.
        label(c, {90, 60, 250, 60}, "Draw a prize for 30 medals", 22);
    });
    plan.picture("tu18/te.png", 86, 40, [](Canvas& c) {
        c.roundRect({2, 4, 82, 32}, 14, rgb(230, 40, 40), kOutline, 2);
        label(c, {4, 6, 78, 28}, "SPECIAL", 15, kWhite, Align::Center, Face::Display, 1);
    });
    plan.picture("tu18/vip.png", 86, 56, [](Canvas& c) { title(c, c.bounds(), "VIP", 44); });
    plan.picture("tu18/x2.png", 120, 44, [](Canvas& c) {
        coin(c, {4, 6, 32, 32});
        label(c, {38, 4, 80, 36}, "x2", 30, kGold, Align::Center, Face::Display, 2);
    });
    smallButton(plan, "tu18/yongyou1.png", 130, 52, "GET IT", green());

    // ---- revival panel
    // -------------------------------------------------------------------------------
    plan.picture("sell/guan.png", 64, 64, [](Canvas& c) {
        // The cross is placed from the face box that roundButton returns, six pixels in from its
        // edges, so it follows the face if the button is moved or resized.
        const Box face = roundButton(c, 32, 32, 29, red(), false);
        c.line({face.x + 6, face.y + 6}, {face.right() - 6, face.bottom() - 6}, 6, kWhite);
        c.line({face.right() - 6, face.y + 6}, {face.x + 6, face.bottom() - 6}, 6, kWhite);
    });
    plan.picture("sell/di2.png", 640, 400, [](Canvas& c) {
        titledPanel(c, {0, 18, 640, 382}, "YOU ARE DOWN!", ui());
    });
    plan.picture("sell/8/tu.png", 320, 210, [](Canvas& c) {
        glow(c, 160, 100, 100, rgb(255, 240, 180, 200));
        person(c, {120, 30, 80, 120}, rgb(60, 100, 200), rgb(250, 206, 164));
        // A flat ellipse ring, 60 wide and 16 high, forms a halo at the top of the figure's box at
        // y 30. It is painted after the figure so that the head does not hide it.
        c.shape(sdf::ring(sdf::ellipse(160, 30, 30, 8), 4), c.bounds(), kGold);
        label(c, {10, 160, 300, 44}, "Get back into the fight?", 22);
    });
    // The loop value serves both as the pressed flag and as a factor: the icon and text sit three
    // pixels lower in the pressed picture, for instance the medal at y 11 instead of 8. Both
    // pictures keep the same outer size.
    for (int down = 0; down < 2; ++down) {
        plan.picture(down ? "sell/8/chongsheng2.png" : "sell/8/chongsheng.png", 230, 70,
                     [down](Canvas& c) {
                         button(c, c.bounds(), "", purple(), down);
                         medal(c, {12, 8 + down * 3.0f, 40, 48});
                         label(c, {56, 6 + down * 3.0f, 166, 50}, "REVIVE\n20 medals", 20, kWhite,
                               Align::Center, Face::Display, 2);
                     });
        plan.picture(down ? "sell/8/fuhuo2.png" : "sell/8/fuhuo.png", 230, 70, [down](Canvas& c) {
            button(c, c.bounds(), "", green(), down);
            healBox(c, {12, 10 + down * 3.0f, 44, 40});
            label(c, {56, 6 + down * 3.0f, 166, 50}, "REVIVE\n+ supplies", 20, kWhite,
                  Align::Center, Face::Display, 2);
        });
    }

    // ---- share panel
    // -----------------------------------------------------------------------------------
    plan.picture("share/di.png", 460, 320, [](Canvas& c) {
        titledPanel(c, {0, 18, 460, 302}, "SHARE", blue());
    });
    for (int step = 1; step <= 6; ++step) {
        plan.picture("share/" + std::to_string(step) + ".png", 300, 130, [step](Canvas& c) {
            c.roundRect(c.bounds().inset(2), 16, withAlpha(rgb(10, 14, 26), 180));
            // The 6 in the text repeats the loop's upper limit, so a change to the number of steps
            // has to touch both.
            label(c, {10, 8, 280, 40}, "Share " + std::to_string(step) + " of 6", 24, kGold,
                  Align::Center, Face::Display, 2);
            medal(c, {20, 56, 50, 60});
            label(c, {80, 56, 210, 60}, "Tell a friend about the game", 20);
        });
    }
    const char* const channels[3][2] = {{"teng", "FRIENDS"}, {"wei", "POST"}, {"xing", "SEND"}};
    for (const auto& ch : channels) {
        // The stem plus 1 is the released state and the stem plus 2 the pressed one, such as
        // teng1.png and teng2.png.
        smallButton(plan, std::string("share/") + ch[0] + "1.png", 140, 60, ch[1], green());
        smallButton(plan, std::string("share/") + ch[0] + "2.png", 140, 60, ch[1], green(), true);
    }
}

}  // namespace assetgen
