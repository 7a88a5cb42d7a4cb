#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Event.h"
#include "foundation/utilities/time/DateTime.h"
#include "progression/awards/AwardStaticData.h"
#include "storage/save/AppRefresh.h"

// One award while the awards manager holds it: the catalogue entry bound to its
// saved record, the same record the save holds, so every state and offset written
// here is in the save at once. Two tracks run side by side: the progress track
// measures the player and moves to the next tier as soon as one is met; the active
// track is what the player sees and collects, and stops at the first met tier until
// its keys are collected. How a tier is measured (events heard, offsets, when a goal
// counts) belongs to the kinds; they listen only while the progress track is in
// progress. Each met tier shows a slide-in and reports analytics. Main thread only.
class Award {
public:
    static constexpr char SEPERATOR_CHAR = ';';

    using StateChangedHandler = std::function<void(Award&)>;

    Award(const AwardStaticData& awardData, std::shared_ptr<PersistentAwardProgress> savedProgress,
          StateChangedHandler handler);
    virtual ~Award() = default;
    Award(const Award&) = delete;
    Award& operator=(const Award&) = delete;

    // Raised when a track changes state; the manager copies the record into the save.
    Event<Award&> onStateChangedHandler;
    // Written and read by the award cells only: the tier whose animation was played.
    AwardTierType tierAnimationPlayed = AwardTierType::None;

    const AwardStaticData& awardsData() const { return _awardData; }
    // The shown tier's goals; none without a shown tier.
    const std::vector<std::unique_ptr<AwardGoal>>* goals() const;
    DateTime lastStateChangeDateTime() const;
    bool isInPreview() const { return m_isInPreview; }
    // Set by the awards screen when the player collects a tier, cleared when it closes.
    void SetIsInPreview(bool value) { m_isInPreview = value; }
    AwardState awardState() const { return savedProgress->currentActiveAwardState; }
    void SetAwardState(AwardState value) { savedProgress->currentActiveAwardState = value; }
    // True until a cell that showed the award is disabled.
    bool isNew() const;
    void SetIsNew(bool value);
    AwardTierType activeTierType() const;
    AwardTierType progressTierType() const;
    // Keys of the shown tier; 0 without one.
    int32_t reward() const;

    // Sets the tiers up from the saved record; subscribes when a tier is in progress.
    void Activate();
    void CheckTierValues();
    // Reopens a record saved as finished below the catalogue's last tier.
    void SetBackToInProgress();
    bool BelongsToState(AwardState state) const;
    int32_t GetProgressAsPercentage();
    // Tests the progress tier's goals; the kinds call it whenever something changed.
    void CheckAndUpdateProgress();
    void GoToState(AwardState state);
    void MoveToNextTierOrFinishIfLast();
    // The shown tier's keys were handed to the player.
    void RewardPayedOut();
    void CalculateNextActiveTier();
    // tier is the highest tier met so far.
    bool HasCompletedTierExact(AwardTierType tier) const;
    // The record, with the current tier types copied in.
    const std::shared_ptr<PersistentAwardProgress>& GetPersistentProgress();
    void FlurryLogAwardCollectibleInformation(std::string_view awardName, int32_t tier, const DateTime& time);
    // A data refresh discards the award: it stops listening for good.
    void AppWillRefresh(RefreshType refreshType);
    void CompleteCurrentTierIfDebug();
    void SetAwardTierToAlmostComplete();

    virtual bool IsGoalAccomplished(const AwardGoal* goal) = 0;
    virtual int32_t GetProgressForGoal(const AwardGoal* goal) = 0;

protected:
    // Subscribes the kind's events for the progress tier and checks progress at once.
    virtual void ActivateCurrentAwardTier() = 0;
    virtual void DeactivateCurrentAwardTier() {}
    // Stores the base values the progress tier counts from.
    virtual void RecordNewOffsets() = 0;

    const AwardTier* progressTier() const { return _awardProgressTier; }
    // The goal class of every kind but the statistic awards; none for another class.
    static const AwardSimpleGoal* AsSimpleGoal(const AwardGoal* goal) {
        return dynamic_cast<const AwardSimpleGoal*>(goal);
    }

    const AwardStaticData& _awardData;
    std::shared_ptr<PersistentAwardProgress> savedProgress;

private:
    const AwardTier* FirstTier(std::initializer_list<AwardTierType> order) const;
    void RepairMissingActiveTier();
    void ShowSlideIn();
    void RaiseStateChanged() { onStateChangedHandler.Invoke(*this); }

    const AwardTier* _awardActiveTier = nullptr;
    DateTime _previewDateTime;
    const AwardTier* _awardProgressTier = nullptr;
    bool m_isInPreview = false;
    Connection m_handler;
    Connection m_willRefresh;
};
