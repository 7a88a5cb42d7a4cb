/*
 * Feeds lists of cache ids to the settings provider and checks which id ends up in which slot and
 * what is logged for malformed lists. A list holds lines of the form tier:id;id separated by
 * commas, and the ids go to the slots of the ad type by position.
 * TryGettingCacheIdDefinitionsFromOnlineSettings() reads the keys of one ad type, and
 * GetCacheIdDefinitionsForAdType() gives the result, which Describe() turns into text so that
 * contents and order are compared together. The lookups by tier, provider and slot, and the static
 * support check, are called right after Use(), without that reading step.
 */
#include "ads/setup/AdSettingsTestSupport.h"

#include "ads/setup/AdCacheSlots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "tier: slot=id slot=id" per defined tier, in the map's order.
std::vector<std::string> Describe(const AdSettingsProvider::CacheIdDefinitions& definitions) {
    std::vector<std::string> lines;
    for (const auto& [tier, slots] : definitions) {
        std::string line = tier + ":";
        // An empty id is written as "slot=", which keeps it apart from a slot that has no entry.
        for (const auto& [slot, id] : slots)
            line += " " + slot->id + "=" + id;
        lines.push_back(line);
    }
    return lines;
}

// Videos have three positions (pool 1, pool 2, undetermined) and interstitials two (home,
// undetermined). Ids beyond the last position are dropped without an error: in "a;b;c;d" the d
// appears nowhere.
TEST_F(AdSettingsTest, CacheIdDefinitionsGiveEachSlotTheIdAtItsPosition) {
    // definitions also gives the expected return value: reading must report success exactly when
    // at least one tier is expected.
    struct Case {
        const char* name;
        Entries settings;
        AdType type;
        std::vector<std::string> definitions;
        std::vector<std::string> errors;
    };
    // A bad line costs only itself: the lines after it are still read, and text after a second ':'
    // is ignored, so "vungle_b:1:extra" gives the id 1. A repeated tier replaces the whole earlier
    // line but keeps its place: admob_a loses both 1 and 2 and is still listed before admob_b. The
    // phone key of an interstitial provider is read in addition unless a tier named exactly like
    // the provider was defined; "inmobi:" defines none because it has no ids, so p1 is taken from
    // the phone key.
    const std::vector<Case> cases = {
        {"a third video id goes to the undetermined slot",
         {{"vungle_video_cache_ids", "vungle_default:a;b;c;d"}},
         AdType::Video,
         {"vungle_default: pool1_videos=a pool2_videos=b undetermined=c"},
         {}},
        {"a second interstitial id goes to the undetermined slot",
         {{"chartboost_interstitial_cache_ids", "chartboost_default:h;u"}},
         AdType::Interstitial,
         {"chartboost_default: home_interstitials=h undetermined=u"},
         {}},
        {"two ';' in a row give pool 2 the empty id",
         {{"vungle_video_cache_ids", "vungle_a:x;;y"}},
         AdType::Video,
         {"vungle_a: pool1_videos=x pool2_videos= undetermined=y"},
         {}},
        {"lines across line breaks, the later line of a tier replacing the earlier",
         {{"admob_video_cache_ids", "admob_a:1;2,\r\nadmob_b:3,\nadmob_a:4"}},
         AdType::Video,
         {"admob_a: pool1_videos=4", "admob_b: pool1_videos=3"},
         {}},
        {"nothing after the ':'",
         {{"vungle_video_cache_ids", "vungle_a:,vungle_b:1"}},
         AdType::Video,
         {"vungle_b: pool1_videos=1"},
         {"Error while parsing cache Id list for key vungle_video_cache_ids name or cache ids empty"}},
        {"no ':'",
         {{"vungle_video_cache_ids", "vungle_a,vungle_b:1:extra"}},
         AdType::Video,
         {"vungle_b: pool1_videos=1"},
         {"Error while parsing cache Id list for key vungle_video_cache_ids invalid line content : vungle_a"}},
        {"commas only",
         {{"vungle_video_cache_ids", ",,\n"}},
         AdType::Video,
         {},
         {"Error parsing online settings for cache id definition for key: vungle_video_cache_ids - no content found"}},
        {"a tier under two providers' keys keeps the later provider's in table order",
         {{"admob_video_cache_ids", "shared_x:from-admob"}, {"adcolony_video_cache_ids", "shared_x:from-adcolony"}},
         AdType::Video,
         {"shared_x: pool1_videos=from-admob"},
         {}},
        {"video keys have no phone variant", {{"vungle_video_cache_ids_phone", "vungle_a:1"}}, AdType::Video, {}, {}},
        {"an interstitial provider without a tier of its own name also reads its phone key",
         {{"inmobi_interstitial_cache_ids", "inmobi_default:i1"},
          {"inmobi_interstitial_cache_ids_phone", "inmobi_phone:p1"},
          {"inmobi_interstitial_cache_ids_tablet", "inmobi_tablet:t1"}},
         AdType::Interstitial,
         {"inmobi_default: home_interstitials=i1", "inmobi_phone: home_interstitials=p1"},
         {}},
        {"a tier named like the provider needs no variant",
         {{"inmobi_interstitial_cache_ids", "inmobi:i1"}, {"inmobi_interstitial_cache_ids_phone", "inmobi_phone:p1"}},
         AdType::Interstitial,
         {"inmobi: home_interstitials=i1"},
         {}},
        {"... unless its ids are empty",
         {{"inmobi_interstitial_cache_ids", "inmobi:"}, {"inmobi_interstitial_cache_ids_phone", "inmobi:p1"}},
         AdType::Interstitial,
         {"inmobi: home_interstitials=p1"},
         {"Error while parsing cache Id list for key inmobi_interstitial_cache_ids name or cache ids empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdSettingsProvider& provider = Use(c.settings);
        // Success means that something was defined, not that the input was free of errors: a list
        // with one bad and one good line returns true and logs an error.
        EXPECT_EQ(provider.TryGettingCacheIdDefinitionsFromOnlineSettings(c.type), !c.definitions.empty());
        EXPECT_EQ(Describe(provider.GetCacheIdDefinitionsForAdType(c.type)), c.definitions);
        // Compared in full for each row, so a message left over from an earlier row would fail
        // this one.
        EXPECT_EQ(Errors(), c.errors);
    }
}

TEST_F(AdSettingsTest, ATabletReadsItsOwnVariantOfTheInterstitialKeys) {
    // Seven inches wide at 160 dpi: a tablet.
    engine::Screen::SetResolution(1120, 1600);
    engine::Screen::SetDpi(160);
    // Has to follow the screen changes, so that the kind of device is worked out from the new
    // size.
    DeviceInfo::ResetForTests();
    // Neither provider key without a suffix is present, which does not keep the variant from being
    // read. The phone key is there to show that a tablet passes over it.
    AdSettingsProvider& provider = Use({{"mobvista_interstitial_cache_ids_phone", "mobvista_phone:p1"},
                                        {"mobvista_interstitial_cache_ids_tablet", "mobvista_tablet:t1"}});
    provider.TryGettingCacheIdDefinitionsFromOnlineSettings(AdType::Interstitial);
    EXPECT_EQ(Describe(provider.GetCacheIdDefinitionsForAdType(AdType::Interstitial)),
              std::vector<std::string>{"mobvista_tablet: home_interstitials=t1"});
}

// The restricted keys replace the normal ones and are not merged with them: vungle has no
// restricted key and therefore disappears, even though its normal key is still set. For
// interstitials the device suffix comes after _restricted, and the phone variant is read in
// addition as usual.
TEST_F(AdSettingsTest, AnAgeRestrictedPlayerReadsOnlyTheRestrictedKeys) {
    const Entries entries = {{"vungle_video_cache_ids", "vungle_default:v1"},
                             {"admob_video_cache_ids", "admob_default:a1"},
                             {"admob_video_cache_ids_restricted", "admob_kids:k1"},
                             {"chartboost_interstitial_cache_ids_restricted", "chartboost_kids:c1"},
                             {"chartboost_interstitial_cache_ids_restricted_phone", "chartboost_kids_phone:c2"}};
    AdSettingsProvider& provider = Use(entries);
    provider.TryGettingCacheIdDefinitionsFromOnlineSettings(AdType::Video);
    EXPECT_EQ(Describe(provider.GetCacheIdDefinitionsForAdType(AdType::Video)),
              (std::vector<std::string>{"vungle_default: pool1_videos=v1", "admob_default: pool1_videos=a1"}));

    AdsSave::SetBehavioralAdsAllowed(false);
    // The player's restriction counts, also under the testers' test constants.
    Globals::DEBUG_USE_TEST_AD_CONSTANTS = true;
    // Reading again after the flag has changed replaces the earlier result; vungle_default and
    // admob_default from the first reading are gone.
    provider.TryGettingCacheIdDefinitionsFromOnlineSettings(AdType::Video);
    EXPECT_EQ(Describe(provider.GetCacheIdDefinitionsForAdType(AdType::Video)),
              std::vector<std::string>{"admob_kids: pool1_videos=k1"});
    provider.TryGettingCacheIdDefinitionsFromOnlineSettings(AdType::Interstitial);
    EXPECT_EQ(Describe(provider.GetCacheIdDefinitionsForAdType(AdType::Interstitial)),
              (std::vector<std::string>{"chartboost_kids: home_interstitials=c1",
                                        "chartboost_kids_phone: home_interstitials=c2"}));
}

// A tier belongs to a provider when its name begins with the provider's name, whichever key it was
// listed under. That is why inmobi_late counts for inmobi although it stands in the vungle list.
TEST_F(AdSettingsTest, CacheIdsAreLookedUpByTierByProviderAndBySlot) {
    AdSettingsProvider& provider = Use({{"inmobi_video_cache_ids", "inmobi_default:i1;i2,inmobi2_x:j1,inmob_y:n1"},
                                        {"vungle_video_cache_ids", "inmobi_late:k1;k2;k3"}});
    using Lists = AdSettingsProvider::CacheIDListsBySlot;
    // A plain prefix test: "inmobi2_x" is inmobi's too, "inmob_y" is not.
    Lists all = provider.GetAllCacheIDsForProvider("inmobi", AdType::Video);
    // The ids are gathered per slot across the matching tiers, in tier order. Pool 1 gets i1, j1
    // and k1; pool 2 gets i2 and k2, as inmobi2_x has one id only; k3 is the third id of its line.
    // The n1 of inmob_y is left out.
    EXPECT_EQ(all, (Lists{{AdCacheSlots::POOL1_VIDEOS(), {"i1", "j1", "k1"}},
                          {AdCacheSlots::POOL2_VIDEOS(), {"i2", "k2"}},
                          {AdCacheSlots::UNDETERMINED_SLOT(), {"k3"}}}));
    EXPECT_EQ(provider.GetCacheID("inmobi_default", AdCacheSlots::POOL2_VIDEOS()), "i2");
    EXPECT_TRUE(Errors().empty());

    // A missing id gives an empty string and an error. The "dict size" in the message tells the
    // two causes apart: 1 is the number of slots the known tier has, and null means that the tier
    // is unknown.
    EXPECT_EQ(provider.GetCacheID("inmobi2_x", AdCacheSlots::POOL2_VIDEOS()), "");
    EXPECT_EQ(provider.GetCacheID("unknown_tier", AdCacheSlots::POOL1_VIDEOS()), "");
    // An unknown tier gives no value here and no error, as long as the ad type has definitions:
    // the log below holds just the two messages from GetCacheID.
    EXPECT_EQ(provider.GetCacheIDsForProviderTier("unknown_tier", AdType::Video), std::nullopt);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Cache ID not found in AdSettingsProvider.GetCacheID for provider: inmobi2_x and cacheSlot: "
                  "pool2_videos dict size: 1",
                  "Cache ID not found in AdSettingsProvider.GetCacheID for provider: unknown_tier and "
                  "cacheSlot: pool1_videos dict size: null"}));
    // Drops the two errors above so that the last comparison sees the new ones only.
    log->Clear();
    // No interstitial key is set, so there are no definitions for that type at all. Unlike a tier
    // that is merely unknown, this is logged by both lookups, one answering with an empty map and
    // the other with no value.
    EXPECT_TRUE(provider.GetAllCacheIDsForProvider("inmobi", AdType::Interstitial).empty());
    EXPECT_EQ(provider.GetCacheIDsForProviderTier("inmobi_default", AdType::Interstitial), std::nullopt);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "GetAllCacheIDsForProvider - Could not get cache id definitions from Online Settings for "
                            "provider inmobi and adType Interstitial",
                            "GetCacheIDForProvider - Could not get cache id definitions from Online Settings for "
                            "provider Tier inmobi_default and adType Interstitial"}));
}

// Support is decided per ad type: vungle has an id for videos and none for interstitials, so it is
// supported for the first and not for the second.
TEST_F(AdSettingsTest, ProviderSupportFollowsTheCacheIdsOfTheSettings) {
    // The returned provider is not needed, because the static check below finds the settings that
    // Use() has put in place.
    Use({{"vungle_video_cache_ids", "vungle_default:v1"}, {"admob_video_cache_ids", "admob_default:;"}});
    using Tessal::Common::Ads::AbstractAdProvider;
    EXPECT_TRUE(AbstractAdProvider::IsProviderSupportedOnPlatform("vungle", AdType::Video));
    EXPECT_FALSE(AbstractAdProvider::IsProviderSupportedOnPlatform("vungle", AdType::Interstitial));
    // Only empty ids: no cache id at all.
    EXPECT_FALSE(AbstractAdProvider::IsProviderSupportedOnPlatform("admob", AdType::Video));
}

} // namespace
