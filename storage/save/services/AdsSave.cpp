/*
 * Reads and writes the ad state held in two records, one reached through cloud and editCloud, the
 * other through local and editLocal. Plain values are read through the const-style accessor and
 * returned as copies, while shared objects and maps are handed out by reference through the edit
 * accessor, since callers may change them in place. Setters store what they get without checking
 * it.
 */
#include "storage/save/services/AdsSave.h"

#include "storage/save/facades/DataManagerRecords.h"

bool AdsSave::behavioralAdsAllowed() {
    return cloud().behavioralAdsAllowed;
}

void AdsSave::SetBehavioralAdsAllowed(bool value) {
    editCloud().behavioralAdsAllowed = value;
}

// Returns the record's own pointer, so changes to the object it points to are changes to the saved
// statistics. It can be null, as the setter accepts null too.
const std::shared_ptr<InterstitialStats>& AdsSave::interstitialStats() {
    return editCloud().interstitialStats;
}

void AdsSave::SetInterstitialStats(std::shared_ptr<InterstitialStats> value) {
    editCloud().interstitialStats = std::move(value);
}

const std::shared_ptr<VideoStats>& AdsSave::videoStats() {
    return editCloud().videoStats;
}

void AdsSave::SetVideoStats(std::shared_ptr<VideoStats> value) {
    editCloud().videoStats = std::move(value);
}

const std::shared_ptr<Cooldowns>& AdsSave::cooldowns() {
    return editCloud().cooldowns;
}

// Replaces the whole object. A caller that copied the earlier pointer keeps the old cooldowns
// alive, but changes to them no longer reach the record.
void AdsSave::SetCooldowns(std::shared_ptr<Cooldowns> value) {
    editCloud().cooldowns = std::move(value);
}

int32_t AdsSave::currentIntroVideoAdPrizeIndex() {
    return cloud().currentIntroVideoAdPrizeIndex;
}

// No range is enforced here, so the caller must keep the index within its prize list.
void AdsSave::SetCurrentIntroVideoAdPrizeIndex(int32_t value) {
    editCloud().currentIntroVideoAdPrizeIndex = value;
}

int32_t AdsSave::currentRandomVideoAdPrizeIndex() {
    return cloud().currentRandomVideoAdPrizeIndex;
}

void AdsSave::SetCurrentRandomVideoAdPrizeIndex(int32_t value) {
    editCloud().currentRandomVideoAdPrizeIndex = value;
}

int32_t AdsSave::currentVideoAdPrizeSeed() {
    return cloud().currentVideoAdPrizeSeed;
}

void AdsSave::SetCurrentVideoAdPrizeSeed(int32_t value) {
    editCloud().currentVideoAdPrizeSeed = value;
}

int32_t AdsSave::videosWatchedSinceDailyKeys() {
    return cloud().videosWatchedSinceDailyKeys;
}

void AdsSave::SetVideosWatchedSinceDailyKeys(int32_t value) {
    editCloud().videosWatchedSinceDailyKeys = value;
}

DateTime AdsSave::scheduledFirstInterstitialShowTime() {
    return local().scheduledFirstInterstitialShowTime;
}

void AdsSave::SetScheduledFirstInterstitialShowTime(DateTime value) {
    editLocal().scheduledFirstInterstitialShowTime = value;
}

// A live map: using operator[] on it with an unknown key adds an entry to the saved record.
OrderedMap<std::string, std::string>& AdsSave::lastShowedProviders() {
    return editLocal().lastShowedProviders;
}

void AdsSave::SetLastShowedProviders(OrderedMap<std::string, std::string> value) {
    editLocal().lastShowedProviders = std::move(value);
}

OrderedMap<AdType, std::string>& AdsSave::lastShowedCacheSlots() {
    return editLocal().lastShowedCacheSlotIDs;
}

void AdsSave::SetLastShowedCacheSlots(OrderedMap<AdType, std::string> value) {
    editLocal().lastShowedCacheSlotIDs = std::move(value);
}
