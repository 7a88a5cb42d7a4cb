#include "analytics/integration/SessionTracker.h"

#include "analytics/pipeline/AnalyticsManager.h"

namespace VARNOK::Components::Analytics::Integration {

SessionTracker::SessionTracker(int32_t sessionTimeoutSeconds)
    : _sessionTimeoutSeconds(sessionTimeoutSeconds),
      _msTicksWhenLastActive(AnalyticsManager::GetMsTicksSinceDeviceStartup()) {}

void SessionTracker::RegisterLastActiveMsTicks() {
    _msTicksWhenLastActive = AnalyticsManager::GetMsTicksSinceDeviceStartup();
}

int64_t SessionTracker::GetMSTicksSinceLastActive() const {
    return AnalyticsManager::GetMsTicksSinceDeviceStartup() - _msTicksWhenLastActive;
}

bool SessionTracker::ShouldStartNewSession(int64_t msTicksSinceLastActive) {
    RegisterLastActiveMsTicks();
    // In 64 bits: an absurd time-out must not wrap into a short one.
    return msTicksSinceLastActive > int64_t{_sessionTimeoutSeconds} * 1000;
}

} // namespace VARNOK::Components::Analytics::Integration
