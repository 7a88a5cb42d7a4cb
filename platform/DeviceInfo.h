#pragma once
#include "platform/performance/AndroidGPUCategorizer.h"
#include "platform/records/PerformanceLevel.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <string>

// The device profile every quality choice reads: the GPU's score and category, the
// performance level derived from them, the form factor and high-resolution flag
// from the screen, its dpi and the device model. Made once, on first use, from the
// screen and hardware as they are then; later screen changes are not reflected.
// Making it also sets the global shader values that blend the scenery background.
// A tester's override of the level applies in debug builds only. Made on the main
// thread; afterwards it does not change, so its figures may be read from any thread.
class DeviceInfo {
public:
    using PerformanceLevel = ::PerformanceLevel;
    using GPUCategory = Tessal::Common::Performance::GPUCategory;

    enum class FormFactor : int32_t {
        iPhone = 0,
        iPad = 1,
        small = 2,
        medium = 3,
        large = 4,
        iPhone5 = 5,
        iPhone6 = 6,
        iPhone6Plus = 7,
        iPhoneUnknown = 8,
    };
    BOOST_DESCRIBE_NESTED_ENUM(FormFactor, iPhone, iPad, small, medium, large, iPhone5, iPhone6, iPhone6Plus,
                               iPhoneUnknown)
    enum class MobileDeviceType : int32_t { Tablet = 0, Phone = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(MobileDeviceType, Tablet, Phone)

    static constexpr int32_t DEFAULT_ANDROID_PERFORMANCE_LEVEL_THRESHOLD_VALUE = 1000;
    static constexpr int32_t DEFAULT_KINDLE_PERFORMANCE_LEVEL_THRESHOLD_VALUE = 900;
    static constexpr const char* ShaderBackgroundBlendSrcPropName = "_BackgroundBlendSrcMode";
    static constexpr const char* ShaderBackgroundBlendDstPropName = "_BackgroundBlendDstMode";

    static DeviceInfo& Instance();

    PerformanceLevel performanceLevel() const { return _performanceLevel; }
    float dpi() const { return _dpi; }
    FormFactor formFactor() const { return _formFactor; }
    bool isHighres() const { return _isHighres; }
    int32_t gpuScore() const { return _gpuScore; }
    GPUCategory gpuCategory() const { return _gpuCategory; }

    // True when the level is at least `perfLevel`.
    bool IsDeviceCapablePerformance(PerformanceLevel perfLevel) const {
        return static_cast<int32_t>(_performanceLevel) >= static_cast<int32_t>(perfLevel);
    }
    // Asks the device bridge on every call; false without one.
    bool IsTablet() const;
    MobileDeviceType GetMobileDeviceType() const {
        return IsTablet() ? MobileDeviceType::Tablet : MobileDeviceType::Phone;
    }

    // Gives the foundation's quality choices this profile's answer; called at start-up.
    static void InstallQualityQuery();

    // Forgets the profile: the next Instance makes it anew from the device as it is then.
    static void ResetForTests();

    std::string deviceModel;

private:
    DeviceInfo();
    static void LogUnknownGPU(const std::string& gpuName);

    PerformanceLevel _performanceLevel = PerformanceLevel::Low;
    float _dpi = 0.0f;
    FormFactor _formFactor = FormFactor::small;
    bool _isHighres = false;
    int32_t _gpuScore = 0;
    GPUCategory _gpuCategory = GPUCategory::Unknown;

    static inline std::unique_ptr<DeviceInfo> _instance;
};
