/*
 * Owns the live awards: it binds each catalogue entry to its saved record, starts the measuring,
 * and answers the questions of the awards screen and other callers. InitAwards does the building,
 * usually on the first query that needs the list, and a refresh of the save data discards the
 * awards and builds them again. The list and the _hasInited flag are the shared state, and the
 * flag must be cleared before a rebuild. Lists for display leave out awards hidden by the age
 * restriction, while the tier counts include them.
 */
#include "progression/awards/AwardsManager.h"

#include <algorithm>
#include <boost/describe/enum.hpp>

#include "foundation/LazyInstance.h"
#include "foundation/components/SwitchDefaultException.h"
#include "progression/awards/AwardsData.h"
#include "progression/awards/kinds/CollectCoinsSingleRun.h"
#include "progression/awards/kinds/CompleteMissionsSingleRun.h"
#include "progression/awards/kinds/DailyChallengesInRowAward.h"
#include "progression/awards/kinds/OwnBoardsAward.h"
#include "progression/awards/kinds/OwnCharactersAward.h"
#include "progression/awards/kinds/OwnCharactersOutfitsAward.h"
#include "progression/awards/kinds/ScorePointsSingleLane.h"
#include "progression/awards/kinds/ScorePointsSingleRunNoCoinsAward.h"
#include "progression/awards/kinds/ScorePointsSingleRunNoJumpOrRollAward.h"
#include "progression/awards/kinds/StatAward.h"
#include "progression/awards/kinds/SupersneakersTimeInRowAward.h"
#include "progression/hooks/IncentiveRestrictions.h"
#include "storage/save/facades/PlayerSave.h"

namespace {

// Counts None, so the sums below subtract 1 to get the four real tiers.
constexpr int32_t kTierTypeCount = 5; // AwardTierType, None included
// Written by hand, not taken from the catalogue, so it has to follow the number of rows there. It
// feeds the total that completion is measured against.
constexpr int32_t kAwardIdCount = 28;

} // namespace

AwardsManager& AwardsManager::instance() {
    return LazyInstance<AwardsManager>::Get([] { return new AwardsManager(); });
}

AwardsManager* AwardsManager::existing() {
    return LazyInstance<AwardsManager>::Existing();
}

void AwardsManager::ResetForTests() {
    LazyInstance<AwardsManager>::Reset();
}

// Only subscribes. No award is built here, so creating the manager does not read the saved
// records.
AwardsManager::AwardsManager() {
    m_hasRefreshed = AppRefresh::hasRefreshed.Subscribe([this](RefreshType type) { OnHasRefreshed(type); });
}

AwardsManager::~AwardsManager() {
    // Callers may still share ownership of an award, and its handler points back to this manager,
    // so the awards must stop listening before the manager is gone.
    DropAwards();
}

// Picks the class that measures the award. The award keeps a reference to data, so data must be a
// catalogue entry and not a temporary. Null means the entry has no kind, and InitAwards skips it.
std::shared_ptr<Award> AwardsManager::MakeAward(const AwardStaticData& data,
                                                std::shared_ptr<PersistentAwardProgress> record) {
    // Captures this without owning it, so an award must not raise a change once the manager is
    // destroyed.
    Award::StateChangedHandler handler = [this](Award& award) { OnMissionStateChanged(award); };
    using Type = AwardStaticData::AwardType;
    switch (data.awardType) {
    case Type::NotSet:
        return nullptr;
    case Type::Stat:
        return std::make_shared<StatAward>(data, std::move(record), std::move(handler));
    case Type::DailyChallengeInRow:
        return std::make_shared<DailyChallengesInRowAward>(data, std::move(record), std::move(handler));
    case Type::OwnCharacters:
        return std::make_shared<OwnCharactersAward>(data, std::move(record), std::move(handler));
    case Type::OwnBoards:
        return std::make_shared<OwnBoardsAward>(data, std::move(record), std::move(handler));
    case Type::OwnCharacterOutfits:
        return std::make_shared<OwnCharactersOutfitsAward>(data, std::move(record), std::move(handler));
    case Type::ScorePointsSingleRunNoCoins:
        return std::make_shared<ScorePointsSingleRunNoCoinsAward>(data, std::move(record), std::move(handler));
    case Type::CompleteMissionsSingleRun:
        return std::make_shared<CompleteMissionsSingleRun>(data, std::move(record), std::move(handler));
    case Type::HaveSupersneakersXTime:
        return std::make_shared<SupersneakersTimeInRowAward>(data, std::move(record), std::move(handler));
    case Type::CollectCoinsSingleRun:
        return std::make_shared<CollectCoinsSingleRun>(data, std::move(record), std::move(handler));
    case Type::ScorePointsSingleRunNoJumpOrRoll:
        return std::make_shared<ScorePointsSingleRunNoJumpOrRollAward>(data, std::move(record), std::move(handler));
    case Type::ScorePointsSingleLane:
        return std::make_shared<ScorePointsSingleLane>(data, std::move(record), std::move(handler));
    }
    // Reached only by a value that matches no case, such as a kind added to the enum but not to
    // this switch.
    VARNOK::Common::Exceptions::SwitchDefaultException::Throw(data.awardType);
}

// Clearing the list alone would release only the manager's share. An award still held elsewhere
// would go on hearing events and writing to its old record, so each is told to stop first.
void AwardsManager::DropAwards() {
    for (const auto& award : _listAwards)
        award->AppWillRefresh(RefreshType::Data);
    _listAwards.clear();
}

// Works in passes: build all awards, activate them, settle the new marks, then save. Does nothing
// once the flag is set.
void AwardsManager::InitAwards() {
    if (_hasInited) return;
    // Set before the work starts. Activation can complete tiers, and a query made from there would
    // otherwise find the flag unset and start a second build inside this one.
    _hasInited = true;
    // On a rebuild the former awards are still listening; left alone, they would measure the same
    // events beside their replacements.
    DropAwards();
    for (const AwardStaticData* data : AwardsData::GetAwardStaticDataList()) {
        if (!data) continue;
        auto& saved = PlayerSave::awardsProgress();
        const auto found = saved.find(data->id);
        // A found record is shared, not copied, so the award writes straight into the save. A
        // missing or null one is replaced by a fresh record, which is not in the save until
        // SaveAllAwards runs below.
        std::shared_ptr<PersistentAwardProgress> record =
            found != saved.end() && found->second ? found->second : std::make_shared<PersistentAwardProgress>();
        if (auto award = MakeAward(*data, std::move(record))) _listAwards.push_back(std::move(award));
    }
    // A copy: activation may complete tiers, and nothing here may change the list.
    const AwardList built = _listAwards;
    // Activation waits until all awards are in the list, so a query made while a tier completes
    // sees the full set.
    for (const auto& award : built) {
        award->Activate();
        award->SetBackToInProgress();
    }
    UpdateTheNewStatusForTheAwardsOnCleanInstall();
    SaveAllAwards();
}

void AwardsManager::InitAwardsIfNeeded() {
    if (!_hasInited) InitAwards();
}

void AwardsManager::OnHasRefreshed(RefreshType refreshType) {
    // Ignores refreshes that leave the save data alone. Before the first build there is nothing to
    // replace, and the next query will read the refreshed data anyway.
    if (!AppRefresh::HasFlag(refreshType, RefreshType::Data) || !_hasInited) return;
    _hasInited = false;
    InitAwards();
}

void AwardsManager::UpdateTheNewStatusForTheAwardsOnCleanInstall() {
    // The flag lives in the save, so the decision below is made once per save. It is set before
    // the loops so that the early return counts as a decision too.
    if (PlayerSave::awardsFirstLoaded()) return;
    PlayerSave::SetAwardsFirstLoaded(true);
    // A player who has seen awards before keeps the marks; awards a later version
    // added stay new.
    for (const auto& award : _listAwards)
        if (!award->isNew()) return;
    // Reached only when every award is new, which marks a first start. Clearing the marks keeps
    // the whole catalogue from showing as new at once.
    for (const auto& award : _listAwards)
        award->SetIsNew(false);
}

// Stores the shared record itself, after the award has copied its current tiers into it, so later
// changes to the record reach the save without another call.
void AwardsManager::SaveAwardProgress(Award& award) {
    PlayerSave::awardsProgress()[award.awardsData().id] = award.GetPersistentProgress();
}

void AwardsManager::SaveAllAwards() {
    for (const auto& award : _listAwards)
        SaveAwardProgress(*award);
}

bool AwardsManager::ShouldInsertAwardToList(const Award& award) const {
    // Both conditions must hold to hide an award: a restricted player still sees those without the
    // social network, and an unrestricted player sees them all.
    return !(IncentiveRestrictions::isRestricted() && award.awardsData().useFacebook);
}

// Puts the latest change first: the result is 1 when b changed later than a, -1 when a did, and 0
// for equal dates.
int32_t AwardsManager::SortAwardByDate(const Award& a, const Award& b) {
    const DateTime first = a.lastStateChangeDateTime();
    const DateTime second = b.lastStateChangeDateTime();
    return second > first ? 1 : second < first ? -1 : 0;
}

AwardsManager::AwardList AwardsManager::GetAwardsForState(AwardState state) {
    InitAwardsIfNeeded();
    AwardList list;
    for (const auto& award : _listAwards)
        if (award->BelongsToState(state) && ShouldInsertAwardToList(*award)) list.push_back(award);
    // Other states keep the catalogue's display order. The stable sort keeps that order for equal
    // dates as well.
    if (state == AwardState::Collectible || state == AwardState::Finished)
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return SortAwardByDate(*a, *b) < 0; });
    return list;
}

// Collectible awards come first, then those in progress, then finished ones. The flag is taken
// from the filtered list, so a hidden award does not set it.
AwardsManager::AwardList AwardsManager::GetSortedListAwards(bool& containsCollectibleAwards) {
    AwardList list = GetAwardsForState(AwardState::Collectible);
    containsCollectibleAwards = !list.empty();
    AwardList inProgress = GetAwardsForState(AwardState::InProgress);
    // Each percentage is worked out once, before sorting, so the comparison sees fixed values and
    // does not measure an award again at every step.
    std::vector<std::pair<int32_t, std::shared_ptr<Award>>> ranked;
    ranked.reserve(inProgress.size());
    // The percentage is read before the pointer is emptied: std::move is only a cast, and the move
    // itself happens inside emplace_back, after both arguments are evaluated.
    for (auto& award : inProgress)
        ranked.emplace_back(award->GetProgressAsPercentage(), std::move(award));
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        // Higher percentage first, then the higher shown tier: Silver at 80 comes before Bronze at
        // 80, and both before Diamond at 50.
        if (a.first != b.first) return a.first > b.first;
        return a.second->activeTierType() > b.second->activeTierType();
    });
    for (auto& [percent, award] : ranked)
        list.push_back(std::move(award));
    for (auto& award : GetAwardsForState(AwardState::Finished))
        list.push_back(std::move(award));
    return list;
}

// Does not build the awards, so it returns 0 until something else has.
int32_t AwardsManager::GetNumberOfNewVisibleAwards() const {
    int32_t count = 0;
    for (const auto& award : _listAwards)
        count += award->isNew() && ShouldInsertAwardToList(*award) ? 1 : 0;
    return count;
}

// Counts awards whose highest met tier is this one, so an award with Gold met is not counted again
// under Silver or Bronze.
int32_t AwardsManager::GetNumberOfFinishedAwardsExactTier(AwardTierType awardTierType) {
    InitAwardsIfNeeded();
    int32_t count = 0;
    for (const auto& award : _listAwards)
        count += award->HasCompletedTierExact(awardTierType) ? 1 : 0;
    return count;
}

int32_t AwardsManager::GetTotalCompletedTiers() {
    // With a refresh pending, the awards are rebuilt from the save first. Clearing the flag is
    // what lets InitAwards run again.
    if (AppRefresh::pendingAppRefresh()) {
        _hasInited = false;
        InitAwards();
    }
    // Each award weighs as many tiers as it has met. Two at Diamond, one at Gold and three at
    // Bronze give 8 + 3 + 3 = 14.
    return 4 * GetNumberOfFinishedAwardsExactTier(AwardTierType::Diamond) +
           3 * GetNumberOfFinishedAwardsExactTier(AwardTierType::Gold) +
           2 * GetNumberOfFinishedAwardsExactTier(AwardTierType::Silver) +
           GetNumberOfFinishedAwardsExactTier(AwardTierType::Bronze);
}

// One award fewer than the catalogue holds, as the stored value has always been
// counted; with every tier met the ratio passes 1 (112 of 108).
int32_t AwardsManager::GetTotalAwardTiers() const {
    return (kTierTypeCount - 1) * (kAwardIdCount - 1);
}

float AwardsManager::GetAwardsPercentageComplete() {
    // The casts avoid integer division, which would drop the fraction: 27 of 108 tiers gives 25,
    // and 112 of 108 gives about 103.7 before the cap.
    const float percent =
        static_cast<float>(GetTotalCompletedTiers()) / static_cast<float>(GetTotalAwardTiers()) * 100.0f;
    // The cloud save stores and shows this value: a completion over 100 % reads wrong.
    return std::min(percent, 100.0f);
}

// Works out the same percentage from a given set of records, without building awards or touching
// the live ones.
float AwardsManager::AwardsPercentageCompleteOf(
    const OrderedMap<AwardId, std::shared_ptr<PersistentAwardProgress>>& saved) {
    // As Award::HasCompletedTierExact over the record's own tier and state: the
    // highest tier met is the progress tier once collectible or finished, or the
    // one below it while it is in progress.
    const auto completed = [](const PersistentAwardProgress& record) -> int32_t {
        // Uses the enum value as the number of tiers, which relies on None being 0 and the tiers
        // following in rising order. Gold gives 3 when collectible and 2 while still in progress.
        const auto tier = static_cast<int32_t>(record.progressTierType);
        switch (record.currentProgressAwardState) {
        case AwardState::Collectible:
        case AwardState::Finished:
            return tier;
        case AwardState::InProgress:
            // Keeps a record at None from counting as -1.
            return std::max(tier - 1, 0);
        case AwardState::NotSet:
            break;
        }
        return 0;
    };
    int32_t tiers = 0;
    // Walks the catalogue and not the records, so a saved id that the catalogue does not list adds
    // nothing.
    for (const AwardStaticData* data : AwardsData::GetAwardStaticDataList()) {
        if (!data) continue;
        const auto found = saved.find(data->id);
        if (found == saved.end() || !found->second) continue;
        // A tier the catalogue lacks leaves the object at no tier.
        if (!data->FindTier(found->second->progressTierType)) continue;
        tiers += completed(*found->second);
    }
    // Must use the same total and cap as GetAwardsPercentageComplete, or the two would disagree
    // about the same progress.
    const float percent =
        static_cast<float>(tiers) / static_cast<float>((kTierTypeCount - 1) * (kAwardIdCount - 1)) * 100.0f;
    return std::min(percent, 100.0f);
}

// Null when no award was built for the id. Awards hidden by the age restriction are returned as
// well.
std::shared_ptr<Award> AwardsManager::GetAwardForId(AwardId id) {
    InitAwardsIfNeeded();
    for (const auto& award : _listAwards)
        if (award->awardsData().id == id) return award;
    return nullptr;
}

// Says whether a trophy is still wanted. If Headphones is met in the shown tier but LpBlack is
// not, the answer is false for Headphones and true for LpBlack.
bool AwardsManager::ShouldSpawnOldTrophyForStat(Stat stat) {
    InitAwardsIfNeeded();
    for (const auto& award : _listAwards) {
        if (award->awardsData().awardType != AwardStaticData::AwardType::Stat) continue;
        const auto* goals = award->goals();
        // An award without a shown tier has no goals to compare.
        if (!goals) continue;
        for (const auto& goal : *goals) {
            // The first goal on this statistic settles the answer, and later awards are not looked
            // at.
            const auto* statGoal = dynamic_cast<const AwardStatGoal*>(goal.get());
            if (statGoal && statGoal->stat == stat)
                return award->awardState() == AwardState::InProgress && !award->IsGoalAccomplished(statGoal);
        }
    }
    // No statistic award has the statistic among the goals of its shown tier.
    return false;
}
