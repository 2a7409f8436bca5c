#pragma once
// The number of paused targets, kept beside a map of per-target states that carry a `paused`
// flag (the scheduler's and the action manager's). Whether a target is paused is asked for every
// callback and every action of every step; with the count, that costs no lookup while no target
// is paused.

#include <cstddef>

namespace engine {

class PauseCount {
public:
    // Sets the flag of a target's state, counting the change.
    template <typename State>
    void set(State& state, bool paused) {
        if (state.paused != paused)
            paused ? ++m_count : --m_count;
        state.paused = paused;
    }
    // A target's state is about to leave the map.
    template <typename State>
    void forget(const State& state) {
        if (state.paused)
            --m_count;
    }
    // The map is emptied.
    void reset() { m_count = 0; }

    template <typename Map, typename Key>
    bool isPaused(const Map& targets, const Key& target) const {
        if (m_count == 0)
            return false;
        auto it = targets.find(target);
        return it != targets.end() && it->second.paused;
    }

private:
    std::size_t m_count = 0;
};

}  // namespace engine
