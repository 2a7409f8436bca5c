#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Frame steps are 1/60 s in float; comparing with a tolerance keeps "every 0.05 s" at exactly
// three steps however the float sums round.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

Scheduler::Timer* Scheduler::find(const void* target, const std::string& key) const {
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return nullptr;
    for (Timer* t : it->second.timers) {
        if (t->key == key)
            return t;
    }
    return nullptr;
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback,
                         float interval, unsigned repeat, float delay, bool paused) {
    auto [it, added] = m_targets.try_emplace(target);
    if (added)
        m_paused.set(it->second, paused);
    if (Timer* existing = find(target, key)) {
        existing->interval = std::max(0.0f, interval);
        existing->callback = std::move(callback);
        return;
    }
    auto timer =
        std::make_unique<Timer>(Timer{target, key, std::move(callback), std::max(0.0f, interval),
                                      0.0, delay, repeat, delay > 0.0f, false, m_updating});
    it->second.timers.push_back(timer.get());
    m_timers.push_back(std::move(timer));
}

void Scheduler::retire(Timer& timer) {
    timer.dead = true;
    ++m_deadCount;
    if (auto it = m_targets.find(timer.target); it != m_targets.end()) {
        std::erase(it->second.timers, &timer);
    }
    // The callback may own objects whose destruction unschedules more: it goes last.
    Callback gone = std::move(timer.callback);
    timer.callback = nullptr;
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* t = find(target, key)) {
        retire(*t);
        sweepIfIdle();
    }
}

void Scheduler::unscheduleAll(const void* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return;
    std::vector<Timer*> timers = std::move(it->second.timers);
    m_paused.forget(it->second);
    m_targets.erase(it);
    retireAll(timers);
}

void Scheduler::unscheduleEverything() {
    m_targets.clear();
    m_paused.reset();
    std::vector<Timer*> timers;
    for (auto& t : m_timers) {
        if (!t->dead)
            timers.push_back(t.get());
    }
    retireAll(timers);
}

void Scheduler::retireAll(const std::vector<Timer*>& timers) {
    std::vector<Callback> gone;
    gone.reserve(timers.size());
    for (Timer* t : timers) {
        t->dead = true;
        ++m_deadCount;
        gone.push_back(std::move(t->callback));
        t->callback = nullptr;
    }
    // Callbacks may own objects whose destruction unschedules more: they go last.
    gone.clear();
    sweepIfIdle();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
    m_paused.set(m_targets[target], true);
}
void Scheduler::resumeTarget(const void* target) {
    m_paused.set(m_targets[target], false);
}

// Asked for every callback of every step: with nothing paused, no lookup.
bool Scheduler::isTargetPaused(const void* target) const {
    return m_paused.isPaused(m_targets, target);
}

std::size_t Scheduler::callbackCount() const {
    return m_timers.size() - m_deadCount;
}

void Scheduler::sweepIfIdle() {
    // Outside a step the dead are swept only once they outnumber the living, which keeps a long
    // run of unschedules linear.
    if (!m_updating && m_deadCount > m_timers.size() / 2)
        sweep();
}

void Scheduler::sweep() {
    std::erase_if(m_timers, [](const std::unique_ptr<Timer>& t) { return t->dead; });
    m_deadCount = 0;
}

void Scheduler::update(float rawDt) {
    const double dt = static_cast<double>(rawDt) * m_timeScale;
    m_updating = true;
    for (auto& t : m_timers) {
        t->fresh = false;
    }
    // Index walk: callbacks may append timers (which wait for the next step) and mark any timer
    // dead; the vector may grow, so no references are held across a callback.
    const std::size_t count = m_timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_timers[i]->dead || m_timers[i]->fresh || isTargetPaused(m_timers[i]->target)) {
            continue;
        }
        m_timers[i]->elapsed += dt;
        if (m_timers[i]->useDelay) {
            if (m_timers[i]->elapsed + kTimeEpsilon < m_timers[i]->delay) {
                continue;
            }
            m_timers[i]->useDelay = false;
        } else if (m_timers[i]->elapsed + kTimeEpsilon < m_timers[i]->interval) {
            continue;
        }
        const float firedElapsed = static_cast<float>(m_timers[i]->elapsed);
        m_timers[i]->elapsed = 0.0;
        bool last = false;
        if (m_timers[i]->repeat != kRepeatForever) {
            if (m_timers[i]->repeat == 0) {
                last = true;
            } else {
                --m_timers[i]->repeat;
            }
        }
        Callback callback = m_timers[i]->callback;  // the timer may be unscheduled inside
        if (last) {
            retire(*m_timers[i]);
        }
        if (callback) {
            callback(firedElapsed);
        }
    }
    m_updating = false;
    if (m_deadCount > 0)
        sweep();
}

}  // namespace engine
