/*
 * Turns a quality type into a level name, finds that name in the engine's list and applies its
 * position there as the level. Listeners are called last, so they run after the engine has been
 * switched.
 */
#include "platform/QualitySettingsManager.h"

#include "engine/rendering/QualitySettings.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"

#include <string>
#include <vector>

namespace VARNOK::Orvane::Managers {

void QualitySettingsManager::SubclassInitialize() {
    using VARNOK::Common::Utilities::HierarchyPathType;
    using VARNOK::Common::Utilities::HierarchyUtility;
    HierarchyUtility::ReparentByHierarchyPathType(transform(), HierarchyPathType::DynamicManagers, false);
}

void QualitySettingsManager::SetQualityType(::VARNOK::Orvane::Managers::QualityType qualityType) {
    // Any value other than DemoVideoMode selects the ordinary level.
    SetQualityLevelByName(qualityType == QualityType::DemoVideoMode ? _QUALITY_LEVEL_NAME_DEMO_VIDEO_MODE
                                                                    : _QUALITY_LEVEL_NAME_GOOD);
    OnQualityTypeChanged.Invoke(this, QualityTypeChangedEventArgs(qualityType));
}

void QualitySettingsManager::SetQualityLevelByName(const char* qualityLevelName) {
    const std::vector<std::string>& names = engine::QualitySettings::names();
    for (size_t i = 0; i < names.size(); ++i) {
        // The match is exact, including case, and the first one wins; with the names Low, Good the
        // name Good gives level 1.
        if (names[i] == qualityLevelName) {
            engine::QualitySettings::SetQualityLevel(static_cast<int32_t>(i), true);
            return;
        }
    }
    SDebug::LogError(std::string("No qualityLevelInt available for qualityLevelName: ") + qualityLevelName);
}

} // namespace VARNOK::Orvane::Managers
