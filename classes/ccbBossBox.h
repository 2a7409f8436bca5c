#pragma once
// The boss reward panel, scene file "26.ccbi", shown while the reward crates rain down. Its
// timeline ends with the callback "over", which lets the level be won.
//
// The level controller holds it (tag 50, depth 4); the panel keeps one reference to its timeline
// player and a plain pointer to the controller, which outlives it.

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

class CGameControler;

class ccbBossBox : public engine::Layer,
                   public engine::SelectorResolver,
                   public engine::MemberAssigner,
                   public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "26.ccbi";
    static constexpr const char* kLoaderName = "ccbBossBox";

    // Reads the panel and hands it its timeline player and the controller.
    static ccbBossBox* Create(CGameControler* game);
    static ccbBossBox* create();
    ccbBossBox();

    engine::TimelineCallback resolveTimelineCallback(const std::string& name) override;
    void onNodeLoaded(engine::Node* node) override;
    void setAnimationManager(engine::TimelinePlayer* player, CGameControler* game);
    // The panel's timeline has ended: the level may be won.
    void Over(engine::Node* node);

    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }

private:
    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    CGameControler* m_pGame = nullptr;
};
