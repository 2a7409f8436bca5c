/*
 * Builds frames whose RefPtr keeps the texture alive for as long as the frame exists.
 */
#include "engine/scene/SpriteFrame.h"

namespace engine {

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect, Size originalSize, Point offset)
    : m_texture(texture), m_rect(rect), m_originalSize(originalSize), m_offset(offset) {}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    // Untrimmed: the original size is the rectangle's own and the offset is zero.
    return create(texture, rect, rect.size, Point());
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, Size originalSize,
                                 Point offset) {
    return makeAutoreleased<SpriteFrame>(texture, rect, originalSize, offset);
}

}  // namespace engine
