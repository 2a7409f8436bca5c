#pragma once
// The loading screen shared by the front-end loading and the level loading: scene file
// "10.ccbi" (loader class ccbGameLoadingMenuLoader, registered under "ccbLoadingMenu") with three
// timelines, appear, loading and disappear, and a loading tip drawn from "tips.xml" shown in two
// lines inside the file's child with tag 1.
//
// Ownership: the node belongs to the loading scene (the loading layers add it and remove it at
// their last step); it keeps its file's timeline player, which the root holds as well.

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/NodeLoader.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

namespace engine {
class TextLabel;
}

class ccbGameLoadingMenu : public engine::Layer, public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "10.ccbi";
    static constexpr const char* kLoaderName = "ccbLoadingMenu";
    static constexpr const char* kAppearTimeline = "Default Timeline fanhui";
    static constexpr const char* kLoadingTimeline = "Default Timeline zhuan";
    static constexpr const char* kDisappearTimeline = "Default Timeline";

    static constexpr const char* kTipsFile = "tips.xml";
    static constexpr int kTipCount = 18;
    static constexpr int kTipHolderTag = 1;
    static constexpr const char* kTipFont = "Arial";
    static constexpr float kTipFontSize = 22.0f;
    // 306 wide and two lines of the font high (26 points each): one tip reads as a short sentence
    // across the board; a column 26 wide would break it into two letters a line.
    static constexpr engine::Size kTipBox{306.0f, 52.0f};
    static constexpr engine::Point kTipPosition{403.0f, 89.0f};  // the box's lower-left corner

    // The node read from "10.ccbi" (registering the loader first when nothing is registered
    // under its name); a bare loading node holding what the file gave when that is another class.
    static ccbGameLoadingMenu* Create();
    // What the loader makes: an empty loading node that has not loaded a file.
    static ccbGameLoadingMenu* create();
    // Registers ccbGameLoadingMenuLoader under kLoaderName unless a loader has that name already.
    static void RegisterLoader();

    void Appear() { PlayTimeline(kAppearTimeline); }
    void Loading() { PlayTimeline(kLoadingTimeline); }
    void Disappear() { PlayTimeline(kDisappearTimeline); }

    // The scene file has loaded: takes the file's timeline player, picks a tip and shows it.
    void onNodeLoaded(engine::Node* node) override;
    void setAnimationManager(engine::TimelinePlayer* player) { m_pAnimationManager = player; }
    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }

    // The tip under the decimal text of `index` in "tips.xml"; empty when the file or the key is
    // missing.
    static std::string TipText(int index);

    const std::string& GetTip() const { return m_strTip; }
    // The label showing the tip (a child of the node tagged 1); null before the file has loaded.
    engine::TextLabel* GetTipLabel() const { return m_pTipLabel; }
    // The timeline asked for last (empty before the first).
    const std::string& GetTimeline() const { return m_strTimeline; }

private:
    void PlayTimeline(const char* name);

    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    engine::TextLabel* m_pTipLabel = nullptr;  // owned by its holder node
    std::string m_strTip;
    std::string m_strTimeline;
};

class ccbGameLoadingMenuLoader : public engine::NodeLoader {
public:
    engine::Node* createNode() override { return ccbGameLoadingMenu::create(); }
};
