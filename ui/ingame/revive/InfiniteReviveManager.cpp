/*
 * Answers questions about the revive test by reading its payload anew on each call, keeping no
 * state of its own. SaveMeManager asks it whether to raise the price, and it asks SaveMeManager
 * for the current price in turn.
 */
#include "ui/ingame/revive/InfiniteReviveManager.h"

#include "foundation/utilities/text/WholeNumber.h"
#include "startup/config/ABTest.h"
#include "startup/config/ABTestManager.h"
#include "startup/config/OnlineSettings.h"
#include "ui/ingame/revive/SaveMeManager.h"

namespace {

// Every caller reads the group with this default.
constexpr std::string_view kDefaultGroup = "D";

std::string Payload() {
    return ABTest::ABTestManager::GetPayloadString(ABTest::ABTestData::ABTEST_INFINITE_REVIVE);
}

bool PriceBelowCap() {
    // Checked before the doubling: with a cap of 1000, a price of 512 still passes and becomes
    // 1024, then stops.
    return SaveMeManager::GetNumberOfKeysToSaveMe() < InfiniteReviveManager::keyCap();
}

} // namespace

int32_t InfiniteReviveManager::keyCap() {
    return Info::OnlineSettings::instance().GetValue(ONLINESETTINGS_KEYCAP, ONLINESETTINGS_KEYCAP_DEFAULT_VALUE);
}

std::string InfiniteReviveManager::GetTestGroup(std::string_view defaultValue) {
    const std::string payload = Payload();
    // Without an underscore the whole payload is the group.
    const std::string group = payload.substr(0, payload.find('_'));
    return group.empty() ? std::string(defaultValue) : group;
}

bool InfiniteReviveManager::CanBeOverriddenByOnlineSettings() {
    return GetTestGroup(kDefaultGroup) == "D";
}

int32_t InfiniteReviveManager::GetMaxNumberOfRevives(int32_t defaultValue) {
    const std::string payload = Payload();
    const size_t first = payload.find('_');
    if (first == std::string::npos) return defaultValue;
    // For "B_3" no second underscore is found; the huge count is cut at the end of the text,
    // leaving "3".
    const std::string_view number =
        std::string_view(payload).substr(first + 1, payload.find('_', first + 1) - (first + 1));
    return ParseWholeNumber<int32_t>(number).value_or(defaultValue);
}

bool InfiniteReviveManager::NeedsKeyIncreaseWhenUsingVideos() {
    return GetTestGroup(kDefaultGroup) == "B" && PriceBelowCap();
}

bool InfiniteReviveManager::NeedsKeyIncreaseWhenUsingKeys() {
    // Groups other than "B" raise the key price without regard to the cap.
    return GetTestGroup(kDefaultGroup) != "B" || PriceBelowCap();
}
