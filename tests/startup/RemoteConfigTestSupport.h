#pragma once
#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "localization/Strings.h"
#include "platform/CultureInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/AppRefreshHandler.h"
#include "startup/config/ABTestManager.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/OnlineSettings.h"
#include "startup/config/OnlineSettingsManager.h"
#include "startup/records/BuildConfiguration.h"
#include "startup/records/Globals.h"
#include "storage/files/FileUtil.h"
#include "support/DeviceTestSupport.h"
#include "support/FileTestSupport.h"
#include "support/ThreadTestSupport.h"

#include <string>
#include <vector>

// Forgets the save manager and its facades' game (a separate file: the save's
// headers and the TLS headers of the network tests cannot meet in one file).
void ResetSaveForTests();

// Named analytics events as the outside service would receive them.
class RecordingEvents : public IFlurry {
public:
    struct Event {
        std::string name;
        OrderedMap<std::string, std::string> parameters;
    };
    void LogEvent(std::string_view eventName, const OrderedMap<std::string, std::string>& parameters) override {
        events.push_back({std::string(eventName), parameters});
    }
    std::vector<Event> Named(std::string_view name) const {
        std::vector<Event> found;
        for (const Event& e : events)
            if (e.name == name) found.push_back(e);
        return found;
    }
    std::vector<Event> events;
};

// A fresh installation per test: its own data folder and preference store, a
// simulated device with an English (US) locale, an empty save, the remote
// configuration forgotten, and a build configured with a check salt and file
// secret of its own that admits "localhost" (the test servers' name).
class RemoteConfigTest : public ThreadedEngineTest {
public:
    static constexpr const char* kSalt = "test-salt-0123456789abcdefghijklmnopqrstuvwxyzAB";
    static constexpr const char* kFileSecret = "test-file-secret-0123456789ab";

protected:
    void SetUp() override {
        ThreadedEngineTest::SetUp();
        engine::Application::SetPersistentDataPath(data.path().string());
        engine::Application::SetTemporaryCachePath((data.path() / "cache").string());
        engine::PlayerPrefs::SetStorageFolder(data.path().string());
        engine::PlayerPrefs::DeleteAll();
        SetLocale("en-US");
        Globals::DEBUG = true;
        Globals::DEBUG_USE_FAKE_ONLINE_SETTINGS = false;
        BuildConfiguration config;
        config.settingsCheckSalt = kSalt;
        config.settingsFileSecret = kFileSecret;
        config.allowedHosts = {"localhost"};
        BuildConfiguration::Replace(config);
        ResetSaveForTests();
        ForgetRemoteConfiguration();
        Flurry::Install(&events);
    }
    void TearDown() override {
        Flurry::Remove(Flurry::instance());
        ForgetRemoteConfiguration();
        ResetSaveForTests();
        BuildConfiguration::Restore();
        engine::WebRequest::SetTrustedRootCertificates("");
        engine::WebRequests::CloseIdleConnections();
        // A test that loaded the languages leaves no refresh listener behind that
        // would ask a device bridge no longer simulated.
        Strings::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
        engine::PlayerPrefs::SetStorageFolder("");
        Globals::DEBUG_USE_FAKE_ONLINE_SETTINGS = false;
        ThreadedEngineTest::TearDown();
    }

    static void ForgetRemoteConfiguration() {
        Info::OnlineSettings::ResetForTests();
        Info::OnlineSettingsManager::ResetForTests();
        ABTest::ABTestManager::ResetForTests();
        Info::AgeRestriction::ResetForTests();
        Info::CountryRestriction::ResetForTests();
        AppRefreshHandler::ResetForTests();
    }

    // The device's locale, as the simulated bridge reads it from the culture.
    static void SetLocale(const std::string& name) { devicetest::UseSimulatedLocale(name); }

    // Points the build's legacy services at a base address.
    static void SetLegacyServicesUrl(const std::string& url) {
        BuildConfiguration config = BuildConfiguration::Get();
        config.legacyServicesUrl = url;
        BuildConfiguration::Replace(config);
    }

    // The legacy settings cache as the service's format lays it out: version 1, the
    // entry count, then each key and value as a 7-bit-length-prefixed UTF-8 text,
    // in a slot file under the build's secret. The next instance starts on it.
    void CacheLegacySettings(const std::vector<std::pair<std::string, std::string>>& entries) const {
        std::vector<uint8_t> payload;
        auto int32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                payload.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        auto text = [&](const std::string& s) {
            size_t n = s.size();
            do {
                uint8_t group = n & 0x7f;
                n >>= 7;
                payload.push_back(n ? static_cast<uint8_t>(group | 0x80) : group);
            } while (n);
            payload.insert(payload.end(), s.begin(), s.end());
        };
        int32(1);
        int32(static_cast<uint32_t>(entries.size()));
        for (const auto& [key, value] : entries) {
            text(key);
            text(value);
        }
        Tessal::Common::Utility::FileUtil::Save((data.path() / "onlinesettings").string(), payload, kFileSecret);
        Info::OnlineSettings::ResetForTests();
    }

    TempFolder data;
    RecordingEvents events;
    engine::ScopedLogCapture log;
};
