#pragma once
// A sprite revealed by a percentage, as health bars and gauges are. The revealed part grows from a
// midpoint along a change rate (both in the picture's unit square, y up):
//   midpoint (0, 0.5), rate (1, 0): fills from the left
//   midpoint (0.5, 0), rate (0, 1): fills from the bottom
//   midpoint (0, 1),   rate (0, 1): fills from the top
// A rate component of 0 keeps that axis whole; a midpoint of 0.5 on an axis grows both ways.
// The bar has the sprite's size and is centred on its position (anchor 0.5, 0.5); the sprite's
// colour and opacity combine with the bar's.

#include <string_view>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressBar : public Node {
public:
    ProgressBar();
    static ProgressBar* create(Sprite* sprite);
    static ProgressBar* create(std::string_view picture);

    // The picture's sprite is held by the bar, not added as a child.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }

    void setMidpoint(Point midpoint);
    Point getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(Point rate);
    Point getBarChangeRate() const { return m_rate; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }

    // The revealed part in the unit square of the picture.
    Rect revealedUnitRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    RefPtr<Sprite> m_sprite;
    Point m_offset;  // the picture's trimmed offset, read when the sprite is set
    Point m_midpoint{0.0f, 0.0f};
    Point m_rate{1.0f, 0.0f};
    float m_percentage = 0.0f;
};

}  // namespace engine
