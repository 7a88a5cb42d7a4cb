#pragma once
#include "engine/loop/Application.h"
#include "engine/scene/Subscription.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Optional visual features shown only on devices that can afford them. The scene
// manager picks a platform table when it starts; components ask it whether a
// feature is supported. On a device, support is decided once per process from the
// device profile's performance level; in the editor it is asked anew each time.
// Main thread only.
namespace VARNOK::Common::Visuals {

enum class QualityFeature : int32_t { None = 0, EnvironmentFX = 100 };
BOOST_DESCRIBE_ENUM(QualityFeature, None, EnvironmentFX)

class IQualityPlatformSupport {
public:
    virtual ~IQualityPlatformSupport() = default;
    virtual void Initialize() = 0;
    virtual bool IsSupported(QualityFeature feature) = 0;
};

// The device tables: a feature belongs to a category, a category is supported or not.
class QualityPlatformSupportAndroid : public IQualityPlatformSupport {
public:
    enum class AndroidQualityCategory : int32_t { HighPerformanceDevice = 0 };
    QualityPlatformSupportAndroid();
    // Decides the categories from the device profile; called once.
    void Initialize() override;
    bool IsSupported(QualityFeature feature) override;

private:
    std::map<QualityFeature, AndroidQualityCategory> _qualityFeatureCategory;
    std::map<AndroidQualityCategory, bool> _qualityCategorySupport;
};

class QualityPlatformSupportIOS : public IQualityPlatformSupport {
public:
    enum class IPhoneQualityCategory : int32_t { HighPerformanceDevice = 0 };
    QualityPlatformSupportIOS();
    // Runs at most once; IsSupported runs it first, so the table answers uninitialised too.
    void Initialize() override;
    bool IsSupported(QualityFeature feature) override;

private:
    bool _isInitialized = false;
    std::map<IPhoneQualityCategory, bool> _qualityCategorySupport;
    std::map<QualityFeature, IPhoneQualityCategory> _qualityFeatureCategory;
};

class QualityPlatformSupportWSA : public IQualityPlatformSupport {
public:
    enum class WSAQualityCategory : int32_t { HighPerformanceDevice = 0 };
    QualityPlatformSupportWSA();
    void Initialize() override;
    bool IsSupported(QualityFeature feature) override;

private:
    std::map<QualityFeature, WSAQualityCategory> _qualityFeatureCategory;
    std::map<WSAQualityCategory, bool> _qualityCategorySupport;
};

// Every feature is the device profile's answer for the high level, asked each time.
class QualityPlatformSupportEditor : public IQualityPlatformSupport {
public:
    void Initialize() override {}
    bool IsSupported(QualityFeature feature) override;
};

class QualityManager : public VARNOK::Components::Utilities::SingletonBehaviour<QualityManager> {
public:
    // Features whose particle systems are simulated ahead when their enabler switches on.
    std::vector<QualityFeature> _prewarmParticleSystems;

    // Chooses and initialises the table of the running platform.
    void SubclassInitialize() override;

    // True for None; otherwise the table's answer (false on a platform without one).
    bool IsSupported(QualityFeature feature);
    bool PrewarmParticleSystems(QualityFeature feature) const;

    // The table for a platform, or none (with an error) for a platform without one.
    static std::unique_ptr<IQualityPlatformSupport> CreatePlatformSupport(engine::RuntimePlatform platform);
    IQualityPlatformSupport* PlatformSupport() const { return m_platform.platformSupport.get(); }

    // Whether the device reaches the high performance level. The device profile sits
    // above the foundation and installs its answer at start-up; until it does, every
    // device counts as capable (a development machine).
    static void SetHighPerformanceDeviceQuery(std::function<bool()> query);
    static bool IsHighPerformanceDevice();

private:
    // The running platform's table, chosen when the manager initialises; a copy has
    // none until it does.
    struct Platform {
        std::shared_ptr<IQualityPlatformSupport> platformSupport;
    };
    engine::FreshInCopies<Platform> m_platform;
};

} // namespace VARNOK::Common::Visuals
