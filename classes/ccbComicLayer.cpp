/*
 * Plays the intro comic and leaves it through LaunchRoute::Follow. The callback "over" leads to
 * Next, which starts the second half, and "over2" leads to Over. Over and Skip meet in End, where
 * m_bOver lets the first one through and stops the other.
 */
#include "classes/ccbComicLayer.h"

#include "classes/GameApp.h"
#include "classes/LaunchRoute.h"
#include "classes/PayService.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

bool ccbComicLayer::m_bCanPress = false;

namespace {

constexpr engine::Point kTapHintAt{700.0f, 25.0f};
constexpr float kTapHintScale = 0.8f;
constexpr float kTapHintPulseScale = 1.2f;
constexpr float kTapHintPulseSeconds = 1.0f;
constexpr int kTapHintDepth = 2;

}  // namespace

ccbComicLayer* ccbComicLayer::create() {
    return engine::makeAutoreleased<ccbComicLayer>();
}

ccbComicLayer::ccbComicLayer() = default;

engine::TimelineCallback ccbComicLayer::resolveTimelineCallback(const std::string& name) {
    if (name == "over")
        return engine::bindHandler(this, &ccbComicLayer::Next);
    if (name == "over2")
        return engine::bindHandler(this, &ccbComicLayer::Over);
    return {};
}

void ccbComicLayer::onNodeLoaded(engine::Node*) {
    setKeypadEnabled(true);
    GameApp::AudioPlayEffect(kSound);
    PayService::HideBar();
    // The flag is static and may hold a value from an earlier comic, so it is cleared before the
    // marker is tested.
    m_bCanPress = false;
    if (GameApp::s_FirstLogin != 0) {
        m_bCanPress = true;
        engine::Sprite* hint = engine::Sprite::create(kTapHint);
        hint->setPosition(kTapHintAt);
        hint->setScale(kTapHintScale);
        // Grows from 0.8 to 1.2 and back, one second each way; ending at the starting scale keeps
        // the loop free of jumps.
        hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(kTapHintPulseSeconds, kTapHintPulseScale),
             engine::ScaleTo::create(kTapHintPulseSeconds, kTapHintScale)})));
        addChild(hint, kTapHintDepth, kTapHintTag);
    }
}

void ccbComicLayer::setAnimationManager(engine::TimelinePlayer* player) {
    m_pAnimationManager = player;
}

void ccbComicLayer::Next(engine::Node*) {
    // If the second half cannot play, "over2" would not come, so the comic ends here.
    if (!m_pAnimationManager || !m_pAnimationManager->play("Default Timeline2"))
        Over(this);
}

void ccbComicLayer::Over(engine::Node*) {
    End(false);
}

void ccbComicLayer::Skip() {
    End(true);
}

void ccbComicLayer::End(bool tapped) {
    // A tap that skipped the comic has followed the route already; the comic's end must not
    // follow it a second time while the fade still shows this scene.
    if (m_bOver)
        return;
    m_bOver = true;
    m_bCanPress = false;
    LaunchRoute::Follow(tapped);
}
