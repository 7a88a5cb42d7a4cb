#pragma once
#include "foundation/Event.h"
#include "ui/framework/controller/ScreenControllerSlots.h"

#include <string_view>

// The game as the automation runner drives it: the screen controller's answers,
// with the revive offer's price from the in-run screens' rules and the error
// slide-ins, which no interface shows yet, raised for whoever shows them.
// Installed in AutomationGame at start-up.
class AutomatedGame final : public ScreenControllerAutomationGame {
public:
    static inline Event<std::string_view> onErrorMessageSlidein;

    int32_t KeysToRevive() const override;
    void QueueErrorMessageSlidein(std::string_view textKey) override;
};
