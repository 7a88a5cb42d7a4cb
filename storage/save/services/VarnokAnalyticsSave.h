#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "analytics/records/SampleState.h"
#include "foundation/random/containers/OrderedMap.h"
#include "platform/records/PerformanceLevel.h"
#include "storage/save/facades/DataManager.h"

// What the maker's own analytics pipeline remembers: the user id (in the cloud
// record, and the device's copy in the local record), the session and event
// numbers, the sample state, the device data last sent, runs since the last
// flush, A/B assignments not yet reported, offer-wall rewards waiting for their
// offer id and the aggregated usage data.
class VarnokAnalyticsSave : public DataManager<VarnokAnalyticsSave> {
public:
    using TextMap = OrderedMap<std::string, std::string>;

    static std::string varnokAnalyticsUserId();
    static void SetVarnokAnalyticsUserId(std::string value);
    static std::string localVarnokAnalyticsUserId();
    static void SetLocalVarnokAnalyticsUserId(std::string value);
    // Reads the cloud id, not the device's copy.
    static bool isVarnokAnalyticsUserIdAssigned();
    static int32_t varnokAnalyticsCurrentSession();
    static void SetVarnokAnalyticsCurrentSession(int32_t value);
    static int32_t persistedSessionEventNumber();
    static void SetPersistedSessionEventNumber(int32_t value);
    static SampleState varnokAnalyticsSampleState();
    static void SetVarnokAnalyticsSampleState(SampleState value);
    static std::string varnokAggregatedDataString();
    static void SetVarnokAggregatedDataString(std::string value);
    static TextMap& varnokAnalyticsUnhandledAbTestData();
    static void SetVarnokAnalyticsUnhandledAbTestData(TextMap value);
    static bool tessalAnalyticsHasLoggedVarnokUserId();
    static void SetTessalAnalyticsHasLoggedVarnokUserId(bool value);
    static int32_t varnokAnalyticsGamesSinceFlush();
    static void SetVarnokAnalyticsGamesSinceFlush(int32_t value);
    static std::string varnokAnalyticsPreviousClientVersion();
    static void SetVarnokAnalyticsPreviousClientVersion(std::string value);
    static std::string varnokAnalyticsOperatingSystem();
    static void SetVarnokAnalyticsOperatingSystem(std::string value);
    static std::string varnokAnalyticsDeviceID();
    static void SetVarnokAnalyticsDeviceID(std::string value);
    static std::string varnokAnalyticsOSLanguage();
    static void SetVarnokAnalyticsOSLanguage(std::string value);
    static PerformanceLevel varnokAnalyticsPerformanceLevel();
    static void SetVarnokAnalyticsPerformanceLevel(PerformanceLevel value);
    static int32_t varnokAnalyticsGpuScore();
    static void SetVarnokAnalyticsGpuScore(int32_t value);
    static std::string varnokAnalyticsOnlineSettingsLocale();
    static void SetVarnokAnalyticsOnlineSettingsLocale(std::string value);
    static TextMap& varnokAnalyticsPendingOfferRewardToOfferIdMap();
    static void SetVarnokAnalyticsPendingOfferRewardToOfferIdMap(TextMap value);

    // An existing entry for the tag is kept unchanged.
    static void VarnokAnalyticsAddUnhandledAbTestData(const std::string& testTag, int32_t segmentIndex);
    static void VarnokAnalyticsClearUnhandledAbTestData();
    // An existing entry for the amount is kept unchanged.
    static void VarnokAnalyticsAddPendingOfferReward(const std::string& rewardAmount, int64_t offerId);
    static void VarnokAnalyticsRemovePendingOffer(const std::string& rewardAmount);
    static void VarnokAnalyticsClearPendingOffers();
    // A copy: changing it leaves the record alone.
    static TextMap VarnokAnalyticsGetPendingOfferRewards();
};
