#pragma once
// A sprite that shows text in a named font (see Font.h for the names), optionally in a box with
// alignment and line wrapping. Glyphs are drawn white into the label's own texture and tinted by
// the node colour, so setColor and setOpacity work as on any sprite. The label is centred on its
// position (anchor 0.5, 0.5) like every sprite; its content size is the box when one is given,
// else the size of the text.

#include <string>
#include <string_view>

#include "engine/scene/Sprite.h"
#include "engine/ui/Font.h"

namespace engine {

class TextLabel : public Sprite {
public:
    TextLabel();
    static TextLabel* create(std::string_view text, std::string_view fontName, float fontSize);
    // A box of `dimensions` points (zero height: as high as the wrapped lines).
    static TextLabel* create(std::string_view text, std::string_view fontName, float fontSize,
                             Size dimensions, TextHAlignment hAlign,
                             TextVAlignment vAlign = TextVAlignment::Top);

    virtual void setString(std::string_view text);
    const std::string& getString() const { return m_text; }

    void setFontName(std::string_view name);
    const std::string& getFontName() const { return m_style.fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_style.fontSize; }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return m_style.dimensions; }
    void setHorizontalAlignment(TextHAlignment align);
    TextHAlignment getHorizontalAlignment() const { return m_style.hAlign; }
    void setVerticalAlignment(TextVAlignment align);
    TextVAlignment getVerticalAlignment() const { return m_style.vAlign; }

protected:
    // What is drawn; text fields show a placeholder or the line being typed instead of the text.
    virtual std::string displayedText() const { return m_text; }
    // The colour baked into the glyphs (white: the node colour alone decides).
    virtual Color3B glyphColor() const { return Color3B::white(); }
    // Renders the displayed text again; every setter calls it.
    void refresh();
    // Everything the create functions set but the text, then one refresh.
    void setStyle(std::string_view fontName, float fontSize, Size dimensions, TextHAlignment hAlign,
                  TextVAlignment vAlign);

    std::string m_text;
    TextStyle m_style;

private:
    RefPtr<Texture> m_glyphs;
};

}  // namespace engine
