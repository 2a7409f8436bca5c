#pragma once
// A node that shows a rectangle of a texture, tinted by its displayed colour and opacity.
// Sprites are centred on their position by default (anchor 0.5, 0.5). A sprite whose picture is
// missing is an empty sprite of size zero that draws nothing.

#include <string_view>

#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

namespace engine {

class Sprite : public Node {
public:
    Sprite();
    static Sprite* create();
    static Sprite* create(std::string_view path);
    static Sprite* create(std::string_view path, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(std::string_view name);

    // Shows the whole texture (or nothing for null).
    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture.get(); }
    // The shown rectangle in texture pixels from the top left; resets the content size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, Size untrimmedSize, Point offset);
    const Rect& getTextureRect() const { return m_rect; }
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    SpriteFrame* displayFrame() const;

    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    // The quad in node space and its texture coordinates (lower left, lower right, upper right,
    // upper left), for subclasses that draw a part of it (progress bars).
    void buildQuad(const AffineTransform& nodeToWorld, Vertex out[4]) const;
    Rect quadRect() const;  // where the texture rectangle sits inside the content, node space

private:
    RefPtr<Texture> m_texture;
    Rect m_rect;
    Point m_offset;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendMode m_blend = BlendMode::Normal;
};

}  // namespace engine
