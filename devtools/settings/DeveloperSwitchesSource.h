#pragma once
#include "game/hooks/DeveloperSwitches.h"
#include "platform/hooks/DebugSettings.h"

// The developer switches as the run and the hidden tools read them: the debug
// settings' gate and switches, the demo mode and the tester globals.
namespace DevTools {

class DeveloperSwitchesSource final : public IDeveloperSwitches, public IDebugSettings {
public:
    bool IsAllowed() const override;
    bool CharacterInvincible() const override;
    bool DisableHoverboard() const override;
    bool DemoVideoModeEnabled() const override;
    bool MysteryPowerupAlwaysHoverboard() const override;
    bool UnlockedSceneCamera() const override;
};

} // namespace DevTools
