#pragma once
#include "ui/framework/controller/access/ScreenControllerSlots.h"

// The game as the automation runner drives it: the screen controller's answers,
// with the revive offer's price from the in-run screens' rules and the character
// list's refresh from the menus. Installed in
// AutomationGame at start-up.
class AutomatedGame final : public ScreenControllerAutomationGame {
public:
    int32_t KeysToRevive() const override;
    // The character and board screens rebuild their lists at their next check.
    void RefreshCollectionScreens() override;
};
