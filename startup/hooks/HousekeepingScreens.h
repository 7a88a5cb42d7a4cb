#pragma once
#include "engine/loop/Event.h"
#include "foundation/HookSlot.h"

#include <cstdint>
#include <string>

// What the housekeeping and the memory-warning handler ask of the screen controller:
// queue the social-login payout popup, whether the controller exists yet, the number of cached screens and popups, the
// top screen's name and the screen-change notice; and whether an automated run is
// going on (the automation controller). Installed by the UI framework's screen
// controller (ui/framework/); until then no screen is shown.
class IHousekeepingScreens {
public:
    virtual ~IHousekeepingScreens() = default;
    virtual void QueueFacebookPayoutPopup() = 0;
    // The controller is made with the game scene, after the housekeeping starts.
    virtual bool screenControllerExists() const = 0;
    virtual int32_t GetAmountOfCachedScreens() const = 0;
    // Empty when no screen is shown.
    virtual std::string topScreenName() const = 0;
    virtual engine::Event<const std::string&>& OnChangedScreen() = 0;
    virtual bool automationRunning() const = 0;
};

using HousekeepingScreens = HookSlot<IHousekeepingScreens>;
