/*
 * Weighs the device's save against the cloud copy when the two conflict, recommends a side and
 * passes the final choice to the conflict. The constructor collects a progress summary and the
 * paid holdings of each side, scores them, and may settle the conflict at once in the cloud's
 * favour. The progress score is stored and changes only when it is determined again, while the
 * holdings are compared on each request for a recommendation. Every choice, automatic or not, ends
 * in Resolve, which saves, informs the conflict and raises the event.
 */
#include "cloudsave/CloudSaveConflictResolver.h"

#include "analytics/facade/Flurry.h"
#include "cloudsave/CloudSave.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/diagnostics/ProgressLossLog.h"
#include "storage/save/SaveManager.h"
#include "storage/save/data/CloudData.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"

#include <algorithm>

namespace Cloud::Internal {

PaidHoldings PaidHoldings::Of(const Data::Save::Internal::CloudData& record) {
    PaidHoldings holdings;
    holdings.coins = record.coins;
    // The order of the kinds matters: HoldsMoreThan compares slot by slot, so each record has to
    // fill them alike.
    holdings.purchases = {record.inAppLegacyPurchaseCount, record.inAppConsumablePurchaseCount,
                          record.inAppRestoredPurchaseCount, record.inAppNonConsumablePurchaseCount};
    for (const auto& [order, product] : record.inAppPurchaseHistory)
        holdings.orders.push_back(order);
    return holdings;
}

// True when this side has anything the other lacks, so it is no ranking: with purchases {0,3,0,0}
// against {0,0,5,0} each side holds more than the other. Callers therefore ask in both directions.
// Equal holdings give false.
bool PaidHoldings::HoldsMoreThan(const PaidHoldings& other) const {
    if (coins > other.coins) return true;
    // Each kind on its own: restored purchases do not stand in for consumed ones.
    for (size_t i = 0; i < purchases.size(); ++i)
        if (purchases[i] > other.purchases[i]) return true;
    for (const std::string& order : orders)
        if (std::find(other.orders.begin(), other.orders.end(), order) == other.orders.end()) return true;
    return false;
}

int64_t PaidHoldings::PurchaseCount() const {
    int64_t count = 0;
    // A negative count adds nothing, so {2,-1,0,3} gives 5. The 64-bit sum cannot overflow from
    // these 32-bit counts.
    for (int32_t kind : purchases)
        count += std::max(kind, 0);
    return count;
}

// The conflict may already be resolved when this returns, because automatic resolution runs inside
// it. Without a conflict, or with one side of it absent, the summary concerned keeps its default
// values.
CloudSaveConflictResolver::CloudSaveConflictResolver(CloudConflictPtr conflict, bool shouldAttemptAutoResolution,
                                                     bool isReturnUserFlow)
    : _conflict(std::move(conflict)), _isReturnUserFlow(isReturnUserFlow) {
    if (_conflict) {
        if (auto mine = _conflict->mine()) _localData = UserData(mine->userData());
        if (auto theirs = _conflict->theirs()) {
            _cloudData = UserData(theirs->userData());
            // The summary that came with the copy is only the server's word: count
            // the copy's own record the way the player's summary is counted.
            if (auto record = CloudSave::ReadRecordOf(*theirs)) {
                // Replaces the summary taken above. If the record cannot be read, that earlier
                // summary still feeds the score, but AttemptAutoResolution then refuses to act on
                // it.
                _cloudData = UserData(CloudSave::MakeUserData(*record));
                _cloudHoldings = PaidHoldings::Of(*record);
                _cloudDataFromCopy = true;
            }
        }
    }
    // Taken from the live inventory, not from the conflict's own item.
    _localHoldings = PaidHoldings::Of(InventorySave::cloud());
    // Has to come before the automatic resolution, which can raise this event before the
    // constructor ends.
    ProgressLossLog::SubscribeToConflictResolver(&onConflictResolved);
    DetermineRecommendation();
    if (shouldAttemptAutoResolution) AttemptAutoResolution();
}

CloudConflictResolution CloudSaveConflictResolver::resolution() const {
    return _conflict ? _conflict->resolveMethod() : CloudConflictResolution::NotResolved;
}

// Positive scores favour the device and negative ones the cloud; from -2 to 2 inclusive there is
// no recommendation, whatever the holdings. Example: -5 points to Theirs, but if the device has
// 500 coins and the cloud 300, the answer turns to Mine, unless the cloud also holds something the
// device lacks, which gives None.
CloudSaveConflictResolver::Recommendation CloudSaveConflictResolver::recommendation() const {
    Recommendation weighed = Recommendation::None;
    if (m_recommendationEvaluation > 2) weighed = Recommendation::Mine;
    if (m_recommendationEvaluation < -2) weighed = Recommendation::Theirs;
    if (weighed == Recommendation::None) return weighed;
    // Progress is no reason to give up what was paid for: a copy of unknown
    // holdings counts as holding nothing.
    const bool cloudLacks = _localHoldings.HoldsMoreThan(_cloudHoldings);
    const bool localLacks = _cloudHoldings.HoldsMoreThan(_localHoldings);
    const bool recommendedLacks = weighed == Recommendation::Theirs ? cloudLacks : localLacks;
    const bool otherLacks = weighed == Recommendation::Theirs ? localLacks : cloudLacks;
    if (!recommendedLacks) return weighed;
    if (otherLacks) return Recommendation::None;
    return weighed == Recommendation::Theirs ? Recommendation::Mine : Recommendation::Theirs;
}

const char* CloudSaveConflictResolver::RecommendationName(Recommendation recommendation) {
    switch (recommendation) {
    case Recommendation::Mine:
        return "Mine";
    case Recommendation::Theirs:
        return "Theirs";
    case Recommendation::None:
        break;
    }
    return "None";
}

namespace {
// An absent item counts as version 0, so it differs from an item with any other version.
int32_t DataVersionOf(const Tessal::Common::Backend::Cloud::CloudItemPtr& item) {
    return item ? item->dataVersion() : 0;
}
// An absent item or an unknown time becomes the earliest date, which makes such a cloud copy count
// as old in cloudDataOld.
DateTime LastModifiedOf(const Tessal::Common::Backend::Cloud::CloudItemPtr& item) {
    if (!item) return DateTime::MinValue();
    return item->lastModified().value_or(DateTime::MinValue());
}
std::string SourceOf(const Tessal::Common::Backend::Cloud::CloudItemPtr& item) {
    if (!item) return {};
    return item->sourceDescription().value_or(std::string());
}
} // namespace

// Both sides must have reached the version; for whole numbers the second test means the same as
// the first.
bool CloudSaveConflictResolver::canUseAwardsData() const {
    if (!_conflict) return false;
    return DataVersionOf(_conflict->mine()) >= AWARDS_FIX_VERSION &&
           DataVersionOf(_conflict->theirs()) > AWARDS_FIX_VERSION - 1;
}

bool CloudSaveConflictResolver::dataVersionsSame() const {
    if (!_conflict) return true;
    return DataVersionOf(_conflict->mine()) == DataVersionOf(_conflict->theirs());
}

DateTime CloudSaveConflictResolver::lastModifiedMine() const {
    return _conflict ? LastModifiedOf(_conflict->mine()) : DateTime::MinValue();
}

DateTime CloudSaveConflictResolver::lastModifiedTheirs() const {
    return _conflict ? LastModifiedOf(_conflict->theirs()) : DateTime::MinValue();
}

bool CloudSaveConflictResolver::cloudDataOld() const {
    const TimeSpan age = Tessal::CDateTime::UtcNow() - lastModifiedTheirs();
    // Compared in ticks, so a copy aged exactly the limit is not old yet.
    return age.Ticks() > ONE_MONTH_DAYS * TimeSpan::TicksPerDay;
}

std::string CloudSaveConflictResolver::sourceMine() const {
    return _conflict ? SourceOf(_conflict->mine()) : std::string();
}

std::string CloudSaveConflictResolver::sourceTheirs() const {
    return _conflict ? SourceOf(_conflict->theirs()) : std::string();
}

// Recounts the device's side only and scores again, since the stored score would otherwise keep
// the old progress. The cloud side stays as read at construction, and no automatic resolution is
// attempted.
void CloudSaveConflictResolver::RefreshLocalUserData() {
    _localData = UserData(CloudSave::MakeUserData());
    _localHoldings = PaidHoldings::Of(InventorySave::cloud());
    DetermineRecommendation();
}

void CloudSaveConflictResolver::DetermineRecommendation() {
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    float evaluation = Evaluate(f(_localData.multiplier), f(_cloudData.multiplier), 1.0f);
    evaluation += Evaluate(f(_localData.highScore), f(_cloudData.highScore), 0.00002f);
    evaluation += Evaluate(f(_localData.keys), f(_cloudData.keys), 0.05f);
    evaluation += Evaluate(f(_localData.upgradeTiers), f(_cloudData.upgradeTiers), 3.0f);
    evaluation += Evaluate(f(_localData.characters), f(_cloudData.characters), 10.0f);
    evaluation += Evaluate(f(_localData.boards), f(_cloudData.boards), 8.0f);
    evaluation += Evaluate(f(_localData.outfits), f(_cloudData.outfits), 5.0f);
    evaluation += Evaluate(f(_localData.boardThemes), f(_cloudData.boardThemes), 5.0f);
    if (canUseAwardsData()) evaluation += Evaluate(_localData.awardsPercentage, _cloudData.awardsPercentage, 1.0f);
    // Outside the return-user flow, differing versions cancel the score, and an old cloud copy
    // cannot win on progress, though it can still lose. A score of 0 makes recommendation() answer
    // None before holdings are considered.
    if (!_isReturnUserFlow) {
        if (!dataVersionsSame())
            evaluation = 0;
        else if (evaluation < 0 && cloudDataOld())
            evaluation = 0;
    }
    m_recommendationEvaluation = evaluation;
}

// Can only choose the cloud copy, and does not consult the score: the copy has to be strictly
// better and newer.
void CloudSaveConflictResolver::AttemptAutoResolution() {
    if (!_isReturnUserFlow && (!dataVersionsSame() || cloudDataOld())) return;
    if (!_cloudData.StrictlyBetterThan(_localData, canUseAwardsData()) || !cloudDataNewer()) return;
    // Replacing unseen: only a copy whose own data was counted, and never one that
    // would take away coins or a purchase this device holds. The player decides.
    if (!_cloudDataFromCopy || _localHoldings.HoldsMoreThan(_cloudHoldings)) return;
    ResolveToTheirs(true);
    Flurry::Parameters parameters;
    parameters["Source"] = "AutoResolved";
    parameters["AutoResolved"] = "UsingTheirs";
    Flurry::LogEventWithSeveralParameters("CloudSave Conflict Resolved", parameters);
}

void CloudSaveConflictResolver::ResolveToMine(bool wasAutoResolve) {
    Resolve(wasAutoResolve, false);
}

void CloudSaveConflictResolver::ResolveToTheirs(bool wasAutoResolve) {
    Resolve(wasAutoResolve, true);
}

void CloudSaveConflictResolver::Resolve(bool wasAutoResolve, bool theirs) {
    // Cleared ahead of the save, so that the save runs with the new value.
    UserSave::SetCloudSaveEnabledByPeekRoutine(false);
    SaveManager::Save();
    if (_conflict) {
        if (theirs)
            _conflict->ResolveUsingTheirs();
        else
            _conflict->ResolveUsingMine();
    }
    // Raised after the conflict has been given the choice, and also when there is no conflict.
    // Listeners receive the side as text, so they depend on the spelling in RecommendationName.
    onConflictResolved.Invoke(wasAutoResolve,
                              std::string(RecommendationName(theirs ? Recommendation::Theirs : Recommendation::Mine)));
}

// When awards cannot be compared both sides show 0, so the row favours neither. Boards are shown
// one higher than counted, 0 as 1, on both sides alike, which leaves their difference unchanged;
// the score uses the plain counts.
std::vector<CloudSaveComparisonRow> CloudSaveConflictResolver::GetComparisonRows() const {
    using E = CloudSaveComparisonElement;
    const bool awards = canUseAwardsData();
    return {
        {E::Multiplier, _localData.multiplier, _cloudData.multiplier},
        {E::Highscore, _localData.highScore, _cloudData.highScore},
        {E::Keys, _localData.keys, _cloudData.keys},
        {E::Upgrades, _localData.upgradeTiers, _cloudData.upgradeTiers},
        {E::Awards, awards ? _localData.awardsPercentage : 0.0f, awards ? _cloudData.awardsPercentage : 0.0f},
        {E::Characters, _localData.characters, _cloudData.characters},
        {E::Boards, _localData.boards + 1, _cloudData.boards + 1},
        {E::Outfits, _localData.outfits, _cloudData.outfits},
        {E::BoardThemes, _localData.boardThemes, _cloudData.boardThemes},
    };
}

} // namespace Cloud::Internal
