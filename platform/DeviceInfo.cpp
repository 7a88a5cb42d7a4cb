/*
 * Builds the device profile once and serves it through a lazily created instance. The constructor
 * does the measuring in order: the scenery blend, the GPU rating, the form factor and dpi from the
 * screen, and last the performance level, which a debug override may replace. Readers then get
 * stored results, except from IsTablet, which asks the bridge each time and so can disagree with
 * the stored form factor.
 */
#include "platform/DeviceInfo.h"

#include "engine/native/SystemInfo.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Shader.h"
#include "foundation/components/quality/QualityManager.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/hooks/DeviceAnalytics.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/DebugSave.h"

#include <cmath>

namespace {

using Tessal::Common::Performance::AndroidGPUCategorizer;
using Tessal::Common::Performance::CategoryThresholds;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

// Engine blend-factor numbers.
constexpr int32_t kBlendOne = 1;
constexpr int32_t kBlendZero = 0;
constexpr int32_t kBlendSrcAlpha = 5;
constexpr int32_t kBlendOneMinusSrcAlpha = 10;

constexpr float kDefaultDpi = 300.0f;
// Heights in pixels: 499 is small, 500 to 899 medium, 900 and up large.
constexpr int32_t kSmallBelowHeight = 500;
constexpr int32_t kMediumBelowHeight = 900;
constexpr float kTabletDiagonalInches = 6.0f;

void SetBackgroundBlend(int32_t source, int32_t destination) {
    engine::Shader::SetGlobalInt(DeviceInfo::ShaderBackgroundBlendSrcPropName, source);
    engine::Shader::SetGlobalInt(DeviceInfo::ShaderBackgroundBlendDstPropName, destination);
}

} // namespace

DeviceInfo& DeviceInfo::Instance() {
    // The constructor is private, so make_unique could not reach it. The check takes no lock.
    if (!_instance) _instance.reset(new DeviceInfo());
    return *_instance;
}

DeviceInfo::DeviceInfo() {
    SetBackgroundBlend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha);
    deviceModel = engine::SystemInfo::deviceModel();
    const bool kindle = DeviceUtility::isKindleDevice();

    // Off the Android player the categorizer rates Unknown whatever the threshold.
    CategoryThresholds thresholds;
    thresholds.high = static_cast<float>(kindle ? DEFAULT_KINDLE_PERFORMANCE_LEVEL_THRESHOLD_VALUE
                                                : DEFAULT_ANDROID_PERFORMANCE_LEVEL_THRESHOLD_VALUE);
    // Has to come before the score and category are read, since both are results of this rating.
    AndroidGPUCategorizer::Initialize(thresholds, LogUnknownGPU);
    _gpuScore = AndroidGPUCategorizer::gpuScore();
    _gpuCategory = AndroidGPUCategorizer::gpuCategory();

    const int32_t width = engine::Screen::width();
    const int32_t height = engine::Screen::height();
    const float screenDpi = engine::Screen::dpi();
    _formFactor = height < kSmallBelowHeight    ? FormFactor::small
                  : height < kMediumBelowHeight ? FormFactor::medium
                                                : FormFactor::large;
    // Without a reported dpi the pixel counts stand for inches, which makes any real screen a tablet.
    const float scale = screenDpi > 0.0f ? screenDpi : 1.0f;
    const float widthInches = static_cast<float>(width) / scale;
    const float heightInches = static_cast<float>(height) / scale;
    // The diagonal overrules the height class: 1080 by 1920 at 480 dpi is 2.25 by 4 inches, about
    // 4.6, and stays large; 1600 by 2560 at 320 dpi is 5 by 8, about 9.4, and becomes iPad.
    if (std::sqrt(widthInches * widthInches + heightInches * heightInches) >= kTabletDiagonalInches)
        _formFactor = FormFactor::iPad;
    _isHighres = height >= kSmallBelowHeight && width > 320;
    _dpi = screenDpi > 0.0f ? screenDpi : kDefaultDpi;
    // Unknown counts as Low here, and the level in between is reached only through the debug
    // override.
    _performanceLevel = _gpuCategory == GPUCategory::High ? PerformanceLevel::High : PerformanceLevel::Low;

    // One and Zero let the source replace what lies behind it; this has to follow the alpha blend
    // set first, because the last write stays.
    if (kindle && deviceModel == "Amazon Kindle Fire") SetBackgroundBlend(kBlendOne, kBlendZero);

    if (Globals::DEBUG) {
        const int32_t overridden = DebugSave::overridePerformanceLevel();
        // Only the three levels there are; -1 is no override.
        if (overridden >= 0 && overridden <= static_cast<int32_t>(PerformanceLevel::High))
            _performanceLevel = static_cast<PerformanceLevel>(overridden);
    }
}

bool DeviceInfo::IsTablet() const {
    return DeviceUtility::IsTablet();
}

void DeviceInfo::LogUnknownGPU(const std::string& gpuName) {
    if (AndroidGPUCategorizer::IsSupportedOnPlatform())
        DeviceAnalytics::LogEventWithAParameter("Unknown GPU", "GPU name", gpuName);
}

// The query calls Instance when asked, so installing it does not build the profile.
void DeviceInfo::InstallQualityQuery() {
    VARNOK::Common::Visuals::QualityManager::SetHighPerformanceDeviceQuery(
        [] { return Instance().IsDeviceCapablePerformance(PerformanceLevel::High); });
}

// Destroys the profile, so references taken from Instance earlier must not be used afterwards.
void DeviceInfo::ResetForTests() {
    _instance.reset();
    AndroidGPUCategorizer::ResetForTests();
}
