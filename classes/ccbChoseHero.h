#pragma once
// The hero select, scene file "20.ccbi" (loader name "ccbChoseHero"): the three heroes side by
// side, left (tag 2) the first, right (tag 1) the second, in the middle (tag 3) the third, a
// robot built from six body parts. Choosing a locked hero unlocks it on the spot; choosing an
// open one stores it in GameApp::s_HeroType and, when its timeline ends, goes on with
// ccbChoseHero::GoOn(). At guide marker 2 the screen gives the robot's first part and goes on to
// the main menu, whose daily wheel is the guide's next step.
//
// Timelines: "Default Timeline" (in, ends with "start"), "Default Timeline1" ... "3" (the chosen
// hero, each ending with "over"). Nodes 101 and 102 hold the name banners of the first two.

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class ccbChoseHero : public engine::Layer,
                     public engine::SelectorResolver,
                     public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "20.ccbi";
    static constexpr const char* kLoaderName = "ccbChoseHero";
    static constexpr int kSecondTag = 1;
    static constexpr int kFirstTag = 2;
    static constexpr int kThirdTag = 3;
    static constexpr int kNameATag = 101;
    static constexpr int kNameBTag = 102;
    static constexpr int kButtonTag = 1;  // child of nodes 1 and 3
    static constexpr int kRobotTag = 2;   // child of node 3
    static constexpr int kScanTag = 4;    // child of node 3
    static constexpr int kLockTag = 5;    // the file's lock over a locked hero (nodes 1 and 3)
    static constexpr int kGuideFrameTag = 490;
    static constexpr int kGuidePointerTag = 491;
    static constexpr int kGuideTextTag = 492;
    static constexpr int kGrowingPartTag = 60;
    static constexpr int kEffectTag = 61;
    static constexpr int kParts = 6;

    // A scene holding the screen, scaled to the window, its "Default Timeline" playing.
    static engine::Scene* CreateScene();
    // Where a chosen hero goes on: the front-end loading onto the world map (stage -1).
    static engine::Scene* GoOn();

    static ccbChoseHero* create();
    ccbChoseHero();
    ~ccbChoseHero() override;

    engine::MenuHandler resolveMenuSelector(const std::string& name) override;
    engine::TimelineCallback resolveTimelineCallback(const std::string& name) override;
    void onNodeLoaded(engine::Node* node) override;
    void setAnimationManager(engine::TimelinePlayer* player);

    void onTouchesBegan(const engine::TouchList& touches) override;
    void keyBackClicked() override;

    void OnHero1(engine::Node* sender);
    void OnHero2(engine::Node* sender);
    void OnHero3(engine::Node* sender);
    void OnBuy2(engine::Node* sender);
    void OnBuy3(engine::Node* sender);
    void over(engine::Node* node);
    void Appear(engine::Node* node);  // the robot's scan, then Show
    void Show();                      // the robot, once per screen

    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }
    // The robot picture in node 3 (null before Show).
    engine::Sprite* GetRobot() const;

    static ccbChoseHero* s_pccbChoseHero;

    bool m_bChosen = false;
    bool m_bGuide = false;
    bool m_bShown = false;
    int m_iPart = 0;
    bool m_bLeft = false;  // the scene change has been asked for

private:
    void StartNames(int hero);
    void NameShine(engine::Node* banner, int hero);
    void SetButton(int nodeTag, const char* normal, const char* pressed,
                   void (ccbChoseHero::*handler)(engine::Node*), int depth);
    void FinishThird();
    void StartGuide();
    void GuideStep(const char* text);
    void AddPart(int part);
    void PartLanded(int part);
    void PartDone();
    void Play(const char* timeline);
    engine::Node* Tagged(int tag) const;

    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
};
