/*
 * Plays one cut-in over a darkened level. Each Appear method names a timeline for Play, which lays
 * the backdrop and starts it; the timeline's callback then reaches over, which takes the backdrop
 * away, hides the layer and lifts the pause. Nothing here makes the layer visible or sets
 * m_bPause, so both are up to whoever starts the cut-in.
 */
#include "classes/ccbSkillLayer.h"

#include "classes/CGameControler.h"
#include "classes/GameApp.h"
#include "classes/LevelScreens.h"
#include "engine/scene/ColorLayer.h"

namespace {

constexpr engine::Color4B kDimColour{20, 20, 20, 200};
constexpr int kDimDepth = -1;

}  // namespace

ccbSkillLayer* ccbSkillLayer::create() {
    return engine::makeAutoreleased<ccbSkillLayer>();
}

ccbSkillLayer::ccbSkillLayer() = default;

ccbSkillLayer* ccbSkillLayer::Create(CGameControler* game) {
    engine::TimelinePlayer* player = nullptr;
    // Read fills in `player`; until setAnimationManager has stored it, Play would end a cut-in at
    // once.
    ccbSkillLayer* layer = LevelScreens::Read<ccbSkillLayer>(kFile, kLoaderName, player);
    layer->setAnimationManager(player, game);
    return layer;
}

engine::TimelineCallback ccbSkillLayer::resolveTimelineCallback(const std::string& name) {
    if (name == "over" || name == "over2" || name == "over3")
        return engine::bindHandler(this, &ccbSkillLayer::over);
    return {};
}

void ccbSkillLayer::onNodeLoaded(engine::Node*) {}

void ccbSkillLayer::setAnimationManager(engine::TimelinePlayer* player, CGameControler* game) {
    m_pAnimationManager = player;
    m_pGame = game;
}

void ccbSkillLayer::Appear() {
    Play("Default Timeline");
}

void ccbSkillLayer::Appear2() {
    Play("Untitled Timeline");
}

void ccbSkillLayer::Appear3() {
    Play("Untitled Timeline2");
}

void ccbSkillLayer::Play(const char* timeline) {
    // A backdrop whose cut-in never reached over goes first, so two do not stack.
    removeChildByTag(kDimTag);
    addChild(engine::ColorLayer::create(kDimColour, GameApp::kDesignWidth, GameApp::kDesignHeight),
             kDimDepth, kDimTag);
    // A file without the timeline would leave the level paused for ever: the cut-in ends at once.
    if (!m_pAnimationManager || !m_pAnimationManager->play(timeline))
        over(this);
}

void ccbSkillLayer::over(engine::Node*) {
    removeChildByTag(kDimTag);
    setVisible(false);
    if (m_pGame != nullptr)
        m_pGame->m_bPause = false;
}
