#pragma once
// Fonts by name and text laid out into pictures: what text labels and text fields draw. Glyphs
// come from SDL_ttf, which needs no window, so headless runs measure and draw text the same way.
//
// Font names map to the installed font files:
//   "Arial"                    -> Liberation Sans (fonts-liberation2)
//   "Thonburi" and other names -> DejaVu Sans (fonts-dejavu-core)
// A name ending in ".ttf" is a font file of the resource tree. A font that cannot be opened is
// logged once per file and its text is empty.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Image.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
    std::string fontName = "Arial";
    float fontSize = 12.0f;  // pixel height of the font; 1 pixel is 1 point
    // Zero width: one line per paragraph, as wide as the text. A width wraps words (and breaks
    // words longer than the width between characters). Zero height: as high as the lines; a
    // height cuts off the lines that do not fit.
    Size dimensions;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    Color3B color = Color3B::white();  // baked into the glyphs; labels tint with their node colour
};

class FontLibrary {
public:
    static constexpr const char* kLiberationSans =
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    static constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The font file `name` stands for (see above).
    static std::string pathForName(std::string_view name);
    // Whether the font opens at that size.
    static bool isAvailable(std::string_view name, float size);
    // Pixels from one line's top to the next; 0 when the font is unavailable.
    static int lineHeight(std::string_view name, float size);
    // Width in pixels of `text` on one line; 0 when the font is unavailable.
    static int lineWidth(std::string_view name, float size, std::string_view text);

    // The lines `text` occupies in the style's width (see TextStyle::dimensions).
    static std::vector<std::string> layoutLines(const TextStyle& style, std::string_view text);
    // The text drawn in the style: coverage in the alpha channel, the style's colour in the
    // others. Sized to the dimensions where given, else to the text; empty for empty text without
    // dimensions or an unavailable font.
    static Image render(const TextStyle& style, std::string_view text);

    // Closes every open font (they reopen on demand).
    static void closeAll();
};

// Splits `text` into lines no wider than `width` by `measure` (width <= 0: split at line breaks
// only). Words wrap at spaces; a word wider than the line breaks between UTF-8 characters, never
// inside one; every line holds at least one character, so any width terminates.
std::vector<std::string> wrapText(std::string_view text, float width,
                                  const std::function<int(std::string_view)>& measure);

}  // namespace engine
