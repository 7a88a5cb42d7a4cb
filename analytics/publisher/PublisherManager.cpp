/*
 * Gates analytics events and hands them to EventRemoteLogger. One shared State holds the sampling
 * verdict, the initialised flag and the subscriptions through which purchases, settings downloads,
 * data refreshes and resumes drive the code. A typed event goes from LogEvent to
 * Tracker::CreateEvent, comes back through a callback, and reaches the logger only while the
 * tracker is initialised and the device is in the sample. Initialize has to succeed first; once
 * the handlers are subscribed, a settings download or data refresh tries it again.
 */
#include "analytics/publisher/PublisherManager.h"

#include "analytics/publisher/PublisherTracker.h"
#include "backend/http/protocol/Uri.h"
#include "backend/services/EventRemoteLogger.h"
#include "engine/loop/Application.h"
#include "foundation/logging/SDebug.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/AppRefreshHandler.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AnalyticsSave.h"
#include "store/purchase/InAppManager.h"

#include <cmath>

namespace Tessal::Analytics {

namespace {

using Common::Backend::EventRemoteLogger;

struct State {
    bool classInitialized = false;
    bool isPartOfSample = false;
    bool initialized = false;
    engine::Connection settingsDownloaded;
    engine::Connection refreshed;
    engine::Connection resumed;
    engine::Connection purchases;
};

State& S() {
    static State state;
    return state;
}

// The flag is set before the platform check and the subscriptions, so nested or repeated calls
// return at once and add no second set of handlers. On an unsupported platform nothing is
// subscribed.
void EnsureClassInitialized() {
    State& s = S();
    if (s.classInitialized) return;
    s.classInitialized = true;
    if (!Manager::isSupportedOnPlatform()) return;
    // The store's verified purchases: the first one overrides the sample.
    s.purchases = ::InApp::InAppManager::onPublisherEvent.Subscribe(
        [](::InApp::InAppManager::PublisherEvent event, bool overrideSample, const std::string& productId) {
            // The event is converted by number, so the purchase manager's values have to match
            // EventType; a number the tracker's switch does not list is dropped there.
            Manager::LogEvent(static_cast<EventType>(event), overrideSample, productId);
        });
    s.settingsDownloaded = ::Info::OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(
        [] { Manager::InitializeOrUpdate(); });
    s.refreshed = AppRefreshHandler::hasRefreshed.Subscribe([](RefreshType type) {
        // The type is tested as a bit mask, so a refresh that covers Data together with other
        // kinds counts too.
        if ((static_cast<int32_t>(type) & static_cast<int32_t>(RefreshType::Data)) != 0) Manager::InitializeOrUpdate();
    });
}

} // namespace

bool Manager::isSupportedOnPlatform() {
    const engine::RuntimePlatform platform = engine::Application::platform();
    return (platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer) &&
           !Common::Plugins::DeviceUtility::DeviceUtility::isKindleDevice();
}

bool Manager::isPartOfSample() {
    return S().isPartOfSample;
}
bool Manager::isInitialized() {
    return S().initialized;
}
float Manager::userSampleValue() {
    return AnalyticsSave::analyticsSamplingKey() * 100;
}

// The order of the checks is the rule: the remote switch keeps even buyers out, a buyer is in
// whatever the percentage, and a save without an install date is out. Otherwise the key decides:
// 0.25 becomes 25, which is in at 30 percent and out at 20. The limit itself is included.
bool Manager::Sample() {
    ::Info::OnlineSettings& settings = ::Info::OnlineSettings::instance();
    if (!settings.GetValue("tessal_analytics_enabled", false)) return false;
    const float percentage = settings.GetValue("tessal_analytics_sample", 0.0f);
    if (UserSave::hasMadeOneValidPurchase()) return true;
    if (UserSave::firstInstallDate().Ticks() == DateTime::MinValue().Ticks()) return false;
    const float value = userSampleValue();
    return !std::isnan(value) && value >= 0 && value <= percentage;
}

void Manager::Initialize(bool overrideSample) {
    EnsureClassInitialized();
    State& s = S();
    if (s.initialized || !isSupportedOnPlatform()) return;
    s.isPartOfSample = overrideSample || Sample();
    if (!s.isPartOfSample) return;
    // Passes the override on because UpdateSettings works out isPartOfSample again and would
    // otherwise undo the verdict just reached. The flag follows, since LogEvent drops everything
    // while initialized is false.
    UpdateSettings(overrideSample);
    s.initialized = true;
    LogEvent(EventType::StaticData, false, {});
    LogEvent(EventType::DailyData, false, {});
    LogEvent(EventType::VarnokUserId, false, {});
    // Resuming twice on one UTC day is harmless: the tracker then answers none for the daily
    // event.
    s.resumed = EventRemoteLogger::instance().onResume.Subscribe([] { LogEvent(EventType::DailyData, false, {}); });
}

// An initialised tracker stays initialised even when the new settings take the device out of the
// sample; a later update can bring it back in.
void Manager::InitializeOrUpdate() {
    if (S().initialized) {
        UpdateSettings(false);
    } else {
        Initialize(false);
    }
}

void Manager::UpdateSettings(bool overrideSample) {
    State& s = S();
    s.isPartOfSample = overrideSample || Sample();
    ::Info::OnlineSettings& settings = ::Info::OnlineSettings::instance();
    const std::string base = settings.GetAllowedUrl("tessal_analytics_url", BuildConfiguration::Get().publisherLogUrl);
    const float maximumSendTime = settings.GetValue("tessal_analytics_maximum_send_time", 3.0f);
    const float requestTimeWindow = settings.GetValue("tessal_analytics_request_time_window", 2.0f);
    const bool saveEnabled = settings.GetValue("tessal_analytics_save_enabled", true);
    const bool sendEnabled = settings.GetValue("tessal_analytics_send_enabled", true);

    EventRemoteLogger& logger = EventRemoteLogger::instance();
    // Events go out only to an https service the build allows; without one they stay on the device.
    Common::HTTP::Uri uri;
    // TryCreate also fills uri, which SetServiceInfo needs below. Without a service, saving still
    // follows its own setting and the logger is given no new address.
    const bool hasService = !base.empty() && Common::HTTP::Uri::TryCreate(base, uri) && uri.Scheme() == "https";
    logger.isPartOfSample = s.isPartOfSample;
    logger.allowSaving = saveEnabled;
    logger.allowSending = sendEnabled && hasService;
    logger.SendOnPause(true, maximumSendTime, requestTimeWindow);
    if (hasService) logger.SetServiceInfo(uri, 120);
    logger.CheckSessionRemoval();
}

void Manager::LogEvent(EventType eventType, bool overrideSample, std::string_view extra) {
    EnsureClassInitialized();
    if (!S().initialized && overrideSample) Initialize(true);
    if (!S().initialized) return;
    if (!S().isPartOfSample && !overrideSample) return;
    // The callback captures the flag by value because a run's summary calls it a frame later,
    // after this call has returned.
    Tracker::CreateEvent(
        eventType,
        [overrideSample](const std::optional<Event>& event) {
            // Sent before sampling is worked out again: an event that overrides the
            // sample goes out on every device, not only on those the rule samples.
            LogEventData(event);
            if (event && overrideSample) UpdateSettings(false);
        },
        extra);
}

void Manager::LogEventData(const std::optional<Event>& event) {
    if (event) LogEvent(*event);
}

// The state is checked again here because it may have changed while a run's summary was waiting. A
// standard exception from the logger ends as an error line and does not reach the game code.
void Manager::LogEvent(const Event& event) {
    if (!S().initialized || !S().isPartOfSample) return;
    try {
        EventRemoteLogger::instance().LogEvent(event.name(), event.parameters());
    } catch (const std::exception& e) {
        LogErr(std::string("The event '") + event.name() + "' was not logged: " + e.what());
    }
}

void Manager::LogErr(std::string_view message) {
    SDebug::LogError("[TessalAnalyticsManager] " + std::string(message));
}

void Manager::ResetForTests() {
    S() = State();
}

} // namespace Tessal::Analytics
