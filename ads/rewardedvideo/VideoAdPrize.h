#pragma once
#include "progression/records/CelebrationReward.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One prize of the player-wide video prize sequence, and the two fixed lists the
// sequence draws from. The values of both enumerations are fixed: they are named in
// analytics and the sequence position is stored against the lists' order.
enum class VideoAdPrizeType : int32_t {
    NotSet = 0,
    SuperMysteryBox = 1,
    MysteryBox = 2,
    MiniMysteryBox = 3,
    Keys = 4,
    Coins = 5,
    DailyVideoPrize = 6,
};
BOOST_DESCRIBE_ENUM(VideoAdPrizeType, NotSet, SuperMysteryBox, MysteryBox, MiniMysteryBox, Keys, Coins, DailyVideoPrize)

enum class PrizePoolState : int32_t { Intro = 0, Random = 1 };
BOOST_DESCRIBE_ENUM(PrizePoolState, Intro, Random)

class VideoAdPrize {
public:
    using CelebrationReward = UI::Screens::RewardManagement::CelebrationReward;
    using UnlockItemSource = UI::Screens::RewardManagement::UnlockItemSource;

    VideoAdPrize(VideoAdPrizeType prizeType, int32_t amount) : prizeType(prizeType), amount(amount) {}

    VideoAdPrizeType prizeType;
    int32_t amount; // coins or keys; 1 for a box
    bool hasBeenRewarded = false;

    // Marks the prize paid and queues its reward for the celebration, which pays it.
    void GiveReward(UnlockItemSource rewardSource);
    // An empty reward (no origin, no type) for a type that names no prize.
    std::shared_ptr<CelebrationReward> CreateCelebrationReward() const;
    // The type's name ("Keys" for the daily prize), then "_" and the amount from 2 on.
    std::string AsString() const;
    std::string GetPrizeTypeAsString() const;
};

using VideoAdPrizePtr = std::shared_ptr<VideoAdPrize>;

class VideoAdPrizePools {
public:
    VideoAdPrizePools();

    const std::vector<VideoAdPrizePtr>& introPrizePool() const { return _introPrizePool; }
    const std::vector<VideoAdPrizePtr>& randomPrizePool() const { return _randomPrizePool; }
    // The random list's own prize objects in the order the seed gives, the same on
    // every device.
    std::vector<VideoAdPrizePtr> GetShuffledCloneOfRandomPrizePool(int32_t seed) const;

private:
    std::vector<VideoAdPrizePtr> _introPrizePool;
    std::vector<VideoAdPrizePtr> _randomPrizePool;
};
