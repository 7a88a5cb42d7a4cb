/*
 * Runs the upload path from chunk files on disk to an HTTPS server on loopback and back. Encrypted
 * chunks are read by the log, sent by the manager through the signing provider, and recorded
 * unpacked by a scripted backend whose status decides whether a chunk is deleted, tried again or
 * kept. The trusted root, the allowed hosts and the clock are set for the whole process, so the
 * fixture puts them in place before a test and resets them after it. The last test checks the
 * mapping from status and error to response on its own, without a server.
 */
#include "analytics/pipeline/AnalyticsManager.h"
#include "analytics/pipeline/EncryptedCTRStream.h"
#include "analytics/pipeline/GZip.h"
#include "analytics/pipeline/PersistentAnalyticsEventLog.h"
#include "analytics/pipeline/PostAnalyticsProvider.h"

#include "engine/native/SystemInfo.h"
#include "engine/web/WebRequest.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/io/FileStream.h"
#include "storage/serialization/InvariantText.h"
#include "storage/util/Checksum.h"
#include "support/FileTestSupport.h"
#include "support/HttpTestServer.h"
#include "support/TestCertificates.h"
#include "support/WebClientTestSupport.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace VARNOK::Components::Analytics;
using VARNOK::Components::Analytics::Pelicor::MinimalHTTPPost;
using VARNOK::Components::Analytics::Pelicor::PostAnalyticsProvider;
using VARNOK::Components::Compression::GZip;
using Response = ProcessAnalyticsEventsResponse;
namespace fs = std::filesystem;

// A test key; a deployment hands its own in from configuration.
const std::vector<uint8_t> kKey(30, 0x5A);
constexpr const char* kAppId = "game-1";

std::string Base64(const std::vector<uint8_t>& bytes) {
    return Tessal::Common::Serialization::InvariantText::ToBase64(bytes);
}

// Encodes the sixteen raw digest bytes, not their hexadecimal text, as the Content-Md5 header
// carries them.
std::string Md5Of(const std::string& text) {
    return Base64(Tessal::Common::Utility::Checksum::ComputeMD5(std::string_view(text)));
}

// Works out the signature directly with OpenSSL, as HMAC-SHA1 over the text in Base64, so the
// provider is not checked against its own code.
std::string ExpectedAuthorization(const std::string& signedText) {
    // Sized for the largest digest OpenSSL has; HMAC reports the 20 bytes it used in length, and
    // only those are encoded.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), kKey.data(), static_cast<int>(kKey.size()),
         reinterpret_cast<const unsigned char*>(signedText.data()), signedText.size(), digest, &length);
    return Base64(std::vector<uint8_t>(digest, digest + length));
}

void WriteChunk(const fs::path& path, const std::string& text) {
    using Tessal::Common::Utility::FileAccess;
    using Tessal::Common::Utility::FileMode;
    // Goes through the encrypting stream so that the log can read the file as one of its own.
    // CreateNew makes a name that is already taken fail instead of replacing the chunk.
    auto stream = VARNOK::Components::Crypt::EncryptedCTRStream::WriteStream(
        std::make_unique<Tessal::Common::Utility::FileStream>(path, FileMode::CreateNew, FileAccess::ReadWrite));
    stream->Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

class RunnerHost final : public ICoroutineHandler {
public:
    void StartCoroutine(engine::Routine routine) override {
        Tessal::Common::Utility::CoroutineUtil::StartCoroutine(std::move(routine));
    }
};

// One upload as the server saw it.
struct Upload {
    std::string path;
    // A multimap that ignores case in names, so a lookup works however the client spelled the
    // header.
    httplib::Headers headers;
    std::string text; // the chunk text, unpacked
};

// The analytics backend on loopback over TLS: each upload gets the next scripted
// status (200 when none is left); 0 stands for an answer that never comes.
class AnalyticsServer {
public:
    explicit AnalyticsServer(const testcerts::Authority& authority) : server(authority) {
        // The handler runs on a thread of the server while the test steps frames, so the script
        // and the records are touched under the mutex.
        server.server().Post("/game-1/analytics", [this](const httplib::Request& req, httplib::Response& res) {
            int status = 200;
            {
                std::unique_lock lock(mutex);
                std::string body = req.body;
                // Unpacks only what still begins with the gzip signature, so the text comes out
                // right whether or not httplib has already undone the content encoding.
                if (body.size() >= 2 && static_cast<uint8_t>(body[0]) == 0x1f && static_cast<uint8_t>(body[1]) == 0x8b)
                    body = UnpackText(body);
                // Recorded before the status is acted on, so an upload that is left hanging is
                // counted as well.
                uploads.push_back({req.path, req.headers, body});
                if (!statuses.empty()) {
                    status = statuses.front();
                    statuses.pop_front();
                }
                if (status == 0) {
                    // Waiting gives up the mutex, so other uploads and the test's own reads go on
                    // meanwhile. The destructor ends the wait early; otherwise it ends after 30
                    // seconds.
                    changed.wait_for(lock, std::chrono::seconds(30), [this] { return released; });
                    status = 200;
                }
            }
            res.status = status;
            // A 204 has no body, or the client would read it as the next answer.
            if (status >= 300) res.set_content("{\"error\":\"scripted\"}", "application/json");
        });
        server.Start();
    }
    ~AnalyticsServer() {
        {
            // Set under the mutex so that a handler about to wait cannot miss it. This has to come
            // before the stop, which could otherwise be held up by a handler still waiting.
            std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
        // A kept-alive connection would hold the server's stop for its keep-alive time.
        engine::WebRequests::CloseIdleConnections();
        server.Stop();
    }
    static std::string UnpackText(const std::string& packed) {
        const auto bytes = GZip::DecompressBytes(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(packed.data()), packed.size()));
        return std::string(bytes.begin(), bytes.end());
    }
    // Adds to the end of the script, so a test calls it before the flush whose uploads it should
    // steer.
    void Script(std::initializer_list<int> next) {
        std::lock_guard lock(mutex);
        statuses.insert(statuses.end(), next);
    }
    std::vector<Upload> Uploads() {
        // Hands out a copy made under the mutex, which the test can read while the server goes on
        // recording.
        std::lock_guard lock(mutex);
        return uploads;
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const Upload& upload : Uploads())
            texts.push_back(upload.text);
        return texts;
    }

    // Declared first and so destroyed last, after the mutex and the lists its handler uses. The
    // explicit stop in the destructor is therefore needed.
    HttpTestServer server;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<int> statuses;
    std::vector<Upload> uploads;
    bool released = false;
};

// The manager over a real log and the signed upload to the loopback backend.
class UploadTest : public WebClientTest {
protected:
    void SetUp() override {
        WebClientTest::SetUp();
        // Makes the client accept certificates issued by the fixture's own authority, which the
        // test servers use.
        engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
        BuildConfiguration configuration;
        // Just the numeric address: the same machine under the name localhost is refused, which a
        // test below relies on.
        configuration.allowedHosts = {"127.0.0.1"};
        BuildConfiguration::Replace(configuration);
        AnalyticsManager::ResetClockForTests();
    }
    void TearDown() override {
        // Taken down from the user to the used: the manager holds a plain pointer to the provider
        // and works on the log.
        manager.reset();
        provider.reset();
        eventLog.reset();
        AnalyticsManager::ResetClockForTests();
        BuildConfiguration::Restore();
        engine::WebRequest::SetTrustedRootCertificates("");
        WebClientTest::TearDown();
    }

    // Chunks waiting, and a manager whose user is known. Frames run far faster than
    // the loopback answers, so only the time-out test gives the upload a limit.
    void StartWith(std::vector<std::string> chunks, const std::string& base, float timeout = 0) {
        // The files are written before the log is built, so that it finds them there as chunks
        // left from an earlier run.
        for (size_t i = 0; i < chunks.size(); ++i)
            WriteChunk(folder / ("Varnok_Analytics_Chunk_" + std::to_string(i) + ".log"), chunks[i]);
        eventLog = std::make_unique<PersistentAnalyticsEventLog>(folder.path().string(), 512, 2048);
        provider = std::make_unique<PostAnalyticsProvider>(base, kAppId, "4.0", "Runner/5.12.0 (Android)", kKey,
                                                           std::make_shared<MinimalHTTPPost>(timeout));
        manager = std::make_unique<AnalyticsManager>(provider.get(), *eventLog, host);
        // Subscribed before a user id is set, so no answer can come in unheard.
        answers = manager->OnSendEventsChunkToServerFinished.Subscribe(
            [this](Response response) { heard.push_back(response); });
        manager->SetUserID("user-1");
    }
    // Flushes and steps frames until the flush has ended and the log is at rest.
    void FlushToTheEnd(double frame = kFrame) {
        manager->Flush();
        // A flush can be over before Flush returns. Then either an answer was heard, as with a
        // refused base address, or there was no chunk to send.
        ASSERT_TRUE(manager->InFlush() || !heard.empty() || eventLog->ChunkCount() == 0);
        ASSERT_TRUE(FramesUntil([&] {
            // An extra frame of the chosen length, on top of those FramesUntil steps, which lets a
            // test pass time faster.
            Frame(frame);
            // The end of the flush alone is not enough: the log may still be at work on the chunk,
            // and a count read then could be too early.
            return !manager->InFlush() && eventLog->IsIdle();
        }));
    }

    bool LogContains(const std::string& text) { return log->Contains(text); }

    testcerts::Authority authority;
    TempFolder folder;
    RunnerHost host;
    std::unique_ptr<PersistentAnalyticsEventLog> eventLog;
    std::unique_ptr<PostAnalyticsProvider> provider;
    std::unique_ptr<AnalyticsManager> manager;
    std::vector<Response> heard;
    Connection answers;
};

// The three texts differ, so the list the backend received shows order, gaps and repeats.
const std::vector<std::string> kChunks = {R"([{"name":"a"}])", R"([{"name":"b"}])", R"([{"name":"c"}])"};

TEST_F(UploadTest, ThreeAcceptedChunksGoUpInARowAndAreDeleted) {
    AnalyticsServer backend(authority);
    StartWith(kChunks, backend.server.Url(""));
    int started = 0;
    Connection starts = manager->OnSendEventsChunkToServerStarted.Subscribe([&] { ++started; });
    // One call to Flush is enough for all three: each accepted chunk leads on to the next.
    FlushToTheEnd();
    EXPECT_EQ(backend.Texts(), kChunks);
    EXPECT_EQ(heard, (std::vector<Response>{Response::AcceptedByServer, Response::AcceptedByServer,
                                            Response::AcceptedByServer}));
    EXPECT_EQ(started, 3);
    EXPECT_EQ(eventLog->ChunkCount(), 0);
    // Neither a chunk nor an event outside one is left.
    EXPECT_FALSE(eventLog->HasData());
    EXPECT_EQ(manager->LastFlushServerResponse(), Response::AcceptedByServer);
}

TEST_F(UploadTest, TheRequestIsSignedOverMethodPathAndTheUncompressedDigest) {
    AnalyticsServer backend(authority);
    StartWith({kChunks[0]}, backend.server.Url(""));
    FlushToTheEnd();
    ASSERT_EQ(backend.Uploads().size(), 1u);
    const Upload upload = backend.Uploads()[0];
    EXPECT_EQ(upload.path, "/game-1/analytics");
    const auto header = [&](const char* name) {
        auto found = upload.headers.find(name);
        return found == upload.headers.end() ? std::string("<none>") : found->second;
    };
    EXPECT_EQ(header("User-Agent"), "Runner/5.12.0 (Android)");
    EXPECT_EQ(header("X-Api-Version"), "4.0");
    EXPECT_EQ(header("Content-Type"), "application/json");
    EXPECT_EQ(header("Content-Encoding"), "gzip");
    // The digest is that of the text before packing, although the body travels as gzip.
    EXPECT_EQ(header("Content-Md5"), Md5Of(kChunks[0]));
    // The six headers only: the body is the chunk, the answer nothing to unpack.
    EXPECT_EQ(header("Accept-Encoding"), "<none>");
    const std::string authorization = header("Authorization");
    // An HMAC-SHA1 has 20 bytes, which is six groups of three and two bytes over: seven groups of
    // four characters, the last with one equals sign.
    EXPECT_EQ(authorization.size(), 28u);
    EXPECT_EQ(authorization.back(), '=');
    // The signed text is the method, a space, the path, a line feed and then the digest.
    EXPECT_EQ(authorization, ExpectedAuthorization("POST /game-1/analytics\n" + Md5Of(kChunks[0])));

    // The headers in their order; without a digest only the first two and the signature.
    const auto headers = provider->GenerateHeaders("POST", "/game-1/analytics", "", true);
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[0].first, "User-Agent");
    EXPECT_EQ(headers[1].first, "X-Api-Version");
    EXPECT_EQ(headers[2].first, "Authorization");
    // With an empty digest the signed text simply ends after the line feed.
    EXPECT_EQ(headers[2].second, ExpectedAuthorization("POST /game-1/analytics\n"));
    // The signed text goes as ASCII: every character beyond it is a question mark.
    const struct {
        const char* path;
        // One question mark stands for each UTF-16 unit, not for each byte. In the second path the
        // three-byte character gives one and the four-byte character, a surrogate pair, gives two,
        // so three in all. The backslashes keep the compiler from reading a trigraph.
        const char* signedAs;
    } paths[] = {{"/spiel-\xC3\xA4/analytics", "POST /spiel-?/analytics\n"},
                 {"/\xE2\x82\xAC\xF0\x9F\x8F\x83/analytics", "POST /\?\?\?/analytics\n"}};
    for (const auto& [path, signedAs] : paths) {
        SCOPED_TRACE(signedAs);
        EXPECT_EQ(provider->GenerateHeaders("POST", path, "", true).back().second, ExpectedAuthorization(signedAs));
    }
    // The last argument is false here, and Content-Encoding is missing from the names below; the
    // real upload above carried it.
    const auto full = provider->GenerateHeaders("POST", "/game-1/analytics", Md5Of(kChunks[0]), false);
    std::vector<std::string> names;
    for (const auto& [name, value] : full)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"User-Agent", "X-Api-Version", "Content-Type", "Content-Md5",
                                               "Authorization"}));
}

TEST_F(UploadTest, AnUnavailableBackendGetsOneMoreTryOfTheSameChunkPerFlush) {
    AnalyticsServer backend(authority);
    // One status for the first try and one for the repeat. A third upload in the same flush would
    // get 200 and give itself away.
    backend.Script({503, 503});
    StartWith(kChunks, backend.server.Url(""));
    FlushToTheEnd();
    // The second and third chunks are not tried: the flush stops at the chunk that failed twice.
    EXPECT_EQ(backend.Texts(), (std::vector<std::string>{kChunks[0], kChunks[0]}));
    EXPECT_EQ(heard, (std::vector<Response>{Response::BackendUnavailable, Response::BackendUnavailable}));
    EXPECT_EQ(eventLog->ChunkCount(), 3) << "kept";
    // A 503 says nothing against the chunk, so it must not be logged as a refusal.
    EXPECT_FALSE(LogContains("Rejected"));

    // The next flush tries it again.
    heard.clear();
    FlushToTheEnd();
    EXPECT_EQ(eventLog->ChunkCount(), 0);
    // Two uploads from the first flush and three from this one, which finds the script used up and
    // gets 200 each time.
    EXPECT_EQ(backend.Texts().size(), 5u);
}

TEST_F(UploadTest, AnUnavailableBackendThatRecoversTakesTheChunkAndTheFlushGoesOn) {
    AnalyticsServer backend(authority);
    backend.Script({503, 200});
    StartWith(kChunks, backend.server.Url(""));
    FlushToTheEnd();
    // The repeat succeeds, so the first chunk appears twice and the others once, all within a
    // single flush.
    EXPECT_EQ(backend.Texts(), (std::vector<std::string>{kChunks[0], kChunks[0], kChunks[1], kChunks[2]}));
    EXPECT_EQ(eventLog->ChunkCount(), 0);
}

TEST_F(UploadTest, ARefusedChunkIsDeletedAfterItsBodyIsLogged) {
    AnalyticsServer backend(authority);
    // The third upload gets the default 200. The 204 is there because it counts as a refusal too,
    // although it is a success status in HTTP.
    backend.Script({400, 204});
    StartWith(kChunks, backend.server.Url(""));
    FlushToTheEnd();
    // A refusal is not tried again and does not stop the flush: three chunks give three answers.
    EXPECT_EQ(heard, (std::vector<Response>{Response::RejectedByServer, Response::RejectedByServer,
                                            Response::AcceptedByServer}));
    EXPECT_EQ(eventLog->ChunkCount(), 0);
    EXPECT_TRUE(LogContains("Analytics: Rejected (HTTP 400) "));
    // The body the server sent is part of the log entry, so the reason for a refusal can be read
    // there after the chunk is gone.
    EXPECT_TRUE(LogContains("\nResponse:\n{\"error\":\"scripted\"}\nError: "));
}

TEST_F(UploadTest, AHungServerIsCutOffAtTheTimeOutAndTheChunkIsKept) {
    AnalyticsServer backend(authority);
    // Both the first try and the repeat are left hanging. The handlers are let go when the backend
    // is destroyed.
    backend.Script({0, 0});
    StartWith({kChunks[0]}, backend.server.Url(""), 1);
    // The limit of one second is counted in frame time, so frames of a quarter second reach it
    // quickly without a real wait.
    FlushToTheEnd(0.25);
    EXPECT_EQ(heard, (std::vector<Response>{Response::BackendUnavailable, Response::BackendUnavailable}));
    EXPECT_EQ(eventLog->ChunkCount(), 1);
    EXPECT_FALSE(manager->InFlush());
}

TEST_F(UploadTest, AServerThatFailsTheHandshakeCountsAsUnavailableAndAClosedPortAsARequestError) {
    // The client trusts the fixture's authority alone, so a certificate issued by this one fails
    // the handshake.
    testcerts::Authority stranger("Some Other Root");
    AnalyticsServer untrusted(stranger);
    StartWith({kChunks[0]}, untrusted.server.Url(""));
    FlushToTheEnd();
    // Treated like a 503: a second try within the flush, and then the chunk is kept.
    EXPECT_EQ(heard, (std::vector<Response>{Response::BackendUnavailable, Response::BackendUnavailable}));
    EXPECT_EQ(eventLog->ChunkCount(), 1);
    // What the transport reported: no status, and the TLS failure.
    int32_t status = -1;
    std::string error;
    MinimalHTTPPost transport(0);
    // Uses the transport without the provider, to see the raw status and message from which the
    // provider's answer is worked out.
    transport.POST(untrusted.server.Url("/game-1/analytics"), {}, {1, 2, 3},
                   [&](int32_t code, std::string, std::string message) {
                       status = code;
                       error = std::move(message);
                   });
    ASSERT_TRUE(FramesUntil([&] { return status != -1; }));
    EXPECT_EQ(status, 0);
    EXPECT_NE(error.find("SSL"), std::string::npos) << error;

    // Nothing listens: one try, and the flush ends.
    std::string closed;
    {
        // Started to get a port of its own and destroyed at the end of the block, which leaves an
        // address where nobody listens.
        HttpTestServer gone(authority);
        gone.Start();
        closed = gone.Url("");
    }
    heard.clear();
    provider->SetBaseURL(closed);
    Tessal::Common::HTTP::Internal::Hosts::DontBackOff("127.0.0.1");
    FlushToTheEnd();
    // Unlike a failed handshake, a refused connection gets no second try, hence a single answer.
    EXPECT_EQ(heard, (std::vector<Response>{Response::RequestError}));
    EXPECT_TRUE(LogContains("Analytics: Request error uploading "));
    EXPECT_EQ(eventLog->ChunkCount(), 1);
}

TEST_F(UploadTest, UploadsAreOffUnlessTheBaseIsHttpsOnAnAllowedHostAndAKeyIsGiven) {
    AnalyticsServer backend(authority);
    const std::string good = backend.server.Url("");
    // The same host and port as the good address, so the scheme is all that is wrong with it.
    const std::string plain = "http://127.0.0.1:" + std::to_string(backend.server.port());
    // Leads to the same server, but under a name that is not on the list of allowed hosts.
    const std::string local = backend.server.Url("", "localhost");
    const char* bad[] = {"", "/relative", "https://evil.example.com", "ftp://127.0.0.1/x"};
    StartWith({kChunks[0]}, good);
    // The last two show that a query or a user name in the address is refused as well, even with
    // https and an allowed host.
    for (const std::string& base : std::vector<std::string>{plain, local, bad[0], bad[1], bad[2], bad[3],
                                                            good + "?next=1", "https://user@127.0.0.1:1"}) {
        SCOPED_TRACE(base);
        EXPECT_FALSE(PostAnalyticsProvider::IsAllowedBase(base));
        heard.clear();
        provider->SetBaseURL(base);
        FlushToTheEnd();
        // Each bad base gives one answer and no repeat. The chunk is kept, so the next round again
        // has something to send.
        EXPECT_EQ(heard, (std::vector<Response>{Response::RequestError}));
    }
    // The plain and localhost addresses lead to this running server, so its empty list shows that
    // they were refused before a request went out.
    EXPECT_TRUE(backend.Uploads().empty());
    EXPECT_EQ(eventLog->ChunkCount(), 1);
    EXPECT_TRUE(LogContains("Analytics: uploads are off: the base address is not an https address on an allowed host"));

    // A domain entry admits its subdomains.
    BuildConfiguration configuration;
    configuration.allowedHosts = {".example.com"};
    BuildConfiguration::Replace(configuration);
    // The entry with a leading dot admits the names below the domain and, as the next line shows,
    // the domain itself. The name badexample.com ends in the same letters but has no dot before
    // them, so it is refused.
    EXPECT_TRUE(PostAnalyticsProvider::IsAllowedBase("https://analytics.example.com"));
    EXPECT_TRUE(PostAnalyticsProvider::IsAllowedBase("https://example.com/base"));
    EXPECT_FALSE(PostAnalyticsProvider::IsAllowedBase("https://badexample.com"));

    // No key: off as well, and the key never shows in the log.
    PostAnalyticsProvider keyless(good, kAppId, "4.0", "Runner", {}, std::make_shared<MinimalHTTPPost>());
    EXPECT_FALSE(keyless.UploadsEnabled());
    EXPECT_FALSE(LogContains(std::string(kKey.begin(), kKey.end())));
}

TEST(UploadAnswers, StatusTable) {
    struct Case {
        int32_t status;
        const char* error;
        Response expected;
        // A part of the expected log text is enough, since it is looked for as a substring.
        const char* logged; // nullptr: no log line
    };
    // The rows sit at the edges of the ranges: 200 is accepted even with an error text, 204 to 499
    // are refused, and 500 to 599 count as unavailable. Status 0 means no HTTP answer, and there
    // the error text decides: an empty one or an SSL failure is unavailable, while a host that
    // cannot be resolved is a request error.
    const Case cases[] = {
        {200, "", Response::AcceptedByServer, nullptr},
        {200, "odd", Response::AcceptedByServer, nullptr},
        {204, "", Response::RejectedByServer,
         "Analytics: Rejected (HTTP 204) 10 bytes (30 bytes uncompressed) to\nB/X/analytics\nResponse:\nbody\nError: "},
        {302, "", Response::RejectedByServer, "Rejected (HTTP 302)"},
        {400, "", Response::RejectedByServer, "Rejected (HTTP 400)"},
        {499, "", Response::RejectedByServer, "Rejected (HTTP 499)"},
        {500, "", Response::BackendUnavailable, nullptr},
        {503, "Service Unavailable", Response::BackendUnavailable, nullptr},
        {599, "", Response::BackendUnavailable, nullptr},
        {0, "", Response::BackendUnavailable, nullptr},
        {0, "SSL certificate problem: unable to get local issuer certificate", Response::BackendUnavailable, nullptr},
        {0, "Could not resolve host: analytics.example.com", Response::RequestError,
         "Analytics: Request error uploading 10 bytes (30 bytes uncompressed) to\nB/X/analytics\nError: Could not "
         "resolve host: analytics.example.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.error);
        // A new capture for each row, so a line logged by an earlier row cannot satisfy this one.
        engine::ScopedLogCapture log;
        // The 10 is the size as sent and the 30 the size before packing, in the order the log line
        // names them.
        EXPECT_EQ(PostAnalyticsProvider::Classify(c.status, "body", c.error, 10, 30, "B/X/analytics"), c.expected);
        if (c.logged)
            EXPECT_TRUE(log->Contains(c.logged));
        else
            EXPECT_FALSE(log->Contains("Analytics:"));
    }
}

} // namespace
