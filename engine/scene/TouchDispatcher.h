#pragma once
// Delivers touches to the handlers of running nodes.
//
// Two kinds of handler, as screens need them:
// - targeted handlers (menus) see each touch alone and claim it by returning true from
//   onTouchBegan; a swallowing handler keeps its claimed touches from everyone after it;
// - standard handlers (layers) see all remaining touches of an event together.
// Order: lower priority value first (menus use kMenuPriority, before layers at 0); at equal
// priority the node drawn last (on top) first. Handlers may register, unregister and remove nodes
// while a touch is delivered.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/scene/Touch.h"

namespace engine {

class Node;

class TouchHandler {
public:
    virtual ~TouchHandler() = default;
    // targeted
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
    // standard
    virtual void onTouchesBegan(const TouchList&) {}
    virtual void onTouchesMoved(const TouchList&) {}
    virtual void onTouchesEnded(const TouchList&) {}
    virtual void onTouchesCancelled(const TouchList&) {}
    // The node whose drawing order ranks the handler.
    virtual Node* touchNode() = 0;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
public:
    static constexpr int kMenuPriority = -128;

    void addTargetedHandler(TouchHandler* handler, int priority, bool swallows);
    void addStandardHandler(TouchHandler* handler, int priority);
    void removeHandler(TouchHandler* handler);
    void removeAllHandlers();
    bool hasHandler(const TouchHandler* handler) const;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void dispatch(TouchPhase phase, const TouchList& touches);

private:
    struct Entry {
        TouchHandler* handler;
        int priority;
        bool targeted;
        bool swallows;
        uint64_t registration;
        std::set<int> claimed;  // touch ids a targeted handler claimed
    };
    std::vector<Entry*> orderedSnapshot();
    Entry* find(const TouchHandler* handler);

    std::vector<std::unique_ptr<Entry>> m_entries;
    uint64_t m_registrations = 0;
    bool m_enabled = true;
};

}  // namespace engine
