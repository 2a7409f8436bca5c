#pragma once
// A layer of menu items that takes single touches before the layers below it (targeted handler at
// TouchDispatcher::kMenuPriority, swallowing the touches it claims).
//
// A touch that begins on an enabled, visible item is claimed: the item shows its selected state
// while the finger is on it (moving off unselects it, moving onto another item selects that one),
// and lifting the finger on the item presses it (MenuItem::activate). A touch that begins on no
// item is left to the layers below. A menu that is hidden (itself or an ancestor), disabled or not
// running claims nothing; one touch at a time is tracked.
//
// The menu sits at (0, 0) with anchor (0, 0) and the window's size, so item positions are points
// of the menu's parent.

#include <initializer_list>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Menu : public Layer {
public:
    Menu();
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // A modal menu (a dialog) keeps the keyboard focus to itself while it takes touches.
    void setFocusModal(bool modal) { m_focusModal = modal; }
    bool isFocusModal() const { return m_focusModal; }
    // The item a finger is on now; null when none.
    MenuItem* getSelectedItem() const { return m_selectedItem.get(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    // Whether the menu can take a touch now (running, enabled, it and its ancestors visible).
    bool acceptsTouches() const;

private:
    MenuItem* itemForTouch(const Touch* touch) const;
    void select(MenuItem* item);

    bool m_enabled = true;
    bool m_focusModal = false;
    int m_trackedTouch = 0;  // 0: waiting
    RefPtr<MenuItem> m_selectedItem;
};

}  // namespace engine
