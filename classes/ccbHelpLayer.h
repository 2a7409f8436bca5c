#pragma once
// The help screen of the main menu's "more" panel, scene file "21.ccbi": six topic buttons, each
// opening an animated page played from the file's own timelines; a tap anywhere closes the page.
// The code only switches timelines and guards input: the pages live in the file.
//
// Input guards: while a page is open the topic buttons are off (a second topic does nothing),
// and touches come on only when the page's "ok" callback says it is ready (at once for the last
// topic), so a tap during the opening is lost. The back key closes an open page too
// (ccbLoginMenu asks CloseTopic first).
//
// The node lives in the main menu's list container; the main menu owns it and outlives it.

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

namespace engine {
class Menu;
}
class ccbLoginMenu;

class ccbHelpLayer : public engine::Layer,
                     public engine::SelectorResolver,
                     public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "21.ccbi";
    static constexpr const char* kLoaderName = "ccbHelpLayer";
    static constexpr int kTopicCount = 6;
    static constexpr int kTopicMenuTag = 20;  // the menu of the six topic buttons

    // Topic and opening timeline by button: "On1" ... "On6".
    struct TopicButton {
        const char* selector;
        int topic;
        const char* opening;
    };
    static constexpr TopicButton kButtons[kTopicCount] = {
        {"On1", 1, "Default Timeline2"}, {"On2", 2, "Default Timeline3"},
        {"On3", 3, "Default Timeline4"}, {"On4", 5, "Default Timeline6"},
        {"On5", 4, "Default Timeline5"}, {"On6", 6, "Default Timeline7"},
    };
    // The closing timeline of `topic`: "Default Timeline%d hui" with topic + 1.
    static std::string ClosingTimeline(int topic);

    static ccbHelpLayer* create();
    ccbHelpLayer();

    engine::MenuHandler resolveMenuSelector(const std::string& name) override;
    engine::TimelineCallback resolveTimelineCallback(const std::string& name) override;
    void onNodeLoaded(engine::Node* node) override;
    void setAnimationManager(engine::TimelinePlayer* player, ccbLoginMenu* menu);

    // A topic button; ignored while a page is open.
    void OpenTopic(int button);
    // "ok1" ... "ok6": the page is ready to be closed by a tap.
    void OK(engine::Node* node);
    // "end1" ... "end6": the page has closed.
    void END(engine::Node* node);
    void onTouchesBegan(const engine::TouchList& touches) override;

    // The main menu's help tab, chosen after another tab: no page, the start of "Default Timeline".
    void Restart();
    void ShowNoTopic();
    // Starts closing the open page; false when none is open or it is closing already.
    bool CloseTopic();

    int GetTopic() const { return m_iTopic; }
    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }

    int m_iTopic = 0;  // 1..6 while a page is open (or closing), 0 when none is

private:
    void SetTopicsEnabled(bool enabled);

    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    ccbLoginMenu* m_pMenu = nullptr;
    bool m_bClosing = false;
};
