/*
 * Runs the front-end loading as a chain of one-shot timers, each step scheduling the next, with
 * delays of 4.7 in total. The request (stage, difficulty, shop or not) is stored in the layer at
 * the start and used by the later steps, which reach the built screens through CMainMenu's static
 * pointers. The last step takes the loading layer out of the scene and brings up the view.
 */
#include "classes/CMenuLoading.h"

#include "classes/CMainMenu.h"
#include "classes/FrontEndViews.h"
#include "classes/GameApp.h"
#include "classes/LaunchRoute.h"
#include "classes/ccbGameLoadingMenu.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

namespace {

CWorldMapView* WorldMap() {
    return dynamic_cast<CWorldMapView*>(CMainMenu::GetMenuMain());
}

}  // namespace

CMenuLoading* CMenuLoading::GetMenuLoadingLayer(engine::Scene* scene, int stage, int difficulty,
                                                bool toShop) {
    GameApp::AudioStopBgm();
    CMenuLoading* layer = engine::makeAutoreleased<CMenuLoading>();
    layer->m_pScene = scene;
    layer->m_iStage = stage;
    layer->m_iDifficult = difficulty;
    layer->m_bToShop = toShop;
    CMainMenu::SetStatus(CMainMenu::kStatusLoading);

    // Alpha 255 makes the backdrop opaque, so the menus added below it in the build step stay
    // hidden until Disappear removes it.
    layer->m_pLoadingMenu = CoverScene(scene, layer, 255);

    layer->scheduleOnce(
        "build", [layer](float) { layer->BuildMenus(); }, kBuildDelay);
    return layer;
}

ccbGameLoadingMenu* CMenuLoading::CoverScene(engine::Scene* scene, engine::Layer* layer,
                                             uint8_t backdropAlpha) {
    ccbGameLoadingMenu* menu = ccbGameLoadingMenu::Create();
    menu->Appear();
    GameApp::ScaleToWindow(menu);
    scene->addChild(menu, kLoadingMenuDepth, kLoadingMenuTag);
    scene->addChild(layer, kLayerDepth, kLayerTag);
    engine::ColorLayer* backdrop = engine::ColorLayer::create(
        engine::Color4B{20, 20, 20, backdropAlpha}, GameApp::kDesignWidth, GameApp::kDesignHeight);
    GameApp::ScaleToWindow(backdrop);
    scene->addChild(backdrop, kBackdropDepth, kBackdropTag);
    return menu;
}

void CMenuLoading::BuildMenus() {
    m_pLoadingMenu->Loading();
    CMainMenu::AllAdd(m_pScene);
    scheduleOnce(
        "stage", [this](float) { ShowStage(); }, kStageDelay);
}

void CMenuLoading::ShowStage() {
    CWorldMapView* map = WorldMap();
    // Without a world map this step changes nothing but still schedules the next one, so the chain
    // reaches Finish, which handles that case.
    if (map != nullptr) {
        if (m_iStage >= 0) {
            map->SetSelectedStage(m_iStage);
            map->EnableStageSprites();
        }
        map->BottomBarIn();
    }
    scheduleOnce(
        "disappear", [this](float) { Disappear(); }, kDisappearDelay);
}

void CMenuLoading::Disappear() {
    m_pLoadingMenu->Disappear();
    // The backdrop goes first and uncovers the menus, while the loading screen itself stays in the
    // scene for another kFinishDelay.
    m_pScene->removeChildByTag(kBackdropTag);
    scheduleOnce(
        "finish", [this](float) { Finish(); }, kFinishDelay);
}

void CMenuLoading::Finish() {
    // Removing this layer releases it: keep it alive to the end of the step.
    engine::RefPtr<CMenuLoading> self(this);
    m_pLoadingMenu->removeFromParent();
    m_pLoadingMenu = nullptr;
    removeFromParent();
    // The holder made by AllAdd reset the difficulty to 0, so the requested value has to be stored
    // after the build step.
    CMainMenu::SetDifficult(m_iDifficult);

    CWorldMapView* map = WorldMap();
    auto* shop = dynamic_cast<CShopView*>(CMainMenu::GetMenuShop());
    if (map == nullptr && m_bToShop && shop != nullptr) {
        // The shop stands on its own: it leads back to the main menu when no map is behind it.
        CMainMenu::SetStatus(CMainMenu::kStatusWorldMap);
        shop->Appear();
        return;
    }
    if (map == nullptr) {
        // No world map to return to yet: the menus that were read are empty, so go on playing.
        GameApp::ChangeScene(LaunchRoute::QuickPlay("world map"));
        return;
    }
    // With a world map present, a negative stage wins over the shop request: stage -1 with
    // m_bToShop set still opens the map.
    if (m_iStage < 0) {
        CMainMenu::SetStatus(CMainMenu::kStatusWorldMap);
        map->BottomBarBack();
    } else if (m_bToShop) {
        // Stage 6, or stage 3 with difficulty -1, leaves the map as the current view, with stage 0
        // selected in place of the one ShowStage set; stage 5 with difficulty 0 leaves the stage
        // select. The shop appears in both cases.
        if (m_iStage > kLastShopStage || m_iDifficult < 0) {
            CMainMenu::SetStatus(CMainMenu::kStatusWorldMap);
            map->SetSelectedStage(0);
        } else {
            CMainMenu::SetStatus(CMainMenu::kStatusStageSelect);
        }
        if (shop != nullptr)
            shop->Appear();
    } else {
        CMainMenu::SetStatus(CMainMenu::kStatusStageSelect);
        CMainMenu::SetDifficult(m_iDifficult);
        GameApp::AudioPlayBgm(kStageSelectMusic, true);
        map->BottomBarMoveAndStepBack();
        if (auto* stages = dynamic_cast<CStageSelectView*>(CMainMenu::GetMenuLevel()))
            stages->Appear();
    }
}
