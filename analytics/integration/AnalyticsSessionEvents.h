#pragma once
#include "analytics/integration/AnalyticsEventGate.h"
#include "analytics/integration/SessionTracker.h"

#include <cstdint>
#include <optional>

// The analytics integration's sessions and its leaving and returning to the app: it
// numbers sessions and their events for the event model, posts a session's start,
// and reports a leave late, backdated to when focus went (kept in the preferences
// meanwhile), with the return after it. A return to a run goes on in its session.
// Part of AnalyticsIntegration; main thread only.
namespace VARNOK::Components::Analytics::Integration {

class AnalyticsSessionEvents {
public:
    static constexpr int64_t ForegroundChangeThresholdMsTicks = 2000;

    explicit AnalyticsSessionEvents(AnalyticsEventGate& gate) : _gate(gate) {}
    AnalyticsSessionEvents(const AnalyticsSessionEvents&) = delete;
    AnalyticsSessionEvents& operator=(const AnalyticsSessionEvents&) = delete;

    // The first call's time-out holds from then on.
    void EnsureTracker(int32_t sessionTimeoutSeconds) {
        if (!_tracker) _tracker.emplace(sessionTimeoutSeconds);
    }
    bool HasTracker() const { return _tracker.has_value(); }
    void RegisterLastActive() { _tracker->RegisterLastActiveMsTicks(); }

    int32_t GetIncrementedSessionID();
    int32_t GetSessionID() const;
    int32_t GetSessionDelta() const;
    int32_t GetIncrementedSessionEventNumber();

    void PostSessionStartedEvent(bool ignoreSampleCheck);
    // `count` session starts carrying the high score and balances as they are now.
    void PostFakeSessionStarts(int32_t count);
    // On a return to the app: the late leave, a new session after the time-out, the return.
    void PostSessionAndForegroundEvents();
    void PostLeavesForegroundEvent(bool skipTimeThresholdCheck);
    // On losing focus: the leave's time and session delta, for the leave event posted later.
    void StoreLeaveTime();

    static bool IsGameInRun();

private:
    AnalyticsEventGate& _gate;
    std::optional<SessionTracker> _tracker;
    int64_t _msTicksAtCurrentSessionStart = 0;
};

} // namespace VARNOK::Components::Analytics::Integration
