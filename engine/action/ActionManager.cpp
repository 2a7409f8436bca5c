#include "engine/action/ActionManager.h"

#include <algorithm>
#include <iterator>

namespace engine {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    if (!m_paused.contains(target)) {
        m_paused[target] = paused;
    }
    action->startWithTarget(target);
    m_entries.push_back({target, action});
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : m_entries) {
        if (!e.dead && e.action.get() == action) {
            e.dead = true;
            e.action->stop();
            break;
        }
    }
    sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : m_entries) {
        if (!e.dead && e.target.get() == target && e.action->getTag() == tag) {
            e.dead = true;
            e.action->stop();
            break;
        }
    }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    bool any = false;
    for (Entry& e : m_entries) {
        if (!e.dead && e.target.get() == target) {
            e.dead = true;
            e.action->stop();
            any = true;
        }
    }
    if (any) {
        sweep();
    }
}

void ActionManager::removeAllActions() {
    for (Entry& e : m_entries) {
        if (!e.dead) {
            e.dead = true;
            e.action->stop();
        }
    }
    m_paused.clear();
    sweep();
}

void ActionManager::forgetTarget(const Node* target) { m_paused.erase(target); }

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : m_entries) {
        if (!e.dead && e.target.get() == target && e.action->getTag() == tag) {
            return e.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return !e.dead && e.target.get() == target;
    }));
}

std::size_t ActionManager::totalActions() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.dead; }));
}

void ActionManager::pauseTarget(Node* target) { m_paused[target] = true; }
void ActionManager::resumeTarget(Node* target) { m_paused[target] = false; }

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = m_paused.find(target);
    return it != m_paused.end() && it->second;
}

void ActionManager::sweep() {
    if (m_updating) {
        return;
    }
    // Entries hold references: move the dead ones out before releasing them, because a released
    // node may remove further actions from inside its destructor.
    std::vector<Entry> dead;
    auto keep = std::stable_partition(m_entries.begin(), m_entries.end(),
                                      [](const Entry& e) { return !e.dead; });
    std::move(keep, m_entries.end(), std::back_inserter(dead));
    m_entries.erase(keep, m_entries.end());
    for (const Entry& e : dead) {
        if (numberOfRunningActionsInTarget(e.target.get()) == 0) {
            m_paused.erase(e.target.get());
        }
    }
    dead.clear();
}

void ActionManager::update(float dt) {
    m_updating = true;
    const std::size_t count = m_entries.size();  // actions added during the step wait
    for (std::size_t i = 0; i < count; ++i) {
        if (m_entries[i].dead || isTargetPaused(m_entries[i].target.get())) {
            continue;
        }
        RefPtr<Action> action = m_entries[i].action;
        action->step(dt);
        if (!m_entries[i].dead && action->isDone()) {
            m_entries[i].dead = true;
            action->stop();
        }
    }
    m_updating = false;
    sweep();
}

}  // namespace engine
