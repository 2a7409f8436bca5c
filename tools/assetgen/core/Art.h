#pragma once
// The placeholder art style shared by every generated picture (docs/decisions/art-style.md):
// flat shapes with a light-to-dark vertical gradient, a dark outline, white bold text with a dark
// outline, and a palette per world. Families compose their pictures from these pieces so that a
// change of style is made here once.

#include <cstdint>
#include <string_view>

#include "engine/core/Random.h"
#include "tools/assetgen/core/Canvas.h"
#include "tools/assetgen/core/Text.h"

namespace assetgen::art {

struct Palette {
    Color4B base;
    Color4B light;
    Color4B dark;
    Color4B accent;
};

// A palette around one colour (light = 35 % whiter, dark = 45 % blacker).
Palette from(Color4B base, Color4B accent = {250, 200, 70, 255});

inline constexpr Color4B kOutline{22, 20, 28, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};
inline constexpr Color4B kGold{248, 196, 64, 255};
inline constexpr Color4B kClear{0, 0, 0, 0};

// Panels and frames of the menus.
Palette ui();
// Buttons by purpose.
Palette green();   // go, confirm, select
Palette red();     // no, close, danger
Palette orange();  // buy, money
Palette blue();    // info, tabs
Palette purple();  // medals, special
Palette grey();    // locked, unavailable
// Worlds 0..5 (chapters of the world map): base = ground, light = sky top, dark = shadow,
// accent = the world's signal colour.
Palette world(int index);
// Sky colours of a world, top and horizon.
Color4B skyTop(int world);
Color4B skyBottom(int world);

// A rounded panel: gradient body, outline, a thin inner highlight.
void panel(Canvas& c, Box b, const Palette& p, float radius = 14, float outline = 3);
// A framed panel with a title strip at the top.
void titledPanel(Canvas& c, Box b, std::string_view title, const Palette& p);
// A button body with its label; `pressed` darkens it and moves the face down a little.
void button(Canvas& c, Box b, std::string_view label, const Palette& p, bool pressed,
            float textSize = 0);
// A round button body (the HUD's controls); returns the face box for an icon.
Box roundButton(Canvas& c, float cx, float cy, float r, const Palette& p, bool pressed);
// Bold white text with a dark outline, fitted into the box.
void label(Canvas& c, Box b, std::string_view text, float size, Color4B color = kWhite,
           Align align = Align::Center, Face face = Face::SansBold, int outline = 2);
// A large title with a gold gradient.
void title(Canvas& c, Box b, std::string_view text, float size, Color4B top = {255, 244, 170, 255},
           Color4B bottom = {240, 150, 30, 255});
// Soft round glow (additive-looking light behind icons and effects).
void glow(Canvas& c, float cx, float cy, float r, Color4B color);

// ---- icons (each fills the box it is given) -------------------------------------------------
void coin(Canvas& c, Box b);
void coinStack(Canvas& c, Box b);
void medal(Canvas& c, Box b);
void heart(Canvas& c, Box b, Color4B color = {226, 48, 60, 255});
void healBox(Canvas& c, Box b, bool empty = false);
void grenade(Canvas& c, Box b);
void crystal(Canvas& c, Box b, Color4B color = {90, 220, 255, 255});
void key(Canvas& c, Box b);
void star(Canvas& c, Box b, bool lit);
void lock(Canvas& c, Box b);
// An arrow pointing at `degrees` (0 = right, 90 = down, clockwise on screen).
void arrow(Canvas& c, Box b, float degrees, Color4B color = kGold);
// A pointing hand whose finger tip is at the top-left of the box.
void hand(Canvas& c, Box b);
void skull(Canvas& c, Box b);
void clock(Canvas& c, Box b);
void flag(Canvas& c, Box b);
void speaker(Canvas& c, Box b, bool on);
void pauseBars(Canvas& c, Box b);
void bolt(Canvas& c, Box b, Color4B color = {255, 236, 90, 255});
void cross(Canvas& c, Box b, Color4B color);  // a plus sign
void trophy(Canvas& c, Box b);
void robotHead(Canvas& c, Box b, Color4B color);
void person(Canvas& c, Box b, Color4B body, Color4B skin);

// Weapons and their ammunition by weapon id 0..17 (0 heal box, 1 grenade, melee 2, 6, 13, 14, 15).
void weapon(Canvas& c, Box b, int id);
void ammo(Canvas& c, Box b, int gunId);
// The small in-flight bullet sprite of a gun, pointing right.
void bullet(Canvas& c, Box b, int gunId);
// A weapon's colour theme (body colour), for its name plate and badges.
Color4B weaponColor(int id);

// ---- effects (t runs 0..1 over the animation) -----------------------------------------------
// A burst that grows and fades: flash, fire ball, smoke ring, sparks.
// Effects that take a `seed` draw the same random layout for every frame of one animation.
void explosion(Canvas& c, Box b, float t, uint64_t seed, Color4B hot = {255, 230, 120, 255},
               Color4B cool = {230, 80, 30, 255});
// A four-pointed sparkle turned by t.
void sparkle(Canvas& c, float cx, float cy, float r, float t, Color4B color = {255, 250, 200, 255});
// Puffs of smoke that rise and thin out.
void smoke(Canvas& c, Box b, float t, uint64_t seed, Color4B color = {120, 120, 120, 255});
// Flame tongues along the box, flickering with t.
void flames(Canvas& c, Box b, float t, uint64_t seed);
// A jagged bolt from a to b.
void lightning(Canvas& c, Vec a, Vec b, float width, uint64_t seed,
               Color4B color = {200, 230, 255, 255});
// Expanding ring.
void shockwave(Canvas& c, Box b, float t, Color4B color);

}  // namespace assetgen::art
