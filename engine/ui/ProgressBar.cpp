/*
 * Draws a part of a sprite's picture, chosen by a percentage. The sprite is held by reference and
 * not added as a child; it serves as a source of texture, colour, opacity, flips and blend mode,
 * which draw() reads anew each time. The setters clamp their input, so revealedUnitRect() can work
 * in unit coordinates without further checks. draw() scales that rectangle to the content, cuts it
 * with the picture's own area and maps the result to texture coordinates.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Renderer.h"

namespace engine {
namespace {

// Infinity gives 0 like NaN, not 1.
float unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

ProgressBar::ProgressBar() {
    setAnchorPoint({0.5f, 0.5f});
}

ProgressBar* ProgressBar::create(Sprite* sprite) {
    ProgressBar* bar = makeAutoreleased<ProgressBar>();
    bar->setSprite(sprite);
    return bar;
}

ProgressBar* ProgressBar::create(std::string_view picture) {
    return create(Sprite::create(picture));
}

void ProgressBar::setSprite(Sprite* sprite) {
    m_sprite = sprite;
    // The offset and content size are copied now, so a later change of the sprite's frame takes
    // another setSprite() to reach them.
    m_offset = Point();
    if (sprite) {
        if (SpriteFrame* frame = sprite->displayFrame())
            m_offset = frame->getOffset();
    }
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressBar::setMidpoint(Point midpoint) {
    m_midpoint = {unit(midpoint.x), unit(midpoint.y)};
}

void ProgressBar::setBarChangeRate(Point rate) {
    m_rate = {unit(rate.x), unit(rate.y)};
}

void ProgressBar::setPercentage(float percentage) {
    m_percentage = std::isfinite(percentage) ? std::clamp(percentage, 0.0f, 100.0f) : 0.0f;
}

Rect ProgressBar::revealedUnitRect() const {
    const float alpha = m_percentage / 100.0f;
    // Per axis: the revealed share is 1 where the rate is 0 and the percentage where it is 1; it
    // lies around the midpoint in proportion, so a midpoint at an edge grows from that edge.
    const float shareX = (1.0f - m_rate.x) + m_rate.x * alpha;
    const float shareY = (1.0f - m_rate.y) + m_rate.y * alpha;
    // The hidden share is split by the midpoint: at 25 percent, with rate 1 and midpoint 0.5, the
    // share is 0.25 and the start 0.5 * 0.75 = 0.375, so 0.375 to 0.625 shows.
    const float x0 = m_midpoint.x * (1.0f - shareX);
    const float y0 = m_midpoint.y * (1.0f - shareY);
    return Rect(x0, y0, shareX, shareY);
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& t) {
    if (!m_sprite || !m_sprite->getTexture())
        return;
    const Texture* texture = m_sprite->getTexture();
    const Rect& texRect = m_sprite->getTextureRect();
    if (texRect.isEmpty())
        return;
    const uint8_t opacity = static_cast<uint8_t>(m_displayedOpacity * m_sprite->getOpacity() / 255);
    if (opacity == 0)
        return;

    // Where the picture sits in the content (trimmed frames are smaller than their content).
    const Size& content = getContentSize();
    // The picture is centred and then shifted by the frame's offset: 60 wide in a content of 100
    // with offset 5, it covers 25 to 85.
    const Rect quad((content.width - texRect.size.width) * 0.5f + m_offset.x,
                    (content.height - texRect.size.height) * 0.5f + m_offset.y, texRect.size.width,
                    texRect.size.height);
    const Rect unitRect = revealedUnitRect();
    // The percentage counts along the content, not the trimmed picture. In that example, growing
    // from the left, 50 percent shows 25 to 50, and 20 percent shows nothing.
    const Rect revealed = quad.intersection(
        Rect(unitRect.minX() * content.width, unitRect.minY() * content.height,
             unitRect.size.width * content.width, unitRect.size.height * content.height));
    if (revealed.isEmpty())
        return;

    // Texture coordinates of the revealed part: u grows right, v grows down the picture.
    const float tw = static_cast<float>(texture->pixelsWide());
    const float th = static_cast<float>(texture->pixelsHigh());
    // The fraction is taken over the whole picture, not the revealed part, so the picture is
    // uncovered instead of squeezed. A flip mirrors the fraction and leaves the revealed area
    // where it is.
    auto uAt = [&](float x) {
        float f = (x - quad.minX()) / quad.size.width;
        if (m_sprite->isFlipX())
            f = 1.0f - f;
        return (texRect.minX() + f * texRect.size.width) / tw;
    };
    auto vAt = [&](float y) {
        float f = (y - quad.minY()) / quad.size.height;  // 0 at the bottom
        if (m_sprite->isFlipY())
            f = 1.0f - f;
        // Node y grows upward and texture rows grow downward, so the bottom edge maps to maxY().
        return (texRect.maxY() - f * texRect.size.height) / th;
    };
    const Color3B c = modulate(m_displayedColor, m_sprite->getColor());
    const Color4B color{c.r, c.g, c.b, opacity};
    // Corners run from bottom left to bottom right, top right and top left.
    Vertex v[4] = {
        {t.apply({revealed.minX(), revealed.minY()}), uAt(revealed.minX()), vAt(revealed.minY()),
         color},
        {t.apply({revealed.maxX(), revealed.minY()}), uAt(revealed.maxX()), vAt(revealed.minY()),
         color},
        {t.apply({revealed.maxX(), revealed.maxY()}), uAt(revealed.maxX()), vAt(revealed.maxY()),
         color},
        {t.apply({revealed.minX(), revealed.maxY()}), uAt(revealed.minX()), vAt(revealed.maxY()),
         color},
    };
    renderer.drawQuad(texture, v, m_sprite->getBlendMode());
}

}  // namespace engine
