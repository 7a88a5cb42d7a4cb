#pragma once
#include "platform/QualitySettingsManager.h"

// The mode for recording promotional video (no pickups, an invincible character,
// effects without music, a far camera), kept in the preference store. It can be
// switched only while the game is not running: a running game logs and keeps it.
namespace DevTools {

class DemoVideoModeManager {
public:
    static constexpr const char* DEMO_VIDEO_MODE_IS_ENABLED = "DEMO_VIDEO_MODE_IS_ENABLED";

    // The preference holds 1; an absent key reads as off.
    static bool IsEnabled();
    static void SetIsEnabled(bool value);
    // Writes the current value again, re-applying its quality type.
    static void RefreshIsEnabled();
    // The quality type the mode asks for.
    static VARNOK::Orvane::Managers::QualityType QualityTypeFor(bool enabled);
};

} // namespace DevTools
