#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "ads/records/AdType.h"
#include "ads/records/InterstitialStats.h"
#include "ads/records/VideoStats.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "progression/records/Cooldowns.h"
#include "storage/save/facades/DataManager.h"

// The ad system's saved state: consent to behavioural ads, ad statistics and
// video cooldowns (cloud record, handed out by reference and changed in place),
// the prize sequences of video ads, and what stays on the device (the first
// interstitial's time, the providers and cache slots last shown).
class AdsSave : public DataManager<AdsSave> {
public:
    static bool behavioralAdsAllowed();
    static void SetBehavioralAdsAllowed(bool value);
    static const std::shared_ptr<InterstitialStats>& interstitialStats();
    static void SetInterstitialStats(std::shared_ptr<InterstitialStats> value);
    static const std::shared_ptr<VideoStats>& videoStats();
    static void SetVideoStats(std::shared_ptr<VideoStats> value);
    static const std::shared_ptr<Cooldowns>& cooldowns();
    static void SetCooldowns(std::shared_ptr<Cooldowns> value);
    static int32_t currentIntroVideoAdPrizeIndex();
    static void SetCurrentIntroVideoAdPrizeIndex(int32_t value);
    static int32_t currentRandomVideoAdPrizeIndex();
    static void SetCurrentRandomVideoAdPrizeIndex(int32_t value);
    static int32_t currentVideoAdPrizeSeed();
    static void SetCurrentVideoAdPrizeSeed(int32_t value);
    static int32_t videosWatchedSinceDailyKeys();
    static void SetVideosWatchedSinceDailyKeys(int32_t value);
    static DateTime scheduledFirstInterstitialShowTime();
    static void SetScheduledFirstInterstitialShowTime(DateTime value);
    static OrderedMap<std::string, std::string>& lastShowedProviders();
    static void SetLastShowedProviders(OrderedMap<std::string, std::string> value);
    // The record's field is named lastShowedCacheSlotIDs.
    static OrderedMap<AdType, std::string>& lastShowedCacheSlots();
    static void SetLastShowedCacheSlots(OrderedMap<AdType, std::string> value);
};
