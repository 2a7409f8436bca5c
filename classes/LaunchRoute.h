#pragma once
// Where the launch goes when the intro comic ends, by the guide marker GameApp::s_FirstLogin.
//
// The comic, the hero select, the front-end scene host and the guide level belong to other
// screens, reached through LaunchScreens (tests install their own). QuickPlay stands in for a
// front-end screen whose scene file is missing from the resource tree: the first level, started
// as the front end would start it, so no button leads to a dead end.
//
// A first-time player's comic ends in the guide level (the tutorial): the first-run defaults are
// stored and the marker becomes 6 first, so the next launch opens the main menu.

#include <functional>

namespace engine {
class Scene;
}

struct LaunchScreens {
    std::function<engine::Scene*(bool)> comic;   // ComicLayer::CreateScene(flag)
    std::function<engine::Scene*()> heroSelect;  // ccbChoseHero::CreateScene()
    std::function<engine::Scene*(bool, int)>
        frontEnd;                                // CFirstLogin::CreateScene(delayed, achievements)
    std::function<engine::Scene*()> guideLevel;  // the tutorial's level loading
};

class LaunchRoute {
public:
    enum class Destination {
        FirstRun,       // first-run defaults, marker 6, fade into the guide level
        HeroSelect,     // guide step 2
        ShopGuide,      // guide step 3: front-end loading into the shop (stage 0, difficulty 0)
        WorldMapGuide,  // guide step 4: front-end loading onto the world map (stage -1)
        FrontEnd,       // fade to the front-end scene with delayed initialisation
    };

    static constexpr float kFadeSeconds = 1.0f;
    static constexpr int kGuideLevel = -2;
    static constexpr int kGuideDifficulty = -1;

    // The routing table. The comic takes no tap at marker 0; a tap there counts as the end.
    static Destination For(int marker, bool tapped);
    // Routes by the current marker: called when the comic ends by itself or is tapped.
    static void Follow(bool tapped);

    static void SetScreens(LaunchScreens screens);
    static const LaunchScreens& Screens();
    // An empty dark scene standing for a screen that does not exist yet.
    static engine::Scene* Placeholder(const char* screen);
    // Stands in for a front-end `screen` that does not exist yet: loads the profile as the
    // front end does and returns the loading screen into kQuickPlayLevel (logged once).
    static engine::Scene* QuickPlay(const char* screen);
    // The weapon shop on its own, as the main menu's shop button opens it: the front-end loading
    // with the shop in front; leaving the shop returns to the main menu. (On the world map the
    // shop is already built: CShopView::Appear on CMainMenu::GetMenuShop() opens it there.)
    static engine::Scene* Shop();
    static constexpr int kQuickPlayLevel = 0;

    // The way back from a level to the front end (its result screens, the pause menu): the
    // front-end loading into the stage select of the level's chapter for levels 0..29, onto the
    // world map for the others. The map and the stage select are built anew, so a level's new
    // stars show.
    static engine::Scene* AfterLevel(int level, int difficulty);
    static constexpr int kLastChapterLevel = 29;
};
