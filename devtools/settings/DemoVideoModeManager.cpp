/*
 * Keeps the demo video mode as a stored preference and passes the matching quality type to the
 * quality manager.
 */
#include "devtools/settings/DemoVideoModeManager.h"

#include "engine/loop/Application.h"
#include "engine/resources/PlayerPrefs.h"
#include "foundation/logging/SDebug.h"

namespace DevTools {

using VARNOK::Orvane::Managers::QualitySettingsManager;
using VARNOK::Orvane::Managers::QualityType;

bool DemoVideoModeManager::IsEnabled() {
    // Only exactly 1 means on; a stored 2 would read as off.
    return engine::PlayerPrefs::GetInt(DEMO_VIDEO_MODE_IS_ENABLED, 0) == 1;
}

QualityType DemoVideoModeManager::QualityTypeFor(bool enabled) {
    return enabled ? QualityType::DemoVideoMode : QualityType::Default;
}

void DemoVideoModeManager::SetIsEnabled(bool value) {
    // Returns before anything is written, so the preference and quality type stay as they were.
    if (engine::Application::isPlaying()) {
        SDebug::LogError("Demo Video Mode can be toggled in edit-mode only.");
        return;
    }
    engine::PlayerPrefs::SetInt(DEMO_VIDEO_MODE_IS_ENABLED, value ? 1 : 0);
    // Without a quality manager the preference is still saved.
    if (QualitySettingsManager* quality = QualitySettingsManager::Instance())
        quality->SetQualityType(QualityTypeFor(value));
}

void DemoVideoModeManager::RefreshIsEnabled() {
    SetIsEnabled(IsEnabled());
}

} // namespace DevTools
