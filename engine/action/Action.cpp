/*
 * Turns frame time into progress. ActionInterval adds up dt and passes elapsed / duration to
 * update, while ActionInstant passes 1 on its first step. startWithTarget resets that progress, so
 * it has to come before the first step.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace engine {
namespace {

// See Scheduler: float sums of 1/60 must still end a one-second action on its 60th step.
constexpr float kTimeEpsilon = 1e-5f;

}  // namespace

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
}

void Action::stop() {
    m_target = nullptr;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0f;
    m_done = false;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    float t = 1.0f;
    // A zero duration skips this and completes at once with t = 1. A one-second action whose sum
    // reaches 0.999995 also counts as complete.
    if (m_duration > 0.0f && m_elapsed + kTimeEpsilon < m_duration) {
        t = std::clamp(m_elapsed / m_duration, 0.0f, 1.0f);
    }
    update(t);
    m_done = t >= 1.0f;
}

bool ActionInterval::isDone() const {
    return m_done;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    update(1.0f);
    m_done = true;
}

}  // namespace engine
