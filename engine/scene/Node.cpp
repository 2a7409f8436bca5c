/*
 * Keeps a tree of nodes and carries entering, leaving, cleanup and drawing from a parent down to
 * its children. Adding a child to a running parent runs its enter hooks at once; under an idle
 * parent they wait until that parent enters. Work on the child list is deferred: a removal empties
 * a slot and a z change sets a flag, and a later full read or draw compacts and sorts. Transforms
 * are rebuilt on demand in the same way. Actions and scheduled callbacks live in the Director's
 * two managers with the node as their target, and onEnter and onExit resume and pause them.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// One counter serves all nodes, and both adding and reordering draw from it, so two siblings never
// share a value and equal z always has a definite order. The first value is 1.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler() {
    return Director::getInstance().getScheduler();
}
ActionManager& actions() {
    return Director::getInstance().getActionManager();
}

const std::string kUpdateKey = "__update";

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children hold a raw pointer back to us; cut it before they outlive us in a pool or RefPtr.
    for (auto& child : m_children) {
        if (child)
            child->m_parent = nullptr;
    }
    Director::getInstance().forgetNode(this);
}

Node* Node::create() {
    return makeAutoreleased<Node>();
}

// --- hierarchy -----------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child)
        addChild(child, child->m_zOrder, child->m_tag);
}

void Node::addChild(Node* child, int z) {
    if (child)
        addChild(child, z, child->m_tag);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child == this || child->m_parent || child->isAncestorOf(this)) {
        return;  // a node has one parent; cycles are refused
    }
    child->m_tag = tag;
    insertChild(child, z);
    // A child of an idle parent is only linked here; the parent's own onEnter reaches it later
    // through the child list.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    m_children.emplace_back(child);
    child->m_parent = this;
    // The slot number counts empty slots too: with three slots, one of them empty, the new child
    // gets index 3. detachChild relies on it to find the slot without a search.
    child->m_indexInParent = m_children.size() - 1;
    child->m_zOrder = z;
    child->m_orderOfArrival = nextArrival();
    m_reorderDirty = true;
    noteChildTag(child);
}

// The walk starts at the node's parent, so a node is not its own ancestor; addChild tests that
// case separately. Null gives false.
bool Node::isAncestorOf(const Node* node) const {
    for (const Node* p = node ? node->m_parent : nullptr; p; p = p->m_parent) {
        if (p == this)
            return true;
    }
    return false;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const {
    compactChildren();
    return m_children;
}

// Const because readers such as getChildren call it; the list, the hole count and the stored slot
// numbers change, but not which children there are or their order.
void Node::compactChildren() const {
    if (m_holes == 0)
        return;
    std::erase_if(m_children, [](const RefPtr<Node>& child) { return !child; });
    m_holes = 0;
    renumberChildren();
}

// Needs a list without empty slots, since every entry is dereferenced; both callers compact first.
void Node::renumberChildren() const {
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->m_indexInParent = i;
    }
}

Node* Node::getChildByTag(int tag) const {
    // Small lists are scanned directly, which also leaves the index unbuilt. From 32 live children
    // on, the index is built on the first lookup and reused until something invalidates it.
    if (getChildrenCount() < kTagIndexThreshold) {
        for (const auto& child : m_children) {
            if (child && child->m_tag == tag)
                return child.get();
        }
        return nullptr;
    }
    if (!m_tagIndexValid)
        rebuildTagIndex();
    auto it = m_tagIndex.find(tag);
    return it == m_tagIndex.end() ? nullptr : it->second.first;
}

void Node::rebuildTagIndex() const {
    m_tagIndex.clear();
    for (const auto& child : m_children) {
        if (!child)
            continue;
        // An existing entry is left as it is, so the first child met keeps the slot while the
        // count grows. Children tagged 5, 5, 7 give tag 5 the first child with count 2, and tag 7
        // count 1.
        auto [slot, added] = m_tagIndex.try_emplace(child->m_tag, TagSlot{child.get(), 0});
        ++slot->second.count;
    }
    m_tagIndexValid = true;
}

// A child joins at the end of the list, so an existing first child of its tag stays first.
void Node::noteChildTag(Node* child) {
    if (!m_tagIndexValid)
        return;
    auto [slot, added] = m_tagIndex.try_emplace(child->m_tag, TagSlot{child, 0});
    ++slot->second.count;
}

// Looks the entry up by the child's current tag, so it has to run before that tag changes.
void Node::forgetChildTag(Node* child) {
    if (!m_tagIndexValid)
        return;
    auto it = m_tagIndex.find(child->m_tag);
    if (it == m_tagIndex.end()) {
        m_tagIndexValid = false;
    } else if (--it->second.count == 0) {
        m_tagIndex.erase(it);
    } else if (it->second.first == child) {
        m_tagIndexValid = false;  // which child comes next is only known by looking
    }
}

void Node::setTag(int tag) {
    if (m_parent)
        m_parent->forgetChildTag(this);
    m_tag = tag;
    // A retagged child may stand before the first child of its new tag.
    if (m_parent)
        m_parent->m_tagIndexValid = false;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);  // alive through onExit and cleanup
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, the actions and callbacks of a child leaving a running parent stay paused
    // by onExit, and go on when it next enters.
    if (cleanup) {
        child->cleanup();
    }
    // onExit and cleanup may have removed the child already (or moved it).
    if (child->m_parent != this)
        return;
    forgetChildTag(child);
    child->m_parent = nullptr;
    // Emptying the slot instead of erasing it keeps the siblings' stored indices right.
    m_children[child->m_indexInParent] = nullptr;
    ++m_holes;
    // Trailing empty slots go at once, so the last slot always holds a child. From A, B, C,
    // removing B leaves A, empty, C with one hole; removing C then pops two slots and leaves just
    // A with no holes.
    while (!m_children.empty() && !m_children.back()) {
        m_children.pop_back();
        --m_holes;
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->m_parent == this)
        detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty()) {
        // The last slot is never empty, so this pointer is valid. Reading the list afresh each
        // round copes with hooks that remove siblings themselves.
        detachChild(m_children.back().get(), cleanup);
    }
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->m_parent != this)
        return;
    child->m_zOrder = z;
    // A fresh arrival number is taken even when z stays the same, so the child moves in front of
    // its siblings of equal z.
    child->m_orderOfArrival = nextArrival();
    m_reorderDirty = true;
}

void Node::setZOrder(int z) {
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_zOrder = z;
    }
}

void Node::sortAllChildren() {
    if (!m_reorderDirty)
        return;
    // The comparison dereferences both entries, so empty slots must be gone before sorting.
    compactChildren();
    std::stable_sort(m_children.begin(), m_children.end(),
                     [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
                         if (a->m_zOrder != b->m_zOrder)
                             return a->m_zOrder < b->m_zOrder;
                         return a->m_orderOfArrival < b->m_orderOfArrival;
                     });
    renumberChildren();
    // Sorting can put another child first for a shared tag, so the index is dropped.
    m_tagIndexValid = false;
    m_reorderDirty = false;
}

// --- transform -----------------------------------------------------------------------------

void Node::setPosition(Point position) {
    m_position = position;
    m_transformDirty = true;
}

void Node::setAnchorPoint(Point anchor) {
    m_anchorPoint = anchor;
    m_transformDirty = true;
}

Point Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setContentSize(Size size) {
    m_contentSize = size;
    m_transformDirty = true;
}

void Node::setScale(float scale) {
    m_scaleX = m_scaleY = scale;
    m_transformDirty = true;
}

void Node::setScaleX(float scale) {
    m_scaleX = scale;
    m_transformDirty = true;
}

void Node::setScaleY(float scale) {
    m_scaleY = scale;
    m_transformDirty = true;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformDirty = true;
}

const AffineTransform& Node::nodeToParentTransform() const {
    if (m_transformDirty) {
        Point anchor = getAnchorPointInPoints();
        // The rightmost factor acts first: shift the anchor to the origin, scale, rotate, then
        // move to the position. With content 100 by 50, anchor (0.5, 0.5), scale 2, no rotation
        // and position (200, 100), the corner (0, 0) goes to (-50, -25), then (-100, -50), then
        // (100, 50).
        m_transform = AffineTransform::translation(m_position.x, m_position.y) *
                      AffineTransform::rotation(m_rotation) *
                      AffineTransform::scaling(m_scaleX, m_scaleY) *
                      AffineTransform::translation(-anchor.x, -anchor.y);
        m_transformDirty = false;
    }
    return m_transform;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        t = p->nodeToParentTransform() * t;
    }
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Point Node::convertToNodeSpace(Point worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(Point nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    return applyToRect(nodeToParentTransform(),
                       Rect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height));
}

// --- colour --------------------------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const {
    if (!m_cascadeOpacity || !m_parent)
        return m_opacity;
    // The product is computed as int, so it cannot overflow a byte before the division, which
    // rounds down: 128 under a parent showing 128 gives 16384 / 255 = 64.
    return static_cast<uint8_t>(m_opacity * m_parent->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
    if (!m_cascadeColor || !m_parent)
        return m_color;
    return modulate(m_color, m_parent->getDisplayedColor());
}

// --- life cycle ----------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are visited, so a child added from a sibling's onEnter is entered by
    // addChild; the snapshot does not hold it, and it is not entered twice.
    m_running = true;
    resumeSchedulerAndActions();
    // This is a copy whose references keep the children alive while hooks change the real list.
    // The parent check below skips those removed meanwhile.
    auto snapshot = getChildren();
    for (auto& child : snapshot) {
        if (child->m_parent == this)
            child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    auto snapshot = getChildren();
    for (auto& child : snapshot) {
        if (child->m_parent == this)
            child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    auto snapshot = getChildren();
    for (auto& child : snapshot) {
        if (child->m_parent == this)
            child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added from one of their hooks is not entered
    // under a parent that is leaving.
    m_running = false;
    auto snapshot = getChildren();
    for (auto& child : snapshot) {
        if (child->m_parent == this)
            child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    auto snapshot = getChildren();
    for (auto& child : snapshot) {
        child->cleanup();
    }
}

// --- actions -------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    // An action started on an idle node is added paused and begins to run once onEnter resumes the
    // target.
    actions().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}
std::size_t Node::numberOfRunningActions() const {
    return actions().numberOfRunningActionsInTarget(this);
}

// --- scheduled callbacks -------------------------------------------------------------------

void Node::scheduleUpdate() {
    // The callback holds a plain pointer to this node, which is why the destructor has the
    // Director forget the node.
    schedule(kUpdateKey, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::update(float) {}

void Node::schedule(const std::string& key, std::function<void(float)> callback, float interval,
                    unsigned repeat, float delay) {
    scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay) {
    // A repeat count of 0 means no calls after the first.
    schedule(key, std::move(callback), 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}
void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAll(this);
}
bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(this, key);
}

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// --- drawing -------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!m_visible)
        return;
    AffineTransform world = parentToWorld * nodeToParentTransform();
    drawSubtree(renderer, world);
}

void Node::drawSubtree(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Reads the value the parent stored earlier in the same draw, which spares the climb through
    // all ancestors that getDisplayedOpacity makes. It therefore depends on parents being drawn
    // before their children.
    m_displayedOpacity = (m_cascadeOpacity && m_parent)
                             ? static_cast<uint8_t>(m_opacity * m_parent->m_displayedOpacity / 255)
                             : m_opacity;
    m_displayedColor =
        (m_cascadeColor && m_parent) ? modulate(m_color, m_parent->m_displayedColor) : m_color;
    m_drawOrder = Renderer::nextDrawOrder();
    sortAllChildren();
    // Sorting returns early when no order changed, so holes left by removals are closed here.
    compactChildren();
    // Drawing removes no child; a slot emptied all the same is skipped.
    std::size_t i = 0;
    // The index carries over to the second loop. Children with z -1, 0 and 2 are drawn as -1, then
    // this node, then 0 and 2.
    for (; i < m_children.size() && (!m_children[i] || m_children[i]->m_zOrder < 0); ++i) {
        if (m_children[i])
            m_children[i]->visit(renderer, nodeToWorld);
    }
    draw(renderer, nodeToWorld);
    for (; i < m_children.size(); ++i) {
        if (m_children[i])
            m_children[i]->visit(renderer, nodeToWorld);
    }
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
