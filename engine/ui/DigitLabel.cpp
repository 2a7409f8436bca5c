/*
 * Draws a string as a row of textured quads cut from an atlas of equal cells. The factories store
 * the texture, cell size and first character code, then call setString, which derives the content
 * size from the cell size; the cell size therefore has to be in place before the text. On drawing,
 * cellRect turns each character into a pixel rectangle, and the resulting quads go to the renderer
 * in one call.
 */
#include "engine/ui/DigitLabel.h"

#include <vector>

#include "engine/scene/TextureCache.h"

namespace engine {

DigitLabel* DigitLabel::create(std::string_view text, std::string_view charMapPicture,
                               int itemWidth, int itemHeight, char startChar) {
    return createWithTexture(text, TextureCache::getInstance().addImage(charMapPicture), itemWidth,
                             itemHeight, startChar);
}

DigitLabel* DigitLabel::createWithTexture(std::string_view text, Texture* charMap, int itemWidth,
                                          int itemHeight, char startChar) {
    DigitLabel* label = makeAutoreleased<DigitLabel>();
    label->m_texture = charMap;
    // A negative size becomes 0, which cellRect checks for before it divides by the cell size.
    label->m_itemWidth = itemWidth > 0 ? itemWidth : 0;
    label->m_itemHeight = itemHeight > 0 ? itemHeight : 0;
    label->m_startChar = static_cast<unsigned char>(startChar);
    label->setString(text);
    return label;
}

void DigitLabel::setString(std::string_view text) {
    m_text = text;
    setContentSize(Size(static_cast<float>(m_text.size()) * static_cast<float>(m_itemWidth),
                        static_cast<float>(m_itemHeight)));
}

Rect DigitLabel::cellRect(char c) const {
    if (!m_texture || m_itemWidth == 0 || m_itemHeight == 0)
        return Rect();
    // The cast keeps codes above 127 positive where char is signed.
    const int code = static_cast<unsigned char>(c);
    const int index = code - m_startChar;
    // Integer division leaves out a partial cell at the right or bottom edge. With a 160x64
    // picture, 16x32 cells and '0' (48) first, there are 10 columns and 2 rows; 'A' (65) has index
    // 17, so its cell starts at x 112, y 32.
    const int columns = m_texture->pixelsWide() / m_itemWidth;
    const int rows = m_texture->pixelsHigh() / m_itemHeight;
    if (index < 0 || columns == 0 || index >= columns * rows)
        return Rect();
    return Rect(static_cast<float>((index % columns) * m_itemWidth),
                static_cast<float>((index / columns) * m_itemHeight),
                static_cast<float>(m_itemWidth), static_cast<float>(m_itemHeight));
}

void DigitLabel::draw(Renderer& renderer, const AffineTransform& t) {
    if (!m_texture || m_text.empty() || m_displayedOpacity == 0)
        return;
    const float tw = static_cast<float>(m_texture->pixelsWide());
    const float th = static_cast<float>(m_texture->pixelsHigh());
    const Color4B color{m_displayedColor.r, m_displayedColor.g, m_displayedColor.b,
                        m_displayedOpacity};
    const float w = static_cast<float>(m_itemWidth);
    const float h = static_cast<float>(m_itemHeight);

    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(m_text.size() * 4);
    indices.reserve(m_text.size() * 6);
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        Rect cell = cellRect(m_text[i]);
        if (cell.isEmpty())
            continue;
        // The position comes from the character's index, so a skipped character still leaves a gap
        // one cell wide.
        const float x0 = static_cast<float>(i) * w;
        const float u0 = cell.minX() / tw, u1 = cell.maxX() / tw;
        // Cell rows count down from the picture's top while the label's y grows upward, so the
        // lower vertices take vBottom.
        const float vTop = cell.minY() / th, vBottom = cell.maxY() / th;
        // Skipped characters add no vertices, so i * 4 would point at the wrong quad after the
        // first gap.
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({t.apply({x0, 0.0f}), u0, vBottom, color});
        vertices.push_back({t.apply({x0 + w, 0.0f}), u1, vBottom, color});
        vertices.push_back({t.apply({x0 + w, h}), u1, vTop, color});
        vertices.push_back({t.apply({x0, h}), u0, vTop, color});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    if (indices.empty())
        return;
    renderer.drawTriangles(m_texture.get(), vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()), BlendMode::Normal);
}

}  // namespace engine
