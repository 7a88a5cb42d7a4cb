/*
 * Drives an EventRemoteLogger against a loopback HTTPS server and compares what is left in its
 * data folder with what the server was sent. A test either logs events and lets a pause save them,
 * or writes session files straight into the folder, and then sends. The server's handler runs on
 * another thread, so it shares its data with the test under one mutex, and a condition variable
 * lets a test keep a post open. Session times follow the test clock, while the handler moves the
 * network clock to make a post seem slow.
 */
#include "backend/services/EventRemoteLogger.h"

#include "backend/services/TessalWebClient.h"
#include "engine/resources/DeviceFlush.h"
#include "engine/web/WebRequest.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "startup/records/Globals.h"
#include "storage/files/FileUtil.h"
#include "storage/json/tree/JsonDict.h"
#include "storage/json/tree/JsonList.h"
#include "support/HttpTestServer.h"
#include "support/WebClientTestSupport.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

using Tessal::Common::Backend::EventRemoteLogger;
using Tessal::Common::Backend::TessalWebClient;
using Tessal::Common::HTTP::Uri;
using Tessal::Common::Utility::FileUtil;
using Tessal::Common::Utility::TimeUtility;
using VARNOK::Components::Json::JsonDict;

// The log service on a loopback HTTPS server. A posted body's "DeviceId" names the
// file it came from; `statuses` answers per file (200 by default), `retryAfter`
// adds that header, `delaySeconds` is the real time the first post takes (on the
// network clock), `holdFirst` keeps the first post waiting until released.
class EventRemoteLoggerTest : public WebClientTest {
protected:
    void SetUp() override {
        WebClientTest::SetUp();
        TessalWebClient::InitWithClientInfo("orvane_skarrows", "5.12.0", "android", "Pixel 7", "android", "13.0", "DE",
                                            "de", 1);
        // The lock is held for the whole reply, so the answer tables and the list of posts are
        // used in one step; only the wait below gives it up.
        server.server().Post("/log/api/v2/log", [this](const httplib::Request& request, httplib::Response& res) {
            std::unique_lock lock(mutex);
            auto body = JsonDict::Deserialize(request.body);
            const std::string file = body ? body->GetString("DeviceId").value_or("?") : "?";
            // Recorded before the reply is chosen, so refused posts are listed too. A size of 1
            // marks the first post since the list was last cleared.
            posted.push_back(file);
            version = request.get_header_value("Tessal-App-Version");
            const bool first = posted.size() == 1;
            // Real time passes while the post hangs: the network clock says so.
            if (first && holdFirst) {
                held = true;
                network.Advance(1);
                changed.notify_all();
                // The wait frees the mutex, so the test can still read the list meanwhile. The
                // predicate makes a release that came before the wait count as well.
                changed.wait(lock, [this] { return released; });
            }
            if (first && delaySeconds > 0) network.Advance(delaySeconds);
            auto status = statuses.find(file);
            res.status = status == statuses.end() ? 200 : status->second;
            if (retryAfter.count(file)) res.set_header("Retry-After", "30");
            res.set_content("{}", "application/json");
        });
        server.Start();
        // The server's certificate comes from the test's own authority, so its root has to be
        // installed before the first post.
        engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
        logger.SetDataFolderForTests((folder.path() / "event_logs").string());
        // The 120 is the pause limit in seconds: a pause that long or longer ends the session.
        logger.SetServiceInfo(Uri(server.Url("/log/", "localhost")), 120);
        logger.allowSending = true;
        logger.allowSaving = true;
    }
    // A held post has to be released first, or the worker could not end and the wait below would
    // run out. The server stops only after that wait, so no upload loses its server halfway.
    void TearDown() override {
        Release();
        ThreadedEngineTest::WaitUntil([&] { return !logger.isSending(); });
        engine::WebRequests::CloseIdleConnections();
        server.Stop();
        engine::WebRequest::SetTrustedRootCertificates("");
        WebClientTest::TearDown();
    }

    std::filesystem::path Folder() const { return folder.path() / "event_logs"; }
    // A session file saved `age` before the test clock's start, tagged with `tag`.
    std::string Write(const std::string& tag, TimeSpan age, storage::Guid session = {}) {
        // The file is named by its stop time, which equals the start time here. Two calls with the
        // same age would therefore get the same name, so a test gives each file its own age.
        EventRemoteLogger::Session s;
        s.SessionId = session;
        s.DeviceId = tag;
        s.StartTimeStamp = ::DateTime::UtcNow() - age;
        s.StopTimeStamp = s.StartTimeStamp;
        const std::string json = EventRemoteLogger::ToJson(s);
        const std::string name = TimeUtility::ToSortableNumber(s.StopTimeStamp);
        std::filesystem::create_directories(Folder());
        // Save is the counterpart of the Load with which the saving test reads the logger's own
        // file. Files meant to be damaged or foreign are written with WriteAllBytes instead.
        FileUtil::Save((Folder() / name).string(), std::vector<uint8_t>(json.begin(), json.end()));
        names[tag] = name;
        return name;
    }
    // Ask only for tags that were passed to Write. An unknown tag gets an empty name, and the
    // answer would then be about the folder itself.
    bool Exists(const std::string& tag) { return std::filesystem::exists(Folder() / names[tag]); }
    // Counts regular files of any name, foreign ones included. The folder must exist, since
    // directory_iterator throws otherwise.
    size_t FileCount() {
        size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            n += entry.is_regular_file() ? 1 : 0;
        return n;
    }
    // Returns a copy, so the caller can compare it while the handler goes on adding posts.
    std::vector<std::string> Posted() {
        std::lock_guard lock(mutex);
        return posted;
    }
    // The flag changes under the lock, so the handler cannot miss it between testing its predicate
    // and falling asleep. TearDown calls this whether or not a post is held.
    void Release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
    // Files written with the same n belong to one session, which is how the cleaning test groups
    // them.
    static storage::Guid Id(uint8_t n) {
        storage::Guid id;
        id.bytes[0] = n;
        return id;
    }
    // Sends and waits, without stepping frames, until the worker has ended.
    void SendAndFinish() {
        // With a wait of 0 Send returns at once and the upload runs on, so the waiting is done
        // here. A failed ASSERT leaves only this helper, not the calling test.
        logger.Send(0, 0);
        ASSERT_TRUE(WaitUntil([&] { return !logger.isSending(); }));
    }

    TempFolder folder;
    testcerts::Authority authority;
    // Built from authority, which therefore has to be declared before it.
    HttpTestServer server{authority};
    EventRemoteLogger logger;
    std::map<std::string, std::string> names;
    // The handler holds this while it uses the members below. A test sets delaySeconds and
    // holdFirst before its first Send.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> posted;
    std::map<std::string, int> statuses;
    std::set<std::string> retryAfter;
    std::string version;
    double delaySeconds = 0;
    bool holdFirst = false;
    // Set by the handler once the first post hangs; released is the test's answer that lets it go
    // on.
    bool held = false;
    bool released = false;
};

TEST_F(EventRemoteLoggerTest, APauseShorterThanTheLimitContinuesTheSession) {
    struct Case {
        double pausedSeconds;
        bool sameSession;
    };
    // The limit itself already ends the session: 119 seconds keep the id and start time, while 120
    // and 600 seconds give new ones.
    for (const Case& c : {Case{119, true}, Case{120, false}, Case{600, false}}) {
        SCOPED_TRACE(c.pausedSeconds);
        EventRemoteLogger session;
        session.SetDataFolderForTests((folder.path() / "sessions").string());
        session.SetServiceInfo(Uri(server.Url("/log/")), 120);
        session.isPartOfSample = true;
        session.CheckSessionRemoval();
        const storage::Guid first = session.session()->SessionId;
        const ::DateTime started = session.session()->StartTimeStamp;
        session.LogEvent("run", nullptr);
        session.OnPause();
        clock.Advance(c.pausedSeconds);
        session.OnResume();
        ASSERT_TRUE(session.session());
        EXPECT_EQ(session.session()->SessionId == first, c.sameSession);
        EXPECT_EQ(session.session()->StartTimeStamp == started, c.sameSession);
        // The pause had set a stop time. Resuming puts it back to MinValue for a continued session
        // as well as for a new one.
        EXPECT_EQ(session.session()->StopTimeStamp, ::DateTime::MinValue());
        // The pause has already emptied the event list, so even a continued session starts with
        // none.
        EXPECT_TRUE(session.session()->Events.empty());
        session.OnQuit();
    }
}

TEST_F(EventRemoteLoggerTest, SavingWritesTheSessionUnderItsStopTimeAndEmptiesIt) {
    logger.isPartOfSample = true;
    logger.CheckSessionRemoval();
    auto stats = std::make_shared<JsonDict>();
    stats->Set("coins", 12);
    logger.LogEvent("run_end", stats);
    // A nameless event is refused with an exception, and run_end is still the first event in the
    // saved file.
    EXPECT_THROW(logger.LogEvent("", nullptr), std::exception);
    // LogEvent keeps events in memory. The pause stamps the stop time and hands the session to a
    // worker, so the folder may be read only after WaitForWrites.
    logger.OnPause();
    logger.WaitForWrites(); // written by a worker
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        files.push_back(entry.path().filename().string());
    ASSERT_EQ(files.size(), 1u);
    // The test clock stands still, so the current time is still the stop time the name was made
    // from.
    EXPECT_EQ(files[0], TimeUtility::ToSortableNumber(::DateTime::UtcNow()));
    const std::vector<uint8_t> bytes = FileUtil::Load((Folder() / files[0]).string());
    auto json = JsonDict::Deserialize(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(json);
    EXPECT_EQ(json->GetString("StopTimeStamp"), "2026-01-01T00:00:00Z");
    EXPECT_EQ(json->GetList("Events")->GetDict(0)->GetString("Name"), "run_end");
    EXPECT_EQ(json->GetList("Events")->GetDict(0)->GetDict("Stats")->GetInt("coins", 0), 12);
    // The default of -1 tells a missing value from the stored 0.
    EXPECT_EQ(json->GetInt("Aborted", -1), 0);
    EXPECT_TRUE(logger.session()->Events.empty());

    logger.allowSaving = false;
    // A second later the file would get a new name. Without this step an unwanted save would
    // replace the first file and the count would stay at 1.
    clock.Advance(1);
    logger.LogEvent("lost", nullptr);
    logger.OnPause();
    EXPECT_EQ(FileCount(), 1u) << "without saving the events are dropped";
    EXPECT_TRUE(logger.session()->Events.empty());
    logger.OnQuit();
}

// The pause's save is written by a worker: nothing is flushed on the frame thread, and
// an upload asked for right after the save lists the file once it is written.
TEST_F(EventRemoteLoggerTest, APausesSaveFlushesNothingOnTheFrameThreadAndIsUploadedAfterItsWrite) {
    engine::MarkFrameThread();
    logger.isPartOfSample = true;
    logger.CheckSessionRemoval();
    logger.LogEvent("run_end", nullptr);
    // The counters are running totals, so the test compares them with their values from just
    // before the pause.
    const engine::DeviceFlushCount before = engine::DeviceFlushesSoFar();
    logger.OnPause();
    // Nothing waits for the write here, so the upload itself has to come after it; otherwise the
    // file would not be listed and nothing would be posted.
    SendAndFinish();
    logger.WaitForWrites();
    EXPECT_EQ(engine::DeviceFlushesSoFar().onFrameThread, before.onFrameThread);
    EXPECT_GT(engine::DeviceFlushesSoFar().all, before.all) << "flushed, by the worker";
    EXPECT_EQ(Posted().size(), 1u) << "the saved session, sent once";
    EXPECT_EQ(FileCount(), 0u) << "and deleted once accepted";
    logger.OnQuit();
}

// A write cut by a kill leaves "<name>.tmp" in the folder (a link, too, when one was
// planted there): the next launch's logger removes them before it writes, and keeps
// every other file.
TEST_F(EventRemoteLoggerTest, TemporaryFilesLeftByAKillAreRemovedWhenTheFolderIsFirstUsed) {
    const std::string kept = Write("kept", TimeSpan::FromHours(1));
    FileUtil::WriteAllBytes((Folder() / (kept + ".tmp")).string(), std::vector<uint8_t>{'{'});
    const std::filesystem::path outside = folder.path() / "outside";
    FileUtil::WriteAllBytes(outside.string(), std::vector<uint8_t>{'x'});
    std::filesystem::create_symlink(outside, Folder() / "20260101000000000.tmp");
    FileUtil::WriteAllBytes((Folder() / "notes.txt").string(), std::vector<uint8_t>{'h', 'i'});
    // A second logger plays the next launch. Setting its folder is enough to remove the leftovers;
    // it neither saves nor sends.
    EventRemoteLogger next;
    next.SetDataFolderForTests(Folder().string());
    // symlink_status looks at the link itself. A plain exists follows links and would report a
    // dangling one as gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Folder() / (kept + ".tmp"))));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Folder() / "20260101000000000.tmp")));
    EXPECT_TRUE(std::filesystem::exists(outside)) << "a link's target is not touched";
    EXPECT_TRUE(Exists("kept"));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "notes.txt"));
}

TEST_F(EventRemoteLoggerTest, EachRepliesStatusDecidesItsFileAndWhetherTheUploadGoesOn) {
    struct Case {
        const char* name;
        int status;
        bool retryAfterHeader;
        // Whether "first" is still in the folder after the upload.
        bool fileKept;
        // Whether the worker went on to "second", which is then accepted and deleted.
        bool nextPosted;
    };
    // Three outcomes: 200, 400, 404, 501 and 505 delete the file and go on; 408, 411, 416, 500,
    // 504 and a plain 503 keep it and stop; a 503 with Retry-After keeps it but still goes on to
    // the next file.
    const std::vector<Case> cases = {
        {"accepted", 200, false, false, true},         {"refused for good", 404, false, false, true},
        {"bad request", 400, false, false, true},      {"time-out", 408, false, true, false},
        {"length required", 411, false, true, false},  {"unavailable, retry later", 503, true, true, true},
        {"unavailable", 503, false, true, false},      {"server error", 500, false, true, false},
        {"not implemented", 501, false, false, true},  {"version not supported", 505, false, false, true},
        {"gateway time-out", 504, false, true, false}, {"range not satisfiable", 416, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file kept by the previous case would otherwise be posted again in this one.
        std::filesystem::remove_all(Folder());
        {
            std::lock_guard lock(mutex);
            posted.clear();
            statuses = {{"first", c.status}};
            retryAfter.clear();
            if (c.retryAfterHeader) retryAfter.insert("first");
        }
        // The older file is posted first, so the one with the chosen status comes before the one
        // that shows whether the upload went on.
        Write("first", TimeSpan::FromHours(2));
        Write("second", TimeSpan::FromHours(1));
        SendAndFinish();
        EXPECT_EQ(Exists("first"), c.fileKept);
        std::vector<std::string> sent = Posted();
        ASSERT_GE(sent.size(), 1u);
        EXPECT_EQ(sent[0], "first");
        EXPECT_EQ(sent.size() == 2, c.nextPosted);
        // Only "first" has a status of its own, so "second" gets 200 and is gone exactly when it
        // was posted.
        EXPECT_EQ(Exists("second"), !c.nextPosted);
    }
    EXPECT_EQ(version, std::string("5.12.0") + (Globals::DEBUG ? ".0" : "")) << "debug builds mark their version";
}

TEST_F(EventRemoteLoggerTest, NoReplyKeepsEveryFileAndStops) {
    Write("first", TimeSpan::FromHours(2));
    Write("second", TimeSpan::FromHours(1));
    // Stopped before the send, so the worker finds no one to answer it. Without a status no file
    // may be deleted.
    server.Stop();
    SendAndFinish();
    EXPECT_TRUE(Exists("first"));
    EXPECT_TRUE(Exists("second"));
}

TEST_F(EventRemoteLoggerTest, UnreadableFilesGoAndForeignFilesStay) {
    Write("good", TimeSpan::FromHours(1));
    // The name has the form of a session file but the content does not, so it is removed, while
    // notes.txt is left alone. Being older than "good", it also shows that an unreadable file does
    // not end the upload.
    const std::string damaged = TimeUtility::ToSortableNumber(::DateTime::UtcNow() - TimeSpan::FromHours(3));
    FileUtil::WriteAllBytes((Folder() / damaged).string(), std::vector<uint8_t>{1, 2, 3});
    FileUtil::WriteAllBytes((Folder() / "notes.txt").string(), std::vector<uint8_t>{'h', 'i'});
    SendAndFinish();
    EXPECT_FALSE(std::filesystem::exists(Folder() / damaged));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "notes.txt"));
    EXPECT_EQ(Posted(), std::vector<std::string>{"good"});
}

TEST_F(EventRemoteLoggerTest, CleaningKeepsTheNewest25FilesBySessionAndDropsExpiredSessions) {
    // The ages run from 100 to 91 hours for s0, 80 to 71 for s1 and 60 to 51 for s2. The newest 25
    // of these 30 would cut through s0, and a session is not split, so all ten of its files go.
    for (int s = 0; s < 3; ++s)
        for (int f = 0; f < 10; ++f)
            Write("s" + std::to_string(s) + "f" + std::to_string(f), TimeSpan::FromHours(100 - s * 20 - f), Id(s + 1));
    Write("expired", TimeSpan::FromDays(29), Id(9));
    // At 48 hours this is the newest file of all, so only its session's 29-day-old file can be the
    // reason for its removal.
    Write("expired-later", TimeSpan::FromDays(2), Id(9));
    FileUtil::WriteAllBytes((Folder() / "notes.txt").string(), std::vector<uint8_t>{'h', 'i'});
    logger.CleanFolder();
    for (int f = 0; f < 10; ++f) {
        EXPECT_FALSE(Exists("s0f" + std::to_string(f)));
        EXPECT_TRUE(Exists("s1f" + std::to_string(f)));
        EXPECT_TRUE(Exists("s2f" + std::to_string(f)));
    }
    EXPECT_FALSE(Exists("expired"));
    EXPECT_FALSE(Exists("expired-later")) << "the later files of an expired session go too";
    // Ten files each of s1 and s2, plus notes.txt.
    EXPECT_EQ(FileCount(), 21u);
}

TEST_F(EventRemoteLoggerTest, APausedSendStartsNoPostWithLessThanTheWindowLeft) {
    delaySeconds = 1.5;
    Write("first", TimeSpan::FromHours(2));
    Write("second", TimeSpan::FromHours(1));
    const double start = Tessal::Common::HTTP::NetworkClock::Seconds();
    // The first post starts with 3 seconds left and takes 1.5. The remaining 1.5 are less than the
    // window of 2, so the second post is not started and Send returns early.
    logger.Send(3, 2);
    EXPECT_DOUBLE_EQ(Tessal::Common::HTTP::NetworkClock::Seconds() - start, 1.5) << "only the first post's time";
    EXPECT_FALSE(logger.isSending());
    EXPECT_EQ(Posted(), std::vector<std::string>{"first"});
    EXPECT_FALSE(Exists("first"));
    EXPECT_TRUE(Exists("second"));
}

// A caller that stops waiting cancels its own upload: the worker finishes the post
// it is in, stops before the next one, and only then is the logger free again, so a
// second Send meanwhile cannot start a worker that posts the same files.
TEST_F(EventRemoteLoggerTest, AGivenUpWaitNeverLetsTwoUploadsOverlap) {
    holdFirst = true;
    for (int i = 0; i < 4; ++i)
        Write("f" + std::to_string(i), TimeSpan::FromHours(10 - i));
    // The server does not answer f0, so this wait of 0.05 seconds runs out and Send cancels the
    // upload.
    logger.Send(0.05f, 0);
    EXPECT_TRUE(logger.isSending()) << "the worker still owns the upload";
    // Both calls find the worker still busy and start no other; a second worker would show up as
    // f0 posted twice.
    logger.Send(0.05f, 0);
    logger.Send(0, 0);
    {
        std::unique_lock lock(mutex);
        // The limit of 20 seconds is real time, and the predicate covers a post that is already
        // held.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [this] { return held; }));
    }
    Release();
    ASSERT_TRUE(WaitUntil([&] { return !logger.isSending(); }));
    EXPECT_EQ(Posted(), std::vector<std::string>{"f0"}) << "the cancelled worker posts nothing more";
    EXPECT_FALSE(Exists("f0"));
    // The cancellation ends with its worker: a new send takes up the rest from f1, since f0 was
    // accepted and deleted.
    SendAndFinish();
    EXPECT_EQ(Posted(), (std::vector<std::string>{"f0", "f1", "f2", "f3"})) << "each file went out once";
    EXPECT_EQ(FileCount(), 0u);
}

} // namespace
