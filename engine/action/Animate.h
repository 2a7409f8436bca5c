#pragma once
// Plays a frame animation on a sprite; frame k shows from k * delay until the next one.

#include "engine/action/Action.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Animate : public ActionInterval {
public:
    explicit Animate(Animation* animation);
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override { return create(m_animation.get()); }
    Animation* getAnimation() const { return m_animation.get(); }

private:
    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_original;
    int m_shown = -1;
};

}  // namespace engine
