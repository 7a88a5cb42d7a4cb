#include "ads/setup/AdSystemSlots.h"

#include "ads/setup/AdLocations.h"
#include "ads/setup/AdSettingsProvider.h"
#include "ads/setup/AdSystemManager.h"
#include "ads/setup/DebugAdProvider.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const AdLocations::AdLocationInfo* FindLocation(std::string_view id) {
    const auto& all = AdLocations::adLocations();
    auto found =
        std::find_if(all.begin(), all.end(), [&](const AdLocations::AdLocationInfo* l) { return l->id == id; });
    return found == all.end() ? nullptr : *found;
}

} // namespace

bool AdSystemSkipVideoAds::GetAvailabilityForLocation(std::string_view locationId) const {
    return AdSystemManager::GetAvailabilityForLocation(std::string(locationId));
}

bool AdSystemSkipVideoAds::IsCached(std::string_view locationId) const {
    const AdLocations::AdLocationInfo* location = FindLocation(locationId);
    return location && AdSystemManager::IsCached(location);
}

bool AdSystemDailyVideoLimit::IsDailyVideoLimitReached() {
    return AdSystemManager::IsImpressionLimitReached(AdType::Video, Tessal::Common::Ads::ImpressionLimitType::Day);
}

void AdSystemHousekeeping::CreateAdSystemManager() {
    using Tessal::Common::Ads::AbstractAdProvider;
    using Tessal::Common::Ads::DebugAdProvider;
    if (!AbstractAdProvider::HasProviderClasses()) {
        std::vector<std::string> ids = AdSettingsProvider::videoProviderIDs();
        for (const std::string& id : AdSettingsProvider::interstitialProviderIDs())
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        for (const std::string& id : ids)
            AbstractAdProvider::RegisterProviderClass([id] { return std::make_unique<DebugAdProvider>(id, false); });
    }
    AdSystemManager::CreateAdSystemManager();
}
