#pragma once
// Steps every running action once per frame. Targets are retained while they have actions, so a
// node removed without cleanup stays alive until its actions end. Actions may be added and removed
// (their own included) while the manager steps: removals are swept after the step.
//
// Cost: each target keeps the list of its own actions, so adding, removing and looking up are
// proportional to the target's actions, not to all of them; finished entries are swept in one
// pass per step, or sooner when they outnumber the running ones.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/PauseCount.h"
#include "engine/scene/Node.h"

namespace engine {

class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // Drops every trace of a node that is being destroyed (its pause state included), so that a
    // new node at the same address starts clean.
    void forgetTarget(const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    std::size_t totalActions() const { return m_entries.size() - m_deadCount; }

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        RefPtr<Node> target;  // both empty once the entry is released
        RefPtr<Action> action;
        bool dead = false;
    };
    struct TargetState {
        bool paused = false;
        std::vector<Entry*> running;  // in the order they were run
    };

    // Stops the action and takes it off its target; its references go now, or after the step.
    void finish(Entry& entry);
    void release(Entry& entry);
    void sweepIfIdle();
    void eraseTarget(std::unordered_map<const Node*, TargetState>::iterator it);

    std::vector<std::unique_ptr<Entry>> m_entries;  // in run order, finished ones until a sweep
    std::unordered_map<const Node*, TargetState> m_targets;
    PauseCount m_paused;  // of the targets in m_targets
    std::vector<Entry*> m_finishedDuringStep;
    std::size_t m_deadCount = 0;
    int m_releasing = 0;  // depth of releases whose destructors are running
    bool m_updating = false;
};

}  // namespace engine
