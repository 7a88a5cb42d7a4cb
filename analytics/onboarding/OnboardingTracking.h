#pragma once
#include "game/hooks/OnboardingTracking.h"

#include <string>
#include <string_view>
#include <vector>

// Which screens a new player opens after the front screen and after the game-over
// screen, once per install after the tutorial: each flow collects its starting
// screen and the next five, then goes to the outside analytics service as one event
// and switches itself off for good (at a quit, a flow of at least two screens goes
// as it is). The switches live in the preference store, under keys crossed with
// respect to their names, which stored switches depend on. Main thread only.
namespace Onboarding {

class OnboardingTracking final : public IOnboardingTracking {
public:
    static constexpr const char* PLAYER_PREF_ONBOARDING_GAMEOVER_LOG_KEY = "ShouldLogFrontScreenFlow";
    static constexpr const char* PLAYER_PREF_ONBOARDING_FRONTSCREEN_LOG_KEY = "ShouldLogGameoverScreenFlow";
    static constexpr size_t LOG_LIMIT = 6;

    void EnableOnboardingTracking(ScreenType screenType) override;
    void LogScreenFlow(std::string_view screenName) override;

    static bool IsTrackingActive();
    static bool IsTrackingActiveFor(ScreenType screenType);
    static void DisableOnboardingTracking(ScreenType screenType);
    static void QueueOnboardingEvents(std::string_view screenName);
    static void DispatchQueuedEventsIfNeeded(ScreenType screenType);
    static bool LogLimitReached(ScreenType screenType);
    static void DispatchEvents(ScreenType screenType);
    // At the application's quit: the flows still on go as far as they got. A flow
    // sent earlier is not sent again.
    static void OnApplicationQuit();
    static void ResetForTests();
};

} // namespace Onboarding
