/*
 * Clips a subtree with the renderer's scissor. In visit, beforeDraw saves and narrows the scissor,
 * the subtree is drawn, and afterDraw puts the old state back. The saved scissor is kept in the
 * layer itself, so the two calls must come as a pair around one drawing.
 */
#include "classes/CSizeLayer.h"

#include "engine/core/DesignSize.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace common {

CSizeLayer::CSizeLayer() {
    initSize(engine::Director::getInstance().getWinSize());
}

CSizeLayer::CSizeLayer(engine::Size size) {
    initSize(size);
}

CSizeLayer* CSizeLayer::createWithSize(engine::Size size) {
    return engine::makeAutoreleased<CSizeLayer>(size);
}

bool CSizeLayer::initSize(engine::Size size) {
    m_size = size;
    setContentSize(size);
    return true;
}

engine::Rect CSizeLayer::getViewRect() const {
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    // Starts at the parent because the layer's own scale is already in: 0.5 here under a parent at
    // 2 gives 1, so a clip width of 200 stays 200.
    for (const engine::Node* p = getParent(); p != nullptr; p = p->getParent()) {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    engine::Size win = engine::Director::getInstance().getWinSize();
    // The position takes only the window's scale: in a 1600 x 960 window a layer at (100, 60)
    // clips from (200, 120).
    engine::Point origin(getPositionX() * win.width / engine::kDesignWidth,
                         getPositionY() * win.height / engine::kDesignHeight);
    return engine::Rect(origin, engine::Size(scaleX * m_size.width, scaleY * m_size.height));
}

void CSizeLayer::beforeDraw(engine::Renderer& renderer) {
    // Cleared on every draw, so that afterDraw cannot bring back an outer scissor remembered from
    // an earlier one.
    m_bParentScissor = false;
    engine::Rect view = getViewRect();
    if (renderer.isScissorEnabled()) {
        m_bParentScissor = true;
        m_rectParentScissor = renderer.scissorRect();
        // Without an overlap the intersection is empty: nothing shows.
        renderer.setScissor(view.intersection(m_rectParentScissor));
    } else {
        renderer.setScissor(view);
    }
}

void CSizeLayer::afterDraw(engine::Renderer& renderer) {
    if (m_bParentScissor) {
        renderer.setScissor(m_rectParentScissor);
    } else {
        renderer.disableScissor();
    }
}

void CSizeLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    // Wholly outside the rectangle already in force: nothing of the layer can show. Without this
    // the children would draw over the whole of the parent's rectangle.
    if (renderer.isScissorEnabled() && !getViewRect().intersectsRect(renderer.scissorRect()))
        return;
    engine::AffineTransform world = parentToWorld * nodeToParentTransform();
    beforeDraw(renderer);
    drawSubtree(renderer, world);
    afterDraw(renderer);
}

void CSizeLayer::addChild(engine::Node* child) {
    if (child == nullptr)
        return;
    // Passes the child's own z and tag on, so the short form leaves both as they were set.
    addChild(child, child->getZOrder(), child->getTag());
}

void CSizeLayer::addChild(engine::Node* child, int z) {
    if (child == nullptr)
        return;
    addChild(child, z, child->getTag());
}

void CSizeLayer::addChild(engine::Node* child, int z, int tag) {
    engine::Layer::addChild(child, z, tag);
    sortAllChildren();
}

}  // namespace common
