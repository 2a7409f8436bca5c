#pragma once
// Small building blocks the picture families share: a text picture, a button in its released and
// pressed states, a framed panel, an icon on a transparent picture.

#include <functional>
#include <string>

#include "tools/assetgen/core/Art.h"
#include "tools/assetgen/core/Plan.h"

namespace assetgen {

using IconFn = std::function<void(Canvas&, Box)>;

// Text on a transparent picture, fitted into the whole picture.
inline void textPicture(Plan& plan, const std::string& path, int w, int h, const std::string& text,
                        TextStyle style) {
    plan.picture(path, w, h,
                 [text, style](Canvas& c) { drawText(c, text, c.bounds().inset(2), style); });
}

inline TextStyle captionStyle(float size, Color4B color = art::kWhite,
                              Align align = Align::Center) {
    TextStyle s;
    s.face = Face::SansBold;
    s.size = size;
    s.fill = color;
    s.outline = art::kOutline;
    s.outlineWidth = 2;
    s.align = align;
    return s;
}

// A button body with a label and an optional icon to its left, in both states.
inline void buttonPair(Plan& plan, const std::string& released, const std::string& pressed, int w,
                       int h, const std::string& label, art::Palette palette,
                       IconFn icon = nullptr) {
    auto draw = [=](bool down) {
        return [=](Canvas& c) {
            art::button(c, c.bounds(), icon ? "" : label, palette, down);
            if (icon) {
                const float sink = down ? h * 0.06f : 0;
                const float face = h * 0.78f;
                const Box iconBox{h * 0.12f, sink + h * 0.08f, face * 0.8f, face * 0.8f};
                icon(c, iconBox);
                art::label(c,
                           {iconBox.right() + 2, sink + h * 0.08f, w - iconBox.right() - h * 0.16f,
                            face * 0.85f},
                           label, face * 0.5f);
            }
        };
    };
    plan.picture(released, w, h, draw(false));
    if (!pressed.empty() && pressed != released) {
        plan.picture(pressed, w, h, draw(true));
    }
}

inline void iconPicture(Plan& plan, const std::string& path, int w, int h, IconFn icon,
                        float margin = 2) {
    plan.picture(path, w, h, [icon, margin](Canvas& c) { icon(c, c.bounds().inset(margin)); });
}

inline void panelPicture(Plan& plan, const std::string& path, int w, int h,
                         const std::string& title, art::Palette palette) {
    plan.picture(path, w, h, [title, palette](Canvas& c) {
        if (title.empty()) {
            art::panel(c, c.bounds(), palette);
        } else {
            art::titledPanel(
                c, {0, 18, static_cast<float>(c.width()), static_cast<float>(c.height() - 18)},
                title, palette);
        }
    });
}

// The far backdrop of a world 0..5 (the city, the woods, the desert, the lab, the burning core, the
// hero's trial), drawn over the whole canvas.
void drawBackdrop(Canvas& c, int world);

// The picture and the caption of prize `index` of the prize catalogue (0..35), for the wheel's
// cells and the prize pop-up.
void drawPrizeIcon(Canvas& c, Box b, int index);
std::string prizeCaption(int index);

// A stable seed for the frames of one animation (all frames share the random layout).
inline uint64_t seedOf(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

// Progress of frame `i` of `n` in 0..1.
inline float progress(int i, int n) {
    return n <= 1 ? 0.0f : static_cast<float>(i) / (n - 1);
}

}  // namespace assetgen
