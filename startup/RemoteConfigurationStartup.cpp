/*
 * Connects lower layers to the settings, device and restriction code above them, then starts the
 * online services and the first settings download. Start runs the whole sequence: hooks, one-time
 * service setup, download, A/B tests, age gate. The installed objects live in one process-wide
 * State and are handed over as plain pointers, so they must outlive their installation;
 * UninstallHooks therefore removes each pointer before freeing what it points to. Lookups are
 * forwarded to the settings at the time of the call, so nothing here holds a copy of a value.
 */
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

// The collection's view of the legacy settings: lookups, whether each download
// reached the service (the welcome-back reward counts a failure as going away),
// and a notice after every download.
class LegacySettingsSource final : public IRemoteSettings {
public:
    // Subscribing happens in the constructor, so merely creating this object starts relaying both
    // download events to the static RemoteSettings events, where listeners need not know the
    // settings class.
    LegacySettingsSource()
        : m_result(Info::OnlineSettings::instance().onOnlineSettingsDownloadResult.Subscribe(
              [](bool success) { RemoteSettings::downloadResult.Invoke(success); })),
          m_finished(Info::OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(
              [] { RemoteSettings::finishedDownloading.Invoke(); })) {}
    bool HasValue(std::string_view key) const override { return Info::OnlineSettings::instance().HasValue(key); }
    // The result tells whether the key was found; value is handed straight to the settings, which
    // decide what it holds on a miss.
    bool TryGetValue(std::string_view key, std::string& value) const override {
        return Info::OnlineSettings::instance().TryGetValue(key, value);
    }
    int32_t GetValue(std::string_view key, int32_t defaultValue) const override {
        return Info::OnlineSettings::instance().GetValue(key, defaultValue);
    }

private:
    engine::Connection m_result;
    engine::Connection m_finished;
};

// Answers two separate questions from two sources: the age gate decides the general restriction,
// the country gate only the Facebook incentives.
class AgeAndCountryRestrictions final : public IIncentiveRestrictions {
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
        // The switch is tested before the setting is looked up, so a downloaded address cannot
        // override the test service.
        if (Globals::DEBUG_TEST_AUTH_SERVER_ENABLED) return build.testAuthUrl;
        return Info::OnlineSettings::instance().GetAllowedUrl(KEY, build.authUrl);
    }
    bool debugEnabled() override { return Globals::DEBUG; }

    static constexpr const char* KEY = "tessalauth_url";
};

// Owns everything InstallHooks hands out. The two pointers are filled at install and emptied at
// uninstall, while the plain members last as long as the process.
struct State {
    std::unique_ptr<DeviceUtilityQueries> device;
    std::unique_ptr<LegacySettingsSource> settings;
    AgeAndCountryRestrictions restrictions;
    AuthSettings authSettings;
    bool onlineServicesInitialized = false;
};

State& S() {
    // Built on the first call, not at program load, so it does not depend on the initialization
    // order of other files' globals.
    static State state;
    return state;
}

} // namespace

void RemoteConfigurationStartup::InstallHooks() {
    State& s = S();
    AppRefreshHandler::Install();
    s.device = std::make_unique<DeviceUtilityQueries>();
    DeviceQueries::Install(s.device.get());
    OnlineSettingsLookup::Install(&Info::OnlineSettings::instance());
    // Created only now because its constructor subscribes to the settings' events, which should be
    // relayed only while the hooks are in place.
    s.settings = std::make_unique<LegacySettingsSource>();
    RemoteSettings::Install(s.settings.get());
    IncentiveRestrictions::Install(&s.restrictions);
    AuthServiceSettings::Install(&s.authSettings);
}

void RemoteConfigurationStartup::UninstallHooks() {
    State& s = S();
    // Taken down in the reverse order of InstallHooks. Each Remove gets the same pointer that was
    // installed, so it has to come before the reset that frees the object.
    AuthServiceSettings::Remove(&s.authSettings);
    IncentiveRestrictions::Remove(&s.restrictions);
    RemoteSettings::Remove(s.settings.get());
    s.settings.reset();
    OnlineSettingsLookup::Remove(&Info::OnlineSettings::instance());
    DeviceQueries::Remove(s.device.get());
    s.device.reset();
    AppRefreshHandler::Uninstall();
    // Lets a later Start go through the online setup again instead of returning early.
    s.onlineServicesInitialized = false;
}

void RemoteConfigurationStartup::InitOnlineServicesIfNeeded() {
    State& s = S();
    if (s.onlineServicesInitialized) return;
    WebClient::SetTimeout(WEB_CLIENT_TIMEOUT_SECONDS);
    WebClient::ClearCache(ClearCacheFlags::Expired | ClearCacheFlags::Old, WEB_CLIENT_CACHE_MAX_AGE_SECONDS);
    TessalWebClient::InitAutomatically(APP_ID);
    // The tournament is optional: with no instance the rest of the setup still runs.
    if (IHousekeepingTournament* tournament = HousekeepingTournament::instance()) tournament->InitManager();
    Info::OnlineSettingsManager::Initialize();
    // Set last, so if a step above throws, the next call repeats the whole setup rather than
    // skipping it.
    s.onlineServicesInitialized = true;
}

void RemoteConfigurationStartup::Start() {
    // The hooks go in before DownloadNow, so the relay is already subscribed when the first
    // download reports its result.
    InstallHooks();
    InitOnlineServicesIfNeeded();
    Info::OnlineSettings::instance().DownloadNow();
    ABTest::ABTestManager::Initialize();
    Info::AgeRestriction::countryCodeRestricted(); // its first use hooks the settings downloads and refreshes
}
