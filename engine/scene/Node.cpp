#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler() { return Director::getInstance().getScheduler(); }
ActionManager& actions() { return Director::getInstance().getActionManager(); }

const std::string kUpdateKey = "__update";

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children hold a raw pointer back to us; cut it before they outlive us in a pool or RefPtr.
    for (auto& child : m_children) {
        child->m_parent = nullptr;
    }
    Director::getInstance().forgetNode(this);
}

Node* Node::create() { return makeAutoreleased<Node>(); }

// --- hierarchy -----------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) addChild(child, child->m_zOrder, child->m_tag);
}

void Node::addChild(Node* child, int z) {
    if (child) addChild(child, z, child->m_tag);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child == this || child->m_parent || child->isAncestorOf(this)) {
        return;  // a node has one parent; cycles are refused
    }
    child->m_tag = tag;
    insertChild(child, z);
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    m_children.emplace_back(child);
    child->m_parent = this;
    child->m_zOrder = z;
    child->m_orderOfArrival = nextArrival();
    m_reorderDirty = true;
}

bool Node::isAncestorOf(const Node* node) const {
    for (const Node* p = node ? node->m_parent : nullptr; p; p = p->m_parent) {
        if (p == this) return true;
    }
    return false;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : m_children) {
        if (child->m_tag == tag) return child.get();
    }
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    RefPtr<Node> child = m_children[index];  // keeps it alive through onExit and cleanup
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // onExit may have changed the list; find the child again.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        (*it)->m_parent = nullptr;
        m_children.erase(it);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty()) {
        detachChild(m_children.size() - 1, cleanup);
    }
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->m_parent != this) return;
    child->m_zOrder = z;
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
    if (!m_reorderDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->m_zOrder != b->m_zOrder) return a->m_zOrder < b->m_zOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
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

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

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
    if (!m_cascadeOpacity || !m_parent) return m_opacity;
    return static_cast<uint8_t>(m_opacity * m_parent->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
    if (!m_cascadeColor || !m_parent) return m_color;
    return modulate(m_color, m_parent->getDisplayedColor());
}

// --- life cycle ----------------------------------------------------------------------------

void Node::onEnter() {
    m_running = true;
    resumeSchedulerAndActions();
    auto snapshot = m_children;
    for (auto& child : snapshot) {
        if (child->m_parent == this) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    auto snapshot = m_children;
    for (auto& child : snapshot) {
        if (child->m_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    auto snapshot = m_children;
    for (auto& child : snapshot) {
        if (child->m_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    m_running = false;
    auto snapshot = m_children;
    for (auto& child : snapshot) {
        if (child->m_parent == this) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    auto snapshot = m_children;
    for (auto& child : snapshot) {
        child->cleanup();
    }
}

// --- actions -------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    actions().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
std::size_t Node::numberOfRunningActions() const {
    return actions().numberOfRunningActionsInTarget(this);
}

// --- scheduled callbacks -------------------------------------------------------------------

void Node::scheduleUpdate() {
    schedule(kUpdateKey, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::update(float) {}

void Node::schedule(const std::string& key, std::function<void(float)> callback, float interval,
                    unsigned repeat, float delay) {
    scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay) {
    schedule(key, std::move(callback), 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAll(this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }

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
    if (!m_visible) return;
    AffineTransform world = parentToWorld * nodeToParentTransform();
    drawSubtree(renderer, world);
}

void Node::drawSubtree(Renderer& renderer, const AffineTransform& nodeToWorld) {
    m_displayedOpacity = (m_cascadeOpacity && m_parent)
                             ? static_cast<uint8_t>(m_opacity * m_parent->m_displayedOpacity / 255)
                             : m_opacity;
    m_displayedColor = (m_cascadeColor && m_parent) ? modulate(m_color, m_parent->m_displayedColor)
                                                    : m_color;
    m_drawOrder = Renderer::nextDrawOrder();
    sortAllChildren();
    std::size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) {
        m_children[i]->visit(renderer, nodeToWorld);
    }
    draw(renderer, nodeToWorld);
    for (; i < m_children.size(); ++i) {
        m_children[i]->visit(renderer, nodeToWorld);
    }
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
