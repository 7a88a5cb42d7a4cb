/*
 * Runs the player's side of the weekly hunt: counts picked-up items against the active period's
 * goal, pays out the prize when the goal is met, and answers questions about periods, prizes and
 * time left. Periods and counts live in the shared WeeklyHuntData table, and the lookups here hand
 * out pointers into it, so a count raised in ItemPickedUp shows up in later queries. Game start
 * and menu events keep a flag that tells whether the whole goal can still be met within one run.
 * That flag is read at completion, after the rewards are queued and before the final save.
 */
#include "events/hunt/WeeklyHuntManager.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "foundation/utilities/time/CDateTime.h"
#include "game/run/Game.h"
#include "localization/Localized.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/CharacterScreens.h"
#include "progression/rewards/PlayerMysteryBox.h"
#include "progression/rewards/RewardManager.h"
#include "progression/stats/StatTools.h"
#include "storage/save/SaveManager.h"
#include "storage/save/services/EventsSave.h"
#include "ui/framework/controller/UIScreenController.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <cctype>

namespace {

using namespace UI::Screens::RewardManagement;
using Prize = WeeklyHuntData::WeeklyHuntPrize;
using BoardId = Info::Boards::BoardId;

// Holds the two event subscriptions together with the guard that keeps them from being made twice.
struct State {
    bool initialized = false;
    engine::Connection started;
    engine::Connection menu;
};

State& S() {
    static State state;
    return state;
}

// Null when the table has no entry for the id, which covers None as well as a table left empty, so
// callers test the pointer and not the id. The result is the table's own object: writing to it
// changes the hunt's state.
std::shared_ptr<WeeklyHuntData::WeeklyHuntPeriodData> Period(WeeklyHuntData::PrizePeriodId id) {
    WeeklyHuntData::Table& table = WeeklyHuntData::GetHuntData();
    auto it = table.find(static_cast<int32_t>(id));
    return it == table.end() ? nullptr : it->second;
}

// Initialises the hunt data before asking for the active period. A period whose goal is already
// met is still returned; callers that care compare the counts themselves.
std::shared_ptr<WeeklyHuntData::WeeklyHuntPeriodData> ActivePeriod() {
    WeeklyHuntData::InitIfNeeded();
    return Period(WeeklyHuntData::GetActivePeriod());
}

// The reward type must be checked too, because boardId defaults to BoardId::normal: without the
// check, a coin prize would appear to award the normal board.
bool AwardsBoard(const WeeklyHuntData::PrizeData& prize, BoardId board) {
    return prize.rewardType == CelebrationRewardType::specialBoard && prize.boardId == board;
}

} // namespace

// The one-run flag is a static of the class and not part of State, so it is cleared separately.
// The hunt table is left alone; WeeklyHuntData has its own reset.
void WeeklyHuntManager::ResetForTests() {
    S() = State{};
    canCollectAllTokensInOneRun = false;
}

// Subscribes on first use; later calls return at once, so public methods can call it freely
// without doubling the handlers.
void WeeklyHuntManager::InitIfNeeded() {
    State& s = S();
    if (s.initialized) return;
    s.initialized = true;
    s.started = VARNOK::Orvane::Game::OnGameStarted.Subscribe([] { OnRunStarted(); });
    s.menu = VARNOK::Orvane::Game::OnMenuScreenShown.Subscribe([] { OnRunEnded(); });
}

// Sets the one-run flag only when the run begins with nothing collected. With 3 of 10 already
// saved, the flag stays as it was. Clearing it is left to OnRunEnded.
void WeeklyHuntManager::OnRunStarted() {
    if (auto period = ActivePeriod(); period && period->itemsCollected == 0) canCollectAllTokensInOneRun = true;
}

void WeeklyHuntManager::OnRunEnded() {
    canCollectAllTokensInOneRun = false;
}

// True only while a period is active and its goal is unmet, so a finished period counts as
// inactive here, unlike in IsHuntStillActive.
bool WeeklyHuntManager::IsAnyPeriodActive() {
    InitIfNeeded();
    std::shared_ptr<WeeklyHuntPeriodData> period = ActivePeriod();
    if (!period || period->itemsCollected >= period->itemsToCollect) return false;
    // Not a pure query: this also sets the flag when the run began before the handlers were
    // subscribed, or when a new period with a zero count takes over during a run.
    if (period->itemsCollected == 0) canCollectAllTokensInOneRun = true;
    return true;
}

bool WeeklyHuntManager::CanSpawnToken() {
    if (!IsAnyPeriodActive()) return false;
    std::shared_ptr<WeeklyHuntPeriodData> period = ActivePeriod();
    return period && period->itemsCollected < period->itemsToCollect;
}

bool WeeklyHuntManager::IsHuntStillActive() {
    InitIfNeeded();
    return WeeklyHuntData::IsHuntRunning();
}

WeeklyHuntData::PeriodStatus WeeklyHuntManager::GetPeriodStatus(PrizePeriodId period) {
    InitIfNeeded();
    return WeeklyHuntData::GetPeriodStatus(period);
}

// None does not mean "no period" here: it selects the last visible period, which is PeriodThree
// while hideLastPeriod is true.
std::shared_ptr<WeeklyHuntData::WeeklyHuntPeriodData> WeeklyHuntManager::GetPrizeDataForPeriod(PrizePeriodId period) {
    InitIfNeeded();
    if (period == PrizePeriodId::None)
        period = WeeklyHuntData::hideLastPeriod ? PrizePeriodId::PeriodThree : PrizePeriodId::PeriodFour;
    return Period(period);
}

bool WeeklyHuntManager::GetHiddenUntilUnlockedForPeriod(PrizePeriodId period) {
    InitIfNeeded();
    if (period == PrizePeriodId::None) return false;
    std::shared_ptr<WeeklyHuntPeriodData> data = Period(period);
    return data && data->hiddenUntilUnlocked;
}

// Picks between the period's main and alternative prize, so every reward and board query that goes
// through here agrees on which one counts. Null for an unknown period.
std::shared_ptr<WeeklyHuntData::PrizeData> WeeklyHuntManager::GetPrizeForPeriod(PrizePeriodId periodId) {
    std::shared_ptr<WeeklyHuntPeriodData> data = Period(periodId);
    if (!data) return nullptr;
    return WeeklyHuntData::IsAlternativeHuntPrizeActiveForPeriod(periodId) ? data->alternativePrize : data->mainPrize;
}

// Builds the rewards a period pays. This is not a harmless lookup: each call rolls boxes afresh,
// and a special board paid directly is unlocked on the spot, so call it only to pay out, and use
// GetPrizeForPeriod to look.
std::vector<std::shared_ptr<CelebrationReward>> WeeklyHuntManager::GetRewardsForPeriod(PrizePeriodId period) {
    std::vector<std::shared_ptr<CelebrationReward>> rewards;
    std::shared_ptr<PrizeData> prize = GetPrizeForPeriod(period);
    if (!prize) return rewards;
    // Here amount is the number of boxes: 3 means three rolls and up to three separate rewards,
    // since a roll that returns null is skipped. The rolled reward's origin is replaced by the
    // prize's.
    auto roll = [&](MysteryBox::Type type) {
        for (int32_t i = 0; i < prize->amount; ++i)
            if (std::shared_ptr<CelebrationReward> reward = PlayerMysteryBox::Roll(type)) {
                reward->CelebrationRewardOrigin = prize->celebrationRewardOrigin;
                rewards.push_back(std::move(reward));
            }
    };
    // Here amount is the quantity inside a single reward: 3 keys give one reward with amount 3.
    auto direct = [&](CelebrationRewardOrigin origin) {
        auto reward = std::make_shared<CelebrationReward>();
        reward->CelebrationRewardOrigin = origin;
        reward->rewardType = prize->rewardType;
        reward->amount = prize->amount;
        // Copies only the id that belongs to the reward type. Types such as coins and keys need
        // nothing beyond the amount.
        switch (prize->rewardType) {
        case CelebrationRewardType::powerup:
            reward->upgradeType = prize->upgradeType;
            break;
        case CelebrationRewardType::token:
        case CelebrationRewardType::character:
            reward->characterId = prize->characterId;
            break;
        case CelebrationRewardType::specialBoard:
            reward->boardId = prize->boardId;
            Data::Managers::BoardManager::UnlockBoard(prize->boardId);
            break;
        default:
            break;
        }
        rewards.push_back(std::move(reward));
    };
    switch (prize->celebrationRewardOrigin) {
    case CelebrationRewardOrigin::MysteryBox:
    case CelebrationRewardOrigin::WeeklyChallengeMysteryBox:
        roll(MysteryBox::Type::Normal);
        break;
    case CelebrationRewardOrigin::SuperMysteryBox:
    case CelebrationRewardOrigin::WeeklyChallengeSuperMysteryBox:
        roll(MysteryBox::Type::Super);
        break;
    case CelebrationRewardOrigin::WeeklyChallengeTokenMysteryBox:
        roll(MysteryBox::Type::Token);
        break;
    case CelebrationRewardOrigin::WeeklyChallengeNormal:
    case CelebrationRewardOrigin::WeeklyChallengeCharacterUnlock:
        direct(prize->celebrationRewardOrigin);
        break;
    case CelebrationRewardOrigin::WeeklyChallengeHiddenPrize:
        direct(CelebrationRewardOrigin::WeeklyChallengeHiddenPrize);
        break;
    // Any other origin, including an unset one, still pays something: a single normal box,
    // whatever the prize's amount says.
    default:
        if (std::shared_ptr<CelebrationReward> reward = PlayerMysteryBox::Roll(MysteryBox::Type::Normal)) {
            reward->CelebrationRewardOrigin = CelebrationRewardOrigin::WeeklyChallengeNormal;
            rewards.push_back(std::move(reward));
        }
        break;
    }
    // The analytics text is the period's enum name in lower case, so PeriodTwo becomes
    // "periodtwo"; a value outside the enum gives "none". The unsigned char parameter matters
    // because std::tolower is undefined for negative values.
    std::string meta = boost::describe::enum_to_string(period, "None");
    std::transform(meta.begin(), meta.end(), meta.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::shared_ptr<CelebrationReward>& reward : rewards) {
        reward->varnokAnalyticsSource = Info::ObtainableItemSource::WeeklyHunt;
        reward->varnokAnalyticsSourceId = -1;
        reward->varnokAnalyticsSourceMetaOrNull = meta;
    }
    return rewards;
}

// Counts one item and, on the one that reaches the goal, pays out. The active period is read once,
// so the count, the rewards and the logged id all refer to the same period even if it ends
// meanwhile.
void WeeklyHuntManager::ItemPickedUp() {
    InitIfNeeded();
    PrizePeriodId active = WeeklyHuntData::GetActivePeriod();
    std::shared_ptr<WeeklyHuntPeriodData> period = Period(active);
    if (!period) {
        // The period ended while its item was on the track.
        engine::Debug::Log("[WeeklyHuntManager] A hunt item came after its period ended: not counted");
    } else if (period->itemsCollected < period->itemsToCollect) {
        ++period->itemsCollected;
        WeeklyHuntData::SaveNewProgress(false);
        // True once per period: with a goal of 10, the tenth item gets here, and the check above
        // turns an eleventh away before it is counted.
        if (period->itemsCollected == period->itemsToCollect) {
            // Only the slide-in depends on a screen controller; rewards are paid without one.
            if (UIScreenController* screens = UIScreenController::Instance()) {
                SlideIn slideIn;
                slideIn.type = SlideInType::WeeklyHunt;
                screens->QueueSlideIn(slideIn);
            }
            for (const std::shared_ptr<CelebrationReward>& reward : GetRewardsForPeriod(active)) {
                RewardManager::AddRewardToUnlock(reward);
                if (reward->rewardType == CelebrationRewardType::specialBoard)
                    Data::Managers::BoardManager::UnlockBoard(reward->boardId);
                // A character is unlocked at once, and the character screen is told to refresh and
                // centre on it when next shown.
                if (reward->rewardType == CelebrationRewardType::character) {
                    CharacterManager::UnlockCharacter(reward->characterId, false);
                    CharacterScreens::forceRefreshOnCharacterScreen = true;
                    CharacterScreens::externalForceCenterOnCharacter = true;
                    CharacterScreens::externalSelectedCharacter = reward->characterId;
                }
            }
            // Day, month and year without zero padding, then the period's number, so an id for
            // PeriodTwo ends in ":2".
            DateTime start = WeeklyHuntData::StartChallengeDateTime();
            std::string id = std::to_string(start.Day()) + "-" + std::to_string(start.Month()) + "-" +
                             std::to_string(start.Year()) + ":" + std::to_string(static_cast<int32_t>(active));
            Flurry::LogEventWithAParameter("Weekly Challenge Completed", "Id", id);
            OnWeekCompleted(active);
            // The count and the queued prizes must not wait for a later save.
            SaveManager::Save();
        }
    }
    // Listeners are notified on every pickup, including one that was not counted because no period
    // was active or the goal was already met.
    if (itemCountUpdated.HasSubscribers()) itemCountUpdated.Invoke();
}

// Runs after the finished period's rewards are built, so the re-evaluation of alternative prizes,
// which starts from this period's number, cannot change what was just paid.
void WeeklyHuntManager::OnWeekCompleted(PrizePeriodId period) {
    if (canCollectAllTokensInOneRun) StatTools::IncrementValue(Stat::HuntsCompletedInOneRun);
    if (EventsSave::doesWeeklyHuntContainAlternativePrizes())
        WeeklyHuntData::ReevaluateAlternativePrizesForRemainingWeeks(static_cast<int32_t>(period));
}

bool WeeklyHuntManager::IsBoardAwardedInCurrentPeriod(BoardId boardId) {
    PrizePeriodId active = WeeklyHuntData::GetActivePeriod();
    if (active == PrizePeriodId::None) return false;
    std::shared_ptr<PrizeData> prize = GetPrizeForPeriod(active);
    return prize && AwardsBoard(*prize, boardId);
}

// Takes the first period in table order whose current prize is this board, active or not. A result
// of 0 means either that no period awards it or that nothing has been collected yet.
int32_t WeeklyHuntManager::ItemsCollectedForBoardType(BoardId boardId) {
    for (const auto& [id, period] : WeeklyHuntData::GetHuntData())
        if (std::shared_ptr<PrizeData> prize = GetPrizeForPeriod(static_cast<PrizePeriodId>(id));
            prize && AwardsBoard(*prize, boardId))
            return period->itemsCollected;
    return 0;
}

// Searches the same way as ItemsCollectedForBoardType, so both numbers come from the same period.
// Guard against 0, the result when no period awards the board, before dividing by it.
int32_t WeeklyHuntManager::ItemsToCollectForBoardType(BoardId boardId) {
    for (const auto& [id, period] : WeeklyHuntData::GetHuntData())
        if (std::shared_ptr<PrizeData> prize = GetPrizeForPeriod(static_cast<PrizePeriodId>(id));
            prize && AwardsBoard(*prize, boardId))
            return period->itemsToCollect;
    return 0;
}

// Works from the most specific field to the least: box origins first, since their rewardType need
// not describe the content, then the reward type, then the upgrade type. Powerups match no reward
// type case and are told apart by the last switch.
WeeklyHuntData::WeeklyHuntPrize WeeklyHuntManager::DeterminePrize(const PrizeData& prizeData) {
    if (prizeData.celebrationRewardOrigin == CelebrationRewardOrigin::WeeklyChallengeTokenMysteryBox)
        return Prize::TokenMysteryBox;
    if (prizeData.celebrationRewardOrigin == CelebrationRewardOrigin::WeeklyChallengeSuperMysteryBox)
        return Prize::SuperMysteryBox;
    switch (prizeData.rewardType) {
    case CelebrationRewardType::coins:
        return Prize::Coin;
    case CelebrationRewardType::keys:
        return Prize::Key;
    case CelebrationRewardType::character:
        // Every character prize maps to this one value; GetPrizeTitle tells them apart by
        // characterId.
        return Prize::FestiveDuskCharacter;
    case CelebrationRewardType::specialBoard:
        switch (prizeData.boardId) {
        case BoardId::halloweenBoard01:
            return Prize::PumpkinBoard;
        case BoardId::londonBoard01:
            return Prize::ChristmasBoard;
        case BoardId::chick:
            return Prize::ChickyBoard;
        case BoardId::cherry:
            return Prize::CherryBoard;
        case BoardId::londonBoard03:
            return Prize::NorthpoleBoard2016;
        case BoardId::rioBoard02:
            return Prize::RioBoard2;
        case BoardId::washingtonBoard01:
            return Prize::EagleBoard;
        default:
            // An unmapped board is logged and then falls through to the upgrade switch, so with
            // upgradeType unset it ends as NotAvailable and has no title. A new board prize needs
            // a case here and one in GetPrizeTitle.
            engine::Debug::LogError("Unknown BoardType");
            break;
        }
        break;
    default:
        break;
    }
    switch (prizeData.upgradeType) {
    case UpgradeType::hoverboard:
        return Prize::Hoverboard;
    case UpgradeType::headstart2000:
        return Prize::Headstart;
    case UpgradeType::scorebooster:
        return Prize::ScoreBooster;
    default:
        return Prize::NotAvailable;
    }
}

std::string WeeklyHuntManager::GetPrizeTitle(const PrizeData& prizeData) {
    std::string key;
    switch (DeterminePrize(prizeData)) {
    case Prize::NotAvailable:
        return {};
    case Prize::Key:
        key = "WEEKLYHUNT_PRIZE_KEYS_TITLE_SHORT";
        break;
    case Prize::SuperMysteryBox:
        // Only an amount of exactly 1 takes the singular key; 0 takes the plural, as 2 does.
        key = prizeData.amount == 1 ? "WEEKLYHUNT_PRIZE_SUPERMYSTERYBOX_TITLE_SHORT"
                                    : "WEEKLYHUNT_PRIZE_SUPERMYSTERYBOXES_TITLE_SHORT";
        break;
    case Prize::Hoverboard:
        key = "WEEKLYHUNT_PRIZE_HOVERBOARD_TITLE_SHORT";
        break;
    case Prize::ScoreBooster:
        key = "WEEKLYHUNT_PRIZE_SCOREBOOSTER_TITLE_SHORT";
        break;
    case Prize::Headstart:
        key = "WEEKLYHUNT_PRIZE_HEADSTART_TITLE_SHORT";
        break;
    case Prize::ChristmasBoard:
        key = "HOVERBOARDS_LONDONBOARD01";
        break;
    case Prize::RioBoard2:
        key = "WEEKLYHUNT_PRIZE_RIO_SHORT";
        break;
    case Prize::NorthpoleBoard2016:
        key = "HOVERBOARDS_LONDONBOARD03";
        break;
    case Prize::CherryBoard:
        key = "WEEKLYHUNT_PRIZE_CHERRY_SHORT";
        break;
    case Prize::Coin:
        key = "WEEKLYHUNT_PRIZE_COIN_TITLE_SHORT";
        break;
    case Prize::TokenMysteryBox:
        key =
            prizeData.amount == 1 ? "WEEKLYHUNT_PRIZE_TOKENBOX_TITLE_SHORT" : "WEEKLYHUNT_PRIZE_TOKENBOXES_TITLE_SHORT";
        break;
    case Prize::ChickyBoard:
        key = "WEEKLYHUNT_PRIZE_CHICKY_BOARD";
        break;
    case Prize::EagleBoard:
        key = "WEEKLYHUNT_PRIZE_EAGLE_BOARD";
        break;
    case Prize::PumpkinBoard:
        key = "WEEKLYHUNT_PRIZE_PUMPKIN_BOARD";
        break;
    case Prize::FestiveDuskCharacter: {
        const auto& data = Characters::characterData();
        auto it = data.find(prizeData.characterId);
        if (it != data.end()) key = it->second.name;
        break;
    }
    }
    return Localization::Localized(key);
}

// Zero when no period is active. A period whose goal is already met still reports its remaining
// time.
TimeSpan WeeklyHuntManager::GetTimeLeftForActivePeriod() {
    std::shared_ptr<WeeklyHuntPeriodData> period = ActivePeriod();
    return period ? period->periodEndDate - Tessal::CDateTime::UtcNow() : TimeSpan();
}

// With no active period the result is a default DateTime, not a real end date, so check for an
// active period before showing it.
DateTime WeeklyHuntManager::GetEndTimeForActivePeriod() {
    std::shared_ptr<WeeklyHuntPeriodData> period = ActivePeriod();
    return period ? period->periodEndDate : DateTime();
}
