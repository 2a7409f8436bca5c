#pragma once
// Steps every running action once per frame. Targets are retained while they have actions, so a
// node removed without cleanup stays alive until its actions end. Actions may be added and removed
// (their own included) while the manager steps: removals are swept after the step.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"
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
    std::size_t totalActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        RefPtr<Node> target;
        RefPtr<Action> action;
        bool dead = false;
    };
    void sweep();

    std::vector<Entry> m_entries;  // in the order the actions were run
    std::unordered_map<const Node*, bool> m_paused;
    bool m_updating = false;
};

}  // namespace engine
