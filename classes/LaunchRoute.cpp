#include "classes/LaunchRoute.h"

#include <string>
#include <utility>

#include "classes/CMainMenu.h"
#include "classes/GameApp.h"
#include "engine/core/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kMarkerFreshInstall = 0;
constexpr int kMarkerHeroSelect = 2;
constexpr int kMarkerShop = 3;
constexpr int kMarkerWorldMap = 4;
constexpr int kMarkerAfterComic = 6;

// How long the stand-in for the intro comic stays before the route goes on, as if the comic had
// ended by itself: the fade into it and a moment of the dark screen.
constexpr float kComicStandInSeconds = 1.5f;

LaunchScreens DefaultScreens() {
    LaunchScreens screens;
    screens.comic = [](bool) {
        engine::Scene* scene = LaunchRoute::Placeholder("intro comic");
        scene->scheduleOnce(
            "comic ended", [](float) { LaunchRoute::Follow(false); }, kComicStandInSeconds);
        return scene;
    };
    screens.heroSelect = [] { return LaunchRoute::QuickPlay("hero select"); };
    screens.frontEnd = [](bool, int) { return LaunchRoute::QuickPlay("front-end"); };
    return screens;
}

LaunchScreens& CurrentScreens() {
    static LaunchScreens screens = DefaultScreens();
    return screens;
}

}  // namespace

LaunchRoute::Destination LaunchRoute::For(int marker, bool /*tapped: both columns agree*/) {
    switch (marker) {
        case kMarkerFreshInstall:
            return Destination::FirstRun;
        case kMarkerHeroSelect:
            return Destination::HeroSelect;
        case kMarkerShop:
            return Destination::ShopGuide;
        case kMarkerWorldMap:
            return Destination::WorldMapGuide;
        default:
            return Destination::FrontEnd;
    }
}

void LaunchRoute::Follow(bool tapped) {
    const LaunchScreens& screens = Screens();
    switch (For(GameApp::s_FirstLogin, tapped)) {
        case Destination::FirstRun:
            GameApp::DataInit();
            GameApp::AudioInit2();
            GameApp::s_FirstLogin = kMarkerAfterComic;
            GameApp::SaveGuide();
            GameApp::ChangeScene(screens.frontEnd(true, 0), eTransitionFade, kFadeSeconds);
            break;
        case Destination::HeroSelect:
            GameApp::ChangeScene(screens.heroSelect());
            break;
        case Destination::ShopGuide:
            GameApp::ChangeScene(CMainMenu::StartMenu(0, 0, true));
            break;
        case Destination::WorldMapGuide:
            GameApp::ChangeScene(CMainMenu::StartMenu(-1, -1, false));
            break;
        case Destination::FrontEnd:
            GameApp::ChangeScene(screens.frontEnd(true, 0), eTransitionFade, kFadeSeconds);
            break;
    }
}

void LaunchRoute::SetScreens(LaunchScreens screens) {
    LaunchScreens defaults = DefaultScreens();
    if (!screens.comic)
        screens.comic = defaults.comic;
    if (!screens.heroSelect)
        screens.heroSelect = defaults.heroSelect;
    if (!screens.frontEnd)
        screens.frontEnd = defaults.frontEnd;
    CurrentScreens() = std::move(screens);
}

const LaunchScreens& LaunchRoute::Screens() {
    return CurrentScreens();
}

engine::Scene* LaunchRoute::QuickPlay(const char* screen) {
    engine::Log::warnOnce(
        std::string("launch.quickplay.") + screen,
        std::string("launch: the ") + screen + " screen is not built yet, playing level 0");
    GameApp::DataInit2();
    return CMainMenu::StartGame(kQuickPlayLevel, 0);
}

engine::Scene* LaunchRoute::Placeholder(const char* screen) {
    engine::Log::warnOnce(
        std::string("launch.placeholder.") + screen,
        std::string("launch: the ") + screen + " screen is not built yet, showing a placeholder");
    engine::Scene* scene = engine::Scene::create();
    engine::ColorLayer* backdrop = engine::ColorLayer::create(
        engine::Color4B{20, 20, 20, 255}, GameApp::kDesignWidth, GameApp::kDesignHeight);
    GameApp::ScaleToWindow(backdrop);
    scene->addChild(backdrop);
    return scene;
}
