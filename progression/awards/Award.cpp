/*
 * Moves one award through its tiers with two positions: the progress tier, whose goals are being
 * measured, and the active tier, which is shown and paid out. Meeting all goals sends
 * CheckAndUpdateProgress through GoToState, which moves the measured tier on at once; the shown
 * one follows a step at a time as RewardPayedOut is called. Each position has its own state in the
 * saved record, while the tiers are held as pointers and written to the record by
 * GetPersistentProgress. Activate has to set those pointers from the record before progress can be
 * measured.
 */
#include "progression/awards/Award.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <initializer_list>
#include <string_view>

#include "analytics/facade/Flurry.h"
#include "foundation/extensions/KeptParameters.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "progression/hooks/IncentiveRestrictions.h"
#include "progression/hooks/ScreenRequests.h"
#include "progression/stats/StatTools.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/PlayerSave.h"

namespace {

constexpr int32_t kTierTypeCount = 5; // members of AwardTierType, None included

// Does not stop at the last tier, so callers bound the result or just compare it.
AwardTierType Next(AwardTierType type) {
    return static_cast<AwardTierType>(static_cast<int32_t>(type) + 1);
}

std::string_view Text(std::string_view key) {
    return Localization::LocalizedView(key);
}

// The slide-in's texts, written over in place: an award met mid-run shows its
// banner without the heap. Main thread.
constexpr size_t kSlideInTextRoom = 256;

// The text is returned in place or moved, not copied, so the reserved room survives.
std::string WithRoom() {
    std::string text;
    text.reserve(kSlideInTextRoom);
    return text;
}

std::string g_slideInTitle = WithRoom();
ScreenRequests::SlideIn g_slideIn{WithRoom()};

} // namespace

// Picks no tier: until Activate runs, the award just holds its record and its subscriptions.
Award::Award(const AwardStaticData& awardData, std::shared_ptr<PersistentAwardProgress> record,
             StateChangedHandler handler)
    : _awardData(awardData), savedProgress(std::move(record)), _previewDateTime(Tessal::CDateTime::MIN_DATE_TIME) {
    if (handler) m_handler = onStateChangedHandler.Subscribe(std::move(handler));
    m_willRefresh = AppRefresh::willRefresh.Subscribe([this](RefreshType type) { AppWillRefresh(type); });
}

const std::vector<std::unique_ptr<AwardGoal>>* Award::goals() const {
    return _awardActiveTier ? &_awardActiveTier->listGoals : nullptr;
}

// A preview shows the time kept in this object, so the record's own time stays as it is.
DateTime Award::lastStateChangeDateTime() const {
    return m_isInPreview ? _previewDateTime : savedProgress->lastActiveStateChangeDateTime;
}

bool Award::isNew() const {
    const auto& marks = PlayerSave::awardIsNew();
    const auto found = marks.find(_awardData.id);
    // An award without a mark counts as new.
    return found == marks.end() || found->second;
}

void Award::SetIsNew(bool value) {
    PlayerSave::awardIsNew()[_awardData.id] = value;
}

AwardTierType Award::activeTierType() const {
    return _awardActiveTier ? _awardActiveTier->tierType : AwardTierType::None;
}

AwardTierType Award::progressTierType() const {
    return _awardProgressTier ? _awardProgressTier->tierType : AwardTierType::None;
}

int32_t Award::reward() const {
    return _awardActiveTier ? _awardActiveTier->reward : 0;
}

// The caller's order decides: Activate lists the highest tier first for a finished award and the
// lowest first for a fresh one.
const AwardTier* Award::FirstTier(std::initializer_list<AwardTierType> order) const {
    for (AwardTierType type : order)
        if (const AwardTier* tier = _awardData.FindTier(type)) return tier;
    return nullptr;
}

// Restores both tiers from the record in one of three ways: finished, saved part way, or begun
// afresh.
void Award::Activate() {
    PersistentAwardProgress& record = *savedProgress;
    if (record.currentActiveAwardState == AwardState::Finished) {
        _awardProgressTier = _awardActiveTier =
            FirstTier({AwardTierType::Diamond, AwardTierType::Gold, AwardTierType::Silver, AwardTierType::Bronze});
        return;
    }
    const AwardTier* saved =
        record.progressTierType == AwardTierType::None ? nullptr : _awardData.FindTier(record.progressTierType);
    if (saved) {
        _awardProgressTier = saved;
        // The lookup gives null when the catalogue lacks the shown tier. The repair must therefore
        // come next, and before CheckTierValues, which does nothing while either tier is null.
        if (record.activeTierType != AwardTierType::None) _awardActiveTier = _awardData.FindTier(record.activeTierType);
        RepairMissingActiveTier();
        CheckTierValues();
    } else {
        // A fresh record, or a saved tier the catalogue no longer has: begin again.
        _awardProgressTier = _awardActiveTier =
            FirstTier({AwardTierType::None, AwardTierType::Bronze, AwardTierType::Silver, AwardTierType::Gold,
                       AwardTierType::Diamond});
        record.currentActiveAwardState = AwardState::InProgress;
        record.currentProgressAwardState = AwardState::InProgress;
        RecordNewOffsets();
    }
    if (_awardProgressTier && record.currentProgressAwardState == AwardState::InProgress) ActivateCurrentAwardTier();
}

// A record whose shown tier is missing shows the measured tier; an unset shown
// state takes the measured one.
void Award::RepairMissingActiveTier() {
    if (_awardActiveTier) return;
    _awardActiveTier = _awardProgressTier;
    if (savedProgress->currentActiveAwardState == AwardState::NotSet)
        savedProgress->currentActiveAwardState = savedProgress->currentProgressAwardState;
}

// Keeps the rule that the shown tier is not ahead of the measured one. With measured tier 2 and
// shown tier 3, the shown one falls back to 2 and takes over its state.
void Award::CheckTierValues() {
    if (!_awardProgressTier || !_awardActiveTier) return;
    if (_awardProgressTier->tierType >= _awardActiveTier->tierType) return;
    _awardActiveTier = _awardData.FindTier(_awardProgressTier->tierType);
    savedProgress->currentActiveAwardState = savedProgress->currentProgressAwardState;
}

void Award::SetBackToInProgress() {
    PersistentAwardProgress& record = *savedProgress;
    if (record.currentActiveAwardState != AwardState::Finished) return;
    // A tier value equal to the number of tiers is the last one. With four tiers, an award
    // finished at 3 reopens at 4, while one finished at 4 stays finished.
    if (static_cast<size_t>(record.activeTierType) == _awardData.missionTiers.size()) return;
    record.activeTierType = Next(record.activeTierType);
    record.progressTierType = Next(record.progressTierType);
    // The states change before Activate reads them; with Finished still in the record it would
    // take its early return.
    record.currentActiveAwardState = AwardState::InProgress;
    record.currentProgressAwardState = AwardState::InProgress;
    Activate();
}

bool Award::BelongsToState(AwardState state) const {
    // A preview passes as collectible whatever the record says, and as nothing else.
    if (m_isInPreview) return state == AwardState::Collectible;
    return state == savedProgress->currentActiveAwardState;
}

// Weighs the goals by size: 10 of 10 and 10 of 30 give 20 of 40, so 50 percent. Fractions are cut
// off, so 2 of 3 gives 66.
int32_t Award::GetProgressAsPercentage() {
    const AwardState state = savedProgress->currentActiveAwardState;
    // A tier already met reads as full without looking at its goals.
    if (state == AwardState::Collectible || state == AwardState::Finished) return 100;
    if (!_awardActiveTier) return 0;
    int64_t progress = 0;
    int64_t goal = 0;
    for (const auto& g : _awardActiveTier->listGoals) {
        progress += GetProgressForGoal(g.get());
        goal += g->goal;
    }
    // Covers a tier without goals too, which would otherwise divide by zero.
    if (goal <= 0) return 0;
    const double percent = 100.0 * static_cast<double>(progress) / static_cast<double>(goal);
    return static_cast<int32_t>(std::clamp(percent, 0.0, 100.0));
}

// All goals of the measured tier must be met together; a tier with an empty goal list counts as
// met.
void Award::CheckAndUpdateProgress() {
    if (_awardData.useFacebook && IncentiveRestrictions::isRestricted()) return;
    if (savedProgress->currentProgressAwardState == AwardState::Finished) return;
    if (!_awardProgressTier) return;
    for (const auto& goal : _awardProgressTier->listGoals)
        if (!IsGoalAccomplished(goal.get())) return;
    GoToState(AwardState::Collectible);
}

// Sets the measured state first. The collectible case calls back into this method through
// MoveToNextTierOrFinishIfLast, so the record ends up InProgress or Finished and passes through
// Collectible within one call.
void Award::GoToState(AwardState state) {
    PersistentAwardProgress& record = *savedProgress;
    record.currentProgressAwardState = state;
    switch (state) {
    case AwardState::InProgress:
        RaiseStateChanged();
        ActivateCurrentAwardTier();
        break;
    case AwardState::Collectible:
        ShowSlideIn();
        // The tier just met, as the slide-in shows it: the shown tier may lag behind.
        FlurryLogAwardCollectibleInformation(boost::describe::enum_to_string(_awardData.id, "?"),
                                             static_cast<int32_t>(progressTierType()), Tessal::CDateTime::Now());
        // The shown tier becomes collectible here only if it is the one just met. If it lags
        // behind, its state is left for CalculateNextActiveTier to settle as rewards are paid.
        if (_awardActiveTier == _awardProgressTier && record.currentActiveAwardState == AwardState::InProgress) {
            record.currentActiveAwardState = AwardState::Collectible;
            _previewDateTime = record.lastActiveStateChangeDateTime = Tessal::CDateTime::UtcNow();
        }
        // Comes before the move, while the tier just met is still the measured one.
        DeactivateCurrentAwardTier();
        MoveToNextTierOrFinishIfLast();
        break;
    case AwardState::Finished:
        RaiseStateChanged();
        Flurry::LogEventWithAParameter("Award completed", "Award", boost::describe::enum_to_string(_awardData.id, "?"));
        // Applies when the collectible step was passed over, as CompleteCurrentTierIfDebug does:
        // the last shown tier still becomes collectible, so that its reward can be paid.
        if (record.currentActiveAwardState == AwardState::InProgress) {
            record.currentActiveAwardState = AwardState::Collectible;
            record.lastActiveStateChangeDateTime = Tessal::CDateTime::UtcNow();
        }
        break;
    case AwardState::NotSet:
        break;
    }
}

void Award::ShowSlideIn() {
    if (!ScreenRequests::instance()) return;
    g_slideInTitle.assign(Text(_awardData.title));
    // Clearing keeps the reserved room, and the text is appended to, so the last banner's words
    // must go first.
    g_slideIn.stringValue.clear();
    Tessal::Common::Extensions::AppendCompositeText(g_slideIn.stringValue, Text("AWARD_SLIDEIN_LINE2"),
                                                    std::span<const std::string>(&g_slideInTitle, 1));
    g_slideIn.awardTierType = progressTierType();
    ScreenRequests::QueueSlideIn(g_slideIn);
}

void Award::MoveToNextTierOrFinishIfLast() {
    if (!_awardProgressTier) return;
    // Steps over tier values the catalogue does not have and finishes the award when none is left.
    for (auto type = Next(_awardProgressTier->tierType); static_cast<int32_t>(type) < kTierTypeCount;
         type = Next(type)) {
        if (const AwardTier* tier = _awardData.FindTier(type)) {
            _awardProgressTier = tier;
            // Follows the change of tier, so that the offsets are taken for the new tier's goals.
            RecordNewOffsets();
            GoToState(AwardState::InProgress);
            return;
        }
    }
    GoToState(AwardState::Finished);
}

void Award::RewardPayedOut() {
    // Refuses a payout unless the shown tier has been met.
    if (savedProgress->currentActiveAwardState != AwardState::Collectible) return;
    PlayerSave::awardHasPayedOut()[_awardData.id] = true;
    CalculateNextActiveTier();
}

// Moves the shown tier one step towards the measured one. With shown 1 and measured 3 in progress,
// the first payout shows 2, still collectible, and the second shows 3, now in progress.
void Award::CalculateNextActiveTier() {
    PersistentAwardProgress& record = *savedProgress;
    if (_awardActiveTier && _awardProgressTier && _awardActiveTier->tierType < _awardProgressTier->tierType) {
        if (const AwardTier* next = _awardData.FindTier(Next(_awardActiveTier->tierType))) {
            _awardActiveTier = next;
            if (next == _awardProgressTier) {
                const AwardState progress = record.currentProgressAwardState;
                if (progress != AwardState::Collectible && progress != AwardState::Finished) {
                    record.currentActiveAwardState = AwardState::InProgress;
                    RaiseStateChanged();
                    return;
                }
                if (record.currentActiveAwardState != AwardState::Collectible)
                    _previewDateTime = Tessal::CDateTime::UtcNow();
                // The measured tier is done as well, so once shown it still has a reward to
                // collect.
                record.currentActiveAwardState = AwardState::Collectible;
            }
            // A shown tier below the measured one was met too: it stays collectible.
        }
    } else if (record.currentProgressAwardState == AwardState::Finished) {
        record.lastActiveStateChangeDateTime = Tessal::CDateTime::UtcNow();
        // Reached when the shown tier has caught up and the measured one is finished: the last
        // reward is paid and the award is over.
        record.currentActiveAwardState = AwardState::Finished;
    }
    RaiseStateChanged();
}

bool Award::HasCompletedTierExact(AwardTierType tier) const {
    const AwardTierType progress = progressTierType();
    const AwardState state = savedProgress->currentProgressAwardState;
    if (progress == tier) return state == AwardState::Collectible || state == AwardState::Finished;
    // Being at work on the tier after this one proves this one was met. With tier 3 in progress
    // the answer is yes for 2 but no for 1, although 1 was met earlier.
    if (progress == Next(tier)) return state == AwardState::InProgress;
    return false;
}

// More than a getter: the record's tier fields are brought up to date here from the pointers, so
// anything that saves the award should take the record through this call.
const std::shared_ptr<PersistentAwardProgress>& Award::GetPersistentProgress() {
    savedProgress->activeTierType = activeTierType();
    savedProgress->progressTierType = progressTierType();
    return savedProgress;
}

namespace {
// A tier completed mid-run logs without the heap.
KeptParameters g_tierParameters{"Award", "Tier"};
KeptParameters g_timeParameters{"Award", "Tier", "Time"};
} // namespace

void Award::FlurryLogAwardCollectibleInformation(std::string_view awardName, int32_t tier, const DateTime& time) {
    // Both sets carry the award and the tier; only the second event adds the time.
    for (KeptParameters* parameters : {&g_tierParameters, &g_timeParameters}) {
        parameters->Set("Award", awardName);
        parameters->Set("Tier", tier);
    }
    Flurry::LogEventWithSeveralParameters("Award tier completed", g_tierParameters.parameters());
    time.WriteTo(g_timeParameters.Text("Time"));
    Flurry::LogEventWithSeveralParameters("Award tier completed time", g_timeParameters.parameters());
}

void Award::AppWillRefresh(RefreshType refreshType) {
    // Other kinds of refresh leave the award at work. On a data refresh it stops its tier and then
    // drops its subscription, so this happens once.
    if (!AppRefresh::HasFlag(refreshType, RefreshType::Data)) return;
    DeactivateCurrentAwardTier();
    m_willRefresh.Disconnect();
}

void Award::CompleteCurrentTierIfDebug() {
    // Skips the slide-in and the tier event that a tier met in play would bring.
    if (Globals::DEBUG_POPUP) MoveToNextTierOrFinishIfLast();
}

void Award::SetAwardTierToAlmostComplete() {
    if (!Globals::DEBUG || !_awardActiveTier) return;
    // Sets each statistic to one below its goal, 49 for a goal of 50. Goals of other kinds fail
    // the cast and are passed over.
    for (const auto& goal : _awardActiveTier->listGoals)
        if (const auto* statGoal = dynamic_cast<const AwardStatGoal*>(goal.get()))
            StatTools::SetValue(statGoal->stat, statGoal->goal - 1);
}
