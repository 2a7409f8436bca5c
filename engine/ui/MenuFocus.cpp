/*
 * Moves a pulsing frame between menu items on direction keys and activates the framed item on
 * Press. Each key walks the running scene's tree afresh for candidates and checks whether the
 * framed item is still among them. Depending on that, the key goes to a FocusKeyTaker, becomes a
 * tap at the window's centre, places the frame, activates the item or starts a search in the key's
 * direction. The frame is the only state kept between keys, and the focused item is read back from
 * its parent, so no pointer to a destroyed item is held.
 */
#include "engine/ui/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/action/IntervalActions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace engine {
namespace {

constexpr Color4B kFrameColour{255, 226, 80, 255};
constexpr float kFrameWidth = 5.0f;
constexpr float kFrameMargin = 5.0f;
constexpr float kPulseSeconds = 0.45f;
constexpr uint8_t kPulseLow = 150;
// A step sideways counts this much more than a step in the key's direction, so the nearest
// item roughly in line wins over a closer one far off to the side.
constexpr float kSidewaysWeight = 2.5f;

// Pairs an item with its menu so that candidates() can filter by modal menu after the walk. The
// pointers hold no references and serve only during that call.
struct Found {
    Menu* menu;
    MenuItem* item;
};

// Children in drawing order: by depth, then by arrival.
std::vector<Node*> drawOrder(const Node* node) {
    std::vector<Node*> out;
    for (const RefPtr<Node>& child : node->getChildren()) {
        if (child)
            out.push_back(child.get());
    }
    // Sorts a copy of the pointers, so the node's own child list keeps its order.
    std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
        if (a->getZOrder() != b->getZOrder())
            return a->getZOrder() < b->getZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    return out;
}

// Appends items in drawing order, and a hidden node cuts off its whole subtree. Each modal menu
// met overwrites the one before, which leaves the last drawn in modal. The walk stops at a menu's
// direct children, so a menu nested inside an item is not found.
void collect(Node* node, std::vector<Found>& found, Menu*& modal) {
    if (!node->isVisible())
        return;
    if (auto* menu = dynamic_cast<Menu*>(node)) {
        if (!menu->acceptsTouches())
            return;
        if (menu->isFocusModal())
            modal = menu;
        for (Node* child : drawOrder(menu)) {
            auto* item = dynamic_cast<MenuItem*>(child);
            // An item without area would get a frame around nothing, so it is left out.
            if (item && item->isVisible() && item->isEnabled() &&
                item->getContentSize().width > 0 && item->getContentSize().height > 0)
                found.push_back({menu, item});
        }
        return;
    }
    for (Node* child : drawOrder(node)) collect(child, found, modal);
}

// A parent is added before its children, so reading the list backwards asks the node drawn last
// first.
void collectTakers(Node* node, std::vector<FocusKeyTaker*>& takers) {
    if (!node->isVisible() || !node->isRunning())
        return;
    if (auto* taker = dynamic_cast<FocusKeyTaker*>(node))
        takers.push_back(taker);
    for (Node* child : drawOrder(node)) collectTakers(child, takers);
}

Point centre(const MenuItem* item) {
    const Size size = item->getContentSize();
    return item->convertToWorldSpace(Point(size.width / 2, size.height / 2));
}

// Builds four bars in the item's own coordinates. For a 100x40 item the frame is 110x50 and starts
// at (-5, -5); since bar width and margin are both 5, the bars lie just outside the item's edges.
// A margin smaller than the width would make them cover its border.
Node* makeFrame(const MenuItem* item) {
    const Size size = item->getContentSize();
    const float w = size.width + 2 * kFrameMargin;
    const float h = size.height + 2 * kFrameMargin;
    Node* frame = Node::create();
    frame->setPosition(-kFrameMargin, -kFrameMargin);
    const Rect bars[4] = {{0, 0, w, kFrameWidth},
                          {0, h - kFrameWidth, w, kFrameWidth},
                          {0, 0, kFrameWidth, h},
                          {w - kFrameWidth, 0, kFrameWidth, h}};
    for (const Rect& r : bars) {
        ColorLayer* bar = ColorLayer::create(kFrameColour, r.size.width, r.size.height);
        bar->setPosition(r.origin);
        // Each bar fades down to 150 and back to 255, 0.45 seconds each way, so one pulse takes
        // 0.9 seconds.
        bar->runAction(RepeatForever::create(Sequence::create(
            {FadeTo::create(kPulseSeconds, kPulseLow), FadeTo::create(kPulseSeconds, 255)})));
        frame->addChild(bar);
    }
    return frame;
}

}  // namespace

MenuFocus& MenuFocus::shared() {
    static MenuFocus focus;
    return focus;
}

std::vector<MenuItem*> MenuFocus::candidates() const {
    Scene* scene = Director::getInstance().getRunningScene();
    if (scene == nullptr || dynamic_cast<TransitionScene*>(scene) != nullptr)
        return {};
    std::vector<Found> found;
    Menu* modal = nullptr;
    collect(scene, found, modal);
    std::vector<MenuItem*> items;
    for (const Found& f : found) {
        // The filter has to wait for the whole walk, because a modal menu can turn up after items
        // of other menus were already collected.
        if (modal == nullptr || f.menu == modal)
            items.push_back(f.item);
    }
    return items;
}

MenuItem* MenuFocus::framed() const {
    return m_frame ? dynamic_cast<MenuItem*>(m_frame->getParent()) : nullptr;
}

MenuItem* MenuFocus::focused() const {
    MenuItem* item = framed();
    if (item == nullptr)
        return nullptr;
    const std::vector<MenuItem*> items = candidates();
    return std::find(items.begin(), items.end(), item) != items.end() ? item : nullptr;
}

void MenuFocus::focus(MenuItem* item) {
    // The old frame leaves its item before the reference is dropped; otherwise the item would go
    // on holding and showing it.
    if (m_frame && m_frame->getParent() != nullptr)
        m_frame->removeFromParent();
    m_frame = nullptr;
    if (item == nullptr)
        return;
    m_frame = makeFrame(item);
    // The highest depth draws the frame over the item's other children.
    item->addChild(m_frame.get(), std::numeric_limits<int>::max(), kFrameTag);
}

bool MenuFocus::offerToTaker(FocusKey key) {
    Scene* scene = Director::getInstance().getRunningScene();
    if (scene == nullptr || dynamic_cast<TransitionScene*>(scene) != nullptr)
        return false;
    std::vector<FocusKeyTaker*> takers;
    collectTakers(scene, takers);
    // The loop ends at the first taker that uses the key, so the raw pointers are not touched
    // after it has acted.
    for (auto it = takers.rbegin(); it != takers.rend(); ++it) {
        if ((*it)->takeFocusKey(key)) {
            focus(nullptr);
            return true;
        }
    }
    return false;
}

bool MenuFocus::key(FocusKey key) {
    const std::vector<MenuItem*> items = candidates();
    MenuItem* current = framed();
    // A framed item that is no longer a candidate counts as no focus, so the key is handled as on
    // a fresh screen.
    if (std::find(items.begin(), items.end(), current) == items.end())
        current = nullptr;
    if (current == nullptr && offerToTaker(key))
        return true;
    // Reached only after the takers have declined the key, since without candidates there is no
    // current item.
    if (items.empty() && key == FocusKey::Press) {
        Director& director = Director::getInstance();
        if (director.getRunningScene() == nullptr ||
            dynamic_cast<TransitionScene*>(director.getRunningScene()) != nullptr)
            return false;
        const Size win = director.getWinSize();
        const Point centre(win.width / 2, win.height / 2);
        // Begin and end share one finger id and one point, so the scene sees a complete tap
        // without movement.
        director.touchesBegan({{kTapFinger, centre}});
        director.touchesEnded({{kTapFinger, centre}});
        return true;
    }
    if (current == nullptr) {
        // With no candidates this clears a leftover frame and reports the key as unused.
        focus(items.empty() ? nullptr : items.front());
        return !items.empty();
    }
    if (key == FocusKey::Press) {
        RefPtr<MenuItem> keep(current);  // the press may tear the screen down
        current->activate();
        return true;
    }
    const Point from = centre(current);
    MenuItem* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (MenuItem* item : items) {
        if (item == current)
            continue;
        const Point to = centre(item);
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        float ahead = 0.0f;
        float aside = 0.0f;
        // ahead is the distance in the key's direction and aside the distance across it, whose
        // sign is removed in the score. World y grows upward, so Up takes dy unchanged.
        switch (key) {
            case FocusKey::Up:
                ahead = dy, aside = dx;
                break;
            case FocusKey::Down:
                ahead = -dy, aside = dx;
                break;
            case FocusKey::Right:
                ahead = dx, aside = dy;
                break;
            case FocusKey::Left:
                ahead = -dx, aside = dy;
                break;
            case FocusKey::Press:
                break;
        }
        // Items behind, or level to within half a unit, are not in this direction; the margin
        // absorbs small rounding differences along a row or column.
        if (ahead <= 0.5f)
            continue;
        // Pressing Right from (100, 100), an item at (200, 100) scores 100, while one at (150,
        // 140) scores 50 + 2.5 * 40 = 150. The first wins although the second is closer. On equal
        // scores the item drawn earlier stays, because the comparison is strict.
        const float score = ahead + kSidewaysWeight * std::fabs(aside);
        if (score < bestScore) {
            bestScore = score;
            best = item;
        }
    }
    // If no taker wants the key either, the result is false and the frame stays where it is.
    if (best == nullptr)
        return offerToTaker(key);
    focus(best);
    return true;
}

void MenuFocus::reset() {
    focus(nullptr);
}

}  // namespace engine
