/*
 * Lets a node receive touches and keypad events while it is part of a running scene. The setters
 * store the wanted state and touch the Director's dispatcher or keypad list only while the layer
 * runs; onEnter registers from the stored flags. onExit takes the layer out of both but leaves the
 * flags alone, so entering again restores the same input setup.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    setContentSize(Director::getInstance().getWinSize());
}

Layer::~Layer() {
    Director::getInstance().getTouchDispatcher().removeHandler(this);
    Director::getInstance().removeKeypadLayer(this);
}

Layer* Layer::create() {
    return makeAutoreleased<Layer>();
}

void Layer::registerTouch() {
    TouchDispatcher& d = Director::getInstance().getTouchDispatcher();
    // Dropping the old registration first lets the setters call this again on a registered layer:
    // the handler is added anew with the current mode, priority and swallow flag instead of twice.
    d.removeHandler(this);
    if (m_touchMode == TouchMode::AllAtOnce) {
        d.addStandardHandler(this, m_touchPriority);
    } else {
        d.addTargetedHandler(this, m_touchPriority, m_swallows);
    }
}

void Layer::unregisterTouch() {
    Director::getInstance().getTouchDispatcher().removeHandler(this);
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled)
        return;
    m_touchEnabled = enabled;
    // Before the layer runs, storing the flag is enough, because onEnter reads it.
    if (!isRunning())
        return;
    if (enabled) {
        registerTouch();
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    m_touchMode = mode;
    if (m_touchEnabled && isRunning())
        registerTouch();
}

void Layer::setTouchPriority(int priority) {
    m_touchPriority = priority;
    if (m_touchEnabled && isRunning())
        registerTouch();
}

void Layer::setSwallowsTouches(bool swallows) {
    m_swallows = swallows;
    if (m_touchEnabled && isRunning())
        registerTouch();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled)
        return;
    m_keypadEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled) {
        Director::getInstance().addKeypadLayer(this);
    } else {
        Director::getInstance().removeKeypadLayer(this);
    }
}

void Layer::keyBackClicked() {
    if (m_backCallback)
        m_backCallback();
}

void Layer::onEnter() {
    if (m_touchEnabled)
        registerTouch();
    if (m_keypadEnabled)
        Director::getInstance().addKeypadLayer(this);
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouch();
    Director::getInstance().removeKeypadLayer(this);
    Node::onExit();
}

}  // namespace engine
