/*
 * Holds sprite frames with one shared delay and a loop count, given at creation or added later,
 * when a null frame or a picture without a texture adds nothing.
 */
#include "engine/scene/Animation.h"

#include "engine/scene/TextureCache.h"

namespace engine {

// A loop count of 0 becomes 1, so four frames at 0.5 s last 2 s.
Animation::Animation(std::vector<RefPtr<SpriteFrame>> frames, float delay, unsigned loops)
    : m_frames(std::move(frames)), m_delay(delay), m_loops(loops == 0 ? 1 : loops) {}

Animation* Animation::create(std::vector<RefPtr<SpriteFrame>> frames, float delay, unsigned loops) {
    return makeAutoreleased<Animation>(std::move(frames), delay, loops);
}

Animation* Animation::create() {
    return create({}, 0.0f, 1);
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame)
        m_frames.emplace_back(frame);
}

void Animation::addSpriteFrameWithFileName(std::string_view path) {
    if (Texture* texture = TextureCache::getInstance().addImage(path)) {
        addSpriteFrame(SpriteFrame::create(texture, Rect(Point(), texture->contentSize())));
    }
}

}  // namespace engine
