/*
 * Answers whether a feature is supported by going from the manager to a platform table and from
 * there to one performance query shared by the process. SubclassInitialize creates and initialises
 * the table; the Android, iOS and WSA tables store the answer at that point, while the editor
 * table runs the query on each request. To count on a device, a query therefore has to be
 * installed before the manager initialises.
 */
#include "foundation/components/quality/QualityManager.h"

#include "foundation/logging/SDebug.h"

#include <algorithm>

namespace VARNOK::Common::Visuals {

namespace {

std::string PlatformName(engine::RuntimePlatform platform) {
    using engine::RuntimePlatform;
    switch (platform) {
    case RuntimePlatform::OSXEditor:
        return "OSXEditor";
    case RuntimePlatform::WindowsEditor:
        return "WindowsEditor";
    case RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::LinuxPlayer:
        return "LinuxPlayer";
    case RuntimePlatform::WSAPlayerX86:
        return "WSAPlayerX86";
    case RuntimePlatform::WSAPlayerX64:
        return "WSAPlayerX64";
    case RuntimePlatform::WSAPlayerARM:
        return "WSAPlayerARM";
    }
    // Reached by a value without a case above, which then appears in the log as its number.
    return std::to_string(static_cast<int32_t>(platform));
}

// Keeps the query in a function-local static, so it exists on first use, even when it is installed
// before any manager is created.
std::function<bool()>& HighPerformanceQuery() {
    static std::function<bool()> query;
    return query;
}

bool HighPerformanceDevice() {
    return QualityManager::IsHighPerformanceDevice();
}

// Resolves feature to category, then category to support. A gap in either map gives false, so an
// unlisted feature and an undecided category both count as unsupported.
template <class Category>
bool Lookup(const std::map<QualityFeature, Category>& features, const std::map<Category, bool>& support,
            QualityFeature feature) {
    auto category = features.find(feature);
    if (category == features.end()) return false;
    auto supported = support.find(category->second);
    return supported != support.end() && supported->second;
}

// The one feature a device table knows: the environment effects, for the high
// performance devices.
template <class Category>
void MapFeatures(std::map<QualityFeature, Category>& features) {
    features[QualityFeature::EnvironmentFX] = Category::HighPerformanceDevice;
}

// Writes an entry just for a positive answer and leaves the map untouched otherwise; Lookup reads
// the missing entry as false. Running it again can add support but does not withdraw it.
template <class Category>
void DecideSupport(std::map<Category, bool>& support) {
    if (HighPerformanceDevice()) support[Category::HighPerformanceDevice] = true;
}

} // namespace

QualityPlatformSupportAndroid::QualityPlatformSupportAndroid() {
    MapFeatures(_qualityFeatureCategory);
}

// Until this has run, the support map is empty and IsSupported gives false for every feature.
void QualityPlatformSupportAndroid::Initialize() {
    DecideSupport(_qualityCategorySupport);
}

bool QualityPlatformSupportAndroid::IsSupported(QualityFeature feature) {
    return Lookup(_qualityFeatureCategory, _qualityCategorySupport, feature);
}

QualityPlatformSupportIOS::QualityPlatformSupportIOS() {
    MapFeatures(_qualityFeatureCategory);
}

// The flag keeps the first answer: a query installed after the first run no longer changes this
// table.
void QualityPlatformSupportIOS::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    DecideSupport(_qualityCategorySupport);
}

bool QualityPlatformSupportIOS::IsSupported(QualityFeature feature) {
    Initialize();
    return Lookup(_qualityFeatureCategory, _qualityCategorySupport, feature);
}

QualityPlatformSupportWSA::QualityPlatformSupportWSA() {
    MapFeatures(_qualityFeatureCategory);
}

void QualityPlatformSupportWSA::Initialize() {
    DecideSupport(_qualityCategorySupport);
}

bool QualityPlatformSupportWSA::IsSupported(QualityFeature feature) {
    return Lookup(_qualityFeatureCategory, _qualityCategorySupport, feature);
}

// Ignores which feature is asked for; None does not get this far through the manager, which
// answers it first.
bool QualityPlatformSupportEditor::IsSupported(QualityFeature) {
    return HighPerformanceDevice();
}

// Platforms without a case, such as LinuxPlayer, take the default branch: the error names the
// platform and the caller gets null.
std::unique_ptr<IQualityPlatformSupport> QualityManager::CreatePlatformSupport(engine::RuntimePlatform platform) {
    using engine::RuntimePlatform;
    switch (platform) {
    case RuntimePlatform::Android:
        return std::make_unique<QualityPlatformSupportAndroid>();
    case RuntimePlatform::IPhonePlayer:
        return std::make_unique<QualityPlatformSupportIOS>();
    case RuntimePlatform::WSAPlayerX86:
    case RuntimePlatform::WSAPlayerX64:
    case RuntimePlatform::WSAPlayerARM:
        return std::make_unique<QualityPlatformSupportWSA>();
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::WindowsEditor:
        return std::make_unique<QualityPlatformSupportEditor>();
    default:
        SDebug::LogError("Undefined platform quality settings for " + PlatformName(platform));
        return nullptr;
    }
}

// The table stays null on an unlisted platform, so both this call and IsSupported test it before
// use.
void QualityManager::SubclassInitialize() {
    m_platform.platformSupport = CreatePlatformSupport(engine::Application::platform());
    if (m_platform.platformSupport) m_platform.platformSupport->Initialize();
}

// None is answered before the table is looked at, so components with no feature set count as
// supported on platforms without a table too.
bool QualityManager::IsSupported(QualityFeature feature) {
    if (feature == QualityFeature::None) return true;
    // Without a table nothing optional is shown.
    return m_platform.platformSupport && m_platform.platformSupport->IsSupported(feature);
}

// Looks at the list alone and says nothing about support, which QualityEnabler checks beforehand.
bool QualityManager::PrewarmParticleSystems(QualityFeature feature) const {
    return std::find(_prewarmParticleSystems.begin(), _prewarmParticleSystems.end(), feature) !=
           _prewarmParticleSystems.end();
}

// Replaces any earlier query, and an empty function brings back the default of true. Device tables
// that have already decided keep their answer, while the editor table follows the new query from
// its next request.
void QualityManager::SetHighPerformanceDeviceQuery(std::function<bool()> query) {
    HighPerformanceQuery() = std::move(query);
}

bool QualityManager::IsHighPerformanceDevice() {
    const std::function<bool()>& query = HighPerformanceQuery();
    // The emptiness test has to come first, because calling an empty std::function throws
    // std::bad_function_call.
    return !query || query();
}

} // namespace VARNOK::Common::Visuals
