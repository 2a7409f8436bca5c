#pragma once
// A layer filled with one colour (RGBA); its opacity is the colour's alpha.

#include "engine/scene/Layer.h"

namespace engine {

class ColorLayer : public Layer {
public:
    ColorLayer(Color4B color, Size size);
    static ColorLayer* create(Color4B color);  // the window size
    static ColorLayer* create(Color4B color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

}  // namespace engine
