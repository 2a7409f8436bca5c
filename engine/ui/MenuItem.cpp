#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = makeAutoreleased<MenuItem>();
    item->setCallback(std::move(callback));
    return item;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback)
        return;
    RefPtr<Node> keep(this);         // the callback may remove the item (or its whole scene)
    Callback callback = m_callback;  // and may replace its own callback
    callback(this);
}

bool MenuItem::containsWorldPoint(Point world) const {
    const Size& size = getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f)
        return false;  // nothing to touch
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(convertToNodeSpace(world));
}

}  // namespace engine
