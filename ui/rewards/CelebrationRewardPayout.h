#pragma once
#include "progression/records/CelebrationReward.h"

#include <memory>
#include <string>

// How the celebration pays what it reveals: it credits the reward by its type,
// reports it paid to the reward manager (which takes it off the pending list) and
// saves, so the credit and the removal reach the file together: a launch cut short
// before the save finds the reward still pending and the balance unchanged, one
// after it finds both done. The extra of a multiplied reward is paid without the
// report, and counts no jackpot. A bundle's contents, credited by the purchase
// that bought them, are shown and reported but not credited again.
class CelebrationRewardPayout {
public:
    using Reward = UI::Screens::RewardManagement::CelebrationReward;

    void PayoutReward(const std::shared_ptr<Reward>& reward, bool allowRemove, bool isMultipliedReward);
    // The source named with coin and key payouts: the origin, its source id and the
    // unlock source ("MysteryBoxFromXFromVideoAdPrizeHome").
    static std::string GetCelebrationRewardSource(const Reward& reward);
    // Coins at or above the box's jackpot threshold; a yes holds the jackpot flag
    // until the next payout.
    bool IsJackpot(const Reward& reward);
    // While set, the celebration's skip does not speed the reveal up.
    bool IsRewardingJackpot() const { return _isRewardingJackpot; }

private:
    bool _isRewardingJackpot = false;
};
