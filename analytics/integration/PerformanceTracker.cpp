#include "analytics/integration/PerformanceTracker.h"

#include "game/run/Game.h"

namespace VARNOK::Components::Analytics::Integration {

PerformanceTracker::PerformanceTracker(float maxFrameTimeSampleRangeMS)
    : _framerateTracker(maxFrameTimeSampleRangeMS *
                            Tessal::Common::Performance::FramerateTracker::MillisecondsToSeconds,
                        MaxFrameTimeSampleCount) {
    _gameStarted = VARNOK::Orvane::Game::OnGameStarted.Subscribe([this] { _framerateTracker.StartTracking(); });
    _gameEnded = VARNOK::Orvane::Game::OnGameEnded.Subscribe([this] { _framerateTracker.EndTracking(); });
}

} // namespace VARNOK::Components::Analytics::Integration
