#pragma once
// The game's source of randomness: a small seedable generator (PCG32) that gives the same
// sequence on every machine for a given seed, so replays and tests are exact.

#include <cstdint>

namespace engine {

class Random {
public:
    static constexpr uint64_t kDefaultSeed = 20261223;
    static constexpr int kMax = 2147483647;

    explicit Random(uint64_t seed = kDefaultSeed);

    // Restarts the sequence; the same seed always yields the same numbers.
    void seed(uint64_t seed);

    // A uniform integer in 0..kMax.
    int next();
    // next() % n for n > 0 (the game's `rand() % n` idiom); 0 when n <= 0.
    int nextBelow(int n);
    // A uniform float in [0, 1).
    float nextFloat();

    // The one source the game draws from. Tests reseed it to make a run repeatable.
    static Random& shared();

private:
    uint32_t nextBits();

    uint64_t m_state = 0;
    uint64_t m_increment = 0;
};

}  // namespace engine
