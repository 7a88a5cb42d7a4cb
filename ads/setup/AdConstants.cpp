/*
 * Picks the device's table of ad network constants and swaps it when the age restriction changes.
 * The first call of instance() builds the object, makes the first choice and subscribes to the
 * restriction's event. Each choice runs FamilyFor, then TableFor, and then raises
 * constantsChanged. The getters forward to whichever table is current, so a handler of that event
 * already reads the new values.
 */
#include "ads/setup/AdConstants.h"

#include "ads/setup/constants/AdConstantsAndroid.h"
#include "ads/setup/constants/AdConstantsEditor.h"
#include "ads/setup/constants/AdConstantsIOS.h"
#include "ads/setup/constants/AdConstantsKindle.h"
#include "foundation/LazyInstance.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/ConfiguredGlobals.h"
#include "startup/records/Globals.h"

namespace AdHandling::AdConstants {

using namespace Internal;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

namespace {

// A device family's table: the test ids over the restricted ones over the usual.
template <class Test, class Restricted, class Usual>
std::unique_ptr<IAdConstants> TableOf(bool useTestConstants, bool restricted) {
    if (useTestConstants) return std::make_unique<Test>();
    if (restricted) return std::make_unique<Restricted>();
    return std::make_unique<Usual>();
}

bool IsKindle() {
    // Either sign is enough: the engine's flavour or the device check.
    return engine::Application::flavour() == engine::DeviceFlavour::Kindle || DeviceUtility::isKindleDevice();
}

} // namespace

AdConstants& AdConstants::instance() {
    // Set before the first choice, whose event may already read the instance.
    return LazyInstance<AdConstants>::Get([] { return new AdConstants(); },
                                          [](AdConstants& made) {
                                              made.SetPlatformDependentConstants();
                                              // The handler captures nothing and finds the object
                                              // through instance(); the connection is kept in the
                                              // object itself.
                                              made._onRestrictionChanged =
                                                  Info::AgeRestriction::restrictionChanged().Subscribe(
                                                      [] { AdConstants::instance().SetPlatformDependentConstants(); });
                                          });
}

engine::Event<>& AdConstants::constantsChanged() {
    // Does not belong to the instance, so a handler subscribed before the first instance() call
    // also sees the first choice.
    static engine::Event<> event;
    return event;
}

// Starts with the editor table because the getters dereference _constants unchecked and need a
// table before the first choice.
AdConstants::AdConstants() : _constants(std::make_unique<AdConstantsEditor>()) {}

AdConstants::Family AdConstants::FamilyFor(engine::RuntimePlatform platform, bool kindle) {
    // The kindle flag counts only on Android: IPhonePlayer with kindle set is still IOS.
    if (platform == engine::RuntimePlatform::Android) return kindle ? Family::Kindle : Family::Android;
    if (platform == engine::RuntimePlatform::IPhonePlayer) return Family::IOS;
    return Family::Editor;
}

std::unique_ptr<IAdConstants> AdConstants::TableFor(Family family, bool useTestConstants, bool restricted) {
    switch (family) {
    case Family::Android:
        return TableOf<AdConstantsAndroid_TEST, AdConstantsAndroidRestricted, AdConstantsAndroid>(useTestConstants,
                                                                                                  restricted);
    case Family::Kindle:
        return TableOf<AdConstantsKindle_TEST, AdConstantsKindleRestricted, AdConstantsKindle>(useTestConstants,
                                                                                               restricted);
    case Family::IOS:
        return TableOf<AdConstantsIOS_TEST, AdConstantsIOSRestricted, AdConstantsIOS>(useTestConstants, restricted);
    case Family::Editor:
        // This family has no test table, so useTestConstants changes nothing here.
        if (restricted) return std::make_unique<AdConstantsEditorRestricted>();
        return std::make_unique<AdConstantsEditor>();
    }
    // Reached only by a value outside the enumerators; keeps the result from being null.
    return std::make_unique<AdConstantsEditor>();
}

void AdConstants::SetPlatformDependentConstants() {
    Family family = FamilyFor(engine::Application::platform(), IsKindle());
    // Destroys the old table, so a reference taken from constants() must not be kept past this
    // point.
    _constants = TableFor(family, Globals::DEBUG_USE_TEST_AD_CONSTANTS, Info::AgeRestriction::isRestricted());
    constantsChanged().Invoke();
}

std::string AdConstants::FlurryApiKey() {
    return ConfiguredGlobals::AnalyticsApiKey();
}

void AdConstants::ResetForTests() {
    LazyInstance<AdConstants>::Reset();
}

} // namespace AdHandling::AdConstants
