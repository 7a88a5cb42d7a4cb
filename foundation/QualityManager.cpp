/*
 * Decides which optional visual features the running device may show. Set-up picks one support
 * table for the current platform and initializes it; later queries go through the manager to that
 * table. The Android, iPhone and WSA tables answer in two steps, from feature to category and from
 * category to a flag that is set when the device reports high performance. The manager's set-up
 * has to run before its queries, because without a table it supports nothing except the None
 * feature.
 */
#include "foundation/QualityManager.h"

#include "foundation/SDebug.h"
#include "platform/DeviceInfo.h"

#include <algorithm>

namespace VARNOK::Common::Visuals {

namespace {

// The engine numbers its platforms as component engines do; these are the ones
// with a quality table besides Android and iPhone.
constexpr int32_t kOSXEditor = 0;
constexpr int32_t kWindowsEditor = 7;
constexpr int32_t kWSAPlayerX86 = 18;
constexpr int32_t kWSAPlayerX64 = 19;
constexpr int32_t kWSAPlayerARM = 20;

// Used for the error text only. A platform without a case here appears as its number, so value 7
// gives "7".
std::string PlatformName(engine::RuntimePlatform platform) {
    switch (platform) {
    case engine::RuntimePlatform::Android:
        return "Android";
    case engine::RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    case engine::RuntimePlatform::LinuxPlayer:
        return "LinuxPlayer";
    }
    return std::to_string(static_cast<int32_t>(platform));
}

bool HighPerformanceDevice() {
    return DeviceInfo::IsDeviceCapablePerformance(DeviceInfo::PerformanceLevel::High);
}

// Both maps must have an entry for the answer to be true; a feature without a category, or a
// category without a flag, counts as unsupported. Using find keeps a query from inserting entries.
template <class Category>
bool Lookup(const std::map<QualityFeature, Category>& features, const std::map<Category, bool>& support,
            QualityFeature feature) {
    auto category = features.find(feature);
    if (category == features.end()) return false;
    auto supported = support.find(category->second);
    return supported != support.end() && supported->second;
}

} // namespace

QualityPlatformSupportAndroid::QualityPlatformSupportAndroid() {
    _qualityFeatureCategory[QualityFeature::EnvironmentFX] = AndroidQualityCategory::HighPerformanceDevice;
}

// Writes the flag only on a capable device; otherwise the category is left as it was, and a
// missing entry reads as false in Lookup.
void QualityPlatformSupportAndroid::Initialize() {
    if (HighPerformanceDevice()) _qualityCategorySupport[AndroidQualityCategory::HighPerformanceDevice] = true;
}

bool QualityPlatformSupportAndroid::IsSupported(QualityFeature feature) {
    return Lookup(_qualityFeatureCategory, _qualityCategorySupport, feature);
}

QualityPlatformSupportIOS::QualityPlatformSupportIOS() {
    _qualityFeatureCategory[QualityFeature::EnvironmentFX] = IPhoneQualityCategory::HighPerformanceDevice;
}

void QualityPlatformSupportIOS::Initialize() {
    // IsSupported calls this on each query, so the guard limits the device check to the first
    // call.
    if (_isInitialized) return;
    _isInitialized = true;
    if (HighPerformanceDevice()) _qualityCategorySupport[IPhoneQualityCategory::HighPerformanceDevice] = true;
}

bool QualityPlatformSupportIOS::IsSupported(QualityFeature feature) {
    Initialize();
    return Lookup(_qualityFeatureCategory, _qualityCategorySupport, feature);
}

QualityPlatformSupportWSA::QualityPlatformSupportWSA() {
    _qualityFeatureCategory[QualityFeature::EnvironmentFX] = WSAQualityCategory::HighPerformanceDevice;
}

void QualityPlatformSupportWSA::Initialize() {
    if (HighPerformanceDevice()) _qualityCategorySupport[WSAQualityCategory::HighPerformanceDevice] = true;
}

bool QualityPlatformSupportWSA::IsSupported(QualityFeature feature) {
    return Lookup(_qualityFeatureCategory, _qualityCategorySupport, feature);
}

// Skips the category maps: every feature gets the same answer, asked of the device on each call.
bool QualityPlatformSupportEditor::IsSupported(QualityFeature) {
    return HighPerformanceDevice();
}

std::unique_ptr<IQualityPlatformSupport> QualityManager::CreatePlatformSupport(engine::RuntimePlatform platform) {
    // Switching on the integer lets the local platform constants stand beside the engine's
    // enumerators as case labels.
    switch (static_cast<int32_t>(platform)) {
    case static_cast<int32_t>(engine::RuntimePlatform::Android):
        return std::make_unique<QualityPlatformSupportAndroid>();
    case static_cast<int32_t>(engine::RuntimePlatform::IPhonePlayer):
        return std::make_unique<QualityPlatformSupportIOS>();
    case kWSAPlayerX86:
    case kWSAPlayerX64:
    case kWSAPlayerARM:
        return std::make_unique<QualityPlatformSupportWSA>();
    case kOSXEditor:
    case kWindowsEditor:
        return std::make_unique<QualityPlatformSupportEditor>();
    default:
        // LinuxPlayer, for example, ends here: the error is logged and the null result leaves the
        // manager without a table.
        SDebug::LogError("Undefined platform quality settings for " + PlatformName(platform));
        return nullptr;
    }
}

void QualityManager::SubclassInitialize() {
    _platformSupport = CreatePlatformSupport(engine::Application::platform());
    if (_platformSupport) _platformSupport->Initialize();
}

bool QualityManager::IsSupported(QualityFeature feature) {
    // Answered before the table is consulted, so None is supported even when the platform has no
    // table.
    if (feature == QualityFeature::None) return true;
    // Without a table nothing optional is shown.
    return _platformSupport && _platformSupport->IsSupported(feature);
}

// Checks only whether the feature is listed for prewarming; it doesn't ask whether the platform
// supports it.
bool QualityManager::PrewarmParticleSystems(QualityFeature feature) const {
    return std::find(_prewarmParticleSystems.begin(), _prewarmParticleSystems.end(), feature) !=
           _prewarmParticleSystems.end();
}

} // namespace VARNOK::Common::Visuals
