#pragma once
// The front end's background, scene file "16.ccbi": the scenery behind the main menu, which
// comes in with its "Untitled Timeline".

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

class ccbFirstLogin : public engine::Layer, public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "16.ccbi";
    static constexpr const char* kLoaderName = "ccbFirstLogin";

    static ccbFirstLogin* create();

    void onNodeLoaded(engine::Node*) override {}
    void setAnimationManager(engine::TimelinePlayer* player) { m_pAnimationManager = player; }
    void PlayTimeline(const char* name);
    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }

private:
    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
};
