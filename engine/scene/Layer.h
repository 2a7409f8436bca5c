#pragma once
// A node that can take touches and the back key while it is running. Multi-touch (all touches of
// an event together) by default; one-by-one mode claims single touches like a menu.

#include <functional>

#include "engine/scene/Node.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

class Layer : public Node, public TouchHandler {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    Layer();
    ~Layer() override;
    static Layer* create();

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    // One-by-one mode only: claimed touches are hidden from handlers after this one.
    void setSwallowsTouches(bool swallows);

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    virtual void keyBackClicked();
    virtual void keyMenuClicked() {}
    // Called by keyBackClicked's default, for layers that do not subclass.
    void setBackKeyCallback(std::function<void()> callback) {
        m_backCallback = std::move(callback);
    }

    void onEnter() override;
    void onExit() override;
    Node* touchNode() override { return this; }

private:
    void registerTouch();
    void unregisterTouch();

    bool m_touchEnabled = false;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_touchPriority = 0;
    bool m_swallows = true;
    bool m_keypadEnabled = false;
    std::function<void()> m_backCallback;
};

}  // namespace engine
