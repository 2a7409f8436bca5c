#pragma once
// Actions that act at once: callbacks, showing, hiding, placing, removing the node.

#include <functional>

#include "engine/action/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

// Calls a function. The node variants pass the target, and the data variant a pointer given at
// creation (the callee owns what it points to).
class CallFunc : public ActionInstant {
public:
    explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}
    static CallFunc* create(std::function<void()> fn);
    void update(float) override;
    CallFunc* clone() const override { return create(m_fn); }

private:
    std::function<void()> m_fn;
};

class CallFuncN : public ActionInstant {
public:
    explicit CallFuncN(std::function<void(Node*)> fn) : m_fn(std::move(fn)) {}
    static CallFuncN* create(std::function<void(Node*)> fn);
    void update(float) override;
    CallFuncN* clone() const override { return create(m_fn); }

private:
    std::function<void(Node*)> m_fn;
};

class CallFuncND : public ActionInstant {
public:
    CallFuncND(std::function<void(Node*, void*)> fn, void* data)
        : m_fn(std::move(fn)), m_data(data) {}
    static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data);
    void update(float) override;
    CallFuncND* clone() const override { return create(m_fn, m_data); }

private:
    std::function<void(Node*, void*)> m_fn;
    void* m_data;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float) override;
    Show* clone() const override { return create(); }
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float) override;
    Hide* clone() const override { return create(); }
};

class Place : public ActionInstant {
public:
    explicit Place(Point position) : m_position(position) {}
    static Place* create(Point position);
    void update(float) override;
    Place* clone() const override { return create(m_position); }

private:
    Point m_position;
};

// Removes the target from its parent (with cleanup). The node stays alive until the action
// manager lets go of it at the end of the step.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float) override;
    RemoveSelf* clone() const override { return create(); }
};

}  // namespace engine
