// Digit atlases: one row of the ten glyphs "0".."9" in cells of the size the game cuts them at.
#include "tools/assetgen/core/Art.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

struct DigitStyle {
    Color4B top;
    Color4B bottom;
    Color4B outline;
};

constexpr DigitStyle kWhite{{255, 255, 255, 255}, {214, 222, 236, 255}, {26, 24, 34, 255}};
constexpr DigitStyle kGold{{255, 246, 170, 255}, {244, 160, 30, 255}, {60, 30, 10, 255}};
constexpr DigitStyle kFire{{255, 236, 120, 255}, {230, 60, 30, 255}, {50, 14, 10, 255}};
constexpr DigitStyle kRed{{255, 150, 140, 255}, {210, 30, 30, 255}, {40, 10, 10, 255}};
constexpr DigitStyle kCyan{{230, 255, 255, 255}, {80, 200, 255, 255}, {10, 30, 60, 255}};

void atlas(Plan& plan, const std::string& path, int glyphW, int glyphH, DigitStyle style) {
    plan.custom(path, [=](JobContext& ctx) {
        Canvas canvas(glyphW * 10, glyphH);
        const float margin = glyphH >= 24 ? 2.0f : 1.0f;
        for (int d = 0; d < 10; ++d) {
            TextStyle ts;
            ts.face = Face::Display;
            ts.size = 64;
            ts.fill = Paint::vertical(14, 70, style.top, style.bottom);
            ts.outline = style.outline;
            ts.outlineWidth = 6;
            const engine::Image glyph = textImage(std::string(1, static_cast<char>('0' + d)), ts);
            canvas.blitFit(glyph, {d * static_cast<float>(glyphW) + margin, margin,
                                   glyphW - 2 * margin, glyphH - 2 * margin});
        }
        ctx.writePicture(path, canvas.image(), OutputKind::Digits);
    });
}

}  // namespace

void addDigitAtlases(Plan& plan) {
    atlas(plan, "tu7/suzi.png", 20, 29, kGold);                 // achievement rewards
    atlas(plan, "tu7/suzi2.png", 12, 16, kWhite);               // achievement progress
    atlas(plan, "tu4/limitN2.png", 38, 65, kFire);              // limit intro count-up
    atlas(plan, "tu4/limitN1.png", 38, 65, kWhite);             // limit counter, offer stock
    atlas(plan, "tu4/suzi.png", 11, 15, kWhite);                // level counters
    atlas(plan, "lianjinum.png", 29, 40, kFire);                // combo
    atlas(plan, "Tile/suzi2.png", 24, 28, kRed);                // kill-zone counter
    atlas(plan, "tu5/suzi.png", 20, 19, kGold);                 // result count-up
    atlas(plan, "tu3/zidansuzi.png", 19, 24, kWhite);           // shop counts
    atlas(plan, "tu3/zidansuzi2.png", 19, 24, kGold);           // shop prices
    atlas(plan, "tu3/suzi.png", 19, 24, kWhite);                // shop list labels, money
    atlas(plan, "tu/suzi.png", 12, 15, kWhite);                 // chapter stars
    atlas(plan, "tu7/paihangbang/paiming.png", 26, 30, kCyan);  // leaderboard
}

}  // namespace assetgen
