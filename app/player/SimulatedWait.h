#pragma once
#include "engine/loop/Time.h"

#include <cstdint>

// How long the automated player has waited for something, in simulated seconds: the
// engine's unscaled frame times of the frames it waited in, so the same frames give
// the same answer however fast they run on the wall clock, and a wait goes on at
// time scale 0 (the pause screen). Only the frames in which the player counts the
// wait are in it: those it spent on something else (a celebration, a network
// exchange with its own time-out) are not.
class SimulatedWait {
public:
    // Nothing waited yet.
    void Reset() {
        m_seconds = 0;
        m_frame = -1;
    }
    // Counts this frame into the wait, once however often it is called in the frame;
    // the seconds waited so far.
    double Tick() {
        const int32_t frame = engine::Time::frameCount();
        if (frame != m_frame) {
            m_frame = frame;
            m_seconds += engine::Time::unscaledDeltaTime();
        }
        return m_seconds;
    }
    double seconds() const { return m_seconds; }

private:
    double m_seconds = 0;
    int32_t m_frame = -1;
};
