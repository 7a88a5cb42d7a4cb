#pragma once
#include "ads/AdTestSupport.h"
#include "ads/core/AdProviderTestSupport.h"
#include "ads/core/AdSystemLog.h"
#include "ads/setup/AdSettingsProvider.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The game's settings provider over settings a test writes, with a test provider
// for every network id (each serves both types on this device when the settings
// give it cache ids), mapped as the controller maps them.
class AdSettingsTest : public AdTest {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

protected:
    void SetUp() override {
        AdTest::SetUp();
        Tessal::Common::Ads::AbstractAdProvider::UseOSVersionForTests([this] { return osVersion; });
    }
    void Forget() override {
        Tessal::Common::Ads::AbstractAdProvider::ResetForTests();
        AdSettingsProvider::ResetForTests();
        AdTest::Forget();
    }

    // New settings, and providers that have not yet worked out their support.
    AdSettingsProvider& Use(const Entries& entries) {
        using Tessal::Common::Ads::AbstractAdProvider;
        UseSettings(entries);
        AbstractAdProvider::ResetForTests();
        AbstractAdProvider::UseOSVersionForTests([this] { return osVersion; });
        for (const std::string& id : AdSettingsProvider::videoProviderIDs())
            AbstractAdProvider::RegisterProviderClass(
                [this, id] { return std::make_unique<TestProvider>(id, scripts[id], journal); });
        settings = std::make_shared<AdSettingsProvider>();
        AbstractAdProvider::MapAdProviders(settings);
        log->Clear();
        return *settings;
    }

    // The errors logged, without the log's prefix.
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        for (const engine::LogEntry& entry : log->Entries()) {
            if (entry.type != engine::LogType::Error) continue;
            const std::string prefix = "[AdSystem] [";
            size_t start = entry.message.starts_with(prefix) ? entry.message.find("] ", prefix.size()) + 2 : 0;
            errors.push_back(entry.message.substr(start));
        }
        return errors;
    }

    std::string osVersion = "9.0";
    std::map<std::string, NetworkScript> scripts;
    Journal journal;
    std::shared_ptr<AdSettingsProvider> settings;
};
