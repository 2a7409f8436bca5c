/*
 * Builds the comic's scene from two siblings, the touch layer and the comic node read from its
 * file, and starts the timeline. Touches are switched on shortly afterwards; an accepted tap
 * switches them off again and asks the comic to skip.
 */
#include "classes/ComicLayer.h"

#include "classes/GameApp.h"
#include "classes/LaunchRoute.h"
#include "classes/LevelScreens.h"
#include "classes/ccbComicLayer.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kDepth = -1;

}  // namespace

ComicLayer* ComicLayer::create() {
    return engine::makeAutoreleased<ComicLayer>();
}

engine::Scene* ComicLayer::CreateScene(bool) {
    ComicLayer* layer = create();
    engine::Scene* scene = engine::Scene::create();
    layer->m_pScene = scene;
    scene->addChild(layer, kDepth);

    engine::TimelinePlayer* player = nullptr;
    ccbComicLayer* comic =
        LevelScreens::Read<ccbComicLayer>(ccbComicLayer::kFile, ccbComicLayer::kLoaderName, player);
    comic->setAnimationManager(player);
    comic->setPosition(0.0f, 0.0f);
    GameApp::ScaleToWindow(comic);
    scene->addChild(comic, kDepth);
    layer->m_pComic = comic;
    // Without its timeline the comic could never end: the route goes on at once.
    if (player == nullptr || !player->play("Default Timeline"))
        comic->scheduleOnce(
            "no comic", [comic](float) { comic->Over(comic); }, 0.0f);

    // Until this fires the layer has not asked for touches, so a tap in the first moment of the
    // scene does not skip the comic.
    layer->scheduleOnce(
        "touches", [layer](float) { layer->setTouchEnabled(true); }, kTouchDelay);
    return scene;
}

void ComicLayer::onTouchesBegan(const engine::TouchList& touches) {
    if (touches.empty() || !ccbComicLayer::m_bCanPress)
        return;
    // Both switches go off before Skip runs, so a second tap right behind the first does not skip
    // again.
    ccbComicLayer::m_bCanPress = false;
    setTouchEnabled(false);
    if (m_pComic != nullptr)
        m_pComic->Skip();
}
