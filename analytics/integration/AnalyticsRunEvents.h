#pragma once
#include "analytics/integration/AnalyticsEventGate.h"
#include "analytics/integration/PerformanceTracker.h"
#include "foundation/Event.h"

#include <cstdint>
#include <memory>
#include <vector>

// The analytics integration's run and mission events: it numbers the games of a
// session, knows whether a run is under way, reports starts, continues, deaths and
// run summaries with the frame rate, and the missions completed and skipped. Game
// events wait until the integration is ready for them. Part of AnalyticsIntegration;
// main thread only.
namespace VARNOK::Components::Analytics::Integration {

class AnalyticsRunEvents {
public:
    AnalyticsRunEvents(AnalyticsEventGate& gate, const bool& readyToPostGameEvents)
        : _gate(gate), _readyToPostGameEvents(readyToPostGameEvents) {}
    AnalyticsRunEvents(const AnalyticsRunEvents&) = delete;
    AnalyticsRunEvents& operator=(const AnalyticsRunEvents&) = delete;

    // The game hooks, appended to `handlers` (which holds them) in a fixed order.
    void SubscribeHooks(std::vector<Connection>& handlers);
    // The frame rate is tracked from the first call on.
    void StartPerformanceTracking(float maxFrameTimeSampleRangeMs);

    // The game's number in its session, from 0.
    int32_t GameIdInSession() const { return _lastGameIdInSession; }
    bool RunInProgress() const { return _isRunInProgress; }
    // The mission skip bought with keys, reported with the mission's completion.
    void SetMissionSkipPurchaseId(int64_t purchaseId) { _cachedMissionSkipPurchaseId = purchaseId; }

private:
    void OnGameStarted();
    void OnRunStarted(bool wasPlayerRevived, bool revivedWithAds, bool adsWasAvailable, bool adsFailed);
    void OnPlayerDied(bool wasPlayerAutoRevived);
    void OnGameEnded();
    void OnMissionComplete(int32_t missionIndex);
    void OnMissionSkipped(bool skippedWithVideo, int32_t missionIndex);
    void LogRunSummary();

    AnalyticsEventGate& _gate;
    const bool& _readyToPostGameEvents;
    int32_t _lastSession = -1;
    int32_t _lastGameIdInSession = 0;
    bool _isRunInProgress = false;
    std::unique_ptr<IPerformanceTracker> _performanceProvider;
    int64_t _cachedMissionSkipPurchaseId = -1;
};

} // namespace VARNOK::Components::Analytics::Integration
