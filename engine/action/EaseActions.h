#pragma once
// Easing wrappers: they run an inner action with a reshaped progress curve.

#include <functional>

#include "engine/action/Action.h"

namespace engine {

// The curves, exposed so that timelines and the game can ease values without an action.
namespace easing {
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backOut(float t);
}  // namespace easing

class EaseAction : public ActionInterval {
public:
    EaseAction(ActionInterval* inner, std::function<float(float)> curve);
    static EaseAction* create(ActionInterval* inner, std::function<float(float)> curve);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    EaseAction* clone() const override;

private:
    RefPtr<ActionInterval> m_inner;
    std::function<float(float)> m_curve;
};

// t^rate
EaseAction* EaseIn(ActionInterval* inner, float rate);
// t^(1/rate)
EaseAction* EaseOut(ActionInterval* inner, float rate);
EaseAction* EaseInOut(ActionInterval* inner, float rate);
EaseAction* EaseSineIn(ActionInterval* inner);
EaseAction* EaseSineOut(ActionInterval* inner);
EaseAction* EaseSineInOut(ActionInterval* inner);
EaseAction* EaseBackOut(ActionInterval* inner);

}  // namespace engine
