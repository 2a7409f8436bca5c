#pragma once
// The result panel, scene file "8.ccbi": the level's goals with a box each (met or not), the
// count-up of kills, best combo and money with the combo bonus, and the star slots the star
// movies fly into. Its own buttons ("On1" shop, "On2" back to the map, "On3" replay) forward to
// the button bar.
//
// A child of the level controller for the whole level (tag 52, depth 22), out of sight until the
// end. Win() and Lose() first write the level's result into the profile (RecordResult), each
// value flushed, and only then show the panel: a process killed while the panel shows keeps the
// result. The panel's "root node" (tag 1) rests at x -308, so the positions inside it
// are screen positions plus 308, as the star slots' numbers are written.

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

namespace engine {
class DigitLabel;
class Menu;
}  // namespace engine
class CGameControler;

class ccbGameoverMenu : public engine::Layer,
                        public engine::SelectorResolver,
                        public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "8.ccbi";
    static constexpr const char* kLoaderName = "ccbGameoverMenu";
    static constexpr int kRootTag = 1;  // the sliding panel
    static constexpr int kMenuTag = 2;  // the panel's own buttons
    static constexpr int kStarsTag = 8;
    static constexpr int kGoalBoxTag = 201;  // 201..203
    static constexpr int kKillsTag = 801;
    static constexpr int kComboTag = 802;
    static constexpr int kMoneyTag = 804;
    static constexpr int kPlusTag = 19;
    static constexpr int kProgressTag = 805;
    static constexpr float kDigitDelay = 3.5f;  // from Win to the count-up
    static constexpr float kTickSeconds = 0.01f;
    static constexpr int kComboBonus = 10;  // money per combo of the best combo
    // The profile keeps stage records for levels 0..35; a win opens the next level up to 29.
    static constexpr int kLastOpenedByWin = 29;

    static ccbGameoverMenu* Create(CGameControler* game);
    static ccbGameoverMenu* create();
    ccbGameoverMenu();
    ~ccbGameoverMenu() override;

    engine::MenuHandler resolveMenuSelector(const std::string& name) override;
    engine::TimelineCallback resolveTimelineCallback(const std::string& name) override;
    void onNodeLoaded(engine::Node* node) override;
    void setAnimationManager(engine::TimelinePlayer* player, CGameControler* game);
    void SetGame(CGameControler* game) { m_pGame = game; }

    // The level's result into the profile, saved (status, the level's record, achievements).
    // Money: what was picked up on a win, what the counter showed on a loss; the combo bonus
    // always.
    static void RecordResult(const CGameControler& game, bool win);

    // `progress`: how far the hero came, in percent.
    void Win(int progress);
    void Lose(int progress);
    // The count-up, every kTickSeconds from kDigitDelay after a win.
    void StartDigit(float dt);
    void Timer(float dt);
    // The "+" sign has faded: the combo bonus counts on.
    void AddOver();
    // The panel's own buttons work from now on.
    void StartBtn();
    // Timeline callbacks: "repeat" (the loss loop) and "over" (end of the loss timeline).
    void Next(engine::Node* node);
    void Over(engine::Node* node);

    void OnShop(engine::Node* sender);
    void OnReturn(engine::Node* sender);
    void OnReplay(engine::Node* sender);
    void OnRechoseHero(engine::Node* sender);

    bool IsWin() const { return m_bWin; }
    bool CountDone() const { return m_bKillDone && m_bComboDone && m_bMoneyDone && m_bBonusDone; }
    int GetShownKills() const { return m_iShownKills; }
    int GetShownCombo() const { return m_iShownCombo; }
    int GetShownMoney() const { return m_iShownMoney; }
    int GetProgress() const { return m_iProgress; }
    engine::Node* GetRoot() const { return m_pRoot; }
    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }

    static ccbGameoverMenu* s_pccbGameoverMenu;

private:
    void ShowGoals();
    void ShowStarSlots();
    void ShowProgress();
    void SetNumber(int tag, int value, engine::Point at, float scale);
    void ShowPlus();

    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    CGameControler* m_pGame = nullptr;  // the level; it owns this screen
    engine::Node* m_pRoot = nullptr;    // tag 1: the sliding panel
    engine::Menu* m_pMenu = nullptr;    // tag 2: the panel's own buttons
    bool m_bWin = false;
    bool m_bButtons = false;  // StartBtn has run
    int m_iProgress = 0;
    // Count-up.
    int m_iShownKills = 0;
    int m_iShownCombo = 0;
    int m_iShownMoney = 0;
    int m_iTicks = 0;
    bool m_bKillDone = false;
    bool m_bComboDone = false;
    bool m_bMoneyDone = false;
    bool m_bPlusShown = false;  // the "+" sign has been shown
    bool m_bBonusOn = false;    // the sign has faded: the bonus may count
    bool m_bBonusDone = false;
};
