#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "foundation/utilities/time/DateTime.h"
#include "storage/save/facades/DataManager.h"

// The ad system's saved state: consent to behavioural ads, ad statistics and
// video cooldowns (cloud record, handed out by reference and changed in place),
// the prize sequences of video ads, and what stays on the device (the first
// interstitial's time, the providers and cache slots last shown).
class AdsSave : public DataManager<AdsSave> {
public:
    static bool behavioralAdsAllowed() { return cloud().behavioralAdsAllowed; }
    static void SetBehavioralAdsAllowed(bool value) { editCloud().behavioralAdsAllowed = value; }
    static const std::shared_ptr<InterstitialStats>& interstitialStats() { return editCloud().interstitialStats; }
    static void SetInterstitialStats(std::shared_ptr<InterstitialStats> value) {
        editCloud().interstitialStats = std::move(value);
    }
    static const std::shared_ptr<VideoStats>& videoStats() { return editCloud().videoStats; }
    static void SetVideoStats(std::shared_ptr<VideoStats> value) { editCloud().videoStats = std::move(value); }
    static const std::shared_ptr<Cooldowns>& cooldowns() { return editCloud().cooldowns; }
    static void SetCooldowns(std::shared_ptr<Cooldowns> value) { editCloud().cooldowns = std::move(value); }
    static int32_t currentIntroVideoAdPrizeIndex() { return cloud().currentIntroVideoAdPrizeIndex; }
    static void SetCurrentIntroVideoAdPrizeIndex(int32_t value) { editCloud().currentIntroVideoAdPrizeIndex = value; }
    static int32_t currentRandomVideoAdPrizeIndex() { return cloud().currentRandomVideoAdPrizeIndex; }
    static void SetCurrentRandomVideoAdPrizeIndex(int32_t value) { editCloud().currentRandomVideoAdPrizeIndex = value; }
    static int32_t currentVideoAdPrizeSeed() { return cloud().currentVideoAdPrizeSeed; }
    static void SetCurrentVideoAdPrizeSeed(int32_t value) { editCloud().currentVideoAdPrizeSeed = value; }
    static int32_t videosWatchedSinceDailyKeys() { return cloud().videosWatchedSinceDailyKeys; }
    static void SetVideosWatchedSinceDailyKeys(int32_t value) { editCloud().videosWatchedSinceDailyKeys = value; }
    static DateTime scheduledFirstInterstitialShowTime() { return local().scheduledFirstInterstitialShowTime; }
    static void SetScheduledFirstInterstitialShowTime(DateTime value) {
        editLocal().scheduledFirstInterstitialShowTime = value;
    }
    static OrderedMap<std::string, std::string>& lastShowedProviders() { return editLocal().lastShowedProviders; }
    static void SetLastShowedProviders(OrderedMap<std::string, std::string> value) {
        editLocal().lastShowedProviders = std::move(value);
    }
    // The record's field is named lastShowedCacheSlotIDs.
    static OrderedMap<AdType, std::string>& lastShowedCacheSlots() { return editLocal().lastShowedCacheSlotIDs; }
    static void SetLastShowedCacheSlots(OrderedMap<AdType, std::string> value) {
        editLocal().lastShowedCacheSlotIDs = std::move(value);
    }
};
