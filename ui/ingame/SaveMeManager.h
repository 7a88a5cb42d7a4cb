#pragma once
#include <cstdint>

// The rules of the revive after a crash that the offer applies: what the next
// revive of the run costs and how that price grows with each revive (by the
// "infiniterevive" test group, InfiniteReviveManager), the run's revive count, and
// the hand-over to the runner's revive sequence. All state is the process's and is
// reset when a run starts; nothing is saved. Main thread only.
class SaveMeManager {
public:
    enum class ClickAction : int32_t { WatchAd = 0, SpendKeys = 1 };

    // Keys the next revive of this run costs.
    static int32_t GetNumberOfKeysToSaveMe();
    // After a revive paid by `source`: a price below 1 becomes 1, any other doubles,
    // when the test group raises the price for that kind of payment.
    static void IncrementNumberOfUsedKeys(ClickAction source);
    static void IncrementRevivalCountInCurrentRun();
    static int32_t reviveCountInCurrentRun();
    // Price 1 again and the run's counters at 0.
    static void ResetSaveMeForNewRun();
    // Grants the revive: counted, then the runner's revive sequence starts with the
    // offer's flags (paid by video, a video was available, the video failed).
    static void RevivePlayer();

    // The flags the offer sets while it shows and hands to the revive.
    static inline bool revivedWithAds = false;
    static inline bool adsFailed = false;
    // True when a video revive was available as the offer opened.
    static inline bool adsNotAvailable = false;
};
