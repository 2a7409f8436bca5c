#pragma once
// Actions change a node over time. The action manager steps every running action once per frame
// with the fixed step; an action of duration D started before a step completes after exactly
// D * 60 steps. Instant actions run on the first step after they start.

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to `target` and resets its progress; also used to restart it.
    virtual void startWithTarget(Node* target);
    // Called once when the action leaves the manager (finished or removed).
    virtual void stop();
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // A fresh, unstarted copy (actions inside repeats and sequences are restarted, not copied).
    virtual Action* clone() const = 0;

    Node* getTarget() const { return m_target; }
    // The node the action was started on, kept after stop() for callbacks that need it.
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

// An action with a duration; update(t) receives its progress 0..1.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    // Applies progress t in [0, 1].
    virtual void update(float t) = 0;
    FiniteTimeAction* clone() const override = 0;

protected:
    float m_duration = 0.0f;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return m_elapsed; }
    ActionInterval* clone() const override = 0;

protected:
    explicit ActionInterval(float duration) { m_duration = duration; }
    float m_elapsed = 0.0f;
    bool m_done = false;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    ActionInstant* clone() const override = 0;

private:
    bool m_done = false;
};

}  // namespace engine
