/*
 * Flips the ad controller's static force-refresh flag and shows its state. The popup keeps no
 * copy, so the label is redrawn on Show and after each toggle.
 */
#include "devtools/ads/DebugSettingsPopup.h"

#include "ads/core/AdController.h"
#include "engine/ui/widgets/Label.h"

namespace DevTools {

bool DebugSettingsPopup::forceRefreshAdSystem() {
    return Tessal::Common::Ads::AdController::forceRefreshAdSystem;
}

void DebugSettingsPopup::SetForceRefreshAdSystem(bool value) {
    Tessal::Common::Ads::AdController::forceRefreshAdSystem = value;
}

ENGINE_REMAP_REFERENCES(DebugSettingsPopup, UIPopup)

void DebugSettingsPopup::Show() {
    RefreshLabel();
}

void DebugSettingsPopup::ToggleForceRefreshAdSystem() {
    SetForceRefreshAdSystem(!forceRefreshAdSystem());
    RefreshLabel();
}

// Without a label the toggle still works and only the text is skipped.
void DebugSettingsPopup::RefreshLabel() {
    if (engine::ui::Label* label = _forceRefreshAdSystemLabel.get())
        label->SetText(std::string("Force refresh ads: ") + (forceRefreshAdSystem() ? "On" : "Off"));
}

} // namespace DevTools
