/*
 * Builds the summary from game events: Initialize loads or creates the container, takes the
 * present balances as a baseline and then subscribes. Each handler changes the container and
 * writes it back through Save. Popups and shop purchases are heard from the moment the screen
 * controller is awake. StopAggregatedDataTracking ends it all for good.
 */
#include "analytics/integration/AggregatedDataTracking.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/Log.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "store/purchase/InAppManager.h"
#include "store/purchase/PurchaseHandler.h"
#include "ui/framework/controller/UIScreenController.h"

namespace VARNOK::Components::Analytics::Integration {

// The factor 366 keeps days in order across years: 31 December 2024 gives 2024 × 366 + 366 =
// 741150 and 1 January 2025 gives 741151. After a 365-day year one number is skipped, so compare
// these values but don't subtract them to count days.
int32_t AggregatedDataTracking::ConvertDateTimeToDay(DateTime dateTime) {
    return dateTime.Year() * MaxDaysInYear + dateTime.DayOfYear();
}

void AggregatedDataTracking::Initialize(bool hadUserInPlayerInfo, int32_t sessionTimeoutSeconds) {
    if (_initialized) return;
    _initialized = true;
    _sessionTracker.emplace(sessionTimeoutSeconds);
    _sessionTracker->RegisterLastActiveMsTicks();
    const std::string stored = VarnokAnalyticsSave::varnokAggregatedDataString();
    // An empty text means no summary yet. A player already known starts as Partial with no keys, a
    // new one as Full with 5 keys counted as received.
    if (stored.empty()) {
        _dataContainer = hadUserInPlayerInfo ? AggregatedDataContainer(DataCompleteness::Partial, 0)
                                             : AggregatedDataContainer(DataCompleteness::Full, 5);
        Save();
    } else {
        try {
            _dataContainer = AggregatedDataContainer::Deserialize(stored);
        } catch (const std::exception& e) {
            Log::Analytics().LogErrorFormat(
                "[VARNOK Analytics] - {0:0.00}s : The aggregated data could not be read and starts again: {1}",
                engine::Time::realtimeSinceStartup(), std::string(e.what()));
            // The lost counts cannot be recovered, so the fresh summary is Partial even for a
            // player who began as Full.
            _dataContainer = AggregatedDataContainer(DataCompleteness::Partial, 0);
            Save();
        }
    }
    // Read before subscribing, so that what the player already owns is no gain. With a baseline of
    // 0, a change from 100 to 103 keys would count 103 instead of 3.
    _currentKeysAmount = InventorySave::keys();
    _currentCoinsAmount = InventorySave::coins();
    _subscriptions.push_back(InventorySave::keysChanged.Subscribe([this] { OnKeysChanged(); }));
    _subscriptions.push_back(InventorySave::coinsChanged.Subscribe([this] { OnCoinsChanged(); }));
    CountDay();
    ++_dataContainer.SessionCount;
    Save();
    _screenControllerAwake = UIScreenController::OnAwake.Subscribe([this] { OnScreenControllerAwake(); });
    // A controller already awake has raised its event: hear its popups now.
    if (UIScreenController::Instance()) OnScreenControllerAwake();
}

void AggregatedDataTracking::CountDay() {
    const int32_t day = ConvertDateTimeToDay(DateTime::Now());
    // A clock set back gives a smaller day, which counts nothing and leaves LastDayPlayed as it
    // was.
    if (_dataContainer.LastDayPlayed < day) {
        ++_dataContainer.UniqueDaysPlayed;
        _dataContainer.LastDayPlayed = day;
    }
}

void AggregatedDataTracking::OnKeysChanged() {
    CountGain(InventorySave::keys(), _currentKeysAmount, _dataContainer.KeysReceived);
}

void AggregatedDataTracking::OnCoinsChanged() {
    CountGain(InventorySave::coins(), _currentCoinsAmount, _dataContainer.CoinsReceived);
}

void AggregatedDataTracking::CountGain(int32_t balance, int32_t& heard, int32_t& received) {
    // From a heard balance of 10, the balances 15, 12 and 14 add 5, 0 and 2. The baseline follows
    // drops too, otherwise the rise from 12 to 14 would be missed.
    if (balance > heard) {
        received += balance - heard;
        Save();
    }
    heard = balance;
}

void AggregatedDataTracking::OnScreenControllerAwake() {
    // Ends the awake hook first, so that a later controller does not subscribe the handlers below
    // again and count everything twice.
    _screenControllerAwake.Disconnect();
    if (_stoppedTracking) return;
    _subscriptions.push_back(
        UIScreenController::OnPopupShown.Subscribe([this](const std::string& name) { OnPopupShown(name); }));
    _subscriptions.push_back(PurchaseHandler::Instance().OnIngameCurrencyPurchaseCompleted.Subscribe(
        [this](const PurchaseHandler&, const PurchaseHandler::VarnokInGameCurrencyPurchaseEventArgs& args) {
            _dataContainer.AddUnsampledPurchase(args.ItemTitleId);
            Save();
        }));
}

void AggregatedDataTracking::OnPopupShown(const std::string& screenName) {
    if (screenName != "NotEnoughCurrencyPopup") return;
    const InApp::InAppManager* inApp = InApp::InAppManager::existingInstance();
    // With no manager or no popup data the shortage counts as one of keys.
    const bool coins = inApp && inApp->GetPopupData() && inApp->GetPopupData()->isCoinsPack;
    if (coins) {
        ++_dataContainer.MissingCoinsCount;
    } else {
        ++_dataContainer.MissingKeysCount;
    }
    Save();
}

void AggregatedDataTracking::OnApplicationFocus(bool focused) {
    if (!IsTracking() || !_sessionTracker) return;
    // Losing focus notes the time, and regaining it lets the tracker decide whether the pause was
    // long enough for a new session.
    if (!focused) {
        _sessionTracker->RegisterLastActiveMsTicks();
    } else if (_sessionTracker->ShouldStartNewSession()) {
        ++_dataContainer.SessionCount;
        Save();
    }
}

void AggregatedDataTracking::Save() {
    VarnokAnalyticsSave::SetVarnokAggregatedDataString(AggregatedDataContainer::Serialize(_dataContainer));
}

void AggregatedDataTracking::Unsubscribe() {
    _subscriptions.clear();
    _screenControllerAwake.Disconnect();
}

void AggregatedDataTracking::StopAggregatedDataTracking() {
    // Every subscription ends here: a later gain must not write a summary nobody reads.
    Unsubscribe();
    VarnokAnalyticsSave::SetVarnokAggregatedDataString(std::string());
    // Set before Destroy, so that a focus change reaching the object while it still exists counts
    // nothing.
    _stoppedTracking = true;
    engine::Destroy(gameObject());
}

void AggregatedDataTracking::OnDestroy() {
    Unsubscribe();
    Utilities::SingletonBehaviour<AggregatedDataTracking>::OnDestroy();
}

} // namespace VARNOK::Components::Analytics::Integration
