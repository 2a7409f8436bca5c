/*
 * Holds the text and style of a label and redraws them into one texture owned by the label.
 * Setters store their value and call refresh, which renders what the virtual displayedText and
 * glyphColor return, so a subclass changes the picture by overriding those two.
 */
#include "engine/ui/TextLabel.h"

namespace engine {

// Starts with an empty image and renders nothing; a virtual call from here would not reach a
// subclass's override.
TextLabel::TextLabel() : m_glyphs(makeRef<Texture>(Image())) {}

TextLabel* TextLabel::create(std::string_view text, std::string_view fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

TextLabel* TextLabel::create(std::string_view text, std::string_view fontName, float fontSize,
                             Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    TextLabel* label = makeAutoreleased<TextLabel>();
    // Assigned directly, not through setString, so that creation renders once, in setStyle.
    label->m_text = text;
    label->setStyle(fontName, fontSize, dimensions, hAlign, vAlign);
    return label;
}

void TextLabel::setStyle(std::string_view fontName, float fontSize, Size dimensions,
                         TextHAlignment hAlign, TextVAlignment vAlign) {
    m_style.fontName = fontName;
    m_style.fontSize = fontSize;
    m_style.dimensions = dimensions;
    m_style.hAlign = hAlign;
    m_style.vAlign = vAlign;
    refresh();
}

void TextLabel::setString(std::string_view text) {
    // Equal text skips the render.
    if (text == m_text)
        return;
    m_text = text;
    refresh();
}

void TextLabel::setFontName(std::string_view name) {
    m_style.fontName = name;
    refresh();
}

void TextLabel::setFontSize(float size) {
    m_style.fontSize = size;
    refresh();
}

void TextLabel::setDimensions(Size dimensions) {
    m_style.dimensions = dimensions;
    refresh();
}

void TextLabel::setHorizontalAlignment(TextHAlignment align) {
    m_style.hAlign = align;
    refresh();
}

void TextLabel::setVerticalAlignment(TextVAlignment align) {
    m_style.vAlign = align;
    refresh();
}

void TextLabel::refresh() {
    // A copy, so the glyph colour is asked for at each refresh and never stored in m_style.
    TextStyle style = m_style;
    style.color = glyphColor();
    m_glyphs->setImage(FontLibrary::render(style, displayedText()));
    setTexture(m_glyphs.get());
    // A box keeps its size even when the text is empty or the font is missing.
    Size box = m_style.dimensions;
    if (box.width > 0.0f || box.height > 0.0f) {
        // Read after setTexture because an axis left at 0 keeps the content size. With a box of
        // (200, 0) and content of 180 x 40, the label becomes 200 x 40.
        Size content = getContentSize();
        setContentSize(Size(box.width > 0.0f ? box.width : content.width,
                            box.height > 0.0f ? box.height : content.height));
    }
}

}  // namespace engine
