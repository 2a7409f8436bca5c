/*
 * Declares the actions that change a node over a duration, and the ones that combine other
 * actions. Construction only stores what the caller asked for; values that depend on the node are
 * left to startWithTarget, and update then receives the progress. The clone methods of the simple
 * actions go through create with the original arguments, so a copy carries nothing over from a run
 * in progress. The compositions hold their children through RefPtr and keep their own record of
 * which have started or finished.
 */
#pragma once
// Actions that take time: movement, scale, rotation, opacity and tint, delays, and the
// compositions (sequence, spawn, repeat, repeat forever).

#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    MoveBy(float duration, Point delta) : ActionInterval(duration), m_delta(delta) {}
    static MoveBy* create(float duration, Point delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(m_duration, m_delta); }

protected:
    Point m_delta;
    Point m_start;
};

// Overrides startWithTarget but not update, so whatever sets this apart from a relative move has
// to be settled by the time the start is over.
class MoveTo : public MoveBy {
public:
    // The base gets an empty delta because the distance to m_end depends on where the target
    // stands, which is not known yet.
    MoveTo(float duration, Point end) : MoveBy(duration, {}), m_end(end) {}
    static MoveTo* create(float duration, Point end);
    void startWithTarget(Node* target) override;
    // Passes m_end rather than the inherited m_delta; otherwise a copy would repeat a distance
    // instead of heading for the point.
    MoveTo* clone() const override { return create(m_duration, m_end); }

private:
    Point m_end;
};

// Moves by `delta` while hopping `jumps` times up to `height`.
class JumpBy : public ActionInterval {
public:
    JumpBy(float duration, Point delta, float height, int jumps)
        : ActionInterval(duration), m_delta(delta), m_height(height), m_jumps(jumps) {}
    static JumpBy* create(float duration, Point delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override { return create(m_duration, m_delta, m_height, m_jumps); }

private:
    Point m_delta;
    float m_height;
    int m_jumps;
    Point m_start;
};

class ScaleTo : public ActionInterval {
public:
    ScaleTo(float duration, float sx, float sy)
        : ActionInterval(duration), m_endX(sx), m_endY(sy) {}
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(m_duration, m_endX, m_endY); }

protected:
    float m_endX, m_endY;
    float m_startX = 1.0f, m_startY = 1.0f;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    // The factors are kept twice. The end scale in the base depends on the node's scale at the
    // start, while m_byX and m_byY keep what the caller gave: factor 2 on a node at scale 3 must
    // end at 6, yet clone still has to pass 2.
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), m_byX(sx), m_byY(sy) {}
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override { return create(m_duration, m_byX, m_byY); }

private:
    float m_byX, m_byY;
};

class RotateBy : public ActionInterval {
public:
    RotateBy(float duration, float degrees) : ActionInterval(duration), m_delta(degrees) {}
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(m_duration, m_delta); }

protected:
    float m_delta;
    float m_start = 0.0f;
};

// Turns the shorter way round to the given angle.
class RotateTo : public RotateBy {
public:
    // The turn stays 0 until the node's angle is known. From 350 to 10 degrees the shorter way is
    // +20, not -340.
    RotateTo(float duration, float degrees) : RotateBy(duration, 0.0f), m_end(degrees) {}
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    RotateTo* clone() const override { return create(m_duration, m_end); }

private:
    float m_end;
};

class FadeTo : public ActionInterval {
public:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(m_duration, m_end); }

private:
    uint8_t m_end;
    uint8_t m_start = 255;
};

// From transparent to opaque.
class FadeIn : public ActionInterval {
public:
    explicit FadeIn(float duration) : ActionInterval(duration) {}
    static FadeIn* create(float duration);
    // No start value is stored for this: the fade runs from transparent to opaque whatever opacity
    // the node had, so progress alone decides the result.
    void update(float t) override;
    FadeIn* clone() const override { return create(m_duration); }
};

// From the current opacity to transparent.
class FadeOut : public ActionInterval {
public:
    explicit FadeOut(float duration) : ActionInterval(duration) {}
    static FadeOut* create(float duration);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeOut* clone() const override { return create(m_duration); }

private:
    // Needed here, unlike in FadeIn, because the fade begins at whatever opacity the node has.
    uint8_t m_start = 255;
};

class TintTo : public ActionInterval {
public:
    TintTo(float duration, Color3B color) : ActionInterval(duration), m_end(color) {}
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(m_duration, m_end.r, m_end.g, m_end.b); }

private:
    Color3B m_end;
    Color3B m_start;
};

// Switches visibility `blinks` times over the duration, ending visible as it started.
class Blink : public ActionInterval {
public:
    Blink(float duration, int blinks) : ActionInterval(duration), m_blinks(blinks) {}
    static Blink* create(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // A blink can be cut short while the node is hidden, so stopping needs handling of its own;
    // m_startVisible remembers the visibility from before.
    void stop() override;
    Blink* clone() const override { return create(m_duration, m_blinks); }

private:
    int m_blinks;
    bool m_startVisible = true;
};

class DelayTime : public ActionInterval {
public:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    static DelayTime* create(float duration);
    // Empty because only the duration matters: inside a Sequence it pushes the later actions back.
    void update(float) override {}
    DelayTime* clone() const override { return create(m_duration); }
};

// Runs its actions one after another; the time left over when one ends goes to the next, so
// instant actions between timed ones run in the step their moment falls in.
class Sequence : public ActionInterval {
public:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::size_t m_current = 0;
    bool m_currentStarted = false;
    // With children lasting 1, 0 and 2 the start times are 0, 1 and 1, so at time 1.5 the third
    // child is 0.5 in, a quarter of its length.
    float m_currentStart = 0.0f;  // start time of the current action
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    // One flag per child, since a child shorter than the whole ends early while updates go on for
    // the others. With lengths 1 and 3, the first is over at a third of the run.
    std::vector<bool> m_finished;
};

class Repeat : public ActionInterval {
public:
    // Accepts any FiniteTimeAction, so the repeated action need not be an interval; RepeatForever
    // does require an ActionInterval.
    Repeat(FiniteTimeAction* action, unsigned times);
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times;
    // With 4 rounds of length 1, progress 0.6 is time 2.4: two rounds are complete and the third
    // is 0.4 in.
    unsigned m_completed = 0;
};

// Restarts its action whenever it ends, until stopped; never done.
class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionInterval* action);
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    // Works from the time step instead of a progress value, because an endless run has no total
    // duration to measure progress against. That is also why the base is Action.
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;
    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<ActionInterval> m_inner;
};

}  // namespace engine
