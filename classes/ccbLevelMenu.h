#pragma once
// The stage select, scene file "2.ccbi" (loader name "ccbLevelMenu"): the six stages of the
// chapter the world map opened, five ordinary ones and the boss stage. Each stage node (the
// root's children tagged 1..6, stage i = tag - 1) gets its base, its number plate and, for an
// open ordinary stage, its perfect or no-shot mark and its stars; tapping an open stage starts
// the level with the front end's difficulty.
//
// Per stage node children: 10 the base, 9 the number plate, 8 the perfect mark, 7 the no-shot
// mark, 11..13 the stars.
//
// On the keyboard (engine::FocusKeyTaker) the arrows move a highlight over the six stages and
// press starts the highlighted one, as a tap would.
//
// The node lives in the front-end scene (CMainMenu holds it); s_pccbLevelMenu is the live
// instance, cleared when it goes.

#include <array>
#include <string>

#include "classes/FrontEndViews.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"
#include "engine/ui/MenuFocus.h"

class ccbLevelMenu : public engine::Layer,
                     public CStageSelectView,
                     public engine::SelectorResolver,
                     public engine::NodeLoadedListener,
                     public engine::FocusKeyTaker {
public:
    static constexpr const char* kFile = "2.ccbi";
    static constexpr const char* kLoaderName = "ccbLevelMenu";

    static constexpr int kStageCount = 6;
    static constexpr int kBossStage = 5;
    static constexpr int kLastPlayableLevel = 35;  // levels above wait for a later update
    static constexpr float kHalfWidth = 105.5f;    // a stage's touch box round its node
    static constexpr float kHalfHeight = 53.5f;
    static constexpr float kTouchDelay = 0.7f;
    static constexpr float kReturnDelay = 0.5f;
    static constexpr float kHintSeconds = 1.0f;
    static constexpr int kGuideMarker = 4;
    static constexpr int kGuideNextMarker = 5;

    // Child tags of a stage node.
    static constexpr int kNoShotTag = 7;
    static constexpr int kPerfectTag = 8;
    static constexpr int kPlateTag = 9;
    static constexpr int kBaseTag = 10;
    static constexpr int kStarTag = 11;  // 11..13
    static constexpr int kHintTag = 410;
    static constexpr int kHighlightTag = 420;

    // The star positions in a stage node, k = 0, 1, 2.
    static constexpr engine::Point kStarPositions[3] = {{48, 23}, {68, 1}, {48, -21}};

    static ccbLevelMenu* create();
    ccbLevelMenu();
    ~ccbLevelMenu() override;

    engine::MenuHandler resolveMenuSelector(const std::string& name) override;
    engine::TimelineCallback resolveTimelineCallback(const std::string& name) override;
    void onNodeLoaded(engine::Node* node) override;

    // CStageSelectView
    void PlayTimeline(const char* name) override;
    void Appear() override;
    void Return() override;
    void ShopReturn() override;

    bool takeFocusKey(engine::FocusKey key) override;

    void SetTouch(float dt = 0.0f);
    void onTouchesBegan(const engine::TouchList& touches) override;
    void onTouchesEnded(const engine::TouchList& touches) override;

    // The stage whose box holds the window point, -1 none.
    int StageAt(engine::Point window) const;
    // Starts stage i as a tap released on it would.
    void Choose(int stage);
    engine::Node* Stage(int stage) const { return m_aStages[stage]; }
    int LevelOf(int stage) const { return 6 * m_iChapter + stage; }

    static ccbLevelMenu* s_pccbLevelMenu;

    int m_iChapter = 0;
    int m_iPressed = -1;
    int m_iHighlight = -1;  // the keyboard's stage, -1 none

private:
    void FillStage(int stage);
    void Highlight(int stage);
    void ReturnCallBack();
    bool TakesInput() const;
    void Play(const char* timeline);

    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    std::array<engine::Node*, kStageCount> m_aStages{};  // nodes of the file's tree
};
