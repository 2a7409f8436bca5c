#pragma once
// A pressable item of a Menu: a callback bound to the item, an enabled flag and a selected state
// that the menu turns on while a finger is on the item. Items are centred on their position
// (anchor 0.5, 0.5); the area that takes a press is the item's content rectangle.

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    // Receives the pressed item; the game binds lambdas that capture their screen.
    using Callback = std::function<void(Node* sender)>;

    MenuItem();
    static MenuItem* create(Callback callback = {});

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    const Callback& getCallback() const { return m_callback; }
    // The press: runs the callback when the item is enabled.
    virtual void activate();

    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }

    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // The content rectangle in the parent's space.
    Rect rect() const { return boundingBox(); }
    // Whether a world point (a touch) lies on the item.
    bool containsWorldPoint(Point world) const;

private:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

}  // namespace engine
