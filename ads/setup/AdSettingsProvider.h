#pragma once
#include "ads/core/IAdSettingsProvider.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The game's ad settings, read from the legacy online settings so that waterfalls,
// cache ids, limits and availability change without a new build. A waterfall is a
// text of entries "<tier>:<priority>_<weight>" joined by ','; a tier is a provider
// id with an optional '_' suffix, and names the native cache ids defined for it
// under "<provider>_<type>_cache_ids" as lines "<tier>:<id>;<id>..." (one id per
// slot, in slot order). Every bad entry is logged and skipped; a missing setting
// gives its default. The provider tables decide which provider ids are valid per
// ad type, the order in which definitions are read, and the debug ids. Main thread.
class AdSettingsProvider : public Tessal::Common::Ads::IAdSettingsProvider {
public:
    using AdProviderInfo = Tessal::Common::Ads::AdProviderInfo;
    using AdProviderConfiguration = Tessal::Common::Ads::AdProviderConfiguration;
    using ImpressionLimitType = Tessal::Common::Ads::ImpressionLimitType;
    using AdCacheSlotInfo = Tessal::Common::Ads::AdCacheSlotInfo;
    // Provider tier to the slot's cache id.
    using CacheIdDefinitions = OrderedMap<std::string, CacheIDsBySlot>;

    static constexpr char PRIORITY_LIST_PROVIDER_SEPARATOR = ',';
    static constexpr char PRIORITY_LIST_PROVIDER_COMPONENTS_SEPARATOR = ':';
    static constexpr char PRIORITY_LIST_PROVIDER_PRIORITY_WEIGHT_SEPARATOR = '_';
    static constexpr char PRIORITY_LIST_PROVIDER_TIER_SEPERATOR = '_';
    static constexpr const char* WATERFALL_LOCATION_LIST_KEY = "{0}_list";
    static constexpr const char* WATERFALL_ADTYPE_LIST_KEY = "default_{0}_list";
    static constexpr const char* PRIORITY_LIST_VERSION_KEY = "prio_list_{0}_version";
    static constexpr const char* DEFAULT_PRIORITY_LIST_VERSION = "notset";
    static constexpr const char* PROVIDER_MINIMUM_DEVICE_VERSION_KEY = "provider_{0}_{1}_minimum_device_version";

    static constexpr char CACHE_ID_LIST_LINE_SEPERATOR = ',';
    static constexpr char CACHE_ID_LIST_NAME_SEPERATOR = ':';
    static constexpr char CACHE_ID_LIST_SLOT_ID_SEPERATOR = ';';
    static constexpr const char* INTERSTITIAL_PROVIDER_CACHE_IDS = "{0}_interstitial_cache_ids";
    static constexpr const char* INTERSTITIAL_PROVIDER_CACHE_IDS_RESTRICTED = "{0}_interstitial_cache_ids_restricted";
    static constexpr const char* VIDEO_PROVIDER_CACHE_IDS = "{0}_video_cache_ids";
    static constexpr const char* VIDEO_PROVIDER_CACHE_IDS_RESTRICTED = "{0}_video_cache_ids_restricted";
    static constexpr const char* CACHE_TIMEOUT_LIMIT_ADTYPE_KEY = "cache_timeout_limit_{0}";
    static constexpr const char* CACHE_TIMEOUT_LIMIT_PROVIDER_KEY = "cache_timeout_limit_{0}_{1}";
    static constexpr int32_t DEFAULT_CACHE_TIMEOUT_LIMIT = 10;
    static constexpr const char* LOCK_ON_TIME_LIMIT_KEY = "lock_on_time_limit_{0}";
    static constexpr int32_t DEFAULT_LOCK_ON_TIME_LIMIT_INTERSTITIAL = 72000;
    static constexpr int32_t DEFAULT_LOCK_ON_TIME_LIMIT_VIDEO = 72000;
    static constexpr const char* AD_LOCATION_WAIT_WHILE_CACHING_TIME_LIMIT_KEY =
        "ad_location_{0}_{1}_wait_caching_limit";
    static constexpr int32_t DEFAULT_AD_LOCATION_WAIT_WHILE_CACHING_TIME_LIMIT = 10;
    static constexpr const char* GLOBAL_TIME_BETWEEN_INTERSTITIALS_KEY = "global_time_between_interstitials";
    static constexpr int32_t DEFAULT_GLOBAL_TIME_BETWEEN_INTERSTITIALS = 10;
    static constexpr const char* AD_LOCATION_TIME_LIMIT_KEY = "ad_location_{0}_time_between_interstitials";
    static constexpr int32_t DEFAULT_AD_LOCATION_TIME_LIMIT = 10;
    static constexpr const char* INTERSTITIAL_GRACE_PERIOD_KEY = "ads_grace_period";
    static constexpr uint32_t DEFAULT_INTERSTITIAL_GRACE_PERIOD = 72000;
    static constexpr const char* AD_LOCATION_AVAILABILITY_KEY = "ad_location_{0}_enabled";
    static constexpr bool DEFAULT_AD_LOCATION_AVAILABILITY = false;
    static constexpr const char* AD_CACHE_SLOT_AVAILABILITY_KEY = "ad_cache_slot_{0}_enabled";
    static constexpr bool DEFAULT_CACHE_SLOT_AVAILABILITY = true;
    static constexpr const char* NUMBER_OF_FAILS_FOR_EACH_PROVIDER = "number_of_fails_for_interstitial";
    static constexpr int32_t DEFAULT_NUMBER_OF_FAILS_FOR_PROVIDER = 1;
    static constexpr const char* INTERSTITIAL_LIMIT_PER_DAY = "interstitials_limit_per_day";
    static constexpr const char* INTERSTITIAL_LIMIT_PER_HOUR = "interstitials_limit_per_hour";
    static constexpr int32_t DEFAULT_INTERSTITIAL_LIMIT_PER_DAY = 20;
    static constexpr int32_t DEFAULT_INTERSTITIAL_LIMIT_PER_HOUR = 5;
    static constexpr const char* VIDEO_LIMIT_PER_DAY = "video_limit_per_day";
    static constexpr const char* VIDEO_LIMIT_PER_HOUR = "video_limit_per_hour";
    static constexpr int32_t DEFAULT_VIDEO_LIMIT_PER_DAY = 2147483647;
    static constexpr int32_t DEFAULT_VIDEO_LIMIT_PER_HOUR = 2147483647;

    AdSettingsProvider() = default;

    // Waterfalls and providers.
    std::vector<std::shared_ptr<AdProviderInfo>> GetPriorityList(const std::string& waterfallID, AdType adType,
                                                                 const AdCacheSlotInfo* adCacheSlotInfo) override;
    std::string GetWaterfallID(const std::string& adLocationID) override;
    std::string GetWaterfallID(AdType adType) override;
    std::optional<std::string> GetLatestVersionForWaterfall(const AdCacheSlotInfo* adCacheSlotInfo,
                                                            const std::string& waterfallID) override;
    void SetDebugPriorityListVersion(AdType adType, const std::string& value) override;
    std::vector<std::string> GetAdProvidersToInitialize() override;
    AdProviderConfiguration GetConfigurationForProvider(const std::string& providerID) override;
    bool TryGetProviderOverrideSupportedOnPlatform(AdType adType, const std::string& providerID,
                                                   std::string& supportedDeviceVersion) override;
    OrderedMap<std::string, bool>& GetDebugProviderListState(AdType adType) final;
    std::string GetDebugProviderId(const std::string& providerId) final;

    // Cache ids.
    std::optional<CacheIDsBySlot> GetCacheIDsForProviderTier(const std::string& providerTier, AdType adType) override;
    CacheIDListsBySlot GetAllCacheIDsForProvider(const std::string& provider, AdType adType) override;
    std::string GetCacheID(const std::string& adProviderTier, const AdCacheSlotInfo* adCacheSlotInfo) override;
    const std::string* FindCacheID(const std::string& adProviderTier, const AdCacheSlotInfo* adCacheSlotInfo) override;

    // Time limits, intervals and impression limits.
    TimeSpan GetCacheTimeoutLimit(const std::string& providerID, AdType adType) override;
    std::optional<TimeSpan> GetTimeLimitForAdProvider(const std::string& providerID, AdType adType) override;
    int32_t GetProviderWaitWhileCachingTimeLimit(const std::string& adLocationID,
                                                 const std::string& providerID) override;
    TimeSpan GetInterstitialShowInterval() override;
    bool OverrideInterstitialShowIntervalForLocation(const std::string& locationID, TimeSpan& globalInterval) override;
    uint32_t GetGracePeriodValue() override;
    int32_t GetFailCountTolerance(const std::string& adProvider, AdType adType) override;
    int32_t GetImpressionLimit(AdType adType, ImpressionLimitType impressionLimitType) override;
    // The earliest time a new player may see an interstitial: the install date plus
    // the grace period, worked out once and kept in the save. Until the install date
    // is known it is "not yet" (the largest time) and nothing is kept.
    DateTime GetScheduledFirstInterstitialShowTime() override;
    bool AreInterstitialsAllowed() override;

    // Availability: locations are off until the settings switch them on, slots on
    // until switched off; interstitials also need a player who never paid, except
    // on a device whose system language is Chinese.
    bool GetAvailabilityForLocation(const std::string& locationID) override;
    bool GetAvailabilityForCacheSlot(const std::string& adCacheSlotID) final;

    // The steps behind the answers.
    std::vector<std::shared_ptr<AdProviderInfo>> GetDebugPriorityList(AdType adType);
    std::vector<std::string> GetProviderTierList(AdType adType);
    static std::string GetProviderIdFromTier(std::string_view tier);
    std::vector<std::string> GetAdColonyZoneIDs();
    // Rebuilds the type's definitions from the settings; whether any tier is defined.
    bool TryGettingCacheIdDefinitionsFromOnlineSettings(AdType adType);
    static void ParseCacheIdDefinition(const std::string& onlineSettingsKey, CacheIdDefinitions& cacheIdDictionary,
                                       AdType adType);
    bool IsCacheIdsLoadedForProviderWithAdType(const std::string& providerId, AdType adType);
    void TryGettingCacheIdsWithMobileDeviceTypeKey(const std::string& onlineSettingsKey);
    bool HasCacheIdDefinitions(AdType adType);
    CacheIdDefinitions& GetCacheIdDefinitionsForAdType(AdType adType);
    static std::optional<AdType> GetAdTypeForLocationID(const std::string& location);
    static std::optional<AdType> GetAdTypeForCacheSlotID(const std::string& cacheSlotId);

    // The provider tables (every entry weighs 100) and their ids, each once, in table order.
    static const std::vector<std::shared_ptr<AdProviderInfo>>& allInterstitialProviders();
    static const std::vector<std::shared_ptr<AdProviderInfo>>& allVideoProviders();
    static const std::vector<std::string>& interstitialProviderIDs();
    static const std::vector<std::string>& videoProviderIDs();

    // Forgets the location type memo (tests).
    static void ResetForTests();

private:
    // The tier's slot map in the definitions, loaded first when there are none.
    const CacheIDsBySlot* FindCacheIDsForProviderTier(const std::string& providerTier, AdType adType);

    std::map<AdType, std::string> _debugPriorityListVersion;
    CacheIdDefinitions _interstitialCacheIDs;
    CacheIdDefinitions _videoCacheIDs;
    OrderedMap<std::string, bool> _debugInterstitialProviderListState;
    OrderedMap<std::string, bool> _debugVideoProviderListState;
};
