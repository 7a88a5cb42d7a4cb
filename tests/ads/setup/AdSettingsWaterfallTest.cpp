/*
 * Gives the settings provider hand-written key and value texts and compares the waterfalls,
 * versions, ids and configurations it returns with expected ones. A test passes its entries to
 * Use, which maps a test provider per video network and hands back a fresh settings provider to
 * query. Describe turns a returned list into lines of text, and Errors gives what was logged along
 * the way. Use empties the log as its last step, so Errors covers the calls made since the latest
 * Use. The debug switches are globals that a provider reads when it is asked, so tests flip them
 * after Use and turn them off again themselves.
 */
#include "ads/setup/AdSettingsTestSupport.h"

#include "ads/setup/AdCacheSlots.h"
#include "foundation/utilities/time/CDateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tessal::Common::Ads::AdProviderInfo;

// "tier id priority weight" per entry.
std::vector<std::string> Describe(const std::vector<std::shared_ptr<AdProviderInfo>>& list) {
    // The lines keep the list's order, so one comparison checks both the order and the content of
    // a waterfall. An entry of tier admob_default with priority 1 and weight 100 becomes
    // "admob_default admob 1 100", and " debug" is added only where debugID tests true.
    std::vector<std::string> lines;
    for (const auto& entry : list) {
        char weight[32];
        // With %g a whole weight prints without decimals, 100 and not 100.000000, which is what
        // the expected lines rely on. A weight of a million or more would come out in exponent
        // form.
        std::snprintf(weight, sizeof weight, "%g", entry->weight);
        lines.push_back(entry->providerTier + " " + entry->providerID + " " + std::to_string(entry->priority) + " " +
                        weight + (entry->debugID ? " debug" : ""));
    }
    return lines;
}

// Cache ids for both tiers on both video pools.
const AdSettingsTest::Entries kVideoIds = {
    {"admob_video_cache_ids", "admob_default:am1;am2"},
    {"chartboost_video_cache_ids", "chartboost_default:cb1;cb2,chartboost_pool1:cbx"},
    {"vungle_video_cache_ids", "vungle_default:vu1;vu2"},
};

// Takes the first list by value, so adding to the constant kVideoIds changes a copy. The additions
// go to the end, and a key that is already there is not looked for.
AdSettingsTest::Entries With(AdSettingsTest::Entries entries, const AdSettingsTest::Entries& more) {
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}

// A bad entry costs only itself: its neighbours still enter the waterfall. What is logged depends
// on the reason. A badly written entry, or a network the device is too old for, gives an error,
// while a tier without a cache id for the slot is dropped silently.
TEST_F(AdSettingsTest, AWaterfallIsReadEntryByEntryAndEveryBadEntryIsSkipped) {
    // The slot decides which cache id a tier must have, by position: in "am1;am2" the first id
    // belongs to pool 1 and the second to pool 2. chartboost_pool1 has the single id cbx, so it
    // counts for pool 1 and is skipped for pool 2.
    const AdCacheSlotInfo* pool1 = AdCacheSlots::POOL1_VIDEOS();
    const AdCacheSlotInfo* pool2 = AdCacheSlots::POOL2_VIDEOS();
    struct Case {
        const char* name;
        Entries settings;
        const AdCacheSlotInfo* slot;
        std::vector<std::string> entries;
        std::vector<std::string> errors;
    };
    // An entry reads tier:priority_weight, so "admob_default:1_100" has priority 1 and weight 100,
    // and its network is the tier's text before the first "_". Spaces are accepted around the
    // numbers but not in the tier: ", chartboost_default" names the tier " chartboost_default",
    // which no cache id matches. 4294967296 is 2 to the power of 32, one more than the largest
    // unsigned 32-bit value, so it is refused as a data type error instead of wrapping to 0.
    const std::vector<Case> cases = {
        {"two entries in the text's order",
         With(kVideoIds, {{"pool1_videos_list", "admob_default:1_100,chartboost_default:2_100"}}),
         pool1,
         {"admob_default admob 1 100", "chartboost_default chartboost 2 100"},
         {}},
        {"a space after the comma is part of the next tier, which has no cache ids",
         With(kVideoIds, {{"pool1_videos_list", "admob_default:1_100, chartboost_default:2_100"}}),
         pool1,
         {"admob_default admob 1 100"},
         {}},
        {"no ':'",
         With(kVideoIds, {{"pool1_videos_list", "chartboost_default,vungle_default:3_10"}}),
         pool1,
         {"vungle_default vungle 3 10"},
         {"The provider information: 'chartboost_default' is not formatted correctly in online settings"}},
        {"a priority without a weight",
         With(kVideoIds, {{"pool1_videos_list", "chartboost_default:1"}}),
         pool1,
         {},
         {"The priority or weight of the provider: chartboost in the list: pool1_videos_list is not formatted "
          "correctly!"}},
        {"a priority that is no number",
         With(kVideoIds, {{"pool1_videos_list", "chartboost_default:one_100"}}),
         pool1,
         {},
         {"The priority or weight of the provider: chartboost in the list: pool1_videos_list is not the expected data "
          "type!"}},
        {"a weight beyond 32 bits",
         With(kVideoIds, {{"pool1_videos_list", "chartboost_default:1_4294967296"}}),
         pool1,
         {},
         {"The priority or weight of the provider: chartboost in the list: pool1_videos_list is not the expected data "
          "type!"}},
        {"further parts are ignored",
         With(kVideoIds, {{"pool1_videos_list", "chartboost_default:1_100:x,vungle_default:1_100_7"}}),
         pool1,
         {"chartboost_default chartboost 1 100", "vungle_default vungle 1 100"},
         {}},
        {"white space and signs around the numbers",
         With(kVideoIds, {{"pool1_videos_list", "vungle_default: +2 _ 30 "}}),
         pool1,
         {"vungle_default vungle 2 30"},
         {}},
        {"line breaks are dropped, CR LF first",
         With(kVideoIds, {{"pool1_videos_list", "admob_default:1_100,\r\nvungle_\ndefault:2_5"}}),
         pool1,
         {"admob_default admob 1 100", "vungle_default vungle 2 5"},
         {}},
        {"a slot without a list falls back to the type's default list",
         With(kVideoIds, {{"default_video_list", "vungle_default:4_40"}}),
         pool1,
         {"vungle_default vungle 4 40"},
         {}},
        {"neither list: the default list is named",
         kVideoIds,
         pool1,
         {},
         {"Priority list ID: default_video_list was not found in online settings!"}},
        {"an empty list does not fall back",
         With(kVideoIds, {{"pool1_videos_list", ""}, {"default_video_list", "vungle_default:1_1"}}),
         pool1,
         {},
         {"Priority list ID: pool1_videos_list was not found in online settings!"}},
        {"line breaks and commas only",
         With(kVideoIds, {{"pool1_videos_list", "\r\n,\n,,"}}),
         pool1,
         {},
         {"Priority list ID: pool1_videos_list has no content!"}},
        {"a tier with ids for pool 1 only is in pool 1's waterfall",
         With(kVideoIds, {{"default_video_list", "chartboost_pool1:1_100,vungle_default:2_100"}}),
         pool1,
         {"chartboost_pool1 chartboost 1 100", "vungle_default vungle 2 100"},
         {}},
        {"... and skipped in pool 2's",
         With(kVideoIds, {{"default_video_list", "chartboost_pool1:1_100,vungle_default:2_100"}}),
         pool2,
         {"vungle_default vungle 2 100"},
         {}},
        {"a repeated tier gives two entries",
         With(kVideoIds, {{"pool2_videos_list", "vungle_default:1_100,vungle_default:2_50"}}),
         pool2,
         {"vungle_default vungle 1 100", "vungle_default vungle 2 50"},
         {}},
        {"no cache ids at all",
         {{"pool1_videos_list", "vungle_default:1_100"}},
         pool1,
         {},
         {"Failed to get cache id definitions when creating priority list for waterfall pool1_videos_list"}},
        {"a provider the device's OS version is too old for",
         With(kVideoIds, {{"pool1_videos_list", "vungle_default:1_100,admob_default:2_100"},
                          {"provider_vungle_video_minimum_device_version", "10.1"}}),
         pool1,
         {"admob_default admob 2 100"},
         {"The provider with ID: vungle and adType: Video is not supported on this platform."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdSettingsProvider& provider = Use(c.settings);
        // This gives the slot's own list name, such as pool1_videos_list, even when the settings
        // have no such list. The fallback to default_video_list happens inside GetPriorityList,
        // and only when the key is absent: a key with an empty text is reported under its own
        // name.
        std::string waterfall = provider.GetWaterfallID(c.slot->id);
        EXPECT_EQ(Describe(provider.GetPriorityList(waterfall, AdType::Video, c.slot)), c.entries);
        // Has to come after GetPriorityList, since the errors are logged while the list is being
        // read.
        EXPECT_EQ(Errors(), c.errors);
    }
}

// adcolony_default does have a cache id in these settings, so the missing-id rule cannot be what
// removes it. The check of the network against the ad type does, and unlike a missing id it logs
// an error.
TEST_F(AdSettingsTest, AnInterstitialWaterfallTakesOnlyInterstitialProviders) {
    // adcolony serves videos only, even with interstitial cache ids under another key.
    AdSettingsProvider& provider =
        Use({{"chartboost_interstitial_cache_ids", "adcolony_default:ac1,chartboost_default:cb1"},
             {"home_interstitials_list", "adcolony_default:1_100,chartboost_default:2_100"}});
    const AdCacheSlotInfo* home = AdCacheSlots::POOL1_INTERSTITIALS();
    EXPECT_EQ(Describe(provider.GetPriorityList("home_interstitials_list", AdType::Interstitial, home)),
              std::vector<std::string>{"chartboost_default chartboost 2 100"});
    EXPECT_EQ(Errors(), std::vector<std::string>{"The provider with ID: adcolony in the list: home_interstitials_list "
                                                 "is not registered as a valid provider for ad type: Interstitial"});
}

// List names are formed from the slot's id without looking at the settings, so they come out right
// although no list is defined here. An id that belongs to no slot, like home_videos, gives an
// empty name and an error.
TEST_F(AdSettingsTest, WaterfallIdsAndVersions) {
    AdSettingsProvider& provider = Use({{"prio_list_pool2_videos_list_version", "v7"}});
    for (const AdCacheSlotInfo* slot : AdCacheSlots::adCacheSlots())
        EXPECT_EQ(provider.GetWaterfallID(slot->id), slot->id + "_list");
    EXPECT_EQ(provider.GetWaterfallID("home_videos"), "");
    EXPECT_EQ(Errors(), std::vector<std::string>{"WaterfallID is not set for locationID: home_videos"});
    EXPECT_EQ(provider.GetWaterfallID(AdType::Video), "default_video_list");
    EXPECT_EQ(provider.GetWaterfallID(AdType::Interstitial), "default_interstitial_list");

    // The version is stored under "prio_list_" + list name + "_version". Only pool 2's key is set,
    // so pool 1 answers "notset".
    EXPECT_EQ(provider.GetLatestVersionForWaterfall(AdCacheSlots::POOL1_VIDEOS(), "pool1_videos_list"), "notset");
    EXPECT_EQ(provider.GetLatestVersionForWaterfall(AdCacheSlots::POOL2_VIDEOS(), "pool2_videos_list"), "v7");
    // While this switch is on, a video slot's version comes from the testers and no longer from
    // the settings: v7 gives way to no value at all until SetDebugPriorityListVersion supplies
    // one.
    Globals::DEBUG_VIDEOADS_PROVIDERS = true;
    EXPECT_EQ(provider.GetLatestVersionForWaterfall(AdCacheSlots::POOL2_VIDEOS(), "pool2_videos_list"), std::nullopt);
    provider.SetDebugPriorityListVersion(AdType::Video, "tester-1");
    EXPECT_EQ(provider.GetLatestVersionForWaterfall(AdCacheSlots::POOL2_VIDEOS(), "pool2_videos_list"), "tester-1");
    // Interstitial slots keep the online version.
    EXPECT_EQ(provider.GetLatestVersionForWaterfall(AdCacheSlots::POOL1_INTERSTITIALS(), "home_interstitials_list"),
              "notset");
    // The switch is a global, so the test turns it off itself. The checks above are EXPECTs, which
    // carry on after a mismatch, so a failed one does not keep this line from running.
    Globals::DEBUG_VIDEOADS_PROVIDERS = false;
}

// With the testers' waterfall on, the online list (admob alone) is replaced and not added to. The
// tiers of the networks switched on are numbered from 1, each with weight 100. If no network is
// on, or the build is not a debug one, the result is empty and does not fall back to the online
// list.
TEST_F(AdSettingsTest, TheTestersWaterfallFollowsTheirSwitches) {
    const Entries entries = With(kVideoIds, {{"pool1_videos_list", "admob_default:1_100"}});
    struct Case {
        const char* name;
        bool debug;
        std::vector<bool*> switches;
        std::vector<std::string> waterfall;
    };
    // The order does not follow the settings text: kVideoIds names admob first, yet vungle gets
    // priority 1 and admob 2, which agrees with the order of the networks in videoProviderIDs.
    // Within one network the tiers keep the order of their text, so chartboost_default comes
    // before chartboost_pool1.
    const std::vector<Case> cases = {
        {"no network switched on", true, {}, {}},
        {"chartboost's tiers in definition order",
         true,
         {&Globals::DEBUG_VIDEOADS_PROVIDERS_CHARTBOOST},
         {"chartboost_default chartboost 1 100", "chartboost_pool1 chartboost 2 100"}},
        {"two networks, in the order their definitions are read",
         true,
         {&Globals::DEBUG_VIDEOADS_PROVIDERS_ADMOB, &Globals::DEBUG_VIDEOADS_PROVIDERS_VUNGLE},
         {"vungle_default vungle 1 100", "admob_default admob 2 100"}},
        {"not a debug build", false, {&Globals::DEBUG_VIDEOADS_PROVIDERS_VUNGLE}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The provider is made before this case's switches are set, so the expected lists hold
        // only if it reads the switches when a list is asked for.
        AdSettingsProvider& provider = Use(entries);
        Globals::DEBUG = c.debug;
        Globals::DEBUG_VIDEOADS_PROVIDERS = true;
        for (bool* on : c.switches)
            *on = true;
        EXPECT_EQ(Describe(provider.GetPriorityList("pool1_videos_list", AdType::Video, AdCacheSlots::POOL1_VIDEOS())),
                  c.waterfall);
        // The switches are pointers to globals and would carry over into the next case. DEBUG
        // returns to true because the last case turns it off and the part after the loop needs a
        // debug build to get a testers' waterfall.
        for (bool* on : c.switches)
            *on = false;
        Globals::DEBUG_VIDEOADS_PROVIDERS = false;
        Globals::DEBUG = true;
    }
    // The testers flip the live state; the next waterfall follows it.
    AdSettingsProvider& provider = Use(entries);
    Globals::DEBUG_VIDEOADS_PROVIDERS = true;
    // Must stay a reference: the provider reads this very map for its next waterfall, and a change
    // to a copy would have no effect.
    OrderedMap<std::string, bool>& state = provider.GetDebugProviderListState(AdType::Video);
    // One entry per tier with cache ids: admob_default, chartboost_default, chartboost_pool1 and
    // vungle_default. All start switched off, or the next list would hold more than vungle's tier.
    EXPECT_EQ(state.size(), 4u);
    state["vungle_default"] = true;
    EXPECT_EQ(Describe(provider.GetPriorityList("pool1_videos_list", AdType::Video, AdCacheSlots::POOL1_VIDEOS())),
              std::vector<std::string>{"vungle_default vungle 1 100"});
    Globals::DEBUG_VIDEOADS_PROVIDERS = false;
    // Off again: the online waterfall.
    EXPECT_EQ(Describe(provider.GetPriorityList("pool1_videos_list", AdType::Video, AdCacheSlots::POOL1_VIDEOS())),
              std::vector<std::string>{"admob_default admob 1 100"});
}

TEST_F(AdSettingsTest, TheProviderTablesGiveTheValidIdsAndTheDebugIds) {
    EXPECT_EQ(AdSettingsProvider::videoProviderIDs(),
              (std::vector<std::string>{"supersonic", "adcolony", "tapjoy", "inmobi", "vungle", "chartboost",
                                        "facebook", "mobvista", "superawesome", "admob"}));
    EXPECT_EQ(AdSettingsProvider::interstitialProviderIDs(),
              (std::vector<std::string>{"supersonic", "inmobi", "chartboost", "facebook", "mobvista", "superawesome",
                                        "admob"}));
    // The priorities go from 4 to 6, so they are the table's own numbers and not positions in the
    // list. Code that counts entries cannot stand in for them.
    std::vector<int32_t> priorities;
    for (const auto& entry : AdSettingsProvider::allInterstitialProviders())
        priorities.push_back(entry->priority);
    EXPECT_EQ(priorities, (std::vector<int32_t>{1, 2, 3, 4, 6, 7, 8}));
    EXPECT_EQ(Describe(AdSettingsProvider::allVideoProviders()).back(), "admob_default admob 10 100 debug");

    AdSettingsProvider& provider = Use({});
    struct Case {
        std::string id, debugId;
    };
    // An id without a table entry, the empty one included, gives an empty debug id and no failure.
    for (const Case& c : std::vector<Case>{
             {"adcolony", "ad"}, {"superawesome", "sa"}, {"admob", "am"}, {"tapjoy", "ta"}, {"unity", ""}, {"", ""}})
        EXPECT_EQ(provider.GetDebugProviderId(c.id), c.debugId) << c.id;
    // The network is the text before the first "_", so "chartboost_default_2" gives chartboost and
    // not chartboost_default. Without a "_" the whole text is the network.
    EXPECT_EQ(AdSettingsProvider::GetProviderIdFromTier("chartboost_default_2"), "chartboost");
    EXPECT_EQ(AdSettingsProvider::GetProviderIdFromTier("vungle"), "vungle");
    EXPECT_EQ(AdSettingsProvider::GetProviderIdFromTier(""), "");
}

TEST_F(AdSettingsTest, EachProviderIsConfiguredFromTheAdNetworkConstantsInForce) {
    // Zone ids are gathered slot by slot, and within a slot in the order of the text. The third id
    // of a tier belongs to the undetermined slot, so z9 leads. The first ids follow, z3 from
    // adcolony_b and z1 from adcolony_a, then the second id, z2. The tier vungle_x stands under
    // adcolony's key but belongs to another network, so its id "no" is left out.
    AdSettingsProvider& provider = Use({{"adcolony_video_cache_ids", "adcolony_b:z3,adcolony_a:z1;z2;z9,vungle_x:no"}});
    using AdHandling::AdConstants::AdConstants;
    const AdConstants& constants = AdConstants::instance();

    Tessal::Common::Ads::AdProviderConfiguration adcolony = provider.GetConfigurationForProvider("adcolony");
    EXPECT_EQ(adcolony.appID, constants.AdColonyAppId());
    // Without this, the comparison above would also pass if both sides were empty.
    EXPECT_FALSE(adcolony.appID.empty());
    // By slot in table order: the undetermined slot's first.
    EXPECT_EQ(adcolony.zoneIDs, (std::vector<std::string>{"z9", "z3", "z1", "z2"}));

    Tessal::Common::Ads::AdProviderConfiguration chartboost = provider.GetConfigurationForProvider("chartboost");
    EXPECT_EQ(chartboost.appID, constants.ChartboostAppId());
    EXPECT_EQ(chartboost.appSignature, constants.ChartboostAppSignature());
    Tessal::Common::Ads::AdProviderConfiguration tapjoy = provider.GetConfigurationForProvider("tapjoy");
    EXPECT_EQ(tapjoy.appSDKKey, constants.TapJoyAppKey());
    Tessal::Common::Ads::AdProviderConfiguration mobvista = provider.GetConfigurationForProvider("mobvista");
    EXPECT_EQ(mobvista.appID, constants.MobVistaAppId());
    EXPECT_EQ(mobvista.appSDKKey, constants.MobVistaAppSdkKey());

    // For admob every text is empty and still nothing is logged: it is a known network with
    // nothing to configure. An unknown one such as unity is an error, which is why the log is
    // checked for emptiness before that call.
    Tessal::Common::Ads::AdProviderConfiguration admob = provider.GetConfigurationForProvider("admob");
    EXPECT_FALSE(admob.isRestricted);
    EXPECT_TRUE(admob.appID.empty() && admob.appSDKKey.empty() && admob.appSignature.empty() && admob.zoneIDs.empty());
    EXPECT_TRUE(Errors().empty());
    provider.GetConfigurationForProvider("unity");
    EXPECT_EQ(Errors(), std::vector<std::string>{"Configuration is not defined for unity"});

    // The restricted set in force is flagged.
    AdsSave::SetBehavioralAdsAllowed(false);
    // Counted back from the present, so the user stays nine years old whenever the test runs. The
    // provider was made before this change, so the flag below shows that the constants are chosen
    // at each call and not once at the start.
    Info::AgeRestriction::RegisterUserBirthday(Tessal::CDateTime::Now().AddYears(-9));
    EXPECT_TRUE(provider.GetConfigurationForProvider("vungle").isRestricted);
    EXPECT_EQ(provider.GetConfigurationForProvider("tapjoy").appID, "");
}

// The lookup key is built in lower case, so "Vungle" and "vungle" both find
// provider_vungle_video_minimum_device_version. The keys in the settings are not folded: the one
// written with capitals is never found, whatever spelling the caller uses.
TEST_F(AdSettingsTest, AMinimumDeviceVersionIsLookedUpUnderItsLowerCaseKey) {
    AdSettingsProvider& provider = Use({{"provider_vungle_video_minimum_device_version", "7.0"},
                                        {"provider_Vungle_Interstitial_minimum_device_version", "5"}});
    std::string version;
    EXPECT_TRUE(provider.TryGetProviderOverrideSupportedOnPlatform(AdType::Video, "vungle", version));
    EXPECT_EQ(version, "7.0");
    EXPECT_TRUE(provider.TryGetProviderOverrideSupportedOnPlatform(AdType::Video, "Vungle", version));
    EXPECT_FALSE(provider.TryGetProviderOverrideSupportedOnPlatform(AdType::Interstitial, "vungle", version));
    EXPECT_TRUE(provider.GetAdProvidersToInitialize().empty());
}

} // namespace
