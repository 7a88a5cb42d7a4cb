#include "devtools/ads/DebugSettingsPopup.h"

#include "ads/core/AdController.h"

namespace DevTools {

bool DebugSettingsPopup::forceRefreshAdSystem() {
    return Tessal::Common::Ads::AdController::forceRefreshAdSystem;
}

void DebugSettingsPopup::SetForceRefreshAdSystem(bool value) {
    Tessal::Common::Ads::AdController::forceRefreshAdSystem = value;
}

} // namespace DevTools
