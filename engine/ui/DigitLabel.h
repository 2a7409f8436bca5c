#pragma once
// Text drawn from a character atlas: a picture of equal cells (item width x item height pixels,
// left to right, then row by row from the top), the first cell showing `startChar` and each next
// cell the next character code. Digit atlases are "0123456789" starting at '0'.
//
// The label's anchor is its lower-left corner (0, 0) and its content is (characters x item
// width, item height). A character outside the atlas leaves its cell empty. A missing atlas gives
// an empty label (logged once by the texture cache).

#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Texture.h"

namespace engine {

class DigitLabel : public Node {
public:
    static DigitLabel* create(std::string_view text, std::string_view charMapPicture, int itemWidth,
                              int itemHeight, char startChar);
    static DigitLabel* createWithTexture(std::string_view text, Texture* charMap, int itemWidth,
                                         int itemHeight, char startChar);

    void setString(std::string_view text);
    const std::string& getString() const { return m_text; }
    Texture* getTexture() const { return m_texture.get(); }
    int getItemWidth() const { return m_itemWidth; }
    int getItemHeight() const { return m_itemHeight; }

    // The atlas cell (pixels from the picture's top left) that character `c` shows; an empty
    // rectangle when the atlas has no such cell.
    Rect cellRect(char c) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    RefPtr<Texture> m_texture;
    std::string m_text;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    unsigned char m_startChar = '0';
};

}  // namespace engine
