#pragma once
#include "foundation/Event.h"
#include "progression/records/CelebrationReward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The game-over screen's offer to double the run's coins for a video at the
// double-coins location: the amount it shows (the screen counts it up), the video
// and the report of the doubled coins to analytics. The screen pays the coins in
// the payload's action; the report carries the offer's amount, whatever the count-up
// showed when the video ended. Main thread only.
struct DoubleCoinsVideoPayload {
    int32_t coinAmount = 0;
    std::function<void()> onWatchVideo;
};

class DoubleCoinsVideo {
public:
    using CelebrationReward = UI::Screens::RewardManagement::CelebrationReward;

    static constexpr const char* DOUBLE_COINS_VIDEO_PAYOUT_CAP_KEY = "DoubleCoinsVideoPayoutCap";
    static constexpr int32_t DEFAULT_CAP = 3000;

    // Reported after a watched video; the reward is never queued or paid.
    static inline Event<const std::shared_ptr<CelebrationReward>&> onDoubleCoinsReceived;

    // The online cap; below 1 there is none (the largest 32-bit integer).
    static int32_t payoutCap();

    virtual ~DoubleCoinsVideo() = default;
    // Replaces the offer; the shown value starts again at 0.
    virtual void Setup(DoubleCoinsVideoPayload payload);
    virtual void SetCoinVisualValue(int32_t coinValue) { _amount = coinValue; }
    void WatchVideo();

    int32_t displayedAmount() const { return _amount; }
    const DoubleCoinsVideoPayload& payload() const { return _payload; }
    // The capped title when the offer is worth exactly the cap.
    std::string TitleKey() const;
    // The localized button text with the amount in the palette's sun colour.
    static std::string CoinText(int32_t coinValue);

private:
    DoubleCoinsVideoPayload _payload;
    int32_t _amount = 0;
};
