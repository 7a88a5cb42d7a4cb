#include "ui/rewards/CelebrationRewardPayout.h"

#include "analytics/facade/Flurry.h"
#include "progression/PlayerTrophies.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/missions/MissionsManager.h"
#include "progression/rewards/RewardManager.h"
#include "progression/stats/StatTools.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "ui/framework/controller/UIScreenController.h"

#include <boost/describe/enum_to_string.hpp>

namespace {

using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using Type = UI::Screens::RewardManagement::CelebrationRewardType;

template <class E>
std::string Name(E value) {
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name ? std::string(name) : std::to_string(static_cast<int32_t>(value));
}

// The coins from which a box's prize is a jackpot; 0 for origins that have none.
int32_t JackpotThreshold(Origin origin) {
    switch (origin) {
    case Origin::MysteryBox:
    case Origin::WeeklyChallengeMysteryBox:
        return 100000;
    case Origin::SuperMysteryBox:
    case Origin::WeeklyChallengeSuperMysteryBox:
    case Origin::CharacterEventSuperMysteryBox:
        return 300000;
    default:
        return 0;
    }
}

} // namespace

std::string CelebrationRewardPayout::GetCelebrationRewardSource(const Reward& reward) {
    std::string source = Name(reward.CelebrationRewardOrigin);
    if (reward.tessalAnalyticsSourceId && !reward.tessalAnalyticsSourceId->empty()) {
        switch (reward.CelebrationRewardOrigin) {
        case Origin::MysteryBox:
        case Origin::SuperMysteryBox:
        case Origin::MysteryBoxMini:
        case Origin::TokenMysteryBox:
            source += "From" + *reward.tessalAnalyticsSourceId;
            break;
        default:
            source = *reward.tessalAnalyticsSourceId;
            break;
        }
    }
    if (reward.unlockItemSource != UI::Screens::RewardManagement::UnlockItemSource::NotSet)
        source += "From" + Name(reward.unlockItemSource);
    return source;
}

bool CelebrationRewardPayout::IsJackpot(const Reward& reward) {
    if (reward.rewardType != Type::coins) return false;
    const int32_t threshold = JackpotThreshold(reward.CelebrationRewardOrigin);
    if (threshold == 0 || reward.amount < threshold) return false;
    _isRewardingJackpot = true;
    return true;
}

void CelebrationRewardPayout::PayoutReward(const std::shared_ptr<Reward>& reward, bool allowRemove,
                                           bool isMultipliedReward) {
    if (!reward) return;
    // The tournament's payout reports the reward paid itself: reported once.
    bool reported = false;
    // A bundle's contents were credited by the purchase that bought it; the
    // celebration only shows them.
    const bool displayOnly = reward->CelebrationRewardOrigin == Origin::BundleUnlock;
    switch (displayOnly ? Type::_notset : reward->rewardType) {
    case Type::coins:
        InventorySave::IncreaseCoins(reward->amount, GetCelebrationRewardSource(*reward));
        MissionsManager::Instance().PlayerDidThis(MissionTarget::EarnCoin, reward->amount, -1);
        if (!isMultipliedReward && IsJackpot(*reward)) {
            StatTools::IncrementValue(Stat::TotalJackpotsWon);
            StatTools::IncrementValue(Stat::JackpotsWon);
        }
        break;
    case Type::powerup:
        InventorySave::IncreaseAmount(reward->upgradeType, reward->amount);
        break;
    case Type::token: {
        CharacterManager::CollectToken(reward->characterId, reward->amount);
        const std::string amount = std::to_string(reward->amount);
        Flurry::LogEventWithSeveralParameters("Character Token Obtained",
                                              Flurry::Parameters{
                                                  {"TokenInfo", Name(reward->characterId) + ";" + amount},
                                                  {"Source", Name(reward->CelebrationRewardOrigin) + ";" + amount},
                                              });
        break;
    }
    case Type::trophy:
        PlayerTrophies::OldTrophySpawned(reward->trophyType);
        break;
    case Type::keys:
        InventorySave::IncreaseKeys(reward->amount, GetCelebrationRewardSource(*reward));
        break;
    case Type::zurEra:
        if (UIScreenController* controller = UIScreenController::Instance()) controller->justPaidOutZurEra = true;
        UIScreenController::PayoutCelebrationReward(reward);
        reported = true;
        break;
    case Type::welcomePackBoard:
        Data::Managers::BoardManager::UnlockBoard(reward->boardId);
        break;
    default:
        break;
    }
    if (allowRemove && !reported) RewardManager::RewardPaidOut(reward);
    SaveManager::Save();
    _isRewardingJackpot = false;
}
