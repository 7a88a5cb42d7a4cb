/*
 * Stands in for the settings and the ad network so that the provider base class can be tested
 * alone. A test fills the settings maps and a script of network behaviour, drives the base class,
 * and reads the journal to see which hooks ran and in what order. The provider writes down the
 * cache and show calls it receives but raises no ad events for them. It holds the script and the
 * journal by reference, so both must outlive it, and changes to the script take effect at once.
 */
#pragma once
#include "ads/core/AbstractAdProvider.h"
#include "ads/setup/AdCacheSlots.h"
#include "ads/setup/AdLocations.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using Tessal::Common::Ads::AdCacheSlotInfo;
using Tessal::Common::Ads::AdLocationInfo;
using Tessal::Common::Ads::AdProviderConfiguration;

// What every test provider and listener reports to: one line per call, in order.
struct Journal {
    // Providers and listeners share one journal, so the order of the lines also shows the order of
    // calls between different objects.
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
};

// Settings that answer only what the provider base asks: the cache ids per
// provider and type, the minimum OS versions, and whether the ids in force are
// the restricted set. Everything else is a neutral answer.
class ProviderSettings : public Tessal::Common::Ads::IAdSettingsProvider {
public:
    using AdType = ::AdType;
    // Keyed by provider id and ad type; the value maps a slot to its list of cache ids. A pair
    // that was never filled reads as an empty map.
    std::map<std::pair<std::string, AdType>, CacheIDListsBySlot> cacheIds;
    std::map<std::pair<std::string, AdType>, std::string> minimumVersions;
    std::vector<std::string> toInitialize;
    // Copied into a configuration each time one is asked for, so a test can flip it between two
    // requests.
    bool restricted = false;

    // Gives the provider a cache id for every real slot of the type.
    void GiveCacheIds(const std::string& provider, AdType type) {
        // Indexing creates the entry when it is absent. A second call for the same pair writes the
        // same single-id lists again, so it adds no duplicates. For "net", videos get "net_p1" and
        // "net_p2" and interstitials get "net_home".
        CacheIDListsBySlot& map = cacheIds[{provider, type}];
        if (type == AdType::Video) {
            map[AdCacheSlots::POOL1_VIDEOS()] = {provider + "_p1"};
            map[AdCacheSlots::POOL2_VIDEOS()] = {provider + "_p2"};
        } else {
            map[AdCacheSlots::POOL1_INTERSTITIALS()] = {provider + "_home"};
        }
    }

    std::vector<std::shared_ptr<Tessal::Common::Ads::AdProviderInfo>> GetPriorityList(const std::string&, AdType,
                                                                                      const AdCacheSlotInfo*) override {
        return {};
    }
    TimeSpan GetCacheTimeoutLimit(const std::string&, AdType) override { return TimeSpan::FromSeconds(10); }
    std::optional<TimeSpan> GetTimeLimitForAdProvider(const std::string&, AdType) override { return std::nullopt; }
    TimeSpan GetInterstitialShowInterval() override { return TimeSpan::FromSeconds(10); }
    bool OverrideInterstitialShowIntervalForLocation(const std::string&, TimeSpan&) override { return false; }
    uint32_t GetGracePeriodValue() override { return 0; }
    DateTime GetScheduledFirstInterstitialShowTime() override { return DateTime::MinValue(); }
    bool GetAvailabilityForLocation(const std::string&) override { return true; }
    bool GetAvailabilityForCacheSlot(const std::string&) override { return true; }
    std::optional<CacheIDsBySlot> GetCacheIDsForProviderTier(const std::string&, AdType) override {
        return std::nullopt;
    }
    // Returns a copy, so the caller cannot change the test's map through it.
    CacheIDListsBySlot GetAllCacheIDsForProvider(const std::string& provider, AdType type) override {
        auto it = cacheIds.find({provider, type});
        return it == cacheIds.end() ? CacheIDListsBySlot() : it->second;
    }
    std::string GetCacheID(const std::string&, const AdCacheSlotInfo*) override { return {}; }
    // Goes through the virtual GetCacheID, so a derived class that overrides that one changes both
    // answers. The pointer refers to the member below and its text is replaced by the next call; a
    // caller that needs two ids at once must copy the first. With the empty id from this class the
    // result is null.
    const std::string* FindCacheID(const std::string& tier, const AdCacheSlotInfo* slot) override {
        foundCacheID = GetCacheID(tier, slot);
        return foundCacheID.empty() ? nullptr : &foundCacheID;
    }
    std::string foundCacheID;
    std::string GetWaterfallID(const std::string&) override { return {}; }
    std::string GetWaterfallID(AdType) override { return {}; }
    std::optional<std::string> GetLatestVersionForWaterfall(const AdCacheSlotInfo*, const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::string> GetAdProvidersToInitialize() override { return toInitialize; }
    // A provider's own configuration; the others get an app id only.
    std::map<std::string, Tessal::Common::Ads::AdProviderConfiguration> configurations;
    // The restricted flag always comes from the settings and wins over the one stored in a
    // provider's own configuration.
    Tessal::Common::Ads::AdProviderConfiguration GetConfigurationForProvider(const std::string& providerID) override {
        if (auto own = configurations.find(providerID); own != configurations.end()) {
            // Works on a copy, so stamping the flag leaves the stored configuration as the test
            // wrote it.
            Tessal::Common::Ads::AdProviderConfiguration configuration = own->second;
            configuration.isRestricted = restricted;
            return configuration;
        }
        Tessal::Common::Ads::AdProviderConfiguration configuration;
        configuration.isRestricted = restricted;
        // Provider "net" gets the app id "net-app", so a test can tell whose configuration
        // arrived.
        configuration.appID = providerID + "-app";
        return configuration;
    }
    int32_t GetFailCountTolerance(const std::string&, AdType) override { return 1; }
    // Kept as a list, not applied to anything, so repeated calls and their order stay visible.
    void SetDebugPriorityListVersion(AdType type, const std::string& value) override {
        debugVersions.emplace_back(type, value);
    }
    std::vector<std::pair<AdType, std::string>> debugVersions;
    // The limit check treats a value below zero as already reached, since a count of 0 meets -1.
    // Tests that need ads to pass the limits must override this.
    int32_t GetImpressionLimit(AdType, Tessal::Common::Ads::ImpressionLimitType) override { return -1; }
    bool AreInterstitialsAllowed() override { return true; }
    int32_t GetProviderWaitWhileCachingTimeLimit(const std::string&, const std::string&) override { return 10; }
    bool TryGetProviderOverrideSupportedOnPlatform(AdType type, const std::string& provider,
                                                   std::string& version) override {
        // The key is provider first and type second, the reverse of the parameter order.
        auto it = minimumVersions.find({provider, type});
        // The caller's version string is left untouched when there is no entry.
        if (it == minimumVersions.end()) return false;
        version = it->second;
        return true;
    }
    // Both ad types share the one map, and it is handed out by reference, so edits by the caller
    // last for the life of the settings.
    OrderedMap<std::string, bool>& GetDebugProviderListState(AdType) override { return debugState; }
    std::string GetDebugProviderId(const std::string&) override { return {}; }

    OrderedMap<std::string, bool> debugState;
};

// How a test provider's network behaves.
struct NetworkScript {
    // Read again at each platform check, so a change here shows up after the next check and not
    // before.
    std::set<AdType> serves = {AdType::Interstitial, AdType::Video};
    // The outcome OnInitialize reports at once; none: it reports later.
    std::optional<bool> initOutcome = true;
    bool multicaching = false;
    // The provider's cached-ad queries look here. Inserting an id makes the ad ready and erasing
    // it makes it gone, without any event.
    std::set<std::string> loaded; // cache ids with an ad ready
    std::vector<AdType> clicks;   // the types whose clicks the network reports
};

// A provider over a scripted network, reporting its calls to the journal.
class TestProvider : public Tessal::Common::Ads::AbstractAdProvider {
public:
    TestProvider(std::string id, NetworkScript& script, Journal& journal)
        : _id(std::move(id)), _script(script), _journal(journal) {}

    std::string id() const override { return _id; }
    // Takes at most two characters: "net" gives "ne", and a one-letter id comes back whole.
    std::string debugId() const override { return _id.substr(0, 2); }
    bool supportsMulticaching() const override { return _script.multicaching; }
    std::vector<AdType> adTypesWithClickCallbackSupport() const override { return _script.clicks; }

    using AbstractAdProvider::FinishInitialization;
    // Together with the initialization count this lets a test tell a repeated platform check from
    // a repeated initialization.
    int platformChecks = 0;
    int initializations = 0;
    AdProviderConfiguration lastConfiguration;

    // Every event that reaches the provider as a listener.
    void WillShowAd(AdType, const std::string& p, const std::string&, const AdCacheSlotInfo*,
                    const AdLocationInfo*) override {
        _journal.Add(_id + " heard WillShowAd " + p);
    }
    void FailedToInitAdProvider(const std::string& p) override { _journal.Add(_id + " heard FailedToInit " + p); }

protected:
    void CheckPlatformSupport(const AdProviderConfiguration&) override {
        ++platformChecks;
        // Like every network: both types are written on each check.
        _supportedAdTypes[AdType::Interstitial] = _script.serves.contains(AdType::Interstitial);
        // Assigning false matters as much as true: if unsupported types were skipped, a type
        // dropped from the script between two checks would keep its old true.
        _supportedAdTypes[AdType::Video] = _script.serves.contains(AdType::Video);
    }
    void OnInitialize(const AdProviderConfiguration& configuration) override {
        ++initializations;
        // Stored before the outcome is reported, so code that runs in answer to the outcome
        // already sees the configuration.
        lastConfiguration = configuration;
        _journal.Add(_id + " OnInitialize");
        // An outcome of false is still an outcome and is reported at once. With no value the
        // initialization stays open until the test calls FinishInitialization itself, which the
        // using declaration above makes public for that purpose.
        if (_script.initOutcome) FinishInitialization(*_script.initOutcome);
    }
    void OnCacheTimeout(AdType, const AdCacheSlotInfo* slot) override {
        // The slot is dereferenced, here and in the hooks below, so these calls need a real slot
        // and not null.
        _journal.Add(_id + " OnCacheTimeout " + slot->id);
    }
    void CacheVideo(const AdCacheSlotInfo* slot, const std::string& cacheID) override {
        _journal.Add(_id + " CacheVideo " + slot->id + " " + cacheID);
    }
    void CacheInterstitial(const AdCacheSlotInfo* slot, const std::string& cacheID) override {
        _journal.Add(_id + " CacheInterstitial " + slot->id + " " + cacheID);
    }
    void ShowVideo(const AdCacheSlotInfo* slot, const AdLocationInfo* location, const std::string& cacheID) override {
        _journal.Add(_id + " ShowVideo " + slot->id + " " + location->id + " " + cacheID);
    }
    // Videos and interstitials share one set of loaded ids, so the ids must differ between the
    // types for a test to tell them apart.
    bool HasCachedVideo(const std::string& cacheID) override { return _script.loaded.contains(cacheID); }
    bool HasCachedInterstitial(const std::string& cacheID) override { return _script.loaded.contains(cacheID); }

private:
    std::string _id;
    // References, not copies: the test keeps the originals and must keep them alive as long as the
    // provider.
    NetworkScript& _script;
    Journal& _journal;
};
