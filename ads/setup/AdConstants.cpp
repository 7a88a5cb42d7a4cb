#include "ads/setup/AdConstants.h"

#include "ads/setup/constants/AdConstantsAndroid.h"
#include "ads/setup/constants/AdConstantsEditor.h"
#include "ads/setup/constants/AdConstantsIOS.h"
#include "ads/setup/constants/AdConstantsKindle.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/ConfiguredGlobals.h"
#include "startup/records/Globals.h"

namespace AdHandling::AdConstants {

using namespace Internal;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

namespace {

std::unique_ptr<AdConstants>& Instance() {
    static std::unique_ptr<AdConstants> instance;
    return instance;
}

bool IsKindle() {
    return engine::Application::flavour() == engine::DeviceFlavour::Kindle || DeviceUtility::isKindleDevice();
}

} // namespace

AdConstants& AdConstants::instance() {
    std::unique_ptr<AdConstants>& instance = Instance();
    if (!instance) {
        // Set before the first choice, whose event may already read the instance.
        instance.reset(new AdConstants());
        instance->SetPlatformDependentConstants();
        instance->_onRestrictionChanged = Info::AgeRestriction::restrictionChanged().Subscribe(
            [] { AdConstants::instance().SetPlatformDependentConstants(); });
    }
    return *instance;
}

engine::Event<>& AdConstants::constantsChanged() {
    static engine::Event<> event;
    return event;
}

AdConstants::AdConstants() : _constants(std::make_unique<AdConstantsEditor>()) {}

AdConstants::Family AdConstants::FamilyFor(engine::RuntimePlatform platform, bool kindle) {
    if (platform == engine::RuntimePlatform::Android) return kindle ? Family::Kindle : Family::Android;
    if (platform == engine::RuntimePlatform::IPhonePlayer) return Family::IOS;
    return Family::Editor;
}

std::unique_ptr<IAdConstants> AdConstants::TableFor(Family family, bool useTestConstants, bool restricted) {
    switch (family) {
    case Family::Android:
        if (useTestConstants) return std::make_unique<AdConstantsAndroid_TEST>();
        if (restricted) return std::make_unique<AdConstantsAndroidRestricted>();
        return std::make_unique<AdConstantsAndroid>();
    case Family::Kindle:
        if (useTestConstants) return std::make_unique<AdConstantsKindle_TEST>();
        if (restricted) return std::make_unique<AdConstantsKindleRestricted>();
        return std::make_unique<AdConstantsKindle>();
    case Family::IOS:
        if (useTestConstants) return std::make_unique<AdConstantsIOS_TEST>();
        if (restricted) return std::make_unique<AdConstantsIOSRestricted>();
        return std::make_unique<AdConstantsIOS>();
    case Family::Editor:
        if (restricted) return std::make_unique<AdConstantsEditorRestricted>();
        return std::make_unique<AdConstantsEditor>();
    }
    return std::make_unique<AdConstantsEditor>();
}

void AdConstants::SetPlatformDependentConstants() {
    Family family = FamilyFor(engine::Application::platform(), IsKindle());
    _constants = TableFor(family, Globals::DEBUG_USE_TEST_AD_CONSTANTS, Info::AgeRestriction::isRestricted());
    constantsChanged().Invoke();
}

std::string AdConstants::FlurryApiKey() {
    return ConfiguredGlobals::AnalyticsApiKey();
}

void AdConstants::ResetForTests() {
    Instance().reset();
}

} // namespace AdHandling::AdConstants
