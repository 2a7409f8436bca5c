/*
 * Turns elapsed real time into whole fixed steps, carrying the unspent remainder in m_accumulator
 * from one pass to the next.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(double stepSeconds, int maxStepsPerPass)
    : m_step(stepSeconds), m_maxSteps(std::max(1, maxStepsPerPass)) {}

int FramePacer::advance(double elapsedSeconds) {
    m_accumulator += std::max(0.0, elapsedSeconds);
    int steps = 0;
    while (m_accumulator >= m_step && steps < m_maxSteps) {
        m_accumulator -= m_step;
        ++steps;
    }
    // With a 0.25 s step and a cap of 2, a 1.0 s pass leaves 0.5 s here, which is discarded.
    if (m_accumulator >= m_step)
        m_accumulator = 0.0;
    return steps;
}

double FramePacer::untilNextStep() const {
    return std::max(0.0, m_step - m_accumulator);
}

}  // namespace engine
