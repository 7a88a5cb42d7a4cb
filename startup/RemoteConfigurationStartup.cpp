#include "startup/RemoteConfigurationStartup.h"

#include "backend/http/WebClient.h"
#include "backend/services/TessalWebClient.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "startup/AppRefreshHandler.h"
#include "startup/DeviceUtilityQueries.h"
#include "startup/config/ABTestManager.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/OnlineSettings.h"
#include "startup/config/OnlineSettingsManager.h"

#include <memory>

using Tessal::Common::Backend::TessalWebClient;
using Tessal::Common::HTTP::ClearCacheFlags;
using Tessal::Common::HTTP::WebClient;

namespace {

struct State {
    std::unique_ptr<DeviceUtilityQueries> device;
    bool onlineServicesInitialized = false;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void RemoteConfigurationStartup::InstallHooks() {
    State& s = S();
    AppRefreshHandler::Install();
    s.device = std::make_unique<DeviceUtilityQueries>();
    DeviceQueries::SetDevice(s.device.get());
    OnlineSettingsLookup::SetInstance(&Info::OnlineSettings::instance());
}

void RemoteConfigurationStartup::UninstallHooks() {
    State& s = S();
    if (OnlineSettingsLookup::instance() == &Info::OnlineSettings::instance())
        OnlineSettingsLookup::SetInstance(nullptr);
    if (DeviceQueries::device() == s.device.get()) DeviceQueries::SetDevice(nullptr);
    s.device.reset();
    AppRefreshHandler::Uninstall();
    s.onlineServicesInitialized = false;
}

void RemoteConfigurationStartup::InitOnlineServicesIfNeeded() {
    State& s = S();
    if (s.onlineServicesInitialized) return;
    WebClient::SetTimeout(WEB_CLIENT_TIMEOUT_SECONDS);
    WebClient::ClearCache(ClearCacheFlags::Expired | ClearCacheFlags::Old, WEB_CLIENT_CACHE_MAX_AGE_SECONDS);
    TessalWebClient::InitAutomatically(APP_ID);
    Info::OnlineSettingsManager::Initialize();
    s.onlineServicesInitialized = true;
}

void RemoteConfigurationStartup::Start() {
    InstallHooks();
    InitOnlineServicesIfNeeded();
    Info::OnlineSettings::instance().DownloadNow();
    ABTest::ABTestManager::Initialize();
    Info::AgeRestriction::countryCodeRestricted(); // its first use hooks the settings downloads and refreshes
}
