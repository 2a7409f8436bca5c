#pragma once
// The front-end loading layer: covers the screen with the loading screen while the world map,
// the stage select and the shop are built, then opens the view asked for (world map, shop or
// stage select). Each step runs a fixed delay after the previous one.

#include <cstdint>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}
class ccbGameLoadingMenu;

class CMenuLoading : public engine::Layer {
public:
    // Depths and tags in the loading scene, shared with the level loading.
    static constexpr int kLoadingMenuDepth = 21;
    static constexpr int kLoadingMenuTag = 4;
    static constexpr int kLayerDepth = 20;
    static constexpr int kLayerTag = 3;
    static constexpr int kBackdropDepth = 19;
    static constexpr int kBackdropTag = 2;

    // Delays of the steps, each after the previous one.
    static constexpr float kBuildDelay = 0.9f;
    static constexpr float kStageDelay = 0.5f;
    static constexpr float kDisappearDelay = 2.5f;
    static constexpr float kFinishDelay = 0.8f;

    static constexpr const char* kStageSelectMusic = "MS/Music/mainmenu/LevelChose.mp3";
    static constexpr int kLastShopStage = 5;  // a shop visit from a later stage returns to the map

    // Builds the loading layer into `scene` and starts its steps. A negative stage opens the
    // world map; `toShop` opens the shop; otherwise the stage select opens.
    static CMenuLoading* GetMenuLoadingLayer(engine::Scene* scene, int stage, int difficulty,
                                             bool toShop);

    // Puts the loading screen over `scene`, `layer` below it and a dark backdrop of
    // `backdropAlpha` below both (the level loading covers its scene the same way). Returns the
    // loading screen, a child of `scene`.
    static ccbGameLoadingMenu* CoverScene(engine::Scene* scene, engine::Layer* layer,
                                          uint8_t backdropAlpha);

private:
    void BuildMenus();
    void ShowStage();
    void Disappear();
    void Finish();

    engine::Scene* m_pScene = nullptr;  // the scene holding this layer
    int m_iStage = -1;
    int m_iDifficult = 0;
    bool m_bToShop = false;
    ccbGameLoadingMenu* m_pLoadingMenu = nullptr;  // child of m_pScene until the last step
};
