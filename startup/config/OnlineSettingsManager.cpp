/*
 * Keeps one process-wide settings state and answers reads from it. Reads get a checked copy of the
 * client's data, and the localized view is built from that same copy. Initialize sets up the
 * client, the subscriptions and the first record before it marks the state ready; a read that
 * comes sooner runs it. Each finished download replaces the copy, then the view, and only then
 * raises the event, so listeners find both renewed.
 */
#include "startup/config/OnlineSettingsManager.h"

#include "backend/services/OnlineSettings.h"
#include "foundation/logging/SDebug.h"
#include "localization/Strings.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/RemoteAddress.h"
#include "storage/serialization/TessalSerializer.h"

#include <algorithm>
#include <filesystem>

namespace Info {

using Client = Tessal::Common::Backend::OnlineSettings<OnlineSettingsData>;
using Tessal::Common::Backend::OnlineSettingsKey;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using Tessal::Common::Serialization::TessalSerializer;

namespace {

struct State {
    std::unique_ptr<Client> onlineSettings;
    std::shared_ptr<const OnlineSettingsData> record; // the client's, addresses checked
    std::unique_ptr<Localization::LocalizedOnlineSettings> localizedOnlineSettings;
    bool initialized = false;
    std::optional<std::string> filePath;
    engine::Connection onDownloaded;
    engine::Connection onLanguageChanged;
};

State& S() {
    static State state;
    return state;
}

} // namespace

std::string OnlineSettingsManager::BASE_URL() {
    return BuildConfiguration::Get().backendSettingsUrl;
}

void OnlineSettingsManager::Initialize() {
    State& s = S();
    if (s.initialized) {
        LogWarning("You are trying to manually initialize Online Settings, however they are already initialized.\n"
                   "If data is accessed previous to manual initialization, the class will be initialized lazily.");
        return;
    }
    // A std::exception from the path lookup leaves the folder empty, and the client then gets no
    // file path instead of start-up failing. A folder "data" gives "settings" inside "data".
    std::string folder;
    try {
        folder = DeviceUtility::GetUserDataPath();
    } catch (const std::exception&) {
    }
    s.filePath = folder.empty() ? std::nullopt : std::optional((std::filesystem::path(folder) / FILENAME).string());

    const std::string baseUrl = BASE_URL();
    if (RemoteAddress::IsHttps(baseUrl)) {
        s.onlineSettings = std::make_unique<Client>(Tessal::Common::HTTP::Uri(baseUrl), s.filePath,
                                                    std::make_shared<TessalSerializer>());
        if (Globals::DEBUG_USE_ONLINESETTINGS_SET && !Globals::ONLINESETTINGS_SET.empty())
            s.onlineSettings->parameters()[OnlineSettingsKey::SET] = Globals::ONLINESETTINGS_SET;
        // Subscribed before the download starts, so a completion that comes quickly is not missed.
        s.onDownloaded = s.onlineSettings->downloaded().Subscribe([] { OnNewSettingsDownloaded(); });
        s.record = CheckedRecord(s.onlineSettings->data());
        s.onlineSettings->Download();
    } else {
        // An empty address stays silent, since nothing was configured; any other address that
        // fails the https test is logged.
        if (!baseUrl.empty()) SDebug::LogError(DEBUG_LOGS_TAG + std::string("the settings address is not https"));
        // Nothing to download from: the built-in record, as on a first launch offline.
        TessalSerializer serializer;
        s.record = CheckedRecord(
            Tessal::Common::Utility::JsonSerializerExtensions::FromJson<OnlineSettingsData>(serializer, "{}"));
    }
    s.onLanguageChanged = Strings::languageChanged.Subscribe([] { InitializeLocalizedSettings(); });
    InitializeLocalizedSettings();
    // Set last: if a step above throws, the state still counts as uninitialized and the next read
    // tries again.
    s.initialized = true;
}

void OnlineSettingsManager::DownloadNow() {
    State& s = S();
    if (!s.initialized || !s.onlineSettings || s.onlineSettings->isDownloading()) return;
    // The test time is taken anew at each call, and only in debug builds for the listed purposes.
    // Initialize does not set it for the first download.
    if (Globals::DEBUG &&
        std::ranges::find(TEST_TIME_BUILDS_SUPPORTED, Globals::BUILD_PURPOSE) != TEST_TIME_BUILDS_SUPPORTED.end())
        s.onlineSettings->parameters()[OnlineSettingsKey::TIME] = ::DateTime::UtcNow().ToString("u");
    s.onlineSettings->Download();
}

void OnlineSettingsManager::InitializeLazily() {
    if (S().initialized) return;
    LogWarning("OnlineSettings are not initialized but you are trying to access them. Initializing lazily.\n"
               "Please avoid this scenario by explicitly using the Initialize() method.");
    Initialize();
}

// The reference points into the current record, which the next finished download replaces; read it
// again instead of keeping it.
const OnlineSettingsData& OnlineSettingsManager::data() {
    InitializeLazily();
    return *S().record;
}

const Localization::LocalizedOnlineSettings& OnlineSettingsManager::localizedData() {
    InitializeLazily();
    return *S().localizedOnlineSettings;
}

bool OnlineSettingsManager::isInitialized() {
    return S().initialized;
}

void OnlineSettingsManager::ResetForTests() {
    // A fresh State makes the next read initialize again. Listeners of onNewSettingsDownloaded
    // stay, because that event is a static of the class and not part of State.
    S() = State();
}

void OnlineSettingsManager::InitializeLocalizedSettings() {
    State& s = S();
    // The record must be set first. The old view is destroyed here, so references from
    // localizedData end with a new record or a language change.
    s.localizedOnlineSettings = std::make_unique<Localization::LocalizedOnlineSettings>(s.record);
}

void OnlineSettingsManager::OnNewSettingsDownloaded() {
    State& s = S();
    s.record = CheckedRecord(s.onlineSettings->data());
    InitializeLocalizedSettings();
    onNewSettingsDownloaded.Invoke();
}

std::shared_ptr<const OnlineSettingsData> OnlineSettingsManager::CheckedRecord(const OnlineSettingsData& record) {
    auto checked = std::make_shared<OnlineSettingsData>(record);
    const OnlineSettingsData builtIn;
    checked->zureraBaseUrl = RemoteAddress::Checked(record.zureraBaseUrl, builtIn.zureraBaseUrl, "zureraBaseUrl");
    checked->varnokAnalyticsEndpointBaseurl =
        RemoteAddress::Checked(record.varnokAnalyticsEndpointBaseurl, builtIn.varnokAnalyticsEndpointBaseurl,
                               "varnokAnalyticsEndpointBaseurl");
    checked->fbAdchoiceLink = RemoteAddress::Checked(record.fbAdchoiceLink, builtIn.fbAdchoiceLink, "fbAdchoiceLink");
    if (checked->socialLinkOverrides) {
        for (auto& [id, info] : *checked->socialLinkOverrides) {
            // Offers with no link or an empty one keep their enabled flag; only a present, refused
            // link goes on.
            if (!info.link || info.link->empty() || RemoteAddress::IsAllowed(*info.link)) continue;
            // An offer whose link is refused has nowhere to go: it is not offered.
            RemoteAddress::Checked(*info.link, "", "socialLinkOverrides." + id + ".link");
            info.link.reset();
            info.enabled = false;
        }
    }
    return checked;
}

void OnlineSettingsManager::LogWarning(const std::string& message) {
    SDebug::LogError(DEBUG_LOGS_TAG + message);
}

} // namespace Info
