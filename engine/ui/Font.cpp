/*
 * Opens fonts, breaks text into lines and paints those lines into an Image. A font name and size
 * become a file path and a whole pixel size, which together are the key into one cache for the
 * process; the cache starts SDL_ttf when a font is first needed. render gets its lines from
 * layoutLines, which runs wrapText with the font's own measurements, then lets SDL_ttf draw each
 * line in white and copies the coverage into the picture with the style's colour. The cache owns
 * the TTF_Font pointers, so one held across closeAll would dangle.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;  // bigger requests are clamped; glyph caches grow with size

// Rounds to the nearest whole pixel, halves upward: 12.5 gives 13, 0.2 is raised to 1 and 600 is
// cut to 512. NaN and infinity have no meaningful rounding, so they are replaced before lround
// sees them.
int pixelSize(float size) {
    if (!std::isfinite(size))
        return 12;
    return std::clamp(static_cast<int>(std::lround(size)), kMinPixelSize, kMaxPixelSize);
}

// Open fonts by (file, pixel size). TTF starts on first use and stops with the process.
class FontCache {
public:
    ~FontCache() { closeAll(); }

    TTF_Font* font(const std::string& path, int size) {
        auto key = std::make_pair(path, size);
        if (auto it = m_fonts.find(key); it != m_fonts.end())
            return it->second;
        // Returning here stores nothing in the map, so a failed library start is tried again on
        // the next request, unlike a font file that failed to open.
        if (!start())
            return nullptr;
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (!font) {
            FileSystem::reportMissing(path, "font");
        }
        m_fonts.emplace(key, font);  // a failure is remembered too, so it is reported once
        return font;
    }

    // Fonts have to be closed before TTF_Quit shuts the library down. Clearing the map also
    // forgets remembered failures, so a file that was missing is tried again afterwards.
    void closeAll() {
        for (auto& [key, font] : m_fonts) {
            if (font)
                TTF_CloseFont(font);
        }
        m_fonts.clear();
        if (m_started) {
            TTF_Quit();
            m_started = false;
        }
    }

private:
    bool start() {
        if (m_started)
            return true;
        if (TTF_Init() != 0) {
            Log::warnOnce("ttf-init", std::string("text rendering unavailable: ") + TTF_GetError());
            return false;
        }
        m_started = true;
        return true;
    }

    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    bool m_started = false;
};

// The cache is built on the first call, so it does not depend on the order in which static objects
// are initialised.
FontCache& cache() {
    static FontCache fonts;
    return fonts;
}

TTF_Font* openFont(std::string_view name, float size) {
    return cache().font(FontLibrary::pathForName(name), pixelSize(size));
}

// TTF takes NUL-terminated text; an embedded NUL ends the text there.
std::string cText(std::string_view text) {
    // Without a NUL, find returns npos and substr takes the whole text.
    return std::string(text.substr(0, text.find('\0')));
}

// A null font measures everything as 0 wide, so wrapText with a positive width then finds that
// each line fits and breaks only at newlines.
int measure(TTF_Font* font, std::string_view text) {
    if (!font || text.empty())
        return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, cText(text).c_str(), &w, &h) != 0)
        return 0;
    return w;
}

// Reads the sequence length from the top bits of the first byte: 0xC3 shifted right by 5 is 6, so
// 2 bytes; 0xE2 shifted right by 4 is 0xe, so 3 bytes. The bytes that follow are not checked, and
// the caller has to limit the length to the text that is left.
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xe)
        return 3;
    if ((lead >> 3) == 0x1e)
        return 4;
    return 1;  // a stray byte counts as one character
}

// Copies one rendered line into `out` at (x, y), pixels outside `out` dropped.
void blit(const SDL_Surface* line, Image& out, int x, int y, Color3B color) {
    for (int row = 0; row < line->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= out.height())
            continue;
        // The pitch is the row length in bytes and may include padding, so the row start is
        // computed in bytes before the data is read as 32-bit pixels.
        const auto* src = static_cast<const uint8_t*>(line->pixels) + row * line->pitch;
        for (int col = 0; col < line->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= out.width())
                continue;
            // Reading alpha from the top byte relies on the ARGB8888 conversion done in render.
            uint32_t argb = reinterpret_cast<const uint32_t*>(src)[col];
            auto alpha = static_cast<uint8_t>(argb >> 24);
            if (alpha == 0)
                continue;
            Color4B existing = out.pixel(tx, ty);
            // Where two lines overlap, the stronger coverage stays, so a later line cannot thin
            // out an earlier one.
            out.setPixel(tx, ty, {color.r, color.g, color.b, std::max(existing.a, alpha)});
        }
    }
}

}  // namespace

std::string FontLibrary::pathForName(std::string_view name) {
    if (name == "Arial")
        return kLiberationSans;
    // The ending is matched in lower case only, and a bare ".ttf" is too short to count, so it
    // falls through to DejaVu Sans.
    if (name.size() > 4 && name.substr(name.size() - 4) == ".ttf") {
        return FileSystem::fullPath(name);
    }
    return kDejaVuSans;
}

bool FontLibrary::isAvailable(std::string_view name, float size) {
    return openFont(name, size) != nullptr;
}

int FontLibrary::lineHeight(std::string_view name, float size) {
    TTF_Font* font = openFont(name, size);
    return font ? TTF_FontLineSkip(font) : 0;
}

int FontLibrary::lineWidth(std::string_view name, float size, std::string_view text) {
    return measure(openFont(name, size), text);
}

// Fills each line greedily, one paragraph at a time. With one unit per character and a width of 5,
// "aa bbb cccccccc" becomes "aa", "bbb", "ccccc" and "ccc". Empty text gives one empty line, and a
// newline at the end adds an empty line after it.
std::vector<std::string> wrapText(std::string_view text, float width,
                                  const std::function<int(std::string_view)>& measureLine) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        // Drops the carriage return of a CRLF line break, which would otherwise be measured and
        // drawn as a character.
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.remove_suffix(1);
        if (width <= 0.0f) {
            lines.emplace_back(paragraph);
        } else {
            auto fits = [&](std::string_view s) { return measureLine(s) <= width; };
            std::string current;
            std::size_t pos = 0;
            while (pos < paragraph.size()) {
                std::size_t space = paragraph.find(' ', pos);
                std::string_view word =
                    paragraph.substr(pos, space == std::string_view::npos ? space : space - pos);
                // Two spaces in a row yield an empty word, which adds one space to a line already
                // begun, so inner runs of spaces survive. With an empty current nothing is added,
                // so spaces at the start of a line vanish.
                std::string candidate =
                    current.empty() ? std::string(word) : current + " " + std::string(word);
                if (fits(candidate)) {
                    current = std::move(candidate);
                } else {
                    // The exchange moves the finished line out and leaves current empty for the
                    // next one.
                    if (!current.empty())
                        lines.push_back(std::exchange(current, {}));
                    if (fits(word)) {
                        current = word;
                    } else {
                        // A word wider than the line: break it between characters.
                        for (std::size_t i = 0; i < word.size();) {
                            // The limit keeps a multi-byte sequence cut short at the end of the
                            // word from reading past it.
                            std::size_t n = std::min(
                                utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
                            std::string_view ch = word.substr(i, n);
                            // Testing current first lets a character wider than the line stand
                            // alone instead of putting an empty line before it.
                            if (!current.empty() && !fits(current + std::string(ch))) {
                                lines.push_back(std::exchange(current, {}));
                            }
                            // The last piece stays in current, so the next word may still join it
                            // on the same line.
                            current += ch;
                            i += n;
                        }
                    }
                }
                pos = space == std::string_view::npos ? paragraph.size() : space + 1;
            }
            // Pushed even when empty, so a blank paragraph keeps its line.
            lines.push_back(std::move(current));
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> FontLibrary::layoutLines(const TextStyle& style, std::string_view text) {
    TTF_Font* font = openFont(style.fontName, style.fontSize);
    return wrapText(text, style.dimensions.width,
                    [font](std::string_view line) { return measure(font, line); });
}

Image FontLibrary::render(const TextStyle& style, std::string_view text) {
    TTF_Font* font = openFont(style.fontName, style.fontSize);
    const bool boxed = style.dimensions.width > 0.0f || style.dimensions.height > 0.0f;
    if (!font || (text.empty() && !boxed)) {
        // A given box keeps its size even when the font cannot be opened, so the result is a blank
        // picture rather than an empty one.
        if (boxed) {
            return Image(static_cast<int>(std::ceil(style.dimensions.width)),
                         static_cast<int>(std::ceil(style.dimensions.height)));
        }
        return Image();
    }
    std::vector<std::string> lines = layoutLines(style, text);
    const int skip = TTF_FontLineSkip(font);
    const int fontHeight = TTF_FontHeight(font);
    // The last line takes the full font height instead of the skip: three lines with a skip of 14
    // and a font height of 15 need 2 * 14 + 15 = 43 pixels.
    const int textHeight =
        lines.empty() ? 0 : skip * static_cast<int>(lines.size() - 1) + fontHeight;
    int textWidth = 0;
    for (const auto& line : lines) textWidth = std::max(textWidth, measure(font, line));

    const int width = style.dimensions.width > 0.0f
                          ? static_cast<int>(std::ceil(style.dimensions.width))
                          : textWidth;
    const int height = style.dimensions.height > 0.0f
                           ? static_cast<int>(std::ceil(style.dimensions.height))
                           : textHeight;
    // The background already has the style's colour with zero alpha, so glyphs and background
    // differ in alpha alone.
    Image out(width, height, {style.color.r, style.color.g, style.color.b, 0});
    if (out.empty())
        return out;

    int y = 0;
    // The offset goes negative when the text is taller than the box: 43 pixels centred in 20 start
    // at -11, and blit drops the rows above the top.
    if (style.vAlign == TextVAlignment::Center)
        y = (height - textHeight) / 2;
    if (style.vAlign == TextVAlignment::Bottom)
        y = height - textHeight;
    const SDL_Color white{255, 255, 255, 255};
    for (const auto& line : lines) {
        if (y >= height)
            break;
        if (!line.empty()) {
            // White is only a placeholder, since blit reads nothing but alpha. If drawing or
            // converting fails, this line stays blank and the rest go on.
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, cText(line).c_str(), white);
            SDL_Surface* argb =
                rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0)
                         : nullptr;
            if (argb && SDL_LockSurface(argb) == 0) {
                int x = 0;
                if (style.hAlign == TextHAlignment::Center)
                    x = (width - argb->w) / 2;
                if (style.hAlign == TextHAlignment::Right)
                    x = width - argb->w;
                blit(argb, out, x, y, style.color);
                SDL_UnlockSurface(argb);
            }
            // The conversion makes a second surface, so both are freed; SDL_FreeSurface accepts
            // null.
            SDL_FreeSurface(argb);
            SDL_FreeSurface(rendered);
        }
        y += skip;
    }
    return out;
}

void FontLibrary::closeAll() {
    cache().closeAll();
}

}  // namespace engine
