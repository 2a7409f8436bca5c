/*
 * Owns a list of menu items and keeps just the one at m_index attached as a child. addSubItem()
 * and setSelectedIndex() lead to showSelected(), which swaps the child, takes over its size and
 * hands it the current press state. The detached items stay alive through the references in
 * m_items.
 */
#include "engine/ui/MenuItemToggle.h"

namespace engine {
MenuItemToggle* MenuItemToggle::create(Callback callback) {
    MenuItemToggle* toggle = makeAutoreleased<MenuItemToggle>();
    toggle->setCallback(std::move(callback));
    return toggle;
}

MenuItemToggle* MenuItemToggle::create(Callback callback, std::initializer_list<MenuItem*> items) {
    return createWithItems(std::vector<MenuItem*>(items), std::move(callback));
}

MenuItemToggle* MenuItemToggle::createWithItems(const std::vector<MenuItem*>& items,
                                                Callback callback) {
    MenuItemToggle* toggle = create(std::move(callback));
    for (MenuItem* item : items) toggle->addSubItem(item);
    return toggle;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item)
        return;
    item->removeFromParentAndCleanup(true);
    // Sub-items follow the toggle's flag from the moment they join; setEnabled() later updates
    // shown and hidden ones alike.
    item->setEnabled(isEnabled());
    m_items.emplace_back(item);
    // Only the first item needs showing, since m_index starts at 0; later ones wait detached.
    if (m_items.size() == 1)
        showSelected();
}

MenuItem* MenuItemToggle::selectedItem() const {
    return m_index < m_items.size() ? m_items[m_index].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= m_items.size() || index == m_index)
        return;
    m_index = index;
    showSelected();
}

void MenuItemToggle::showSelected() {
    for (auto& other : m_items) {
        // No cleanup here, because the item may be shown again.
        if (other->getParent() == this)
            removeChild(other.get(), false);
    }
    MenuItem* item = selectedItem();
    if (!item)
        return;
    bool pressed = isSelected();
    addChild(item);
    Size size = item->getContentSize();
    setContentSize(size);
    item->setPosition(size.width * 0.5f, size.height * 0.5f);
    if (pressed) {
        item->selected();
    } else {
        item->unselected();
    }
}

void MenuItemToggle::activate() {
    if (!isEnabled())
        return;
    // The index moves before the callback runs, so the callback sees the new one. With three
    // items, index 2 gives 3 % 3 = 0. An empty list skips the modulo by zero but still runs the
    // callback.
    if (!m_items.empty())
        setSelectedIndex((m_index + 1) % static_cast<unsigned>(m_items.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem())
        item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem())
        item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (auto& item : m_items) item->setEnabled(enabled);
}

}  // namespace engine
