/*
 * Queues granted rewards and gives them out to a celebration or a direct payout. Rolling a box by
 * its origin and handing over a ready record both end in AddMysteryBoxToUnlock, which changes the
 * record itself before InventorySave takes it. Readers get shared pointers to those same records,
 * and RewardPaidOut takes a paid one off the list again. The list belongs to InventorySave; the
 * state kept here is the preset uid, used up by one reward, and the display mode, which stays on
 * until it is switched back.
 */
#include "progression/rewards/RewardManager.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

#include "foundation/logging/SDebug.h"
#include "foundation/random/OrvaneRandom.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/ScreenRequests.h"
#include "progression/rewards/PlayerMysteryBox.h"
#include "storage/save/facades/InventorySave.h"

namespace {

using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;
using Box = MysteryBox::Type;

// Decides who pays a reward, so it differs from BoxToRoll: the character event's super box counts
// although it is never rolled here, while MysteryBoxMini falls to the default and is paid by
// PayoutNonMysteryBoxRewards.
bool IsBoxOrigin(Origin origin) {
    switch (origin) {
    case Origin::MysteryBox:
    case Origin::SuperMysteryBox:
    case Origin::WeeklyChallengeMysteryBox:
    case Origin::WeeklyChallengeSuperMysteryBox:
    case Origin::CharacterEventSuperMysteryBox:
    case Origin::TokenMysteryBox:
    case Origin::WeeklyChallengeTokenMysteryBox:
        return true;
    default:
        return false;
    }
}

// Compares pointers, not uids: another record with the same uid does not count as this reward.
bool IsPending(const RewardManager::RewardPtr& reward) {
    const auto& pending = InventorySave::pendingRewards();
    return std::find(pending.begin(), pending.end(), reward) != pending.end();
}

} // namespace

// Returned by reference, so that setting, using up and clearing the preset all work on one slot.
// As -1 marks the empty slot, it cannot itself be preset.
int64_t& RewardManager::NextRewardUid() {
    static int64_t uid = -1; // -1: none preset
    return uid;
}

const OrderedMap<Origin, int32_t>& RewardManager::PENDING_REWARD_PRIORITY() {
    static const OrderedMap<Origin, int32_t> priorities{
        {Origin::NewHighScore, 0},
        {Origin::CharacterUnlock, 1},
        {Origin::BoardUnlock, 2},
        {Origin::CharacterEventSuperMysteryBox, 3},
        {Origin::WeeklyChallengeHiddenPrize, 4},
        {Origin::WeeklyChallengeSuperMysteryBox, 5},
        {Origin::WeeklyChallengeMysteryBox, 6},
        {Origin::WeeklyChallengeNormal, 7},
        {Origin::SuperMysteryBox, 8},
        {Origin::MysteryBox, 9},
        {Origin::MysteryBoxMini, 10},
        {Origin::TokenMysteryBox, 11},
        {Origin::WeeklyChallengeTokenMysteryBox, 12},
    };
    return priorities;
}

// The table holds 13 origins with priorities 0 to 12, so an origin it lacks, such as UnlockItem,
// gets 13 + 1 = 14 and sorts last. This holds only while no priority in the table reaches its size
// plus one; keep the numbers dense when adding an origin.
int32_t RewardManager::GetPendingRewardPriority(CelebrationRewardOrigin origin) {
    const auto& priorities = PENDING_REWARD_PRIORITY();
    auto found = priorities.find(origin);
    return found == priorities.end() ? static_cast<int32_t>(priorities.size()) + 1 : found->second;
}

std::optional<MysteryBox::Type> RewardManager::BoxToRoll(CelebrationRewardOrigin origin) {
    switch (origin) {
    case Origin::MysteryBox:
    case Origin::WeeklyChallengeMysteryBox:
        return Box::Normal;
    case Origin::SuperMysteryBox:
    case Origin::WeeklyChallengeSuperMysteryBox:
        return Box::Super;
    case Origin::MysteryBoxMini:
        return Box::Mini;
    case Origin::TokenMysteryBox:
    case Origin::WeeklyChallengeTokenMysteryBox:
        return Box::Token;
    default:
        // The character-name event builds its own super box and queues it ready.
        return std::nullopt;
    }
}

void RewardManager::AddRewardToUnlock(CelebrationRewardOrigin origin, Info::ObtainableItemSource varnokAnalyticsSource,
                                      const std::optional<std::string>& tessalAnalyticsSourceId,
                                      const std::optional<std::string>& varnokAnalyticsSourceMeta) {
    const auto box = BoxToRoll(origin);
    // Must come before the roll: Roll counts an opening in the player save, even if its reward
    // were then dropped.
    if (!box) return;
    RewardPtr reward = PlayerMysteryBox::Roll(*box);
    reward->tessalAnalyticsSourceId = tessalAnalyticsSourceId;
    // Has to be set before queuing, because the place in the pending list follows from the origin.
    reward->CelebrationRewardOrigin = origin;
    reward->varnokAnalyticsSource = varnokAnalyticsSource;
    reward->varnokAnalyticsSourceId = -1;
    reward->varnokAnalyticsSourceMetaOrNull = varnokAnalyticsSourceMeta;
    AddMysteryBoxToUnlock(reward);
}

void RewardManager::AddRewardToUnlock(const RewardPtr& reward) {
    if (!reward || reward->CelebrationRewardOrigin == Origin::Notset || reward->rewardType == RewardType::_notset)
        return;
    AddMysteryBoxToUnlock(reward);
}

// Works in a fixed order: refuse a duplicate, give the uid, trim tokens, queue, announce. The
// caller's own record is changed, so afterwards it carries the new uid and perhaps a smaller
// amount.
void RewardManager::AddMysteryBoxToUnlock(const RewardPtr& reward) {
    if (!reward) return;
    // Only a positive uid names a reward: fresh and reset records all carry 0, and
    // one of them pending must not stop every other new reward.
    const auto& pending = InventorySave::pendingRewards();
    // Looks at the uid the reward arrives with, so it must run before a new one is written below.
    // A reward refused here leaves the preset uid for the next one.
    const bool exists = reward->Uid > 0 && std::any_of(pending.begin(), pending.end(), [&](const RewardPtr& other) {
                            return other && other->Uid == reward->Uid;
                        });
    if (exists) return;
    int64_t& preset = NextRewardUid();
    // A preset serves one reward: after SetNextRewardUid(77) the next reward gets 77 and the one
    // after it a generated uid.
    if (preset != -1) {
        reward->Uid = preset;
        preset = -1;
    } else {
        reward->Uid = GenerateRewardUid();
    }
    // Ten tokens for a character that can use four become four; with none useful the reward is
    // still queued, with amount 0. Trimming comes before queuing, so listeners and the celebration
    // see the final amount.
    if (reward->rewardType == RewardType::token) {
        const int32_t useful = CharacterManager::AmountOfUsefulTokens(reward->characterId);
        if (reward->amount > useful) reward->amount = useful;
    }
    InventorySave::AddPendingReward(reward, GetPendingRewardPriority);
    // A preset uid that is already pending leaves the reward out; it is not announced.
    if (IsPending(reward)) OnMysteryBoxAddedForUnlock.Invoke(reward);
}

void RewardManager::SetNextRewardUid(int64_t rewardUid) {
    NextRewardUid() = rewardUid;
}

int64_t RewardManager::GenerateRewardUid() {
    return OrvaneRandom::DateTimeTicksRandomOffset();
}

// Returns a copy of the list, so a caller can pay rewards while walking the result. Without the
// multiple mode it holds one reward at most.
std::vector<RewardManager::RewardPtr> RewardManager::GetRewardsToUnlockForCelebration() {
    const auto& pending = InventorySave::pendingRewards();
    if (canShowMultipleQueuedCelebrations) return pending;
    const RewardPtr& last = InventorySave::lastAddedReward();
    // A last added reward is not enough by itself: once the pending list is empty, nothing is left
    // to celebrate.
    if (last && !pending.empty()) return {last};
    return {};
}

// Removes first and announces second, so a listener that reads the list or its count no longer
// finds this reward.
void RewardManager::RewardPaidOut(const RewardPtr& celebrationReward) {
    if (!celebrationReward) return;
    InventorySave::RemovePendingReward(*celebrationReward);
    OnRewardPaidOut.Invoke(celebrationReward);
}

std::vector<RewardManager::RewardPtr> RewardManager::GetWeeklyHuntRewardsToUnlock() {
    std::vector<RewardPtr> rewards;
    for (const RewardPtr& reward : InventorySave::pendingRewards())
        if (reward && reward->CelebrationRewardOrigin == Origin::WeeklyChallengeNormal) rewards.push_back(reward);
    return rewards;
}

void RewardManager::PayoutNonMysteryBoxRewards() {
    // Without a screen controller there is nobody to pay through; the rewards stay pending for a
    // later call.
    if (!ScreenRequests::instance()) return;
    // The payout removes each reward from the list, so walk a copy. Paying one can
    // open a celebration that pays others itself: pay only what is still pending.
    const std::vector<RewardPtr> pending = InventorySave::pendingRewards();
    for (const RewardPtr& reward : pending)
        if (reward && !IsRewardMysteryBox(*reward) && IsPending(reward))
            ScreenRequests::PayoutCelebrationReward(reward);
}

bool RewardManager::IsRewardMysteryBox(const CelebrationReward& reward) {
    return IsBoxOrigin(reward.CelebrationRewardOrigin);
}

int32_t RewardManager::rewardsToUnlockCount() {
    return static_cast<int32_t>(InventorySave::pendingRewards().size());
}

MysteryBox::Type RewardManager::ConvertRewardOriginToBoxType(CelebrationRewardOrigin origin) {
    // Answered before BoxToRoll, which gives no box for this origin and would lead to the error
    // line below.
    if (origin == Origin::CharacterEventSuperMysteryBox) return Box::Super;
    if (auto box = BoxToRoll(origin)) return *box;
    // Gives null for a value without a described name; the log then shows the number instead.
    const char* name = boost::describe::enum_to_string(origin, static_cast<const char*>(nullptr));
    SDebug::LogError(std::string("Unhandled reward origin ") +
                     (name ? name : std::to_string(static_cast<int32_t>(origin))) +
                     " received when converting to box type.");
    return Box::Normal;
}

// Leaves the pending list and the event listeners as they are.
void RewardManager::ResetForTests() {
    NextRewardUid() = -1;
    canShowMultipleQueuedCelebrations = false;
}
