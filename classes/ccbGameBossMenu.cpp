/*
 * Reads the banner from its scene file and starts its timeline in the same step; without a
 * timeline player the banner is still returned, standing still.
 */
#include "classes/ccbGameBossMenu.h"

#include "classes/LevelScreens.h"

ccbGameBossMenu* ccbGameBossMenu::create() {
    return engine::makeAutoreleased<ccbGameBossMenu>();
}

ccbGameBossMenu::ccbGameBossMenu() = default;

ccbGameBossMenu* ccbGameBossMenu::Create() {
    engine::TimelinePlayer* player = nullptr;
    ccbGameBossMenu* banner = LevelScreens::Read<ccbGameBossMenu>(kFile, kLoaderName, player);
    if (player != nullptr)
        player->play(kTimeline);
    return banner;
}

void ccbGameBossMenu::onNodeLoaded(engine::Node*) {}
