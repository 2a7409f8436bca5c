#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Frame steps are 1/60 s in float; comparing with a tolerance keeps "every 0.05 s" at exactly
// three steps however the float sums round.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) {
    for (Timer& t : m_timers) {
        if (!t.dead && t.target == target && t.key == key) {
            return &t;
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->find(target, key);
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (!m_targets.contains(target)) {
        m_targets[target].paused = paused;
    }
    if (Timer* existing = find(target, key)) {
        existing->interval = std::max(0.0f, interval);
        existing->callback = std::move(callback);
        return;
    }
    Timer t{target,     key,  std::move(callback), std::max(0.0f, interval), 0.0, delay, repeat,
            delay > 0.0f, false, m_updating, m_nextOrder++};
    m_timers.push_back(std::move(t));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* t = find(target, key)) {
        t->dead = true;
        t->callback = nullptr;
    }
    purgeDead();
}

void Scheduler::unscheduleAll(const void* target) {
    for (Timer& t : m_timers) {
        if (t.target == target) {
            t.dead = true;
            t.callback = nullptr;
        }
    }
    m_targets.erase(target);
    purgeDead();
}

void Scheduler::unscheduleEverything() {
    for (Timer& t : m_timers) {
        t.dead = true;
        t.callback = nullptr;
    }
    m_targets.clear();
    purgeDead();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::pauseTarget(const void* target) { m_targets[target].paused = true; }
void Scheduler::resumeTarget(const void* target) { m_targets[target].paused = false; }

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.paused;
}

std::size_t Scheduler::callbackCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return !t.dead; }));
}

void Scheduler::purgeDead() {
    if (m_updating) {
        return;  // the step in progress sweeps when it ends
    }
    std::erase_if(m_timers, [](const Timer& t) { return t.dead; });
}

void Scheduler::update(float rawDt) {
    const double dt = static_cast<double>(rawDt) * m_timeScale;
    m_updating = true;
    for (Timer& t : m_timers) {
        t.fresh = false;
    }
    // Index walk: callbacks may append timers (which wait for the next step) and mark any timer
    // dead; the vector may grow, so no references are held across a callback.
    const std::size_t count = m_timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_timers[i].dead || m_timers[i].fresh || isTargetPaused(m_timers[i].target)) {
            continue;
        }
        m_timers[i].elapsed += dt;
        if (m_timers[i].useDelay) {
            if (m_timers[i].elapsed + kTimeEpsilon < m_timers[i].delay) {
                continue;
            }
            m_timers[i].useDelay = false;
        } else if (m_timers[i].elapsed + kTimeEpsilon < m_timers[i].interval) {
            continue;
        }
        const float firedElapsed = static_cast<float>(m_timers[i].elapsed);
        m_timers[i].elapsed = 0.0;
        bool last = false;
        if (m_timers[i].repeat != kRepeatForever) {
            if (m_timers[i].repeat == 0) {
                last = true;
            } else {
                --m_timers[i].repeat;
            }
        }
        Callback callback = m_timers[i].callback;  // the timer may be unscheduled inside
        if (last) {
            m_timers[i].dead = true;
            m_timers[i].callback = nullptr;
        }
        if (callback) {
            callback(firedElapsed);
        }
    }
    m_updating = false;
    purgeDead();
}

}  // namespace engine
