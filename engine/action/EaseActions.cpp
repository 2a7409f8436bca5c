/*
 * Bends the progress of an inner action. EaseAction keeps the time itself and passes the curved
 * value to the inner update, so the inner step is not used; start and stop are forwarded to bind
 * and unbind the inner action. The factory functions below pair an inner action with one of the
 * curves.
 */
#include "engine/action/EaseActions.h"

#include <cmath>

namespace engine {

namespace easing {

constexpr float kPi = 3.14159265358979f;

// Slow start for rates above 1: with rate 2, t = 0.5 gives 0.25.
float in(float t, float rate) {
    return std::pow(t, rate);
}
// The inverse of in: with rate 2, t = 0.25 gives 0.5. The rate must not be zero.
float out(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}
// Two mirrored halves that meet at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
float inOut(float t, float rate) {
    t *= 2.0f;
    if (t < 1.0f)
        return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}
float sineIn(float t) {
    return 1.0f - std::cos(t * kPi / 2.0f);
}
float sineOut(float t) {
    return std::sin(t * kPi / 2.0f);
}
float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}
// Overshoots and returns: t = 0.5 gives about 1.088, so the receiver must cope with values above
// 1.
float backOut(float t) {
    constexpr float overshoot = 1.70158f;
    t -= 1.0f;
    return t * t * ((overshoot + 1.0f) * t + overshoot) + 1.0f;
}

}  // namespace easing

// Reads the inner duration once, so inner must not be null; create checks that.
EaseAction::EaseAction(ActionInterval* inner, std::function<float(float)> curve)
    : ActionInterval(inner->getDuration()), m_inner(inner), m_curve(std::move(curve)) {}

EaseAction* EaseAction::create(ActionInterval* inner, std::function<float(float)> curve) {
    return inner ? makeAutoreleased<EaseAction>(inner, std::move(curve)) : nullptr;
}

EaseAction* EaseAction::clone() const {
    // The inner action is cloned too, because it holds progress that two runs cannot share.
    return create(m_inner->clone(), m_curve);
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void EaseAction::update(float t) {
    // The end bypasses the curve, so rounding cannot leave the inner action just short of 1, the
    // value on which sequences and repeats complete.
    m_inner->update(t >= 1.0f ? 1.0f : m_curve(t));
}

void EaseAction::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

EaseAction* EaseIn(ActionInterval* inner, float rate) {
    return EaseAction::create(inner, [rate](float t) { return easing::in(t, rate); });
}
EaseAction* EaseOut(ActionInterval* inner, float rate) {
    return EaseAction::create(inner, [rate](float t) { return easing::out(t, rate); });
}
EaseAction* EaseInOut(ActionInterval* inner, float rate) {
    return EaseAction::create(inner, [rate](float t) { return easing::inOut(t, rate); });
}
EaseAction* EaseSineIn(ActionInterval* inner) {
    return EaseAction::create(inner, easing::sineIn);
}
EaseAction* EaseSineOut(ActionInterval* inner) {
    return EaseAction::create(inner, easing::sineOut);
}
EaseAction* EaseSineInOut(ActionInterval* inner) {
    return EaseAction::create(inner, easing::sineInOut);
}
EaseAction* EaseBackOut(ActionInterval* inner) {
    return EaseAction::create(inner, easing::backOut);
}

}  // namespace engine
