/*
 * Loads the main menu from its scene file, builds its panels hidden, and opens or closes them as
 * buttons, timeline callbacks and the back key ask. LoginScene reads the file and starts either
 * the achievement board or the normal timeline; onNodeLoaded caches the file's nodes and hangs the
 * panels in the list container. The handlers share three flags, m_bBusy, m_bPanelOpen and
 * m_bWheelOpen, and return early when a flag forbids the action. OpenPanel and OpenWheel set the
 * flags and switch the main buttons off; OnBack, WheelClosed and ExitNo undo this, so a new way in
 * needs a matching way out.
 */
#include "classes/ccbLoginMenu.h"

#include "classes/CMainMenu.h"
#include "classes/GameApp.h"
#include "classes/LaunchRoute.h"
#include "classes/LevelScreens.h"
#include "classes/PayService.h"
#include "classes/ccbHelpLayer.h"
#include "classes/ccbLoginEDLayer.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/TextField.h"

ccbLoginMenu* ccbLoginMenu::s_pLogin = nullptr;

namespace {

constexpr engine::Color4B kBackdropColour{20, 20, 20, 230};
constexpr float kBackdropWidth = 1800.0f;
constexpr float kBackdropHeight = 600.0f;
constexpr float kBackdropY = -300.0f;
constexpr float kPanelBackdropX = -1300.0f;
constexpr int kBackdropDepth = -10;
constexpr int kWheelDepth = 11;

// The panels sit centred on the screen; the list container is placed so that the help node at
// (-411, -251) in it covers the screen exactly.
constexpr engine::Point kPanelInList{-11.0f, -11.0f};
// This offset puts the container's origin at (411, 251), so kPanelInList lands at 411 - 11 = 400
// and 251 - 11 = 240, the same point as kExitDialogAt. Moving the container in the file means
// changing both offsets.
constexpr engine::Point kHelpInList{-411.0f, -251.0f};
constexpr engine::Point kTabAt[3] = {{228.0f, 63.0f}, {423.0f, 63.0f}, {619.0f, 63.0f}};
// In each pair the first picture is the tab at rest and the second the picked one, matching the
// toggle indices 0 and 1 that SelectTab sets.
constexpr const char* kTabPictures[3][2] = {{"tu7/help1.png", "tu7/help2.png"},
                                            {"tu7/shezhi.png", "tu7/shezhi2.png"},
                                            {"tu7/about1.png", "tu7/about2.png"}};
constexpr engine::Point kSettingsInList{50.0f, -46.0f};
constexpr engine::Point kSettingsAnchor{391.0f / 660.0f, 0.2333f};
constexpr engine::Point kButtonRowAt{50.0f, 50.0f};
constexpr engine::Point kSoundToggleAt{238.0f, 10.0f};
constexpr engine::Point kNameButtonAt{142.0f, 170.0f};
constexpr engine::Point kNameFieldAt{253.0f, 219.0f};
constexpr float kNameFontSize = 36.0f;
constexpr engine::Point kHandAt{406.0f, 160.0f};
constexpr engine::Rect kHandFrame{0.0f, 0.0f, 171.0f, 62.0f};

constexpr engine::Point kStartAnimationAt{58.0f, 27.0f};
constexpr engine::Rect kStartAnimationFrame{0.0f, 0.0f, 185.0f, 201.0f};
constexpr int kStartAnimationFrames = 6;
constexpr engine::Point kTitleAt{261.0f, 368.0f};
constexpr engine::Rect kTitleFrame{0.0f, 0.0f, 432.0f, 143.0f};
constexpr int kTitleFrames = 6;
constexpr engine::Rect kPrizeFrame{0.0f, 0.0f, 117.0f, 59.0f};
constexpr int kPrizeFrames = 3;
constexpr float kPrizePause = 2.0f;
constexpr float kFrameDelay = 0.1f;

constexpr engine::Color4B kExitDimColour{20, 20, 20, 230};
constexpr int kExitDimDepth = 19;
constexpr int kExitDialogDepth = 20;
constexpr engine::Point kExitDialogAt{400.0f, 240.0f};
constexpr engine::Point kExitYesAt{127.0f, 54.0f};
constexpr engine::Point kExitNoAt{301.0f, 54.0f};

// One run of the prize button's shine, a pause, again, for as long as the button lives.
void PrizeShine(engine::Node* node) {
    // The cast is unchecked, so the node must be a Sprite; BuildPrizeDecoration tests that before
    // the first call, and CallFuncN hands the same node back for the later runs.
    common::RunNewAnimation(
        static_cast<engine::Sprite*>(node), "tu7/jiangli/", kPrizeFrames, kPrizeFrame, false, false,
        kFrameDelay, [](engine::Node* shone) {
            shone->runAction(engine::Sequence::create(
                {engine::DelayTime::create(kPrizePause), engine::CallFuncN::create(PrizeShine)}));
        });
}

engine::MenuItemImage* Button(const char* normal, const char* pressed,
                              engine::MenuItem::Callback press) {
    return engine::MenuItemImage::create(normal, pressed, std::move(press));
}

}  // namespace

ccbLoginMenu* ccbLoginMenu::create() {
    return engine::makeAutoreleased<ccbLoginMenu>();
}

ccbLoginMenu::ccbLoginMenu() {
    s_pLogin = this;
}

ccbLoginMenu::~ccbLoginMenu() {
    // The test keeps an old menu from clearing the pointer when a newer one was constructed before
    // the old one was destroyed.
    if (s_pLogin == this)
        s_pLogin = nullptr;
}

ccbLoginMenu* ccbLoginMenu::LoginScene(engine::Scene* scene, int openBoard) {
    GameApp::AudioPlayBgm(kMusic, true);
    bool wheelDue = false;
    if (openBoard == 0)
        wheelDue = GameApp::DailyCheck();

    engine::TimelinePlayer* player = nullptr;
    ccbLoginMenu* menu = LevelScreens::Read<ccbLoginMenu>(kFile, kLoaderName, player);
    // The player has to be set before the first Play call below, because Play silently does
    // nothing without one.
    menu->setAnimationManager(player);
    menu->m_iOpenBoard = openBoard;
    menu->setPosition(0.0f, 0.0f);
    GameApp::ScaleToWindow(menu);
    scene->addChild(menu);
    menu->setTouchEnabled(true);
    PayService::ShowBar();

    // This path returns early, so the default timeline is not started under the board.
    if (openBoard != 0) {
        menu->OpenBoard();
        return menu;
    }
    menu->Play("Default Timeline");
    if (wheelDue || GameApp::s_FirstLogin == 2) {
        // Both values are set before OpenWheel because that call runs the wheel's initPrize at
        // once.
        GameApp::s_PrizeFree = 1;
        GameApp::s_PrizeSave[0] = -1;
        // The wheel's set-up stores the day (and the third-day gift), so it opens once a day.
        menu->OpenWheel();
    }
    return menu;
}

// Maps the selector names in the scene file to handlers by exact match; an unknown name gives an
// empty handler. The method names can mislead: "On3" binds OnHelp, which opens the leaderboard,
// while the help pages sit behind "On5" and OnAbout.
engine::MenuHandler ccbLoginMenu::resolveMenuSelector(const std::string& name) {
    using H = void (ccbLoginMenu::*)(engine::Node*);
    static const std::pair<const char*, H> kSelectors[] = {
        {"On1", &ccbLoginMenu::OnMainMenu}, {"On2", &ccbLoginMenu::OnShop},
        {"On3", &ccbLoginMenu::OnHelp},     {"On4", &ccbLoginMenu::OnAchieve},
        {"On5", &ccbLoginMenu::OnAbout},    {"On6", &ccbLoginMenu::OnBack},
        {"On7", &ccbLoginMenu::OnGetPrize}, {"On8", &ccbLoginMenu::OnExitGame},
    };
    for (const auto& [selector, handler] : kSelectors) {
        if (name == selector)
            return engine::bindHandler(this, handler);
    }
    return {};
}

engine::TimelineCallback ccbLoginMenu::resolveTimelineCallback(const std::string& name) {
    // Two timeline callback names share one handler, which works because Appear can run
    // repeatedly: StartTitle does nothing while a title exists.
    if (name == "appear" || name == "appear1")
        return engine::bindHandler(this, &ccbLoginMenu::Appear);
    if (name == "disappear")
        return engine::bindHandler(this, &ccbLoginMenu::Disappear);
    if (name == "show")
        return engine::bindHandler(this, &ccbLoginMenu::Show);
    return {};
}

void ccbLoginMenu::setAnimationManager(engine::TimelinePlayer* player) {
    m_pAnimationManager = player;
}

void ccbLoginMenu::Play(const char* timeline) {
    if (m_pAnimationManager)
        m_pAnimationManager->play(timeline);
}

engine::Node* ccbLoginMenu::List() const {
    // The tag search matters only while m_pList is unset or when the file has no such node. The
    // last resort is the menu itself, so callers can use the result without a null check.
    engine::Node* list = m_pList != nullptr ? m_pList : LevelScreens::FindByTag(this, kListTag);
    return list != nullptr ? list : const_cast<ccbLoginMenu*>(this);
}

// Contents -----------------------------------------------------------------------------------

void ccbLoginMenu::onNodeLoaded(engine::Node*) {
    // The lookups come before the Build calls because these add their panels through List(), and
    // because the nodes they add carry tags of their own.
    m_pBoardFrame = LevelScreens::FindByTag(this, kBoardFrameTag);
    m_pList = LevelScreens::FindByTag(this, kListTag);
    if (engine::Node* board = BoardFrame())
        board->setVisible(false);
    BuildBoard();
    BuildMorePanel();
    BuildRankPanel();
    BuildStartAnimation();
    BuildWheel();
    BuildPrizeDecoration();
}

// Builds the tab strip, the help node and the settings sheet as three separate children of the
// list container, all hidden. They are siblings, not parent and child, so showing the "more"
// picture does not show its contents; SelectTab decides which of the other two is visible.
void ccbLoginMenu::BuildMorePanel() {
    engine::Node* list = List();
    engine::Sprite* more = engine::Sprite::create("tu7/about.png");
    more->setPosition(kPanelInList);
    more->setVisible(false);
    list->addChild(more, 0, kMoreTag);
    engine::Menu* tabs = engine::Menu::create();
    using H = void (ccbLoginMenu::*)(engine::Node*);
    const H handlers[3] = {&ccbLoginMenu::OnHelpTab, &ccbLoginMenu::OnSettingsTab,
                           &ccbLoginMenu::OnAboutTab};
    for (int i = 0; i < 3; ++i) {
        // Each toggle state uses one picture for both normal and pressed, so only the index
        // changes the look. Index 0 is at rest and 1 is picked.
        auto* toggle = engine::MenuItemToggle::createWithItems(
            {engine::MenuItemImage::create(kTabPictures[i][0], kTabPictures[i][0]),
             engine::MenuItemImage::create(kTabPictures[i][1], kTabPictures[i][1])},
            engine::bindHandler(this, handlers[i]));
        toggle->setPosition(kTabAt[i]);
        tabs->addChild(toggle);
        m_pTabs[i] = toggle;
    }
    more->addChild(tabs);

    // Help: the help screen's node, with the pointing hand shown on the first build ever.
    engine::TimelinePlayer* player = nullptr;
    m_pHelp =
        LevelScreens::Read<ccbHelpLayer>(ccbHelpLayer::kFile, ccbHelpLayer::kLoaderName, player);
    m_pHelp->setAnimationManager(player, this);
    m_pHelp->setPosition(kHelpInList);
    m_pHelp->setVisible(false);
    list->addChild(m_pHelp, 1, kHelpTag);
    engine::Sprite* hand = engine::Sprite::create("tu7/shou1.png");
    hand->setPosition(kHandAt);
    common::RunNewAnimation(hand, "tu7/shou", 2, kHandFrame, true, false, kFrameDelay);
    m_pHelp->addChild(hand, 5);
    m_pHand = hand;
    // The mark is tested before it is set below, otherwise the hand would be hidden on the first
    // build too. Building the menu is what counts, not opening the help tab, so a second menu in
    // the same run already starts without the hand.
    if (GameApp::s_HelpMark == 1)
        hand->setVisible(false);
    GameApp::s_HelpMark = 1;
    GameApp::SaveHelpMark();

    // Settings: the sound switch and the player's name.
    engine::Sprite* settings = engine::Sprite::create("tu7/ying.png");
    settings->setAnchorPoint(kSettingsAnchor);
    settings->setPosition(kSettingsInList);
    settings->setVisible(false);
    list->addChild(settings, 0, kSettingsTag);
    engine::Menu* row = engine::Menu::create();
    row->setPosition(kButtonRowAt);
    m_pSound = engine::MenuItemToggle::createWithItems(
        {engine::MenuItemImage::create("tu7/guan.png", "tu7/guan.png"),
         engine::MenuItemImage::create("tu7/kai.png", "tu7/kai.png")},
        engine::bindHandler(this, &ccbLoginMenu::OnSound));
    m_pSound->setPosition(kSoundToggleAt);
    // Item 0 stands for sound off and item 1 for sound on, the same mapping OnSound applies after
    // a switch.
    m_pSound->setSelectedIndex(GameApp::s_VoiceOpen != 0 ? 1 : 0);
    row->addChild(m_pSound);
    engine::MenuItemImage* rename = Button("tu7/xiugai.png", "tu7/xiugai.png",
                                           engine::bindHandler(this, &ccbLoginMenu::InputName));
    rename->setPosition(kNameButtonAt);
    row->addChild(rename);
    settings->addChild(row);
    const std::string stored = GameApp::LoadName();
    // The default name is only put in memory and in the field; nothing is saved here.
    m_strName = stored.empty() ? "New Player" : stored;
    engine::TextField* name = engine::TextField::create("Your Name", "Thonburi", kNameFontSize);
    name->setString(m_strName);
    name->setDelegate(this);
    name->setAnchorPoint(engine::Point(0.0f, 0.5f));
    name->setPosition(kNameFieldAt);
    settings->addChild(name);
    m_pName = name;
}

void ccbLoginMenu::BuildWheel() {
    ccbLoginEDLayer* wheel = ccbLoginEDLayer::Create();
    wheel->setPosition(0.0f, 0.0f);
    // The wheel reports back through this callback, which captures the menu; it is what clears the
    // flags that OpenWheel sets.
    wheel->SetOnClosed([this] { WheelClosed(); });
    // Depth 11 puts the wheel over the start animation at 1 and the prize decoration at 3, yet
    // under the exit dim at 19 and dialog at 20.
    addChild(wheel, kWheelDepth, kWheelTag);
    m_pWheel = wheel;
}

void ccbLoginMenu::BuildStartAnimation() {
    engine::Sprite* start = engine::Sprite::create("Animation/StartGameBtn/1.png");
    start->setAnchorPoint(engine::Point(0.0f, 0.0f));
    start->setPosition(kStartAnimationAt);
    // It stays hidden until the timeline's appear callback reaches Appear; Disappear hides it
    // again without removing it.
    start->setVisible(false);
    common::RunNewAnimation(start, "Animation/StartGameBtn/", kStartAnimationFrames,
                            kStartAnimationFrame, true, false, kFrameDelay);
    addChild(start, 1, kStartAnimTag);
    m_pStartAnimation = start;
}

void ccbLoginMenu::BuildPrizeDecoration() {
    engine::Node* decoration = LevelScreens::FindByTag(this, kPrizeDecorTag);
    // The raised node is handled before the early return, so it gets its depth even when the file
    // has no prize decoration. The decoration then goes one step higher, to 3.
    if (engine::Node* raised = LevelScreens::FindByTag(this, kRaisedTag))
        raised->setZOrder(2);
    if (decoration == nullptr)
        return;
    decoration->setZOrder(3);
    // A decoration that is not a Sprite keeps its new depth but gets no shine, since PrizeShine
    // casts without a check.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(decoration))
        PrizeShine(sprite);
}

// Title --------------------------------------------------------------------------------------

void ccbLoginMenu::StartTitle() {
    // The tag doubles as the "already running" mark, so repeated Appear calls cannot stack titles
    // or start a second replay loop.
    if (getChildByTag(kTitleTag) != nullptr)
        return;
    engine::Sprite* title = engine::Sprite::create("tu12/zi6.png");
    title->setPosition(kTitleAt);
    addChild(title, 1, kTitleTag);
    common::RunNewAnimation(
        title, "tu12/zi", kTitleFrames, kTitleFrame, false, false, kFrameDelay,
        [this](engine::Node* node) {
            // The pause is random in tenths of a second: a draw of 0 gives 2.0, 7 gives 2.7 and 29
            // gives 4.9. Dividing by 10.0f rather than 10 keeps the fraction.
            const float wait = (engine::Random::shared().nextBelow(30) + 20) / 10.0f;
            node->runAction(engine::Sequence::create(
                {engine::DelayTime::create(wait), engine::CallFunc::create([this, node] {
                     // The old title must go first. While it still carries kTitleTag, StartTitle
                     // would return at its guard and the title would not play again.
                     node->removeFromParent();
                     StartTitle();
                 })}));
        });
}

void ccbLoginMenu::RemoveTitle() {
    removeChildByTag(kTitleTag);
}

void ccbLoginMenu::Appear(engine::Node*) {
    if (m_pStartAnimation != nullptr)
        m_pStartAnimation->setVisible(true);
    StartTitle();
}

void ccbLoginMenu::Disappear(engine::Node*) {
    if (m_pStartAnimation != nullptr)
        m_pStartAnimation->setVisible(false);
}

void ccbLoginMenu::Show(engine::Node*) {
    // The panels opened through OpenPanel share one timeline, so this callback can fire for
    // another panel and must check which is open. With no remembered tab it falls back to help.
    if (m_iPanel == kPanelMore)
        SelectTab(m_iMoreTab == kTabNone ? kTabHelp : m_iMoreTab);
}

// Buttons ------------------------------------------------------------------------------------

void ccbLoginMenu::OnMainMenu(engine::Node*) {
    if (m_bBusy || m_bPanelOpen || m_bWheelOpen)
        return;
    // Once: a second press before the scene changes finds the menu busy.
    m_bBusy = true;
    GameApp::ChangeScene(LaunchRoute::Screens().heroSelect());
    GameApp::AudioInit2();
}

void ccbLoginMenu::OnShop(engine::Node*) {
    if (m_bBusy || m_bPanelOpen || m_bWheelOpen)
        return;
    m_bBusy = true;
    GameApp::ChangeScene(LaunchRoute::Shop());
}

void ccbLoginMenu::HidePanels() {
    // This hides all children of the container, a backdrop included, so a handler must show its
    // own panel and add its backdrop after this call, not before. The board frame is held apart
    // and hidden separately below.
    for (const engine::RefPtr<engine::Node>& child : List()->getChildren()) {
        if (child)
            child->setVisible(false);
    }
    if (engine::Node* board = BoardFrame())
        board->setVisible(false);
}

void ccbLoginMenu::SetButtonsEnabled(bool enabled) {
    // A missing node or one that is not a Menu gives null from the cast, and the call then does
    // nothing.
    if (auto* buttons = dynamic_cast<engine::Menu*>(LevelScreens::FindByTag(this, kButtonsTag)))
        buttons->setEnabled(enabled);
}

void ccbLoginMenu::AddBackdrop(float x) {
    // The tag is cleared from the menu here and from the list container below, so reopening a
    // panel does not pile up dark layers.
    removeChildByTag(kBackdropTag);
    engine::ColorLayer* backdrop =
        engine::ColorLayer::create(kBackdropColour, kBackdropWidth, kBackdropHeight);
    // In the container's coordinates the layer runs from x to x + 1800 and from -300 to 300; with
    // kPanelBackdropX that is -1300 to 500. Its depth of -10 keeps it behind the panels, which sit
    // at 0 and 1.
    backdrop->setPosition(x, kBackdropY);
    List()->removeChildByTag(kBackdropTag);
    List()->addChild(backdrop, kBackdropDepth, kBackdropTag);
}

void ccbLoginMenu::OpenPanel(int panel) {
    // Common first half of opening a panel. The flags are set before Play because the timeline's
    // "show" callback reads m_iPanel. Everything ends up hidden, so the caller then has to reveal
    // the panel it wants.
    RemoveTitle();
    m_bPanelOpen = true;
    m_iPanel = panel;
    SetButtonsEnabled(false);
    Play("Default Timeline copy");
    HidePanels();
}

void ccbLoginMenu::OnHelp(engine::Node*) {
    if (m_bBusy || m_bPanelOpen || m_bWheelOpen)
        return;
    OpenPanel(kPanelRank);
    if (engine::Node* rank = List()->getChildByTag(kRankTag))
        rank->setVisible(true);
    AddBackdrop(kPanelBackdropX);
    OpenRank();
}

void ccbLoginMenu::OnAchieve(engine::Node*) {
    if (m_bBusy || m_bPanelOpen || m_bWheelOpen)
        return;
    OpenBoard();
}

void ccbLoginMenu::OnAbout(engine::Node*) {
    if (m_bBusy || m_bPanelOpen || m_bWheelOpen)
        return;
    OpenPanel(kPanelMore);
    if (engine::Node* more = List()->getChildByTag(kMoreTag))
        more->setVisible(true);
    AddBackdrop(kPanelBackdropX);
    GameApp::AudioPlayBgm(kMoreMusic, true);
    GameApp::AudioPlayEffect(kPressSound);
    if (m_pHelp != nullptr)
        m_pHelp->setVisible(false);
    if (engine::Node* settings = List()->getChildByTag(kSettingsTag))
        settings->setVisible(false);
    // All tabs go back to rest here; the picked one lights up only when Show calls SelectTab.
    for (engine::MenuItemToggle* tab : m_pTabs) {
        if (tab != nullptr)
            tab->setSelectedIndex(0);
    }
    // The file's "show" callback opens the remembered tab once the panel is in; a file without
    // it must still show one.
    if (!m_pAnimationManager || !m_pAnimationManager->hasCallback("show"))
        Show(this);
}

void ccbLoginMenu::SelectTab(int tab) {
    // All three indices are written, not just the tapped one, so exactly one tab looks picked
    // whatever state the tap left its toggle in. For kTabSettings, which is 1, they become 0, 1,
    // 0.
    for (int i = 0; i < 3; ++i) {
        if (m_pTabs[i] != nullptr)
            m_pTabs[i]->setSelectedIndex(i == tab ? 1 : 0);
    }
    engine::Node* settings = List()->getChildByTag(kSettingsTag);
    switch (tab) {
        case kTabHelp:
            // m_iMoreTab still holds the previous tab here, as it is updated only at the end. Help
            // therefore restarts when entered from another tab or a fresh panel, while tapping it
            // again only closes an open topic.
            if (m_iMoreTab != kTabHelp && m_pHelp != nullptr)
                m_pHelp->Restart();
            if (m_pHelp != nullptr) {
                m_pHelp->ShowNoTopic();
                m_pHelp->setVisible(true);
            }
            HelpMarkShow(true);
            if (settings != nullptr)
                settings->setVisible(false);
            break;
        case kTabSettings:
            if (settings != nullptr)
                settings->setVisible(true);
            if (m_pHelp != nullptr)
                m_pHelp->setVisible(false);
            HelpMarkShow(false);
            break;
        // The about tab lands here: with help and settings both hidden, just the panel's own
        // picture is left.
        default:
            if (settings != nullptr)
                settings->setVisible(false);
            if (m_pHelp != nullptr)
                m_pHelp->setVisible(false);
            HelpMarkShow(false);
            break;
    }
    m_iMoreTab = tab;
}

void ccbLoginMenu::OnHelpTab(engine::Node*) {
    GameApp::AudioPlayEffect(kPressSound);
    SelectTab(kTabHelp);
}

void ccbLoginMenu::OnSettingsTab(engine::Node*) {
    GameApp::AudioPlayEffect(kPressSound);
    SelectTab(kTabSettings);
}

void ccbLoginMenu::OnAboutTab(engine::Node*) {
    GameApp::AudioPlayEffect(kPressSound);
    SelectTab(kTabAbout);
}

void ccbLoginMenu::HelpMarkShow(bool show) {
    // Passing true only records that the help tab is showing; it does not reveal the hand. Passing
    // false hides the hand, and no later call here brings it back, so leaving the help tab once
    // ends the hint.
    m_bHandHint = show;
    // The hand shows only on the very first build; later builds keep it hidden.
    if (m_pHand != nullptr && !show)
        m_pHand->setVisible(false);
}

void ccbLoginMenu::OnSound(engine::Node*) {
    GameApp::AudioSwitch();
    // The index is taken from the sound flag after the switch rather than from the tap, so the
    // picture follows the real setting.
    if (m_pSound != nullptr)
        m_pSound->setSelectedIndex(GameApp::s_VoiceOpen != 0 ? 1 : 0);
    if (GameApp::s_VoiceOpen != 0)
        GameApp::AudioPlayBgm(kMusic, true);
    else
        GameApp::AudioStopBgm();
}

void ccbLoginMenu::InputName(engine::Node*) {
    // Only the busy flag is tested, unlike in the main buttons: this button sits inside the
    // settings sheet, so m_bPanelOpen is already true when it is pressed.
    if (m_bBusy)
        return;
    if (m_pName != nullptr)
        m_pName->attachWithIME();
}

void ccbLoginMenu::OnBack(engine::Node*) {
    // The panel test is reversed here, since there must be something to close. The wheel also sets
    // m_bPanelOpen, so its own flag is needed to keep this handler from clearing the state beneath
    // it.
    if (m_bBusy || !m_bPanelOpen || m_bWheelOpen)
        return;
    List()->removeChildByTag(kBackdropTag);
    m_iPanel = kPanelNone;
    m_bPanelOpen = false;
    m_bRankOpen = false;
    m_iRankTab = -1;
    if (m_bBoardOpen) {
        GameApp::AudioPlayBgm(kMusic, true);
        m_bBoardOpen = false;
        CloseBoard();
    }
    // Settings and about are remembered for the next opening, but help is reset to none. Show
    // still opens help in that case, and because the stored tab differs, SelectTab restarts it
    // from the beginning.
    if (m_iMoreTab == kTabHelp)
        m_iMoreTab = kTabNone;
    if (engine::Node* board = BoardFrame())
        board->removeChildByTag(kEmptyListTag);
    if (m_bHandHint)
        HelpMarkShow(false);
    GameApp::AudioPlayEffect(kPressSound);
    HidePanels();
    SetButtonsEnabled(true);
    Play("Default Timeline copy copy");
}

// Wheel --------------------------------------------------------------------------------------

void ccbLoginMenu::OpenWheel() {
    m_bWheelOpen = true;
    // The wheel counts as an open panel too, so both flags go up here and WheelClosed must drop
    // both. m_iPanel is left alone because the wheel has no panel number.
    m_bPanelOpen = true;
    RemoveTitle();
    HidePanels();
    SetButtonsEnabled(false);
    if (m_pWheel != nullptr) {
        // The prizes are set up before the wheel comes into view.
        m_pWheel->initPrize();
        m_pWheel->Appear();
    }
}

void ccbLoginMenu::OnGetPrize(engine::Node*) {
    if (m_bBusy || m_bPanelOpen || m_bWheelOpen)
        return;
    // Unlike LoginScene, the button leaves s_PrizeFree and s_PrizeSave as they are.
    OpenWheel();
}

void ccbLoginMenu::CloseWheel(engine::Node*) {
    if (m_bWheelOpen && m_pWheel != nullptr)
        m_pWheel->OnBack(this);
}

void ccbLoginMenu::WheelClosed() {
    m_bWheelOpen = false;
    m_bPanelOpen = false;
    SetButtonsEnabled(true);
}

// Leaving ------------------------------------------------------------------------------------

void ccbLoginMenu::OnExitGame(engine::Node*) {
    if (m_bBusy || m_bPanelOpen || m_bWheelOpen)
        return;
    // With the busy flag up, the main button handlers and the back key return at once, which
    // leaves the question to its own two buttons. ExitNo is what lowers the flag.
    m_bBusy = true;
    SetButtonsEnabled(false);
    addChild(
        engine::ColorLayer::create(kExitDimColour, GameApp::kDesignWidth, GameApp::kDesignHeight),
        kExitDimDepth, kExitDimTag);
    engine::Sprite* dialog = engine::Sprite::create("tu7/exit/tuichu.png");
    dialog->setPosition(kExitDialogAt);
    addChild(dialog, kExitDialogDepth, kExitDialogTag);
    engine::Menu* menu = engine::Menu::create();
    menu->setFocusModal(true);
    engine::MenuItemImage* yes = Button("tu7/exit/shi.png", "tu7/exit/shi2.png",
                                        engine::bindHandler(this, &ccbLoginMenu::ExitYes));
    // The button positions are relative to the dialog picture, because their menu is a child of it
    // and not of the screen.
    yes->setPosition(kExitYesAt);
    engine::MenuItemImage* no = Button("tu7/exit/fou.png", "tu7/exit/fou2.png",
                                       engine::bindHandler(this, &ccbLoginMenu::ExitNo));
    no->setPosition(kExitNoAt);
    menu->addChild(yes);
    menu->addChild(no);
    dialog->addChild(menu);
}

void ccbLoginMenu::ExitYes(engine::Node*) {
    PayService::exitGame();
    // Saving has to come before the director is ended, as this frame is the last chance to do it.
    GameApp::SaveAll();
    // The process ends after this frame: the host stops its loop when the director ends.
    engine::Director::getInstance().end();
}

void ccbLoginMenu::ExitNo(engine::Node*) {
    removeChildByTag(kExitDialogTag);
    removeChildByTag(kExitDimTag);
    // Only this flag needs resetting: the question opens only while the panel and wheel flags are
    // both false.
    m_bBusy = false;
    SetButtonsEnabled(true);
}

void ccbLoginMenu::keyBackClicked() {
    if (m_bBusy)
        return;
    // The wheel is tested first because it raises m_bPanelOpen as well; in the other order the key
    // would reach OnBack, which returns while the wheel is open.
    if (m_bWheelOpen) {
        CloseWheel(this);
    } else if (m_bPanelOpen) {
        // One press undoes one level: if CloseTopic returns true the key is used up and the panel
        // stays, and the next press closes it. The visibility test skips this step on the settings
        // and about tabs.
        if (m_iPanel == kPanelMore && m_pHelp != nullptr && m_pHelp->isVisible() &&
            m_pHelp->CloseTopic())
            return;
        OnBack(this);
    } else {
        OnExitGame(this);
    }
}
