#pragma once
// The main menu, scene file "11.ccbi" (loader name "MainMenu"), built into the front-end scene
// that CFirstLogin hosts. Its buttons start a game (through the hero select), open the shop and
// open the panels over the menu: the achievement board, the leaderboard, the "more" panel (help,
// settings, about), the daily prize wheel and the exit confirmation. Exactly one panel (or the
// wheel, or the exit dialog) is open at a time; every handler checks the state flags first.
//
// The achievement board (ccbLoginMenuBoard.cpp) and the leaderboard with the player's name
// (ccbLoginMenuRank.cpp) are built here. The daily wheel is ccbLoginEDLayer ("22.ccbi"), which
// tells the menu when it has closed (WheelClosed).
//
// Nodes the file tags: 2 the board frame, 3 the list container (the panels live in it), 4 the
// prize button's decoration, 4349 a node raised above the others, 50 the menu of the main buttons
// (off while anything is open over it, so neither touches nor the keyboard reach it).
//
// The menu lives in the front-end scene; s_pLogin is the live instance, cleared when it goes.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"
#include "engine/ui/TextField.h"

namespace engine {
class Menu;
class MenuItemToggle;
class Scene;
class Sprite;
}  // namespace engine
namespace common {
class CSizeLayer;
}
class ccbHelpLayer;
class ccbLoginEDLayer;

class ccbLoginMenu : public engine::Layer,
                     public engine::SelectorResolver,
                     public engine::NodeLoadedListener,
                     public engine::TextFieldDelegate {
public:
    static constexpr const char* kFile = "11.ccbi";
    static constexpr const char* kLoaderName = "MainMenu";
    static constexpr const char* kMusic = "MS/Music/mainmenu/mainmenu.mp3";
    static constexpr const char* kBoardMusic = "MS/Music/mainmenu/ShopAchieve.mp3";
    static constexpr const char* kMoreMusic = "MS2/moreIndex.mp3";
    static constexpr const char* kPressSound = "MS2/rankPress.mp3";

    // Tags of the file's nodes.
    static constexpr int kBoardFrameTag = 2;
    static constexpr int kListTag = 3;
    static constexpr int kPrizeDecorTag = 4;
    static constexpr int kRaisedTag = 4349;
    static constexpr int kButtonsTag = 50;
    // Tags of the nodes the menu adds.
    static constexpr int kHelpTag = 1;         // help node in the list container
    static constexpr int kSettingsTag = 10;    // settings sub-panel in the list container
    static constexpr int kBackdropTag = 14;    // dark backdrop behind an open panel
    static constexpr int kEmptyListTag = 410;  // the board's empty-list picture
    static constexpr int kBoardFillTag = 16;   // the board's dark ground
    static constexpr int kStartAnimTag = 89;
    static constexpr int kMoreTag = 98;  // more panel in the list container
    static constexpr int kRankTag = 99;  // leaderboard panel in the list container
    static constexpr int kWheelTag = 11;
    static constexpr int kExitDimTag = 1488;
    static constexpr int kExitDialogTag = 65;
    static constexpr int kTitleTag = 3438;
    static constexpr int kBoardRowTag = 100;   // row i of the board: 100 + i
    static constexpr int kBoardClipTag = 17;   // the window the board's rows scroll in
    static constexpr int kRankNameTag = 1001;  // the own standing's name field

    // The board's list offset at the top; the leaderboard's entries (five rows, then the
    // player's own standing).
    static constexpr float kBoardTop = 156.0f;
    static constexpr int kBoardRows = 59;
    static constexpr int kRankEntries = 6;
    static constexpr int kRankRows = 5;
    static constexpr int kOwnEntry = 5;

    // m_iPanel values.
    static constexpr int kPanelNone = 0;
    static constexpr int kPanelBoard = 1;
    static constexpr int kPanelRank = 2;
    static constexpr int kPanelMore = 3;
    // m_iMoreTab values.
    static constexpr int kTabNone = -1;
    static constexpr int kTabHelp = 0;
    static constexpr int kTabSettings = 1;
    static constexpr int kTabAbout = 2;

    // Builds the menu into `scene`; a nonzero `openBoard` opens the achievement board at once
    // (and skips the daily check and the wheel).
    static ccbLoginMenu* LoginScene(engine::Scene* scene, int openBoard);

    static ccbLoginMenu* create();
    ccbLoginMenu();
    ~ccbLoginMenu() override;

    engine::MenuHandler resolveMenuSelector(const std::string& name) override;
    engine::TimelineCallback resolveTimelineCallback(const std::string& name) override;
    void onNodeLoaded(engine::Node* node) override;
    void setAnimationManager(engine::TimelinePlayer* player);

    // Buttons ("On1" ... "On8").
    void OnMainMenu(engine::Node* sender);  // start
    void OnShop(engine::Node* sender);
    void OnHelp(engine::Node* sender);  // the leaderboard
    void OnAchieve(engine::Node* sender);
    void OnAbout(engine::Node* sender);  // the more panel
    void OnBack(engine::Node* sender);   // closes the open panel
    void OnGetPrize(engine::Node* sender);
    void OnExitGame(engine::Node* sender);
    // The more panel's tabs and the settings.
    void OnHelpTab(engine::Node* sender);
    void OnSettingsTab(engine::Node* sender);
    void OnAboutTab(engine::Node* sender);
    void OnSound(engine::Node* sender);
    void InputName(engine::Node* sender);
    // The board's view toggle and a row's claim button.
    void OnBoardView(engine::Node* sender);
    void OnClaim(int index);
    // The leaderboard's tabs; the redraws of its rows.
    void OnRank1(engine::Node* sender);
    void OnRank2(engine::Node* sender);
    void OnRank3(engine::Node* sender);
    void OnRank4(engine::Node* sender);
    void ShowRank(int tab);                    // switches to `tab`, empty entries
    void ShowRank(int tab, const char* text);  // fills the entries when `tab` shows
    void ShowRank();                           // redraws the rows from the entries
    // Both name fields: the typed line becomes the name when it passes the checks.
    bool onTextFieldInsertText(engine::TextField* field, const std::string& text) override;
    static bool AcceptName(const std::string& text);
    // The board's list: the view shown, the scroll.
    void ShowBoardView(int view);
    void ScrollBoard(float dy);
    // The bar's fill of a board row: the percentage, 96 at most until complete.
    static int BoardBarPercent(int index);

    void onTouchesBegan(const engine::TouchList& touches) override;
    void onTouchesMoved(const engine::TouchList& touches) override;
    void onTouchesEnded(const engine::TouchList& touches) override;
    // The exit dialog.
    void ExitYes(engine::Node* sender);
    void ExitNo(engine::Node* sender);
    // The daily wheel's back (its own button, or the back key while it shows).
    void CloseWheel(engine::Node* sender);
    // The wheel has closed: the menu's panel flags clear and its buttons work again.
    void WheelClosed();
    ccbLoginEDLayer* GetWheel() const { return m_pWheel; }

    // Timeline callbacks.
    void Appear(engine::Node* node);
    void Disappear(engine::Node* node);
    void Show(engine::Node* node);

    // The back key, forwarded by the front-end host: the wheel's back, else an open help page
    // closes, else the open panel closes, else the exit question; nothing while it shows.
    void keyBackClicked() override;
    // Shows or hides the help tab's pointing hand.
    void HelpMarkShow(bool show);

    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }
    ccbHelpLayer* GetHelp() const { return m_pHelp; }
    // The board frame of the file, found once when it has loaded: the rows and panels the menu
    // adds reuse small tags.
    engine::Node* BoardFrame() const { return m_pBoardFrame; }

    static ccbLoginMenu* s_pLogin;

    bool m_bBusy = false;
    bool m_bPanelOpen = false;
    bool m_bWheelOpen = false;
    bool m_bBoardOpen = false;
    bool m_bRankOpen = false;
    int m_iPanel = kPanelNone;
    int m_iMoreTab = kTabNone;
    bool m_bHandHint = false;
    int m_iOpenBoard = 0;
    std::string m_strName;

    // Achievement board.
    int m_iBoardView = 0;  // 0 every row, 1 the claimable rows
    float m_fBoardOffset = kBoardTop;
    float m_fBoardLimit = 0.0f;
    int m_aBoardPercent[kBoardRows] = {};
    std::vector<int> m_vBoardShown;  // the rows of the view, top first
    // Leaderboard.
    int m_aRankOrder[kRankEntries] = {};
    std::string m_aRankName[kRankEntries];
    int m_aRankScore[kRankEntries] = {};
    int m_iRankTab = -1;

private:
    void BuildMorePanel();
    void BuildRankPanel();
    void BuildBoard();
    void BuildBoardRow(int index);
    void PlaceBoardRows();
    void RepackBoard();
    void CloseBoard();
    void OpenRank();
    void OnRankTab(int tab);
    void SelectRankTab(int tab);
    void RankTouch(engine::Point location);
    void BuildWheel();
    void BuildStartAnimation();
    void BuildPrizeDecoration();
    void StartTitle();
    void RemoveTitle();
    void OpenBoard();
    void OpenWheel();
    void OpenPanel(int panel);
    void HidePanels();
    void SetButtonsEnabled(bool enabled);
    void AddBackdrop(float x);
    void SelectTab(int tab);
    engine::Node* List() const;
    void Play(const char* timeline);

    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    // Nodes of the menu's own tree: valid while the menu lives.
    ccbHelpLayer* m_pHelp = nullptr;
    engine::Node* m_pBoardFrame = nullptr;
    engine::Node* m_pList = nullptr;
    engine::Node* m_pHand = nullptr;
    ccbLoginEDLayer* m_pWheel = nullptr;
    engine::MenuItemToggle* m_pSound = nullptr;
    engine::MenuItemToggle* m_pTabs[3] = {};
    engine::TextField* m_pName = nullptr;
    engine::TextField* m_pRankName = nullptr;
    engine::Sprite* m_pRankFrame = nullptr;
    engine::MenuItemToggle* m_pRankTabs[4] = {};
    engine::MenuItemToggle* m_pViewToggle = nullptr;
    engine::Sprite* m_pHints[2] = {};
    common::CSizeLayer* m_pBoardClip = nullptr;
    engine::Node* m_pBoardRows = nullptr;
    engine::Sprite* m_pRows[kBoardRows] = {};
    bool m_bDrag = false;
    float m_fDragY = 0.0f;
    engine::Sprite* m_pStartAnimation = nullptr;
};
