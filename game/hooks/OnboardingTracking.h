#pragma once
#include "foundation/HookSlot.h"

#include <cstdint>

// The onboarding screen tracking of the analytics integration, which the end of
// the tutorial switches on for the screens after the game-over and front screens.
// Installed by the analytics integration (analytics/, not built yet); until then
// nothing is tracked.
class IOnboardingTracking {
public:
    enum class ScreenType : int32_t { Gameover = 0, FrontScreen = 1 };

    virtual ~IOnboardingTracking() = default;
    virtual void EnableOnboardingTracking(ScreenType screenType) = 0;
};

using OnboardingTracking = HookSlot<IOnboardingTracking>;
