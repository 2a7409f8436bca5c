// The pictures of the level's end screens, whose layouts are ours: the result panel ("8.ccbi")
// with its banners, captions and star tray, the button bar ("9.ccbi"), the reward panel
// ("25.ccbi") with its supply cards, and the prize pop-up ("23.ccbi"). The game never names
// them (they live under "ui/result/"); the scene files do. Also the chips behind the level's
// counters ("ui/counter/").
#include "tools/assetgen/families/Common.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

using namespace art;

// A caption right-aligned towards the number that follows it.
void caption(Plan& plan, const std::string& path, const std::string& text) {
    plan.picture(path, 200, 34, [text](Canvas& c) {
        label(c, {0, 0, 196, 34}, text, 22, rgb(210, 225, 255), Align::Right, Face::Display, 2);
    });
}

// A supply card: the item's picture on the left, "x" before the count the game writes at
// `countX`, the coin before the price at the bottom.
void supplyCard(Plan& plan, const std::string& path, const std::string& name, float countX,
                IconFn icon) {
    plan.picture(path, 160, 100, [name, countX, icon](Canvas& c) {
        c.roundRect({2, 2, 156, 96}, 14,
                    Paint::vertical(2, 98, rgb(60, 78, 120, 240), rgb(26, 34, 60, 240)), kOutline,
                    3);
        c.roundRect({8, 64, 144, 28}, 10, withAlpha(rgb(0, 0, 0), 110));
        icon(c, {10, 10, 50, 50});
        label(c, {62, 3, 90, 16}, name, 13, rgb(200, 215, 245), Align::Center, Face::SansBold, 1);
        label(c, {countX - 20, 22, 18, 22}, "x", 18, kWhite, Align::Center, Face::Display, 2);
        coin(c, {40, 66, 24, 24});
    });
}

void addResultPanel(Plan& plan) {
    plan.picture("ui/result/board.png", 720, 400, [](Canvas& c) {
        panel(c, c.bounds().inset(2), ui(), 24);
        // The goals on the left, the numbers on the right.
        c.roundRect({22, 60, 336, 300}, 18, withAlpha(rgb(8, 12, 24), 150));
        c.roundRect({372, 60, 326, 300}, 18, withAlpha(rgb(8, 12, 24), 110));
        c.line({365, 72}, {365, 348}, 2, withAlpha(kGold, 90));
    });
    plan.picture("ui/result/clear.png", 460, 96, [](Canvas& c) {
        c.roundRect({10, 18, 440, 64}, 30,
                    Paint::vertical(18, 82, rgb(255, 200, 70), rgb(210, 110, 20)), kOutline, 4);
        star(c, {18, 22, 56, 56}, true);
        star(c, {386, 22, 56, 56}, true);
        title(c, {78, 16, 304, 66}, "STAGE CLEAR", 44);
    });
    plan.picture("ui/result/failed.png", 460, 96, [](Canvas& c) {
        c.roundRect({10, 18, 440, 64}, 30,
                    Paint::vertical(18, 82, rgb(200, 70, 70), rgb(110, 24, 30)), kOutline, 4);
        skull(c, {22, 26, 46, 48});
        skull(c, {392, 26, 46, 48});
        title(c, {74, 16, 312, 66}, "MISSION FAILED", 40, rgb(255, 230, 220), rgb(230, 90, 80));
    });
    plan.picture("ui/result/goals.png", 240, 40, [](Canvas& c) {
        flag(c, {6, 6, 28, 28});
        label(c, {40, 0, 196, 40}, "STAGE GOALS", 26, kGold, Align::Left, Face::Display, 2);
    });
    caption(plan, "ui/result/kills.png", "KILLS");
    caption(plan, "ui/result/combo.png", "BEST COMBO");
    caption(plan, "ui/result/coins.png", "COINS");
    plan.picture("ui/result/progress.png", 200, 34, [](Canvas& c) {
        flag(c, {4, 3, 28, 28});
        label(c, {38, 0, 160, 34}, "PROGRESS", 22, rgb(210, 225, 255), Align::Left, Face::Display,
              2);
    });
    plan.picture("ui/result/percent.png", 26, 24, [](Canvas& c) {
        label(c, c.bounds(), "%", 24, kGold, Align::Center, Face::Display, 2);
    });
    plan.picture("ui/result/tray.png", 260, 96, [](Canvas& c) {
        c.roundRect({2, 8, 256, 84}, 40, withAlpha(rgb(6, 10, 20), 170), withAlpha(kGold, 150), 2);
    });
    // The buttons of the last row: the way on is green, the others are quieter.
    buttonPair(plan, "ui/result/next.png", "ui/result/next_pressed.png", 150, 48, "NEXT", green(),
               [](Canvas& c, Box b) { arrow(c, b, 0, kWhite); });
    buttonPair(plan, "ui/result/replay.png", "ui/result/replay_pressed.png", 150, 48, "REPLAY",
               blue(), [](Canvas& c, Box b) { arrow(c, b, 180, kWhite); });
    buttonPair(plan, "ui/result/shop.png", "ui/result/shop_pressed.png", 150, 48, "SHOP", orange(),
               [](Canvas& c, Box b) { coin(c, b); });
    buttonPair(plan, "ui/result/map.png", "ui/result/map_pressed.png", 150, 48, "MAP", purple(),
               [](Canvas& c, Box b) { flag(c, b); });
    buttonPair(plan, "ui/result/heroes.png", "ui/result/heroes_pressed.png", 150, 48, "HEROES",
               grey(),
               [](Canvas& c, Box b) { person(c, b, rgb(60, 110, 220), rgb(250, 206, 164)); });
    plan.picture("ui/result/bar.png", 800, 60, [](Canvas& c) {
        c.rect({0, 0, 800, 60}, Paint::vertical(0, 60, rgb(10, 14, 26, 120), rgb(10, 14, 26, 230)));
        c.line({0, 1}, {800, 1}, 2, withAlpha(kGold, 120));
    });
}

void addRewardPanel(Plan& plan) {
    plan.picture("ui/result/reward.png", 620, 380, [](Canvas& c) {
        titledPanel(c, {0, 18, 620, 362}, "SUPPLY DROP", purple());
        c.roundRect({24, 226, 572, 136}, 16, withAlpha(rgb(8, 12, 24), 120));
    });
    supplyCard(plan, "ui/result/card_heal.png", "HEAL BOX", 94,
               [](Canvas& c, Box b) { healBox(c, b); });
    supplyCard(plan, "ui/result/card_ammo.png", "AMMO", 78,
               [](Canvas& c, Box b) { ammo(c, b, 3); });
    supplyCard(plan, "ui/result/card_grenade.png", "GRENADE", 83,
               [](Canvas& c, Box b) { grenade(c, b); });
    buttonPair(plan, "ui/result/buy.png", "ui/result/buy_pressed.png", 110, 40, "BUY", orange());
    buttonPair(plan, "ui/result/offer.png", "ui/result/offer_pressed.png", 130, 52, "GET IT",
               green());
    plan.picture("ui/result/close.png", 60, 60, [](Canvas& c) {
        const Box face = roundButton(c, 30, 29, 26, red(), false);
        c.line({face.x + 7, face.y + 7}, {face.right() - 7, face.bottom() - 7}, 6, kWhite);
        c.line({face.right() - 7, face.y + 7}, {face.x + 7, face.bottom() - 7}, 6, kWhite);
    });
    plan.picture("ui/result/close_pressed.png", 60, 60, [](Canvas& c) {
        const Box face = roundButton(c, 30, 29, 26, red(), true);
        c.line({face.x + 7, face.y + 7}, {face.right() - 7, face.bottom() - 7}, 6, kWhite);
        c.line({face.right() - 7, face.y + 7}, {face.x + 7, face.bottom() - 7}, 6, kWhite);
    });
    plan.picture("ui/result/prize.png", 440, 280, [](Canvas& c) {
        titledPanel(c, {0, 18, 440, 262}, "YOU WON", orange());
        c.roundRect({20, 70, 400, 180}, 18, withAlpha(rgb(8, 12, 24), 140));
    });
}

// Dark chips behind the level's counters (play time, ammunition, grenades), so the numbers sit
// on the head-up display rather than on the scenery.
void addCounterChips(Plan& plan) {
    auto chip = [](Canvas& c) {
        c.roundRect({1, 1, c.width() - 2.0f, c.height() - 2.0f}, (c.height() - 2.0f) / 2,
                    withAlpha(rgb(14, 18, 30), 190), withAlpha(kOutline, 255), 2);
    };
    plan.picture("ui/counter/time.png", 84, 26, [chip](Canvas& c) {
        chip(c);
        clock(c, {4, 3, 20, 20});
        label(c, {42, 1, 10, 24}, ":", 18, kWhite, Align::Center, Face::Display, 1);
    });
    plan.picture("ui/counter/ammo.png", 50, 26, [chip](Canvas& c) { chip(c); });
    plan.picture("ui/counter/grenade.png", 50, 26, [chip](Canvas& c) {
        chip(c);
        grenade(c, {4, 3, 18, 20});
    });
}

}  // namespace

void addResultPictures(Plan& plan) {
    addResultPanel(plan);
    addRewardPanel(plan);
    addCounterChips(plan);
}

}  // namespace assetgen
