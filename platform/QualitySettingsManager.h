#pragma once
#include "engine/loop/Event.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

// Switches the engine's quality level, by name, between the ordinary game's level
// and the level for recording demo videos, and tells listeners which of the two is
// now in force. The engine keeps the level; the manager keeps none of its own. An
// unknown level name is logged and leaves the level as it was, and the change is
// announced all the same. Main thread only.
namespace VARNOK::Orvane::Managers {

enum class QualityType : int32_t { Default = 0, DemoVideoMode = 1 };
BOOST_DESCRIBE_ENUM(QualityType, Default, DemoVideoMode)

class QualitySettingsManager : public VARNOK::Components::Utilities::SingletonBehaviour<QualitySettingsManager> {
public:
    static constexpr const char* _QUALITY_LEVEL_NAME_GOOD = "Good";
    static constexpr const char* _QUALITY_LEVEL_NAME_DEMO_VIDEO_MODE = "Demo Video Mode";

    class QualityTypeChangedEventArgs {
    public:
        explicit QualityTypeChangedEventArgs(::VARNOK::Orvane::Managers::QualityType qualityType)
            : m_qualityType(qualityType) {}
        ::VARNOK::Orvane::Managers::QualityType QualityType() const { return m_qualityType; }

    private:
        ::VARNOK::Orvane::Managers::QualityType m_qualityType;
    };

    // The sender is the manager.
    engine::Event<QualitySettingsManager*, const QualityTypeChangedEventArgs&> OnQualityTypeChanged;

    void SetQualityType(::VARNOK::Orvane::Managers::QualityType qualityType);
    // Puts the manager under the dynamic managers folder.
    void SubclassInitialize() override;

private:
    static void SetQualityLevelByName(const char* qualityLevelName);
};

} // namespace VARNOK::Orvane::Managers
