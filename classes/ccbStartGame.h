#pragma once
// The plane over the level, scene file "24.ccbi": in the intro it carries the hero in and drops
// it; in the tutorial it lowers a supply box on a rope. Its timelines fly the plane ("Default
// Timeline" in, "Default Timeline2" hovering, "Default Timeline3" out) and call "start",
// "repeat" and "flyout"; this class keeps the hero (or the box) under the plane while it flies.
//
// The overlay is a child of the level map from PlaneFly until its "flyout", when it removes
// itself.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

namespace engine {
class Sprite;
}
class CGameControler;

class ccbStartGame : public engine::Layer,
                     public engine::SelectorResolver,
                     public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "24.ccbi";
    static constexpr const char* kLoaderName = "ccbStartGame";
    static constexpr int kModeIntro = 0;
    static constexpr int kModeSupplyDrop = 1;
    static constexpr int kPlaneATag = 101;  // the plane with the level's goal pictures
    static constexpr int kPlaneBTag = 102;  // the plane alone
    static constexpr float kTimerInterval = 0.011111111f;  // 1/90 s
    static constexpr float kHeroBelowPlane = 194.0f;
    static constexpr int kLeaveRepeat = 3;  // the "repeat" count at which the plane leaves

    static ccbStartGame* Create(CGameControler* game);
    static ccbStartGame* create();
    ccbStartGame();

    void onNodeLoaded(engine::Node* node) override;
    engine::TimelineCallback resolveTimelineCallback(const std::string& name) override;
    void setAnimationManager(engine::TimelinePlayer* player, CGameControler* game);

    // Starts the intro (mode 0) or the supply drop (mode 1) from `from`; `to` is where the plane
    // is headed (the flight itself is the timelines').
    void Appear(engine::Point from, engine::Point to, int mode);
    void Start(engine::Node* sender);
    void Repeat(engine::Node* sender);
    void FlyOut(engine::Node* sender);
    // Every 1/90 s while carrying: the hero (or the box and rope) follows the plane.
    void Timer(float dt);
    // End of the box drop.
    void GuideBox();
    void RemoveThis();

    bool UsesPlaneB() const { return m_bPlaneB; }
    engine::Node* GetPlaneA() const { return m_pPlaneA; }
    engine::Node* GetPlaneB() const { return m_pPlaneB; }
    int GetMode() const { return m_iMode; }
    int GetRepeat() const { return m_iRepeat; }
    engine::Point GetTarget() const { return m_ptTo; }
    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }

private:
    void ShowPlaneInUse();

    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    CGameControler* m_pGame = nullptr;
    engine::Node* m_pPlaneA = nullptr;
    engine::Node* m_pPlaneB = nullptr;
    bool m_bPlaneB = false;
    int m_iMode = kModeIntro;
    int m_iRepeat = 0;
    engine::Point m_ptTo;
    engine::Sprite* m_pRope = nullptr;  // supply drop: "guide/box/ganzi.png"
    engine::Sprite* m_pBox = nullptr;   // supply drop: "guide/box/1.png"
};
