#pragma once
// The boss warning banner, scene file "12.ccbi": it binds nothing; its whole content is the
// file's "Default Timeline", played while the camera pans to the boss arena. The level
// controller holds it (tag 798, depth 10) until the pan ends.

#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"

class ccbGameBossMenu : public engine::Layer,
                        public engine::SelectorResolver,
                        public engine::MemberAssigner,
                        public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "12.ccbi";
    static constexpr const char* kLoaderName = "ccbGameBossMenu";
    static constexpr const char* kTimeline = "Default Timeline";

    // Reads the banner and starts its timeline.
    static ccbGameBossMenu* Create();
    static ccbGameBossMenu* create();
    ccbGameBossMenu();

    void onNodeLoaded(engine::Node* node) override;
};
