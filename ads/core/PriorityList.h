#pragma once
#include "ads/core/AdProviderInfo.h"
#include "ads/core/IAdSettingsProvider.h"
#include "foundation/Event.h"
#include "foundation/utilities/time/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The waterfall of one waterfall id: its entries and a cursor, the current
// provider, shared by every cache slot of that id. Lower priorities are tried
// first; within a level one entry is drawn by weight. Failures move the cursor to
// an untried entry of the level, then to the next level, and past the last level
// back to the top (a wrap). A provider current for longer than its time limit also
// sends the list back to the top. Main thread.
namespace Tessal::Common::Ads {

class PriorityList {
public:
    // A uniform draw in [0, 1); the clock is UTC.
    using RandomSource = std::function<float()>;
    using Clock = std::function<DateTime()>;

    PriorityList(std::string waterfallID, AdType adType, IAdSettingsProvider& settings,
                 const AdCacheSlotInfo* adCacheSlotInfo, RandomSource random = {}, Clock clock = {});

    const std::shared_ptr<AdProviderInfo>& currentProvider() const { return _currentProvider; }
    std::string currentProviderID() const { return _currentProvider ? _currentProvider->providerID : std::string(); }
    std::string currentProviderTier() const {
        return _currentProvider ? _currentProvider->providerTier : std::string();
    }
    bool hasProviders() const { return !_priorityList.empty(); }
    int32_t maxPriorityInList() const;
    bool reachedLastProvider() const;
    // A copy: callers may sort it.
    std::vector<std::shared_ptr<AdProviderInfo>> GetProviderList() const { return _priorityList; }
    const std::string& waterfallID() const { return _waterfallID; }
    AdType adType() const { return _adType; }
    int32_t currentPriority() const { return _currentPriority; }
    int32_t numberOfFails() const { return _numberOfFails; }

    bool wrapped = false;
    Event<> changedProvider;
    Event<> resetToTop;

    void ResetToTop();
    void ChangeToNextProvider();
    // Counts a failure of the current provider; at the tolerance moves on and answers true.
    bool IncrementNumberOfFails();
    void CheckIfProviderExpired();
    void ChooseProvider(const std::vector<std::shared_ptr<AdProviderInfo>>& possibleProviders);
    void MarkCurrentProviderAsExhausted();
    void ClearExhaustedProviders() { _exhaustedProviders.clear(); }

private:
    bool IsExhausted(const std::string& tier) const;
    DateTime Now() const;

    int32_t _numberOfFails = 0;
    int32_t _currentPriority = -1;
    DateTime _timeOfProviderChange;
    std::vector<std::string> _exhaustedProviders;
    std::vector<std::shared_ptr<AdProviderInfo>> _priorityList;
    IAdSettingsProvider& _settings;
    AdType _adType;
    std::string _waterfallID;
    std::shared_ptr<AdProviderInfo> _currentProvider;
    RandomSource _random;
    Clock _clock;
};

} // namespace Tessal::Common::Ads
