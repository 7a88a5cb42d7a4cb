#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Event.h"
#include "foundation/random/containers/OrderedMap.h"
#include "progression/awards/Award.h"
#include "progression/records/AwardId.h"
#include "progression/records/PersistentAwardProgress.h"
#include "progression/records/Stat.h"
#include "storage/save/AppRefresh.h"

// The one owner of the award objects: one per catalogue award, built from the
// catalogue and the saved records and activated, built again after a data refresh.
// Each award's change is copied into the save's map at once (the save reaches the
// disk with the next save elsewhere). Answers the awards screen (sorted lists), the
// badges (new awards), the cloud save (the percentage), the daily analytics (tiers
// per award) and the old-trophy pickups. Main thread only.
class AwardsManager {
public:
    using AwardList = std::vector<std::shared_ptr<Award>>;

    static AwardsManager& instance();
    // The manager once something has made it (the housekeeping's awards step), else none.
    static AwardsManager* existing();
    // Drops the manager, its awards and its subscriptions (tests).
    static void ResetForTests();
    ~AwardsManager();

    void InitAwards();
    void InitAwardsIfNeeded();
    void OnHasRefreshed(RefreshType refreshType);
    void OnMissionStateChanged(Award& award) { SaveAwardProgress(award); }
    void SaveAwardProgress(Award& award);
    void SaveAllAwards();
    void UpdateTheNewStatusForTheAwardsOnCleanInstall();

    AwardList GetAwardsForState(AwardState state);
    bool ShouldInsertAwardToList(const Award& award) const;
    // Collectible (newest first), in progress (closest to done first), finished.
    AwardList GetSortedListAwards(bool& containsCollectibleAwards);
    // 0 before the list is built.
    int32_t GetNumberOfNewVisibleAwards() const;
    int32_t GetTotalAwardTiers() const;
    int32_t GetTotalCompletedTiers();
    int32_t GetNumberOfFinishedAwardsExactTier(AwardTierType awardTierType);
    // Shown and stored by the cloud save as a whole number; never above 100.
    float GetAwardsPercentageComplete();
    // The same percentage read from saved award records alone (a copy of the cloud
    // record that is not the player's), counting the catalogue's awards as the
    // objects do; an award without a record has met no tier.
    static float AwardsPercentageCompleteOf(const OrderedMap<AwardId, std::shared_ptr<PersistentAwardProgress>>& saved);
    // Later dates first.
    static int32_t SortAwardByDate(const Award& a, const Award& b);
    std::shared_ptr<Award> GetAwardForId(AwardId id);
    bool ShouldSpawnOldTrophyForStat(Stat stat);

    // The list as built, in display order.
    const AwardList& awards() const { return _listAwards; }

private:
    AwardsManager();
    // The old objects stop listening before they are let go: a screen may still
    // hold one, and it shares its record with the new object.
    void DropAwards();
    std::shared_ptr<Award> MakeAward(const AwardStaticData& data, std::shared_ptr<PersistentAwardProgress> record);

    AwardList _listAwards;
    bool _hasInited = false;
    Connection m_hasRefreshed;
};
