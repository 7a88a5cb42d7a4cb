/*
 * Turns a prize of the video sequence into a celebration reward, and builds the two lists the
 * sequence draws from. GiveReward marks the prize, has CreateCelebrationReward build the reward
 * through Box or Plain, adds the source, queues it and then asks for the celebration popup. The
 * pools create their prize objects once, and copied or shuffled lists share those objects, so a
 * hasBeenRewarded flag set through one list shows in the others.
 */
#include "ads/rewardedvideo/VideoAdPrize.h"

#include "foundation/logging/SDebug.h"
#include "foundation/random/SubtractiveRandom.h"
#include "foundation/random/containers/CollectionExtensions.h"
#include "progression/records/Stat.h"
#include "progression/rewards/PlayerMysteryBox.h"
#include "progression/rewards/RewardManager.h"
#include "progression/stats/StatTools.h"
#include "ui/framework/controller/UIScreenController.h"

#include <boost/describe/enum_to_string.hpp>

namespace {

using UI::Screens::RewardManagement::CelebrationReward;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;

// The box is rolled while the reward is being created, so creating a reward twice rolls twice.
std::shared_ptr<CelebrationReward> Box(MysteryBox::Type type, CelebrationRewardOrigin origin) {
    std::shared_ptr<CelebrationReward> reward = PlayerMysteryBox::Roll(type);
    reward->CelebrationRewardOrigin = origin;
    reward->varnokAnalyticsSource = Info::ObtainableItemSource::RewardedVideo;
    return reward;
}

std::shared_ptr<CelebrationReward> Plain(CelebrationRewardType type, int32_t amount) {
    auto reward = std::make_shared<CelebrationReward>();
    reward->CelebrationRewardOrigin = CelebrationRewardOrigin::UnlockItem;
    reward->rewardType = type;
    reward->amount = amount;
    return reward;
}

VideoAdPrizePtr Prize(VideoAdPrizeType type, int32_t amount = 1) {
    return std::make_shared<VideoAdPrize>(type, amount);
}

} // namespace

std::string VideoAdPrize::GetPrizeTypeAsString() const {
    // A value without a described name yields null here and falls back to its number: 9 becomes
    // "9". A type cast from a plain integer can get that far.
    const char* name = boost::describe::enum_to_string(prizeType, nullptr);
    return name ? name : std::to_string(static_cast<int32_t>(prizeType));
}

std::string VideoAdPrize::AsString() const {
    // Three daily keys read "Keys_3", a single key "Keys" and a thousand coins "Coins_1000". Daily
    // and ordinary keys prizes therefore share their text.
    std::string text = prizeType == VideoAdPrizeType::DailyVideoPrize ? "Keys" : GetPrizeTypeAsString();
    if (amount >= 2) text += "_" + std::to_string(amount);
    return text;
}

std::shared_ptr<CelebrationReward> VideoAdPrize::CreateCelebrationReward() const {
    // The box cases ignore amount and give one box. NotSet and unknown values reach the default
    // branch, which returns an empty object rather than null because GiveReward writes to the
    // result without a check.
    switch (prizeType) {
    case VideoAdPrizeType::SuperMysteryBox:
        return Box(MysteryBox::Type::Super, CelebrationRewardOrigin::SuperMysteryBox);
    case VideoAdPrizeType::MysteryBox:
        return Box(MysteryBox::Type::Normal, CelebrationRewardOrigin::MysteryBox);
    case VideoAdPrizeType::MiniMysteryBox:
        return Box(MysteryBox::Type::Mini, CelebrationRewardOrigin::MysteryBoxMini);
    case VideoAdPrizeType::Keys:
    case VideoAdPrizeType::DailyVideoPrize:
        return Plain(CelebrationRewardType::keys, amount);
    case VideoAdPrizeType::Coins:
        return Plain(CelebrationRewardType::coins, amount);
    default:
        SDebug::LogError("The prize type " + GetPrizeTypeAsString() + " was out of range, of the defined prizes");
        return std::make_shared<CelebrationReward>();
    }
}

void VideoAdPrize::GiveReward(UnlockItemSource rewardSource) {
    hasBeenRewarded = true;
    // Goes up by one per daily prize, not per key; a Keys prize from the sequence does not count.
    if (prizeType == VideoAdPrizeType::DailyVideoPrize) StatTools::IncrementValue(Stat::VideoAdsWatchedForKeys);
    std::shared_ptr<CelebrationReward> reward = CreateCelebrationReward();
    reward->unlockItemSource = rewardSource;
    const char* source = boost::describe::enum_to_string(rewardSource, nullptr);
    reward->varnokAnalyticsSourceMetaOrNull = source ? std::string(source) : std::string();
    // The reward is filled in completely before it is queued, and queued before the popup is
    // pushed. Without a screen controller only the popup is left out.
    RewardManager::AddRewardToUnlock(reward);
    if (UIScreenController* screens = UIScreenController::Instance()) screens->PushCelebrationPopup();
}

VideoAdPrizePools::VideoAdPrizePools() {
    using T = VideoAdPrizeType;
    // The order here is the payout order, and the saved intro index points into it: index 2 pays
    // 1000 coins. Reordering changes what a player midway gets next. Lengthening the list sends
    // players who had finished back into the intro, since a saved index of 20 would be below a
    // size of 21.
    _introPrizePool = {Prize(T::SuperMysteryBox),
                       Prize(T::Keys),
                       Prize(T::Coins, 1000),
                       Prize(T::MysteryBox),
                       Prize(T::Keys),
                       Prize(T::MiniMysteryBox),
                       Prize(T::Coins, 1000),
                       Prize(T::SuperMysteryBox),
                       Prize(T::MysteryBox),
                       Prize(T::Keys),
                       Prize(T::Coins, 1000),
                       Prize(T::SuperMysteryBox),
                       Prize(T::Keys),
                       Prize(T::MiniMysteryBox),
                       Prize(T::Coins, 1000),
                       Prize(T::SuperMysteryBox),
                       Prize(T::MysteryBox),
                       Prize(T::Coins, 1000),
                       Prize(T::Keys),
                       Prize(T::SuperMysteryBox)};
    // The four loops add 5, 3, 2 and 10 prizes, twenty in all, so half of a round is mini boxes.
    // The fill order matters too: the shuffle starts from it, and changing it gives saved seeds a
    // different sequence.
    for (int i = 0; i < 5; ++i)
        _randomPrizePool.push_back(Prize(T::SuperMysteryBox));
    for (int i = 0; i < 3; ++i)
        _randomPrizePool.push_back(Prize(T::Keys));
    for (int i = 0; i < 2; ++i)
        _randomPrizePool.push_back(Prize(T::Coins, 1000));
    for (int i = 0; i < 10; ++i)
        _randomPrizePool.push_back(Prize(T::MiniMysteryBox));
}

std::vector<VideoAdPrizePtr> VideoAdPrizePools::GetShuffledCloneOfRandomPrizePool(int32_t seed) const {
    std::vector<VideoAdPrizePtr> shuffled = _randomPrizePool;
    // A saved seed must keep giving the same order, so the number of draws is part of the
    // contract. The first round moves nothing but still takes a number from the generator; leaving
    // it out would shift the later draws.
    Tessal::Common::Utility::SubtractiveRandom random(seed);
    // The first round (n = the length) swaps with the position past the end: nothing moves.
    for (auto n = static_cast<int32_t>(shuffled.size()); n >= 1; --n)
        Tessal::Common::Extensions::SwitchPlaces(shuffled, n, random.Next(0, n));
    return shuffled;
}
