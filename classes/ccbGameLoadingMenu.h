#pragma once
// The loading screen shared by the front-end loading and the level loading: scene file
// "10.ccbi" (loader name "ccbLoadingMenu") with three timelines, and a loading tip drawn from
// "tips.xml".

#include <string>

#include "engine/scene/Layer.h"

class ccbGameLoadingMenu : public engine::Layer {
public:
    static constexpr const char* kFile = "10.ccbi";
    static constexpr const char* kLoaderName = "ccbLoadingMenu";
    static constexpr const char* kAppearTimeline = "Default Timeline fanhui";
    static constexpr const char* kLoadingTimeline = "Default Timeline zhuan";
    static constexpr const char* kDisappearTimeline = "Default Timeline";
    static constexpr const char* kTipsFile = "tips.xml";
    static constexpr int kTipCount = 18;

    // The node read from "10.ccbi"; a bare loading node when the file cannot be read.
    static ccbGameLoadingMenu* Create();

    void Appear() { PlayTimeline(kAppearTimeline); }
    void Loading() { PlayTimeline(kLoadingTimeline); }
    void Disappear() { PlayTimeline(kDisappearTimeline); }

    // The scene file has loaded: picks the tip.
    void onNodeLoaded();

    // The tip under the decimal text of `index` in "tips.xml"; empty when the file or the key is
    // missing.
    static std::string TipText(int index);

    const std::string& GetTip() const { return m_strTip; }
    // The timeline asked for last (empty before the first).
    const std::string& GetTimeline() const { return m_strTimeline; }

private:
    void PlayTimeline(const char* name);

    std::string m_strTip;
    std::string m_strTimeline;
};
