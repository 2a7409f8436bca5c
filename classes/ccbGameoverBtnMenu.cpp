/*
 * Runs the ways out of a finished level. The scene file's button names are resolved to handlers,
 * and a handler first asks Leave, which lets one call through and refuses those after it. The
 * handler that gets through changes the scene or hands over to the level. Create also publishes
 * the bar in a static pointer, through which other panels can call the same handlers.
 */
#include "classes/ccbGameoverBtnMenu.h"

#include "classes/CGameControler.h"
#include "classes/CMainMenu.h"
#include "classes/GameApp.h"
#include "classes/LaunchRoute.h"
#include "classes/LevelScreens.h"

ccbGameoverBtnMenu* ccbGameoverBtnMenu::s_pccbGameoverBtnMenu = nullptr;

ccbGameoverBtnMenu* ccbGameoverBtnMenu::create() {
    return engine::makeAutoreleased<ccbGameoverBtnMenu>();
}

ccbGameoverBtnMenu::ccbGameoverBtnMenu() = default;

ccbGameoverBtnMenu::~ccbGameoverBtnMenu() {
    // The pointer is cleared just when it still names this object, so a bar created later keeps
    // its entry.
    if (s_pccbGameoverBtnMenu == this)
        s_pccbGameoverBtnMenu = nullptr;
}

ccbGameoverBtnMenu* ccbGameoverBtnMenu::Create(CGameControler* game) {
    ccbGameoverBtnMenu* menu = LevelScreens::Create<ccbGameoverBtnMenu>(game);
    s_pccbGameoverBtnMenu = menu;
    return menu;
}

engine::MenuHandler ccbGameoverBtnMenu::resolveMenuSelector(const std::string& name) {
    if (name == "On1")
        return engine::bindHandler(this, &ccbGameoverBtnMenu::OnContinue);
    if (name == "On2")
        return engine::bindHandler(this, &ccbGameoverBtnMenu::OnShop);
    if (name == "On3")
        return engine::bindHandler(this, &ccbGameoverBtnMenu::OnReplay);
    if (name == "On4")
        return engine::bindHandler(this, &ccbGameoverBtnMenu::OnReturn);
    if (name == "On5")
        return engine::bindHandler(this, &ccbGameoverBtnMenu::OnRechoseHero);
    return {};
}

void ccbGameoverBtnMenu::onNodeLoaded(engine::Node*) {}

void ccbGameoverBtnMenu::setAnimationManager(engine::TimelinePlayer* player, CGameControler* game) {
    m_pAnimationManager = player;
    m_pGame = game;
}

void ccbGameoverBtnMenu::Win() {
    if (m_pAnimationManager)
        m_pAnimationManager->play("Default Timeline2");
}

void ccbGameoverBtnMenu::Lose() {
    if (m_pAnimationManager)
        m_pAnimationManager->play("Default Timeline");
}

bool ccbGameoverBtnMenu::Leave() {
    // Without a level the flag stays unset, so the buttons work once setAnimationManager has
    // supplied one. Once set, the flag is not cleared again.
    if (m_bLeaving || m_pGame == nullptr)
        return false;
    m_bLeaving = true;
    return true;
}

void ccbGameoverBtnMenu::OnContinue(engine::Node*) {
    if (!Leave())
        return;
    // Level 34 still leads on to level 35; from level 35 on the way goes to the front end.
    if (m_pGame->m_iLevel > kLastLevelWithNext)
        GameApp::ChangeScene(CMainMenu::StartMenu(-1, -1, false));
    else
        GameApp::ChangeScene(CMainMenu::StartGame(m_pGame->m_iLevel + 1, m_pGame->m_iDifficult));
}

void ccbGameoverBtnMenu::OnShop(engine::Node*) {
    if (!Leave())
        return;
    // Integer division groups the levels by six: levels 0 to 5 give 0, level 13 gives 2.
    GameApp::ChangeScene(CMainMenu::StartMenu(m_pGame->m_iLevel / 6, m_pGame->m_iDifficult, true));
}

void ccbGameoverBtnMenu::OnReplay(engine::Node*) {
    if (!Leave())
        return;
    GameApp::ChangeScene(CMainMenu::StartGame(m_pGame->m_iLevel, m_pGame->m_iDifficult));
}

void ccbGameoverBtnMenu::OnReturn(engine::Node*) {
    if (!Leave())
        return;
    // The level's own GameOver takes over here; this handler does not change the scene itself.
    m_pGame->GameOver(0.0f);
}

void ccbGameoverBtnMenu::OnRechoseHero(engine::Node*) {
    if (!Leave())
        return;
    GameApp::ChangeScene(LaunchRoute::Screens().heroSelect());
}

void ccbGameoverBtnMenu::OnGetAchieve(engine::Node*) {
    if (!Leave())
        return;
    GameApp::ChangeScene(LaunchRoute::Screens().frontEnd(true, 1));
}
