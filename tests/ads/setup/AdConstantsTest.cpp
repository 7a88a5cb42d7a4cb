/*
 * Checks which table of ad network constants serves a device, which values each table holds and
 * how a faulty configuration is reported. Tables are built directly, by TableFor or by their
 * constructors, or chosen by the AdConstants instance from the device flavour, the test switch and
 * the player's restriction. The instance chooses when it is made and again when consent or
 * birthday is registered, and announces each choice through constantsChanged. Expected values come
 * from TestValueFor under a key of table and getter name, so a value from the wrong table shows as
 * a mismatch. The inputs are global: a test sets them before it asks for the instance.
 */
#include "ads/setup/AdConstants.h"

#include "ads/AdTestSupport.h"
#include "ads/setup/AdCacheSlots.h"
#include "ads/setup/constants/AdConstantsAndroid.h"
#include "ads/setup/constants/AdConstantsIOS.h"
#include "ads/setup/constants/AdConstantsKindle.h"
#include "foundation/utilities/time/CDateTime.h"
#include "startup/config/ConfiguredGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using AdHandling::AdConstants::AdConstants;
using Family = AdConstants::Family;
using namespace AdHandling::AdConstants::Internal;

// The order matters: a getter's position here is its position in the `used` strings of the table
// test, from 0 for AdColonyAppId to 10 for AdMobAppId. The name is also the second half of the key
// given to TestValueFor, so it must match the configuration's spelling.
const std::vector<std::pair<const char*, std::function<std::string(const IAdConstants&)>>>& Getters() {
    static const std::vector<std::pair<const char*, std::function<std::string(const IAdConstants&)>>> getters = {
        {"AdColonyAppId", [](const IAdConstants& c) { return c.AdColonyAppId(); }},
        {"TapJoyAppId", [](const IAdConstants& c) { return c.TapJoyAppId(); }},
        {"TapJoyAppKey", [](const IAdConstants& c) { return c.TapJoyAppKey(); }},
        {"ChartboostAppId", [](const IAdConstants& c) { return c.ChartboostAppId(); }},
        {"ChartboostAppSignature", [](const IAdConstants& c) { return c.ChartboostAppSignature(); }},
        {"InmobiAccountId", [](const IAdConstants& c) { return c.InmobiAccountId(); }},
        {"VungleAppId", [](const IAdConstants& c) { return c.VungleAppId(); }},
        {"SupersonicAppId", [](const IAdConstants& c) { return c.SupersonicAppId(); }},
        {"MobVistaAppId", [](const IAdConstants& c) { return c.MobVistaAppId(); }},
        {"MobVistaAppSdkKey", [](const IAdConstants& c) { return c.MobVistaAppSdkKey(); }},
        {"AdMobAppId", [](const IAdConstants& c) { return c.AdMobAppId(); }},
    };
    return getters;
}

class AdConstantsTest : public AdTest {
protected:
    // The flavour is global to the process. It goes back to Android so that the next test does not
    // start on another device's tables.
    void TearDown() override {
        engine::Application::SetFlavour(engine::DeviceFlavour::Android);
        AdTest::TearDown();
    }
    // Withdrawn consent restricts a player of a restricted country (every country
    // is one without settings saying otherwise).
    static void Restrict(bool restricted) { AdsSave::SetBehavioralAdsAllowed(!restricted); }
};

TEST_F(AdConstantsTest, EachTableHoldsTheValuesOfTheNetworksItServes) {
    struct Case {
        Family family;
        bool test, restricted;
        const char* table;
        bool isRestricted;
        const char* used; // per getter, 'x' when the table has the value
    };
    // For example, "x..xx.xx..." gives android_restricted the values at positions 0, 3, 4, 6 and
    // 7: AdColony, both Chartboost values, Vungle and Supersonic. The test switch wins over the
    // restriction, so android_test is chosen for a restricted player and reports itself
    // unrestricted. The editor has no test table and keeps its usual one.
    const std::vector<Case> cases = {
        {Family::Android, false, false, "android", false, "xxxxxxxxxx."},
        {Family::Android, false, true, "android_restricted", true, "x..xx.xx..."},
        {Family::Android, true, false, "android_test", false, "xxxxxxxxxxx"},
        {Family::Android, true, true, "android_test", false, "xxxxxxxxxxx"},
        {Family::Kindle, false, false, "kindle", false, "x..xxxx...."},
        {Family::Kindle, false, true, "kindle_restricted", true, "x..xxxx...."},
        {Family::Kindle, true, true, "kindle_test", false, "...xx......"},
        {Family::IOS, false, false, "ios", false, "xxxxxxxxxx."},
        {Family::IOS, false, true, "ios_restricted", true, "x..xxxxxxx."},
        {Family::IOS, true, true, "ios_test", false, "xxxxxxxxxx."},
        {Family::Editor, false, false, "editor", false, "..........."},
        {Family::Editor, false, true, "editor_restricted", true, "..........."},
        {Family::Editor, true, false, "editor", false, "..........."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + (c.test ? " (test switch)" : "") + (c.restricted ? " (restricted)" : ""));
        std::unique_ptr<IAdConstants> table = AdConstants::TableFor(c.family, c.test, c.restricted);
        // The cast is to a reference, so a table of another class throws and fails the test
        // instead of giving a null pointer.
        EXPECT_EQ(dynamic_cast<const ConfiguredAdConstants&>(*table).tableName(), c.table);
        EXPECT_EQ(table->isRestricted(), c.isRestricted);
        for (size_t i = 0; i < Getters().size(); ++i) {
            const auto& [name, get] = Getters()[i];
            // A value the table does not hold has to read as an empty string. The check of the log
            // after the loop shows that reading one is not reported as an error.
            std::string expected = c.used[i] == 'x' ? TestValueFor(std::string(c.table) + "." + name) : "";
            EXPECT_EQ(get(*table), expected) << name;
        }
    }
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(AdConstantsTest, TheDeviceChoosesTheTableAndTheAnalyticsKey) {
    // A copy is changed and put in place whole, with a different text for each key, so that a
    // mix-up between two keys is visible.
    BuildConfiguration config = BuildConfiguration::Get();
    config.analyticsApiKey = "android-key";
    config.analyticsApiKeyKindle = "kindle-key";
    config.analyticsApiKeyIOS = "ios-key";
    config.analyticsApiKeyTest = "android-test-key";
    config.analyticsApiKeyIOSTest = "ios-test-key";
    BuildConfiguration::Replace(config);
    struct Case {
        engine::DeviceFlavour flavour;
        bool test, restricted;
        const char* table;
        const char* flurryKey;
    };
    // Kindle has a key of its own, but under the test switch it shares Android's test key. The
    // restriction changes the table and never the key.
    const std::vector<Case> cases = {
        {engine::DeviceFlavour::Android, false, false, "android", "android-key"},
        {engine::DeviceFlavour::Android, false, true, "android_restricted", "android-key"},
        {engine::DeviceFlavour::Android, true, true, "android_test", "android-test-key"},
        {engine::DeviceFlavour::Kindle, false, false, "kindle", "kindle-key"},
        {engine::DeviceFlavour::Kindle, false, true, "kindle_restricted", "kindle-key"},
        {engine::DeviceFlavour::Kindle, true, false, "kindle_test", "android-test-key"},
        {engine::DeviceFlavour::IOS, false, false, "ios", "ios-key"},
        {engine::DeviceFlavour::IOS, false, true, "ios_restricted", "ios-key"},
        {engine::DeviceFlavour::IOS, true, true, "ios_test", "ios-test-key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The old instance goes first, and the new one is made only after flavour, switch and
        // restriction are set. Otherwise it would still hold the choice of the previous case.
        AdConstants::ResetForTests();
        engine::Application::SetFlavour(c.flavour);
        Globals::DEBUG_USE_TEST_AD_CONSTANTS = c.test;
        Restrict(c.restricted);
        AdConstants& constants = AdConstants::instance();
        // Chartboost is served by every phone table: its id names the table.
        EXPECT_EQ(constants.ChartboostAppId(), TestValueFor(std::string(c.table) + ".ChartboostAppId"));
        // Test tables do not count as restricted, whatever the player's consent.
        EXPECT_EQ(constants.isRestricted(), c.restricted && !c.test);
        EXPECT_EQ(AdConstants::FlurryApiKey(), c.flurryKey);
        // The housekeeping's key is the same one.
        EXPECT_EQ(ConfiguredGlobals::AnalyticsApiKey(), c.flurryKey);
    }
    // Platforms that are not phones fall into the editor family and get an empty analytics key,
    // whichever flags are passed.
    for (engine::RuntimePlatform other : {engine::RuntimePlatform::LinuxPlayer, engine::RuntimePlatform::OSXEditor}) {
        EXPECT_EQ(AdConstants::FamilyFor(other, false), Family::Editor);
        EXPECT_EQ(ConfiguredGlobals::AnalyticsApiKeyFor(other, false, false), "");
        EXPECT_EQ(ConfiguredGlobals::AnalyticsApiKeyFor(other, true, true), "");
    }
    // The flag that is true here makes no difference on an iPhone: the platform decides.
    EXPECT_EQ(AdConstants::FamilyFor(engine::RuntimePlatform::IPhonePlayer, true), Family::IOS);
}

TEST_F(AdConstantsTest, EveryChangeOfTheRestrictionChoosesAgainAndAnnouncesIt) {
    int changes = 0;
    // Subscribed before instance() is first called, since making the instance already announces a
    // choice that has to be counted. The connection is declared after the counter it writes to, so
    // it is destroyed first.
    engine::Connection counting = AdConstants::constantsChanged().Subscribe([&] { ++changes; });
    Restrict(true);
    // The same reference is used through all the changes below: the instance switches tables
    // behind it, so its values may differ from one read to the next.
    AdConstants& constants = AdConstants::instance();
    EXPECT_EQ(changes, 1); // the first choice, while the instance is made
    EXPECT_TRUE(constants.isRestricted());

    // Consent alone lifts the restriction here, because no birthday that would restrict the player
    // has been registered yet.
    Info::AgeRestriction::RegisterConsent(true);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(constants.isRestricted());
    EXPECT_EQ(constants.TapJoyAppId(), TestValueFor("android.TapJoyAppId"));

    // Too young: restricted whatever the consent.
    Info::AgeRestriction::RegisterUserBirthday(Tessal::CDateTime::Now().AddYears(-8));
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(constants.isRestricted());
    // TapJoy tells the two tables apart: android holds its app id and android_restricted does not,
    // so the empty string shows that the values changed along with the flag.
    EXPECT_EQ(constants.TapJoyAppId(), "");

    // The same answer again still announces a choice.
    Info::AgeRestriction::RegisterConsent(true);
    // Listeners are called even when the outcome is the same, so they cannot take an announcement
    // to mean that the table is a different one.
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(constants.isRestricted());
}

TEST_F(AdConstantsTest, TheTestTablesNameTheirTestPlacements) {
    const AdCacheSlotInfo* pool1 = AdCacheSlots::POOL1_VIDEOS();
    const AdCacheSlotInfo* pool2 = AdCacheSlots::POOL2_VIDEOS();
    const AdCacheSlotInfo* home = AdCacheSlots::POOL1_INTERSTITIALS();
    using Map = ConfiguredTestAdConstants::CacheIDs;
    // Builds the map in which each slot's placement is simply the slot's own id, for instance
    // "pool1_videos" for pool1. The keys are the slot pointers, not their texts.
    auto slotIds = [](std::initializer_list<const AdCacheSlotInfo*> slots) {
        Map map;
        for (const AdCacheSlotInfo* slot : slots)
            map[slot] = slot->id;
        return map;
    };

    AdConstantsAndroid_TEST android;
    EXPECT_EQ(android.AdColonyCacheIDs(), slotIds({pool1, pool2}));
    EXPECT_EQ(android.TapJoyCacheIDs(), slotIds({pool1, pool2}));
    EXPECT_EQ(android.VungleCacheIDs(), slotIds({pool1, pool2}));
    EXPECT_EQ(android.MobVistaCacheIDs(), slotIds({pool1, pool2}));
    EXPECT_EQ(android.ChartboostCacheIDs(), slotIds({pool1, pool2, home}));
    EXPECT_EQ(android.SupersonicCacheIDs(), slotIds({pool1, pool2, home}));
    // Mixed case: the two video pools use their slot ids, while the home interstitial has a
    // placement from the configuration.
    Map inmobi = slotIds({pool1, pool2});
    inmobi[home] = TestValueFor("android_test.InmobiCacheIDs.home_interstitials");
    EXPECT_EQ(android.InmobiCacheIDs(), inmobi);
    EXPECT_EQ(android.FacebookCacheIDs(),
              Map({{home, TestValueFor("android_test.FacebookCacheIDs.home_interstitials")}}));

    AdConstantsIOS_TEST ios;
    // Unlike on Android, both AdColony placements come from the configuration here.
    EXPECT_EQ(ios.AdColonyCacheIDs(), Map({{pool1, TestValueFor("ios_test.AdColonyCacheIDs.pool1_videos")},
                                           {pool2, TestValueFor("ios_test.AdColonyCacheIDs.pool2_videos")}}));
    EXPECT_EQ(ios.ChartboostCacheIDs(), slotIds({pool1, pool2, home}));
    EXPECT_EQ(ios.InmobiCacheIDs().size(), 3u);
    // at() throws when the slot is missing, so an absent entry fails the test rather than being
    // added as an empty one.
    EXPECT_EQ(ios.MobVistaCacheIDs().at(pool2), TestValueFor("ios_test.MobVistaCacheIDs.pool2_videos"));
    EXPECT_TRUE(ios.FacebookCacheIDs().empty());

    AdConstantsKindle_TEST kindle;
    EXPECT_EQ(kindle.ChartboostCacheIDs(), slotIds({pool1, pool2, home}));
    // The braced list keeps its maps in an array that lives as long as the loop, so the references
    // stay valid even if the getters return temporaries.
    for (const Map& other :
         {kindle.AdColonyCacheIDs(), kindle.TapJoyCacheIDs(), kindle.InmobiCacheIDs(), kindle.VungleCacheIDs(),
          kindle.SupersonicCacheIDs(), kindle.FacebookCacheIDs(), kindle.MobVistaCacheIDs()})
        EXPECT_TRUE(other.empty());
    EXPECT_TRUE(kindle.SuperAwesomeCacheIDs().empty());
}

TEST_F(AdConstantsTest, AFaultyConfigurationIsReportedOnceByKeyAndItsValuesAreNotUsed) {
    const std::string secret = "0123456789abcdef01234567"; // a Vungle id's form
    BuildConfiguration config = BuildConfiguration::Get();
    // Six entries: a good Vungle id; a Chartboost id spoilt by a trailing x, with blanks around
    // the entry; a value its table does not use; a misspelt table name; a bare value without '=';
    // and a second Vungle id, which must not replace the first.
    config.adNetworkConstants = "android.VungleAppId=" + secret + "; android.ChartboostAppId=" + secret +
                                "x ;android_restricted.TapJoyAppId=" + TestValueFor("android.TapJoyAppId") +
                                ";andriod.VungleAppId=" + secret + ";" + secret +
                                ";android.VungleAppId=" + TestValueFor("android.VungleAppId");
    BuildConfiguration::Replace(config);
    // The tables are built twice, yet the list below holds each message once: a second reading of
    // the same configuration must not report again.
    for (int i = 0; i < 2; ++i) {
        AdConstantsAndroid android;
        EXPECT_EQ(android.VungleAppId(), secret);
        EXPECT_EQ(android.ChartboostAppId(), "");
        AdConstantsAndroidRestricted restricted;
        EXPECT_EQ(restricted.TapJoyAppId(), "");
    }
    std::vector<std::string> messages;
    for (const engine::LogEntry& entry : log->Entries()) {
        EXPECT_EQ(entry.type, engine::LogType::Error);
        // Messages name the key and never the value, so that no id or key of a network ends up in
        // a log. This is also why the entry without '=' is reported without its text.
        EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
        // Drops the log prefix: the search for the closing bracket starts at position 12, and 2
        // more skips the bracket and the blank after it.
        messages.push_back(entry.message.substr(entry.message.find("] ", 12) + 2));
    }
    // Compared as a list, so the messages must also come in the order of the entries.
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "Ad network constants: android.ChartboostAppId does not have the network's form; it is left out",
                  "Ad network constants: android_restricted.TapJoyAppId is not used by its table; it is left out",
                  "Ad network constants: 'andriod.VungleAppId' is no value of any table; it is left out",
                  "Ad network constants: an entry without '=' is left out",
                  "Ad network constants: android.VungleAppId is given twice; the first value is used",
              }));
}

} // namespace
