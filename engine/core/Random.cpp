#include "engine/core/Random.h"

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kStream = 1442695040888963407ULL;
}  // namespace

Random::Random(uint64_t seed) {
    this->seed(seed);
}

void Random::seed(uint64_t seed) {
    // The PCG reference seeding: step once from zero, add the seed, step again.
    m_state = 0;
    m_increment = kStream | 1ULL;
    nextBits();
    m_state += seed;
    nextBits();
}

uint32_t Random::nextBits() {
    const uint64_t old = m_state;
    m_state = old * kMultiplier + m_increment;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<uint32_t>(old >> 59U);
    return (xorshifted >> rotation) | (xorshifted << ((32U - rotation) & 31U));
}

int Random::next() {
    return static_cast<int>(nextBits() >> 1U);
}

int Random::nextBelow(int n) {
    if (n <= 0) {
        return 0;
    }
    return next() % n;
}

float Random::nextFloat() {
    // 24 bits fill a float's mantissa exactly, so the result is never rounded up to 1.
    return static_cast<float>(nextBits() >> 8U) * (1.0f / 16777216.0f);
}

Random& Random::shared() {
    static Random random;
    return random;
}

}  // namespace engine
