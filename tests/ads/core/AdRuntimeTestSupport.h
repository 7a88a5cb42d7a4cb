/*
 * Runs the ad runtime over scripted networks, with time under the test's control. The fixture
 * registers a factory for each network a test names, and the providers they build queue cache
 * requests and shows instead of answering them. The test then steps frames and calls Finish or
 * EndShow, which raise the events a real network would send. Settings are plain fields the test
 * can change at any point, while the listener and the analytics recorder keep what came out.
 * Providers hold references into a static map of scripts, so the fixture resets the providers
 * before it clears that map.
 */
#pragma once
#include "ads/AdTestSupport.h"
#include "ads/core/AdController.h"
#include "ads/core/AdProviderTestSupport.h"
#include "analytics/facade/Flurry.h"
#include "engine/loop/Engine.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Tessal::Common::Ads::AdProviderInfo;
using Tessal::Common::Ads::ImpressionLimitType;

// A waterfall entry; the provider id is the tier up to its first '_'.
inline std::shared_ptr<AdProviderInfo> Entry(const std::string& tier, int32_t priority, float weight = 100) {
    auto entry = std::make_shared<AdProviderInfo>();
    entry->providerTier = tier;
    // Tier "net_high" gives provider "net". Without an underscore find returns npos and substr
    // takes the whole string, so tier "alt" gives "alt".
    entry->providerID = tier.substr(0, tier.find('_'));
    entry->priority = priority;
    entry->weight = weight;
    return entry;
}

// Settings for the runtime: waterfalls by id, cache ids "<tier>@<slot>", limits,
// intervals and tolerances a test sets.
class RuntimeSettings : public ProviderSettings {
public:
    std::map<std::string, std::vector<std::shared_ptr<AdProviderInfo>>> waterfalls;
    std::map<std::string, std::string> versions;
    int32_t tolerance = 1;
    std::optional<TimeSpan> lockOn;
    // A pair without an entry gets a limit of 1000, high enough that short tests do not run into
    // limits they did not set.
    std::map<std::pair<AdType, ImpressionLimitType>, int32_t> limits;
    TimeSpan interval = TimeSpan::FromSeconds(10);
    std::map<std::string, TimeSpan> locationIntervals;
    DateTime firstInterstitial = DateTime::MinValue();
    uint32_t grace = 72000;
    // A location is off as soon as its id is a key here.
    std::map<std::string, bool> locationsOff;
    bool interstitialsAllowed = true;

    std::vector<std::shared_ptr<AdProviderInfo>> GetPriorityList(const std::string& id, AdType,
                                                                 const AdCacheSlotInfo*) override {
        auto found = waterfalls.find(id);
        // An unknown id gives an empty waterfall. The vector is copied but its entries are shared
        // pointers, so a change to an entry is seen by everyone who holds it.
        return found == waterfalls.end() ? std::vector<std::shared_ptr<AdProviderInfo>>() : found->second;
    }
    // The slot's own waterfall unless told; the undetermined slot has none.
    std::map<std::string, std::string> waterfallOf;
    std::string GetWaterfallID(const std::string& slotId) override {
        // The override is looked up first, so a test can give even the undetermined slot a
        // waterfall, or let two slots share one. Otherwise "pool1_videos" becomes
        // "pool1_videos_list".
        if (auto found = waterfallOf.find(slotId); found != waterfallOf.end()) return found->second;
        return slotId == "undetermined" ? std::string() : slotId + "_list";
    }
    std::optional<std::string> GetLatestVersionForWaterfall(const AdCacheSlotInfo*, const std::string& id) override {
        auto found = versions.find(id);
        // A waterfall without a version still answers, with "notset", where the base settings
        // answer with no value.
        return found == versions.end() ? std::string("notset") : found->second;
    }
    std::string GetCacheID(const std::string& tier, const AdCacheSlotInfo* slot) override {
        // Tier "net" in slot "pool1_videos" gives "net@pool1_videos". These ids differ from the
        // "net_p1" kind that GiveCacheIds stores per provider. The slot must not be null.
        return tier + "@" + slot->id;
    }
    int32_t GetFailCountTolerance(const std::string&, AdType) override { return tolerance; }
    std::optional<TimeSpan> GetTimeLimitForAdProvider(const std::string&, AdType) override { return lockOn; }
    int32_t GetImpressionLimit(AdType type, ImpressionLimitType kind) override {
        auto found = limits.find({type, kind});
        return found == limits.end() ? 1000 : found->second;
    }
    TimeSpan GetInterstitialShowInterval() override { return interval; }
    bool OverrideInterstitialShowIntervalForLocation(const std::string& id, TimeSpan& global) override {
        auto found = locationIntervals.find(id);
        if (found == locationIntervals.end()) return false;
        // The interval passed in is overwritten only when the location has its own; on false the
        // caller's value stands.
        global = found->second;
        return true;
    }
    uint32_t GetGracePeriodValue() override { return grace; }
    DateTime GetScheduledFirstInterstitialShowTime() override { return firstInterstitial; }
    bool GetAvailabilityForLocation(const std::string& id) override { return !locationsOff.contains(id); }
    bool AreInterstitialsAllowed() override { return interstitialsAllowed; }
};

// A provider whose network answers when the test says so.
class RuntimeProvider : public TestProvider {
public:
    using TestProvider::TestProvider;
    // One cache request or one show, with what is needed to raise its later events.
    struct Request {
        AdType type;
        const AdCacheSlotInfo* slot;
        std::string cacheID;
    };
    // Open requests, oldest first; Finish takes them from the front.
    std::vector<Request> requests;
    // Shows are added at the end and are not removed when they end, so the list is also the
    // history of the test.
    std::vector<Request> shows;

    // The network finishes the oldest open request.
    void Finish(bool success) {
        // Needs at least one open request. The request is copied and removed before any event goes
        // out, because a listener may start the next request at once and change the vector.
        Request r = requests.front();
        requests.erase(requests.begin());
        if (success) {
            // The ad is marked as loaded before the event, so a listener that asks for a cached ad
            // while handling it gets yes.
            script().loaded.insert(r.cacheID);
            eventInvoker().CachedAd(r.type, id(), GetCurrentTier(r.slot), r.slot, false);
        } else {
            eventInvoker().FailedToCacheAd(r.type, id(), GetCurrentTier(r.slot), r.slot);
        }
    }
    // Makes an ad ready without a request or an event, as if it had been loaded without telling
    // the runtime.
    void Load(const std::string& cacheID) { script().loaded.insert(cacheID); }
    void EndShow(bool watched) {
        // Ends the latest show, so at least one must have begun.
        Request r = shows.back();
        // Read before the events, since a listener may start another show and so replace
        // lastLocation.
        const AdLocationInfo* location = lastLocation;
        // A watched video reports its finish before the dismissal; with watched false just the
        // dismissal is sent.
        if (watched) eventInvoker().FinishedWatchingVideo(id(), GetCurrentTier(r.slot), r.slot, location);
        eventInvoker().DismissedAd(r.type, id(), GetCurrentTier(r.slot), r.slot, location);
    }
    const AdLocationInfo* lastLocation = nullptr;

protected:
    void CacheVideo(const AdCacheSlotInfo* slot, const std::string& cacheID) override {
        Begin(AdType::Video, slot, cacheID);
    }
    void CacheInterstitial(const AdCacheSlotInfo* slot, const std::string& cacheID) override {
        Begin(AdType::Interstitial, slot, cacheID);
    }
    void ShowVideo(const AdCacheSlotInfo* slot, const AdLocationInfo* location, const std::string& cacheID) override {
        Present(AdType::Video, slot, location, cacheID);
    }
    void ShowInterstitial(const AdCacheSlotInfo* slot, const AdLocationInfo* location,
                          const std::string& cacheID) override {
        Present(AdType::Interstitial, slot, location, cacheID);
    }

private:
    // Throws if the network has no script, for instance after the map was cleared.
    NetworkScript& script() { return scripts.at(id()); }
    // Leaves the request open: no success or failure is raised here. It is queued before the
    // started event, so a listener already finds it in the list.
    void Begin(AdType type, const AdCacheSlotInfo* slot, const std::string& cacheID) {
        _cacheIDToSlot[cacheID] = slot;
        requests.push_back({type, slot, cacheID});
        eventInvoker().StartedCachingAd(type, id(), GetCurrentTier(slot), slot);
    }
    void Present(AdType type, const AdCacheSlotInfo* slot, const AdLocationInfo* location, const std::string& cacheID) {
        // Showing uses up the ad. It is erased before the event, so a listener that checks at that
        // point sees that a new one has to be cached.
        script().loaded.erase(cacheID);
        shows.push_back({type, slot, cacheID});
        lastLocation = location;
        eventInvoker().ShowedAd(type, id(), GetCurrentTier(slot), slot, location);
    }

public:
    // Shared by all providers of this class and kept across tests unless cleared. Adding a network
    // does not move the other entries of a std::map, so the references that providers hold stay
    // valid; erasing an entry would break them.
    static inline std::map<std::string, NetworkScript> scripts;
};

// A controller listener that writes down the controller's own events.
class ControllerEvents : public Tessal::Common::Ads::AdEventListenerAdapter {
public:
    std::vector<std::string> lines;
    void ReachedNewUserInterstitialLimit(int32_t limit) override { lines.push_back("grace " + std::to_string(limit)); }
    void ReachedTimeBetweenAdsInterstitialLimit(int32_t limit) override {
        lines.push_back("interval " + std::to_string(limit));
    }
    void ReachedDailyVideoLimit(int32_t limit) override { lines.push_back("daily video " + std::to_string(limit)); }
    void ReachedHourlyVideoLimit(int32_t limit) override { lines.push_back("hourly video " + std::to_string(limit)); }
    void PriorityListWrapped(const std::string& id) override { lines.push_back("wrapped " + id); }
    void ChangedProvider(AdType, const std::shared_ptr<AdProviderInfo>& entry, const std::string& id) override {
        // The entry may be null, which is written as "none".
        lines.push_back("changed " + id + " " + (entry ? entry->providerTier : std::string("none")));
    }
};

// The outside analytics service, recording the events.
class RecordingAnalytics : public IFlurry {
public:
    struct Logged {
        std::string name;
        OrderedMap<std::string, std::string> parameters;
    };
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>& parameters) override {
        // The name arrives as a view, so it is copied into a string that lasts beyond the call.
        events.push_back({std::string(name), parameters});
    }
    std::vector<Logged> events;
};

// The ad runtime on a fresh installation: providers of the test's networks
// registered, the frames stepped on the manual clock.
class AdRuntimeTest : public AdTest {
protected:
    void SetUp() override {
        AdTest::SetUp();
        // The engine and the provider registry outlive a single test, so both are reset here as
        // well as in TearDown; the test then does not depend on what ran before it.
        engine::Engine::Shutdown();
        Tessal::Common::Ads::AbstractAdProvider::ResetForTests();
        RuntimeProvider::scripts.clear();
        Flurry::Install(&analytics);
    }
    void TearDown() override {
        // Undoes the installation while the recorder, a member of this fixture, still exists.
        Flurry::Remove(&analytics);
        Tessal::Common::Ads::AbstractAdProvider::ResetForTests();
        engine::Engine::Shutdown();
        AdTest::TearDown();
    }
    // A network serving both types with ids for every slot.
    void Network(const std::string& id, bool multicaching = false) {
        // Indexing creates the script with its defaults when it is new, and sets just this one
        // field when a test has already adjusted the others.
        RuntimeProvider::scripts[id].multicaching = multicaching;
        settings->GiveCacheIds(id, AdType::Video);
        settings->GiveCacheIds(id, AdType::Interstitial);
        Tessal::Common::Ads::AbstractAdProvider::RegisterProviderClass(
            [this, id] { return std::make_unique<RuntimeProvider>(id, RuntimeProvider::scripts[id], journal); });
    }
    // Networks "net" and "alt", in that order, on both video pools and the home interstitials.
    void TwoNetworksOnEveryWaterfall() {
        Network("net");
        Network("alt");
        for (const char* waterfall : {"pool1_videos_list", "pool2_videos_list", "home_interstitials_list"})
            settings->waterfalls[waterfall] = {Entry("net", 1), Entry("alt", 2)};
    }
    RuntimeProvider* Provider(const std::string& id) {
        // Gives null when the registered provider is not a RuntimeProvider.
        return dynamic_cast<RuntimeProvider*>(Tessal::Common::Ads::AbstractAdProvider::GetAdProvider(id));
    }
    void Frames(int count, double seconds = 1.0 / 60.0) { engine::Engine::Run(clock, count, seconds); }

    // Held by shared pointer, so code that is given the same pointer sees later changes the test
    // makes to the fields.
    std::shared_ptr<RuntimeSettings> settings = std::make_shared<RuntimeSettings>();
    Journal journal;
    RecordingAnalytics analytics;
};
