#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

// Real time and the real frame delta for code that polls them. The delta is clamped
// to 0..1 second, so the first frame after a stall or a suspension counts as one
// second at most. The tracker object is made on first use. Main thread.
class RealTimeTracker : public engine::Behaviour {
public:
    // Real seconds since start-up at the last frame.
    static float time();
    // Real seconds of the last frame, clamped to 0..1.
    static float deltaTime();

    void Update() override;

private:
    static RealTimeTracker* Instance();

    static inline engine::Ref<RealTimeTracker> mInst;
    float mRealTime = 0;
    float mRealDelta = 0;
};
