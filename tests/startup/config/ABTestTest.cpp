/*
 * Checks how a player is sorted into A/B tests, from the sample computed out of a seed and a test
 * identifier up to the tags and reports that follow from joining. Most tests go through the
 * fixture: Start caches a set of legacy settings, resets ABTestManager and initializes it, and the
 * test then asks the manager for state, payload and tag. Two tests build a single ABTest from the
 * test data and call Update themselves, to see the segment index or the effect of a version. The
 * player's seed, sampling key, install date and joined tags live in the save classes, so they
 * outlast a Start and must be set before it.
 */
#include "startup/config/ABTest.h"

#include "startup/RemoteConfigTestSupport.h"
#include "startup/config/ABTestManager.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AnalyticsSave.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using ABTest::ABTestData;
using ABTest::ABTestManager;
using Entries = std::vector<std::pair<std::string, std::string>>;

// The player seed 12345 puts this player at 67.257416 in "storepricetier".
class ABTestTest : public RemoteConfigTest {
protected:
    // Fixes the player that the expected values depend on. The sampling key 0.5 decides the range
    // rows in the exclusion test, the install date its date rows, and the empty tag data makes the
    // first joined tag count as new. The subscription is made here, ahead of Start, so that tags
    // joined during Initialize are recorded.
    void SetUp() override {
        RemoteConfigTest::SetUp();
        AnalyticsSave::SetAbTestPlayerSeed("12345");
        AnalyticsSave::SetAnalyticsSamplingKey(0.5f);
        AnalyticsSave::SetAbTestTagData("");
        UserSave::SetFirstInstallDate(::DateTime(2026, 1, 1));
        tagAdded = ABTestManager::onTagAdded.Subscribe(
            [this](std::string tag, int32_t segment) { added.emplace_back(std::move(tag), segment); });
    }
    void TearDown() override {
        // The handler captures this, so the connection is given up before the base fixture is torn
        // down.
        tagAdded = {};
        RemoteConfigTest::TearDown();
    }
    // Legacy settings of the store price test; later entries override earlier ones.
    static Entries PriceTier(Entries extra = {}) {
        // With these bounds the segments run 0 to 33, 33 to 66 and 66 to 100. The sample 67.257416
        // lies in the last one, so the unchanged settings give segment 2 and payload "C".
        Entries entries = {{"abtest_storepricetier_version", "1"},
                           {"abtest_storepricetier_active", "true"},
                           {"abtest_storepricetier_segment_offset", "0;33;66"},
                           {"abtest_storepricetier_segment_size", "33;33;34"},
                           {"abtest_storepricetier_segment_payload", "A;B;C"}};
        for (auto& [key, value] : extra) {
            bool replaced = false;
            // An override replaces the value in place, so a key stays unique in the list. A key
            // without a base entry, such as an excluded_tags setting or one of another test, is
            // appended below.
            for (auto& entry : entries)
                if (entry.first == key) entry.second = value, replaced = true;
            if (!replaced) entries.emplace_back(key, value);
        }
        return entries;
    }
    // The settings must be cached before Initialize, which evaluates the tests against them. The
    // reset in between drops the manager's state, so one test can call Start repeatedly with
    // different settings. Saved tags are not cleared here; a test that needs a clean list sets it
    // first.
    void Start(const Entries& entries) {
        CacheLegacySettings(entries);
        ABTestManager::ResetForTests();
        ABTestManager::Initialize();
    }
    // Nine significant digits are enough for a float to survive the trip through text unchanged.
    // With fewer, a bound built from the sample could land beside it and the border case would no
    // longer test equality.
    static std::string Exactly(float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", value);
        return text;
    }

    // Declared ahead of the connection, so it is destroyed after it and the handler has no dead
    // vector to write to.
    std::vector<std::pair<std::string, int32_t>> added;
    engine::Connection tagAdded;
};

TEST(ABTestSample, ThePlayerSeedAndIdentifierFixTheSample) {
    // The same seed gives unrelated samples for different identifiers, so a player's place in one
    // test says nothing about the next. These constants pin the computation: changing it would
    // move existing players to other segments.
    EXPECT_FLOAT_EQ(ABTest::ABTest::ComputeSample("12345", "storepricetier"), 67.257416f);
    EXPECT_FLOAT_EQ(ABTest::ABTest::ComputeSample("12345", "infiniterevive"), 94.09936f);
    // Exact equality here, not the tolerance used above: repeated calls have to give the identical
    // float.
    EXPECT_EQ(ABTest::ABTest::ComputeSample("12345", "storepricetier"),
              ABTest::ABTest::ComputeSample("12345", "storepricetier"));
    // The seeds include zero and the largest unsigned 32-bit value. Both ends of the range 0 to
    // 100 are accepted as samples.
    for (const char* seed : {"0", "1", "4294967295", "987654321"}) {
        const float sample = ABTest::ABTest::ComputeSample(seed, "welcomepacksticker");
        EXPECT_GE(sample, 0.0f) << seed;
        EXPECT_LE(sample, 100.0f) << seed;
    }
}

TEST_F(ABTestTest, ThePlayerJoinsTheSegmentHoldingTheSample) {
    Start(PriceTier());
    EXPECT_TRUE(ABTestManager::IsActive(ABTestData::ABTEST_STORE_PRICE_TIER));
    EXPECT_EQ(ABTestManager::GetPayloadString(ABTestData::ABTEST_STORE_PRICE_TIER), "C");
    EXPECT_EQ(ABTestManager::GetTag(ABTestData::ABTEST_STORE_PRICE_TIER), "storepricetier");
    // A test without settings is inactive but still answers with its default payload, "D_3" here
    // and the number 8 below. An unknown identifier is answered with false and an empty tag.
    EXPECT_FALSE(ABTestManager::IsActive(ABTestData::ABTEST_INFINITE_REVIVE));
    EXPECT_EQ(ABTestManager::GetPayloadString(ABTestData::ABTEST_INFINITE_REVIVE), "D_3");
    EXPECT_EQ(ABTestManager::GetPayloadInt(ABTestData::ABTEST_SLOWER_REVIVE_TIMER), 8);
    EXPECT_FALSE(ABTestManager::IsActive("unknown"));
    EXPECT_EQ(ABTestManager::GetTag("unknown"), "");
}

TEST_F(ABTestTest, SegmentBoundsAreStrict) {
    const std::string at = Exactly(ABTest::ABTest::ComputeSample("12345", "storepricetier"));
    struct Case {
        std::string offsets, sizes, payloads;
        bool active;
        // Separate from active because a segment can be found without the test running: in the
        // third row 60 to 100 holds the sample and gives index 2, but only two payloads exist. An
        // index of -1 means no segment was found.
        int32_t segment;
    };
    const Case cases[] = {
        {"0;" + at, at + ";50", "A;B", false, -1}, // the sample on both borders
        {"0;60", "60;10", "A;B", true, 1},
        {"0;10;60", "10;50;40", "A;B", false, 2}, // no payload for segment 2
        {"0;10", "10;10", "A;B", false, -1},      // in no segment
        {"0;x", "10;10", "A;B", false, -1},       // unreadable offsets
        {"", "", "", false, -1},
    };
    for (const Case& c : cases) {
        CacheLegacySettings(PriceTier({{"abtest_storepricetier_segment_offset", c.offsets},
                                       {"abtest_storepricetier_segment_size", c.sizes},
                                       {"abtest_storepricetier_segment_payload", c.payloads}}));
        // Index 2 has to be the entry of the store price test, since the cached keys carry that
        // identifier. Reordering the test data would break this lookup.
        ABTest::ABTest test(ABTestData::testData()[2]);
        test.Update({});
        EXPECT_EQ(test.isActive(), c.active) << c.offsets;
        EXPECT_EQ(test.segmentIndex(), c.segment) << c.offsets;
    }
}

TEST_F(ABTestTest, OnlyAChangedVersionReEvaluates) {
    CacheLegacySettings(PriceTier());
    ABTest::ABTest test(ABTestData::testData()[2]);
    test.Update({});
    ASSERT_EQ(test.payload(), "C");
    // The payload of the player's segment changes while the version stays "1", so Update keeps the
    // earlier result. Players therefore keep their payload until the version is changed too.
    CacheLegacySettings(PriceTier({{"abtest_storepricetier_segment_payload", "A;B;Z"}}));
    test.Update({});
    EXPECT_EQ(test.payload(), "C") << "same version";
    // With version "2" everything is read again: segment 2 now yields "Z", and the default payload
    // override arrives in the same update.
    CacheLegacySettings(PriceTier({{"abtest_storepricetier_segment_payload", "A;B;Z"},
                                   {"abtest_storepricetier_version", "2"},
                                   {"abtest_storepricetier_default_payload_override", "B"}}));
    test.Update({});
    EXPECT_EQ(test.payload(), "Z");
    EXPECT_EQ(test.defaultPayload(), "B");
}

// Each row adds settings to a price test the player would otherwise join, so an inactive result
// comes from the added setting. Unreadable or incomplete limits (a bad date, a single number, an
// empty tag piece) are ignored and do not exclude anyone.
TEST_F(ABTestTest, ExclusionsKeepThePlayerOut) {
    struct Case {
        Entries settings;
        std::string tags;
        bool active;
        const char* why;
    };
    const Case cases[] = {
        {{{"abtest_storepricetier_min_install_datetime", "2030-01-01"}}, "", false, "installed before the minimum"},
        {{{"abtest_storepricetier_max_install_datetime", "2020-01-01 00:00:00"}},
         "",
         false,
         "installed after the maximum"},
        {{{"abtest_storepricetier_min_install_datetime", "not a date"}}, "", true, "an unreadable date is no bound"},
        {{{"abtest_storepricetier_excluded_tags", "twokeys; other"}}, "other", false, "a joined tag, trimmed"},
        {{{"abtest_storepricetier_excluded_tags", "twokeys"}}, "other", true, "no joined tag"},
        {{{"abtest_storepricetier_excluded_tags", "twokeys;"}}, "", true, "an empty piece excludes nobody"},
        {{{"abtest_storepricetier_exclude_analytics_sampling_key_range", "0.4-0.6"}},
         "",
         false,
         "key in the excluded range"},
        {{{"abtest_storepricetier_include_analytics_sampling_key_range", "0.6-1"}},
         "",
         false,
         "key outside the included"},
        {{{"abtest_storepricetier_include_analytics_sampling_key_range", "0.4"}}, "", true, "one number is no range"},
        {{{"abtest_storepricetier_active", "false"}}, "", false, "switched off"},
    };
    for (const Case& c : cases) {
        // Replaces the saved tags for each row. A row that joins stores "storepricetier", which
        // would otherwise be carried into the following rows.
        AnalyticsSave::SetAbTestTagData(c.tags);
        Start(PriceTier(c.settings));
        EXPECT_EQ(ABTestManager::IsActive(ABTestData::ABTEST_STORE_PRICE_TIER), c.active) << c.why;
    }
}

// The table marks out the accepted sampling keys: 0 is refused, 0.05 is accepted, 0.07 and 0.1 are
// refused, and 0.1001 and 1 are accepted. So 0.1 itself still belongs to the refused stretch,
// while 0.05 does not.
TEST_F(ABTestTest, OutsideDebugBuildsOnlyTheTestsSamplingKeysJoin) {
    Globals::DEBUG = false;
    struct Case {
        float key;
        bool active;
    };
    const Case cases[] = {{0.07f, false}, {0.1f, false}, {0.0f, false}, {0.05f, true}, {0.1001f, true}, {1.0f, true}};
    for (const Case& c : cases) {
        AnalyticsSave::SetAnalyticsSamplingKey(c.key);
        Start(PriceTier());
        EXPECT_EQ(ABTestManager::IsActive(ABTestData::ABTEST_STORE_PRICE_TIER), c.active) << c.key;
    }
    // The key 0.07, refused above, now joins because the debug flag bypasses the range check. The
    // second Start turns the check back on through a setting, and the same key is refused again.
    Globals::DEBUG = true;
    AnalyticsSave::SetAnalyticsSamplingKey(0.07f);
    Start(PriceTier());
    EXPECT_TRUE(ABTestManager::IsActive(ABTestData::ABTEST_STORE_PRICE_TIER)) << "debug builds skip the check";
    Start(PriceTier({{"abtest_storepricetier_debug_enable_analytics_sampling_key_range", "true"}}));
    EXPECT_FALSE(ABTestManager::IsActive(ABTestData::ABTEST_STORE_PRICE_TIER)) << "unless the setting asks for it";
}

TEST_F(ABTestTest, JoinedTagsAreStoredAndAnnouncedOnce) {
    Start(PriceTier());
    EXPECT_EQ(AnalyticsSave::abTestTagData(), "storepricetier");
    ASSERT_EQ(added.size(), 1u);
    // The event carries the tag together with the segment index, which is 2 for this player.
    EXPECT_EQ(added[0], std::make_pair(std::string("storepricetier"), 2));
    // The refresh makes the manager build its tests anew. The saved tag is already there, so no
    // second announcement follows and the tag list holds no duplicate.
    AppRefresh::hasRefreshed.Invoke(RefreshType::UI | RefreshType::Data);
    EXPECT_EQ(added.size(), 1u) << "rebuilt after a data refresh, the tag is known";
    EXPECT_EQ(ABTestManager::tags(), std::vector<std::string>{"storepricetier"});

    // A later test of the same pass sees the tag an earlier one added.
    Start(PriceTier({{"abtest_welcomepacksticker_version", "1"},
                     {"abtest_welcomepacksticker_active", "true"},
                     {"abtest_welcomepacksticker_segment_offset", "-1"},
                     {"abtest_welcomepacksticker_segment_size", "102"},
                     {"abtest_welcomepacksticker_segment_payload", "C"},
                     {"abtest_welcomepacksticker_tag", " sticker "},
                     {"abtest_welcomepacksticker_excluded_tags", "storepricetier"}}));
    EXPECT_FALSE(ABTestManager::IsActive(ABTestData::ABTEST_WELCOME_PACK_STICKER));
    // Clears the stored tag, and the price test is switched off below, so "sticker" ends up as the
    // sole saved tag. The offset -1 with size 102 spans -1 to 101, which strictly contains every
    // sample from 0 to 100. The tag is trimmed before it is stored.
    AnalyticsSave::SetAbTestTagData("");
    Start(PriceTier({{"abtest_storepricetier_active", "false"},
                     {"abtest_welcomepacksticker_version", "1"},
                     {"abtest_welcomepacksticker_active", "true"},
                     {"abtest_welcomepacksticker_segment_offset", "-1"},
                     {"abtest_welcomepacksticker_segment_size", "102"},
                     {"abtest_welcomepacksticker_segment_payload", "C"},
                     {"abtest_welcomepacksticker_tag", " sticker "}}));
    EXPECT_EQ(ABTestManager::GetTag(ABTestData::ABTEST_WELCOME_PACK_STICKER), "sticker");
    EXPECT_EQ(AnalyticsSave::abTestTagData(), "sticker");
}

TEST_F(ABTestTest, TheDailyReportGoesOutOncePerUtcDay) {
    // The sample document of the fake-settings switch runs the price test.
    Globals::DEBUG_USE_FAKE_ONLINE_SETTINGS = true;
    // The manager is initialized and the handler subscribed before the download starts, since the
    // report is raised as a result of the finished download.
    ABTestManager::Initialize();
    std::vector<std::string> reported;
    engine::Connection onReport = ABTestManager::onRegisterDailyReport.Subscribe(
        [&](std::string identifier, std::string payload) { reported.push_back(identifier + "=" + payload); });
    Info::OnlineSettings::instance().DownloadNow();
    ASSERT_TRUE(FramesUntil([] { return !Info::OnlineSettings::instance().isDownloading(); }));
    EXPECT_EQ(reported, std::vector<std::string>{"storepricetier=C"});
    const auto report = events.Named("A/B test daily report");
    ASSERT_EQ(report.size(), 1u);
    // The event joins payload and tag with an underscore, while the callback above receives the
    // identifier and the payload separately. Tag and identifier have the same text in this test.
    EXPECT_EQ(report[0].parameters.at("Payload"), "C_storepricetier");
    EXPECT_EQ(report[0].parameters.at("Tag"), "storepricetier");

    // One hour later must still be the same UTC day, so the clock may not start within the last
    // hour of a day. Adding 24 hours after that lands on the following day, and the next download
    // reports again.
    clock.Advance(3600);
    Info::OnlineSettings::instance().DownloadNow();
    ASSERT_TRUE(FramesUntil([] { return !Info::OnlineSettings::instance().isDownloading(); }));
    EXPECT_EQ(reported.size(), 1u) << "same UTC day";

    clock.Advance(24 * 3600);
    Info::OnlineSettings::instance().DownloadNow();
    ASSERT_TRUE(FramesUntil([] { return !Info::OnlineSettings::instance().isDownloading(); }));
    EXPECT_EQ(reported.size(), 2u) << "the next UTC day";
}

// The forced payload "A" wins over the "C" that the sample selects. Removing it restores "C" at
// once, without another Start.
TEST_F(ABTestTest, ADebugPayloadForcesTheTestUntilRemoved) {
    Start(PriceTier());
    ABTestManager::EnableDebugPayload(ABTestData::ABTEST_STORE_PRICE_TIER, "A");
    EXPECT_TRUE(ABTestManager::HasDebugPayload(ABTestData::ABTEST_STORE_PRICE_TIER));
    EXPECT_EQ(ABTestManager::GetPayloadString(ABTestData::ABTEST_STORE_PRICE_TIER), "A");
    ABTestManager::DisableDebugPayload(ABTestData::ABTEST_STORE_PRICE_TIER);
    EXPECT_FALSE(ABTestManager::HasDebugPayload(ABTestData::ABTEST_STORE_PRICE_TIER));
    EXPECT_EQ(ABTestManager::GetPayloadString(ABTestData::ABTEST_STORE_PRICE_TIER), "C");
}

TEST_F(ABTestTest, PageVisitsAreReportedOnceAndReset) {
    // With nothing counted no event is sent. The same holds for the second of the two calls
    // further down, because sending resets the counters; hence a single event in total.
    ABTestManager::SendPageCountFlurry();
    EXPECT_TRUE(events.Named("A/B Screen Opened").empty());
    ABTestManager::CountPages("StoreScreen");
    ABTestManager::CountPages("StoreScreen");
    ABTestManager::CountPages("FrontScreen");
    ABTestManager::SendPageCountFlurry();
    ABTestManager::SendPageCountFlurry();
    const auto sent = events.Named("A/B Screen Opened");
    ASSERT_EQ(sent.size(), 1u);
    // Counters are sent as text, and those without visits are included as "0". The FrontScreen
    // visit shows up in none of the four checked here.
    EXPECT_EQ(sent[0].parameters.at("store_visits"), "2");
    EXPECT_EQ(sent[0].parameters.at("earn_coins_visits"), "0");
    EXPECT_EQ(sent[0].parameters.at("boosts_visits"), "0");
    EXPECT_EQ(sent[0].parameters.at("quick_store_visits"), "0");
}

} // namespace
