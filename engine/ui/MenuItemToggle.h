#pragma once
// A menu item that cycles through a list of items (on/off pictures, tabs): each press moves the
// selected index to the next item (after the last, the first) and then runs the toggle's callback,
// which reads getSelectedIndex(). Only the selected item is shown; the toggle has its size and
// passes the press states on to it. The sub-items' own callbacks are not run.

#include <initializer_list>
#include <vector>

#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(Callback callback = {});
    static MenuItemToggle* create(Callback callback, std::initializer_list<MenuItem*> items);
    static MenuItemToggle* createWithItems(const std::vector<MenuItem*>& items,
                                           Callback callback = {});

    // Null items are ignored. The first item added becomes the selected one.
    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return m_items; }
    // Out-of-range indices are ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return m_index; }
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void showSelected();

    std::vector<RefPtr<MenuItem>> m_items;
    unsigned m_index = 0;
};

}  // namespace engine
