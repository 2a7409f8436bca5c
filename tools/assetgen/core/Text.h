#pragma once
// Text in pictures, rendered with SDL_ttf from the fonts of the Debian packages fonts-liberation2
// and fonts-dejavu-core. Safe to call from several generator threads: every SDL_ttf call is made
// under one lock (the library keeps global state), compositing happens outside it.

#include <string>
#include <string_view>

#include "tools/assetgen/core/Canvas.h"

namespace assetgen {

enum class Face {
    Sans,       // Liberation Sans (the game's "Arial")
    SansBold,   // Liberation Sans Bold: labels, buttons, talk texts
    Display,    // DejaVu Sans Bold: titles, digits, banners
    Condensed,  // DejaVu Sans Condensed Bold: long captions in narrow boxes
};

enum class Align { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    Face face = Face::SansBold;
    float size = 20;  // pixel height asked of the font; shrunk to fit the box when needed
    Paint fill = Color4B{255, 255, 255, 255};
    Color4B outline = {30, 24, 20, 255};
    int outlineWidth = 2;  // 0 for none
    Align align = Align::Center;
    VAlign valign = VAlign::Middle;
    float lineSpacing = 1.0f;
    float minSize = 7;
};

// True when the bundled fonts were found; without them text is skipped (logged once).
bool fontsAvailable();

// Draws `text` inside `box`, wrapping at spaces (and at '\n'), shrinking the size until the lines
// fit. Returns the size used (0 when nothing could be drawn).
float drawText(Canvas& canvas, std::string_view text, Box box, const TextStyle& style);

// One line of text at exactly `style.size`, cropped to the pixels it covers (for glyphs that must
// fill a cell, such as digit atlases). Empty when nothing could be drawn.
engine::Image textImage(std::string_view text, const TextStyle& style);

// Width and height in pixels of one line of text at `size`.
Vec measureText(std::string_view text, Face face, float size);

// Closes the fonts; called once when the generator ends (the library would keep them otherwise).
void shutdownText();

}  // namespace assetgen
