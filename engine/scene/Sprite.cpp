/*
 * Turns a rectangle of a texture into one tinted quad for the renderer. The setters that change
 * the picture all go through the three-argument setTextureRect, which stores the pixel rectangle
 * and trim offset and makes the untrimmed size the node's content size. Corners and texture
 * coordinates are not kept: draw has buildQuad derive them again from that state, so a change
 * needs no refresh step.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create() {
    return makeAutoreleased<Sprite>();
}

Sprite* Sprite::create(std::string_view path) {
    return createWithTexture(TextureCache::getInstance().addImage(path));
}

Sprite* Sprite::create(std::string_view path, const Rect& rect) {
    Sprite* sprite = create();
    if (Texture* texture = TextureCache::getInstance().addImage(path)) {
        // Assigned directly: setTexture would first select the whole picture, only for rect to
        // replace it. Without a texture, rect is ignored and the sprite stays empty.
        sprite->m_texture = texture;
        sprite->setTextureRect(rect);
    }
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    Sprite* sprite = create();
    if (texture) {
        sprite->m_texture = texture;
        sprite->setTextureRect(rect);
    }
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->setDisplayFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(std::string_view name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().spriteFrameByName(name));
}

void Sprite::setTexture(Texture* texture) {
    m_texture = texture;
    setTextureRect(texture ? Rect(Point(), texture->contentSize()) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, rect.size, Point());
}

void Sprite::setTextureRect(const Rect& rect, Size untrimmedSize, Point offset) {
    m_rect = rect;
    m_offset = offset;
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    // A null frame keeps the present picture, whereas setTexture(nullptr) empties the sprite.
    if (!frame)
        return;
    m_texture = frame->getTexture();
    setTextureRect(frame->getRect(), frame->getOriginalSize(), frame->getOffset());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares what is shown, not which object was set: another frame with the same texture and
    // rectangle also matches, whatever its offset or original size.
    return frame && frame->getTexture() == m_texture.get() && frame->getRect() == m_rect;
}

SpriteFrame* Sprite::displayFrame() const {
    // Builds a new frame on each call, so compare with isFrameDisplayed and not by pointer.
    return SpriteFrame::create(m_texture.get(), m_rect, getContentSize(), m_offset);
}

Rect Sprite::quadRect() const {
    const Size& content = getContentSize();
    // Centres the trimmed picture in the content, then shifts it: content 100 wide, rectangle 60
    // and offset 5 give x = 20 + 5 = 25.
    float x = (content.width - m_rect.size.width) * 0.5f + m_offset.x;
    float y = (content.height - m_rect.size.height) * 0.5f + m_offset.y;
    return Rect(x, y, m_rect.size.width, m_rect.size.height);
}

void Sprite::buildQuad(const AffineTransform& t, Vertex out[4]) const {
    Rect q = quadRect();
    float tw = m_texture ? static_cast<float>(m_texture->pixelsWide()) : 1.0f;
    float th = m_texture ? static_cast<float>(m_texture->pixelsHigh()) : 1.0f;
    float u0 = m_rect.minX() / tw, u1 = m_rect.maxX() / tw;
    // Texture rows count downwards, so minY is the top edge: y 64 and height 32 in a
    // 256-pixel-high texture give 0.25 and 0.375.
    float vTop = m_rect.minY() / th, vBottom = m_rect.maxY() / th;
    if (m_flipX)
        std::swap(u0, u1);
    // Flips swap only the texture coordinates; the corners, and so the trim offset, stay where
    // they were.
    if (m_flipY)
        std::swap(vTop, vBottom);
    Color4B c{m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity};
    out[0] = {t.apply({q.minX(), q.minY()}), u0, vBottom, c};
    out[1] = {t.apply({q.maxX(), q.minY()}), u1, vBottom, c};
    out[2] = {t.apply({q.maxX(), q.maxY()}), u1, vTop, c};
    out[3] = {t.apply({q.minX(), q.maxY()}), u0, vTop, c};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_texture || m_rect.isEmpty() || m_displayedOpacity == 0)
        return;
    Vertex quad[4];
    buildQuad(nodeToWorld, quad);
    renderer.drawQuad(m_texture.get(), quad, m_blend);
}

}  // namespace engine
