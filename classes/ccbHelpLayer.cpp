/*
 * Matches the scene file's button and callback names to topics and keeps one page open at a time.
 * OpenTopic records the topic, locks the buttons and plays the opening; OK lets touches in, a
 * touch leads to CloseTopic, and END resets the state. m_iTopic and m_bClosing together tell idle,
 * open and closing apart.
 */
#include "classes/ccbHelpLayer.h"

#include <cstdio>
#include <string>

#include "classes/LevelScreens.h"
#include "classes/ccbLoginMenu.h"
#include "engine/ui/Menu.h"

namespace {

constexpr int kLastTopic = 6;  // its page takes touches at once

}  // namespace

ccbHelpLayer* ccbHelpLayer::create() {
    return engine::makeAutoreleased<ccbHelpLayer>();
}

ccbHelpLayer::ccbHelpLayer() = default;

std::string ccbHelpLayer::ClosingTimeline(int topic) {
    char name[40];
    // Topic 5 gives "Default Timeline6 hui", the partner of its opening "Default Timeline6".
    std::snprintf(name, sizeof name, "Default Timeline%d hui", topic + 1);
    return name;
}

engine::MenuHandler ccbHelpLayer::resolveMenuSelector(const std::string& name) {
    // The handler captures the button index, not the topic: "On4" is button 3, which opens topic
    // 5.
    for (int i = 0; i < kTopicCount; ++i) {
        if (name == kButtons[i].selector)
            return [this, i](engine::Node*) { OpenTopic(i); };
    }
    return {};
}

engine::TimelineCallback ccbHelpLayer::resolveTimelineCallback(const std::string& name) {
    // The number in the name is not passed on: OK and END work on m_iTopic.
    for (int topic = 1; topic <= kTopicCount; ++topic) {
        if (name == "ok" + std::to_string(topic))
            return engine::bindHandler(this, &ccbHelpLayer::OK);
        if (name == "end" + std::to_string(topic))
            return engine::bindHandler(this, &ccbHelpLayer::END);
    }
    return {};
}

void ccbHelpLayer::onNodeLoaded(engine::Node*) {
    setTouchEnabled(false);
}

void ccbHelpLayer::setAnimationManager(engine::TimelinePlayer* player, ccbLoginMenu* menu) {
    m_pAnimationManager = player;
    m_pMenu = menu;
}

void ccbHelpLayer::SetTopicsEnabled(bool enabled) {
    if (auto* topics = dynamic_cast<engine::Menu*>(LevelScreens::FindByTag(this, kTopicMenuTag)))
        topics->setEnabled(enabled);
}

void ccbHelpLayer::OpenTopic(int button) {
    if (m_iTopic != 0 || button < 0 || button >= kTopicCount)
        return;
    if (m_pMenu != nullptr)
        m_pMenu->HelpMarkShow(false);
    m_iTopic = kButtons[button].topic;
    m_bClosing = false;
    SetTopicsEnabled(false);
    // A file without the page would leave the help screen shut for ever: it stays usable.
    if (!m_pAnimationManager || !m_pAnimationManager->play(kButtons[button].opening)) {
        END(this);
        return;
    }
    if (m_iTopic == kLastTopic)
        setTouchEnabled(true);
}

void ccbHelpLayer::OK(engine::Node*) {
    // An "ok" arriving during the closing is dropped, or touches would come back on.
    if (m_iTopic != 0 && !m_bClosing)
        setTouchEnabled(true);
}

void ccbHelpLayer::END(engine::Node*) {
    m_iTopic = 0;
    m_bClosing = false;
    setTouchEnabled(false);
    SetTopicsEnabled(true);
}

bool ccbHelpLayer::CloseTopic() {
    if (m_iTopic == 0 || m_bClosing)
        return false;
    // Set before the timeline starts, so another tap or back key cannot restart the closing.
    m_bClosing = true;
    setTouchEnabled(false);
    if (!m_pAnimationManager || !m_pAnimationManager->play(ClosingTimeline(m_iTopic)))
        END(this);
    return true;
}

void ccbHelpLayer::onTouchesBegan(const engine::TouchList& touches) {
    if (touches.empty() || !isTouchEnabled())
        return;
    CloseTopic();
}

void ccbHelpLayer::Restart() {
    // The state is reset by hand, without waiting for an open page's "end".
    ShowNoTopic();
    if (m_pAnimationManager)
        m_pAnimationManager->play("Default Timeline");
}

void ccbHelpLayer::ShowNoTopic() {
    m_iTopic = 0;
    m_bClosing = false;
    setTouchEnabled(false);
    SetTopicsEnabled(true);
}
