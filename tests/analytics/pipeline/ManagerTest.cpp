/*
 * Drives an AnalyticsManager frame by frame against an endpoint that holds each upload until the
 * test answers it. Posted events go into a log in a temporary folder; a flush takes a chunk from
 * there, packs it and hands it to the endpoint, and the answer decides how the flush ends. The
 * session functions, the user id and the clock are reached through static members, so the fixture
 * sets or resets them around each test. The tests for the uptime clock feed it tick counts of
 * their own.
 */
#include "analytics/pipeline/AnalyticsManager.h"

#include "analytics/pipeline/GZip.h"
#include "analytics/pipeline/GenericEvents.h"
#include "engine/loop/Debug.h"
#include "engine/native/SystemInfo.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "storage/json/JsonExceptions.h"
#include "support/FileTestSupport.h"
#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VARNOK::Components::Analytics;
using Response = ProcessAnalyticsEventsResponse;

class RunnerHost final : public ICoroutineHandler {
public:
    void StartCoroutine(engine::Routine routine) override {
        Tessal::Common::Utility::CoroutineUtil::StartCoroutine(std::move(routine));
    }
};

// Keeps every upload until the test answers it.
class HeldEndpoint final : public IPostAnalytics {
public:
    void PostAnalyticsEvents(std::vector<uint8_t> bytes, int32_t length, std::string md5,
                             Finished onFinished) override {
        // Unpacked on arrival, so the tests compare plain JSON; the length and digest stay as the
        // manager stated them.
        const auto text = VARNOK::Components::Compression::GZip::DecompressBytes(bytes);
        posted.emplace_back(text.begin(), text.end());
        lengths.push_back(length);
        digests.push_back(std::move(md5));
        waiting.push_back(std::move(onFinished));
    }
    const std::string& BaseURL() const override { return base; }
    void SetBaseURL(std::string value) override { base = std::move(value); }
    // Answers the oldest upload still waiting. A failed assertion leaves this helper only, and the
    // test itself runs on.
    void Answer(Response response) {
        ASSERT_FALSE(waiting.empty());
        // Taken out of the queue before it runs, so a callback that posts the next chunk finds
        // this one already gone.
        Finished finished = std::move(waiting.front());
        waiting.pop_front();
        finished(response);
    }

    std::string base;
    std::vector<std::string> posted;
    std::vector<int32_t> lengths;
    std::vector<std::string> digests;
    std::deque<Finished> waiting;
};

class ManagerTest : public ThreadedEngineTest {
protected:
    void SetUp() override {
        ThreadedEngineTest::SetUp();
        AnalyticsManager::ResetClockForTests();
        eventLog = std::make_unique<PersistentAnalyticsEventLog>(folder.path().string(), 512, 2048);
        manager = std::make_unique<AnalyticsManager>(&endpoint, *eventLog, host);
        // Fixed session values keep the events alike from run to run. These are static, so
        // TearDown has to empty them again.
        BaseSessionEvent::GetSessionID = [] { return 1; };
        BaseSessionEvent::GetSessionDelta = [] { return 0; };
        BaseSessionEvent::GetIncrementedSessionEventNumber = [] { return 1; };
    }
    void TearDown() override {
        // The manager was built on the log, so it has to go first.
        manager.reset();
        eventLog.reset();
        BaseSessionEvent::GetSessionID = {};
        BaseSessionEvent::GetSessionDelta = {};
        BaseSessionEvent::GetIncrementedSessionEventNumber = {};
        engine::SystemInfo::ResetForTests();
        AnalyticsManager::ResetClockForTests();
        ThreadedEngineTest::TearDown();
    }
    // Steps frames until the endpoint holds `count` uploads.
    void UntilPosted(size_t count) {
        // Counts all uploads since posted was last cleared, not those since this call.
        ASSERT_TRUE(FramesUntil([&] { return endpoint.posted.size() >= count; })) << endpoint.posted.size();
    }
    void UntilFlushEnds() {
        ASSERT_TRUE(FramesUntil([&] { return !manager->InFlush(); }));
    }

    // Declared ahead of the log, so the folder outlives it even if TearDown is cut short.
    TempFolder folder;
    RunnerHost host;
    HeldEndpoint endpoint;
    std::unique_ptr<PersistentAnalyticsEventLog> eventLog;
    std::unique_ptr<AnalyticsManager> manager;
    engine::ScopedLogCapture capture;
};

TEST_F(ManagerTest, AFlushWaitsForARealUserIdAndTheSameIdChangesNothing) {
    manager->PostEvent(std::string_view(R"({"name":"x"})"));
    manager->Flush();
    // The flush is put off, not dropped: setting a real id below starts it without another Flush
    // call.
    EXPECT_FALSE(manager->InFlush());
    // The id held already is no new user: the flush still waits.
    manager->SetUserID(AnalyticsManager::DefaultUserID);
    EXPECT_FALSE(manager->HasValidUserID());
    EXPECT_FALSE(manager->InFlush());
    manager->SetUserID("user-1");
    EXPECT_TRUE(manager->HasValidUserID());
    EXPECT_TRUE(manager->InFlush()) << "the delayed flush starts at once";
    UntilPosted(1);
    EXPECT_EQ(endpoint.posted[0], R"([{"name":"x"}])");
    // The uncompressed length: twelve characters for the event and two for the brackets around it.
    EXPECT_EQ(endpoint.lengths[0], 14);
    EXPECT_EQ(endpoint.digests[0], PersistentAnalyticsEventLog::GetMD5Hash(
                                       std::vector<uint8_t>(endpoint.posted[0].begin(), endpoint.posted[0].end())));
    // A flush while one runs does nothing.
    manager->Flush();
    Frames(3);
    EXPECT_EQ(endpoint.posted.size(), 1u);
    endpoint.Answer(Response::AcceptedByServer);
    UntilFlushEnds();
    EXPECT_EQ(endpoint.posted.size(), 1u);
}

TEST_F(ManagerTest, ErrorsAndNoAnswerEndTheFlushWithTheChunkKept) {
    manager->SetUserID("user-1");
    for (Response answer : {Response::RequestError, Response::None}) {
        SCOPED_TRACE(static_cast<int>(answer));
        // Without this, UntilPosted(1) would be satisfied in the second round by the upload of the
        // first.
        endpoint.posted.clear();
        manager->PostEvent(std::string_view(R"({"name":"x"})"));
        manager->Flush();
        UntilPosted(1);
        endpoint.Answer(answer);
        // The flush ends within the answer itself, with no frame in between.
        EXPECT_FALSE(manager->InFlush());
        EXPECT_EQ(manager->LastFlushServerResponse(), answer);
        // Gives a second try the frames to show up: these two answers, unlike BackendUnavailable,
        // must not lead to one.
        Frames(3);
        EXPECT_EQ(endpoint.posted.size(), 1u);
        // Still one in the second round, although another event was posted after the first chunk
        // was kept.
        EXPECT_EQ(eventLog->ChunkCount(), 1);
    }
}

TEST_F(ManagerTest, AnEmptyLogEndsTheFlushWithoutAnUpload) {
    manager->SetUserID("user-1");
    manager->Flush();
    // The flush may take some frames to learn that the log has nothing, so its end is awaited, not
    // expected at once.
    UntilFlushEnds();
    EXPECT_TRUE(endpoint.posted.empty());
}

TEST_F(ManagerTest, WithoutAnEndpointAFlushOnlyComplains) {
    manager->SetEndpoint(nullptr);
    // A valid id is set first, so that the missing endpoint is what stops the flush and not the
    // wait for a user.
    manager->SetUserID("user-1");
    manager->Flush();
    EXPECT_FALSE(manager->InFlush());
    EXPECT_TRUE(capture->Contains("AnalyticsManager: Tried to Flush, but Endpoint == null"));
}

TEST_F(ManagerTest, PostedEventsAreAnnouncedAndOnesThatCannotBeWrittenAreNotKept) {
    std::vector<std::string> announced;
    Connection listening =
        manager->OnEventPosted.Subscribe([&](const std::string& text) { announced.push_back(text); });
    manager->SetGameVersion("5.12.0");
    manager->SetUserID("user-1");
    manager->PostEvent(AppEntersForegroundEvent());
    ASSERT_EQ(announced.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(announced[0].rfind(R"({"name":"app_enters_foreground","event":{"uid":"user-1",)", 0), 0u);
    EXPECT_NE(announced[0].find(R"("client_version":"5.12.0")"), std::string::npos);

    // The longer version text takes the event over a size limit: 6 characters pass, 14 do not.
    manager->SetGameVersion("5.12.0-beta.17");
    EXPECT_THROW(manager->PostEvent(AppEntersForegroundEvent()), VARNOK::Components::Json::SizeLimitException);
    // Still one, so the event that threw was not announced.
    EXPECT_EQ(announced.size(), 1u);
    auto request = eventLog->GetNextChunkForServerAsync();
    ASSERT_TRUE(WaitUntil([&] { return request->IsReady.load(); }));
    ASSERT_TRUE(request->Result);
    // The announced event plus its two brackets fill the whole chunk, which shows that the refused
    // event left no bytes behind.
    EXPECT_EQ(request->ChunkLength, static_cast<int32_t>(announced[0].size() + 2));
}

TEST_F(ManagerTest, ChangingTheUserIsRefusedWhileTheLogHoldsData) {
    manager->PostEvent(std::string_view(R"({"name":"x"})"));
    // ChangeUserID throws where SetUserID would go through: events already logged were written
    // under the old user.
    EXPECT_THROW(manager->ChangeUserID("user-2"), std::logic_error);
    EXPECT_FALSE(manager->HasValidUserID());
    // The log is shut down before its data is wiped; with nothing left in it the change is
    // accepted.
    eventLog->Shutdown();
    eventLog->Wipe();
    manager->ChangeUserID("user-2");
    EXPECT_EQ(manager->GetUserID(), "user-2");
}

TEST_F(ManagerTest, TheUptimeClockGoesOnAcrossTheWrapOfTheTickCount) {
    uint32_t ticks = UINT32_MAX - 5; // six below 2^32
    // Reads the local by reference, so each assignment to ticks moves the device's clock.
    engine::SystemInfo::SetTickCountSource([&ticks] { return ticks; });
    AnalyticsManager::ResetClockForTests();
    const int64_t before = AnalyticsManager::GetMsTicksSinceDeviceStartup();
    ticks = 5;
    const int64_t after = AnalyticsManager::GetMsTicksSinceDeviceStartup();
    EXPECT_EQ(before, 4294967290);
    EXPECT_EQ(after - before, 10);
    ticks = 25;
    EXPECT_EQ(AnalyticsManager::GetMsTicksSinceDeviceStartup() - before, 30);
}

TEST_F(ManagerTest, EventTimesCountFromTheDevicesStartAsTheManagerSawIt) {
    uint32_t ticks = 60000;
    engine::SystemInfo::SetTickCountSource([&ticks] { return ticks; });
    AnalyticsManager::ResetClockForTests();
    // The fixture's manager was built before this tick source was set, so a second one is needed
    // to take its start time from it.
    AnalyticsManager second(&endpoint, *eventLog, host);
    EXPECT_EQ(second.GetDeviceStartupTime(), DateTime::UtcNow().AddMilliseconds(-60000));
    ticks = 61500;
    // A later change of the wall clock does not move event times.
    clock.SetUtcTicks(clock.UtcTicks() + TimeSpan::FromHours(5).Ticks());
    // The start time stays as taken at construction, so the event lies 61500 ms after it and the
    // five hours do not show.
    EXPECT_EQ(AnalyticsEvent::GetEventTime(), second.GetDeviceStartupTime().AddMilliseconds(61500));
}

TEST_F(ManagerTest, ProvidersFailOnceTheirManagerIsGoneAndLateAnswersAreIgnored) {
    manager->SetUserID("user-1");
    manager->PostEvent(std::string_view(R"({"name":"x"})"));
    manager->Flush();
    UntilPosted(1);
    // The endpoint still holds the callback of the upload here, so it must cope with a manager
    // that no longer exists.
    manager.reset();
    EXPECT_NO_THROW(endpoint.Answer(Response::AcceptedByServer));
    EXPECT_THROW(AnalyticsEvent::GetUserID(), std::logic_error);
}

} // namespace
