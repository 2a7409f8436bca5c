/*
 * Shows the number of a starting wave for a short time. onNodeLoaded prepares the nine hidden
 * pictures, Wave turns on the banner with one of them and sets a 1.5 s timer, and Start hides the
 * whole banner again. Wave needs the scene file loaded first, as m_pNumberNode is null until then.
 */
#include "classes/ccbGameStart.h"

#include <string>

#include "classes/LevelScreens.h"
#include "engine/scene/Sprite.h"

ccbGameStart* ccbGameStart::create() {
    return engine::makeAutoreleased<ccbGameStart>();
}

ccbGameStart::ccbGameStart() = default;

ccbGameStart* ccbGameStart::Create(CGameControler* game) {
    return LevelScreens::Create<ccbGameStart>(game);
}

void ccbGameStart::onNodeLoaded(engine::Node*) {
    m_pNumberNode = LevelScreens::FindByTag(this, kNumberNodeTag);
    if (m_pNumberNode == nullptr)
        m_pNumberNode = this;
    for (int k = 1; k <= kWaveCount; ++k) {
        engine::Sprite* picture = engine::Sprite::create("tu10/" + std::to_string(k) + ".png");
        picture->setVisible(false);
        // Wave 3, for example, is "tu10/3.png" under tag 23.
        m_pNumberNode->addChild(picture, 0, kWaveTag + k);
    }
}

void ccbGameStart::setAnimationManager(engine::TimelinePlayer* player, CGameControler* game) {
    m_pAnimationManager = player;
    m_pGame = game;
}

void ccbGameStart::Wave(int n) {
    setVisible(true);
    // Start hides the banner but not the picture in it, so the previous wave's number is cleared
    // here.
    for (int k = 1; k <= kWaveCount; ++k) {
        if (engine::Node* picture = m_pNumberNode->getChildByTag(kWaveTag + k))
            picture->setVisible(false);
    }
    if (m_pAnimationManager)
        m_pAnimationManager->play("Default Timeline1");
    if (engine::Node* picture = m_pNumberNode->getChildByTag(kWaveTag + n))
        picture->setVisible(true);
    scheduleOnce(
        "Start", [this](float dt) { Start(dt); }, kShowTime);
}

void ccbGameStart::Start(float) {
    setVisible(false);
}
