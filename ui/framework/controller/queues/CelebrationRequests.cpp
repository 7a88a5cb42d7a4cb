/*
 * Turns unlocks and purchases into reward records, hands them to RewardManager and then asks the
 * popup queue to show the celebration. The record goes in first, because PushCelebrationPopup does
 * nothing while no reward is waiting. Rewards that need no celebration take the other path: they
 * are credited directly by type and then reported as paid out. The static flag
 * canShowMultipleQueuedCelebrations is shared by these requests and by the popup queue, so
 * whichever sets it last decides.
 */
#include "ui/framework/controller/queues/CelebrationRequests.h"

#include "progression/collection/CharacterManager.h"
#include "progression/records/Outfits.h"
#include "progression/records/PurchaseData.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/controller/queues/PopupQueue.h"
#include "ui/framework/screens/UIScreens.h"

#include <boost/describe/enum_to_string.hpp>

namespace {

using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using Type = UI::Screens::RewardManagement::CelebrationRewardType;
using ItemType = InAppItemModel::ItemType;
using UnlockType = PurchaseData::UnlockType;

// Gives the enumerator's name for the inventory's records. A value with no described enumerator
// makes enum_to_string return the null default, and its number is used instead: a value of 99
// without a name would give "99".
std::string OriginName(Origin origin) {
    const char* name = boost::describe::enum_to_string(origin, nullptr);
    return name ? std::string(name) : std::to_string(static_cast<int32_t>(origin));
}

// Fills in only the origin and the type; each caller adds the fields its type needs before handing
// the reward on.
std::shared_ptr<CelebrationRequests::CelebrationReward> Reward(Origin origin, Type type) {
    auto reward = std::make_shared<CelebrationRequests::CelebrationReward>();
    reward->CelebrationRewardOrigin = origin;
    reward->rewardType = type;
    return reward;
}

} // namespace

// The same path serves a new character and a new outfit; only themeIndex differs, with
// OnCharacterUnlocked passing 0.
void CelebrationRequests::ShowUnlockAnimationForCharacter(Characters::CharacterId ctype, int32_t themeIndex) {
    auto reward = Reward(Origin::CharacterUnlock, Type::character);
    reward->characterId = ctype;
    reward->characterOutfitIndex = themeIndex;
    RewardManager::AddRewardToUnlock(reward);
    m_popups.PushCelebrationPopup();
}

void CelebrationRequests::ShowUnlockAnimationForHoverboard(Info::Boards::BoardId boardId, BoardAbility boardPower) {
    auto reward = Reward(Origin::BoardUnlock, Type::specialBoard);
    reward->boardId = boardId;
    reward->boardPower = boardPower;
    RewardManager::AddRewardToUnlock(reward);
    m_popups.PushCelebrationPopup();
}

void CelebrationRequests::ShowUnlockAnimationForHoverboardBundle(
    Info::Boards::BoardId boardId, std::vector<HoverboardThemes::ThemeIdentifier> bundledThemes) {
    auto reward = Reward(Origin::BoardBundleUnlock, Type::boardBundle);
    reward->boardId = boardId;
    reward->bundledThemes = std::move(bundledThemes);
    RewardManager::AddRewardToUnlock(reward);
    m_popups.PushCelebrationPopup();
}

// Makes one reward per recognised item but brings up one popup for all of them. A bundle of 500
// coins, 10 keys and an item of an unlisted type queues two rewards.
void CelebrationRequests::ShowRewardAnimationForBundlePurchase(
    std::span<const InAppItemModel::BundleItem> bundleContent, const std::string& tessalAnalyticsSourceId) {
    for (const InAppItemModel::BundleItem& item : bundleContent) {
        // Starts without a type, so that an item whose case sets none is not mistaken for a real
        // reward.
        auto reward = Reward(Origin::BundleUnlock, Type::_notset);
        reward->tessalAnalyticsSourceId = tessalAnalyticsSourceId;
        switch (item.type) {
        case ItemType::Board:
            // Only the welcome pack's board has a celebration; another keeps no type,
            // which the reward manager refuses.
            if (item.isBoardTypeValid && item.boardId() == Info::Boards::BoardId::starterPackBoard01) {
                reward->rewardType = Type::welcomePackBoard;
                reward->boardId = item.boardId();
            }
            break;
        case ItemType::Coins:
            reward->rewardType = Type::coins;
            reward->amount = item.amount;
            break;
        case ItemType::Keys:
            reward->rewardType = Type::keys;
            reward->amount = item.amount;
            break;
        case ItemType::Hoverboards:
            reward->rewardType = Type::powerup;
            reward->upgradeType = UpgradeType::hoverboard;
            reward->amount = item.amount;
            break;
        case ItemType::Headstarts:
            reward->rewardType = Type::powerup;
            reward->upgradeType = UpgradeType::headstart2000;
            reward->amount = item.amount;
            break;
        case ItemType::Scoreboosters:
            reward->rewardType = Type::powerup;
            reward->upgradeType = UpgradeType::scorebooster;
            reward->amount = item.amount;
            break;
        default:
            // Leaves the switch and goes on to the next item, so an unlisted type is not handed to
            // the reward manager at all.
            continue;
        }
        RewardManager::AddRewardToUnlock(reward);
    }
    // Set before the popup is pushed, so that the popup already finds it when it opens and can run
    // through the whole bundle.
    RewardManager::canShowMultipleQueuedCelebrations = true;
    m_popups.PushPopup(UIScreens::CELEBRATION_POPUP);
}

// Credits by type and ignores a null reward. Only coins and keys record the origin's name. A type
// without a case credits nothing here, yet is still reported through RewardPaidOut like the
// others.
void CelebrationRequests::PayoutCelebrationReward(const RewardPtr& reward, Event<const RewardPtr&>& zurEraPaidOut) {
    if (!reward) return;
    const std::string origin = OriginName(reward->CelebrationRewardOrigin);
    switch (reward->rewardType) {
    case Type::coins:
        InventorySave::IncreaseCoins(reward->amount, origin);
        break;
    case Type::powerup:
        InventorySave::IncreaseAmount(reward->upgradeType, reward->amount);
        break;
    case Type::token:
        CharacterManager::CollectToken(reward->characterId, reward->amount);
        break;
    case Type::trophy:
        PlayerSave::UnlockTrophy(reward->trophyType);
        break;
    case Type::keys:
        InventorySave::IncreaseKeys(reward->amount, origin);
        break;
    case Type::zurEra:
        zurEraPaidOut.Invoke(reward);
        break;
    default:
        break;
    }
    // Reported after the credit, so whatever reacts to the payout finds the inventory already
    // updated.
    RewardManager::RewardPaidOut(reward);
}

// Uses the same payout as single rewards, so a tournament reward among them reaches zurEraPaidOut
// too. With nothing waiting, the loop does nothing.
void CelebrationRequests::PayWeeklyHuntIfNeeded(Event<const RewardPtr&>& zurEraPaidOut) {
    for (const RewardPtr& reward : RewardManager::GetWeeklyHuntRewardsToUnlock())
        PayoutCelebrationReward(reward, zurEraPaidOut);
}

// Without a celebration the call returns before touching the shared flag, so an earlier request's
// setting survives.
void CelebrationRequests::OnCharacterUnlocked(Characters::CharacterId id, bool celebrate) {
    if (!celebrate) return;
    const auto& characters = Characters::characterData();
    const auto entry = characters.find(id);
    // Assigned, not merely switched on: a character unlocked by tokens gives true, while another
    // unlock type or an id missing from the data gives false and ends an earlier permission. It
    // has to precede the request below, which may show the popup at once.
    RewardManager::canShowMultipleQueuedCelebrations =
        entry != characters.end() && entry->second.unlockType == UnlockType::Tokens;
    ShowUnlockAnimationForCharacter(id, 0);
}

// Has no celebrate switch, so each call queues a celebration. An index without an outfit turns the
// flag off but is still passed on.
void CelebrationRequests::OnOutfitUnlocked(Characters::CharacterId id, int32_t outfitIndex) {
    const std::optional<Outfit> outfit = Outfits::GetOutfitForCharacter(id, outfitIndex);
    RewardManager::canShowMultipleQueuedCelebrations = outfit && outfit->unlockType == UnlockType::Tokens;
    ShowUnlockAnimationForCharacter(id, outfitIndex);
}
