#pragma once
#include "foundation/HookSlot.h"

#include <cstdint>
#include <string_view>

// The onboarding screen tracking of the analytics integration, which the end of
// the tutorial switches on for the screens after the game-over and front screens,
// and which hears the name of every screen and popup shown (recorded only while the
// tracking is on). Installed by analytics (Onboarding::OnboardingTracking).
class IOnboardingTracking {
public:
    enum class ScreenType : int32_t { Gameover = 0, FrontScreen = 1 };

    virtual ~IOnboardingTracking() = default;
    virtual void EnableOnboardingTracking(ScreenType screenType) = 0;
    virtual void LogScreenFlow(std::string_view screenName) = 0;
};

using OnboardingTracking = HookSlot<IOnboardingTracking>;
