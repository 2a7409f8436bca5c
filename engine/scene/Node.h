#pragma once
// The scene-graph node: a transform, a colour, children ordered by z, and the hooks that run
// actions and scheduled callbacks on it.
//
// Ownership: a node owns its children (each child holds one reference from its parent). Removing a
// child during a callback, an action or a touch handler is safe: walks over the children iterate a
// snapshot, and the scheduler and action manager defer removals to the end of their walk.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Node();
    ~Node() override;
    static Node* create();

    // --- hierarchy -------------------------------------------------------------------------
    void addChild(Node* child);  // z and tag from the child itself
    void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    Node* getChildByTag(int tag) const;
    const std::vector<RefPtr<Node>>& getChildren() const;
    std::size_t getChildrenCount() const { return m_children.size() - m_holes; }
    Node* getParent() const { return m_parent; }
    bool isAncestorOf(const Node* node) const;

    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int z);
    // Children in drawing order: by z, then by the order they were added or reordered.
    void sortAllChildren();

    int getTag() const { return m_tag; }
    void setTag(int tag);
    int getZOrder() const { return m_zOrder; }
    // Among children of equal z, the one with the larger value is drawn later (in front).
    uint64_t getOrderOfArrival() const { return m_orderOfArrival; }
    void setZOrder(int z);
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    Ref* getUserObject() const { return m_userObject.get(); }
    void setUserObject(Ref* object) { m_userObject = object; }

    // --- transform -------------------------------------------------------------------------
    void setPosition(Point position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }

    // Normalised: (0, 0) lower left, (1, 1) upper right of the content.
    void setAnchorPoint(Point anchor);
    const Point& getAnchorPoint() const { return m_anchorPoint; }
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(Size size);
    const Size& getContentSize() const { return m_contentSize; }

    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    // Cached; rebuilt only after a transform setter ran.
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(Point worldPoint) const;
    Point convertToWorldSpace(Point nodePoint) const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;

    // --- colour ----------------------------------------------------------------------------
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(Color3B color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    // Opacity and colour after the ancestors' (when cascading is on, as by default).
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }

    // --- life cycle ------------------------------------------------------------------------
    // onEnter runs when the node joins a running scene (or its scene starts running) and resumes
    // the node's actions and callbacks; onExit pauses them.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops the actions and callbacks of this node and of every descendant.
    virtual void cleanup();

    // --- actions ---------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- scheduled callbacks ---------------------------------------------------------------
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls `callback` every `interval` seconds (0: every frame), `repeat` more times after the
    // first call (kRepeatForever: until unscheduled), the first call after `delay`. Scheduling
    // an existing key changes its interval.
    void schedule(const std::string& key, std::function<void(float)> callback,
                  float interval = 0.0f, unsigned repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses (resumes) this node's scheduled callbacks and actions together.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- drawing ---------------------------------------------------------------------------
    // Draws this node and its subtree. Invisible nodes draw nothing, children included.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws the node's own content with its node-to-world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    // When the node was last drawn (Renderer::nextDrawOrder); 0 when never.
    uint64_t lastDrawOrder() const { return m_drawOrder; }

protected:
    // Children with negative z, then this node, then the others (the middle step of visit).
    void drawSubtree(Renderer& renderer, const AffineTransform& nodeToWorld);
    void markTransformDirty() { m_transformDirty = true; }

    uint8_t m_displayedOpacity = 255;  // valid while drawing
    Color3B m_displayedColor;          // valid while drawing

private:
    // How many children a node needs before tag lookups go through the index.
    static constexpr std::size_t kTagIndexThreshold = 32;
    struct TagSlot {
        Node* first;  // the earliest child with the tag in the children's order
        int count;
    };

    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    // Closes the slots of removed children, keeping the order; positions are renumbered.
    void compactChildren() const;
    void renumberChildren() const;
    void noteChildTag(Node* child);
    void forgetChildTag(Node* child);
    void rebuildTagIndex() const;

    Node* m_parent = nullptr;
    std::size_t m_indexInParent = 0;  // the slot in the parent's m_children
    // Removing a child empties its slot (one step, whatever the number of children); the slots
    // close the next time the list is read as a whole. Invariant: the last slot is never empty.
    mutable std::vector<RefPtr<Node>> m_children;
    mutable std::size_t m_holes = 0;
    // Tag -> first child, built on the first lookup among many children and kept up to date
    // by additions and removals; reordering drops it.
    mutable std::unordered_map<int, TagSlot> m_tagIndex;
    mutable bool m_tagIndexValid = false;
    bool m_reorderDirty = false;
    int m_tag = kInvalidTag;
    int m_zOrder = 0;
    uint64_t m_orderOfArrival = 0;
    void* m_userData = nullptr;
    RefPtr<Ref> m_userObject;

    Point m_position;
    Point m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_visible = true;
    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;

    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = true;
    bool m_cascadeColor = true;

    bool m_running = false;
    uint64_t m_drawOrder = 0;
};

}  // namespace engine
