#pragma once
// A named rectangle of a texture: what a sprite, an animation frame or an armature bone shows.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // `rect` in pixels from the picture's top left; `originalSize` is the untrimmed size and
    // `offset` the trimmed centre relative to the untrimmed centre (y up).
    SpriteFrame(Texture* texture, const Rect& rect, Size originalSize, Point offset);
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    static SpriteFrame* create(Texture* texture, const Rect& rect, Size originalSize, Point offset);

    Texture* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    const Size& getOriginalSize() const { return m_originalSize; }
    const Point& getOffset() const { return m_offset; }

private:
    RefPtr<Texture> m_texture;
    Rect m_rect;
    Size m_originalSize;
    Point m_offset;
};

}  // namespace engine
