/*
 * Holds one offer to double coins, supplies its texts and plays its video. Setup must come before
 * WatchVideo, which takes the payload as it stands at that moment; when the ad system calls back,
 * the payload's action runs and then the reward is reported to subscribers.
 */
#include "ads/rewardedvideo/DoubleCoinsVideo.h"

#include "ads/setup/AdLocations.h"
#include "ads/setup/AdSystemManager.h"
#include "foundation/extensions/MiscExtensions.h"
#include "foundation/extensions/StringExtensions.h"
#include "localization/Localized.h"
#include "startup/config/OnlineSettings.h"
#include "ui/framework/colors/ColorData.h"

#include <limits>

namespace {

using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;
using UI::Screens::RewardManagement::UnlockItemSource;

} // namespace

int32_t DoubleCoinsVideo::payoutCap() {
    const int32_t cap = Info::OnlineSettings::instance().GetValue(DOUBLE_COINS_VIDEO_PAYOUT_CAP_KEY, DEFAULT_CAP);
    // The largest integer stands for no cap, so callers can compare amounts without a special
    // case.
    return cap < 1 ? std::numeric_limits<int32_t>::max() : cap;
}

void DoubleCoinsVideo::Setup(DoubleCoinsVideoPayload payload) {
    _payload = std::move(payload);
    // A virtual call, so a derived class can refresh its display too; the new payload is already
    // in place by then.
    SetCoinVisualValue(0);
}

std::string DoubleCoinsVideo::TitleKey() const {
    // With the default cap, an offer of 3000 gets the capped title and one of 2999 the uncapped
    // one. The cap is read anew on each call.
    return _payload.coinAmount == payoutCap() ? "DOUBLE_COINS_VIDEO_CAPPED_TITLE" : "DOUBLE_COINS_VIDEO_UNCAPPED_TITLE";
}

std::string DoubleCoinsVideo::CoinText(int32_t coinValue) {
    using Tessal::Common::Extensions::MiscExtensions;
    using Tessal::Common::Extensions::StringExtensions;
    // The closing tags end the colour after the number, so the rest of the localized text keeps
    // its own.
    const std::string coins =
        "[c]" + MiscExtensions::ToUIHex(UI::ColorData::instance().sun) + std::to_string(coinValue) + "[-][/c]";
    const std::string format = Localization::Localized("DOUBLE_COINS_VIDEO_BUTTON");
    return StringExtensions::Populate(format, coins);
}

void DoubleCoinsVideo::WatchVideo() {
    // Copies: the screen may be gone when the video ends.
    AdSystemManager::Show(AdLocations::GAMEOVER_DOUBLE_COINS_VIDEOS(),
                          [onWatch = _payload.onWatchVideo, coinAmount = _payload.coinAmount] {
                              // The action runs first and does not depend on subscribers, so the
                              // player's coins are not tied to the report.
                              if (onWatch) onWatch();
                              if (!onDoubleCoinsReceived.HasSubscribers()) return;
                              auto reward = std::make_shared<CelebrationReward>();
                              reward->CelebrationRewardOrigin = CelebrationRewardOrigin::UnlockItem;
                              reward->rewardType = CelebrationRewardType::doubleCoinsVideo;
                              reward->unlockItemSource = UnlockItemSource::GameOver;
                              reward->varnokAnalyticsSourceMetaOrNull = "GameOver";
                              reward->amount = coinAmount;
                              onDoubleCoinsReceived.Invoke(reward);
                          });
}
