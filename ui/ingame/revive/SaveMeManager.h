#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "ui/framework/hooks/RunStartHooks.h"

// The rules of the revive after a crash: whether the offer may be made (by the
// player's completed runs and the video revives left), what the next revive costs
// and how that price grows (by the "infiniterevive" test group,
// InfiniteReviveManager), the run's counters, a key purchase started from the offer
// and its two ends, the hand-over to the runner's revive sequence and the offer's
// analytics. All state is the process's: reset when a run starts and when the run
// length tracker reports the end of a run; nothing is saved. The first use
// subscribes to the run's end and to the store's revive purchase. Main thread only.
class SaveMeManager {
public:
    enum class ClickAction : int32_t { WatchAd = 0, SpendKeys = 1 };

    static constexpr int32_t NUMBER_OF_RUNS_BEFORE_SAVE_ME_VIDEO_FUNCTIONALITY = 1;
    static constexpr int32_t NUMBER_OF_RUNS_BEFORE_SAVE_ME_KEYS_FUNCTIONALITY = 5;
    static constexpr const char* ONLINESETTINGS_ALWAYS_ON_AD_BUTTON_SAVE_ME = "ad_button_save_me_always_on";
    static constexpr bool ONLINESETTINGS_ALWAYS_ON_AD_BUTTON_DEFAULT_VALUE = true;
    static constexpr const char* ONLINESETTINGS_MAX_TIMES_TO_REVIVE_WITH_ADS_IN_A_RUN =
        "max_times_to_revive_with_ads_in_a_run";
    static constexpr int32_t ONLINESETTINGS_MAX_TIMES_TO_REVIVE_WITH_ADS_IN_A_RUN_DEFAULT_VALUE = 2;
    // Seconds: 0, 19, 39 ... 599 in steps of 20, then 600.
    static const std::array<int32_t, 32> RunLengthBrackets;

    static bool CanQueueSaveMePopup();
    // Marks that a video revive was available in this run whenever it answers true.
    static bool IsReviveWithAdsAvailable();
    static bool HasNotReachedMaxNumberOfTimesToReviveWithAdsInCurrentRun();
    // Completed runs 1 to 4: only the video pays.
    static bool IsOnlyIntroductionVideosAllowed();
    static int32_t GetNumberOfKeysToSaveMe();
    // After a revive paid by `source`: a price below 1 becomes 1, any other doubles,
    // when the test group raises the price for that kind of payment. The price stops
    // at the largest power of two an int holds instead of overflowing.
    static void IncrementNumberOfUsedKeys(ClickAction source);
    static void IncrementSaveMePopupCountInCurrentRun();
    static void IncrementRevivalCountInCurrentRun();
    static void ResetSaveMeForNewRun();
    // Seconds on the offer's clock: the "slowrevivetimer" payload.
    static float GetTimeOutAnimationDuration();
    static bool buttonAlwaysOnEnabled();
    static bool isRevivalVideoCached();
    // "Available", "NoFill" or "NotShown".
    static std::string GetVideoStatus();

    // Counted, then the runner's revive sequence starts with the offer's flags.
    static void RevivePlayer();
    // A revive video ended, paid out or failed: the 5-second countdown, then the revive.
    static void OnFinishedWatchingVideo(const std::string& sourcePopup);
    // The keys the player lacked were bought, or not.
    static void SendReviveIfPurchaseSucceeded();
    static void SkipReviveIfPurchaseFailed();
    static void PostSaveMeClickEvent(ClickAction action);
    static void HandleOnRunEnded(float runLength);

    static int32_t saveMePopupCountInCurrentRun();
    static int32_t reviveCountInCurrentRun();
    static int32_t timesRevivedWithAds();
    static int32_t amountOfKeysUsedThisRun();

    static inline bool isPurchaseMadeFromIngame = false;
    static inline bool isPurchaseRunningIngame = false;
    static inline bool videoIsPlaying = false;
    // The flags the offer sets while it shows and hands to the revive.
    static inline bool revivedWithAds = false;
    static inline bool adsFailed = false;
    // True when a video revive WAS available as the offer opened.
    static inline bool adsNotAvailable = false;

    // The first-use subscriptions are made again; everything back to its start.
    static void ResetForTests();
};

// A run started from a menu screen: the revive offer starts over.
class SaveMeRunStart final : public IRunStartRevive {
public:
    void ResetSaveMeForNewRun() override { SaveMeManager::ResetSaveMeForNewRun(); }
};
