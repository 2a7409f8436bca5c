#pragma once
// Per-target timed callbacks, stepped by the director at the fixed frame step.
//
// A callback with interval I fires on the first step at which at least I seconds have passed since
// it last fired (or since it was scheduled, after its delay); its elapsed time then starts again
// from zero. Interval 0 fires every step. Callbacks may schedule and unschedule anything,
// themselves included, while they run: removals are deferred, and a callback scheduled during a
// step first fires on the next step.
//
// Cost: scheduling, unscheduling and pausing are constant time per call (a target keeps its own
// short list); dead timers are swept in one pass per step, or sooner when they outnumber the
// live ones.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/PauseCount.h"

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // `target` is an opaque owner key (a node); its callbacks can be paused and removed together.
    // `paused` applies to the target when it has no callbacks yet.
    void schedule(const void* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    void unscheduleAll(const void* target);
    void unscheduleEverything();
    bool isScheduled(const void* target, const std::string& key) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Scales every dt passed to callbacks (1 = real time).
    void setTimeScale(float scale) { m_timeScale = scale; }
    float timeScale() const { return m_timeScale; }

    void update(float dt);
    std::size_t callbackCount() const;

private:
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        double interval;
        double elapsed;
        double delay;
        unsigned repeat;  // further calls after the next one; kRepeatForever for endless
        bool useDelay;
        bool dead = false;
        bool fresh = true;  // added during the current step
    };
    struct TargetState {
        bool paused = false;
        std::vector<Timer*> timers;  // the live ones, few per target
    };

    Timer* find(const void* target, const std::string& key) const;
    // Marks a timer dead and takes it off its target's list; the slot goes at the next sweep.
    void retire(Timer& timer);
    // The same for timers already taken off their targets' lists.
    void retireAll(const std::vector<Timer*>& timers);
    void sweepIfIdle();
    void sweep();

    std::vector<std::unique_ptr<Timer>> m_timers;  // in scheduling order, dead ones until a sweep
    std::unordered_map<const void*, TargetState> m_targets;
    PauseCount m_paused;  // of the targets in m_targets
    std::size_t m_deadCount = 0;
    float m_timeScale = 1.0f;
    bool m_updating = false;
};

}  // namespace engine
