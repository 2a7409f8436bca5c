/*
 * Creates the background layer and plays its named timelines, once a player is set.
 */
#include "classes/ccbFirstLogin.h"

ccbFirstLogin* ccbFirstLogin::create() {
    return engine::makeAutoreleased<ccbFirstLogin>();
}

void ccbFirstLogin::PlayTimeline(const char* name) {
    if (m_pAnimationManager)
        m_pAnimationManager->play(name);
}
