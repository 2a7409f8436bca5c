/*
 * Reads the prize pop-up from its scene file and takes it from Appear to Close. The creator picks
 * the picture with initPrize and then calls Appear; the timeline calls get, which starts a
 * one-shot timer for Close. The glow is built once on loading and merely shown and hidden, while
 * the prize picture is removed at each close.
 */
#include "classes/ccbGetPrizeLayer.h"

#include "classes/LevelScreens.h"
#include "classes/common.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr engine::Point kGlowAt{292.0f, 208.0f};
constexpr int kGlowDepth = -1;
constexpr float kGlowTurnSeconds = 2.0f;
constexpr float kGlowTurnDegrees = 180.0f;
constexpr engine::Point kPrizeAt{200.0f, 208.0f};
constexpr int kPrizeDepth = 1;

}  // namespace

ccbGetPrizeLayer* ccbGetPrizeLayer::create() {
    return engine::makeAutoreleased<ccbGetPrizeLayer>();
}

ccbGetPrizeLayer::ccbGetPrizeLayer() = default;

ccbGetPrizeLayer* ccbGetPrizeLayer::Create() {
    engine::TimelinePlayer* player = nullptr;
    ccbGetPrizeLayer* layer = LevelScreens::Read<ccbGetPrizeLayer>(kFile, kLoaderName, player);
    layer->m_pAnimationManager = player;
    layer->setVisible(false);
    return layer;
}

engine::TimelineCallback ccbGetPrizeLayer::resolveTimelineCallback(const std::string& name) {
    if (name == "get")
        return engine::bindHandler(this, &ccbGetPrizeLayer::get);
    return {};
}

void ccbGetPrizeLayer::onNodeLoaded(engine::Node*) {
    // The node argument is ignored, so the glow pointer is the guard: further calls add no second
    // glow.
    if (m_pGlow != nullptr)
        return;
    m_pGlow = engine::Sprite::create("tu17/guang.png");
    m_pGlow->setPosition(kGlowAt);
    m_pGlow->setVisible(false);
    // Half a turn in 2 s, repeated: a full turn takes 4 s.
    m_pGlow->runAction(engine::RepeatForever::create(
        engine::RotateBy::create(kGlowTurnSeconds, kGlowTurnDegrees)));
    addChild(m_pGlow, kGlowDepth, kGlowTag);
}

void ccbGetPrizeLayer::initPrize(int index) {
    removeChildByTag(kPrizeTag);
    engine::Sprite* prize = engine::Sprite::create(common::Format("tu17/%d.png", index));
    // Anchored at its left middle, the picture grows rightwards from x 200 whatever its width.
    prize->setAnchorPoint({0.0f, 0.5f});
    prize->setPosition(kPrizeAt);
    addChild(prize, kPrizeDepth, kPrizeTag);
}

void ccbGetPrizeLayer::Appear() {
    setVisible(true);
    if (m_pGlow != nullptr)
        m_pGlow->setVisible(true);
    m_bOpen = true;
    // A file without the timeline would leave the pop-up open for ever: it closes as "get" would.
    if (!m_pAnimationManager || !m_pAnimationManager->play("Default Timeline"))
        get(this);
}

// Appear can come here directly; m_bOpen stays true through the delay either way.
void ccbGetPrizeLayer::get(engine::Node*) {
    scheduleOnce(
        "Close", [this](float dt) { Close(dt); }, kCloseDelay);
}

void ccbGetPrizeLayer::Close(float) {
    removeChildByTag(kPrizeTag);
    if (m_pGlow != nullptr)
        m_pGlow->setVisible(false);
    setVisible(false);
    m_bOpen = false;
}
