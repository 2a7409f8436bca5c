#pragma once
// Paces the desktop loop: real time in, fixed steps out, and how long to sleep when none is due.
//
// The window presents once per pass that ran a step, so a pass without a step must sleep instead
// of drawing the same picture again; with vsync the present itself waits for the display and the
// sleep is usually zero.

namespace engine {

class FramePacer {
public:
    FramePacer(double stepSeconds, int maxStepsPerPass);

    // Adds the real time since the previous pass and returns how many fixed steps are due now.
    // After a stall longer than maxStepsPerPass steps the rest of the backlog is dropped: the
    // game slows down rather than jumping ahead.
    int advance(double elapsedSeconds);
    // Seconds until the next step falls due.
    double untilNextStep() const;

private:
    double m_step;
    int m_maxSteps;
    double m_accumulator = 0.0;
};

}  // namespace engine
