#pragma once

// The developer popup's ad switch: while it is on, every caching pass of the ad
// controller caches every slot again, also those whose provider holds an ad.
namespace DevTools {

class DebugSettingsPopup {
public:
    static bool forceRefreshAdSystem();
    static void SetForceRefreshAdSystem(bool value);
};

} // namespace DevTools
