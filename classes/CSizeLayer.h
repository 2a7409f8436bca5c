#pragma once
// common::CSizeLayer: a layer that clips itself and its children to its own rectangle (scrolling
// lists, the prize wheel strip). Inside another clipping layer it draws only where both
// rectangles overlap (nothing at all when they do not), and gives the outer rectangle back when
// it has drawn.
//
// The clip rectangle is worked out in window points from the layer's position on the 800 x 480
// design screen and the scales of the layer and its ancestors; ancestors' positions are not
// added, so a clipping layer belongs in a parent whose origin is the screen origin.

#include "engine/scene/Layer.h"

namespace engine {
class Renderer;
}

namespace common {

class CSizeLayer : public engine::Layer {
public:
    // Clips to the window size.
    CSizeLayer();
    explicit CSizeLayer(engine::Size size);

    // Autoreleased, clipping to `size` design points (before scaling).
    static CSizeLayer* createWithSize(engine::Size size);
    // Sets the clip size, which is also the content size.
    bool initSize(engine::Size size);

    // The clip rectangle in window points.
    engine::Rect getViewRect() const;

    // Narrow (or start) the renderer's scissor for this layer; give the previous one back.
    void beforeDraw(engine::Renderer& renderer);
    void afterDraw(engine::Renderer& renderer);

    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

    // Every form re-sorts the children by z at once, so the order is right even before the
    // first draw.
    void addChild(engine::Node* child);
    void addChild(engine::Node* child, int z);
    void addChild(engine::Node* child, int z, int tag) override;

    const engine::Size& getClipSize() const { return m_size; }
    bool hadParentScissor() const { return m_bParentScissor; }
    const engine::Rect& parentScissor() const { return m_rectParentScissor; }

private:
    engine::Size m_size;               // clip size in design points, before scaling
    engine::Rect m_rectParentScissor;  // scissor active before this layer drew, window points
    bool m_bParentScissor = false;     // whether one was active
};

}  // namespace common
