#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Event.h"
#include "foundation/random/containers/OrderedMap.h"
#include "progression/records/BoardThemeData.h"
#include "progression/records/Boards.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/Characters.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/records/UpgradeType.h"
#include "storage/save/facades/DataManager.h"

// Everything the player possesses, in the cloud record of the active save game:
// the coin and key balances, coins of a run not yet credited, the counts of
// consumable power-ups, the tiers of bought upgrades, the rewards waiting to be
// celebrated, and the owned and selected characters, outfits, boards, themes and
// tokens. Balance and power-up changes are announced after the write; gains and
// spendings through Increase/Decrease go to analytics. No member saves, marks a
// record dirty or checks a sign or limit: a decrease may leave a negative balance,
// and the 32-bit balances stop at their limits instead of overflowing.
class InventorySave : public DataManager<InventorySave> {
public:
    using CloudData = Data::Save::Internal::CloudData;
    using CelebrationReward = UI::Screens::RewardManagement::CelebrationReward;
    using CelebrationRewardOrigin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
    using RewardPriority = std::function<int32_t(CelebrationRewardOrigin)>;

    // After every write of the balance, also when the value did not change.
    static inline Event<> coinsChanged;
    static inline Event<> keysChanged;
    // The type and its new count, after Use and IncreaseAmount changed it.
    static inline Event<UpgradeType, int32_t> powerupsChanged;

    // The reward most recently queued; not saved, kept while the game runs.
    static const std::shared_ptr<CelebrationReward>& lastAddedReward();
    static void SetLastAddedReward(std::shared_ptr<CelebrationReward> reward);

    // Balances.
    static int32_t coins();
    static void SetCoins(int32_t value);
    static int32_t keys();
    static void SetKeys(int32_t value);
    // Coins collected in the current run and not yet credited; a write raises nothing.
    static int32_t unrewardedCoins();
    static void SetUnrewardedCoins(int32_t value);
    static void IncreaseCoins(int32_t amount, const std::string& sourceId);
    static void DecreaseCoins(int32_t amount, const std::string& itemId, const std::string& secondaryItemId);
    static void IncreaseKeys(int32_t amount, const std::string& sourceId);
    // Logs the spending before it writes the balance, unlike DecreaseCoins.
    static void DecreaseKeys(int32_t amount, const std::string& itemId, const std::string& secondaryItemId);
    // Credits the run's coins, only when there are any.
    static void RewardUnrewardedCoins();

    // Consumable power-up counts. A type missing from the map reads 0; a grant of
    // a consumable type that the map lacks (an older or migrated save) adds it.
    static void Use(UpgradeType type);
    static int32_t GetAmount(UpgradeType type);
    static void IncreaseAmount(UpgradeType type, int32_t amount);

    // Upgrade tiers. A type missing from the map reads 0; raising a permanent
    // upgrade that the map lacks adds it. No upper bound here, and no event.
    static OrderedMap<UpgradeType, int32_t>& upgrades();
    static int32_t GetTier(UpgradeType type);
    static void IncreaseTier(UpgradeType type);
    static void ResetTier(UpgradeType type);

    // Rewards waiting to be celebrated, by ascending priority of their origin; equal
    // priorities keep the order of addition. A reward's identity is its Uid.
    static std::vector<std::shared_ptr<CelebrationReward>>& pendingRewards();
    // Room for `more` pending rewards beyond those held; the list itself is unchanged.
    static void KeepRoomForPendingRewards(size_t more);
    static void AddPendingReward(const std::shared_ptr<CelebrationReward>& reward, const RewardPriority& priority);
    // Removes the pending reward with the same Uid; failing that, for a (super)
    // mystery box the first pending one of that origin. Otherwise nothing.
    static void RemovePendingReward(const CelebrationReward& rewardToRemove);

    // The collection, handed out by reference and changed in place by its managers.
    static std::vector<Characters::CharacterId>& unlockedCharacters();
    static OrderedMap<Characters::CharacterId, int32_t>& collectedCharacterTokens();
    static OrderedMap<Characters::CharacterId, int32_t>& selectedOutfits();
    static OrderedMap<Characters::CharacterId, std::vector<int32_t>>& unlockedOutfits();
    static std::vector<Info::Boards::BoardId>& unlockedBoards();
    static OrderedMap<Info::Boards::BoardId, OrderedMap<HoverboardThemes::ThemeIdentifier, Info::BoardThemeData>>&
    boardThemeData();
    // The number of unlocked outfit indexes of all characters.
    static int32_t GetOutfitCount();
    static int32_t GetOutfitCount(const OrderedMap<Characters::CharacterId, std::vector<int32_t>>& unlocked);

private:
    static std::shared_ptr<CelebrationReward>& LastAdded();
    static void LogEarnedEvent(int32_t amount, const char* itemType, const std::string& sourceId);
    static void LogSpentEvent(int32_t amount, const char* itemType, const std::string& itemId,
                              const std::string& secondaryItemId);
};
