#pragma once
// The front-end scene's host: a layer that holds the background (ccbFirstLogin) and the main
// menu (ccbLoginMenu) in one scene, and forwards the back key to the menu once it is built.
//
// On the launch path (delayed initialisation) the menu is built 2.5 s after the scene, when the
// music is preloaded and the stored profile loaded; until then the back key does nothing.

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}
class ccbFirstLogin;

class CFirstLogin : public engine::Layer {
public:
    static constexpr float kDelayedInitSeconds = 2.5f;

    // A new front-end scene; `achievements` nonzero opens the achievement board at once.
    static engine::Scene* CreateScene(bool delayed, int achievements);
    static CFirstLogin* create();

    void keyBackClicked() override;

    engine::Scene* GetScene() const { return m_pScene; }
    ccbFirstLogin* GetBackground() const { return m_pBackground; }

private:
    void BuildMenu(int achievements);

    // Not owned: the scene holds this layer and the background.
    engine::Scene* m_pScene = nullptr;
    ccbFirstLogin* m_pBackground = nullptr;
};
