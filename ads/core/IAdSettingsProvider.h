#pragma once
#include "ads/core/AdProviderConfiguration.h"
#include "ads/core/AdProviderInfo.h"
#include "ads/core/ImpressionLimitType.h"
#include "ads/setup/AdCacheSlotInfo.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Every tunable value of the ad core (providers, waterfalls, cache slots, the
// controller) comes through this contract; the core never reads settings itself.
// The game answers it from its online settings (AdSettingsProvider). Every call
// is made on the main thread and answers at once.
namespace Tessal::Common::Ads {

class IAdSettingsProvider {
public:
    using CacheIDsBySlot = OrderedMap<const AdCacheSlotInfo*, std::string>;
    using CacheIDListsBySlot = OrderedMap<const AdCacheSlotInfo*, std::vector<std::string>>;

    virtual ~IAdSettingsProvider() = default;

    // 1. The entries of a waterfall for one slot, in the order of the settings text.
    virtual std::vector<std::shared_ptr<AdProviderInfo>> GetPriorityList(const std::string& waterfallID, AdType adType,
                                                                         const AdCacheSlotInfo* adCacheSlotInfo) = 0;
    // 2. How long one caching attempt of a provider may take.
    virtual TimeSpan GetCacheTimeoutLimit(const std::string& providerID, AdType adType) = 0;
    // 3. How long a provider may stay current in a waterfall; none for no limit.
    virtual std::optional<TimeSpan> GetTimeLimitForAdProvider(const std::string& providerID, AdType adType) = 0;
    // 4. The global time between two interstitials.
    virtual TimeSpan GetInterstitialShowInterval() = 0;
    // 5. Whether a location has its own time between interstitials; it then replaces `globalInterval`.
    virtual bool OverrideInterstitialShowIntervalForLocation(const std::string& locationID,
                                                             TimeSpan& globalInterval) = 0;
    // 6. The new player's grace period before the first interstitial, in seconds.
    virtual uint32_t GetGracePeriodValue() = 0;
    // 7. The earliest time (UTC) at which a new player may see an interstitial.
    virtual DateTime GetScheduledFirstInterstitialShowTime() = 0;
    // 8, 9. Whether a location or a cache slot is switched on.
    virtual bool GetAvailabilityForLocation(const std::string& locationID) = 0;
    virtual bool GetAvailabilityForCacheSlot(const std::string& adCacheSlotID) = 0;
    // 10. The native cache ids a tier defines; none when it defines none.
    virtual std::optional<CacheIDsBySlot> GetCacheIDsForProviderTier(const std::string& providerTier,
                                                                     AdType adType) = 0;
    // 11. Every cache id of every tier of one provider.
    virtual CacheIDListsBySlot GetAllCacheIDsForProvider(const std::string& provider, AdType adType) = 0;
    // 12. The native cache id under which a tier caches for a slot; empty when none.
    virtual std::string GetCacheID(const std::string& adProviderTier, const AdCacheSlotInfo* adCacheSlotInfo) = 0;
    // The same id where it is kept, without a copy (the idle checks run every few
    // seconds and allocate nothing); null when none. Valid until the settings change.
    virtual const std::string* FindCacheID(const std::string& adProviderTier,
                                           const AdCacheSlotInfo* adCacheSlotInfo) = 0;
    // 13. The waterfall id of a cache slot id; empty when there is none.
    virtual std::string GetWaterfallID(const std::string& adLocationID) = 0;
    // 14. The default waterfall id of an ad type.
    virtual std::string GetWaterfallID(AdType adType) = 0;
    // 15. The current version of a slot's waterfall (given by the slot's entry and
    // waterfall id); none while a debug waterfall has no version yet.
    virtual std::optional<std::string> GetLatestVersionForWaterfall(const AdCacheSlotInfo* adCacheSlotInfo,
                                                                    const std::string& waterfallID) = 0;
    // 16. The providers to start up front.
    virtual std::vector<std::string> GetAdProvidersToInitialize() = 0;
    // 17. The network ids and flags of one provider, made anew on each call.
    virtual AdProviderConfiguration GetConfigurationForProvider(const std::string& providerID) = 0;
    // 18. How many failures in a row a waterfall accepts from its current provider.
    virtual int32_t GetFailCountTolerance(const std::string& adProvider, AdType adType) = 0;
    // 19. The version text of an ad type's debug waterfall.
    virtual void SetDebugPriorityListVersion(AdType adType, const std::string& value) = 0;
    // 20. The daily or hourly impression limit of an ad type; -1 for a limit that does not exist.
    virtual int32_t GetImpressionLimit(AdType adType, ImpressionLimitType impressionLimitType) = 0;
    // 21. Whether interstitials may be shown to this player at all.
    virtual bool AreInterstitialsAllowed() = 0;
    // 22. Seconds a cache slot waits for a provider that is busy caching for another slot.
    virtual int32_t GetProviderWaitWhileCachingTimeLimit(const std::string& adLocationID,
                                                         const std::string& providerID) = 0;
    // 23. A minimum OS version for a provider and type, when one is set.
    virtual bool TryGetProviderOverrideSupportedOnPlatform(AdType adType, const std::string& providerID,
                                                           std::string& supportedDeviceVersion) = 0;
    // 24. The testers' live choice of providers for the debug waterfalls, tier to enabled.
    virtual OrderedMap<std::string, bool>& GetDebugProviderListState(AdType adType) = 0;
    // 25. The two-letter debug id of a provider id; empty when unknown.
    virtual std::string GetDebugProviderId(const std::string& providerId) = 0;
};

} // namespace Tessal::Common::Ads
