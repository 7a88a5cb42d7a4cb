#pragma once
#include "ads/rewardedvideo/VideoAdPrize.h"
#include "foundation/utilities/time/DateTime.h"

#include <cstdint>
#include <memory>
#include <vector>

// The player-wide sequence of video prizes that the general video entries (the
// quick video button, the free-stuff screen's daily video) pay: twenty fixed intro
// prizes in order, once; then the twenty random ones in the order of a saved seed,
// shuffled anew with a new seed each time they are used up. Once a day the keys
// prize comes first and leaves the sequence where it is. Position, seed and the
// time of the last keys prize live in the cloud record, so they follow the player.
// One shared instance, created on first use. Main thread only.
class VideoAdPrizeManager {
public:
    using UnlockItemSource = VideoAdPrize::UnlockItemSource;

    static constexpr const char* ONLINE_SETTING_KEYS_REWARDED_FOR_VIDEO = "keys_rewarded_for_video_ad";
    static constexpr int32_t DEFAULT_NUMBER_OF_KEYS_TO_REWARD_FOR_VIDEO_AD = 3;

    static VideoAdPrizeManager& instance();
    // A fresh manager in place of the shared one (tester use, tests).
    static void DebugReload();

    // The prize the next watched video pays; the same object until it is paid.
    VideoAdPrizePtr GetVideoAdPrize();
    // Pays the prize current now and moves the sequence on.
    void GiveReward(UnlockItemSource rewardSource);
    bool IsVideoForKeysAvailable();
    static int32_t GetAmountOfKeysRewardedForVideo();
    static DateTime GetLastTimeAVideoForKeysWasSeen();
    PrizePoolState prizePoolState() const { return _prizePoolState; }

    // The absolute value of the UTC tick count's low 32 bits read as a signed
    // integer (a tester switch may fix it): never negative, also where those bits
    // read as the lowest integer.
    static int32_t NewSeed();

private:
    VideoAdPrizeManager();
    void UpdateState();
    int32_t SavedIndex() const;
    void ResetRandomPool();
    void AdvanceSequence();

    VideoAdPrizePools _videoAdPrizePools;
    std::vector<VideoAdPrizePtr> _introPrizePool;
    std::vector<VideoAdPrizePtr> _randomPrizePool;
    VideoAdPrizePtr _currentVideoAdPrize;
    int32_t _currentVideoAdPrizeIndex = -1;
    PrizePoolState _prizePoolState = PrizePoolState::Intro;

    static inline std::unique_ptr<VideoAdPrizeManager> _instance;
};
