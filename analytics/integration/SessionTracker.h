#pragma once
#include <cstdint>

// When a return to the game starts a new analytics session: more than the session
// time-out since the app was last active, on the pipeline's millisecond uptime clock.
namespace VARNOK::Components::Analytics::Integration {

class SessionTracker {
public:
    explicit SessionTracker(int32_t sessionTimeoutSeconds);

    void RegisterLastActiveMsTicks();
    int64_t GetMSTicksSinceLastActive() const;
    // Registers now as last active; true when `msTicksSinceLastActive` is over the time-out.
    bool ShouldStartNewSession(int64_t msTicksSinceLastActive);
    bool ShouldStartNewSession() { return ShouldStartNewSession(GetMSTicksSinceLastActive()); }

private:
    int32_t _sessionTimeoutSeconds;
    int64_t _msTicksWhenLastActive = -1;
};

} // namespace VARNOK::Components::Analytics::Integration
