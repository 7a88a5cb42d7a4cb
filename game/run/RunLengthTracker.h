#pragma once
#include "engine/scene/Behaviour.h"
#include "foundation/Event.h"

#include <array>
#include <cstdint>
#include <string>

namespace VARNOK::Orvane {
class Game;
}

// Measures how long each run is really played and at what frame rate: while a run
// is in progress it counts frames and real time, leaving out time in which the run
// is paused, the application is in the background or a video ad shows. When the
// menu is shown it reports the average frame rate, bracketed, with the graphics
// device's name ("InRunAvgFPS") and hands the run length to its subscribers. The
// length and average stay readable until the next run starts. Main thread only.
class RunLengthTracker : public engine::Behaviour {
public:
    static constexpr std::array<int32_t, 11> FpsBrackets{0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60};
    static inline Event<float> onRunEnded;

    static float runLength() { return s_runLength; }
    static float runAverageFps() { return s_runAverageFps; }
    // A new persistent object "FpsCounter" with an initialised tracker.
    static RunLengthTracker* Create();

    void Initialize();
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnRunStarted();
    void OnRunEnded();
    void SubscribeToGame();

    bool _isInitialized = false;
    bool _isInRun = false;
    bool _isGamePaused = false;
    bool _isApplicationPaused = false;
    bool _isShowingVideo = false;
    int32_t _frameCount = 0;
    std::string _gpuName;
    // The run controller whose pause this tracker follows; a new one is followed anew.
    engine::Ref<VARNOK::Orvane::Game> _subscribedGame;

    Connection m_gameStarted, m_menuShown, m_gameAwake, m_pause, m_revive;
    Connection m_videoStart, m_videoFinished, m_videoFailed, m_videoDismissed;

    static inline float s_runLength = 0;
    static inline float s_runAverageFps = 0;
};
