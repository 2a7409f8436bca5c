#pragma once
// The skill cut-in, scene file "19.ccbi": a full-screen moment between the launch of a skill and
// its effect. Each hero type has its own timeline ("Default Timeline", "Untitled Timeline",
// "Untitled Timeline2" for hero types 0, 1, 2), which ends with the callback "over", "over2" or
// "over3"; all three end the cut-in and let the level's loop begin the effect.
//
// The layer is a child of the level controller (tag 54, depth 17), hidden except while a cut-in
// plays. It keeps one reference to its timeline player.

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

class CGameControler;

class ccbSkillLayer : public engine::Layer,
                      public engine::SelectorResolver,
                      public engine::MemberAssigner,
                      public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "19.ccbi";
    static constexpr const char* kLoaderName = "ccbSkillLayer";
    static constexpr int kDimTag = 10;  // the dark backdrop of a running cut-in

    static ccbSkillLayer* Create(CGameControler* game);
    static ccbSkillLayer* create();
    ccbSkillLayer();

    engine::TimelineCallback resolveTimelineCallback(const std::string& name) override;
    void onNodeLoaded(engine::Node* node) override;
    void setAnimationManager(engine::TimelinePlayer* player, CGameControler* game);

    // The cut-in of hero type 0, 1, 2.
    void Appear();
    void Appear2();
    void Appear3();
    // End of a cut-in's timeline.
    void over(engine::Node* node);

    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }

private:
    void Play(const char* timeline);

    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    CGameControler* m_pGame = nullptr;
};
