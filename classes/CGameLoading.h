#pragma once
// The level loading layer: covers the screen with the loading screen while the level controller
// is created and loads in two parts, then starts the level (by plane below stage 30). Each step
// runs a fixed delay after the previous one.

#include <functional>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}
class CLevelView;
class ccbGameLoadingMenu;

class CGameLoading : public engine::Layer {
public:
    static constexpr float kLoadingDelay = 0.9f;
    static constexpr float kCreateDelay = 0.8f;
    static constexpr float kSecondLoadDelay = 1.2f;
    static constexpr float kStartDelay = 2.35f;
    static constexpr float kFinishDelay = 0.8f;
    static constexpr int kFirstStageWithoutPlane = 30;

    // Creates the level controller of `stage` in `scene` (CGameControler::NewGameControler). The
    // controller belongs to the scene; the returned view stays valid as long as the scene.
    using LevelFactory =
        std::function<CLevelView*(engine::Scene* scene, int stage, int difficulty)>;

    // Builds the loading layer into `scene` and starts its steps.
    static CGameLoading* GetGameLoadingLayer(engine::Scene* scene, int stage, int difficulty);

    // Installed by the level controller; without one the level steps are skipped (logged once).
    static void SetLevelFactory(LevelFactory factory);

private:
    void PlayLoading();
    void CreateLevel();
    void LoadSecond();
    void StartLevel();
    void Finish();

    engine::Scene* m_pScene = nullptr;  // the scene holding this layer
    int m_iStage = 0;
    int m_iDifficult = 0;
    ccbGameLoadingMenu* m_pLoadingMenu = nullptr;  // child of m_pScene until the last step
    CLevelView* m_pGameControler = nullptr;        // owned by m_pScene
};
