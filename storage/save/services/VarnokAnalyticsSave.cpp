/*
 * Stores and returns the analytics state, split between the cloud record and the device's local
 * record. Plain values are read by copy through cloud() or local() and written through editCloud()
 * or editLocal(). The two text maps are instead handed out by reference from the edit accessors,
 * and the add, remove and clear functions at the end work through those references. Setters store
 * what they are given: nothing here checks a value or keeps related values in step.
 */
#include "storage/save/services/VarnokAnalyticsSave.h"

#include "storage/save/facades/DataManagerRecords.h"

std::string VarnokAnalyticsSave::varnokAnalyticsUserId() {
    return cloud().varnokAnalyticsUserId;
}

void VarnokAnalyticsSave::SetVarnokAnalyticsUserId(std::string value) {
    editCloud().varnokAnalyticsUserId = std::move(value);
}

// Independent of the cloud id: setting either one leaves the other as it was, so a caller that
// wants them equal must write both.
std::string VarnokAnalyticsSave::localVarnokAnalyticsUserId() {
    return local().varnokAnalyticsUserId;
}

void VarnokAnalyticsSave::SetLocalVarnokAnalyticsUserId(std::string value) {
    editLocal().varnokAnalyticsUserId = std::move(value);
}

// Any non-empty text counts as assigned, and storing an empty id makes this false again.
bool VarnokAnalyticsSave::isVarnokAnalyticsUserIdAssigned() {
    return !cloud().varnokAnalyticsUserId.empty();
}

int32_t VarnokAnalyticsSave::varnokAnalyticsCurrentSession() {
    return cloud().varnokAnalyticsCurrentSession;
}

void VarnokAnalyticsSave::SetVarnokAnalyticsCurrentSession(int32_t value) {
    editCloud().varnokAnalyticsCurrentSession = value;
}

int32_t VarnokAnalyticsSave::persistedSessionEventNumber() {
    return cloud().persistedSessionEventNumber;
}

void VarnokAnalyticsSave::SetPersistedSessionEventNumber(int32_t value) {
    editCloud().persistedSessionEventNumber = value;
}

SampleState VarnokAnalyticsSave::varnokAnalyticsSampleState() {
    return cloud().varnokAnalyticsSampleState;
}

void VarnokAnalyticsSave::SetVarnokAnalyticsSampleState(SampleState value) {
    editCloud().varnokAnalyticsSampleState = value;
}

std::string VarnokAnalyticsSave::varnokAggregatedDataString() {
    return cloud().varnokAggregatedDataString;
}

void VarnokAnalyticsSave::SetVarnokAggregatedDataString(std::string value) {
    editCloud().varnokAggregatedDataString = std::move(value);
}

// Returned from editCloud() because callers change the map in place; such changes reach the record
// without the setter, and even a plain lookup takes the edit path.
VarnokAnalyticsSave::TextMap& VarnokAnalyticsSave::varnokAnalyticsUnhandledAbTestData() {
    return editCloud().varnokAnalyticsUnhandledAbTestData;
}

void VarnokAnalyticsSave::SetVarnokAnalyticsUnhandledAbTestData(TextMap value) {
    editCloud().varnokAnalyticsUnhandledAbTestData = std::move(value);
}

bool VarnokAnalyticsSave::tessalAnalyticsHasLoggedVarnokUserId() {
    return cloud().tessalAnalyticsHasLoggedVarnokUserId;
}

void VarnokAnalyticsSave::SetTessalAnalyticsHasLoggedVarnokUserId(bool value) {
    editCloud().tessalAnalyticsHasLoggedVarnokUserId = value;
}

// Kept per device, unlike the session and event numbers in the cloud record. Nothing here counts
// up, so the caller reads, adds and stores.
int32_t VarnokAnalyticsSave::varnokAnalyticsGamesSinceFlush() {
    return local().varnokAnalyticsGamesSinceFlush;
}

void VarnokAnalyticsSave::SetVarnokAnalyticsGamesSinceFlush(int32_t value) {
    editLocal().varnokAnalyticsGamesSinceFlush = value;
}

std::string VarnokAnalyticsSave::varnokAnalyticsPreviousClientVersion() {
    return local().varnokAnalyticsPreviousClientVersion;
}

void VarnokAnalyticsSave::SetVarnokAnalyticsPreviousClientVersion(std::string value) {
    editLocal().varnokAnalyticsPreviousClientVersion = std::move(value);
}

std::string VarnokAnalyticsSave::varnokAnalyticsOperatingSystem() {
    return local().varnokAnalyticsOperatingSystem;
}

void VarnokAnalyticsSave::SetVarnokAnalyticsOperatingSystem(std::string value) {
    editLocal().varnokAnalyticsOperatingSystem = std::move(value);
}

std::string VarnokAnalyticsSave::varnokAnalyticsDeviceID() {
    return local().varnokAnalyticsDeviceID;
}

void VarnokAnalyticsSave::SetVarnokAnalyticsDeviceID(std::string value) {
    editLocal().varnokAnalyticsDeviceID = std::move(value);
}

std::string VarnokAnalyticsSave::varnokAnalyticsOSLanguage() {
    return local().varnokAnalyticsOSLanguage;
}

void VarnokAnalyticsSave::SetVarnokAnalyticsOSLanguage(std::string value) {
    editLocal().varnokAnalyticsOSLanguage = std::move(value);
}

PerformanceLevel VarnokAnalyticsSave::varnokAnalyticsPerformanceLevel() {
    return local().varnokAnalyticsPerformanceLevel;
}

void VarnokAnalyticsSave::SetVarnokAnalyticsPerformanceLevel(PerformanceLevel value) {
    editLocal().varnokAnalyticsPerformanceLevel = value;
}

int32_t VarnokAnalyticsSave::varnokAnalyticsGpuScore() {
    return local().varnokAnalyticsGpuScore;
}

void VarnokAnalyticsSave::SetVarnokAnalyticsGpuScore(int32_t value) {
    editLocal().varnokAnalyticsGpuScore = value;
}

std::string VarnokAnalyticsSave::varnokAnalyticsOnlineSettingsLocale() {
    return local().varnokAnalyticsOnlineSettingsLocale;
}

void VarnokAnalyticsSave::SetVarnokAnalyticsOnlineSettingsLocale(std::string value) {
    editLocal().varnokAnalyticsOnlineSettingsLocale = std::move(value);
}

VarnokAnalyticsSave::TextMap& VarnokAnalyticsSave::varnokAnalyticsPendingOfferRewardToOfferIdMap() {
    return editLocal().varnokAnalyticsPendingOfferRewardToOfferIdMap;
}

void VarnokAnalyticsSave::SetVarnokAnalyticsPendingOfferRewardToOfferIdMap(TextMap value) {
    editLocal().varnokAnalyticsPendingOfferRewardToOfferIdMap = std::move(value);
}

// The first segment for a tag wins: adding 2 and then 3 for the same tag leaves the text "2". To
// replace it, go through the map itself or clear first.
void VarnokAnalyticsSave::VarnokAnalyticsAddUnhandledAbTestData(const std::string& testTag, int32_t segmentIndex) {
    varnokAnalyticsUnhandledAbTestData().try_emplace(testTag, std::to_string(segmentIndex));
}

// Empties the map in place, after which a tag can be added again with a different segment.
void VarnokAnalyticsSave::VarnokAnalyticsClearUnhandledAbTestData() {
    varnokAnalyticsUnhandledAbTestData().clear();
}

// The amount is the key, so one amount holds one offer at a time: after "50" is added with offer
// 7, adding "50" with offer 9 keeps 7 until the entry is removed.
void VarnokAnalyticsSave::VarnokAnalyticsAddPendingOfferReward(const std::string& rewardAmount, int64_t offerId) {
    varnokAnalyticsPendingOfferRewardToOfferIdMap().try_emplace(rewardAmount, std::to_string(offerId));
}

// Matches on the amount's text, so pass the same string that was used when adding.
void VarnokAnalyticsSave::VarnokAnalyticsRemovePendingOffer(const std::string& rewardAmount) {
    varnokAnalyticsPendingOfferRewardToOfferIdMap().erase(rewardAmount);
}

void VarnokAnalyticsSave::VarnokAnalyticsClearPendingOffers() {
    varnokAnalyticsPendingOfferRewardToOfferIdMap().clear();
}

// Returning by value lets a caller loop over the result while removing offers from the record,
// which would disturb a loop over the live map.
VarnokAnalyticsSave::TextMap VarnokAnalyticsSave::VarnokAnalyticsGetPendingOfferRewards() {
    return varnokAnalyticsPendingOfferRewardToOfferIdMap();
}
