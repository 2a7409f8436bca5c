/*
 * Lays out text in system fonts and draws it on a canvas. One shared TextEngine starts SDL_ttf on
 * first use, caches opened fonts and owns the lock; its ready and font methods, and the helpers
 * that take a font, expect the caller to hold that lock. drawText tries sizes from large to small,
 * turns the chosen lines into alpha masks under the lock, and blends them after releasing it.
 * textImage goes through measureText and drawText, which each take the lock themselves, so it must
 * not hold it.
 */
#include "tools/assetgen/core/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"

namespace assetgen {
namespace {

const char* const kFontDirs[] = {
    "/usr/share/fonts/truetype/liberation2/",
    "/usr/share/fonts/truetype/liberation/",
    "/usr/share/fonts/truetype/dejavu/",
};

// File names in order of preference for a face; later ones are fallbacks.
std::vector<const char*> candidates(Face face) {
    switch (face) {
        case Face::Sans:
            return {"LiberationSans-Regular.ttf", "DejaVuSans.ttf"};
        case Face::SansBold:
            return {"LiberationSans-Bold.ttf", "DejaVuSans-Bold.ttf"};
        case Face::Display:
            return {"DejaVuSans-Bold.ttf", "LiberationSans-Bold.ttf"};
        case Face::Condensed:
            return {"DejaVuSansCondensed-Bold.ttf", "LiberationSansNarrow-Bold.ttf",
                    "LiberationSans-Bold.ttf"};
    }
    return {};
}

std::string findFont(Face face) {
    // Names form the outer loop, so a preferred font in the last folder beats a fallback in the
    // first. For Display, DejaVu Sans Bold is looked for in all folders before Liberation Sans
    // Bold is considered.
    for (const char* name : candidates(face)) {
        for (const char* dir : kFontDirs) {
            std::error_code ec;
            const std::string path = std::string(dir) + name;
            if (std::filesystem::is_regular_file(path, ec)) {
                return path;
            }
        }
    }
    return {};
}

// One alpha mask: what SDL_ttf drew, as coverage 0..255 per pixel.
struct Mask {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> alpha;
};

class TextEngine {
public:
    static TextEngine& get() {
        static TextEngine engine;
        return engine;
    }

    std::mutex& lock() { return m_lock; }

    // The search runs once and its answer is kept until shutdown. A single face without a font
    // makes the whole engine not ready, so no text is drawn in the other faces either.
    bool ready() {
        if (!m_tried) {
            m_tried = true;
            m_ready = TTF_WasInit() || TTF_Init() == 0;
            if (m_ready) {
                for (Face f : {Face::Sans, Face::SansBold, Face::Display, Face::Condensed}) {
                    if (findFont(f).empty()) {
                        m_ready = false;
                    }
                }
            }
            if (!m_ready) {
                engine::Log::warnOnce(
                    "assetgen:fonts",
                    "assetgen: fonts of fonts-liberation2 / fonts-dejavu-core not found; "
                    "pictures are drawn without text");
            }
        }
        return m_ready;
    }

    TTF_Font* font(Face face, int size, int outline) {
        // The outline width is part of the key because it is a setting of the opened font: plain
        // and outlined text of one size need two separate fonts.
        const auto key = std::make_tuple(static_cast<int>(face), size, outline);
        auto it = m_fonts.find(key);
        if (it != m_fonts.end()) {
            return it->second;
        }
        TTF_Font* f = TTF_OpenFont(findFont(face).c_str(), size);
        if (f) {
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
            TTF_SetFontOutline(f, outline);
        }
        // A null from a failed open is cached too, so the same font is not tried again on each
        // call.
        m_fonts[key] = f;
        return f;
    }

    void shutdown() {
        std::lock_guard<std::mutex> guard(m_lock);
        for (auto& entry : m_fonts) {
            if (entry.second) {
                TTF_CloseFont(entry.second);
            }
        }
        // The map must be emptied with the fonts closed, or later calls would get dangling
        // pointers. Resetting the flags below lets the next call to ready start the library again.
        m_fonts.clear();
        if (TTF_WasInit()) {
            TTF_Quit();
        }
        m_tried = false;
        m_ready = false;
    }

    ~TextEngine() {
        for (auto& entry : m_fonts) {
            if (entry.second) {
                TTF_CloseFont(entry.second);
            }
        }
        if (TTF_WasInit()) {
            TTF_Quit();
        }
    }

private:
    std::mutex m_lock;
    bool m_tried = false;
    bool m_ready = false;
    std::map<std::tuple<int, int, int>, TTF_Font*> m_fonts;
};

// Gives an empty mask for a null font, an empty line or a failed render. The text is drawn in
// white, as only its alpha is kept; the real colour is applied when blending.
Mask render(TTF_Font* font, const std::string& text) {
    Mask mask;
    if (!font || text.empty()) {
        return mask;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        return mask;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        return mask;
    }
    mask.w = rgba->w;
    mask.h = rgba->h;
    mask.alpha.resize(static_cast<std::size_t>(mask.w) * mask.h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < mask.h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
        const uint8_t* row =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        for (int x = 0; x < mask.w; ++x) {
            mask.alpha[static_cast<std::size_t>(y) * mask.w + x] = row[x * 4 + 3];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return mask;
}

int lineWidth(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    if (font && !text.empty() && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) {
        return w;
    }
    return 0;
}

// Greedy word wrap; a word longer than the width stays on its own line (the caller shrinks).
std::vector<std::string> wrap(TTF_Font* font, std::string_view text, float maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= lets text that ends in a line break yield a last empty line: "a\n" gives "a" and "".
    // Empty text gives one empty line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t pos = 0;
        while (pos < paragraph.size()) {
            std::size_t space = paragraph.find(' ', pos);
            if (space == std::string_view::npos) {
                space = paragraph.size();
            }
            const std::string word(paragraph.substr(pos, space - pos));
            pos = space + 1;
            // Repeated spaces produce empty words; skipping them leaves a single space between
            // words.
            if (word.empty()) {
                continue;
            }
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && lineWidth(font, candidate) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // Also reached for an empty paragraph, whose empty line keeps its height in the layout.
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

bool fontsAvailable() {
    std::lock_guard<std::mutex> guard(TextEngine::get().lock());
    return TextEngine::get().ready();
}

Vec measureText(std::string_view text, Face face, float size) {
    TextEngine& engine = TextEngine::get();
    std::lock_guard<std::mutex> guard(engine.lock());
    if (!engine.ready()) {
        return {};
    }
    TTF_Font* font = engine.font(face, static_cast<int>(std::lround(size)), 0);
    if (!font) {
        return {};
    }
    // The height is that of the font, not of the letters present, so it is the same for any text
    // at this size.
    return {static_cast<float>(lineWidth(font, std::string(text))),
            static_cast<float>(TTF_FontHeight(font))};
}

float drawText(Canvas& canvas, std::string_view text, Box box, const TextStyle& style) {
    struct Line {
        Mask outline;
        Mask fill;
        float x = 0;
        float y = 0;
    };
    std::vector<Line> rendered;
    int usedSize = 0;
    const int ow = std::max(0, style.outlineWidth);
    {
        TextEngine& engine = TextEngine::get();
        std::lock_guard<std::mutex> guard(engine.lock());
        if (!engine.ready() || text.empty()) {
            return 0;
        }
        const int top = std::max(1, static_cast<int>(std::lround(style.size)));
        // Clamped to between 1 and top, so the loop below runs at least once even if minSize is
        // larger than size.
        const int bottom = std::min(top, std::max(1, static_cast<int>(std::lround(style.minSize))));
        std::vector<std::string> lines;
        TTF_Font* font = nullptr;
        float skip = 0;
        // Wrapping is redone for each size because smaller letters can fit more words on a line.
        // If no size fits, the loop ends with the smallest one and the text is drawn beyond the
        // box.
        for (int size = top; size >= bottom; --size) {
            font = engine.font(style.face, size, 0);
            if (!font) {
                return 0;
            }
            lines = wrap(font, text, box.w - 2 * ow);
            skip = TTF_FontLineSkip(font) * style.lineSpacing;
            // Only the gaps between lines use the line skip. Three lines with skip 24, font height
            // 23 and outline 2 take 2 * 24 + 23 + 4 = 75 pixels.
            const float height = (lines.size() - 1) * skip + TTF_FontHeight(font) + 2 * ow;
            bool fits = height <= box.h;
            for (const std::string& l : lines) {
                // Needed although the lines were wrapped, since a single long word can still be
                // wider than the box.
                fits = fits && lineWidth(font, l) + 2 * ow <= box.w;
            }
            usedSize = size;
            if (fits) {
                break;
            }
        }
        if (!font || lines.empty()) {
            return 0;
        }
        // Fetched only for the size finally chosen. If it cannot be opened, the outline masks stay
        // empty and just the fill is drawn.
        TTF_Font* outlined = ow > 0 ? engine.font(style.face, usedSize, ow) : nullptr;
        const float blockHeight = (lines.size() - 1) * skip + TTF_FontHeight(font) + 2 * ow;
        float y = box.y;
        if (style.valign == VAlign::Middle) {
            y = box.y + (box.h - blockHeight) / 2;
        } else if (style.valign == VAlign::Bottom) {
            y = box.bottom() - blockHeight;
        }
        for (const std::string& l : lines) {
            Line line;
            line.fill = render(font, l);
            if (outlined) {
                line.outline = render(outlined, l);
            }
            // Adds the outline on both sides, so a line is aligned by its full outlined width.
            const float w = static_cast<float>(line.fill.w + 2 * ow);
            line.x = style.align == Align::Left    ? box.x
                     : style.align == Align::Right ? box.right() - w
                                                   : box.x + (box.w - w) / 2;
            line.y = y;
            y += skip;
            rendered.push_back(std::move(line));
        }
    }
    // The masks own their data, so no font is touched from here on and other threads can use the
    // engine meanwhile.
    for (const Line& line : rendered) {
        const int lx = static_cast<int>(std::lround(line.x));
        const int ly = static_cast<int>(std::lround(line.y));
        if (ow > 0 && style.outline.a > 0) {
            for (int y = 0; y < line.outline.h; ++y) {
                for (int x = 0; x < line.outline.w; ++x) {
                    const uint8_t a =
                        line.outline.alpha[static_cast<std::size_t>(y) * line.outline.w + x];
                    if (a) {
                        canvas.blend(lx + x, ly + y, style.outline, a / 255.0f);
                    }
                }
            }
        }
        for (int y = 0; y < line.fill.h; ++y) {
            for (int x = 0; x < line.fill.w; ++x) {
                const uint8_t a = line.fill.alpha[static_cast<std::size_t>(y) * line.fill.w + x];
                if (a) {
                    // The outlined mask starts ow pixels further left and higher than the plain
                    // one, so the fill is shifted by ow to sit in its middle. It is drawn second
                    // to cover the inner part of the outline.
                    const int px = lx + ow + x;
                    const int py = ly + ow + y;
                    canvas.blend(px, py, style.fill.at(px + 0.5f, py + 0.5f), a / 255.0f);
                }
            }
        }
    }
    return static_cast<float>(usedSize);
}

engine::Image textImage(std::string_view text, const TextStyle& style) {
    const Vec size = measureText(text, style.face, style.size);
    if (size.x <= 0 || size.y <= 0) {
        return {};
    }
    // Spare room for the outline on each side plus a margin, cropped away below. An outline of 2
    // gives a pad of 8, so the canvas is 16 pixels wider and higher than the measured text.
    const float pad = 2.0f * style.outlineWidth + 4;
    Canvas canvas(static_cast<int>(size.x + 2 * pad), static_cast<int>(size.y + 2 * pad));
    TextStyle exact = style;
    // Equal limits leave drawText a single size to try, so the text is not shrunk.
    exact.minSize = style.size;
    exact.align = Align::Center;
    exact.valign = VAlign::Middle;
    drawText(canvas, text, canvas.bounds(), exact);
    const engine::Image& img = canvas.image();
    // The bounds start inverted, so if no pixel passes the test x1 stays below x0 and an empty
    // image is returned.
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // Nearly transparent pixels do not count, so a faint edge does not widen the crop.
            if (img.pixel(x, y).a > 8) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < x0) {
        return {};
    }
    // Both bounds are inclusive, hence the + 1: columns 3 to 7 make a width of 5.
    engine::Image out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            out.setPixel(x - x0, y - y0, img.pixel(x, y));
        }
    }
    return out;
}

void shutdownText() {
    TextEngine::get().shutdown();
}

}  // namespace assetgen
