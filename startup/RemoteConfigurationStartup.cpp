#include "startup/RemoteConfigurationStartup.h"

#include "backend/hooks/AuthServiceSettings.h"
#include "backend/http/WebClient.h"
#include "backend/services/TessalWebClient.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "progression/hooks/IncentiveRestrictions.h"
#include "progression/hooks/RemoteSettings.h"
#include "startup/AppRefreshHandler.h"
#include "startup/DeviceUtilityQueries.h"
#include "startup/config/ABTestManager.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/OnlineSettings.h"
#include "startup/config/OnlineSettingsManager.h"
#include "startup/hooks/HousekeepingTournament.h"
#include "startup/records/BuildConfiguration.h"
#include "startup/records/Globals.h"

#include <memory>

using Tessal::Common::Backend::TessalWebClient;
using Tessal::Common::HTTP::ClearCacheFlags;
using Tessal::Common::HTTP::WebClient;

namespace {

// The collection's view of the legacy settings: lookups, and a notice after every download.
class LegacySettingsSource final : public RemoteSettings::ISource {
public:
    LegacySettingsSource()
        : m_finished(Info::OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(
              [] { RemoteSettings::finishedDownloading.Invoke(); })) {}
    bool HasValue(std::string_view key) const override { return Info::OnlineSettings::instance().HasValue(key); }
    bool TryGetValue(std::string_view key, std::string& value) const override {
        return Info::OnlineSettings::instance().TryGetValue(key, value);
    }
    int32_t GetValue(std::string_view key, int32_t defaultValue) const override {
        return Info::OnlineSettings::instance().GetValue(key, defaultValue);
    }

private:
    engine::Connection m_finished;
};

class AgeAndCountryRestrictions final : public IncentiveRestrictions::ISource {
public:
    bool isRestricted() const override { return Info::AgeRestriction::isRestricted(); }
    bool isFacebookIncentivesDisallowed() const override {
        return Info::CountryRestriction::isFacebookIncentivesDisallowed();
    }
};

// The sign-in facade's service address: the legacy setting, taken only as an
// allowed https address, else the build's own; the build's test service when the
// tester switch is on.
class AuthSettings final : public IAuthServiceSettings {
public:
    std::string AuthBaseAddress() override {
        const BuildConfiguration& build = BuildConfiguration::Get();
        if (Globals::DEBUG_TEST_AUTH_SERVER_ENABLED) return build.testAuthUrl;
        return Info::OnlineSettings::instance().GetAllowedUrl(KEY, build.authUrl);
    }
    bool debugEnabled() override { return Globals::DEBUG; }

    static constexpr const char* KEY = "tessalauth_url";
};

struct State {
    std::unique_ptr<DeviceUtilityQueries> device;
    std::unique_ptr<LegacySettingsSource> settings;
    AgeAndCountryRestrictions restrictions;
    AuthSettings authSettings;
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
    s.settings = std::make_unique<LegacySettingsSource>();
    RemoteSettings::SetSource(s.settings.get());
    IncentiveRestrictions::SetSource(&s.restrictions);
    AuthServiceSettings::SetInstance(&s.authSettings);
}

void RemoteConfigurationStartup::UninstallHooks() {
    State& s = S();
    if (AuthServiceSettings::instance() == &s.authSettings) AuthServiceSettings::SetInstance(nullptr);
    if (IncentiveRestrictions::source() == &s.restrictions) IncentiveRestrictions::SetSource(nullptr);
    if (RemoteSettings::source() == s.settings.get()) RemoteSettings::SetSource(nullptr);
    s.settings.reset();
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
    if (IHousekeepingTournament* tournament = HousekeepingTournament::instance()) tournament->InitManager();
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
