/*
 * Animates node properties and combines actions into sequences, groups and repeats. A property
 * action such as MoveBy reads its start value in startWithTarget and computes each new value from
 * that and t, so rounding errors do not pile up from step to step. Sequence, Spawn and Repeat
 * share out their own progress by calling update on the inner actions, while RepeatForever drives
 * its inner action through step. An inner update may get the whole action stopped, which clears
 * m_target, so the loops test it on each pass.
 */
#include "engine/action/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Lets an inner action end on the step that falls a rounding error short of its end time.
constexpr float kTimeEpsilon = 1e-5f;

// Computes in float, so falling values work too: 200 to 100 at t = 0.5 gives 150, and 0 to 255
// gives 128 after rounding. t has to stay within 0..1 for the result to fit a byte.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
}

template <typename T, typename... Args>
T* make(Args&&... args) {
    return makeAutoreleased<T>(std::forward<Args>(args)...);
}

// Null pointers are left out, so a caller may pass an optional action as null. The references keep
// the actions alive beyond the autorelease.
std::vector<RefPtr<FiniteTimeAction>> holdAll(std::initializer_list<FiniteTimeAction*> actions) {
    std::vector<RefPtr<FiniteTimeAction>> held;
    for (FiniteTimeAction* a : actions) {
        if (a)
            held.emplace_back(a);
    }
    return held;
}

}  // namespace

// --- MoveBy / MoveTo / JumpBy -------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Point delta) {
    return make<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so repeats add up: a move by 10 repeated 3 times ends 30 further on.
    m_start = target->getPosition();
}

void MoveBy::update(float t) {
    if (m_target)
        m_target->setPosition(m_start + m_delta * t);
}

MoveTo* MoveTo::create(float duration, Point end) {
    return make<MoveTo>(duration, end);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs m_start from the base call. From (10, 0) to (50, 20) the delta is (40, 20); started
    // again at the end point it is zero.
    m_delta = m_end - m_start;
}

JumpBy* JumpBy::create(float duration, Point delta, float height, int jumps) {
    return make<JumpBy>(duration, delta, height, jumps);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target)
        return;
    // Each jump is a parabola that peaks at m_height. With 2 jumps and height 80, t = 0.25 gives
    // frac 0.5 and y = 80, and t = 0.5 is back at 0. Jump counts below 1 are treated as 1.
    float frac = std::fmod(t * std::max(1, m_jumps), 1.0f);
    float y = m_height * 4.0f * frac * (1.0f - frac);
    // From t = 1 on the arc is left out, so the node lands exactly on the line of the move.
    m_target->setPosition(m_start + m_delta * t + Point(0.0f, t >= 1.0f ? 0.0f : y));
}

// --- ScaleTo / ScaleBy --------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return make<ScaleTo>(duration, sx, sy);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!m_target)
        return;
    m_target->setScaleX(m_startX + (m_endX - m_startX) * t);
    m_target->setScaleY(m_startY + (m_endY - m_startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    return make<ScaleBy>(duration, sx, sy);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The end depends on the scale found at the start: 0.5 scaled by 2 ends at 1, and a repeat of
    // it ends at 2.
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}

// --- RotateBy / RotateTo ------------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float degrees) {
    return make<RotateBy>(duration, degrees);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    if (m_target)
        m_target->setRotation(m_start + m_delta * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return make<RotateTo>(duration, degrees);
}

// Picks the shorter way round. From 350 to 10 the difference is -340, which becomes +20, so the
// node turns forward to 370 and not back through 180. A difference of exactly 180 keeps its sign.
void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    m_start = std::fmod(m_start, 360.0f);
    float diff = std::fmod(m_end - m_start, 360.0f);
    if (diff > 180.0f)
        diff -= 360.0f;
    if (diff < -180.0f)
        diff += 360.0f;
    m_delta = diff;
}

// --- opacity and colour -------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return make<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target)
        m_target->setOpacity(lerpByte(m_start, m_end, t));
}

FadeIn* FadeIn::create(float duration) {
    return make<FadeIn>(duration);
}

void FadeIn::update(float t) {
    // Runs from 0 whatever the opacity was before, unlike FadeOut, which begins at the current
    // value.
    if (m_target)
        m_target->setOpacity(lerpByte(0, 255, t));
}

FadeOut* FadeOut::create(float duration) {
    return make<FadeOut>(duration);
}

void FadeOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeOut::update(float t) {
    if (m_target)
        m_target->setOpacity(lerpByte(m_start, 0, t));
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return make<TintTo>(duration, Color3B{r, g, b});
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target)
        return;
    m_target->setColor({lerpByte(m_start.r, m_end.r, t), lerpByte(m_start.g, m_end.g, t),
                        lerpByte(m_start.b, m_end.b, t)});
}

Blink* Blink::create(float duration, int blinks) {
    return make<Blink>(duration, blinks);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startVisible = target->isVisible();
}

void Blink::update(float t) {
    if (!m_target || m_blinks <= 0)
        return;
    // Each blink is hidden in its first half and visible in its second: with 2 blinks a slice is
    // 0.5, so the node is hidden up to t = 0.25 and then shown until 0.5.
    float slice = 1.0f / static_cast<float>(m_blinks);
    float m = std::fmod(t, slice);
    m_target->setVisible(t >= 1.0f ? m_startVisible : m > slice / 2.0f);
}

void Blink::stop() {
    // Covers a stop in the middle of a blink, and has to precede the base call, which clears
    // m_target.
    if (m_target)
        m_target->setVisible(m_startVisible);
    ActionInterval::stop();
}

DelayTime* DelayTime::create(float duration) {
    return make<DelayTime>(duration);
}

// --- Sequence -----------------------------------------------------------------------------

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(0.0f), m_actions(std::move(actions)) {
    // The durations are added up once here; changing an inner duration later does not alter the
    // total.
    for (const auto& a : m_actions) {
        m_duration += a->getDuration();
    }
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return make<Sequence>(holdAll(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> held(actions.begin(), actions.end());
    std::erase(held, nullptr);
    return make<Sequence>(std::move(held));
}

Sequence* Sequence::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    // Each inner action is cloned, since it carries its own start values and progress.
    for (const auto& a : m_actions) copies.emplace_back(a->clone());
    return make<Sequence>(std::move(copies));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No inner action is started yet. Each starts when its turn comes, so it reads the node as the
    // one before it left it.
    m_current = 0;
    m_currentStarted = false;
    m_currentStart = 0.0f;
}

void Sequence::update(float t) {
    const float now = t * m_duration;
    // One update may pass through several actions. Given a 0.5 s move, a callback and a 0.5 s
    // fade, the step that reaches 0.5 s completes the move, runs the callback and starts the fade
    // at 0.
    while (m_current < m_actions.size() && m_target) {
        FiniteTimeAction* a = m_actions[m_current].get();
        if (!m_currentStarted) {
            a->startWithTarget(m_target);
            m_currentStarted = true;
        }
        const float end = m_currentStart + a->getDuration();
        // At t = 1 all the remaining actions are completed, even if the summed durations ended
        // slightly later through rounding.
        if (t >= 1.0f || now + kTimeEpsilon >= end) {
            a->update(1.0f);
            a->stop();
            // The next action counts from the planned end, not from now, so time past the end is
            // not lost.
            m_currentStart = end;
            ++m_current;
            m_currentStarted = false;
            continue;
        }
        float local = a->getDuration() > 0.0f ? (now - m_currentStart) / a->getDuration() : 1.0f;
        a->update(std::clamp(local, 0.0f, 1.0f));
        break;
    }
}

void Sequence::stop() {
    // Only the action under way needs stopping: earlier ones were stopped on completion and later
    // ones never started.
    if (m_currentStarted && m_current < m_actions.size()) {
        m_actions[m_current]->stop();
        m_currentStarted = false;
    }
    ActionInterval::stop();
}

// --- Spawn --------------------------------------------------------------------------------

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(0.0f), m_actions(std::move(actions)) {
    for (const auto& a : m_actions) {
        // The group lasts as long as its longest member.
        m_duration = std::max(m_duration, a->getDuration());
    }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return make<Spawn>(holdAll(actions));
}

Spawn* Spawn::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (const auto& a : m_actions) copies.emplace_back(a->clone());
    return make<Spawn>(std::move(copies));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Also sizes the list that update and stop index, so neither may run before the first start.
    m_finished.assign(m_actions.size(), false);
    for (auto& a : m_actions) a->startWithTarget(target);
}

void Spawn::update(float t) {
    const float now = t * m_duration;
    for (std::size_t i = 0; i < m_actions.size() && m_target; ++i) {
        // Keeps a completed member from being updated again, which would make a callback fire on
        // each later step.
        if (m_finished[i])
            continue;
        FiniteTimeAction* a = m_actions[i].get();
        const float d = a->getDuration();
        // With members of 1 s and 2 s, t = 0.5 means now = 1: the first completes and the second
        // gets 0.5. A zero-length member completes here too, so the division below never sees d =
        // 0.
        if (t >= 1.0f || now + kTimeEpsilon >= d) {
            a->update(1.0f);
            a->stop();
            m_finished[i] = true;
        } else {
            a->update(std::clamp(now / d, 0.0f, 1.0f));
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // Completed members already had their stop call in update.
        if (!m_finished[i])
            m_actions[i]->stop();
    }
    ActionInterval::stop();
}

// --- Repeat / RepeatForever ---------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)),
      m_inner(action),
      m_times(times) {}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return action ? make<Repeat>(action, times) : nullptr;
}

Repeat* Repeat::clone() const {
    return create(m_inner->clone(), m_times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    // With zero repeats the inner action is never started, and the comparisons of m_completed with
    // m_times keep update and stop away from it.
    if (m_times > 0)
        m_inner->startWithTarget(target);
}

// Completes the runs that are due, then updates the one in progress. For a 0.5 s action repeated 4
// times, t = 0.6 is 1.2 s: two runs are due and the third gets (1.2 - 1.0) / 0.5 = 0.4.
void Repeat::update(float t) {
    const float d = m_inner->getDuration();
    unsigned due = m_times;
    // At the end, or with a zero-length inner action, all remaining runs are due and happen in
    // this one update.
    if (t < 1.0f && d > 0.0f) {
        due = std::min(m_times, static_cast<unsigned>((t * m_duration + kTimeEpsilon) / d));
    }
    while (m_completed < due && m_target) {
        m_inner->update(1.0f);
        m_inner->stop();
        ++m_completed;
        // Not restarted after the last run, so that its final state stands.
        if (m_completed < m_times)
            m_inner->startWithTarget(m_target);
    }
    if (m_completed < m_times && m_target) {
        // The clamp also catches a slightly negative value, which arises when the epsilon
        // completed a run just before its exact end.
        m_inner->update(std::clamp((t * m_duration - m_completed * d) / d, 0.0f, 1.0f));
    }
}

void Repeat::stop() {
    if (m_completed < m_times)
        m_inner->stop();
    ActionInterval::stop();
}

RepeatForever::RepeatForever(ActionInterval* action) : m_inner(action) {}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return action ? make<RepeatForever>(action) : nullptr;
}

RepeatForever* RepeatForever::clone() const {
    return create(m_inner->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    // The inner step may have stopped this action, and then there is no target to restart on.
    if (!m_inner->isDone() || !m_target)
        return;
    // Carry the time past the end into the next cycle; a zero-length cycle runs once per step.
    float overflow = m_inner->getElapsed() - m_inner->getDuration();
    // The restart resets the elapsed time, which is why the overflow is taken first. With a 0.5 s
    // cycle that reached 0.51 s, the next cycle begins 0.01 s in.
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    if (overflow > kTimeEpsilon && m_inner->getDuration() > 0.0f) {
        m_inner->step(overflow);
    }
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

}  // namespace engine
