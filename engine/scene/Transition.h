#pragma once
// Scene changes that take time: a fade through a colour and progress wipes that reveal the new
// scene. The old scene keeps running until the transition ends; touches are ignored meanwhile.
// Create one with the new scene and pass it to Director::replaceScene.

#include "engine/core/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    TransitionScene(float duration, Scene* inScene);
    Scene* getInScene() const { return m_in.get(); }
    Scene* getOutScene() const { return m_out.get(); }
    float progress() const;
    bool isFinished() const { return m_finished; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    virtual void drawTransition(Renderer& renderer, const AffineTransform& world,
                                float progress) = 0;
    void drawScene(Scene* scene, Renderer& renderer, const AffineTransform& world);

private:
    void step(float dt);

    RefPtr<Scene> m_in;
    RefPtr<Scene> m_out;
    float m_duration;
    float m_elapsed = 0.0f;
    bool m_finished = false;
};

// The old scene fades to `color` in the first half, the new one fades in from it in the second.
class TransitionFade : public TransitionScene {
public:
    TransitionFade(float duration, Scene* inScene, Color3B color);
    static TransitionFade* create(float duration, Scene* inScene, Color3B color = Color3B::black());

protected:
    void drawTransition(Renderer& renderer, const AffineTransform& world, float progress) override;

private:
    Color3B m_color;
};

// The new scene is revealed through a growing window: from the left edge (Horizontal), from the
// bottom (Vertical) or from the centre outwards (InOut); or around the old scene as that shrinks
// to the centre (OutIn).
class TransitionProgress : public TransitionScene {
public:
    enum class Kind { Horizontal, Vertical, InOut, OutIn };
    TransitionProgress(float duration, Scene* inScene, Kind kind);
    static TransitionProgress* create(float duration, Scene* inScene, Kind kind);

protected:
    void drawTransition(Renderer& renderer, const AffineTransform& world, float progress) override;

private:
    Kind m_kind;
};

}  // namespace engine
