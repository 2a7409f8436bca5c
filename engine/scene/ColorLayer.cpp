/*
 * Fills the layer's rectangle with one colour, kept as the node's colour and opacity and put
 * together again when drawing.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace engine {

ColorLayer::ColorLayer(Color4B color, Size size) {
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize(size);
}

ColorLayer* ColorLayer::create(Color4B color) {
    return makeAutoreleased<ColorLayer>(color, Director::getInstance().getWinSize());
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
    return makeAutoreleased<ColorLayer>(color, Size(width, height));
}

// The rectangle starts at the layer's own origin and nodeToWorld places it; at displayed opacity 0
// nothing is sent to the renderer.
void ColorLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_displayedOpacity == 0)
        return;
    renderer.fillRect(
        nodeToWorld, Rect(Point(), getContentSize()),
        {m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity});
}

}  // namespace engine
