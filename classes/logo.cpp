/*
 * Runs the launch as two timed hand-overs: Create returns an empty scene whose timer swaps in the
 * result of CreateScene, and that scene's timer fades on to the comic. Each call of CreateScene
 * overwrites s_pScene.
 */
#include "classes/logo.h"

#include "classes/GameApp.h"
#include "classes/LaunchRoute.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

engine::Scene* logo::s_pScene = nullptr;

logo* logo::Create() {
    logo* scene = engine::makeAutoreleased<logo>();
    // The callback builds the logo scene only when the timer fires, not while the first scene is
    // being made.
    scene->scheduleOnce(
        "logo", [](float) { GameApp::ChangeScene(logo::CreateScene()); }, kHandOverDelay);
    return scene;
}

engine::Scene* logo::CreateScene() {
    // Of the logo's own class, so the screen names itself (the white layer is the engine's).
    engine::Scene* scene = engine::makeAutoreleased<logo>();
    engine::ColorLayer* white = engine::ColorLayer::create(
        engine::Color4B{255, 255, 255, 255}, GameApp::kDesignWidth, GameApp::kDesignHeight);
    GameApp::ScaleToWindow(white);
    engine::Sprite* picture = engine::Sprite::create(kPicture);
    // Centred in design coordinates; as a child of the layer, the picture follows its scaling.
    picture->setPosition(GameApp::kDesignWidth / 2, GameApp::kDesignHeight / 2);
    white->addChild(picture);
    scene->addChild(white);
    scene->scheduleOnce(
        "comic",
        [](float) {
            GameApp::ChangeScene(LaunchRoute::Screens().comic(true), eTransitionFade, kFadeSeconds);
        },
        kComicDelay);
    s_pScene = scene;
    return scene;
}
