/*
 * Keeps the player's currencies, consumables, upgrade tiers, pending rewards and unlocks in the
 * cloud record, which is looked up anew at each call. Currency and consumable changes are stored
 * first and announced through events after, so a listener that reads back sees the new value.
 * Earning and spending also report to analytics, while the plain setters do not. Pending rewards
 * are kept free of repeated Uids and sorted by a priority the caller supplies. The last added
 * reward is the exception to the storage: it lives in a variable of the program, not in the
 * record.
 */
#include "storage/save/facades/InventorySave.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "foundation/extensions/KeptParameters.h"
#include "foundation/utilities/containers/StableInsertionSort.h"
#include "progression/records/Upgrades.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/SaturatingMath.h"
#include "storage/save/hooks/SaveAnalytics.h"

namespace {

// The names of the currencies' store item types, as analytics reports them.
constexpr const char* kCoins = "Coins";
constexpr const char* kKeys = "Keys";

// The parameters of a currency earned: a run's pickups log without the heap.
KeptParameters g_earnedParameters{"Amount", "currency_id", "source_id"};

} // namespace

// Invokes the event even when the value is unchanged, and takes the value as given, without a
// range check.
void InventorySave::SetCoins(int32_t value) {
    editCloud().coins = value;
    coinsChanged.Invoke();
}

void InventorySave::SetKeys(int32_t value) {
    editCloud().keys = value;
    keysChanged.Invoke();
}

// The event reports the amount asked for, even if the balance was held at the int32_t limit and
// rose by less.
void InventorySave::IncreaseCoins(int32_t amount, const std::string& sourceId) {
    SetCoins(SaturatingAdd(coins(), amount));
    LogEarnedEvent(amount, kCoins, sourceId);
}

void InventorySave::DecreaseCoins(int32_t amount, const std::string& itemId, const std::string& secondaryItemId) {
    SetCoins(SaturatingSubtract(coins(), amount));
    LogSpentEvent(amount, kCoins, itemId, secondaryItemId);
}

void InventorySave::IncreaseKeys(int32_t amount, const std::string& sourceId) {
    SetKeys(SaturatingAdd(keys(), amount));
    LogEarnedEvent(amount, kKeys, sourceId);
}

void InventorySave::DecreaseKeys(int32_t amount, const std::string& itemId, const std::string& secondaryItemId) {
    LogSpentEvent(amount, kKeys, itemId, secondaryItemId);
    SetKeys(SaturatingSubtract(keys(), amount));
}

// Moves the whole waiting amount at once: 100 coins with 30 waiting become 130 and 0. Both fields
// are written before the event, so a listener sees the finished state, and a second call finds 0
// and does nothing. No earned event is logged here.
void InventorySave::RewardUnrewardedCoins() {
    CloudData& record = editCloud();
    if (record.unrewardedCoins <= 0) return;
    record.coins = SaturatingAdd(record.coins, record.unrewardedCoins);
    record.unrewardedCoins = 0;
    coinsChanged.Invoke();
}

// A missing entry or a count below 1 is left alone, with no event. Using the last one keeps the
// entry at 0 and reports 0 to listeners.
void InventorySave::Use(UpgradeType type) {
    auto& powerups = editCloud().powerups;
    auto found = powerups.find(type);
    if (found == powerups.end() || found->second < 1) return;
    --found->second;
    powerupsChanged.Invoke(type, found->second);
}

int32_t InventorySave::GetAmount(UpgradeType type) {
    const auto& powerups = cloud().powerups;
    auto found = powerups.find(type);
    return found == powerups.end() ? 0 : found->second;
}

void InventorySave::IncreaseAmount(UpgradeType type, int32_t amount) {
    auto& powerups = editCloud().powerups;
    auto found = powerups.find(type);
    if (found == powerups.end()) {
        // A save that lost a consumable's entry must still receive it.
        if (!Upgrades::IsConsumable(type)) return;
        // Starts from 0 so that the shared addition below gives the right total: receiving 3 of a
        // lost consumable ends at 3.
        found = powerups.insert({type, 0}).first;
    }
    found->second = SaturatingAdd(found->second, amount);
    powerupsChanged.Invoke(type, found->second);
}

int32_t InventorySave::GetTier(UpgradeType type) {
    const auto& tiers = cloud().upgrades;
    auto found = tiers.find(type);
    return found == tiers.end() ? 0 : found->second;
}

// A missing permanent upgrade counts as tier 0, as in GetTier, so its first purchase gives tier 1.
// No event tells of the change.
void InventorySave::IncreaseTier(UpgradeType type) {
    auto& tiers = editCloud().upgrades;
    auto found = tiers.find(type);
    if (found == tiers.end()) {
        // A bought upgrade must apply even when an older save lacks its entry.
        if (!Upgrades::IsPermanent(type)) return;
        found = tiers.insert({type, 0}).first;
    }
    found->second = SaturatingAdd(found->second, 1);
}

void InventorySave::ResetTier(UpgradeType type) {
    auto& tiers = editCloud().upgrades;
    auto found = tiers.find(type);
    // A missing entry needs no insertion, because GetTier already reads it as 0.
    if (found != tiers.end()) found->second = 0;
}

void InventorySave::KeepRoomForPendingRewards(size_t more) {
    auto& pending = pendingRewards();
    // reserve takes a total, not an increase, so the current size is added: 4 pending and 3 more
    // ask for room for 7, and those 3 additions then cause no reallocation.
    pending.reserve(pending.size() + more);
}

// Ignores an empty reward or one whose Uid is already pending; in both cases the last added reward
// stays as it was. The priority function maps a reward's origin to a number, and lower numbers
// come first.
void InventorySave::AddPendingReward(const std::shared_ptr<CelebrationReward>& reward, const RewardPriority& priority) {
    if (!reward) return;
    auto& pending = pendingRewards();
    const bool known = std::any_of(pending.begin(), pending.end(),
                                   [&](const auto& other) { return other && other->Uid == reward->Uid; });
    if (known) return;
    SetLastAddedReward(reward);
    pending.push_back(reward);
    // An empty entry from a damaged file sorts last rather than stopping the sort.
    auto rank = [&](const std::shared_ptr<CelebrationReward>& r) {
        return r ? priority(r->CelebrationRewardOrigin) : INT32_MAX;
    };
    // Stability keeps rewards of equal rank in order of arrival: with ranks 1, 2, 2 pending, a new
    // 1 lands second and a new 2 lands last.
    StableInsertionSort(pending.begin(), pending.end(),
                        [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

// Looks for the same Uid first. Only for the two mystery box origins does it fall back to the
// first pending reward of the same origin, so asking for a box with Uid 9 can remove one with Uid
// 4.
void InventorySave::RemovePendingReward(const CelebrationReward& rewardToRemove) {
    auto& pending = pendingRewards();
    auto taken = std::find_if(pending.begin(), pending.end(),
                              [&](const auto& reward) { return reward && reward->Uid == rewardToRemove.Uid; });
    const auto origin = rewardToRemove.CelebrationRewardOrigin;
    if (taken == pending.end() &&
        (origin == CelebrationRewardOrigin::MysteryBox || origin == CelebrationRewardOrigin::SuperMysteryBox))
        taken = std::find_if(pending.begin(), pending.end(),
                             [&](const auto& reward) { return reward && reward->CelebrationRewardOrigin == origin; });
    if (taken == pending.end()) return;
    // Read before the erase, which may destroy the reward. It is the Uid of the entry really
    // removed, which after the fallback differs from the one asked for, and so decides whether the
    // last added reward is cleared.
    const int64_t removedUid = (*taken)->Uid;
    pending.erase(taken);
    if (lastAddedReward() && lastAddedReward()->Uid == removedUid) SetLastAddedReward(nullptr);
}

int32_t InventorySave::GetOutfitCount() {
    return GetOutfitCount(cloud().unlockedOutfits);
}

int32_t InventorySave::GetOutfitCount(const OrderedMap<Characters::CharacterId, std::vector<int32_t>>& unlocked) {
    int32_t count = 0;
    // The size is capped before the cast so that it fits int32_t, and the sum saturates too.
    // Outfit lists of 2, 0 and 3 entries give 5.
    for (const auto& [character, outfits] : unlocked)
        count = SaturatingAdd(count, static_cast<int32_t>(std::min<size_t>(outfits.size(), INT32_MAX)));
    return count;
}

// The parameter object is shared by all calls, so each of its three values must be set anew before
// logging, or the previous event's value would be sent.
void InventorySave::LogEarnedEvent(int32_t amount, const char* itemType, const std::string& sourceId) {
    g_earnedParameters.Set("Amount", amount);
    g_earnedParameters.Set("currency_id", itemType);
    g_earnedParameters.Set("source_id", sourceId);
    SaveAnalytics::LogEventWithSeveralParameters("Soft currency earned", g_earnedParameters.parameters());
}

void InventorySave::LogSpentEvent(int32_t amount, const char* itemType, const std::string& itemId,
                                  const std::string& secondaryItemId) {
    OrderedMap<std::string, std::string> parameters;
    parameters["Amount"] = std::to_string(amount);
    parameters["currency_id"] = itemType;
    parameters["item_id"] = itemId;
    parameters["item_id_2"] = secondaryItemId;
    SaveAnalytics::LogEventWithSeveralParameters("Soft currency spent", parameters);
}

const std::shared_ptr<InventorySave::CelebrationReward>& InventorySave::lastAddedReward() {
    return LastAdded();
}

void InventorySave::SetLastAddedReward(std::shared_ptr<CelebrationReward> reward) {
    LastAdded() = std::move(reward);
}

int32_t InventorySave::coins() {
    return cloud().coins;
}

int32_t InventorySave::keys() {
    return cloud().keys;
}

int32_t InventorySave::unrewardedCoins() {
    return cloud().unrewardedCoins;
}

void InventorySave::SetUnrewardedCoins(int32_t value) {
    editCloud().unrewardedCoins = value;
}

// Handed out through editCloud, like the other containers below, so merely calling this makes the
// next save write the cloud record, even if the caller only reads.
OrderedMap<UpgradeType, int32_t>& InventorySave::upgrades() {
    return editCloud().upgrades;
}

std::vector<std::shared_ptr<InventorySave::CelebrationReward>>& InventorySave::pendingRewards() {
    return editCloud().pendingRewards;
}

std::vector<Characters::CharacterId>& InventorySave::unlockedCharacters() {
    return editCloud().unlockedCharacters;
}

OrderedMap<Characters::CharacterId, int32_t>& InventorySave::collectedCharacterTokens() {
    return editCloud().collectedCharacterTokens;
}

OrderedMap<Characters::CharacterId, int32_t>& InventorySave::selectedOutfits() {
    return editCloud().selectedOutfits;
}

OrderedMap<Characters::CharacterId, std::vector<int32_t>>& InventorySave::unlockedOutfits() {
    return editCloud().unlockedOutfits;
}

std::vector<Info::Boards::BoardId>& InventorySave::unlockedBoards() {
    return editCloud().unlockedBoards;
}

namespace {
// Made with the program: the first reward added is a run's mystery box, and a static
// made in that frame would register its teardown from inside it (an allocation).
std::shared_ptr<InventorySave::CelebrationReward> g_lastAdded;
} // namespace

// Not part of the save: after a restart this is empty even if pending rewards were loaded.
std::shared_ptr<InventorySave::CelebrationReward>& InventorySave::LastAdded() {
    return g_lastAdded;
}

OrderedMap<Info::Boards::BoardId, OrderedMap<HoverboardThemes::ThemeIdentifier, Info::BoardThemeData>>&
InventorySave::boardThemeData() {
    // Keyed by board, then by theme. Indexing with an absent board would add an empty inner map to
    // the record, so lookups should use find.
    return editCloud().boardThemeData;
}
