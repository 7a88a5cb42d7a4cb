/*
 * Sends requests through WebClient against a scripted loopback server and checks what its disk
 * cache does with them, along with logging, time-outs, query building and simulated outcomes.
 * Answer() sets what a path replies, Get() and SendAsync() send a request, and Hits() then tells
 * whether the network was used. Scripts are shared between the test and the server's threads under
 * one mutex. Expiry dates are relative to a clock that Frame() moves on, so an entry ages without
 * real waiting. A few settings of WebClient are static, and the tests that change them put them
 * back.
 */
#include "backend/http/WebClient.h"

#include "backend/http/HTTPFactory.h"
#include "backend/http/exceptions/HTTPException.h"
#include "backend/http/requests/RequestExtensions.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "storage/util/Checksum.h"
#include "support/HttpTestServer.h"
#include "support/TimeTestSupport.h"
#include "support/WebClientTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <mutex>

using namespace Tessal::Common::HTTP;
using Tessal::Common::Utility::TimeUtility;
namespace fs = std::filesystem;

namespace {

// What the server answers on one path, and what it saw.
struct Script {
    // Zero is no real status here: it makes the handler hold the reply until the fixture releases
    // it, then answer 200.
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    int hits = 0;
    std::map<std::string, std::string> lastRequestHeaders;
};

// Fixture whose server answers any path below /r/ from a script that can be changed between sends.
// The hit counter of a path survives such a change, so it covers the whole test.
class WebClientCacheTest : public WebClientTest {
protected:
    void SetUp() override {
        WebClientTest::SetUp();
        server.server().Get(R"(/r/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mutex);
            // The text matched after /r/ is the key. Query parameters are not part of the matched
            // path, so requests that differ only in their query share a script.
            Script& script = scripts[req.matches[1]];
            ++script.hits;
            // Without this, a header sent by an earlier request would still seem present on the
            // latest one.
            script.lastRequestHeaders.clear();
            for (const auto& [name, value] : req.headers)
                script.lastRequestHeaders[name] = value;
            res.status = script.status;
            for (const auto& [name, value] : script.headers)
                res.set_header(name, value);
            // Copied while the lock is held, because the script may be replaced by Answer() once
            // it is released.
            std::string body = script.body;
            bool slow = script.status == 0;
            // Released before the wait below. Otherwise a held reply would block Hits() and
            // Answer() on the test thread, and the test could never get as far as releasing it.
            lock.unlock();
            if (slow) {
                released.wait();
                res.status = 200;
            }
            if (!body.empty()) res.set_content(body, "application/octet-stream");
        });
        // The reply carries a far expiry date, so it would be stored if the dates alone decided.
        // That it is not shows that the method counts.
        server.server().Post(R"(/r/(.*))", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Expires", "Fri, 01 Jan 2100 00:00:00 GMT");
            res.set_content("posted", "application/octet-stream");
        });
        server.Start();
    }
    void TearDown() override {
        // Lets handlers still held in a slow reply return before the rest is torn down.
        release.set_value();
        WebClientTest::TearDown();
    }

    void Answer(const std::string& path, int status, std::vector<std::pair<std::string, std::string>> headers,
                std::string body) {
        std::lock_guard lock(mutex);
        Script& script = scripts[path];
        script.status = status;
        script.headers = std::move(headers);
        script.body = std::move(body);
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex);
        return scripts[path].hits;
    }
    std::string SeenHeader(const std::string& path, const std::string& name) {
        std::lock_guard lock(mutex);
        auto& seen = scripts[path].lastRequestHeaders;
        auto it = seen.find(name);
        return it == seen.end() ? "<none>" : it->second;
    }
    std::string Url(const std::string& path) { return server.Url("/r/" + path); }
    // An entry's body lies in the cache folder under the hex SHA-1 of the request's absolute
    // address; its metadata lies beside it with ".metadata" added. Tests use this to damage, block
    // or look for an entry directly.
    std::string EntryFile(const std::string& path) {
        auto digest = Tessal::Common::Utility::Checksum::ComputeSHA1(std::string_view(Uri(Url(path)).AbsoluteUri()));
        return (fs::path(WebClient::cachePath()) / Tessal::Common::Utility::StringUtility::ToHexString(digest))
            .string();
    }
    // Both files are needed for an entry, so one of them alone does not count as stored.
    bool Stored(const std::string& path) {
        return fs::exists(EntryFile(path)) && fs::exists(EntryFile(path) + ".metadata");
    }
    // Built from the stepped clock. The format holds whole seconds only, so tests keep their
    // expiry dates well clear of the moment they compare with.
    static std::string HttpDate(double secondsFromNow) {
        return TimeUtility::ToRFC1123(DateTime::UtcNow().AddSeconds(secondsFromNow));
    }
    static std::string Text(const IRequest& request) {
        auto response = request.response();
        if (!response || !response->bytes()) return "<none>";
        return std::string(response->bytes()->begin(), response->bytes()->end());
    }
    std::shared_ptr<IRequest> Get(const std::string& path) { return HTTPFactory::CreateGet(Url(path)); }

    std::promise<void> release;
    std::shared_future<void> released{release.get_future().share()};
    std::mutex mutex;
    std::map<std::string, Script> scripts;
    HttpTestServer server;
};

TEST_F(WebClientCacheTest, AFreshEntryAnswersWithoutTraffic) {
    Answer("fresh", 200, {{"Expires", HttpDate(3600)}, {"X-Origin", "server"}}, "body one");
    Completion first = SendAsync(Get("fresh"));
    EXPECT_EQ(first.calls, 1);
    EXPECT_FALSE(first.isFromCache);
    EXPECT_TRUE(Stored("fresh"));

    auto again = Get("fresh");
    Completion second = SendAsync(again);
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(second.isFromCache);
    // The first send made the only hit; the second was answered from disk.
    EXPECT_EQ(Hits("fresh"), 1);
    EXPECT_EQ(again->state(), RequestState::Done);
    EXPECT_EQ(again->response()->status(), 200);
    EXPECT_EQ(again->response()->message(), "OK");
    EXPECT_EQ(again->response()->headers()["X-Origin"], "server");
    EXPECT_EQ(Text(*again), "body one");

    // The same through the blocking send.
    auto blocking = WebClient::SendRequest(Get("fresh"));
    EXPECT_EQ(Text(*blocking), "body one");
    EXPECT_EQ(Hits("fresh"), 1);
}

TEST_F(WebClientCacheTest, AStaleEntryIsRevalidatedAndServedOnNotModified) {
    // There is no Expires here. The validators alone are reason enough to store the reply, but it
    // has to be confirmed with the server before it is used again.
    Answer("etag", 200, {{"ETag", "\"v1\""}, {"Last-Modified", "Sun, 06 Nov 1994 08:49:37 GMT"}}, "cached body");
    SendAsync(Get("etag"));
    ASSERT_TRUE(Stored("etag"));
    DateTime written = WebClient::LoadCacheMetaData(EntryFile("etag") + ".metadata").timestamp;

    Frame(120); // the entry is two minutes old when the 304 arrives
    Answer("etag", 304, {{"ETag", "\"v2\""}, {"Expires", HttpDate(600)}, {"X-Ignored", "new"}}, "");
    auto request = Get("etag");
    const DateTime sent = DateTime::UtcNow();
    Completion done = SendAsync(request);
    const DateTime answered = DateTime::UtcNow();
    EXPECT_EQ(SeenHeader("etag", "If-None-Match"), "\"v1\"");
    EXPECT_EQ(SeenHeader("etag", "If-Modified-Since"), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_TRUE(done.isFromCache);
    // The server said 304, but the caller sees the stored 200 with the stored body. The 304 shows
    // only in the refreshed headers.
    EXPECT_EQ(request->response()->status(), 200);
    EXPECT_EQ(Text(*request), "cached body");
    EXPECT_EQ(request->response()->headers()["ETag"], "\"v2\"");
    EXPECT_FALSE(request->response()->headers().Contains("X-Ignored"));

    CacheMetaData metadata = WebClient::LoadCacheMetaData(EntryFile("etag") + ".metadata");
    // Rewritten when the reply came, not kept from the first write. Frames are
    // stepped while the reply is awaited, so how far the clock moved depends on
    // the machine's load.
    EXPECT_GE(TimeUtility::ToUnixTime(metadata.timestamp), TimeUtility::ToUnixTime(written) + 120);
    EXPECT_GE(TimeUtility::ToUnixTime(metadata.timestamp), TimeUtility::ToUnixTime(sent));
    EXPECT_LE(TimeUtility::ToUnixTime(metadata.timestamp), TimeUtility::ToUnixTime(answered));
    EXPECT_EQ(metadata.responseHeaders["ETag"], "\"v2\"");

    // Now fresh: no traffic at all.
    SendAsync(Get("etag"));
    // Two hits: the first download and the 304. The third send finds the expiry date that came
    // with the 304, 600 seconds ahead, and stays off the network.
    EXPECT_EQ(Hits("etag"), 2);

    // A 304 without an entry stays the result: finished, not successful.
    Answer("bare304", 304, {}, "");
    auto bare = Get("bare304");
    Completion plain = SendAsync(bare);
    EXPECT_FALSE(plain.isFromCache);
    EXPECT_TRUE(bare->isFinished());
    EXPECT_FALSE(bare->isSuccessful());
    EXPECT_EQ(bare->statusMessage(), "304: Not Modified");
}

// The first answer varies on X-Old, which neither request sends, so the entry still fits the
// second request. That one is revalidated because max-age=1 has run out or the validator is used;
// the table then compares the merged headers.
TEST_F(WebClientCacheTest, NotModifiedRefreshesTheStoredDescriptiveHeaders) {
    Answer("described", 200,
           {{"ETag", "\"a\""},
            {"Date", "Sun, 06 Nov 1994 08:49:37 GMT"},
            {"Content-Location", "/old"},
            {"Cache-Control", "max-age=1"},
            {"Vary", "X-Old"},
            {"X-Kept", "first"}},
           "the body");
    SendAsync(Get("described"));
    ASSERT_TRUE(Stored("described"));
    Answer("described", 304,
           {{"ETag", "\"a\""},
            {"Date", "Mon, 07 Nov 1994 08:49:37 GMT"},
            {"Content-Location", "/new"},
            {"Cache-Control", "max-age=5"},
            {"Vary", "X-New"},
            {"X-Kept", "second"}},
           "");
    auto request = Get("described");
    Completion done = SendAsync(request);
    ASSERT_TRUE(done.isFromCache);
    EXPECT_EQ(Text(*request), "the body");
    const CacheMetaData stored = WebClient::LoadCacheMetaData(EntryFile("described") + ".metadata");
    struct Case {
        const char* header;
        const char* value;
    };
    const Case cases[] = {
        {"Date", "Mon, 07 Nov 1994 08:49:37 GMT"},
        {"Content-Location", "/new"},
        {"Cache-Control", "max-age=5"},
        {"Vary", "X-New"},
        {"X-Kept", "first"}, // not a header a 304 updates
    };
    // Each header is checked twice, in the response handed to the caller and in the metadata on
    // disk, since updating one does not prove the other.
    for (const Case& c : cases) {
        EXPECT_EQ(request->response()->headers()[c.header], c.value) << c.header << " served";
        EXPECT_EQ(stored.responseHeaders[c.header], c.value) << c.header << " stored";
    }
}

// The damage cases hit the body file only and leave the metadata whole, so the entry still looks
// fresh and the mismatch has to be found from the body itself.
TEST_F(WebClientCacheTest, ABodyThatDoesNotMatchItsDescriptionIsNoEntry) {
    struct Case {
        const char* what;
        std::function<void(const std::string& body)> damage;
    };
    const Case cases[] = {
        {"cut short", [](const std::string& body) { fs::resize_file(body, fs::file_size(body) / 2); }},
        {"emptied", [](const std::string& body) { fs::resize_file(body, 0); }},
        {"changed in place",
         [](const std::string& body) {
             // Opening for both reading and writing keeps the file from being truncated. The
             // fourth byte, a space, becomes '#', so the length stays right and a check of the
             // size alone would miss it.
             std::fstream file(body, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(3);
             file.put('#');
         }},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new path per round gives each kind of damage its own entry and its own hit counter.
        const std::string path = "damaged" + std::to_string(round++);
        Answer(path, 200, {{"Expires", HttpDate(3600)}}, "the whole body as sent");
        SendAsync(Get(path));
        ASSERT_TRUE(Stored(path));
        c.damage(EntryFile(path));
        // The script changes its text after the entry is stored, so the body received tells
        // whether it came from disk or from the server.
        Answer(path, 200, {{"Expires", HttpDate(3600)}}, "sent again");
        auto again = Get(path);
        Completion second = SendAsync(again);
        EXPECT_FALSE(second.isFromCache);
        EXPECT_EQ(Text(*again), "sent again");
        EXPECT_EQ(Hits(path), 2);
        // And the fresh body is what the entry holds now.
        auto third = Get(path);
        EXPECT_TRUE(SendAsync(third).isFromCache);
        EXPECT_EQ(Text(*third), "sent again");
    }
}

TEST_F(WebClientCacheTest, AnEntrysTemporaryNeverFollowsALink) {
    TempFolder outside;
    const fs::path target = outside.path() / "victim";
    outside.Write("victim", "untouched");
    Answer("linked", 200, {{"Expires", HttpDate(3600)}}, "cached");
    fs::create_directories(WebClient::cachePath());
    // The links sit at the temporary names an entry's body and metadata are written under, before
    // anything is stored. Opening those names in the usual way would write through to the file
    // outside the cache.
    fs::create_symlink(target, EntryFile("linked") + ".tmp");
    fs::create_symlink(target, EntryFile("linked") + ".metadata.tmp");
    auto request = Get("linked");
    SendAsync(request);
    EXPECT_EQ(Text(*request), "cached");
    EXPECT_EQ(outside.Read("victim"), "untouched");
    EXPECT_TRUE(Stored("linked"));
    // Renaming the link itself into place would also leave the outside file untouched at first, so
    // the finished entry must be a regular file.
    EXPECT_FALSE(fs::is_symlink(EntryFile("linked")));
}

TEST_F(WebClientCacheTest, WhatIsNeverStored) {
    struct Case {
        const char* path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::vector<std::pair<std::string, std::string>> requestHeaders;
    };
    // Each row has its own reason: no expiry or validator, an expiry already past with no
    // validator, no-store overriding an ETag, private overriding a future expiry, and credentials
    // on the request.
    const Case cases[] = {
        {"plain", {{"X-Nothing", "1"}}, {}},
        {"past", {{"Expires", "Sun, 06 Nov 1994 08:49:37 GMT"}}, {}},
        {"nostore", {{"ETag", "\"a\""}, {"Cache-Control", "max-age=60, no-store"}}, {}},
        {"private", {{"Expires", HttpDate(3600)}, {"Cache-Control", "private"}}, {}},
        {"credentialed", {{"Expires", HttpDate(3600)}}, {{"Authorization", "Bearer secret-token"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Answer(c.path, 200, c.headers, std::string("reply ") + c.path);
        // The second round would be served from disk if the first had stored anything; both must
        // reach the server, hence two hits.
        for (int round = 0; round < 2; ++round) {
            auto request = Get(c.path);
            for (const auto& [name, value] : c.requestHeaders)
                request->headers().Set(name, value);
            Completion done = SendAsync(request);
            EXPECT_FALSE(done.isFromCache);
            EXPECT_EQ(Text(*request), std::string("reply ") + c.path);
        }
        EXPECT_EQ(Hits(c.path), 2);
        EXPECT_FALSE(fs::exists(EntryFile(c.path)));
    }

    // An entry stored for everyone is not handed to a credentialed request either.
    Answer("shared", 200, {{"Expires", HttpDate(3600)}}, "public");
    SendAsync(Get("shared"));
    auto withToken = Get("shared");
    withToken->headers().Set("Authorization", "Bearer other");
    EXPECT_FALSE(SendAsync(withToken).isFromCache);
    EXPECT_EQ(Hits("shared"), 2);
    EXPECT_EQ(SeenHeader("shared", "Authorization"), "Bearer other");
}

TEST_F(WebClientCacheTest, VaryDecidesWhichRequestsAnEntryFits) {
    Answer("vary", 200, {{"Expires", HttpDate(3600)}, {"Vary", "Accept-Language"}}, "english");
    auto english = Get("vary");
    english->headers().Set("Accept-Language", "en");
    SendAsync(english);

    struct Case {
        const char* language;
        bool fromCache;
    };
    // The matching row has to come first. The others go to the network and bring back a storable
    // reply for the same address, which can take the place of the English entry. The empty string
    // stands for sending no Accept-Language, which is a mismatch too.
    const Case cases[] = {{"en", true}, {"de", false}, {"", false}};
    for (const auto& c : cases) {
        auto request = Get("vary");
        if (*c.language) request->headers().Set("Accept-Language", c.language);
        EXPECT_EQ(SendAsync(request).isFromCache, c.fromCache) << c.language;
    }

    // A Vary of "*" fits no later request, not even an identical one, whatever the expiry date
    // says.
    Answer("star", 200, {{"Expires", HttpDate(3600)}, {"Vary", "*"}}, "never the same");
    SendAsync(Get("star"));
    EXPECT_FALSE(SendAsync(Get("star")).isFromCache);
    EXPECT_EQ(Hits("star"), 2);
}

TEST_F(WebClientCacheTest, TheCacheStandsInForFailuresWhenAsked) {
    // With an ETag and no expiry date, each later send has to ask the server, so the failures
    // scripted below are really met.
    Answer("backup", 200, {{"ETag", "\"b\""}}, "last good");
    SendAsync(Get("backup"));

    struct Case {
        int status;
        bool useCacheOnError;
        int expectedStatus;
        bool fromCache;
    };
    // The fallback is not limited to errors: a 201 is replaced by the stored 200 as well when the
    // option is on. The replies have no headers that would make them storable, so the entry
    // outlasts all five rows.
    const Case cases[] = {
        {500, true, 200, true}, {500, false, 500, false}, {201, true, 200, true},
        {404, true, 200, true}, {404, false, 404, false},
    };
    for (const auto& c : cases) {
        Answer("backup", c.status, {}, "");
        auto request = Get("backup");
        SendOptions options;
        options.useCacheOnError = c.useCacheOnError;
        Completion done = SendAsync(request, options);
        EXPECT_EQ(done.isFromCache, c.fromCache) << c.status;
        EXPECT_EQ(request->response()->status(), c.expectedStatus) << c.status;
    }

    // A time-out: the warning, and the entry; without an entry the request stays TimedOut.
    Answer("backup", 0, {}, "");
    Answer("nobackup", 0, {}, "");
    for (const char* path : {"backup", "nobackup"}) {
        auto request = Get(path);
        request->SetTimeout(1);
        SendOptions options;
        options.useCacheOnError = true;
        // Shared with the callback, which may be called after this round of the loop has ended.
        auto completion = std::make_shared<Completion>();
        WebClient::SendRequestAsync(
            request,
            [completion](const std::shared_ptr<IRequest>&, bool fromCache) {
                ++completion->calls;
                completion->isFromCache = fromCache;
            },
            options);
        // Ten waits of 0.25 allow 2.5 seconds for a one-second time-out. The loop stops at the
        // first callback.
        for (int i = 0; i < 10 && completion->calls == 0; ++i)
            Wait(0.25);
        EXPECT_EQ(completion->calls, 1) << path;
        bool hasEntry = std::string(path) == "backup";
        EXPECT_EQ(completion->isFromCache, hasEntry) << path;
        EXPECT_EQ(request->state(), hasEntry ? RequestState::Done : RequestState::TimedOut) << path;
    }
    EXPECT_EQ(log->Count(engine::LogType::Warning), 2u);
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "No response - using cached version"));
}

TEST_F(WebClientCacheTest, OnlyGetUsesTheCache) {
    Answer("get-only", 200, {{"Expires", HttpDate(3600)}}, "x");
    auto disabled = Get("get-only");
    SendOptions options;
    // The reply has a future expiry date and would be stored otherwise; the missing file shows
    // that this option also prevents writing.
    options.disableCache = true;
    SendAsync(disabled, options);
    EXPECT_FALSE(fs::exists(EntryFile("get-only")));

    for (int i = 0; i < 2; ++i) {
        auto post = HTTPFactory::CreatePost(Url("get-only"));
        RequestExtensions::WithContent(post, std::optional<std::string>("data"), "text/plain");
        // Both posts must reach the server. If the first were stored, the second would be reported
        // as coming from the cache.
        EXPECT_FALSE(SendAsync(post).isFromCache);
        EXPECT_EQ(Text(*post), "posted");
    }
    EXPECT_FALSE(fs::exists(EntryFile("get-only")));
}

TEST_F(WebClientCacheTest, ClearingTheCache) {
    Answer("old", 200, {{"ETag", "\"o\""}}, "o");
    SendAsync(Get("old"));
    Frame(2419200 + 10); // 28 days and a bit
    Answer("etag-only", 200, {{"ETag", "\"e\""}}, "e");
    Answer("fresh", 200, {{"Expires", HttpDate(3600)}}, "f");
    // Expires one second after it is sent, and the five-second frame below takes it past that. The
    // ETag still makes it worth storing.
    Answer("expired", 200, {{"Expires", HttpDate(1)}, {"ETag", "\"x\""}}, "x");
    for (const char* path : {"etag-only", "fresh", "expired"})
        SendAsync(Get(path));
    Frame(5);
    fs::path damaged = fs::path(WebClient::cachePath()) / "DAMAGED";
    // Metadata that cannot be parsed. Clearing must log it, remove the entry, and carry on with
    // the others instead of stopping there.
    std::ofstream(damaged.string() + ".metadata") << "no";
    std::ofstream(damaged.string()) << "body";

    // Old goes by age: 28 days are 2419200 seconds, and only the first entry, ten seconds older,
    // is beyond that. An entry without an expiry date survives this pass.
    WebClient::ClearCache(ClearCacheFlags::Old, 2419200);
    EXPECT_FALSE(Stored("old"));
    EXPECT_TRUE(Stored("etag-only"));
    EXPECT_FALSE(fs::exists(damaged));
    EXPECT_TRUE(log->Contains("Error while clearing cache: "));

    // Under Expired, an entry with only an ETag goes too: having no expiry date counts as being
    // expired.
    WebClient::ClearCache(ClearCacheFlags::Expired | ClearCacheFlags::Old, 2419200);
    EXPECT_FALSE(Stored("etag-only"));
    EXPECT_FALSE(Stored("expired"));
    EXPECT_TRUE(Stored("fresh"));

    WebClient::ClearCache(ClearCacheFlags::All, 0);
    EXPECT_TRUE(fs::is_empty(WebClient::cachePath()));
}

TEST_F(WebClientCacheTest, CacheTroubleNeverStopsASend) {
    // The entry cannot be written: a folder sits where its body goes.
    Answer("unwritable", 200, {{"Expires", HttpDate(3600)}}, "still delivered");
    // A folder at the temporary name makes opening the file for writing fail, while the rest of
    // the cache folder works as usual.
    fs::create_directories(EntryFile("unwritable") + ".tmp");
    auto request = Get("unwritable");
    Completion done = SendAsync(request);
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(request->state(), RequestState::Done);
    EXPECT_EQ(Text(*request), "still delivered");
    // No metadata may be left without its body, or a later send would find half an entry.
    EXPECT_FALSE(fs::exists(EntryFile("unwritable") + ".metadata"));
    EXPECT_TRUE(log->Contains("Error handling cache: "));

    // A fresh entry whose body cannot be read is dropped and the send goes out.
    Answer("vanished", 200, {{"Expires", HttpDate(3600)}}, "from the network");
    SendAsync(Get("vanished"));
    fs::remove(EntryFile("vanished"));
    // The name still exists but cannot be read as a file, so a check for existence alone would
    // take the entry as usable.
    fs::create_directories(EntryFile("vanished"));
    auto again = Get("vanished");
    Completion second = SendAsync(again);
    EXPECT_FALSE(second.isFromCache);
    EXPECT_EQ(Text(*again), "from the network");
    EXPECT_EQ(Hits("vanished"), 2);

    // No cache folder at all: the cache is off for the send, which still completes.
    DeviceQueries::Remove(DeviceQueries::instance());
    auto noDevice = Get("unknown-device");
    Answer("unknown-device", 200, {}, "ok");
    auto blocking = WebClient::SendRequest(noDevice);
    EXPECT_EQ(Text(*blocking), "ok");
    // Put back because the device belongs to the fixture and was only taken away for this one
    // send.
    DeviceQueries::Install(&device);
}

TEST_F(WebClientCacheTest, FailedSendsAreLoggedWithoutQueryValues) {
    Answer("secret", 404, {}, "");
    auto request = HTTPFactory::CreateGet(Url("secret") + "?code=PROMO-123&user=me");
    WebClient::SendRequest(request);
    // Each value is replaced by three asterisks while the parameter names stay, so a log line
    // still shows which call failed without showing the code.
    std::string expected = "SendRequest Failed: \"" + Url("secret") + "?code=***&user=***\" status: 404: Not Found";
    EXPECT_TRUE(log->Contains(engine::LogType::Error, expected));
    EXPECT_FALSE(log->Contains("PROMO-123"));
    SendAsync(HTTPFactory::CreateGet(Url("secret") + "?code=PROMO-123"));
    // The asynchronous send writes its own log line and has to mask the values there as well.
    EXPECT_TRUE(log->Contains("SendRequestAsync Failed: \"" + Url("secret") + "?code=***\""));
    EXPECT_FALSE(log->Contains("PROMO-123"));
}

TEST_F(WebClientCacheTest, TimeOutsDefaultToTheClientWide) {
    struct Case {
        float own, clientWide, expected;
    };
    // A positive time-out on the request wins over the client's. Zero and negative ones count as
    // unset, so -1 with a client value of 4 becomes 4; with both at 0 it stays 0.
    const Case cases[] = {{0, 10, 10}, {3, 10, 3}, {0, 0, 0}, {-1, 4, 4}};
    Answer("t", 200, {}, "t");
    for (const auto& c : cases) {
        WebClient::SetTimeout(c.clientWide);
        auto request = Get("t");
        request->SetTimeout(c.own);
        SendAsync(request);
        // The value chosen is written back to the request, so sending changes what its timeout()
        // reports.
        EXPECT_FLOAT_EQ(request->timeout(), c.expected);
    }
    // The setting is static and would otherwise apply to the tests that run afterwards.
    WebClient::SetTimeout(0);
}

// A request sent again while its first send runs is refused; both callers hear
// back: the refused one at once with the request unfinished, the first one with
// the answer.
TEST_F(WebClientCacheTest, ASendRefusedBecauseTheRequestIsInFlightStillCallsBack) {
    Answer("slow", 0, {}, "late");
    auto request = Get("slow");
    // Keeps what was true at the moment of the callback. The request goes on changing afterwards,
    // so asking it later would hide that the refused caller heard back while it was unfinished.
    struct Heard {
        int calls = 0;
        bool successful = false;
        bool finished = false;
    };
    auto first = std::make_shared<Heard>();
    auto second = std::make_shared<Heard>();
    // Builds a callback that owns its record through a shared pointer, so the record is still
    // there if the call comes late.
    auto into = [](std::shared_ptr<Heard> heard) {
        return [heard](const std::shared_ptr<IRequest>& r, bool) {
            ++heard->calls;
            heard->successful = r && r->isSuccessful();
            heard->finished = r && r->isFinished();
        };
    };
    SendOptions options;
    options.disableCache = true;
    WebClient::SendRequestAsync(request, into(first), options);
    // Once the server has been hit, the first send is certainly in flight and its reply is held,
    // so the second send cannot slip in before or after it.
    ASSERT_TRUE(FramesUntil([&] { return Hits("slow") > 0; }));
    WebClient::SendRequestAsync(request, into(second), options);
    // Two frames rather than one, so that a callback made a second time would show in the count.
    Frames(2);
    EXPECT_EQ(second->calls, 1);
    EXPECT_FALSE(second->successful);
    EXPECT_FALSE(second->finished);
    EXPECT_EQ(first->calls, 0);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "SendRequestAsync refused: Fetch already in process"));
    // Frees the held handler. The shared future was taken from this promise and stays fulfilled
    // after the promise is replaced, while fulfilling the same promise twice would throw.
    release.set_value();
    release = std::promise<void>(); // TearDown releases again
    ASSERT_TRUE(FramesUntil([&] { return first->calls > 0; }));
    Frames(2);
    EXPECT_EQ(first->calls, 1);
    EXPECT_TRUE(first->successful);
    // Checked again after the answer: the end of the first send must not call the refused caller a
    // second time.
    EXPECT_EQ(second->calls, 1);
    EXPECT_EQ(Text(*request), "late");
}

TEST(WebClientQuery, ParametersAreSortedAndEscaped) {
    const std::vector<std::pair<std::string, std::string>> pairs = {{"z", "2"}, {"b", "x y"}, {"b", "&="}};
    // Sorting goes by name only: the two values of b keep the order they were given in, although
    // "&=" would sort before "x y". Characters with a meaning in a query are escaped, so "&="
    // cannot be read as another parameter.
    EXPECT_EQ(WebClient::AddQueryParametersToUri("http://h/p?a=1", pairs).Query(), "?a=1&b=x%20y&b=%26%3D&z=2");
    // A question mark with nothing behind it must not leave an empty parameter or a stray "&" at
    // the front.
    EXPECT_EQ(WebClient::AddQueryParametersToUri("http://h/p?", pairs).Query(), "?b=x%20y&b=%26%3D&z=2");
    EXPECT_EQ(WebClient::AddQueryParametersToUri("http://h/p?a=1", {}).Query(), "?a=1");
    const std::vector<std::pair<std::string, std::string>> locale = {{"locale", "pt-BR & <x>"}, {"version", "1.0+b"}};
    // The plus sign becomes %2B because many servers read a bare one in a query as a space.
    EXPECT_EQ(WebClient::CreateGet("http://h/s", locale)->uri().Query(),
              "?locale=pt-BR%20%26%20%3Cx%3E&version=1.0%2Bb");
}

TEST(WebClientDeviceTime, TheDeviceTimeHeaderIsStamped) {
    ScopedTimeZone zone(kPlusTwoRule);
    // The clock is fixed at 12:05 UTC, which is 14:05 in the zone set above. The header therefore
    // shows local time together with its offset, in quotes.
    ScopedManualClock clock(DateTime(2024, 5, 1, 12, 5, 0, DateTimeKind::Utc).Ticks());
    auto request = HTTPFactory::CreateGet("http://h/x");
    // The empty header works as a request for the stamp: PrepareRequest fills it in where it is
    // present and, as the second request shows, does not add it where it is missing.
    request->headers().Set(WebClient::TESSAL_DEVICE_TIME_HEADER, "");
    WebClient::PrepareRequest(*request);
    EXPECT_EQ(request->headers()["Tessal-Device-Time"], "\"2024-05-01T14:05:00+02:00\"");
    auto without = HTTPFactory::CreateGet("http://h/x");
    WebClient::PrepareRequest(*without);
    EXPECT_FALSE(without->headers().Contains("Tessal-Device-Time"));
    EXPECT_EQ(without->headers()["Accept-Encoding"], "gzip");
}

} // namespace

namespace {

TEST(WebClientSimulation, OutcomesArePickedByWeight) {
    auto failure = std::make_exception_ptr(HTTPException("simulated"));
    // The first number is the weight, the second the latency. Negative weights count as nothing,
    // so the total is 0 + 0 + 2 = 2 and not -3, and the last row is the only one that can be
    // picked.
    std::vector<SimulatedRequestResult> results = {
        {-5, 9, RequestState::Error, failure, nullptr},
        {0, 1, RequestState::Done, nullptr, nullptr},
        {2, 0.5f, RequestState::Error, failure, nullptr},
    };
    EXPECT_FLOAT_EQ(WebClient::GetSimulatedRequestResponseChanceTotal(results), 2);
    EXPECT_FLOAT_EQ(WebClient::GetSimulatedRequestResponseChanceTotal(std::nullopt), 0);
    auto pick = WebClient::GetRandomSimulatedRequestResult(results);
    ASSERT_TRUE(pick);
    EXPECT_FLOAT_EQ(pick->latency, 0.5f); // the only positive weight
    // With no results there is nothing to pick, and the caller gets an empty result it has to
    // check for.
    EXPECT_FALSE(WebClient::GetRandomSimulatedRequestResult(std::vector<SimulatedRequestResult>{}));

    auto request = HTTPFactory::CreateGet("http://h/x");
    std::function<void()> apply;
    // Starts at a value no latency here has, so the check below proves that DoSimulation wrote to
    // it.
    float wait = -1;
    WebClient::DoSimulation(request, apply, wait, 3, results);
    EXPECT_FLOAT_EQ(wait, 0.5f); // a failure waits its own latency only
    ASSERT_TRUE(apply);
    // DoSimulation only prepares the outcome; the request takes on its state when this is called.
    // Nothing is ever sent to the address.
    apply();
    EXPECT_EQ(request->state(), RequestState::Error);
    EXPECT_EQ(request->statusMessage(), "Error, HTTPException: simulated");

    // Passes the same variables again: without results the wait is the plain latency of 3, and the
    // callback left over from the first call must be emptied.
    WebClient::DoSimulation(request, apply, wait, 3, std::nullopt);
    EXPECT_FLOAT_EQ(wait, 3);
    EXPECT_FALSE(apply);

    SendOptions options;
    WebClient::defaultSimulatedRequestLatency = 2;
    WebClient::ApplyDefaultSimulationParameters(options);
    EXPECT_FLOAT_EQ(options.simulatedRequestLatency, 2);
    // The default is static, so it is set back for the tests that follow.
    WebClient::defaultSimulatedRequestLatency = 0;
}

} // namespace
