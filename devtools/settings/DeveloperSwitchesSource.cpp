/*
 * Answers questions about developer switches by asking DebugSettings, the demo mode preference or
 * a global flag at the moment of the call.
 */
#include "devtools/settings/DeveloperSwitchesSource.h"

#include "devtools/settings/DebugSettings.h"
#include "devtools/settings/DemoVideoModeManager.h"
#include "startup/records/Globals.h"

namespace DevTools {

bool DeveloperSwitchesSource::IsAllowed() const {
    return DebugSettings::IsAllowed();
}

// Asked only where allowed, so the settings never refuse here.
bool DeveloperSwitchesSource::CharacterInvincible() const {
    return DebugSettings::IsAllowed() && DebugSettings::CharacterInvincible();
}

// The global flag decides alone, without asking IsAllowed.
bool DeveloperSwitchesSource::DisableHoverboard() const {
    return Globals::DEBUG_DISABLE_HOVERBOARD;
}

bool DeveloperSwitchesSource::DemoVideoModeEnabled() const {
    return DemoVideoModeManager::IsEnabled();
}

bool DeveloperSwitchesSource::MysteryPowerupAlwaysHoverboard() const {
    return Globals::DEBUG_IS_HOVERBOARD_ALWAYS_REWARDED_FOR_MYSERY_POWERUP;
}

// The left side is tested first, so a build that refuses debug settings reads as off instead of
// throwing.
bool DeveloperSwitchesSource::UnlockedSceneCamera() const {
    return DebugSettings::IsAllowed() && DebugSettings::UnlockedSceneCamera();
}

} // namespace DevTools
