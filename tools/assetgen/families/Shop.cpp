// The weapon shop (tu3/): background, cells, weapon pictures, plates, buttons and the weekly
// offer; the result screens (tu5/): goal boxes, star slots and stamps; the hero select (tu14/):
// buttons and the robot hero with its six parts.
#include <cmath>

#include "tools/assetgen/families/Common.h"
#include "tools/assetgen/families/Content.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

using namespace art;

// Registers the weapon shop, result screen and hero select pictures with a Plan: addShopPictures
// gives each picture a path, a size and a lambda that draws on a Canvas. The lambdas build on the
// private helpers here (a figure plate, a shop cell, a robot part) and on the drawing functions of
// namespace art. Coordinates are absolute canvas pixels, so a size and the numbers in its lambda
// have to change together. Apart from that stand the two prize functions, which read one constant
// table, so the picture and the caption of an index stay in step.
constexpr float kPi = 3.14159265f;

// A plate for a figure: icon at the left, a caption, room for the digits from x 48..68.
void plate(Canvas& c, const std::string& caption, Color4B tone, IconFn icon) {
    // The layout hangs on the canvas size. At 150 by 32 both shapes get radius 15, half their
    // height of 30, so the bar has fully round ends, and the 30 by 30 shape on its left end
    // becomes a disc. The icon then gets the 20 by 20 box at (6, 6) inside that disc.
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    c.roundRect({1, 1, w - 2, h - 2}, h / 2 - 1,
                Paint::vertical(0, h, rgb(40, 46, 66, 235), rgb(20, 24, 36, 235)), kOutline, 2);
    c.roundRect({1, 1, h - 2, h - 2}, h / 2 - 1,
                Paint::vertical(0, h, lighten(tone, 0.3f), darken(tone, 0.2f)), kOutline, 2);
    // An empty icon function leaves the coloured disc bare.
    if (icon) {
        icon(c, {6, 6, h - 12, h - 12});
    }
    // The digits take the plate from x 48 on; the caption is a faint watermark under them.
    if (!caption.empty()) {
        // The caption box is measured from the right edge, so on a 150 wide plate it spans x 86 to
        // 146. It is 10 high at the top, and its size 8 text is a dull grey so that it does not
        // compete with the digits.
        label(c, {w - 64, 2, 60, 10}, caption, 8, rgb(150, 160, 185), Align::Right, Face::Display,
              0);
    }
}

// Draws the 240 by 124 background of a shop cell. The tone only tints the blue base, while
// medalPriced picks the currency symbol. The symbols end at x 36 and the bolt at x 162, which
// leaves a gap before the figures at 46 and 167; moving or widening a symbol eats into that gap.
void cell(Canvas& c, Color4B tone, bool medalPriced) {
    panel(c, c.bounds().inset(1), from(mix(rgb(50, 70, 110), tone, 0.25f)), 14, 3);
    // The bottom strip holds the price (from x 46) and the power figure (from x 167).
    c.roundRect({8, 84, 214, 30}, 12, withAlpha(rgb(10, 14, 26), 200));
    if (medalPriced) {
        medal(c, {12, 86, 24, 26});
    } else {
        coin(c, {12, 87, 24, 24});
    }
    bolt(c, {146, 87, 16, 24}, rgb(255, 150, 60));
}

// The robot hero: parts 0 left arm, 1 right arm, 2 left leg, 3 right leg, 4 head, 5 body.
void robotPart(Canvas& c, int part, bool color) {
    // Without colour the same shapes are drawn from greys, so the grey and the coloured hero match
    // outline for outline.
    const Color4B body = color ? rgb(90, 150, 220) : rgb(150, 150, 156);
    const Color4B dark = color ? rgb(40, 70, 120) : rgb(90, 90, 96);
    const Color4B accent = color ? rgb(255, 200, 60) : rgb(190, 190, 190);
    // The gradient runs over the full canvas height of 373 and not over one part. Parts drawn into
    // separate pictures therefore continue each other's shading when they are laid together.
    const Paint metalPaint = Paint::vertical(0, 373, lighten(body, 0.3f), dark);
    switch (part) {
        // The limbs are mirrored about x 171, the middle of the 342 wide canvas: this arm spans 60
        // to 110 and the other 232 to 282, and 60 + 282 = 342. Move one side and the other has to
        // move by the same amount the opposite way.
        case 0:
            c.roundRect({60, 120, 50, 130}, 20, metalPaint, kOutline, 3);
            c.circle(85, 258, 24, accent, kOutline, 3);
            break;
        case 1:
            c.roundRect({232, 120, 50, 130}, 20, metalPaint, kOutline, 3);
            c.circle(257, 258, 24, accent, kOutline, 3);
            break;
        case 2:
            c.roundRect({118, 260, 46, 100}, 14, metalPaint, kOutline, 3);
            // The feet reach further in than the legs: this one ends at x 174 and the other starts
            // at 168, so they overlap by 6 pixels and the one drawn later covers the seam.
            c.roundRect({104, 344, 70, 26}, 10, dark, kOutline, 3);
            break;
        case 3:
            c.roundRect({178, 260, 46, 100}, 14, metalPaint, kOutline, 3);
            c.roundRect({168, 344, 70, 26}, 10, dark, kOutline, 3);
            break;
        // The head box ends at y 106 and the body starts at 104, so they overlap slightly and no
        // gap shows at the neck.
        case 4:
            robotHead(c, {121, 6, 100, 100}, body);
            break;
        // Part 5 is the body, and a number outside 0 to 4 also ends up here.
        default:
            c.roundRect({104, 104, 134, 160}, 30, metalPaint, kOutline, 3);
            c.circle(171, 170, 26,
                     Paint::radial({171, 170}, 26, color ? rgb(200, 250, 255) : rgb(220, 220, 220),
                                   accent),
                     kOutline, 3);
            c.rect({124, 226, 94, 10}, dark);
    }
}

// Prize pictures by catalogue index (shared by the wheel cells and the prize pop-up).
struct Prize {
    // Selects the picture and the wording: 1 coins, 2 medals, 3 grenades, 4 heal boxes, 5 skill
    // charges, 6 robot part, 7 trophy, 8 crown, 9 gem, 10 golden rifle; 11 falls to the default,
    // spin again.
    int type;
    // Counts for types 1 to 5. From type 6 on neither the picture nor the caption reads it.
    int amount;
};

// The position is the catalogue index, so inserting or reordering rows changes what existing
// indices show. Index 4 is {1, 500}, a coin stack with "500 coins"; index 12 is {2, 10}, a medal
// with "10 medals". Robot parts sit at 25 to 27 and again at 33 to 35, and all six look and read
// the same. If the size grows, the limit 35 in both functions below must grow too; slots without
// an initializer would be zero and show as spin again.
constexpr Prize kPrizes[36] = {
    {1, 10}, {1, 50}, {1, 100}, {1, 200}, {1, 500}, {1, 1000}, {1, 2000}, {1, 5000}, {2, 1},
    {2, 2},  {2, 3},  {2, 5},   {2, 10},  {2, 20},  {2, 30},   {2, 50},   {2, 100},  {3, 5},
    {3, 10}, {4, 1},  {4, 2},   {4, 3},   {5, 1},   {5, 2},    {5, 5},    {6, 1},    {6, 1},
    {6, 1},  {7, 1},  {8, 1},   {9, 1},   {10, 1},  {11, 1},   {6, 1},    {6, 1},    {6, 1}};

}  // namespace

// Draws the prize inside box b, with shapes scaled from the box so that one function serves
// different picture sizes.
void drawPrizeIcon(Canvas& c, Box b, int index) {
    // An index out of range is pulled to the nearest end instead of reading past the table: -1
    // shows the 10 coins of index 0, and 40 shows the robot part of index 35.
    const Prize p = kPrizes[std::clamp(index, 0, 35)];
    switch (p.type) {
        // The amount chooses the drawing function before the call: 200 coins show a single coin,
        // 500 and more a stack.
        case 1:
            (p.amount >= 500 ? coinStack : coin)(c, b);
            break;
        case 2:
            medal(c, b);
            break;
        case 3:
            grenade(c, b);
            break;
        case 4:
            healBox(c, b);
            break;
        case 5: {
            // The radius comes from the width alone, so the orb stays inside the box only if the
            // box is at least as high as it is wide.
            c.circle(
                b.cx(), b.cy(), b.w / 2,
                Paint::radial({b.cx(), b.cy()}, b.w / 2, rgb(240, 210, 255), rgb(140, 60, 220)),
                kOutline, 2);
            // The inset is a fifth of the width on each side; in a box 40 wide the bolt gets the
            // middle 24 pixels.
            bolt(c, b.inset(b.w * 0.2f));
            break;
        }
        case 6:
            robotHead(c, b, rgb(90, 150, 220));
            break;  // a robot part
        case 7:
            trophy(c, b);
            break;
        case 8:
            // The outline goes up the left side, through three peaks and down the right side. In a
            // 100 by 100 box at the origin the peaks are at (0, 30), (50, 0) and (100, 30), and
            // the valleys between them at (25, 60) and (75, 60).
            c.polygon({{b.x, b.bottom()},
                       {b.x, b.y + b.h * 0.3f},
                       {b.x + b.w * 0.25f, b.y + b.h * 0.6f},
                       {b.cx(), b.y},
                       {b.x + b.w * 0.75f, b.y + b.h * 0.6f},
                       {b.right(), b.y + b.h * 0.3f},
                       {b.right(), b.bottom()}},
                      Paint::vertical(b.y, b.bottom(), rgb(255, 236, 130), rgb(210, 130, 20)),
                      kOutline, 2);
            break;
        case 9:
            crystal(c, b, rgb(255, 90, 160));
            break;
        case 10:
            // This is the same weapon id that the shop draws in tu3/qiang/7.png.
            weapon(c, b, 7);
            break;
        default: {  // spin again
            // In a 100 by 100 box the ring has radius 36, so its top lies at y 14. The arrow box
            // covers x 40 to 85 and y 0 to 35, which puts the arrow across the top of the ring and
            // makes it read as a turn.
            c.ringShape(b.cx(), b.cy(), b.w * 0.36f, b.w * 0.12f, rgb(120, 220, 90));
            arrow(c, {b.cx() - b.w * 0.1f, b.y, b.w * 0.45f, b.h * 0.35f}, 0, rgb(120, 220, 90));
        }
    }
}

// Builds the text for the same index that drawPrizeIcon takes, with the same clamping, so a bad
// index still gives a matching picture and caption.
std::string prizeCaption(int index) {
    const Prize p = kPrizes[std::clamp(index, 0, 35)];
    switch (p.type) {
        case 1:
            return std::to_string(p.amount) + " coins";
        case 2:
            return std::to_string(p.amount) + (p.amount == 1 ? " medal" : " medals");
        // Grenades, like coins, have no singular form, because the table holds them only in
        // amounts of 5 and 10.
        case 3:
            return std::to_string(p.amount) + " grenades";
        case 4:
            return std::to_string(p.amount) + (p.amount == 1 ? " heal box" : " heal boxes");
        case 5:
            return std::to_string(p.amount) + (p.amount == 1 ? " skill charge" : " skill charges");
        case 6:
            return "Robot part";
        case 7:
            return "Trophy";
        case 8:
            return "Crown";
        case 9:
            return "Gem";
        case 10:
            return "Golden rifle";
        default:
            return "Spin again!";
    }
}

// Adds the pictures of all three screens to the plan. Loop values are captured by value, so each
// lambda keeps its own id whenever it is run.
void addShopPictures(Plan& plan) {
    // ---- shop ----------------------------------------------------------------------------
    plan.picture("tu3/ShopBg.png", 800, 480, [](Canvas& c) {
        // The layers go from back to front: wall, plank seams, racks with weapons, then a dark
        // veil. The veil has to stay last, since it dims the racks so that they do not compete
        // with what is shown on top.
        c.rect(c.bounds(), Paint::vertical(0, 480, rgb(70, 56, 48), rgb(34, 26, 22)));
        for (float x = 0; x < 800; x += 80) {
            c.line({x, 0}, {x, 480}, 3, rgb(50, 40, 34));
        }
        for (int row = 0; row < 3; ++row) {  // weapon racks on the wall
            // The rows start at y 70, 190 and 310. A weapon box is 56 high and the shelf lies 60
            // below the row start, so weapons hang 4 pixels above their shelf.
            const float y = 70.0f + row * 120;
            c.rect({20, y + 60, 760, 12}, rgb(120, 90, 60), kOutline, 2);
            for (int k = 0; k < 5; ++k) {
                // Three rows of five show the ids 3 to 17 once each: row 0 has 3 to 7, row 1 has 8
                // to 12, row 2 has 13 to 17. The remainder does not wrap with these counts; it
                // would keep the id at 17 or below if a row were added.
                weapon(c, {40.0f + k * 150, y, 120, 56}, 3 + (row * 5 + k) % 15);
            }
        }
        c.rect(c.bounds(), rgb(10, 10, 20, 120));
    });
    // The three cell backgrounds share one size and layout, so they can be exchanged without
    // moving the figures. The first two carry a coin, the third a medal.
    plan.picture("tu3/jiage.png", 240, 124, [](Canvas& c) { cell(c, rgb(220, 60, 70), false); });
    plan.picture("tu3/dikuang.png", 240, 124, [](Canvas& c) { cell(c, rgb(240, 180, 60), false); });
    plan.picture("tu3/dikuang2.png", 240, 124, [](Canvas& c) { cell(c, rgb(150, 90, 220), true); });
    for (int id = 0; id < 18; ++id) {
        plan.picture("tu3/qiang/" + std::to_string(id) + ".png", 220, 110, [id](Canvas& c) {
            // The glow is drawn first so that it lies behind the weapon. Its radius of 70 is more
            // than half the height of 110, so it runs out at the top and bottom edges.
            glow(c, 110, 55, 70, withAlpha(lighten(weaponColor(id), 0.4f), 110));
            weapon(c, c.bounds().inset(6), id);
        });
        // The small picture exists from id 2 on; ids 0 and 1 get the large one alone.
        if (id >= 2) {
            plan.picture("tu3/qiang2/" + std::to_string(id) + ".png", 120, 50,
                         [id](Canvas& c) { weapon(c, c.bounds().inset(3), id); });
        }
    }
    // The file name is the id that is passed to ammo. No bullet picture is added here for 0, 1, 2,
    // 6, 13, 14 and 15, so code that loads by id must not ask for those.
    for (int g : {3, 4, 5, 7, 8, 9, 10, 11, 12, 16, 17}) {
        plan.picture("tu3/bullet/" + std::to_string(g) + ".png", 120, 90, [g](Canvas& c) {
            ammo(c, {10, 8, 100, 76}, g);
        });
    }
    for (int hero = 0; hero < 3; ++hero) {
        plan.picture("tu3/type/" + std::to_string(hero) + ".png", 44, 44, [hero](Canvas& c) {
            // Hero 2 takes the last colour, and so would any higher number if the loop were
            // extended.
            c.circle(22, 22, 20,
                     hero == 0   ? rgb(60, 120, 220)
                     : hero == 1 ? rgb(220, 80, 130)
                                 : rgb(90, 170, 160),
                     kOutline, 3);
            label(c, {2, 12, 40, 20}, content::heroName(hero), 11, kWhite, Align::Center,
                  Face::Display, 2);
        });
    }
    plan.picture("tu3/yongyou.png", 70, 30, [](Canvas& c) {
        c.roundRect({1, 1, 68, 28}, 12, rgb(60, 170, 70), kOutline, 2);
        label(c, {3, 3, 64, 24}, "OWNED", 14, kWhite, Align::Center, Face::Display, 1);
    });
    plan.picture("tu3/onsale/te.png", 80, 40, [](Canvas& c) {
        // The right edge is notched like a ribbon, from x 80 in to x 70 at half height. The label
        // box ends at x 70 so that the text stays clear of the notch.
        c.polygon({{0, 4}, {80, 4}, {70, 20}, {80, 36}, {0, 36}}, rgb(230, 40, 40), kOutline, 2);
        label(c, {2, 6, 68, 28}, "SALE", 18, kWhite, Align::Center, Face::Display, 2);
    });
    iconPicture(plan, "tu3/qian.png", 40, 40, [](Canvas& c, Box b) { coin(c, b); });
    iconPicture(plan, "tu3/xunzhang.png", 40, 46, [](Canvas& c, Box b) { medal(c, b); });
    // Both page dots use an 18 by 18 canvas with the same centre, so switching between gold and
    // grey does not shift the row, although the grey dot is one pixel smaller in radius.
    plan.picture("tu3/ye1.png", 18, 18, [](Canvas& c) { c.circle(9, 9, 7, kGold, kOutline, 2); });
    plan.picture("tu3/ye2.png", 18, 18,
                 [](Canvas& c) { c.circle(9, 9, 6, rgb(90, 90, 100), kOutline, 2); });
    // The plates from here to tu3/weili.png all measure 150 by 32, which gives them the same icon
    // disc and the same room for digits.
    plan.picture("tu3/buy1.png", 150, 32,
                 [](Canvas& c) { plate(c, "PRICE", kGold, [](Canvas& k, Box b) { coin(k, b); }); });
    plan.picture("tu3/buy2.png", 150, 32, [](Canvas& c) {
        plate(c, "PRICE", rgb(150, 90, 220), [](Canvas& k, Box b) { medal(k, b); });
    });
    plan.picture("tu3/zidanshu.png", 150, 32, [](Canvas& c) {
        plate(c, "AMMO", rgb(120, 140, 80), [](Canvas& k, Box b) { ammo(k, b, 3); });
    });
    plan.picture("tu3/zidan.png", 150, 32, [](Canvas& c) {
        plate(c, "BULLETS", rgb(80, 180, 80), [](Canvas& k, Box b) { ammo(k, b, 7); });
    });
    // Same icon and size as tu3/zidan.png, in red, so the two can be swapped in place.
    plan.picture("tu3/zidan2.png", 150, 32, [](Canvas& c) {
        plate(c, "LOW", rgb(220, 60, 50), [](Canvas& k, Box b) { ammo(k, b, 7); });
    });
    plan.picture("tu3/xuebaoshu.png", 150, 32, [](Canvas& c) {
        plate(c, "HEAL BOXES", rgb(230, 80, 90), [](Canvas& k, Box b) { healBox(k, b); });
    });
    plan.picture("tu3/shouleishu.png", 150, 32, [](Canvas& c) {
        plate(c, "GRENADES", rgb(100, 150, 70), [](Canvas& k, Box b) { grenade(k, b); });
    });
    plan.picture("tu3/shengming.png", 150, 32, [](Canvas& c) {
        plate(c, "LIFE", rgb(230, 60, 80), [](Canvas& k, Box b) { heart(k, b); });
    });
    plan.picture("tu3/shanghai.png", 150, 32, [](Canvas& c) {
        plate(c, "DAMAGE", rgb(230, 90, 40), [](Canvas& k, Box b) { skull(k, b); });
    });
    plan.picture("tu3/shudu.png", 150, 32, [](Canvas& c) {
        plate(c, "SPEED", rgb(80, 160, 230), [](Canvas& k, Box b) { clock(k, b); });
    });
    plan.picture("tu3/weili.png", 150, 32, [](Canvas& c) {
        plate(c, "POWER", rgb(250, 150, 50), [](Canvas& k, Box b) { bolt(k, b); });
    });
    for (int ammoPage = 0; ammoPage < 2; ++ammoPage) {
        plan.picture(ammoPage ? "tu3/wuqizidan2.png" : "tu3/wuqizidan1.png", 120, 48,
                     [ammoPage](Canvas& c) {
                         button(c, c.bounds(), ammoPage ? "WEAPON" : "AMMO",
                                ammoPage ? blue() : orange(), false, 20);
                     });
    }
    plan.picture("tu3/yizhuangbei.png", 150, 56, [](Canvas& c) {
        // The fill is clear and only the frame and the text are drawn, so whatever lies beneath
        // stays visible.
        c.roundRect({4, 6, 142, 44}, 18, kClear, rgb(90, 220, 90), 4);
        label(c, {8, 8, 134, 40}, "EQUIPPED", 22, rgb(140, 255, 130), Align::Center, Face::Display,
              2);
    });
    plan.picture("tu3/max.png", 120, 56, [](Canvas& c) { title(c, c.bounds(), "MAX", 40); });
    iconPicture(
        plan, "tu3/shangdianxing.png", 38, 38, [](Canvas& c, Box b) { star(c, b, true); }, 1);
    iconPicture(
        plan, "tu3/shangdianxing2.png", 38, 38, [](Canvas& c, Box b) { star(c, b, false); }, 1);
    buttonPair(plan, "tu3/goumai.png", "tu3/goumai2.png", 122, 50, "BUY", orange());
    buttonPair(plan, "tu3/zhuangbei1.png", "tu3/zhuangbei2.png", 122, 50, "EQUIP", green());
    buttonPair(plan, "tu3/shengji.png", "tu3/shengji2.png", 122, 50, "UPGRADE", purple());
    const char* const packs[3] = {"+1 PACK", "+10 PACKS", "FILL UP"};
    // The files are numbered from 1 and the array from 0, hence packs[k - 1]: tu3/buy/1.png reads
    // "+1 PACK". The array is local, but its entries point to string literals, which outlive this
    // function.
    for (int k = 1; k <= 3; ++k) {
        buttonPair(plan, "tu3/buy/" + std::to_string(k) + ".png",
                   "tu3/buy/" + std::to_string(k) + "_1.png", 124, 56, packs[k - 1], orange());
    }
    // The weekly offer.
    plan.picture("tu3/onsale/zhe.png", 90, 90, [](Canvas& c) {
        c.polygon(starPoints(45, 45, 43, 34, 14, 0),
                  Paint::vertical(0, 90, rgb(255, 90, 70), rgb(190, 20, 20)), kOutline, 2.5f);
        label(c, {10, 24, 70, 42}, "-20%", 24, kWhite, Align::Center, Face::Display, 2);
    });
    plan.picture("tu3/onsale/xianshi.png", 130, 30,
                 [](Canvas& c) { title(c, c.bounds(), "LIMITED STOCK", 17); });
    plan.picture("tu3/onsale/jiatui.png", 130, 30, [](Canvas& c) {
        title(c, c.bounds(), "BACK IN STOCK", 17, rgb(200, 255, 200), rgb(60, 180, 60));
    });
    // The offer's button sits between the stock figure (ending at x 138) and the prices.
    plan.picture("tu3/onsale/yihuode.png", 72, 40,
                 [](Canvas& c) { button(c, c.bounds(), "OWNED", grey(), false, 15); });
    plan.picture("tu3/onsale/anniu1.png", 72, 40,
                 [](Canvas& c) { button(c, c.bounds(), "BUY", orange(), false, 20); });
    // The offer panel: the prices sit in the dark box at the upper right, the power figure on the
    // strip below it, the stock figure and the buy button along the bottom left.
    plan.picture("tu3/onsale/di.png", 464, 264, [](Canvas& c) {
        // The dark boxes are fitted to each other: the stock box ends at x 294, just before the
        // power strip begins at 300. The bolt at x 306 to 324 takes the left end of that strip, so
        // a figure has to start after it.
        panel(c, c.bounds(), from(rgb(140, 40, 50)), 18);
        c.roundRect({262, 56, 190, 84}, 14, withAlpha(rgb(10, 10, 20), 150));
        c.roundRect({300, 208, 150, 34}, 12, withAlpha(rgb(10, 10, 20), 150));
        bolt(c, {306, 212, 18, 26}, rgb(255, 150, 60));
        c.roundRect({14, 196, 280, 56}, 14, withAlpha(rgb(10, 10, 20), 110));
    });
    plan.picture("tu3/onsale/onsale.png", 200, 40,
                 [](Canvas& c) { title(c, c.bounds(), "WEEKLY OFFER", 26); });
    plan.picture("tu3/onsale/hua.png", 110, 12, [](Canvas& c) {
        c.line({4, 8}, {106, 4}, 4, rgb(230, 30, 30));
    });
    plan.sequence("tu3/onsale/", 9, 219, 128, [](Canvas& c, int i, int n) {
        // The slanted bar of light travels from x -60 to 280 as progress goes from 0 to 1,
        // entering at the left edge and leaving past the 219 wide canvas. Intersecting it with the
        // rounded rectangle cuts it off at the card's corners.
        const float x = -60 + 340 * progress(i, n);
        c.shape(sdf::intersect(sdf::roundRect(2, 2, 215, 124, 12),
                               sdf::segment({x, 140}, {x + 70, -10}, 16)),
                c.bounds(), withAlpha(kWhite, 110));
        // The gold rim blinks between alpha 120 on even frames and 250 on odd ones.
        c.shape(sdf::ring(sdf::roundRect(3, 3, 213, 122, 12), 3), c.bounds(),
                withAlpha(kGold, 120 + 130 * (i % 2)));
    });
    plan.sequence("tu3/onsale/waikuang", 6, 464, 264, [](Canvas& c, int i, int n) {
        const float t = progress(i, n);
        // These frames have the size of tu3/onsale/di.png and fit over it. The sine moves alpha
        // between 50 and 250, which stays inside the 0 to 255 range; a larger swing would leave
        // it.
        c.shape(sdf::ring(sdf::roundRect(4, 4, 456, 256, 18), 6), c.bounds(),
                withAlpha(kGold, static_cast<int>(150 + 100 * std::sin(t * 2 * kPi))));
        // The sparkle makes one lap around the panel's centre (232, 132) during the sequence. The
        // radii 220 and 120 keep its centre 12 pixels inside the edges.
        const float a = t * 2 * kPi;
        sparkle(c, 232 + std::cos(a) * 220, 132 + std::sin(a) * 120, 14, t);
    });
    plan.sequence("tu3/onsale/a", 5, 134, 40, [](Canvas& c, int i, int n) {
        const float t = progress(i, n);
        // The rim thickens from 2 to 4 at half progress and returns to 2, so the sequence can
        // repeat without a jump.
        c.shape(sdf::ring(sdf::roundRect(29, 1, 76, 38, 16), 2 + 2 * std::sin(t * kPi)), c.bounds(),
                withAlpha(rgb(255, 240, 160), 200));
    });

    // The shop's frame: title, way back, the list and detail boards, the equip bar, the range.
    plan.picture("tu3/biaoti.png", 300, 64,
                 [](Canvas& c) { title(c, c.bounds(), "WEAPON SHOP", 40); });
    buttonPair(plan, "tu3/fanhui.png", "tu3/fanhui2.png", 120, 56, "BACK", blue());
    buttonPair(plan, "tu3/guanbi.png", "tu3/guanbi2.png", 120, 56, "LIST", blue());
    plan.picture("tu3/liebiao.png", 520, 300, [](Canvas& c) {
        panel(c, c.bounds(), from(rgb(44, 52, 78)), 20);
        c.roundRect({12, 12, 496, 276}, 14, withAlpha(rgb(10, 12, 22), 150));
    });
    plan.picture("tu3/xiangqing.png", 500, 300, [](Canvas& c) {
        panel(c, c.bounds(), from(rgb(52, 60, 92)), 20);
        c.roundRect({16, 130, 300, 150}, 14, withAlpha(rgb(10, 12, 22), 150));
        c.roundRect({320, 40, 170, 200}, 14, withAlpha(rgb(10, 12, 22), 110));
    });
    plan.picture("tu3/zhuangbeilan.png", 300, 74, [](Canvas& c) {
        panel(c, c.bounds(), from(rgb(40, 46, 70)), 16);
        // The two slots span x 56 to 166 and 176 to 290, beside the "GEAR" label that ends at x
        // 54. Both are larger than the 100 by 52 focus picture tu3/kong3.png.
        c.roundRect({56, 8, 110, 58}, 10, withAlpha(rgb(10, 12, 22), 160), rgb(200, 170, 90), 2);
        c.roundRect({176, 8, 114, 58}, 10, withAlpha(rgb(10, 12, 22), 160), rgb(200, 170, 90), 2);
        label(c, {6, 8, 48, 58}, "GEAR", 14, kGold, Align::Center, Face::Display, 1);
    });
    plan.picture("tu3/qianbao.png", 150, 84, [](Canvas& c) {
        c.roundRect({2, 2, 146, 80}, 16, withAlpha(rgb(14, 18, 30), 210), rgb(200, 170, 90), 2);
    });
    plan.picture("tu3/bachang.png", 300, 300, [](Canvas& c) {
        c.roundRect({2, 2, 296, 296}, 18,
                    Paint::vertical(0, 300, rgb(60, 70, 96, 200), rgb(26, 30, 44, 230)), kOutline,
                    3);
        for (float y = 250; y < 298; y += 8) {
            c.line({6, y}, {294, y}, 2, rgb(90, 70, 50, 200));
        }
        for (int k = 0; k < 4; ++k) {  // target boards along the back wall
            const float x = 30.0f + k * 70;
            // The discs go from largest to smallest, since each one is painted over the middle of
            // the one before; the other way round, the big disc would hide the rest.
            c.circle(x, 90, 24, rgb(230, 230, 220, 180), kOutline, 2);
            c.circle(x, 90, 14, rgb(220, 60, 50, 200));
            c.circle(x, 90, 5, rgb(250, 250, 240, 220));
        }
        label(c, {10, 10, 280, 30}, "FIRING RANGE", 18, kGold, Align::Center, Face::Display, 2);
    });

    // Clear pictures of the places the keyboard focus reaches (a cell, the offer, an equip slot),
    // and the page arrows.
    plan.picture("tu3/kong.png", 200, 100, [](Canvas&) {});
    // Nothing is drawn, so the size is all this picture carries. At 440 by 250 it is a little
    // smaller than the 464 by 264 offer panel.
    plan.picture("tu3/kong2.png", 440, 250, [](Canvas&) {});
    plan.picture("tu3/kong3.png", 100, 52, [](Canvas&) {});
    for (int pressed = 0; pressed < 2; ++pressed) {
        for (int right = 0; right < 2; ++right) {
            // The two loops give four files: tu3/zuo.png and tu3/you.png, and the same names with
            // a 2 for the pressed state. One operand has to be a std::string, because two C
            // strings cannot be joined with +.
            const std::string path =
                std::string(right ? "tu3/you" : "tu3/zuo") + (pressed ? "2.png" : ".png");
            plan.picture(path, 40, 40, [pressed, right](Canvas& c) {
                const Color4B face = pressed ? rgb(200, 150, 40) : rgb(250, 200, 70);
                c.circle(20, 20, 18, withAlpha(rgb(14, 18, 30), 220), face, 2);
                // The sign mirrors the triangle about the centre x 20: for the right arrow the
                // base is at x 14 and the tip at 28, for the left one 26 and 12.
                const float s = right ? 1.0f : -1.0f;
                c.polygon({{20 - 6 * s, 10}, {20 + 8 * s, 20}, {20 - 6 * s, 30}}, face);
            });
        }
    }

    // ---- result screens ---------------------------------------------------------------------
    plan.picture("tu5/kuai.png", 300, 44, [](Canvas& c) {
        c.roundRect({2, 2, 296, 40}, 16,
                    Paint::vertical(2, 42, rgb(60, 150, 70, 220), rgb(30, 90, 40, 220)), kOutline,
                    2);
        // The two strokes share the point (14, 30) and form a tick. The mark ends at about x 22,
        // which leaves the rest of the bar free.
        c.line({8, 22}, {14, 30}, 4, kWhite);
        c.line({14, 30}, {22, 12}, 4, kWhite);
    });
    // The grey counterpart of tu5/kuai.png, with a cross instead of the tick; size and bar are the
    // same, so either fits the same place.
    plan.picture("tu5/kuai2.png", 300, 44, [](Canvas& c) {
        c.roundRect({2, 2, 296, 40}, 16,
                    Paint::vertical(2, 42, rgb(90, 90, 100, 220), rgb(50, 50, 60, 220)), kOutline,
                    2);
        c.line({8, 14}, {20, 28}, 4, rgb(240, 90, 80));
        c.line({20, 14}, {8, 28}, 4, rgb(240, 90, 80));
    });
    plan.picture("tu5/jia.png", 40, 40, [](Canvas& c) { cross(c, c.bounds().inset(4), kGold); });
    plan.picture("tu5/xingxing/hei.png", 80, 76,
                 [](Canvas& c) { star(c, c.bounds().inset(4), false); });
    plan.picture("tu5/boss/hei.png", 129, 123, [](Canvas& c) {
        c.circle(64.5f, 61.5f, 56, rgb(50, 50, 60, 200), kOutline, 3);
        skull(c, {34, 30, 61, 64});
        // The fade comes after the disc and the skull so that it covers both.
        c.fade(0.6f);
    });
    plan.sequence("tu5/xingxing/", 12, 154, 140, [](Canvas& c, int i, int n) {
        const float t = progress(i, n);
        // The scale swings between 0.6 and 1.0. The offsets are half of the size, so the star
        // grows and shrinks around (77, 70), the canvas centre; at full scale its box is 120 by
        // 116 at (17, 12).
        const float s = 0.8f + 0.2f * std::sin(t * kPi * 2);
        star(c, {77 - 60 * s, 70 - 58 * s, 120 * s, 116 * s}, true);
        sparkle(c, 77 + 60 * std::cos(t * 2 * kPi), 70 + 50 * std::sin(t * 2 * kPi), 14, t);
    });
    plan.sequence("tu5/boss/ku", 2, 129, 123, [](Canvas& c, int i, int) {
        // The two frames differ only in the red of the disc, which makes the stamp flash. It has
        // the same size and centre as tu5/boss/hei.png, so it can cover that slot exactly.
        c.circle(64.5f, 61.5f, 56, i ? rgb(255, 70, 50) : rgb(220, 40, 30), kOutline, 4);
        c.ringShape(64.5f, 61.5f, 46, 4, rgb(255, 220, 200));
        label(c, {14, 40, 101, 44}, "CLEAR", 28, kWhite, Align::Center, Face::Display, 2);
    });
    plan.sequence("tu5/boss/", 8, 361, 235, [](Canvas& c, int i, int n) {
        const float t = progress(i, n);
        // The burst grows from an outer radius of 60 to 170 while its alpha falls from 220 to 0.
        // Near the end the tips pass the top and bottom of the 235 high canvas, but by then they
        // are almost invisible.
        c.polygon(starPoints(180.5f, 117.5f, 60 + 110 * t, 40 + 40 * t, 16, t * 30),
                  withAlpha(rgb(255, 220, 100), static_cast<int>(220 * (1 - t))));
    });
    plan.sequence("tu5/anniu/", 3, 115, 85, [](Canvas& c, int i, int) {
        trophy(c, {30, 10, 55, 60});
        // Over the three frames the rim is 3, 5 and 7 thick with alpha 140, 190 and 240. A fourth
        // frame would reach 290, above the 255 limit, so the step must shrink if frames are added.
        c.shape(sdf::ring(sdf::roundRect(4, 4, 107, 77, 20), 3 + 2.0f * i), c.bounds(),
                withAlpha(kGold, 140 + 50 * i));
    });

    // ---- hero select -----------------------------------------------------------------------
    buttonPair(plan, "tu14/xuanze.png", "tu14/xuanze2.png", 160, 56, "SELECT", green());
    buttonPair(plan, "tu14/xuan.png", "tu14/xuan2.png", 160, 56, "SELECT", green());
    buttonPair(plan, "tu14/liji.png", "tu14/liji2.png", 160, 56, "UNLOCK", orange());
    buttonPair(plan, "tu14/lijikaiqi.png", "tu14/lijikaiqi2.png", 180, 56, "UNLOCK NOW", orange());
    plan.picture("tu14/qidai.png", 320, 80, [](Canvas& c) {
        panel(c, c.bounds(), ui(), 20);
        label(c, {10, 8, 300, 64}, "Coming soon!", 32, kGold, Align::Center, Face::Display, 2);
    });
    plan.picture("tu14/jixie/youse.png", 342, 373, [](Canvas& c) {
        // The body goes first, then legs and arms, and the head last. The parts overlap by a few
        // pixels where they join, so this order decides whose outline shows at the shoulders, hips
        // and neck.
        for (int p : {5, 2, 3, 0, 1, 4}) {
            robotPart(c, p, true);
        }
    });
    plan.picture("tu14/jixie/wuse.png", 342, 373, [](Canvas& c) {
        for (int p : {5, 2, 3, 0, 1, 4}) {
            robotPart(c, p, false);
        }
        // The fade follows the loop so that it acts on the assembled figure and not on some parts
        // more than others.
        c.fade(0.55f);
    });
    // The file number is the part number plus one: ren1 is the left arm, ren5 the head, ren6 the
    // body. Each part keeps the full 342 by 373 canvas, so the pictures line up when they are
    // stacked at one position.
    for (int p = 0; p < 6; ++p) {
        plan.picture("tu14/jixie/ren" + std::to_string(p + 1) + ".png", 342, 373,
                     [p](Canvas& c) { robotPart(c, p, true); });
    }
    plan.sequence("tu14/jixie/yi", 6, 342, 373, [](Canvas& c, int i, int n) {
        // The scan line moves from y 20 to 353 with a 30 high trail above it that fades out
        // upwards. The frames have the hero's canvas size, so they lie over the robot without an
        // offset.
        const float y = 20 + 333 * progress(i, n);
        c.rect({20, y - 30, 302, 30},
               Paint::vertical(y - 30, y, rgb(120, 240, 255, 0), rgb(120, 240, 255, 120)));
        c.line({20, y}, {322, y}, 4, rgb(180, 250, 255, 230));
    });
}

}  // namespace assetgen
