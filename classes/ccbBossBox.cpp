/*
 * Links the end of the panel's timeline to the level controller. Create reads the panel and stores
 * its player and controller; the callback "over" then reaches Over, which raises the controller's
 * m_bBossBoxOver.
 */
#include "classes/ccbBossBox.h"

#include "classes/CGameControler.h"
#include "classes/LevelScreens.h"

ccbBossBox* ccbBossBox::create() {
    return engine::makeAutoreleased<ccbBossBox>();
}

ccbBossBox::ccbBossBox() = default;

ccbBossBox* ccbBossBox::Create(CGameControler* game) {
    engine::TimelinePlayer* player = nullptr;
    ccbBossBox* panel = LevelScreens::Read<ccbBossBox>(kFile, kLoaderName, player);
    panel->setAnimationManager(player, game);
    return panel;
}

engine::TimelineCallback ccbBossBox::resolveTimelineCallback(const std::string& name) {
    if (name == "over")
        return engine::bindHandler(this, &ccbBossBox::Over);
    return {};
}

void ccbBossBox::onNodeLoaded(engine::Node*) {}

void ccbBossBox::setAnimationManager(engine::TimelinePlayer* player, CGameControler* game) {
    m_pAnimationManager = player;
    m_pGame = game;
}

void ccbBossBox::Over(engine::Node*) {
    // The pointer is null until setAnimationManager has run; a callback before that changes
    // nothing.
    if (m_pGame != nullptr)
        m_pGame->m_bBossBoxOver = true;
}
