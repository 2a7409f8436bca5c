/*
 * Does one thing to the target, or makes one call, per run. The work sits in update, which ignores
 * its progress argument, so it runs alike from ActionInstant::step and from a sequence or spawn.
 */
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
    return makeAutoreleased<CallFunc>(std::move(fn));
}

void CallFunc::update(float) {
    // Calling an empty std::function throws, so an action without a function does nothing.
    if (m_fn)
        m_fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return makeAutoreleased<CallFuncN>(std::move(fn));
}

void CallFuncN::update(float) {
    if (m_fn)
        m_fn(m_target);
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    return makeAutoreleased<CallFuncND>(std::move(fn), data);
}

// The pointer is passed on as it is, and clones share it.
void CallFuncND::update(float) {
    if (m_fn)
        m_fn(m_target, m_data);
}

Show* Show::create() {
    return makeAutoreleased<Show>();
}
void Show::update(float) {
    if (m_target)
        m_target->setVisible(true);
}

Hide* Hide::create() {
    return makeAutoreleased<Hide>();
}
void Hide::update(float) {
    if (m_target)
        m_target->setVisible(false);
}

Place* Place::create(Point position) {
    return makeAutoreleased<Place>(position);
}
void Place::update(float) {
    if (m_target)
        m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create() {
    return makeAutoreleased<RemoveSelf>();
}
void RemoveSelf::update(float) {
    // Cleanup can stop this action during the call and so clear m_target; nothing here uses it
    // afterwards.
    if (m_target)
        m_target->removeFromParentAndCleanup(true);
}

}  // namespace engine
