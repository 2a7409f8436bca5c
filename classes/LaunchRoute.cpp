/*
 * Decides which scene follows the intro comic, and builds the scenes that lead from the shop or a
 * finished level back to the front end. The saved guide marker is mapped to a destination by a
 * pure lookup, and the routing step then performs that destination's side effects and scene
 * change. Screens that tests may replace are called through one process-wide set of factories,
 * while the menu loading scenes are requested directly from CMainMenu. The functions that return a
 * scene leave the change to their caller.
 */
#include "classes/LaunchRoute.h"

#include <string>
#include <utility>

#include "classes/CFirstLogin.h"
#include "classes/CMainMenu.h"
#include "classes/ComicLayer.h"
#include "classes/GameApp.h"
#include "classes/ccbChoseHero.h"
#include "engine/core/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kMarkerFreshInstall = 0;
constexpr int kMarkerHeroSelect = 2;
constexpr int kMarkerShop = 3;
constexpr int kMarkerWorldMap = 4;
// Has no case of its own in For: like 1, 5 or a negative value it takes the default branch to the
// front end.
constexpr int kMarkerAfterComic = 6;

LaunchScreens DefaultScreens() {
    LaunchScreens screens;
    screens.comic = [](bool flag) { return ComicLayer::CreateScene(flag); };
    screens.heroSelect = [] { return ccbChoseHero::CreateScene(); };
    screens.frontEnd = [](bool delayed, int achievements) {
        return CFirstLogin::CreateScene(delayed, achievements);
    };
    screens.guideLevel = [] {
        return CMainMenu::StartGame(LaunchRoute::kGuideLevel, LaunchRoute::kGuideDifficulty);
    };
    return screens;
}

LaunchScreens& CurrentScreens() {
    // Built on the first call, so the defaults are in place whether Screens or SetScreens runs
    // first.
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
            // Must run while the marker is still 0, because DataInit stores the first-run values
            // only then; the marker is raised and saved afterwards.
            GameApp::DataInit();
            GameApp::AudioInit2();
            GameApp::s_FirstLogin = kMarkerAfterComic;
            GameApp::SaveGuide();
            GameApp::ChangeScene(screens.guideLevel(), eTransitionFade, kFadeSeconds);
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
    // A slot left empty gets its default, not the factory installed earlier, so passing an empty
    // LaunchScreens undoes all replacements. Calling an empty std::function would throw.
    LaunchScreens defaults = DefaultScreens();
    if (!screens.comic)
        screens.comic = defaults.comic;
    if (!screens.heroSelect)
        screens.heroSelect = defaults.heroSelect;
    if (!screens.frontEnd)
        screens.frontEnd = defaults.frontEnd;
    if (!screens.guideLevel)
        screens.guideLevel = defaults.guideLevel;
    CurrentScreens() = std::move(screens);
}

const LaunchScreens& LaunchRoute::Screens() {
    return CurrentScreens();
}

engine::Scene* LaunchRoute::QuickPlay(const char* screen) {
    // The key contains the screen name, so each missing screen is logged once; `screen` must not
    // be null.
    engine::Log::warnOnce(
        std::string("launch.quickplay.") + screen,
        std::string("launch: the ") + screen + " screen is not built yet, playing level 0");
    GameApp::DataInit2();
    return CMainMenu::StartGame(kQuickPlayLevel, 0);
}

engine::Scene* LaunchRoute::AfterLevel(int level, int difficulty) {
    // Levels 0..5 give chapter 0 and 29 gives 4. The lower bound matters: the guide level -2
    // divided by 6 truncates to 0 and would open the first chapter instead of the world map.
    if (level >= 0 && level <= kLastChapterLevel)
        return CMainMenu::StartMenu(level / 6, difficulty, false);
    return CMainMenu::StartMenu(-1, -1, false);
}

engine::Scene* LaunchRoute::Shop() {
    return CMainMenu::StartMenu(0, -1, true);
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
