#pragma once
// The result screen's button bar, scene file "9.ccbi": next level ("On1"), shop ("On2"), replay
// ("On3"), back to the map ("On4") and choose another hero ("On5"). The result panel's and the
// reward panel's own buttons forward here, so every way out of a finished level is one of these.
//
// A child of the level controller for the whole level (tag 53, depth 23), out of sight until the
// end: "Default Timeline2" brings it in after a win (with the next-level button), "Default
// Timeline" after a loss. The first button that leaves sets m_bLeaving; every button does nothing
// after it, so a second tap during the scene change starts nothing.

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

class CGameControler;

class ccbGameoverBtnMenu : public engine::Layer,
                           public engine::SelectorResolver,
                           public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "9.ccbi";
    static constexpr const char* kLoaderName = "ccbGameoverBtnMenu";
    // Levels above this have no next level: "next" leads to the front end.
    static constexpr int kLastLevelWithNext = 34;

    static ccbGameoverBtnMenu* Create(CGameControler* game);
    static ccbGameoverBtnMenu* create();
    ccbGameoverBtnMenu();
    ~ccbGameoverBtnMenu() override;

    engine::MenuHandler resolveMenuSelector(const std::string& name) override;
    void onNodeLoaded(engine::Node* node) override;
    void setAnimationManager(engine::TimelinePlayer* player, CGameControler* game);

    void Win();
    void Lose();

    void OnContinue(engine::Node* sender);
    void OnShop(engine::Node* sender);
    void OnReplay(engine::Node* sender);
    void OnReturn(engine::Node* sender);
    void OnRechoseHero(engine::Node* sender);
    void OnGetAchieve(engine::Node* sender);

    bool IsLeaving() const { return m_bLeaving; }
    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }

    static ccbGameoverBtnMenu* s_pccbGameoverBtnMenu;

private:
    // Sets m_bLeaving; false when a button already left or no level is attached.
    bool Leave();

    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    CGameControler* m_pGame = nullptr;  // the level; it owns this screen
    bool m_bLeaving = false;
};
