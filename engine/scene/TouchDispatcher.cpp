/*
 * Keeps one entry per handler and passes touch events to them in a fixed order. Each event works
 * on a sorted snapshot of the entries: targeted handlers go first and may take touches out of the
 * list, then standard handlers get what is left. The ids a targeted handler claimed at Began stay
 * in its entry and decide whether it sees the later phases of that touch.
 */
#include "engine/scene/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

TouchDispatcher::Entry* TouchDispatcher::find(const TouchHandler* handler) {
    for (auto& e : m_entries) {
        if (e->handler == handler)
            return e.get();
    }
    return nullptr;
}

void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallows) {
    // A handler that is already registered keeps its first entry, with its old kind and priority.
    if (!handler || find(handler))
        return;
    m_entries.push_back(
        std::make_unique<Entry>(Entry{handler, priority, true, swallows, ++m_registrations, {}}));
}

void TouchDispatcher::addStandardHandler(TouchHandler* handler, int priority) {
    if (!handler || find(handler))
        return;
    m_entries.push_back(
        std::make_unique<Entry>(Entry{handler, priority, false, false, ++m_registrations, {}}));
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    std::erase_if(m_entries, [handler](const auto& e) { return e->handler == handler; });
}

void TouchDispatcher::removeAllHandlers() {
    m_entries.clear();
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [handler](const auto& e) { return e->handler == handler; });
}

std::vector<TouchDispatcher::Entry*> TouchDispatcher::orderedSnapshot() {
    std::vector<Entry*> order;
    for (auto& e : m_entries) order.push_back(e.get());
    // Priorities 0 and 0 with draw orders 7 and 12 put the 12 first. A handler without a node
    // counts as draw order 0. On a full tie the newer registration wins; registration numbers are
    // unique, so no two entries compare equal.
    std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
        if (a->priority != b->priority)
            return a->priority < b->priority;
        uint64_t da = a->handler->touchNode() ? a->handler->touchNode()->lastDrawOrder() : 0;
        uint64_t db = b->handler->touchNode() ? b->handler->touchNode()->lastDrawOrder() : 0;
        if (da != db)
            return da > db;
        return a->registration > b->registration;
    });
    return order;
}

void TouchDispatcher::dispatch(TouchPhase phase, const TouchList& touches) {
    if (!m_enabled || touches.empty())
        return;
    std::vector<Entry*> order = orderedSnapshot();
    // Entries may be removed by a handler; check that each one still exists before calling it.
    auto alive = [this](Entry* e) {
        return std::any_of(m_entries.begin(), m_entries.end(),
                           [e](const auto& p) { return p.get() == e; });
    };
    // A copy, so that swallowing a touch leaves the caller's list as it was.
    TouchList remaining = touches;
    for (Entry* e : order) {
        if (!alive(e) || !e->targeted)
            continue;  // an earlier handler may have removed it
        for (auto it = remaining.begin(); it != remaining.end();) {
            if (!alive(e))
                break;
            Touch* touch = *it;
            bool claimedNow = false;
            if (phase == TouchPhase::Began) {
                // The handler may have unregistered itself during the call, which frees the entry;
                // `alive` is asked before `claimed` is touched.
                if (e->handler->onTouchBegan(touch) && alive(e)) {
                    e->claimed.insert(touch->id);
                    claimedNow = true;
                }
            } else if (e->claimed.contains(touch->id)) {
                claimedNow = true;
                // The claim is dropped before the callback, because the entry may be gone once it
                // returns.
                if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
                    e->claimed.erase(touch->id);
                }
                if (phase == TouchPhase::Moved)
                    e->handler->onTouchMoved(touch);
                if (phase == TouchPhase::Ended)
                    e->handler->onTouchEnded(touch);
                if (phase == TouchPhase::Cancelled)
                    e->handler->onTouchCancelled(touch);
            }
            if (claimedNow && alive(e) && e->swallows) {
                it = remaining.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Standard handlers run after all the targeted ones, whatever their priorities.
    for (Entry* e : order) {
        if (remaining.empty())
            break;
        // `alive` has to come first, since reading `targeted` of a removed entry would touch freed
        // memory.
        if (!alive(e) || e->targeted)
            continue;
        switch (phase) {
            case TouchPhase::Began:
                e->handler->onTouchesBegan(remaining);
                break;
            case TouchPhase::Moved:
                e->handler->onTouchesMoved(remaining);
                break;
            case TouchPhase::Ended:
                e->handler->onTouchesEnded(remaining);
                break;
            case TouchPhase::Cancelled:
                e->handler->onTouchesCancelled(remaining);
                break;
        }
    }
}

}  // namespace engine
