/*
 * Answers which platform, device kind and OS version the ad rules see, from the real device or
 * from a replacement function held in one static slot.
 */
#include "ads/providers/AdDeviceFacts.h"

#include "foundation/utilities/text/WholeNumber.h"
#include "platform/deviceutility/DeviceUtility.h"

namespace Tessal::Monetization::AdBridgeCommon {

namespace {
// Returned by reference so that UseForTests can assign to it; as a function-local static it is
// built on first use.
std::function<AdDeviceFacts()>& Override() {
    static std::function<AdDeviceFacts()> facts;
    return facts;
}
} // namespace

bool AdDeviceFacts::IosMajorVersionAtLeast(int32_t minimum) const {
    // "14.2.1" gives "14"; with no dot, find returns npos and the whole text is taken.
    const std::string_view first = std::string_view(osVersion).substr(0, osVersion.find('.'));
    const std::optional<int32_t> major = ParseWholeNumber<int32_t>(first);
    if (!major) return true;
    return *major >= minimum;
}

AdDeviceFacts AdDeviceFacts::Current() {
    if (Override()) return Override()();
    using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
    AdDeviceFacts facts;
    facts.platform = engine::Application::platform();
    // Elsewhere these two keep their defaults, false and -1.
    if (facts.isAndroid()) {
        facts.kindle = DeviceUtility::isKindleDevice();
        facts.androidApiLevel = DeviceUtility::GetAndroidApiLevel();
    }
    facts.osVersion = DeviceUtility::GetOSVersion();
    return facts;
}

void AdDeviceFacts::UseForTests(std::function<AdDeviceFacts()> facts) {
    Override() = std::move(facts);
}

} // namespace Tessal::Monetization::AdBridgeCommon
