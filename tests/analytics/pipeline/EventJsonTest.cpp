/*
 * Checks the JSON text that analytics events turn into: key order, nulls, length limits, times,
 * ids and session numbers. The event classes take their user, version, session and clock values
 * from static provider functions, which the fixture fills with fixed answers. A test builds an
 * event, turns it into text and compares either the whole text, with its random ids masked by
 * WithoutIds, or a fragment of it. The providers are shared by the whole process, so TearDown has
 * to empty them again. The last test uses no fixture and looks at the cache of class descriptions
 * instead.
 */
#include "analytics/pipeline/AnalyticsEvent.h"
#include "analytics/pipeline/AnalyticsManager.h"
#include "analytics/pipeline/GenericEvents.h"
#include "analytics/pipeline/integration/OrvaneEvents.h"

#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "engine/native/SystemInfo.h"
#include "engine/rendering/Screen.h"
#include "foundation/logging/native/Locale.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/reflection/JsonClassInfo.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace VARNOK::Components::Analytics;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using VARNOK::Components::Analytics::Integration::CloudSaveEvent;
using VARNOK::Components::Analytics::Integration::DataCompleteness;
using VARNOK::Components::Analytics::Integration::InGameCurrencyType;
using VARNOK::Components::Analytics::Integration::JoinedSampleEvent;
using VARNOK::Components::Analytics::Integration::JoinedSampleSource;
using VARNOK::Components::Analytics::Integration::OfferInitiatedEvent;
using VARNOK::Components::Analytics::Integration::OrvaneIngameCurrencyPurchaseEvent;
using VARNOK::Components::Analytics::Integration::OrvaneItemAddedEvent;
using VARNOK::Components::Analytics::Integration::OrvaneRealCurrencyPurchaseEvent;
using VARNOK::Components::Analytics::Integration::OrvaneSessionStartedEvent;
using VARNOK::Components::Analytics::Integration::PlayerDiedEvent;
using VARNOK::Components::Analytics::Integration::UnsampledIngameCurrencyPurchasesEvent;
using VARNOK::Components::Json::SizeLimitException;
using GenericDeviceInfoEvent = VARNOK::Components::Analytics::DeviceInfoEvent;
namespace Integration = VARNOK::Components::Analytics::Integration;

// True for a version-4 GUID in lower-case text form.
bool IsRandomGuidText(std::string_view text) {
    // The text form has 32 hexadecimal digits and four hyphens, 36 characters. Checking the length
    // first also keeps the fixed indices 14 and 19 below in range.
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The hyphens split the digits into groups of 8-4-4-4-12, which puts them at 8, 13, 18 and
        // 23. Upper-case digits fail the other branch.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    // The digit at 14 is the GUID's version. The one at 19 holds the variant in its top two bits,
    // binary 10, which leaves 8, 9, a or b.
    return text[14] == '4' && std::string_view("89ab").find(text[19]) != std::string_view::npos;
}

// Event ids are random: the text with each one replaced by <id>, after checking its
// form (an id of another form stays as it is, so the comparison shows it).
std::string WithoutIds(const std::string& json) {
    // The key starts with its own quote and ends with the value's, so "uid", "item_id" and
    // "device_id" do not match, and neither does an id that is null.
    static constexpr std::string_view kKey = "\"id\":\"";
    std::string out;
    size_t from = 0;
    for (size_t at = json.find(kKey); at != std::string::npos; at = json.find(kKey, from)) {
        const size_t value = at + kKey.size();
        out.append(json, from, value - from);
        // Moving on before the check does two things: an id that fails it is copied along with the
        // next piece, and the next search starts past this key, so the loop cannot find the same
        // one twice.
        from = value;
        // 36 characters and a closing quote make 37. The bound keeps json[value + 36] inside the
        // text, and the quote refuses a longer id whose first 36 characters have the right form.
        if (value + 37 <= json.size() && json[value + 36] == '"' &&
            IsRandomGuidText(std::string_view(json).substr(value, 36))) {
            out += "<id>";
            from = value + 36;
        }
    }
    // Copies what follows the last key, or the whole text when no key was found.
    out.append(json, from, std::string::npos);
    return out;
}

// The providers an integration installs, with fixed answers: the device started at
// midnight and has been up 7 ms.
class EventJsonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AnalyticsManager::ResetClockForTests();
        // The lambda captures the fixture and reads ticks when it is called, so a test changes the
        // uptime by assigning the member. The same holds for userId and version below.
        engine::SystemInfo::SetTickCountSource([this] { return ticks; });
        AnalyticsEvent::GetDeviceStartupTime = [] { return DateTime(2019, 3, 7, 0, 0, 0, 0, DateTimeKind::Utc); };
        AnalyticsEvent::GetUserID = [this] { return userId; };
        AnalyticsEvent::GetGameVersion = [this] { return version; };
        AnalyticsEvent::GetSamplingKey = [] { return 0.25f; };
        BaseSessionEvent::GetSessionID = [] { return 3; };
        BaseSessionEvent::GetSessionDelta = [] { return 1200; };
        // Counts up before it answers: from 4, the first event that asks gets 5. A test can
        // therefore tell that no number was taken by finding eventNumber still at 4.
        BaseSessionEvent::GetIncrementedSessionEventNumber = [this] { return ++eventNumber; };
        // Differs from the 3 of GetSessionID on purpose of the comparison: a session start must
        // show 4, other session events 3.
        SessionStartedEvent::GetIncrementedSessionID = [] { return 4; };
        VARNOK::Components::Native::Locale::RegisterSimulatedNativeClass();
        engine::Application::SetSystemLanguage(engine::SystemLanguage::German);
        engine::SystemInfo::SetGraphicsDeviceName("Adreno (TM) 540");
        engine::SystemInfo::SetDeviceUniqueIdentifier("device-7");
        engine::SystemInfo::SetProcessorCount(8);
        engine::SystemInfo::SetProcessorFrequency(2400);
        engine::SystemInfo::SetSystemMemorySize(3712);
        engine::Application::SetPersistentDataPath(folder.path().string());
        DeviceUtility::SetSimulatedDevice(true);
        // Comes after the simulated values above, so whatever it reads from them is already the
        // fixed answer and not a default.
        DeviceUtility::Init();
    }
    void TearDown() override {
        // Several providers capture this fixture. Left in place they would point at a destroyed
        // object, and a later test without its own providers would call into it.
        AnalyticsEvent::GetDeviceStartupTime = {};
        AnalyticsEvent::GetUserID = {};
        AnalyticsEvent::GetGameVersion = {};
        AnalyticsEvent::GetSamplingKey = {};
        BaseSessionEvent::GetSessionID = {};
        BaseSessionEvent::GetSessionDelta = {};
        BaseSessionEvent::GetIncrementedSessionEventNumber = {};
        SessionStartedEvent::GetIncrementedSessionID = {};
        // SetUp does not install this one. The cloud save test sets it halfway through, and
        // emptying it here keeps that answer out of other tests.
        CloudSaveEvent::GetUserID = {};
        DeviceUtility::ResetForTests();
        engine::NativeBridge::ResetForTests();
        engine::SystemInfo::ResetForTests();
        engine::Screen::ResetForTests();
        ::DeviceInfo::ResetForTests();
        AnalyticsManager::ResetClockForTests();
        EngineTest::TearDown();
    }

    // The four fields that open the event object in the full comparisons. It holds the masked
    // <id>, so it matches only text that has gone through WithoutIds. The time is midnight plus
    // the 7 ms of ticks.
    static constexpr const char* kCommon =
        R"("uid":"00000000-0000-f000-0000-000000000000","id":"<id>","client_version":"5.12.0",)"
        R"("created_at":"2019-03-07T00:00:00.007Z")";

    uint32_t ticks = 7;
    std::string userId = AnalyticsManager::DefaultUserID;
    std::string version = "5.12.0";
    int32_t eventNumber = 4;
    TempFolder folder;
    engine::ScopedLogCapture log;
};

// The comparison covers the whole text, so a moved, added or missing key fails it. The event
// number is 5 because this is the first event to ask for one.
TEST_F(EventJsonTest, TheWrappedTextOfAForegroundEventHasItsKeysInFieldOrder) {
    EXPECT_EQ(WithoutIds(ToTransferJson(AppEntersForegroundEvent())),
              std::string(R"({"name":"app_enters_foreground","event":{)") + kCommon +
                  R"(,"session_no":3,"session_delta":1200,"event_no":5}})");
}

// Here session_no comes from GetIncrementedSessionID, and the keys session_delta and event_no are
// absent rather than null or zero.
TEST_F(EventJsonTest, ASessionStartHasNoEventNumber) {
    OrvaneSessionStartedEvent started;
    started.HighScore = 5722;
    started.CoinBalance = 581;
    started.KeyBalance = 2;
    EXPECT_EQ(WithoutIds(ToTransferJson(started)),
              std::string(R"({"name":"session_started","event":{)") + kCommon +
                  R"(,"session_no":4,"highscore":5722,"coin_balance":581,"key_balance":2}})");
    // -1 stands for "no event number" on the object itself, though the text shows no such key.
    EXPECT_EQ(started.SessionEventId(), -1);
    EXPECT_EQ(started.SessionId(), 4);
    EXPECT_EQ(eventNumber, 4) << "a session start takes no event number";
}

TEST_F(EventJsonTest, EventTimesAreUtcTextsOfTheDevicesStartPlusItsUptime) {
    // The second case is one hour plus 61,042 ms, so 01:01:01.042. The third is 30 days and 999
    // ms, 2,592,000,999 in all: that fits an unsigned 32-bit count but not a signed one, so it
    // also shows that a long uptime does not turn negative.
    const std::pair<uint32_t, const char*> cases[] = {
        {7, "2019-03-07T00:00:00.007Z"},
        {3600000 + 61042, "2019-03-07T01:01:01.042Z"},
        {86400000u * 30 + 999, "2019-04-06T00:00:00.999Z"},
    };
    for (const auto& [uptime, text] : cases) {
        // Resetting for each case keeps clock state from the previous uptime out of the next
        // reading.
        AnalyticsManager::ResetClockForTests();
        ticks = uptime;
        EXPECT_EQ(AppEntersForegroundEvent().EventTime(), text);
    }
    // Single-digit parts are padded: month, day, hour, minute and second to two digits,
    // milliseconds to three, so 42 becomes 042.
    EXPECT_EQ(AnalyticsEvent::GetTimeText(DateTime(2019, 3, 7, 8, 5, 9, 42, DateTimeKind::Utc)),
              "2019-03-07T08:05:09.042Z");
}

TEST_F(EventJsonTest, TextsAreCutAtTheirLimitsExceptWhereTheLimitRefusesTheEvent) {
    // 36 characters: whole; 40: cut to 36, with the library's error.
    userId = "0123456789abcdef0123456789abcdef0123";
    EXPECT_NE(ToTransferJson(AppEntersForegroundEvent()).find(R"("uid":"0123456789abcdef0123456789abcdef0123",)"),
              std::string::npos);
    // Checked before the longer id is tried, since the captured log keeps its lines and the
    // message would then be there either way.
    EXPECT_FALSE(log->Contains("Truncating"));
    userId += "4567";
    EXPECT_NE(ToTransferJson(AppEntersForegroundEvent()).find(R"("uid":"0123456789abcdef0123456789abcdef0123",)"),
              std::string::npos);
    EXPECT_TRUE(log->Contains("Json - Truncating field value due to limit (36)"));

    // The client version is twelve at most, or no event is written at all.
    version = "1.234.5678.9";
    EXPECT_NO_THROW(ToTransferJson(AppEntersForegroundEvent()));
    // Thirteen characters, one more than the text above. Unlike the user id, this field throws
    // instead of being cut.
    version = "1.234.5678.90";
    EXPECT_THROW(ToTransferJson(AppEntersForegroundEvent()), SizeLimitException);

    // Back to a version within its limit, or the item events below would throw for the version and
    // say nothing about the item id.
    version = "5.12.0";
    engine::SystemInfo::SetOperatingSystem("Android OS 8.1.0 / API-27 (OPM1.171019.011/4448085)");
    GenericDeviceInfoEvent device;
    // The platform text is cut after 36 characters, in the middle of the build name, and the event
    // is still written.
    EXPECT_NE(ToEventJson(device).find(R"("platform":"Android OS 8.1.0 / API-27 (OPM1.1710",)"), std::string::npos)
        << ToEventJson(device);

    // An item id of 64 characters goes, of 65 refuses the event.
    const std::string id64(64, 'i');
    OrvaneItemAddedEvent item(Info::ObtainableItemSource::Award, -1, std::nullopt, id64,
                              InAppItemModel::ItemType::Coins, 581, 100);
    EXPECT_NE(ToTransferJson(item).find(R"("item_id":")" + id64 + "\""), std::string::npos);
    // Four event classes carry an item id, and each has to refuse 65 characters by itself. The
    // trace names the kind in a failure message, since the loop shares one test.
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        const std::string id65(65, 'i');
        if (kind == 0) {
            EXPECT_THROW(ToTransferJson(OrvaneItemAddedEvent(Info::ObtainableItemSource::Award, -1, std::nullopt, id65,
                                                             InAppItemModel::ItemType::Coins, 581, 100)),
                         SizeLimitException);
        } else if (kind == 1) {
            EXPECT_THROW(ToTransferJson(OrvaneRealCurrencyPurchaseEvent(id65, InAppItemModel::ItemType::Coins, 1, "",
                                                                        std::nullopt, "google", 0.99f)),
                         SizeLimitException);
        } else if (kind == 2) {
            EXPECT_THROW(
                ToTransferJson(OfferInitiatedEvent(1, "bundle", "Starter", 1, id65, InAppItemModel::ItemType::Bundle)),
                SizeLimitException);
        } else {
            EXPECT_THROW(ToTransferJson(UnsampledIngameCurrencyPurchasesEvent(id65, 2)), SizeLimitException);
        }
    }
}

TEST_F(EventJsonTest, APurchaseOutsideARunHasANullGameNumber) {
    // The empty optional is the game number. It is written as null with its key kept, so the key
    // order is the same inside and outside a run.
    OrvaneIngameCurrencyPurchaseEvent outside("hoverboard", InAppItemModel::ItemType::Hoverboards, 77,
                                              "FrontScreen,Store", std::nullopt, InGameCurrencyType::Coins, -300, 281);
    EXPECT_EQ(WithoutIds(ToTransferJson(outside)),
              std::string(R"({"name":"ingame_currency_purchase","event":{)") + kCommon +
                  R"(,"session_no":3,"session_delta":1200,"event_no":5,"purchase_no":77,)"
                  R"("menus_before":"FrontScreen,Store","game_no":null,"item_id":"hoverboard","item_type":9,)"
                  R"("currency_type":"coins","currency_delta":-300,"currency_balance_after":281}})");
    OrvaneIngameCurrencyPurchaseEvent inRun("hoverboard", InAppItemModel::ItemType::Hoverboards, 78, "", 2,
                                            InGameCurrencyType::Keys, -1, 4);
    EXPECT_NE(ToTransferJson(inRun).find(R"("game_no":2,)"), std::string::npos);
    EXPECT_NE(ToTransferJson(inRun).find(R"("currency_type":"keys")"), std::string::npos);
}

TEST_F(EventJsonTest, ADeathCarriesTheRunsPlaceWithNullNeighboursAtTheTrackEnds) {
    // ChunkPrev is deliberately the one place field left unset: it must appear as null between
    // chunk and chunk_next, not vanish.
    PlayerDiedEvent died;
    died.GameID = 1;
    died.RunTime = 42;
    died.DeathCause = "CriticalHit";
    died.LastObstacle = "TrainFront";
    died.Speed = 23;
    died.Chunk = "harbour_straight_03";
    died.ChunkNext = "harbour_bridge_01";
    died.PositionInChunk = 118;
    died.Lane = "Middle";
    died.MaxFrameTime2s = 17;
    EXPECT_EQ(
        WithoutIds(ToTransferJson(died)),
        std::string(R"({"name":"player_died","event":{)") + kCommon +
            R"(,"session_no":3,"session_delta":1200,"event_no":5,"game_no":1,"run_time":42,)"
            R"("death_cause":"CriticalHit","last_obstacle":"TrainFront","speed":23,"chunk":"harbour_straight_03",)"
            R"("chunk_prev":null,"chunk_next":"harbour_bridge_01","position_in_chunk":118,"lane":"Middle",)"
            R"("max_frame_time_2s":17}})");
    // The vendor is cut to ten characters, google_pla, without refusing the event. A price of 2.5
    // has an exact binary form, so its text has no rounding digits.
    OrvaneRealCurrencyPurchaseEvent bought("coinstier1", InAppItemModel::ItemType::Coins, 9, "Store", std::nullopt,
                                           "google_play_store", 2.5f);
    EXPECT_NE(ToTransferJson(bought).find(R"("vendor":"google_pla","price":2.5})"), std::string::npos)
        << ToTransferJson(bought);
}

// "undefined" has nine letters and loses its last one; the other three names fit. The cut also
// logs the limit, with the full value on the next line.
TEST_F(EventJsonTest, TheCompletenessOfAggregatedDataIsItsLowerCaseNameCutToEight) {
    const std::pair<DataCompleteness, const char*> cases[] = {
        {DataCompleteness::Undefined, "undefine"},
        {DataCompleteness::Full, "full"},
        {DataCompleteness::Partial, "partial"},
        {DataCompleteness::None, "none"},
    };
    for (const auto& [completeness, text] : cases) {
        JoinedSampleEvent joined(JoinedSampleSource::SampleThreshold, -1, completeness, 3, 5, 2, 9, 581, 1200, 0, 0,
                                 5722);
        EXPECT_NE(ToTransferJson(joined).find(std::string(R"("aggregated_data_completeness":")") + text + "\""),
                  std::string::npos)
            << text;
    }
    EXPECT_TRUE(log->Contains("Json - Truncating field value due to limit (8)\nundefined"));
}

// GetDeviceInfoJson works without asking the session providers: the texts they would supply are
// null and the session numbers 0, although SetUp has installed them.
TEST_F(EventJsonTest, ADeviceEventWithoutSessionValuesHasNullsButItsDevice) {
    engine::SystemInfo::SetDeviceModel("Pixel 3");
    engine::Screen::SetResolution(1080, 2160);
    // The fraction is dropped, not rounded: 443.8 must show as 443.
    engine::Screen::SetDpi(443.8f);
    // The default is an optional value. It can be dereferenced here because SetUp gave the device
    // an identifier; with an empty one the field is null, as the end of this test shows.
    const std::string deviceId = *BaseSessionEvent::GetDeviceIDDefault();
    EXPECT_EQ(deviceId.size(), 44u);
    EXPECT_EQ(
        GenericDeviceInfoEvent::GetDeviceInfoJson(),
        R"({"uid":null,"id":null,"client_version":null,"created_at":null,"session_no":0,"session_delta":0,)"
        R"("event_no":0,"platform":"Android OS 8.1.0 / API-27 (OPM1.1710","device":"Pixel 3","device_id":")" +
            deviceId +
            R"(","os_language":"deu","screen_height":2160,"screen_width":1080,"screen_ppi":443,"gpu":"adreno540",)"
            R"("cpu_threads":8,"cpu_frequency":2400,"system_memory":3712})");
    EXPECT_EQ(eventNumber, 4) << "no event number taken";

    // No identifier: a null device id.
    engine::SystemInfo::SetDeviceUniqueIdentifier("");
    EXPECT_NE(GenericDeviceInfoEvent::GetDeviceInfoJson().find(R"("device_id":null)"), std::string::npos);
}

TEST_F(EventJsonTest, GraphicsDeviceNamesAreTrimmed) {
    // Names are lower-cased and lose "(TM)", spaces, hyphens and parentheses. "((TM)TM)" shows
    // that the mark is taken out in one pass: that leaves "(TM)", whose parentheses then go,
    // giving "tm" and not an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"Adreno (TM) 540", "adreno540"},
        {"Mali-G72 MP3", "malig72mp3"},
        {"PowerVR Rogue GE8320", "powervrroguege8320"},
        {"((TM)TM)", "tm"},
        {"", ""},
    };
    for (const auto& [reported, trimmed] : cases) {
        engine::SystemInfo::SetGraphicsDeviceName(reported);
        EXPECT_EQ(GenericDeviceInfoEvent::GetTrimmedGPUName(), trimmed) << reported;
    }
}

TEST_F(EventJsonTest, TheGamesDeviceEventAddsItsOwnFields) {
    engine::SystemInfo::SetOperatingSystem("Android OS 9");
    // Built as a normal session event, so it takes event number 5, unlike the generic device text
    // above.
    const std::string json = WithoutIds(ToTransferJson(Integration::DeviceInfoEvent()));
    EXPECT_NE(
        json.find(R"("event_no":5,"platform":"Android OS 9","platform_config":"android","device":"Headless Runner",)"),
        std::string::npos)
        << json;
    // The fragments stop at the keys gpu_score and online_settings_locale, so the values of these
    // two are not pinned here.
    EXPECT_NE(json.find(R"("os_language":"deu","performance_level":0,"screen_height":1920,"screen_width":1080,)"
                        R"("screen_ppi":420,"gpu":"adreno540","gpu_score":)"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("cpu_threads":8,"cpu_frequency":2400,"system_memory":3712,"online_settings_locale":)"),
              std::string::npos)
        << json;
}

TEST_F(EventJsonTest, ACloudSaveEventIsSentUnderItsOwnUserId) {
    // The general AnalyticsEvent::GetUserID is installed, yet uid is null: this event asks its own
    // provider and does not fall back to the general one.
    EXPECT_NE(ToTransferJson(CloudSaveEvent(2, "target-account")).find(R"("event":{"uid":null,)"), std::string::npos);
    CloudSaveEvent::GetUserID = [] { return std::string("cloud-account"); };
    const std::string json = ToTransferJson(CloudSaveEvent(2, "target-account"));
    EXPECT_NE(json.find(R"("event":{"uid":"cloud-account",)"), std::string::npos);
    EXPECT_NE(json.find(R"("action_type":2,"target_uid":"target-account"}})"), std::string::npos) << json;
    // 37 characters in target_uid refuse the event, whereas a uid that is too long is merely cut
    // to 36.
    EXPECT_THROW(ToTransferJson(CloudSaveEvent(2, std::string(37, 't'))), SizeLimitException);
}

TEST_F(EventJsonTest, EventsBuiltBackToBackHaveConsecutiveNumbersAndDifferentIds) {
    AppLeavesForegroundEvent first;
    AppLeavesForegroundEvent second;
    // The numbers follow the order of construction, here 5 and 6.
    EXPECT_EQ(first.SessionEventId() + 1, second.SessionEventId());
    EXPECT_NE(first.EventId(), second.EventId());
    OrvaneItemAddedEvent a(Info::ObtainableItemSource::Award, -1, "Tier 1", "coins", InAppItemModel::ItemType::Coins,
                           10, 10);
    OrvaneItemAddedEvent b(Info::ObtainableItemSource::Award, -1, "Tier 1", "coins", InAppItemModel::ItemType::Coins,
                           20, 10);
    // Two awards of the same item still get separate instance ids, so they can be told apart.
    EXPECT_NE(a.InstanceId, b.InstanceId);
    EXPECT_EQ(first.ToString(), "AppLeavesForegroundEvent for user 00000000-0000-f000-0000-000000000000");
}

TEST_F(EventJsonTest, ALeaveOfAnEarlierRunCarriesItsOwnTimeAndDelta) {
    // This time lies before the simulated device start, so it cannot have come from start plus
    // uptime. Time and delta are the caller's, while the session id still comes from its provider.
    AppLeavesForegroundEvent late(DateTime(2019, 3, 6, 23, 59, 58, 500, DateTimeKind::Utc), 777);
    EXPECT_EQ(late.EventTime(), "2019-03-06T23:59:58.500Z");
    EXPECT_EQ(late.SessionDelta(), 777);
    EXPECT_EQ(late.SessionId(), 3);
}

TEST_F(EventJsonTest, AnEventWithoutItsProvidersThrows) {
    BaseSessionEvent::GetSessionID = {};
    // The constructor itself calls the provider, and calling an empty std::function throws, so the
    // failure comes before there is an event to write.
    EXPECT_THROW(AppEntersForegroundEvent(), std::bad_function_call);
}

// The pipeline's start describes the posted event classes and their wrappers, so the
// first post of a type does not walk its fields.
TEST(EventJsonTypes, ThePreparationDescribesEachPostedClassAndItsWrapper) {
    using VARNOK::Components::Json::JsonClassInfo;
    namespace integration = VARNOK::Components::Analytics::Integration;
    // The cache outlives a single test, and earlier tests in this process may have filled it.
    // Without the discard the first loop could fail depending on test order.
    JsonClassInfo::DiscardClassInfoCache();
    const storage::TypeDescriptor* types[] = {
        &storage::TypeOf<integration::OrvaneSessionStartedEvent>(),
        &storage::TypeOf<TransferEvent<integration::OrvaneSessionStartedEvent>>(),
        &storage::TypeOf<integration::RunSummaryEvent>(),
        &storage::TypeOf<TransferEvent<integration::RunSummaryEvent>>(),
        &storage::TypeOf<integration::OrvaneItemAddedEvent>(),
        &storage::TypeOf<TransferEvent<integration::OrvaneRealCurrencyPurchaseEvent>>(),
        &storage::TypeOf<TransferEvent<integration::UnsampledIngameCurrencyPurchasesEvent>>(),
    };
    // Confirms the starting state, so that the second loop proves the preparation did the work.
    // ASSERT stops the test here, as the later result would mean nothing.
    for (const storage::TypeDescriptor* type : types)
        ASSERT_FALSE(JsonClassInfo::IsClassInfoCached(type)) << type->fullName;
    integration::PrepareEventJsonTypes();
    for (const storage::TypeDescriptor* type : types)
        EXPECT_TRUE(JsonClassInfo::IsClassInfoCached(type)) << type->fullName;
}

} // namespace
