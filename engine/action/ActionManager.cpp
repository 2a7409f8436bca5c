/*
 * Keeps running actions as heap entries in run order, with raw pointers to them listed per target.
 * An entry leaves in stages: finish marks it dead, unlinks it and stops the action, release drops
 * its references, and a sweep frees the entry itself. During update the last two stages wait until
 * the loop is over, so an action can remove itself or others without pulling an entry from under
 * the loop.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    // The paused argument counts only for a target not yet known; a known one keeps its current
    // pause state.
    auto [state, added] = m_targets.try_emplace(target);
    if (added)
        m_paused.set(state->second, paused);
    action->startWithTarget(target);
    // Entries live on the heap so that the pointers in the running lists survive growth of
    // m_entries.
    auto entry = std::make_unique<Entry>(Entry{target, action});
    state->second.running.push_back(entry.get());
    m_entries.push_back(std::move(entry));
}

void ActionManager::finish(Entry& entry) {
    // Marked dead and unlinked before stop(), so a removal made from inside stop() no longer finds
    // this entry.
    entry.dead = true;
    ++m_deadCount;
    if (auto it = m_targets.find(entry.target.get()); it != m_targets.end()) {
        std::erase(it->second.running, &entry);
    }
    entry.action->stop();
    if (m_updating) {
        m_finishedDuringStep.push_back(&entry);
    } else {
        release(entry);
    }
}

void ActionManager::release(Entry& entry) {
    // Move the references out before they go: a released node may remove further actions from
    // inside its destructor.
    RefPtr<Node> target = std::move(entry.target);
    RefPtr<Action> action = std::move(entry.action);
    // The state goes with the target's last action. If a new action was added to the target in the
    // meantime, the list is not empty and the state stays.
    if (auto it = m_targets.find(target.get());
        it != m_targets.end() && it->second.running.empty()) {
        eraseTarget(it);
    }
    // No sweep while destructors run: the callers still hold entries.
    ++m_releasing;
    // The action goes first, while the local reference still keeps its node alive.
    action = nullptr;
    target = nullptr;
    --m_releasing;
}

void ActionManager::sweepIfIdle() {
    // Waiting until more than half are dead spreads the cost of a sweep: with 10 entries, 5 dead
    // ones stay and the sixth triggers it.
    if (m_updating || m_releasing > 0 || m_deadCount <= m_entries.size() / 2)
        return;
    std::erase_if(m_entries, [](const std::unique_ptr<Entry>& e) { return e->dead; });
    m_deadCount = 0;
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    // The action's own target is where it runs; an action started again elsewhere is searched for.
    if (auto it = m_targets.find(action->getOriginalTarget()); it != m_targets.end()) {
        for (Entry* e : it->second.running) {
            if (e->action.get() == action) {
                // finish changes the list this loop walks, so the loop must be left at once.
                finish(*e);
                sweepIfIdle();
                return;
            }
        }
    }
    for (auto& e : m_entries) {
        if (!e->dead && e->action.get() == action) {
            finish(*e);
            break;
        }
    }
    sweepIfIdle();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return;
    for (Entry* e : it->second.running) {
        if (e->action->getTag() == tag) {
            finish(*e);
            break;
        }
    }
    sweepIfIdle();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return;
    // Works on a copy, because finish shortens the original list and may erase the whole target
    // state. A destructor run on the way may already have finished a later entry, hence the check
    // for dead.
    std::vector<Entry*> running = it->second.running;
    for (Entry* e : running) {
        if (!e->dead)
            finish(*e);
    }
    sweepIfIdle();
}

void ActionManager::removeAllActions() {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i]->dead)
            finish(*m_entries[i]);
    }
    // Targets that were paused without having actions are still in the map, so it is emptied as
    // well.
    m_targets.clear();
    m_paused.reset();
    sweepIfIdle();
}

void ActionManager::forgetTarget(const Node* target) {
    if (auto it = m_targets.find(target); it != m_targets.end())
        eraseTarget(it);
}

void ActionManager::eraseTarget(std::unordered_map<const Node*, TargetState>::iterator it) {
    // Must come before the erase, which destroys the state passed here.
    m_paused.forget(it->second);
    m_targets.erase(it);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return nullptr;
    for (const Entry* e : it->second.running) {
        if (e->action->getTag() == tag)
            return e->action.get();
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = m_targets.find(target);
    return it == m_targets.end() ? 0 : it->second.running.size();
}

void ActionManager::pauseTarget(Node* target) {
    // The lookup creates a state for a node without actions, so a pause set now also holds for
    // actions added later.
    m_paused.set(m_targets[target], true);
}
void ActionManager::resumeTarget(Node* target) {
    m_paused.set(m_targets[target], false);
}

// Asked for every action of every step: with nothing paused, no lookup.
bool ActionManager::isTargetPaused(const Node* target) const {
    return m_paused.isPaused(m_targets, target);
}

void ActionManager::update(float dt) {
    m_updating = true;
    const std::size_t count = m_entries.size();  // actions added during the step wait
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the entry, not to its slot in the vector, which may move when a step adds
        // actions.
        Entry& entry = *m_entries[i];
        if (entry.dead || isTargetPaused(entry.target.get())) {
            continue;
        }
        RefPtr<Action> action = entry.action;
        action->step(dt);
        // The step may have removed its own action; finishing it again would count it dead twice.
        if (!entry.dead && action->isDone()) {
            finish(entry);
        }
    }
    // Cleared before the releases, so that removals made by destructors are released directly and
    // not queued.
    m_updating = false;
    // One sweep for the step: release what finished, then close the gaps.
    std::vector<Entry*> finished = std::move(m_finishedDuringStep);
    m_finishedDuringStep.clear();
    for (Entry* e : finished) release(*e);
    if (m_deadCount > 0 && m_releasing == 0) {
        std::erase_if(m_entries, [](const std::unique_ptr<Entry>& e) { return e->dead; });
        m_deadCount = 0;
    }
}

}  // namespace engine
