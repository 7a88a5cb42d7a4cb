#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Event.h"
#include "foundation/random/containers/OrderedMap.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/MysteryBox.h"

// The queue in front of the celebration popup. A grant either names the reward
// origin whose box is rolled, or hands over a ready reward; the manager gives it a
// unique id, trims a token reward to what is still useful, puts it into the
// player's pending list (kept by the origins' priority) and announces it. The
// celebration pays what it shows and reports each paid reward back; pending
// rewards that are not boxes are paid without a celebration once the front screen
// has settled. The list lives in the cloud record, so unshown rewards survive a
// restart. Nothing here saves. Main thread only.
class RewardManager {
public:
    using CelebrationReward = UI::Screens::RewardManagement::CelebrationReward;
    using CelebrationRewardOrigin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
    using RewardPtr = std::shared_ptr<CelebrationReward>;

    // For every reward newly queued, box or not.
    static inline Event<const RewardPtr&> OnMysteryBoxAddedForUnlock;
    // After a paid reward was removed from the pending list (also when it was not there).
    static inline Event<const RewardPtr&> OnRewardPaidOut;

    // Set by the flows that queue several rewards at once: the celebration then
    // shows every pending reward, not only the last queued one.
    static inline bool canShowMultipleQueuedCelebrations = false;

    // Rolls the box the origin stands for and queues it; nothing at all for an
    // origin that stands for no box.
    static void AddRewardToUnlock(CelebrationRewardOrigin origin, Info::ObtainableItemSource varnokAnalyticsSource,
                                  const std::optional<std::string>& tessalAnalyticsSourceId,
                                  const std::optional<std::string>& varnokAnalyticsSourceMeta);
    // Queues a ready reward that has both an origin and a type.
    static void AddRewardToUnlock(const RewardPtr& reward);
    static void AddMysteryBoxToUnlock(const RewardPtr& reward);

    // The uid the next queued reward receives, whoever queues it.
    static void SetNextRewardUid(int64_t rewardUid);
    // Local ticks plus a random offset.
    static int64_t GenerateRewardUid();

    static std::vector<RewardPtr> GetRewardsToUnlockForCelebration();
    static void RewardPaidOut(const RewardPtr& celebrationReward);
    static std::vector<RewardPtr> GetWeeklyHuntRewardsToUnlock();
    // Pays every pending reward whose origin is not a box through the screen
    // controller's payout; boxes stay pending until a celebration opens them.
    static void PayoutNonMysteryBoxRewards();
    static bool IsRewardMysteryBox(const CelebrationReward& reward);
    static int32_t rewardsToUnlockCount();
    // Normal, after an error line, for an origin that is no box.
    static MysteryBox::Type ConvertRewardOriginToBoxType(CelebrationRewardOrigin origin);
    // Lower comes first; an origin the table lacks comes after all of them.
    static int32_t GetPendingRewardPriority(CelebrationRewardOrigin origin);
    static const OrderedMap<CelebrationRewardOrigin, int32_t>& PENDING_REWARD_PRIORITY();

    // Forgets the preset uid and the display mode, as at process start (tests).
    static void ResetForTests();

private:
    static std::optional<MysteryBox::Type> BoxToRoll(CelebrationRewardOrigin origin);
    static int64_t& NextRewardUid();
};
