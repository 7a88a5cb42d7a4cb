/*
 * Checks what the ad settings provider answers when its entries are absent, set, unreadable, or
 * overruled by the player's purchases, the device language or the testers' switches. Most tests
 * walk a table: Use() puts in the entries of a row, the global state is set, and the getters are
 * compared with the row's expected values. The switches and the save lie outside the provider, so
 * a value set in one step still counts in the next until it is changed, and the fixture turns the
 * switches off after each test. Where an id or a type is unknown, the logged errors are compared
 * too.
 */
#include "ads/setup/AdSettingsTestSupport.h"

#include "ads/setup/AdLocations.h"
#include "foundation/utilities/time/CDateTime.h"
#include "startup/config/ConfiguredGlobals.h"
#include "storage/save/facades/UserSave.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Tessal::Common::Ads::ImpressionLimitType;

class AdSettingsAnswersTest : public AdSettingsTest {
protected:
    // The switches are globals that outlive a test, so one left on would change the answers the
    // next test gets. GoogleTest calls this also after a failed assertion, which a reset at the
    // end of a test body could miss. The base class cleans up last, as derived teardown usually
    // does.
    void TearDown() override {
        ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IN_APP_PURCHASES(false);
        ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IMPRESSION_LIMIT(false);
        ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_GRACE_PERIOD(false);
        ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_TIME_LIMIT(false);
        Globals::DEBUG_VIDEOADS_PROVIDERS = false;
        Globals::DEBUG_INTERSTITIAL_PROVIDERS = false;
        AdSettingsTest::TearDown();
    }
};

// With no entry, a location is off and a slot is on. A purchase closes the interstitial location
// and slot but leaves videos alone. A Chinese device opens both interstitial answers against
// everything else: in that row the player has paid and the slot's setting is "FALSE", yet both are
// true, while the video slot stays off as its setting says.
TEST_F(AdSettingsAnswersTest, LocationsAreOffAndSlotsOnUntilTheSettingsSayOtherwise) {
    // The last four flags are the expected answers and have no defaults. The rows are filled by
    // position, so a field added in the middle shifts the values after it.
    struct Case {
        const char* name;
        Entries settings;
        bool purchased = false;
        engine::SystemLanguage language = engine::SystemLanguage::English;
        bool ignorePurchases = false;
        bool homeVideos, homeInterstitials, pool1, homeSlot;
    };
    // The mixed spellings "True" and "FALSE" are there to show that the case of the value does not
    // matter.
    const Entries on = {{"ad_location_home_videos_enabled", "true"},
                        {"ad_location_home_interstitials_enabled", "True"}};
    const Entries off = {{"ad_cache_slot_pool1_videos_enabled", "false"},
                         {"ad_cache_slot_home_interstitials_enabled", "FALSE"}};
    const std::vector<Case> cases = {
        {"defaults", {}, false, engine::SystemLanguage::English, false, false, false, true, true},
        {"switched", on, false, engine::SystemLanguage::English, false, true, true, true, true},
        {"slots switched off", off, false, engine::SystemLanguage::English, false, false, false, false, false},
        {"a player who paid gets no interstitials", on, true, engine::SystemLanguage::English, false, true, false, true,
         false},
        {"... unless the testers' switch ignores purchases", on, true, engine::SystemLanguage::English, true, true,
         true, true, true},
        {"on a Chinese device interstitials are on whatever the settings", off, true, engine::SystemLanguage::Chinese,
         false, false, true, false, true},
        {"also in the simplified script",
         {},
         false,
         engine::SystemLanguage::ChineseSimplified,
         false,
         false,
         true,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdSettingsProvider& provider = Use(c.settings);
        UserSave::SetInAppConsumablePurchaseCount(c.purchased ? 1 : 0);
        engine::Application::SetSystemLanguage(c.language);
        ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IN_APP_PURCHASES(c.ignorePurchases);
        // This answer depends on the purchase and the switch but not on the language: for the
        // Chinese device whose player has paid it is false, although the interstitial location and
        // slot are available there.
        EXPECT_EQ(provider.AreInterstitialsAllowed(), !c.purchased || c.ignorePurchases);
        EXPECT_EQ(provider.GetAvailabilityForLocation("home_videos"), c.homeVideos);
        EXPECT_EQ(provider.GetAvailabilityForLocation("home_interstitials"), c.homeInterstitials);
        EXPECT_EQ(provider.GetAvailabilityForCacheSlot("pool1_videos"), c.pool1);
        EXPECT_EQ(provider.GetAvailabilityForCacheSlot("home_interstitials"), c.homeSlot);
        // Never the undetermined slot, nor a slot without an id.
        EXPECT_FALSE(provider.GetAvailabilityForCacheSlot("undetermined"));
        EXPECT_FALSE(provider.GetAvailabilityForCacheSlot(""));
        EXPECT_TRUE(Errors().empty());
    }
    // The language is engine-wide and the teardown written above does not touch it, so it is put
    // back here; the last row leaves it at simplified Chinese.
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
}

// An id without an ad type cannot be tested against the rule for interstitials, so its setting
// alone decides. Ids are matched with their case: "Home_Videos" is not the known home_videos and,
// having no setting, is off. The error is logged on each question and not once per id, hence the
// repeated first message.
TEST_F(AdSettingsAnswersTest, AnUnknownLocationIsDecidedByItsSettingAloneWithAnErrorEachTime) {
    AdSettingsProvider& provider = Use({{"ad_location_bonus_videos_enabled", "true"}});
    // A purchase that would close an interstitial location, to show that it has no effect on an id
    // without a type.
    UserSave::SetInAppConsumablePurchaseCount(1);
    EXPECT_TRUE(provider.GetAvailabilityForLocation("bonus_videos"));
    EXPECT_FALSE(provider.GetAvailabilityForLocation("Home_Videos"));
    EXPECT_TRUE(provider.GetAvailabilityForLocation("bonus_videos"));
    const std::string error = "The cacheSlot or location with id: bonus_videos does NOT have an AdType assigned to "
                              "it. Please assign an AdType!";
    EXPECT_EQ(Errors(), (std::vector<std::string>{error,
                                                  "The cacheSlot or location with id: Home_Videos does NOT have "
                                                  "an AdType assigned to it. Please assign an AdType!",
                                                  error}));
    // The testers' waterfalls make every location of their type available.
    Globals::DEBUG_VIDEOADS_PROVIDERS = true;
    EXPECT_TRUE(provider.GetAvailabilityForLocation("revival_videos"));
    // Neither of these two locations has a setting, so both would be off. The video switch opens
    // the one for videos and leaves the interstitial one closed until its own switch is set.
    EXPECT_FALSE(provider.GetAvailabilityForLocation("game_over_interstitials"));
    Globals::DEBUG_INTERSTITIAL_PROVIDERS = true;
    // The purchase from the start of the test still counts, so this switch also outranks the rule
    // that a paying player gets no interstitials.
    EXPECT_TRUE(provider.GetAvailabilityForLocation("game_over_interstitials"));
}

// The time is the install date plus the grace period, 72000 seconds or 20 hours by default. It is
// saved the first time it can be worked out and read from the save afterwards. Two values are
// special: MAX_DATE_TIME means not yet, and MinValue means no wait at all.
TEST_F(AdSettingsAnswersTest, TheFirstInterstitialIsScheduledOnceFromTheInstallDate) {
    // A DateTime made from numbers has no time zone kind, so it is marked as UTC to match the
    // clock, which is set in UTC ticks below.
    const DateTime installed = DateTime::SpecifyKind(DateTime(2026, 1, 1, 0, 0, 0), DateTimeKind::Utc);
    AdSettingsProvider& provider = Use({});

    // The install date is not known yet: not yet, and nothing is kept.
    EXPECT_EQ(provider.GetScheduledFirstInterstitialShowTime(), Tessal::CDateTime::MAX_DATE_TIME);
    // In the save MinValue stands for "nothing scheduled", so the MAX_DATE_TIME answer must not be
    // stored; it would otherwise be taken for the schedule once the install date is known.
    EXPECT_EQ(AdsSave::scheduledFirstInterstitialShowTime(), DateTime::MinValue());

    UserSave::SetFirstInstallDate(installed);
    // The clock has to be past the install date for a time to be scheduled; a clock that is not
    // past it gives MinValue, as checked further down.
    clock.Advance(60);
    EXPECT_EQ(provider.GetScheduledFirstInterstitialShowTime(), installed.AddSeconds(72000));
    EXPECT_EQ(AdsSave::scheduledFirstInterstitialShowTime(), installed.AddSeconds(72000));

    // A later change of the grace period does not move it.
    AdSettingsProvider& later = Use({{"ads_grace_period", "60"}});
    EXPECT_EQ(later.GetGracePeriodValue(), 60u);
    // Worked out again with the new setting, this would be 60 seconds after the install date.
    EXPECT_EQ(later.GetScheduledFirstInterstitialShowTime(), installed.AddSeconds(72000));

    // A clock at or before the install date does not wait.
    clock.SetUtcTicks(installed.Ticks());
    EXPECT_EQ(later.GetScheduledFirstInterstitialShowTime(), DateTime::MinValue());
    // One second past the install date is enough, and the saved time comes back unchanged: the
    // MinValue answer just before did not overwrite it.
    clock.Advance(1);
    EXPECT_EQ(later.GetScheduledFirstInterstitialShowTime(), installed.AddSeconds(72000));

    // Either switch alone removes the wait. The first is turned off again before the second is
    // tried, so each result belongs to one switch, and both win over the time already saved.
    ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_GRACE_PERIOD(true);
    EXPECT_EQ(later.GetScheduledFirstInterstitialShowTime(), DateTime::MinValue());
    ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_GRACE_PERIOD(false);
    ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_TIME_LIMIT(true);
    EXPECT_EQ(later.GetScheduledFirstInterstitialShowTime(), DateTime::MinValue());
}

// Without usable settings, interstitials are limited to 20 a day and 5 an hour and videos have no
// limit. A value that is not a number counts as absent. The testers' switch lifts the interstitial
// limits even against an explicit 12 a day, but leaves the 30 a day for videos in force.
TEST_F(AdSettingsAnswersTest, ImpressionLimitsHaveTheirDefaultsAndOnlyDailyAndHourlyLimitsExist) {
    struct Case {
        const char* name;
        Entries settings;
        bool ignore;
        int32_t interstitialDay, interstitialHour, videoDay, videoHour;
    };
    // The largest int32 means "no limit". That differs from the -1 at the end of this test, which
    // means that such a limit does not exist and comes with an error.
    const int32_t none = std::numeric_limits<int32_t>::max();
    const std::vector<Case> cases = {
        {"defaults", {}, false, 20, 5, none, none},
        {"settings",
         {{"interstitials_limit_per_day", "12"},
          {"interstitials_limit_per_hour", "2"},
          {"video_limit_per_day", "30"},
          {"video_limit_per_hour", "4"}},
         false,
         12,
         2,
         30,
         4},
        {"a setting that is no number", {{"video_limit_per_hour", "four"}}, false, 20, 5, none, none},
        {"the testers ignore the interstitial limits",
         {{"interstitials_limit_per_day", "12"}, {"video_limit_per_day", "30"}},
         true,
         none,
         none,
         30,
         none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdSettingsProvider& provider = Use(c.settings);
        ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IMPRESSION_LIMIT(c.ignore);
        EXPECT_EQ(provider.GetImpressionLimit(AdType::Interstitial, ImpressionLimitType::Day), c.interstitialDay);
        EXPECT_EQ(provider.GetImpressionLimit(AdType::Interstitial, ImpressionLimitType::Hour), c.interstitialHour);
        EXPECT_EQ(provider.GetImpressionLimit(AdType::Video, ImpressionLimitType::Day), c.videoDay);
        EXPECT_EQ(provider.GetImpressionLimit(AdType::Video, ImpressionLimitType::Hour), c.videoHour);
    }
    AdSettingsProvider& provider = Use({});
    // The last row of the table left this switch on, so it is turned off before the error answers
    // are checked.
    ConfiguredGlobals::SetDEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IMPRESSION_LIMIT(false);
    EXPECT_EQ(provider.GetImpressionLimit(AdType::Video, ImpressionLimitType::Any), -1);
    EXPECT_EQ(provider.GetImpressionLimit(AdType::Interstitial, ImpressionLimitType::Any), -1);
    // Not one of the two types with limits; the message then shows the bare number 4 where it
    // names the others.
    EXPECT_EQ(provider.GetImpressionLimit(static_cast<AdType>(4), ImpressionLimitType::Day), -1);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Any impression limit for Video did not exist! Add to GetImpressionLimit()",
                            "Any impression limit for Interstitial did not exist! Add to GetImpressionLimit()",
                            "Day impression limit for 4 did not exist! Add to GetImpressionLimit()"}));
}

// For the cache timeout, the key with the provider's name wins over the key of the ad type, and
// that one over the default of 10 seconds. In the second row vungle gets its own 40 and not the 25
// for videos, while admob has no key of its own and gets the 7 for interstitials. In the third row
// vungle falls back to 25.
TEST_F(AdSettingsAnswersTest, TimesComeFromTheirKeysWithTheirDefaults) {
    // The double fields are seconds and are compared as time spans; the last two are compared as
    // plain integers.
    struct Case {
        const char* name;
        Entries settings;
        double cacheVideoVungle, cacheInterstitialAdmob, lockOnVideo, lockOnInterstitial, interval;
        int32_t waitPool1Adcolony, failTolerance;
    };
    const std::vector<Case> cases = {
        {"defaults", {}, 10, 10, 72000, 72000, 10, 10, 1},
        {"per type, then per provider",
         {{"cache_timeout_limit_video", "25"},
          {"cache_timeout_limit_video_vungle", "40"},
          {"cache_timeout_limit_interstitial", "7"},
          {"lock_on_time_limit_video", "600"},
          {"lock_on_time_limit_interstitial", "300"},
          {"global_time_between_interstitials", "90"},
          {"ad_location_pool1_videos_adcolony_wait_caching_limit", "3"},
          {"number_of_fails_for_interstitial", "2"}},
         40,
         7,
         600,
         300,
         90,
         3,
         2},
        {"the type's time where the provider has none",
         {{"cache_timeout_limit_video", "25"}},
         25,
         10,
         72000,
         72000,
         10,
         10,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdSettingsProvider& provider = Use(c.settings);
        EXPECT_EQ(provider.GetCacheTimeoutLimit("vungle", AdType::Video), TimeSpan::FromSeconds(c.cacheVideoVungle));
        EXPECT_EQ(provider.GetCacheTimeoutLimit("admob", AdType::Interstitial),
                  TimeSpan::FromSeconds(c.cacheInterstitialAdmob));
        // The lock-on keys name an ad type and no provider, so an arbitrary provider name is
        // passed.
        EXPECT_EQ(provider.GetTimeLimitForAdProvider("any", AdType::Video), TimeSpan::FromSeconds(c.lockOnVideo));
        EXPECT_EQ(provider.GetTimeLimitForAdProvider("any", AdType::Interstitial),
                  TimeSpan::FromSeconds(c.lockOnInterstitial));
        EXPECT_EQ(provider.GetInterstitialShowInterval(), TimeSpan::FromSeconds(c.interval));
        // The key is built from the slot id and the provider name, although it begins with
        // ad_location: pool1_videos and adcolony give
        // ad_location_pool1_videos_adcolony_wait_caching_limit.
        EXPECT_EQ(provider.GetProviderWaitWhileCachingTimeLimit("pool1_videos", "adcolony"), c.waitPool1Adcolony);
        // The setting's key speaks of interstitials, but its value also applies to videos: with
        // "2" both types tolerate 2.
        EXPECT_EQ(provider.GetFailCountTolerance("vungle", AdType::Video), c.failTolerance);
        EXPECT_EQ(provider.GetFailCountTolerance("admob", AdType::Interstitial), c.failTolerance);
    }
    AdSettingsProvider& provider = Use({{"ad_location_game_over_interstitials_time_between_interstitials", "45"},
                                        {"ad_location_home_interstitials_time_between_interstitials", "soon"}});
    // A type without a lock-on time gives no value at all, which a caller must keep apart from a
    // limit of zero.
    EXPECT_EQ(provider.GetTimeLimitForAdProvider("any", static_cast<AdType>(3)), std::nullopt);
    TimeSpan interval = TimeSpan::FromSeconds(10);
    // The interval is both input and output. A location without an override returns false and must
    // leave the caller's value as it was, here 10 seconds.
    EXPECT_FALSE(provider.OverrideInterstitialShowIntervalForLocation("revival_videos", interval));
    EXPECT_EQ(interval, TimeSpan::FromSeconds(10));
    EXPECT_TRUE(provider.OverrideInterstitialShowIntervalForLocation("game_over_interstitials", interval));
    EXPECT_EQ(interval, TimeSpan::FromSeconds(45));
    // Present but not a number: the location's default.
    interval = TimeSpan::FromSeconds(99);
    // The 99 set just before differs from the default of 10, so the 10 below must have been
    // written by this call. Text that is no number still counts as an override, hence the true.
    EXPECT_TRUE(provider.OverrideInterstitialShowIntervalForLocation("home_interstitials", interval));
    EXPECT_EQ(interval, TimeSpan::FromSeconds(10));
    EXPECT_EQ(provider.GetGracePeriodValue(), 72000u);
}

} // namespace
