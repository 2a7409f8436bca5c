/*
 * Runs the level start as a chain of one-shot timers on the layer itself: each step does its work,
 * then schedules the next, so the order lies in the calls. Counted from GetGameLoadingLayer, the
 * delays put PlayLoading at about 0.9 s, CreateLevel at 1.7, LoadSecond at 2.9, StartLevel at 5.25
 * and Finish at 6.05. The factory is shared by all layers and must be installed before CreateLevel
 * runs.
 */
#include "classes/CGameLoading.h"

#include <utility>

#include "classes/CMenuLoading.h"
#include "classes/FrontEndViews.h"
#include "classes/GameApp.h"
#include "classes/ccbGameLoadingMenu.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace {

constexpr uint8_t kBackdropAlpha = 230;

// Built on the first call, so SetLevelFactory works however early it is called.
CGameLoading::LevelFactory& Factory() {
    static CGameLoading::LevelFactory factory;
    return factory;
}

}  // namespace

void CGameLoading::SetLevelFactory(LevelFactory factory) {
    Factory() = std::move(factory);
}

CGameLoading* CGameLoading::GetGameLoadingLayer(engine::Scene* scene, int stage, int difficulty) {
    GameApp::AudioStopBgm();
    CGameLoading* layer = engine::makeAutoreleased<CGameLoading>();
    layer->m_pScene = scene;
    layer->m_iStage = stage;
    layer->m_iDifficult = difficulty;

    layer->m_pLoadingMenu = CMenuLoading::CoverScene(scene, layer, kBackdropAlpha);

    layer->scheduleOnce(
        "loading", [layer](float) { layer->PlayLoading(); }, kLoadingDelay);
    return layer;
}

void CGameLoading::PlayLoading() {
    m_pLoadingMenu->Loading();
    scheduleOnce(
        "create", [this](float) { CreateLevel(); }, kCreateDelay);
}

void CGameLoading::CreateLevel() {
    if (Factory()) {
        m_pGameControler = Factory()(m_pScene, m_iStage, m_iDifficult);
    } else {
        engine::Log::warnOnce("level.nofactory", "level loading: no level controller installed");
    }
    // Scheduled with or without a controller, so the loading screen still closes when none was
    // created.
    scheduleOnce(
        "second", [this](float) { LoadSecond(); }, kSecondLoadDelay);
}

void CGameLoading::LoadSecond() {
    m_pLoadingMenu->Loading();
    if (m_pGameControler != nullptr) {
        m_pGameControler->GameLoadingSecond();
    }
    scheduleOnce(
        "start", [this](float) { StartLevel(); }, kStartDelay);
}

void CGameLoading::StartLevel() {
    m_pLoadingMenu->Disappear();
    m_pScene->removeChildByTag(CMenuLoading::kBackdropTag);
    if (m_pGameControler != nullptr) {
        // Stage 29 still flies in; stage 30 goes straight to GameStart.
        if (m_iStage < kFirstStageWithoutPlane) {
            m_pGameControler->PlaneFly();
        } else {
            m_pGameControler->GameStart();
        }
    }
    scheduleOnce(
        "finish", [this](float) { Finish(); }, kFinishDelay);
}

void CGameLoading::Finish() {
    // Removing this layer releases it: keep it alive to the end of the step.
    engine::RefPtr<CGameLoading> self(this);
    m_pLoadingMenu->removeFromParent();
    // Cleared because the layer holds no reference that would keep the menu alive once it has left
    // its parent.
    m_pLoadingMenu = nullptr;
    removeFromParent();
}
