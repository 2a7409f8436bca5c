#pragma once
// Keyboard and gamepad focus over the menus of the running scene, so that every screen built of
// menus works without a pointer: a direction moves a visible frame to the nearest item that way,
// Press activates the framed item as a lifted finger would.
//
// The candidates are the items a touch could press now: visible, enabled items of the menus that
// accept touches (running, enabled, visible with all their ancestors). A menu marked modal
// (Menu::setFocusModal) keeps the focus to itself while it takes touches: with several modal
// menus, the one drawn last. During a scene transition nothing is focusable. The focus is found
// again on every key, so screens need do nothing when they show, hide or replace their menus;
// an item that stops being a candidate loses the frame on the next key.
//
// Ownership: the frame is a child of the focused item while it shows; the focus keeps one
// reference to it, none to the item: the frame's parent is the focus.

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class MenuItem;
class Node;
class Scene;

enum class FocusKey { Up, Down, Left, Right, Press };

// A node of the running scene that moves on keys itself (a carousel, a grid of stages drawn
// without menus). While one is running and visible, keys go to it first when no item wears the
// frame, and a direction in which no item lies goes on to it; the one drawn last is asked
// first. A key a taker uses drops the frame.
class FocusKeyTaker {
public:
    virtual ~FocusKeyTaker() = default;
    // True when the key was used; false lets the menus have it.
    virtual bool takeFocusKey(FocusKey key) = 0;
};

class MenuFocus {
public:
    static constexpr int kFrameTag = 0x0F0C;

    static MenuFocus& shared();

    // True when the key was used: the focus moved (or was placed) or an item was pressed.
    // The first key on a screen places the frame on its first item without pressing it.
    // Press on a screen without a single candidate (a picture to tap anywhere, such as the intro
    // comic) is a tap at the window's centre, as a finger would give; it counts as used.
    bool key(FocusKey key);
    // The finger id of that tap, above any the hosts give.
    static constexpr int kTapFinger = 0x7F0C;
    // The framed item, when it is still a candidate; null otherwise.
    MenuItem* focused() const;
    // The items a key can reach now, in drawing order.
    std::vector<MenuItem*> candidates() const;
    // Drops the focus and its frame (between tests, at shutdown).
    void reset();

private:
    MenuFocus() = default;
    bool offerToTaker(FocusKey key);
    void focus(MenuItem* item);
    // The item wearing the frame (a destroyed item leaves the frame without a parent).
    MenuItem* framed() const;

    RefPtr<Node> m_frame;
};

}  // namespace engine
