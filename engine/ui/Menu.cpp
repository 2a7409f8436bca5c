/*
 * Follows one finger at a time and turns it into selecting and activating items. The claimed
 * touch's id stays in m_trackedTouch until the touch ends or is cancelled, or the menu is disabled
 * or leaves the stage; events with another id are ignored. Changes of m_selectedItem go through
 * select, which pairs each selected() with a later unselected().
 */
#include "engine/ui/Menu.h"

namespace engine {

Menu::Menu() {
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(TouchDispatcher::kMenuPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

Menu* Menu::create() {
    return makeAutoreleased<Menu>();
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithItems(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = create();
    for (MenuItem* item : items) {
        // Null entries are skipped, so a list may contain items that were not created.
        if (item)
            menu->addChild(item);
    }
    return menu;
}

void Menu::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Disabling during a press drops it without activating the item, and the finger's later events
    // no longer match.
    if (!enabled && m_trackedTouch != 0) {
        select(nullptr);
        m_trackedTouch = 0;
    }
}

bool Menu::acceptsTouches() const {
    if (!m_enabled || !isRunning())
        return false;
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    // Topmost first: children draw in ascending z, so walk them backwards.
    const_cast<Menu*>(this)->sortAllChildren();
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(touch->location)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (m_selectedItem.get() == item)
        return;
    if (m_selectedItem)
        m_selectedItem->unselected();
    m_selectedItem = item;
    if (item)
        item->selected();
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked. Because 0 means waiting, touch ids have to
    // be nonzero.
    if (m_trackedTouch != 0 || !acceptsTouches())
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    m_trackedTouch = touch->id;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (touch->id != m_trackedTouch)
        return;
    select(itemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch) {
    if (touch->id != m_trackedTouch)
        return;
    m_trackedTouch = 0;
    RefPtr<Menu> keep(this);  // the press may remove the menu
    // Lifting counts as a press only over the item selected by the last move. The reference is
    // taken before select(nullptr) clears the member, and activate comes last, when the menu is
    // already waiting for a new touch.
    RefPtr<MenuItem> pressed =
        itemForTouch(touch) == m_selectedItem.get() ? m_selectedItem : nullptr;
    select(nullptr);
    if (pressed && acceptsTouches())
        pressed->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (touch->id != m_trackedTouch)
        return;
    m_trackedTouch = 0;
    select(nullptr);
}

void Menu::onExit() {
    // Leaving the stage drops a press in progress; the dispatcher forgets our claim with us.
    select(nullptr);
    m_trackedTouch = 0;
    Layer::onExit();
}

}  // namespace engine
