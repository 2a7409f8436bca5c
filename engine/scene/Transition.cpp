/*
 * Runs two scenes side by side for a set time and then hands over to the new one. The transition
 * is itself a scene: onEnter starts the new scene and a scheduled step adds up time until the
 * duration is reached, when it asks the director to replace it. Each visit passes the current
 * progress to drawTransition, where the subclasses decide what is shown of either scene. onExit
 * and cleanup pass the closing calls on to the scenes.
 */
#include "engine/scene/Transition.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace engine {

// The scene running at construction becomes the old scene, so build the transition while that
// scene is still the running one.
TransitionScene::TransitionScene(float duration, Scene* inScene)
    : m_in(inScene), m_out(Director::getInstance().getRunningScene()), m_duration(duration) {}

float TransitionScene::progress() const {
    // A duration of zero or less counts as complete, which also avoids dividing by zero.
    return m_duration > 0.0f ? std::min(1.0f, m_elapsed / m_duration) : 1.0f;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance().cancelAllTouches();
    if (m_out)
        m_out->onExitTransitionDidStart();
    if (m_in)
        m_in->onEnter();
    schedule("transition", [this](float dt) { step(dt); });
}

void TransitionScene::step(float dt) {
    m_elapsed += dt;
    // Float sums of 1/60 fall a hair short of whole seconds; end on the step that reaches it.
    if (m_finished || m_elapsed + 1e-5f < m_duration)
        return;
    // Set before replaceScene, because onExit reads it to tell a completed transition from an
    // interrupted one.
    m_finished = true;
    unschedule("transition");
    Director::getInstance().replaceScene(m_in.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (m_out)
        m_out->onExit();
    if (!m_in)
        return;
    if (m_finished) {
        m_in->onEnterTransitionDidFinish();
    } else {
        // Replaced before it ended: the new scene never became the running one.
        m_in->onExit();
        m_in->cleanup();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (m_out)
        m_out->cleanup();
    m_out = nullptr;  // the old scene dies with the transition, not with the new scene
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    AffineTransform world = parentToWorld * nodeToParentTransform();
    drawTransition(renderer, world, progress());
}

void TransitionScene::drawScene(Scene* scene, Renderer& renderer, const AffineTransform& world) {
    if (scene)
        scene->visit(renderer, world);
}

TransitionFade::TransitionFade(float duration, Scene* inScene, Color3B color)
    : TransitionScene(duration, inScene), m_color(color) {}

TransitionFade* TransitionFade::create(float duration, Scene* inScene, Color3B color) {
    return inScene ? makeAutoreleased<TransitionFade>(duration, inScene, color) : nullptr;
}

void TransitionFade::drawTransition(Renderer& renderer, const AffineTransform& world, float p) {
    float alpha;
    // Progress 0.25 gives alpha 0.5, written as 127 over the old scene; 0.75 gives the same over
    // the new one. The scenes swap at 0.5, where the colour is opaque and hides the change.
    if (p < 0.5f) {
        drawScene(getOutScene(), renderer, world);
        alpha = p * 2.0f;
    } else {
        drawScene(getInScene(), renderer, world);
        alpha = (1.0f - p) * 2.0f;
    }
    Size size = Director::getInstance().getWinSize();
    renderer.fillRect(world, Rect(Point(), size),
                      {m_color.r, m_color.g, m_color.b,
                       static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)});
}

TransitionProgress::TransitionProgress(float duration, Scene* inScene, Kind kind)
    : TransitionScene(duration, inScene), m_kind(kind) {}

TransitionProgress* TransitionProgress::create(float duration, Scene* inScene, Kind kind) {
    return inScene ? makeAutoreleased<TransitionProgress>(duration, inScene, kind) : nullptr;
}

void TransitionProgress::drawTransition(Renderer& renderer, const AffineTransform& world, float p) {
    if (m_kind == Kind::OutIn) {
        drawScene(getInScene(), renderer, world);
        if (p >= 1.0f)
            return;
        Size size = Director::getInstance().getWinSize();
        const float q = 1.0f - p;
        // At progress 0.25 a 480 wide window gives x 60 and width 360, leaving 60 on either side
        // for the new scene below.
        renderer.pushScissor(
            Rect(size.width * p / 2, size.height * p / 2, size.width * q, size.height * q));
        drawScene(getOutScene(), renderer, world);
        renderer.popScissor();
        return;
    }
    drawScene(getOutScene(), renderer, world);
    if (p <= 0.0f)
        return;
    Size size = Director::getInstance().getWinSize();
    Rect window;
    switch (m_kind) {
        case Kind::Horizontal:
            window = Rect(0, 0, size.width * p, size.height);
            break;
        case Kind::Vertical:
            window = Rect(0, 0, size.width, size.height * p);
            break;
        // Progress 0.25 of a 480 wide window gives x 180 and width 120, centred.
        case Kind::InOut:
            window = Rect(size.width * (1 - p) / 2, size.height * (1 - p) / 2, size.width * p,
                          size.height * p);
            break;
        case Kind::OutIn:
            break;  // drawn above
    }
    renderer.pushScissor(window);
    drawScene(getInScene(), renderer, world);
    renderer.popScissor();
}

}  // namespace engine
