#pragma once
#include <cstdint>

// Frame time as the frame loop sets it. Scaled values stop at time scale 0;
// unscaled and real values go on.
namespace engine {

class Time {
public:
    static float deltaTime();         // scaled; the fixed step inside FixedUpdate
    static float unscaledDeltaTime(); // capped by maximumDeltaTime
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeSinceLevelLoad();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale); // negative values become 0
    // Above 0, every frame advances time by exactly 1 / rate seconds however long it
    // really takes (for recording frame sequences); 0 is real time.
    static int32_t captureFramerate();
    static void SetCaptureFramerate(int32_t rate); // negative values become 0
    static int32_t frameCount();
    static bool inFixedTimeStep();
};

} // namespace engine
