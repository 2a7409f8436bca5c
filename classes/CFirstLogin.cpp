/*
 * Assembles the front-end scene from a host layer, a background and the login menu, and decides
 * when the menu appears. CreateScene adds host and background at once; the menu follows directly
 * or, on the delayed path, from a one-shot timer that first sets up audio and data. The host keeps
 * plain pointers to the scene and background for use by that timer and by the back key.
 */
#include "classes/CFirstLogin.h"

#include "classes/GameApp.h"
#include "classes/LevelScreens.h"
#include "classes/ccbFirstLogin.h"
#include "classes/ccbLoginMenu.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kDepth = -1;
constexpr const char* kBackgroundTimeline = "Untitled Timeline";

}  // namespace

CFirstLogin* CFirstLogin::create() {
    return engine::makeAutoreleased<CFirstLogin>();
}

engine::Scene* CFirstLogin::CreateScene(bool delayed, int achievements) {
    CFirstLogin* host = create();
    host->setKeypadEnabled(true);
    GameApp::ScaleToWindow(host);
    engine::Scene* scene = engine::Scene::create();
    // Must be set before BuildMenu runs, which hands it to the menu, and keyBackClicked later
    // compares the menu's parent with it.
    host->m_pScene = scene;
    scene->addChild(host, kDepth);

    engine::TimelinePlayer* player = nullptr;
    ccbFirstLogin* background =
        LevelScreens::Read<ccbFirstLogin>(ccbFirstLogin::kFile, ccbFirstLogin::kLoaderName, player);
    background->setAnimationManager(player);
    background->setPosition(0.0f, 0.0f);
    GameApp::ScaleToWindow(background);
    scene->addChild(background, kDepth);
    host->m_pBackground = background;

    // A nonzero value wins over `delayed`: the menu is built at once and the audio and data steps
    // of the timer do not run.
    if (achievements != 0) {
        background->PlayTimeline(kBackgroundTimeline);
        host->BuildMenu(achievements);
    } else if (delayed) {
        host->scheduleOnce(
            "delayed init",
            [host](float) {
                GameApp::AudioInit1();
                if (GameApp::s_VoiceOpen == 0)
                    GameApp::AudioSetVoice();
                GameApp::DataInit2();
                host->BuildMenu(0);
                host->m_pBackground->PlayTimeline(kBackgroundTimeline);
            },
            kDelayedInitSeconds);
    } else {
        host->BuildMenu(0);
        background->PlayTimeline(kBackgroundTimeline);
    }
    return scene;
}

void CFirstLogin::BuildMenu(int achievements) {
    ccbLoginMenu::LoginScene(m_pScene, achievements);
}

void CFirstLogin::keyBackClicked() {
    // Only the menu of this scene: a menu still fading out with the scene before must not act.
    ccbLoginMenu* menu = ccbLoginMenu::s_pLogin;
    if (menu != nullptr && menu->getParent() == m_pScene)
        menu->keyBackClicked();
}
