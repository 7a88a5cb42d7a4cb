#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "storage/save/facades/DataManager.h"

// What the maker's own analytics pipeline remembers: the user id (in the cloud
// record, and the device's copy in the local record), the session and event
// numbers, the sample state, the device data last sent, runs since the last
// flush, A/B assignments not yet reported, offer-wall rewards waiting for their
// offer id and the aggregated usage data.
class VarnokAnalyticsSave : public DataManager<VarnokAnalyticsSave> {
public:
    using TextMap = OrderedMap<std::string, std::string>;

    static std::string varnokAnalyticsUserId() { return cloud().varnokAnalyticsUserId; }
    static void SetVarnokAnalyticsUserId(std::string value) { editCloud().varnokAnalyticsUserId = std::move(value); }
    static std::string localVarnokAnalyticsUserId() { return local().varnokAnalyticsUserId; }
    static void SetLocalVarnokAnalyticsUserId(std::string value) {
        editLocal().varnokAnalyticsUserId = std::move(value);
    }
    // Reads the cloud id, not the device's copy.
    static bool isVarnokAnalyticsUserIdAssigned() { return !cloud().varnokAnalyticsUserId.empty(); }
    static int32_t varnokAnalyticsCurrentSession() { return cloud().varnokAnalyticsCurrentSession; }
    static void SetVarnokAnalyticsCurrentSession(int32_t value) { editCloud().varnokAnalyticsCurrentSession = value; }
    static int32_t persistedSessionEventNumber() { return cloud().persistedSessionEventNumber; }
    static void SetPersistedSessionEventNumber(int32_t value) { editCloud().persistedSessionEventNumber = value; }
    static SampleState varnokAnalyticsSampleState() { return cloud().varnokAnalyticsSampleState; }
    static void SetVarnokAnalyticsSampleState(SampleState value) { editCloud().varnokAnalyticsSampleState = value; }
    static std::string varnokAggregatedDataString() { return cloud().varnokAggregatedDataString; }
    static void SetVarnokAggregatedDataString(std::string value) {
        editCloud().varnokAggregatedDataString = std::move(value);
    }
    static TextMap& varnokAnalyticsUnhandledAbTestData() { return editCloud().varnokAnalyticsUnhandledAbTestData; }
    static void SetVarnokAnalyticsUnhandledAbTestData(TextMap value) {
        editCloud().varnokAnalyticsUnhandledAbTestData = std::move(value);
    }
    static bool tessalAnalyticsHasLoggedVarnokUserId() { return cloud().tessalAnalyticsHasLoggedVarnokUserId; }
    static void SetTessalAnalyticsHasLoggedVarnokUserId(bool value) {
        editCloud().tessalAnalyticsHasLoggedVarnokUserId = value;
    }
    static int32_t varnokAnalyticsGamesSinceFlush() { return local().varnokAnalyticsGamesSinceFlush; }
    static void SetVarnokAnalyticsGamesSinceFlush(int32_t value) { editLocal().varnokAnalyticsGamesSinceFlush = value; }
    static std::string varnokAnalyticsPreviousClientVersion() { return local().varnokAnalyticsPreviousClientVersion; }
    static void SetVarnokAnalyticsPreviousClientVersion(std::string value) {
        editLocal().varnokAnalyticsPreviousClientVersion = std::move(value);
    }
    static std::string varnokAnalyticsOperatingSystem() { return local().varnokAnalyticsOperatingSystem; }
    static void SetVarnokAnalyticsOperatingSystem(std::string value) {
        editLocal().varnokAnalyticsOperatingSystem = std::move(value);
    }
    static std::string varnokAnalyticsDeviceID() { return local().varnokAnalyticsDeviceID; }
    static void SetVarnokAnalyticsDeviceID(std::string value) {
        editLocal().varnokAnalyticsDeviceID = std::move(value);
    }
    static std::string varnokAnalyticsOSLanguage() { return local().varnokAnalyticsOSLanguage; }
    static void SetVarnokAnalyticsOSLanguage(std::string value) {
        editLocal().varnokAnalyticsOSLanguage = std::move(value);
    }
    static PerformanceLevel varnokAnalyticsPerformanceLevel() { return local().varnokAnalyticsPerformanceLevel; }
    static void SetVarnokAnalyticsPerformanceLevel(PerformanceLevel value) {
        editLocal().varnokAnalyticsPerformanceLevel = value;
    }
    static int32_t varnokAnalyticsGpuScore() { return local().varnokAnalyticsGpuScore; }
    static void SetVarnokAnalyticsGpuScore(int32_t value) { editLocal().varnokAnalyticsGpuScore = value; }
    static std::string varnokAnalyticsOnlineSettingsLocale() { return local().varnokAnalyticsOnlineSettingsLocale; }
    static void SetVarnokAnalyticsOnlineSettingsLocale(std::string value) {
        editLocal().varnokAnalyticsOnlineSettingsLocale = std::move(value);
    }
    static TextMap& varnokAnalyticsPendingOfferRewardToOfferIdMap() {
        return editLocal().varnokAnalyticsPendingOfferRewardToOfferIdMap;
    }
    static void SetVarnokAnalyticsPendingOfferRewardToOfferIdMap(TextMap value) {
        editLocal().varnokAnalyticsPendingOfferRewardToOfferIdMap = std::move(value);
    }

    // An existing entry for the tag is kept unchanged.
    static void VarnokAnalyticsAddUnhandledAbTestData(const std::string& testTag, int32_t segmentIndex) {
        varnokAnalyticsUnhandledAbTestData().try_emplace(testTag, std::to_string(segmentIndex));
    }
    static void VarnokAnalyticsClearUnhandledAbTestData() { varnokAnalyticsUnhandledAbTestData().clear(); }
    // An existing entry for the amount is kept unchanged.
    static void VarnokAnalyticsAddPendingOfferReward(const std::string& rewardAmount, int64_t offerId) {
        varnokAnalyticsPendingOfferRewardToOfferIdMap().try_emplace(rewardAmount, std::to_string(offerId));
    }
    static void VarnokAnalyticsRemovePendingOffer(const std::string& rewardAmount) {
        varnokAnalyticsPendingOfferRewardToOfferIdMap().erase(rewardAmount);
    }
    static void VarnokAnalyticsClearPendingOffers() { varnokAnalyticsPendingOfferRewardToOfferIdMap().clear(); }
    // A copy: changing it leaves the record alone.
    static TextMap VarnokAnalyticsGetPendingOfferRewards() { return varnokAnalyticsPendingOfferRewardToOfferIdMap(); }
};
