#pragma once
#include "engine/loop/Event.h"
#include "startup/config/LocalizedOnlineSettings.h"
#include "startup/config/OnlineSettingsData.h"
#include "startup/records/Globals.h"

#include <array>
#include <memory>
#include <string>

// Owns the game's backend settings: one OnlineSettingsData record that the backend
// settings client downloads from the build's settings address, caches in the
// user-data file "settings" and hands out, plus its localized view, rebuilt when
// the record or the language changes. The record is the cached one, else the
// built-in defaults, from the first read on. Addresses in the record (tournament,
// maker analytics, ad choices, social-link offers) are served only when they are
// https addresses on the build's allowed hosts, else their built-in values. A build
// without a settings address serves the built-in record and downloads nothing.
// Main thread.
namespace Info {

class OnlineSettingsManager {
public:
    static constexpr const char* DEBUG_LOGS_TAG = "[OnlineSettingsManager]: ";
    static constexpr const char* FILENAME = "settings";
    static constexpr std::array<Globals::BuildPurpose, 3> TEST_TIME_BUILDS_SUPPORTED = {
        Globals::BuildPurpose::DEV, Globals::BuildPurpose::QA, Globals::BuildPurpose::REGRESSION};

    // The settings service's base address (a deployment value of the build).
    static std::string BASE_URL();

    // After each new record has arrived and the localized view is rebuilt.
    static inline engine::Event<> onNewSettingsDownloaded;

    // Sets up the client (loading the cached record) and starts the first download.
    static void Initialize();
    // A new download, unless not initialised or one is running.
    static void DownloadNow();
    // Both initialise lazily, with a warning, when read before Initialize.
    static const OnlineSettingsData& data();
    static const Localization::LocalizedOnlineSettings& localizedData();
    static bool isInitialized();

    // Forgets the client, the record and the subscriptions (tests).
    static void ResetForTests();

private:
    static void InitializeLocalizedSettings();
    // Data read before Initialize initializes, with a warning.
    static void InitializeLazily();
    static void OnNewSettingsDownloaded();
    // The client's record with every address checked.
    static std::shared_ptr<const OnlineSettingsData> CheckedRecord(const OnlineSettingsData& record);
    static void LogWarning(const std::string& message);
};

} // namespace Info
