#pragma once
// The touch layer of the intro comic's scene: it holds the comic node (ccbComicLayer) beside it
// and turns a tap into the skip, while ccbComicLayer::m_bCanPress allows one.

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}
class ccbComicLayer;

class ComicLayer : public engine::Layer {
public:
    static constexpr float kTouchDelay = 0.1f;

    // A new scene with the comic playing; the flag has no effect.
    static engine::Scene* CreateScene(bool flag);
    static ComicLayer* create();

    void onTouchesBegan(const engine::TouchList& touches) override;

    engine::Scene* GetScene() const { return m_pScene; }
    ccbComicLayer* GetComic() const { return m_pComic; }

private:
    // Not owned: the scene holds this layer and the comic node.
    engine::Scene* m_pScene = nullptr;
    ccbComicLayer* m_pComic = nullptr;
};
