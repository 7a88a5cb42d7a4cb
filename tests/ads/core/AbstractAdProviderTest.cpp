/*
 * Runs the registry behind AbstractAdProvider against scripted networks: starting providers,
 * delivering events, guarding caching and showing, and deciding which ad types a provider may
 * serve. A test registers classes through Network, gives the shared settings cache ids, maps them,
 * and then looks a provider up with Get, which starts it unless the mapping already did. Providers
 * and listeners write into one journal, so comparing its lines checks what happened and the order
 * between the two. The registry is static and outlives a fixture, so it is reset on both sides of
 * each test.
 */
#include "ads/core/AbstractAdProvider.h"

#include "ads/core/AdProviderTestSupport.h"
#include "engine/loop/Debug.h"
#include "startup/records/Globals.h"
#include "storage/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Ads;
using State = AbstractAdProvider::InitState;

const AdCacheSlotInfo* Pool1() {
    return AdCacheSlots::POOL1_VIDEOS();
}

// A listener registered through the controller, journaling what it hears.
class JournalListener : public AdEventListenerAdapter {
public:
    // Holds the journal by reference and is registered by address. The listeners are locals that
    // no test removes, so no event may be raised once a test body has returned.
    JournalListener(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
    // The line is written before the hook runs, so a hook that throws still leaves a trace of how
    // far the delivery came.
    void WillShowAd(AdType, const std::string& p, const std::string&, const AdCacheSlotInfo*,
                    const AdLocationInfo*) override {
        _journal.Add(_name + " heard WillShowAd " + p);
        if (onWillShow) onWillShow();
    }
    // The tier stands between two spaces. An empty one therefore leaves both, as in "slot heard
    // CachedAd chartboost  pool1_videos", and expected lines must keep the double space.
    void CachedAd(AdType, const std::string& p, const std::string& tier, const AdCacheSlotInfo* slot,
                  bool wasAlreadyCached) override {
        _journal.Add(_name + " heard CachedAd " + p + " " + tier + " " + slot->id +
                     (wasAlreadyCached ? " already" : ""));
    }
    void StartedCachingAd(AdType, const std::string& p, const std::string&, const AdCacheSlotInfo*) override {
        _journal.Add(_name + " heard StartedCachingAd " + p);
    }
    // An empty tier leaves a trailing space here, as in "slot heard FailedToCacheAd mobvista ".
    void FailedToCacheAd(AdType, const std::string& p, const std::string& tier, const AdCacheSlotInfo*) override {
        _journal.Add(_name + " heard FailedToCacheAd " + p + " " + tier);
    }
    void FailedToShowAd(AdType, const std::string& p, const std::string&, const AdCacheSlotInfo*,
                        const AdLocationInfo* location) override {
        _journal.Add(_name + " heard FailedToShowAd " + p + " " + location->id);
    }
    void CachingTimedOut(AdType, const std::string& p, const std::string&, const AdCacheSlotInfo*) override {
        _journal.Add(_name + " heard CachingTimedOut " + p);
    }
    void FailedToInitAdProvider(const std::string& p) override { _journal.Add(_name + " heard FailedToInit " + p); }
    // Runs in the middle of a delivery, which lets a test change the listener list or throw at
    // exactly that point. Empty unless a test sets it.
    std::function<void()> onWillShow;

private:
    std::string _name;
    Journal& _journal;
};

class AbstractAdProviderTest : public ::testing::Test {
protected:
    void SetUp() override { AbstractAdProvider::ResetForTests(); }
    // Runs while the scripts and the journal still exist, because members are destroyed only after
    // TearDown and the registered factories refer to both. The debug switch is global, so it is
    // cleared here too in case a failed assertion ended the test before it could do so.
    void TearDown() override {
        AbstractAdProvider::ResetForTests();
        Globals::DEBUG_USE_DEBUG_AD_PROVIDER = false;
    }

    // Registers a provider class of the id with its own network script.
    NetworkScript& Network(const std::string& id) {
        // Creates a default script on first use. A std::map keeps references to its elements valid
        // when others are added, so a test may hold several scripts at once; only clearing the map
        // ends them.
        NetworkScript& script = scripts[id];
        // The factory looks the script up when the provider is made, not when the class is
        // registered, so the script must still be in the map at that time.
        AbstractAdProvider::RegisterProviderClass(
            [this, id] { return std::make_unique<TestProvider>(id, scripts[id], journal); });
        // Handed back so that a test can change the network's answers while the provider lives,
        // for example from a failing start to one that answers later.
        return script;
    }
    void Map() { AbstractAdProvider::MapAdProviders(settings); }
    // More than a getter: looking up a provider that has not started starts it, so the place of a
    // call in a test matters. An unknown id gives null, since a dynamic_cast of null is null.
    TestProvider* Get(const std::string& id) {
        return dynamic_cast<TestProvider*>(AbstractAdProvider::GetAdProvider(id));
    }
    // A provider ready to cache and show videos.
    TestProvider* Ready(const std::string& id) {
        // The class and its cache ids have to be in place before the mapping, and the mapping
        // before the look-up that starts the provider.
        Network(id);
        settings->GiveCacheIds(id, AdType::Video);
        Map();
        TestProvider* provider = Get(id);
        // The ASSERT macros only work in functions that return void, so this helper can do no more
        // than record the failure and go on.
        EXPECT_TRUE(provider && provider->isInitialized());
        // Drops the "OnInitialize" line, so that a test's expected lines begin with its own first
        // action.
        journal.Clear();
        return provider;
    }

    std::map<std::string, NetworkScript> scripts;
    // Shared with the registry on mapping. Changes made to this object later are seen by the
    // providers, but a new object has to be mapped again.
    std::shared_ptr<ProviderSettings> settings = std::make_shared<ProviderSettings>();
    Journal journal;
    engine::ScopedLogCapture log;
};

// Unsupported is a final state, unlike the Uninitialized that a failed start leaves behind. The
// network is not even asked to initialize, and the failure is announced once, however often the
// provider is looked up.
TEST_F(AbstractAdProviderTest, AProviderThatServesNothingHereIsUnsupportedForGood) {
    NetworkScript& network = Network("vungle");
    network.serves = {};
    // With ids present, missing ids cannot be what makes the provider unsupported; the empty list
    // of served types is the one reason left.
    settings->GiveCacheIds("vungle", AdType::Video);
    Map();
    // Registered after the mapping and before the look-up, so the failure it hears must have been
    // raised by the look-up.
    JournalListener controller("controller", journal);
    AbstractAdProvider::AddEventListener(&controller);

    TestProvider* provider = Get("vungle");
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->initState(), State::Unsupported);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"controller heard FailedToInit vungle"});
    EXPECT_EQ(provider->initializations, 0);

    // Neither the next look-up nor a late report of the network starts it.
    network.serves = {AdType::Video};
    EXPECT_EQ(Get("vungle"), provider);
    provider->FinishInitialization(true);
    EXPECT_EQ(provider->initState(), State::Unsupported);
    EXPECT_EQ(provider->initializations, 0);
    EXPECT_EQ(journal.lines.size(), 1u);
}

// A start that fails returns the provider to Uninitialized, and the next look-up starts it anew.
// While a start is pending, further look-ups leave it alone.
TEST_F(AbstractAdProviderTest, AFailedStartIsTriedAgainOnTheNextLookUp) {
    NetworkScript& network = Network("chartboost");
    // The outcome has three forms: false fails within the look-up, true succeeds within it, and no
    // value leaves the start open until FinishInitialization reports.
    network.initOutcome = false;
    settings->GiveCacheIds("chartboost", AdType::Interstitial);
    Map();
    JournalListener controller("controller", journal);
    AbstractAdProvider::AddEventListener(&controller);

    TestProvider* provider = Get("chartboost");
    EXPECT_EQ(provider->initState(), State::Uninitialized);
    EXPECT_EQ(provider->initializations, 1);
    // The configuration reaches the provider even on a start that then fails.
    EXPECT_EQ(provider->lastConfiguration.appID, "chartboost-app");

    network.initOutcome = std::nullopt; // the network answers later
    Get("chartboost");
    EXPECT_EQ(provider->initializations, 2);
    EXPECT_TRUE(provider->isInitializing());
    Get("chartboost"); // no third start while one runs
    EXPECT_EQ(provider->initializations, 2);
    provider->FinishInitialization(true);
    EXPECT_TRUE(provider->isInitialized());
    // Two starts but one failure: the second start ended well, so it adds only its own
    // "OnInitialize" line.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"chartboost OnInitialize", "controller heard FailedToInit chartboost",
                                        "chartboost OnInitialize"}));
}

// A provider becomes a listener when its start succeeds, and each new one goes in front of those
// before it. Outside listeners come after all providers, in the order they were added.
TEST_F(AbstractAdProviderTest, EventsReachTheLatestStartedProviderFirstThenTheListenersInTheirOrder) {
    for (const char* id : {"admob", "vungle", "tapjoy"}) {
        // Keeping all starts open lets the test choose the order in which they finish, apart from
        // the order of the look-ups.
        Network(id).initOutcome = std::nullopt;
        settings->GiveCacheIds(id, AdType::Video);
    }
    Map();
    JournalListener slot("slot", journal), manager("manager", journal);
    AbstractAdProvider::AddEventListener(&slot);
    AbstractAdProvider::AddEventListener(&manager);
    TestProvider* admob = Get("admob");
    TestProvider* vungle = Get("vungle");
    Get("tapjoy"); // still starting: not a listener
    // Finished in the reverse order of the look-ups. Admob was looked up first but finishes last,
    // and so it hears events first: the finish counts, not the look-up.
    vungle->FinishInitialization(true);
    admob->FinishInitialization(true);
    admob->FinishInitialization(true); // a second report does not deliver twice
    journal.Clear();

    // The provider id "x" belongs to nobody, which shows that delivery does not depend on whose
    // event it is.
    AbstractAdProvider::eventInvoker().WillShowAd(AdType::Video, "x", "", Pool1(), AdLocations::HOME_VIDEOS());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"admob heard WillShowAd x", "vungle heard WillShowAd x",
                                                       "slot heard WillShowAd x", "manager heard WillShowAd x"}));

    // A listener added during a delivery hears the next event, not this one.
    JournalListener late("late", journal);
    slot.onWillShow = [&] {
        AbstractAdProvider::AddEventListener(&late);
        // Takes the hook off again, so that event z does not register the late listener a second
        // time.
        slot.onWillShow = nullptr;
    };
    journal.Clear();
    AbstractAdProvider::eventInvoker().WillShowAd(AdType::Video, "y", "", Pool1(), AdLocations::HOME_VIDEOS());
    // Admob, vungle, slot and manager, the same four as before, although the late listener was
    // added while slot was being served.
    EXPECT_EQ(journal.lines.size(), 4u);
    journal.Clear();
    AbstractAdProvider::eventInvoker().WillShowAd(AdType::Video, "z", "", Pool1(), AdLocations::HOME_VIDEOS());
    EXPECT_EQ(journal.lines.back(), "late heard WillShowAd z");

    // A listener that throws ends the delivery and the raiser gets the error.
    slot.onWillShow = [] { throw std::runtime_error("listener failed"); };
    journal.Clear();
    EXPECT_THROW(
        AbstractAdProvider::eventInvoker().WillShowAd(AdType::Video, "w", "", Pool1(), AdLocations::HOME_VIDEOS()),
        std::runtime_error);
    // Slot wrote its line before throwing. The three lines are admob, vungle and slot; manager and
    // late come after it in the order and hear nothing.
    EXPECT_EQ(journal.lines.back(), "slot heard WillShowAd w");
    EXPECT_EQ(journal.lines.size(), 3u);
}

// The invoker offers these events because it shares the listener interface, but raising them is
// left to the controller. It must refuse each one before any listener hears it.
TEST_F(AbstractAdProviderTest, TheControllersEventsAreNotTheProvidersToRaise) {
    JournalListener controller("controller", journal);
    AbstractAdProvider::AddEventListener(&controller);
    AbstractAdProvider::EventListenerInvoker& invoker = AbstractAdProvider::eventInvoker();
    const std::vector<std::function<void()>> raises = {
        [&] { invoker.ReachedDailyInterstitialLimit(20); },
        [&] { invoker.ReachedHourlyInterstitialLimit(5); },
        [&] { invoker.ReachedNewUserInterstitialLimit(72000); },
        [&] { invoker.ReachedTimeBetweenAdsInterstitialLimit(10); },
        [&] { invoker.ReachedDailyVideoLimit(3); },
        [&] { invoker.ReachedHourlyVideoLimit(1); },
        [&] { invoker.ChangedProvider(AdType::Video, nullptr, "pool1_videos_list"); },
        [&] { invoker.PriorityListWrapped("pool1_videos_list"); },
    };
    for (size_t i = 0; i < raises.size(); ++i) {
        // Names the index of the event in a failure message, since all of them go through the same
        // lines below.
        SCOPED_TRACE(i);
        try {
            raises[i]();
            // Reached only when no exception came. It records the failure and lets the loop go on
            // to the remaining events.
            ADD_FAILURE() << "delivered";
        } catch (const Tessal::Common::Utility::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "This event should not be invoked by the ad provider!");
        }
    }
    EXPECT_TRUE(journal.lines.empty());
}

// Walks one provider through the guards of CacheAd in turn: an empty cache id, an ad already
// loaded, a free network, a busy one, and the two ways shown here in which a request ends.
TEST_F(AbstractAdProviderTest, CachingIsGuardedByTheStateTheCacheIdAndTheRequestInFlight) {
    TestProvider* vungle = Ready("vungle");
    JournalListener slot("slot", journal);
    AbstractAdProvider::AddEventListener(&slot);
    // The tier set here is the one the provider puts into its events for this slot, and the one it
    // ties to a cache id when the request goes out.
    vungle->SetCurrentTier(Pool1(), "vungle_default");

    vungle->CacheAd(AdType::Video, Pool1(), "");
    EXPECT_EQ(journal.lines, std::vector<std::string>{"slot heard FailedToCacheAd vungle vungle_default"});
    EXPECT_TRUE(
        log->Contains(engine::LogType::Error, "Unable to cache ad, provider is not initialized or cacheID is null"));
    journal.Clear();

    // Already loaded: announced as cached at once, nothing is asked of the network.
    scripts["vungle"].loaded = {"v1"};
    vungle->CacheAd(AdType::Video, Pool1(), "v1");
    EXPECT_EQ(journal.lines,
              std::vector<std::string>{"slot heard CachedAd vungle vungle_default pool1_videos already"});
    // An ad that was already there must not mark the provider as busy, or no outcome would ever
    // come to free it again.
    EXPECT_FALSE(vungle->isCaching());
    journal.Clear();

    vungle->CacheAd(AdType::Video, Pool1(), "v2");
    EXPECT_EQ(journal.lines, std::vector<std::string>{"vungle CacheVideo pool1_videos v2"});
    EXPECT_TRUE(vungle->isCaching());
    EXPECT_EQ(vungle->GetTierForCacheId("v2"), "vungle_default");
    journal.Clear();

    // Busy: the second request is dropped without a word.
    vungle->CacheAd(AdType::Video, AdCacheSlots::POOL2_VIDEOS(), "v3");
    // The guard is per provider and not per slot: pool 2 is turned away because the request for
    // pool 1 is still open.
    EXPECT_TRUE(journal.lines.empty());
    // Another provider's outcome leaves this one busy; its own time-out ends it.
    AbstractAdProvider::eventInvoker().CachedAd(AdType::Video, "chartboost", "", Pool1(), false);
    // The provider hears the events of all providers, itself included, and has to compare the id
    // before it takes an outcome for its own.
    EXPECT_TRUE(vungle->isCaching());
    vungle->TimeoutCaching(AdType::Video, Pool1());
    EXPECT_FALSE(vungle->isCaching());
    // The listeners hear of the time-out before the provider's own OnCacheTimeout runs. The
    // chartboost line is still here because the journal was not cleared after that event.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"slot heard CachedAd chartboost  pool1_videos",
                                        "slot heard CachingTimedOut vungle", "vungle OnCacheTimeout pool1_videos"}));
    journal.Clear();
    // The very request that was dropped while busy now goes through.
    vungle->CacheAd(AdType::Video, AdCacheSlots::POOL2_VIDEOS(), "v3");
    EXPECT_EQ(journal.lines, std::vector<std::string>{"vungle CacheVideo pool2_videos v3"});
    // Raised through the invoker, as a network reports its result: a failure under the provider's
    // own id frees it just as the time-out did.
    AbstractAdProvider::eventInvoker().FailedToCacheAd(AdType::Video, "vungle", "", AdCacheSlots::POOL2_VIDEOS());
    EXPECT_FALSE(vungle->isCaching());
}

// Multicaching lifts the guard on open requests, so both pools are asked one after the other. A
// provider whose start is still open does not queue the request but reports a failure at once and
// stays free.
TEST_F(AbstractAdProviderTest, AProviderThatCachesSeveralAtOnceIsNeverBusyAndAnUnstartedOneFailsAtOnce) {
    Network("admob").multicaching = true;
    settings->GiveCacheIds("admob", AdType::Video);
    Network("mobvista").initOutcome = std::nullopt;
    settings->GiveCacheIds("mobvista", AdType::Video);
    Map();
    TestProvider* admob = Get("admob");
    admob->CacheAd(AdType::Video, Pool1(), "a1");
    admob->CacheAd(AdType::Video, AdCacheSlots::POOL2_VIDEOS(), "a2");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"admob OnInitialize", "admob CacheVideo pool1_videos a1",
                                                       "admob CacheVideo pool2_videos a2"}));
    TestProvider* mobvista = Get("mobvista");
    JournalListener slot("slot", journal);
    AbstractAdProvider::AddEventListener(&slot);
    journal.Clear();
    mobvista->CacheAd(AdType::Video, Pool1(), "m1");
    // No tier was set for the slot, hence the empty tier after the id.
    EXPECT_EQ(journal.lines, std::vector<std::string>{"slot heard FailedToCacheAd mobvista "});
    EXPECT_FALSE(mobvista->isCaching());
}

TEST_F(AbstractAdProviderTest, ShowingNeedsAStartedProviderWithTheAdLoaded) {
    NetworkScript& network = Network("adcolony");
    network.initOutcome = std::nullopt;
    settings->GiveCacheIds("adcolony", AdType::Video);
    Map();
    JournalListener slot("slot", journal);
    AbstractAdProvider::AddEventListener(&slot);
    TestProvider* adcolony = Get("adcolony");
    // The ad is loaded before the start has finished, so the first refusal below can only come
    // from the state of the provider.
    network.loaded = {"c1"};
    journal.Clear();

    const AdLocationInfo* revival = AdLocations::REVIVAL_VIDEOS();
    EXPECT_FALSE(adcolony->ShowAd(AdType::Video, Pool1(), revival, "c1"));
    EXPECT_TRUE(
        log->Contains(engine::LogType::Error, "Unable to show ad, provider is not initialized or cacheID is null"));
    adcolony->FinishInitialization(true);
    // Now the provider is started but holds only c1, so this refusal comes from the missing ad.
    EXPECT_FALSE(adcolony->ShowAd(AdType::Video, Pool1(), revival, "c2"));
    EXPECT_TRUE(adcolony->ShowAd(AdType::Video, Pool1(), revival, "c1"));
    // Both refusals are announced with their location. On the good call WillShowAd goes out before
    // the network is asked to show, and the provider hears it first because it has become a
    // listener by then.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"slot heard FailedToShowAd adcolony revival_videos",
                                        "slot heard FailedToShowAd adcolony revival_videos",
                                        "adcolony heard WillShowAd adcolony", "slot heard WillShowAd adcolony",
                                        "adcolony ShowVideo pool1_videos revival_videos c1"}));
    // What the network does not implement is a programming error, named.
    try {
        // Uses the loaded id on a started provider, so neither the state nor a missing ad can
        // explain the refusal.
        adcolony->ShowAd(AdType::Interstitial, AdCacheSlots::POOL1_INTERSTITIALS(), AdLocations::HOME_INTERSTITIALS(),
                         "c1");
        ADD_FAILURE();
    } catch (const Tessal::Common::Utility::NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "Ad provider adcolony, does not support interstitials");
    }
}

// A type needs cache ids and a device version not below the minimum set for that type; without a
// minimum the version does not matter. The minimum is given for videos only, so the interstitial
// column shows that one type's limit leaves the other alone.
TEST_F(AbstractAdProviderTest, ATypeRunsOnlyWithCacheIdsAndOnAnOSVersionTheSettingsAllow) {
    struct Case {
        const char* name;
        bool videoIds, interstitialIds;
        std::optional<std::string> minimumVideo;
        std::string device;
        bool video, interstitial;
        bool parseError;
    };
    // Versions compare part by part as numbers: 6.0.1 is below 7.0, 7.0.0 equals 7, and 10 is
    // above 7.0 although it sorts before it as text. A version that cannot be parsed logs an error
    // and leaves the type on.
    const std::vector<Case> cases = {
        {"ids for videos only", true, false, std::nullopt, "9.0", true, false, false},
        {"no ids at all", false, false, std::nullopt, "9.0", false, false, false},
        {"a device below the minimum", true, true, "7.0", "6.0.1", false, true, false},
        {"missing parts count as 0", true, true, "7", "7.0.0", true, true, false},
        {"a newer device", true, true, "7.0", "10", true, true, false},
        {"an empty device version keeps the type", true, true, "7.0", "", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The registry goes first, because its factories and providers refer to the scripts
        // cleared on the next line.
        AbstractAdProvider::ResetForTests();
        scripts.clear();
        settings = std::make_shared<ProviderSettings>();
        log->Clear();
        Network("inmobi");
        if (c.videoIds) settings->GiveCacheIds("inmobi", AdType::Video);
        if (c.interstitialIds) settings->GiveCacheIds("inmobi", AdType::Interstitial);
        if (c.minimumVideo) settings->minimumVersions[{"inmobi", AdType::Video}] = *c.minimumVideo;
        // The version is copied into the function, since the registry keeps it beyond this round
        // of the loop. It has to be set before the first support check, whose answer is kept.
        AbstractAdProvider::UseOSVersionForTests([device = c.device] { return device; });
        Map();
        EXPECT_EQ(AbstractAdProvider::IsProviderSupportedOnPlatform("inmobi", AdType::Video), c.video);
        EXPECT_EQ(AbstractAdProvider::IsProviderSupportedOnPlatform("inmobi", AdType::Interstitial), c.interstitial);
        // Compared with the flag in both directions, so the cases with readable versions must not
        // log the error. The double space in the message is where the empty device version stands.
        EXPECT_EQ(log->Contains(engine::LogType::Error,
                                "CheckOnlineSettingRestriction: Failed to parse versions for comparison:  and 7.0  : "),
                  c.parseError);
    }
}

TEST_F(AbstractAdProviderTest, ATypeSwitchedOffForMissingIdsStaysOffWhenTheOtherTypeIsChecked) {
    Network("facebook");
    settings->GiveCacheIds("facebook", AdType::Video);
    Map();
    // Interstitials first: the network says yes, the settings have no ids.
    EXPECT_FALSE(AbstractAdProvider::IsProviderSupportedOnPlatform("facebook", AdType::Interstitial));
    // The video check asks the network again, which writes both types.
    EXPECT_TRUE(AbstractAdProvider::IsProviderSupportedOnPlatform("facebook", AdType::Video));
    // Asked a second time, after the video check has overwritten both types with the network's
    // yes. The interstitials must still be off.
    EXPECT_FALSE(AbstractAdProvider::IsProviderSupportedOnPlatform("facebook", AdType::Interstitial));
    // Worked out once per type.
    TestProvider* facebook = Get("facebook");
    // Three questions and a look-up, but two checks: one per type, with the repeated interstitial
    // question answered from the stored result.
    EXPECT_EQ(facebook->platformChecks, 2);
}

TEST_F(AbstractAdProviderTest, UnknownIdsAreLoggedAndAnswerNothing) {
    Map();
    EXPECT_EQ(AbstractAdProvider::GetAdProvider("nobody"), nullptr);
    EXPECT_FALSE(AbstractAdProvider::IsProviderSupportedOnPlatform("nobody", AdType::Video));
    // One error from each of the two calls.
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(log->Contains("Unknown provider ID nobody"));
}

// Mapping makes the debug providers alongside the real ones but starts only those the settings
// name. The switch selects the registry at each look-up, so it can be turned on and off without
// mapping again.
TEST_F(AbstractAdProviderTest, MappingStartsTheNamedProvidersAndTheDebugSwitchUsesTheDebugRegistry) {
    Network("supersonic");
    settings->GiveCacheIds("supersonic", AdType::Video);
    Network("tapjoy");
    settings->GiveCacheIds("tapjoy", AdType::Video);
    settings->toInitialize = {"tapjoy"};
    std::vector<std::string> debugMade;
    NetworkScript debugNetwork;
    AbstractAdProvider::RegisterDebugProviderClass([&](const std::string& id, bool multicaching) {
        debugMade.push_back(id + (multicaching ? " multi" : ""));
        return std::make_unique<TestProvider>(id, debugNetwork, journal);
    });
    Map();
    // Supersonic is mapped but not named, so it waits for its first look-up.
    EXPECT_EQ(journal.lines, std::vector<std::string>{"tapjoy OnInitialize"});
    EXPECT_EQ(debugMade, (std::vector<std::string>{"supersonic", "tapjoy"}));
    TestProvider* real = Get("supersonic");

    Globals::DEBUG_USE_DEBUG_AD_PROVIDER = true;
    TestProvider* debug = Get("supersonic");
    EXPECT_NE(debug, real);
    // Mapping again fills nothing twice.
    Map();
    EXPECT_EQ(debugMade.size(), 2u);
    Globals::DEBUG_USE_DEBUG_AD_PROVIDER = false;
    // The same object as before the switch: both registries keep their providers while the other
    // is in use.
    EXPECT_EQ(Get("supersonic"), real);
}

// What counts is the set of ids a provider was started with. One started unrestricted must stop,
// while one started restricted runs on.
TEST_F(AbstractAdProviderTest, ProvidersStartedWithUnrestrictedIdsStopWhenTheRestrictedSetComesIntoForce) {
    for (const char* id : {"vungle", "chartboost", "tapjoy"})
        settings->GiveCacheIds(id, AdType::Video);
    Network("vungle");
    Network("chartboost");
    Network("tapjoy");
    Map();
    TestProvider* vungle = Get("vungle"); // unrestricted
    // Changing the settings does nothing to a running provider by itself; vungle stops only when
    // HandleAdConstantsChanged is called.
    settings->restricted = true;
    TestProvider* chartboost = Get("chartboost"); // restricted from the start
    AbstractAdProvider::HandleAdConstantsChanged();
    // Unsupported rather than Uninitialized, so a later look-up does not bring it back.
    EXPECT_EQ(vungle->initState(), State::Unsupported);
    EXPECT_TRUE(chartboost->isInitialized());
    // Not yet started: left alone, and starts with the restricted ids.
    TestProvider* tapjoy = Get("tapjoy");
    EXPECT_TRUE(tapjoy->isInitialized());
    EXPECT_TRUE(tapjoy->lastConfiguration.isRestricted);
}

TEST_F(AbstractAdProviderTest, AllCacheIdsOfAProviderComeInTheSettingsOrder) {
    TestProvider* vungle = Ready("vungle");
    settings->cacheIds[{"vungle", AdType::Video}][AdCacheSlots::UNDETERMINED_SLOT()] = {"v9", "v10"};
    // The lists of the slots are joined without sorting: v9 stays ahead of v10, which would come
    // first as text.
    EXPECT_EQ(vungle->GetAllCacheIDsAsList(AdType::Video),
              (std::vector<std::string>{"vungle_p1", "vungle_p2", "v9", "v10"}));
    EXPECT_TRUE(vungle->GetAllCacheIDsAsList(AdType::Interstitial).empty());
    // A null slot is allowed here and has no tier.
    EXPECT_EQ(vungle->GetCurrentTier(nullptr), "");
    EXPECT_FALSE(vungle->isCachingSlot(Pool1()));
}

} // namespace
