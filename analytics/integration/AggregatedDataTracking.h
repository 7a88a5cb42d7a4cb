#pragma once
#include "analytics/integration/AggregatedData.h"
#include "analytics/integration/SessionTracker.h"
#include "foundation/Event.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"

#include <optional>
#include <string>
#include <vector>

// The running summary of a player outside the analytics sample: keys and coins
// received, days and sessions played, how often the not-enough-currency popup came
// up for each, and the coin-or-key shop items bought. Every change is saved at once
// in the cloud record. Stopping (the player joined the sample, and the summary was
// posted) clears the summary and ends every subscription, so nothing writes it
// again. Main thread only.
namespace VARNOK::Components::Analytics::Integration {

class AggregatedDataTracking : public Utilities::SingletonBehaviour<AggregatedDataTracking> {
public:
    static constexpr int32_t MaxDaysInYear = 366;

    void Initialize(bool hadUserInPlayerInfo, int32_t sessionTimeoutSeconds);
    void StopAggregatedDataTracking();
    void Save();
    const AggregatedDataContainer& Data() const { return _dataContainer; }
    bool IsTracking() const { return _initialized && !_stoppedTracking; }

    // Year × 366 + the day of the year.
    static int32_t ConvertDateTimeToDay(DateTime dateTime);

    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    void CountDay();
    void OnKeysChanged();
    void OnCoinsChanged();
    // What a balance grew by since it was last heard counts as received (saved); a
    // drop counts nothing.
    void CountGain(int32_t balance, int32_t& heard, int32_t& received);
    void OnScreenControllerAwake();
    void OnPopupShown(const std::string& screenName);
    void Unsubscribe();

    bool _initialized = false;
    bool _stoppedTracking = false;
    AggregatedDataContainer _dataContainer;
    int32_t _currentKeysAmount = 0;
    int32_t _currentCoinsAmount = 0;
    std::optional<SessionTracker> _sessionTracker;
    std::vector<Connection> _subscriptions;
    Connection _screenControllerAwake;
};

} // namespace VARNOK::Components::Analytics::Integration
