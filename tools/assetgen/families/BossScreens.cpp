// The pictures of the boss warning banner ("12.ccbi") and of the boss reward panel ("26.ccbi"):
// hazard bands, a glowing "WARNING" title with its subtitle, and a gold-framed panel with the
// crate of the reward and a burst of rays behind it. The scene files animate them; the game
// never names them.
#include <cmath>

#include "tools/assetgen/families/Common.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

using namespace art;

constexpr float kPi = 3.14159265f;
const Color4B kHazardYellow = rgb(255, 206, 40);
const Color4B kHazardDark = rgb(34, 26, 24);
const Color4B kAlarmRed = rgb(230, 40, 36);
const Color4B kDeepRed = rgb(110, 10, 14);

// A band of diagonal hazard stripes between two dark red rails.
void hazardBand(Canvas& c) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    // Fills the whole band first; the dark middle then leaves 10 pixels of this red at the top and
    // bottom, and these become the rails.
    c.rect({0, 0, w, h}, Paint::vertical(0, h, kDeepRed, rgb(60, 6, 10)));
    const float top = 10;
    const float bottom = h - 10;
    c.rect({0, top, w, bottom - top}, kHazardDark);
    // Each stripe is 22 pixels wide in a step of 44, so yellow and dark are equally wide. At a
    // height of 64 the inner band is 44 high and the top edge shifts by the same 44, a slant of 45
    // degrees. Starting at -h keeps the left end covered despite that slant.
    for (float x = -h; x < w + h; x += 44) {
        c.polygon({{x, bottom},
                   {x + 22, bottom},
                   {x + 22 + (bottom - top), top},
                   {x + (bottom - top), top}},
                  kHazardYellow);
    }
    // Drawn after the stripes, so that the outlines cover their cut ends.
    c.line({0, top}, {w, top}, 3, kOutline);
    c.line({0, bottom}, {w, bottom}, 3, kOutline);
    c.line({0, 3}, {w, 3}, 2, withAlpha(rgb(255, 120, 100), 200));
    c.line({0, h - 3}, {w, h - 3}, 2, withAlpha(rgb(255, 120, 100), 200));
}

// A warning triangle with its exclamation mark.
void warningSign(Canvas& c, float cx, float cy, float r) {
    // The tip lies r above the centre and the base 0.72 r below it. With r = 40 the sign is 76
    // pixels wide and about 69 high.
    const std::vector<Vec> tri{
        {cx, cy - r}, {cx + r * 0.95f, cy + r * 0.72f}, {cx - r * 0.95f, cy + r * 0.72f}};
    c.polygon(tri, Paint::vertical(cy - r, cy + r, rgb(255, 230, 90), rgb(240, 150, 20)), kOutline,
              4);
    // The bar ends 0.22 r below the centre and the dot starts at 0.31 r, which keeps a gap between
    // them at any size.
    c.roundRect({cx - r * 0.09f, cy - r * 0.48f, r * 0.18f, r * 0.7f}, r * 0.08f, kOutline);
    c.circle(cx, cy + r * 0.42f, r * 0.11f, kOutline);
}

// The glow goes first so that the lettering and signs lie over it. On the 620 pixel picture the
// title box spans 100 to 520, while the signs reach from 14 to 90 and from 530 to 606, clear of it
// before their outlines. The sign positions and the margins are fixed pixels, so check them again
// when the picture size changes.
void warningTitle(Canvas& c) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    glow(c, w / 2, h / 2, h * 0.9f, withAlpha(kAlarmRed, 150));
    title(c, {100, 8, w - 200, h - 16}, "WARNING", 104, rgb(255, 236, 200), kAlarmRed);
    warningSign(c, 52, h / 2 + 4, 40);
    warningSign(c, w - 52, h / 2 + 4, 40);
}

void warningSubtitle(Canvas& c) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    // A corner radius of half the box height turns the short sides into half circles: 22 pixels
    // for the 52 pixel picture.
    c.roundRect({4, 4, w - 8, h - 8}, (h - 8) / 2,
                Paint::vertical(4, h - 4, withAlpha(rgb(60, 8, 12), 235), withAlpha(kOutline, 235)),
                withAlpha(kAlarmRed, 255), 3);
    label(c, {20, 6, w - 40, h - 12}, "A POWERFUL FOE APPROACHES", 28, rgb(255, 226, 150),
          Align::Center, Face::Display, 2);
}

// A wide red streak of light behind the title.
void warningGlare(Canvas& c) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    // The red is clear at the top and bottom edges and strongest halfway down, so the streak shows
    // no hard border above or below.
    c.rect({0, 0, w, h}, Paint::linear({0, 0}, {0, h},
                                       {{0, withAlpha(kAlarmRed, 0)},
                                        {0.5f, withAlpha(kAlarmRed, 170)},
                                        {1, withAlpha(kAlarmRed, 0)}}));
    // A thin bright core, 4 pixels high on the middle line, which fades towards the left and right
    // ends instead.
    c.rect({0, h / 2 - 2, w, 4}, Paint::linear({0, 0}, {w, 0},
                                               {{0, withAlpha(kWhite, 0)},
                                                {0.5f, withAlpha(kWhite, 230)},
                                                {1, withAlpha(kWhite, 0)}}));
}

// Rays of a sunburst, soft at their ends.
void rays(Canvas& c) {
    // Only the width sets the radius and both centre coordinates, so the canvas must be square; it
    // is planned as 360 by 360.
    const float s = static_cast<float>(c.width());
    const float r = s / 2;
    // Sixteen steps of 22.5 degrees close the circle. Each ray is 9 degrees wide, which leaves a
    // gap of 13.5 degrees before the next.
    for (int i = 0; i < 16; ++i) {
        const float a = i * kPi / 8;
        const float b = a + kPi / 20;
        c.polygon({{r, r},
                   {r + std::cos(a) * r, r + std::sin(a) * r},
                   {r + std::cos(b) * r, r + std::sin(b) * r}},
                  Paint::radial({r, r}, r, withAlpha(rgb(255, 236, 150), 200),
                                withAlpha(rgb(255, 200, 80), 0)));
    }
    // Comes last to cover the point where all sixteen rays meet.
    glow(c, r, r, r * 0.55f, withAlpha(rgb(255, 250, 220), 200));
}

// The reward crate, lid open, coins and a medal spilling out.
void rewardCrate(Canvas& c) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    glow(c, w / 2, h * 0.45f, w * 0.55f, withAlpha(rgb(255, 230, 120), 170));
    // The other parts are placed from this box. On the 150 pixel picture it spans 21 to 129 across
    // and 69 to 141 down, leaving the upper part for the lid and the loot.
    const Box body{w * 0.14f, h * 0.46f, w * 0.72f, h * 0.48f};
    c.roundRect(body, 6,
                Paint::vertical(body.y, body.bottom(), rgb(196, 126, 60), rgb(120, 70, 30)),
                kOutline, 4);
    // Two plank seams at thirds of the height, held 4 pixels inside so that they stop short of the
    // side outline.
    for (float y : {body.y + body.h * 0.33f, body.y + body.h * 0.66f})
        c.line({body.x + 4, y}, {body.right() - 4, y}, 3, withAlpha(kOutline, 160));
    // The strap starts at 42 percent and is 16 percent wide, so it sits in the middle; it is drawn
    // over the seams.
    c.rect({body.x + body.w * 0.42f, body.y, body.w * 0.16f, body.h}, rgb(230, 180, 70), kOutline,
           3);
    // The lid, tipped back.
    c.polygon({{body.x - 4, body.y - 2},
               {body.right() + 4, body.y - 2},
               {body.right() - 6, body.y - h * 0.2f},
               {body.x + 6, body.y - h * 0.2f}},
              Paint::vertical(body.y - h * 0.2f, body.y, rgb(214, 146, 74), rgb(150, 90, 40)),
              kOutline, 4);
    // The loot is drawn after the lid and therefore lies in front of it. At 150 pixels the lid's
    // top edge is at 39 and this coin reaches down to 54, so the two overlap.
    coin(c, {w * 0.2f, h * 0.12f, w * 0.24f, w * 0.24f});
    coin(c, {w * 0.56f, h * 0.06f, w * 0.22f, w * 0.22f});
    medal(c, {w * 0.38f, h * 0.02f, w * 0.24f, w * 0.3f});
    sparkle(c, w * 0.84f, h * 0.18f, w * 0.1f, 0.3f);
    sparkle(c, w * 0.12f, h * 0.36f, w * 0.08f, 0.7f);
}

void rewardPanel(Canvas& c) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    Palette p = from(rgb(70, 40, 110), kGold);
    titledPanel(c, {0, 22, w, h - 22}, "BOSS DEFEATED", p);
    // Both texts start at 36 percent of the width, which leaves about 169 of the 470 pixels free
    // on the left. Their rows meet at 62 percent of the height, so enlarging one means moving the
    // other.
    label(c, {w * 0.36f, h * 0.36f, w * 0.6f, h * 0.26f}, "The loot rains down!", 30,
          rgb(255, 236, 160), Align::Left, Face::Display, 2);
    label(c, {w * 0.36f, h * 0.62f, w * 0.6f, h * 0.22f}, "Smash every crate to claim it.", 22,
          kWhite, Align::Left, Face::SansBold, 2);
}

void victoryTitle(Canvas& c) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    title(c, {0, 0, w, h}, "VICTORY!", 84, rgb(255, 250, 200), rgb(240, 150, 30));
}

}  // namespace

void addBossScreens(Plan& plan) {
    // The drawing functions read their size from the canvas, but many margins and font sizes in
    // them are fixed pixels. A changed size here needs a look at the matching function.
    plan.picture("ui/boss/band.png", 800, 64, hazardBand);
    plan.picture("ui/boss/warning.png", 620, 150, warningTitle);
    plan.picture("ui/boss/subtitle.png", 480, 52, warningSubtitle);
    plan.picture("ui/boss/glare.png", 800, 170, warningGlare);
    plan.picture("ui/boss/rays.png", 360, 360, rays);
    plan.picture("ui/boss/crate.png", 150, 150, rewardCrate);
    plan.picture("ui/boss/panel.png", 470, 210, rewardPanel);
    plan.picture("ui/boss/victory.png", 420, 100, victoryTitle);
}

}  // namespace assetgen
