#pragma once
#include "ads/setup/AdLocationInfo.h"
#include "engine/math/Color.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/UpgradeType.h"

#include <cstdint>
#include <functional>
#include <string>

// One watch-a-video offer as a button shows it: the looks, the ad location, the
// reward and the callbacks around the video. A plain record owned by its creator;
// a button keeps a pointer and never changes it. Absent callbacks are skipped,
// absent functions answer false or 0.
struct VideoButtonPayload {
    using CelebrationRewardType = UI::Screens::RewardManagement::CelebrationRewardType;
    using UnlockItemSource = UI::Screens::RewardManagement::UnlockItemSource;

    std::string iconBackgroundName; // empty: "icon_background_normal"
    std::string iconName;
    // Runs first once the video was watched to the end.
    std::function<void()> onVideoWatched;
    // Runs on every tap of the button, whatever its state.
    std::function<void()> onButtonClicked;
    std::function<bool()> isAvailable;
    // Read once when a button binds the offer; that amount is shown and paid.
    std::function<int32_t()> getRewardAmount;
    std::string title;
    std::string description; // may hold "{0}" for the amount
    const Tessal::Common::Ads::AdLocationInfo* adLocation = nullptr;
    CelebrationRewardType rewardType = CelebrationRewardType::_notset; // _notset: the button pays nothing
    UpgradeType upgradeType = UpgradeType::_notset;
    UnlockItemSource unlockItemSource = UnlockItemSource::NotSet;
    engine::Color32 firstColor{0, 0, 0, 0};
    engine::Color32 firstColorDark{0, 0, 0, 0};
    engine::Color32 firstHighlightColor{0, 0, 0, 0};
    engine::Color32 secondColor{0, 0, 0, 0};
    engine::Color32 secondColorDark{0, 0, 0, 0};
    engine::Color32 secondHighlightColor{0, 0, 0, 0};
    engine::Color32 titleColor{0, 0, 0, 0};
    engine::Color32 descriptionColor{0, 0, 0, 0};
    // Fills "Attempt to fill {0}"; empty: that event is not sent.
    std::string flurryName;
    bool alwaysOn = false;
    bool autoPlayOnFill = false;

    bool IsAvailable() const { return isAvailable && isAvailable(); }
    int32_t RewardAmount() const { return getRewardAmount ? getRewardAmount() : 0; }
};
