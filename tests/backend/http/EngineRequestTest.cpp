#include "backend/http/EngineRequest.h"

#include "backend/http/HTTPFactory.h"
#include "backend/http/Hosts.h"
#include "backend/http/exceptions/HTTPBackOffException.h"
#include "backend/http/exceptions/HTTPRequestCanceledException.h"
#include "backend/http/requests/Request.h"
#include "storage/Exceptions.h"
#include "support/HttpTestServer.h"
#include "support/WebClientTestSupport.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

using namespace Tessal::Common::HTTP;
using Internal::Hosts;

namespace {

// Global because SetFinishObserver takes the address of a free function, which cannot capture a
// test's local counter.
std::atomic<int> g_exchangesEnded{0};
void CountEnded(const std::string&, int64_t) {
    ++g_exchangesEnded;
}

std::string Body(const IRequest& request) {
    auto response = request.response();
    if (!response || !response->bytes()) return "<none>";
    return std::string(response->bytes()->begin(), response->bytes()->end());
}

std::string Gzip(const std::string& text) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // wrapper, which is what Content-Encoding: gzip promises.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflate is called once with Z_FINISH and not in a loop, so the buffer must hold the whole
    // result. The 64 spare bytes cover the gzip framing for short texts that do not shrink.
    std::string out(text.size() + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Fixture with one server per test. Routes that call Seen count towards Hits(); the gzip routes do
// not, so their traffic is invisible to that counter.
class EngineRequestTest : public WebClientTest {
protected:
    void SetUp() override {
        WebClientTest::SetUp();
        auto& s = server.server();
        s.Get("/ok", [this](const httplib::Request& req, httplib::Response& res) {
            Seen(req);
            res.set_content("fine", "application/octet-stream");
        });
        s.Get("/missing", [this](const httplib::Request& req, httplib::Response& res) {
            Seen(req);
            res.status = 404;
        });
        s.Get("/unchanged", [this](const httplib::Request& req, httplib::Response& res) {
            Seen(req);
            res.status = 304;
        });
        s.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
            Seen(req);
            // Holds the handler, and the server thread it runs on, until TearDown. The future is
            // shared because several requests of one test may wait on it.
            released.wait();
            res.set_content("late", "application/octet-stream");
        });
        s.Get("/chunked-gzip", [](const httplib::Request&, httplib::Response& res) {
            // Compressed by the server on the fly: chunked, so no Content-Length.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::string part(4000, 'z');
                sink.write(part.data(), part.size());
                sink.write("end", 3);
                sink.done();
                return true;
            });
        });
        s.Get("/damaged-gzip", [](const httplib::Request&, httplib::Response& res) {
            std::string bad = Gzip("some text");
            // Flips bits in a byte in the middle and then cuts the last four bytes, which in gzip
            // hold the uncompressed length. The header stays intact, so the body still looks like
            // gzip when reading starts.
            bad[bad.size() / 2] ^= 0x55;
            bad.resize(bad.size() - 4);
            res.set_header("Content-Encoding", "gzip");
            res.set_content(bad, "application/octet-stream");
        });
        s.Get("/gzip-length", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(Gzip("packed with a length"), "application/octet-stream");
        });
        s.Get("/gzip-bomb", [](const httplib::Request&, httplib::Response& res) {
            // A few kilobytes that inflate to 4 MiB.
            res.set_header("Content-Encoding", "gzip");
            res.set_content(Gzip(std::string(size_t{4} << 20, '\0')), "application/octet-stream");
        });
        server.Start();
    }
    void TearDown() override {
        // Must come first: handlers parked in /slow can only return once the promise is fulfilled,
        // and nothing after this point would wake them.
        release.set_value();
        WebClientTest::TearDown();
    }

    void Seen(const httplib::Request& req) {
        std::lock_guard lock(mutex);
        ++hits;
        lastAcceptEncoding = req.has_header("Accept-Encoding") ? req.get_header_value("Accept-Encoding") : "<none>";
        lastEmptyHeaderSent = req.has_header("X-Empty");
    }
    int Hits() {
        std::lock_guard lock(mutex);
        return hits;
    }
    // Starts an asynchronous fetch and steps frames until it is final.
    void FetchAsync(IRequest& request) {
        request.FetchResponseAsync();
        // A failing ASSERT returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(FramesUntil([&] { return request.isFinished(); }));
    }

    std::promise<void> release;
    std::shared_future<void> released{release.get_future().share()};
    std::mutex mutex;
    int hits = 0;
    std::string lastAcceptEncoding;
    bool lastEmptyHeaderSent = false;
    // Declared last and therefore destroyed first, while the mutex, future and counters its
    // handlers use still exist.
    HttpTestServer server;
};

TEST_F(EngineRequestTest, ANewRequestHasTheDefaults) {
    // The method is given in lower case on purpose: the request reports it as "GET".
    auto request = HTTPFactory::CreateRequest("get", server.Url("/ok"));
    EXPECT_EQ(request->method(), "GET");
    EXPECT_EQ(request->state(), RequestState::None);
    EXPECT_EQ(request->maxRedirectCount(), 8u);
    EXPECT_TRUE(request->acceptGzip());
    EXPECT_TRUE(request->ignoreContentMD5());
    EXPECT_FALSE(request->ignoreCertificateErrors());
    EXPECT_FLOAT_EQ(request->keepAlive(), 5);
    EXPECT_FLOAT_EQ(request->minBackOffTime(), 1);
    EXPECT_FLOAT_EQ(request->maxBackOffTime(), 0);
    EXPECT_FLOAT_EQ(request->timeout(), 0);
    EXPECT_EQ(request->headers().Count(), 0);
    EXPECT_EQ(request->statusMessage(), "None");
    EXPECT_FALSE(request->isFinished());
    // A malformed address is rejected when the request is created, before there is anything to
    // fetch.
    EXPECT_THROW(HTTPFactory::CreateGet("not an address"), UriFormatException);
}

TEST_F(EngineRequestTest, OutcomesOfAFetch) {
    struct Case {
        const char* path;
        RequestState state;
        bool successful;
        const char* statusMessage;
        ResponseCategory category;
    };
    const Case cases[] = {
        {"/ok", RequestState::Done, true, "200: OK", ResponseCategory::Successful},
        {"/missing", RequestState::Done, false, "404: Not Found", ResponseCategory::ClientError},
        {"/unchanged", RequestState::Done, false, "304: Not Modified", ResponseCategory::Redirection},
    };
    // Both ways of fetching must end in the same state, message and category for each path.
    for (bool async : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.path) + (async ? " async" : " sync"));
            auto request = HTTPFactory::CreateGet(server.Url(c.path));
            if (async)
                FetchAsync(*request);
            else
                request->FetchResponse();
            EXPECT_EQ(request->state(), c.state);
            EXPECT_TRUE(request->isFinished());
            EXPECT_EQ(request->isSuccessful(), c.successful);
            EXPECT_EQ(request->statusMessage(), c.statusMessage);
            ASSERT_TRUE(request->response());
            EXPECT_EQ(request->response()->category(), c.category);
            // An answer with status 404 or 304 is still a completed exchange: the state is Done
            // and no exception is kept. Only isSuccessful() tells it from a 200.
            EXPECT_FALSE(request->exception());
        }
    }
}

TEST_F(EngineRequestTest, TimeOutCancelAndSendingAgain) {
    auto slow = HTTPFactory::CreateGet(server.Url("/slow"));
    slow->SetTimeout(2);
    slow->FetchResponseAsync();
    // The state changes inside the call itself, before any frame has been stepped.
    EXPECT_EQ(slow->state(), RequestState::Waiting);
    // A second fetch while one runs is refused and leaves the first alone.
    try {
        slow->FetchResponseAsync();
        ADD_FAILURE() << "no refusal";
    } catch (const Tessal::Common::Utility::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Fetch already in process");
    }
    // The blocking fetch is refused as well, so the two kinds cannot overlap on one request.
    EXPECT_THROW(slow->FetchResponse(), Tessal::Common::Utility::InvalidOperationException);
    EXPECT_EQ(slow->state(), RequestState::Waiting);
    // Eight waits of 0.5 make four seconds, twice the time-out. The loop ends early once the
    // request has given up.
    for (int i = 0; i < 8 && !slow->isFinished(); ++i)
        Wait(0.5); // the server never answers
    EXPECT_EQ(slow->state(), RequestState::TimedOut);
    EXPECT_EQ(slow->statusMessage(), "TimedOut");
    // A time-out is told by the state alone; neither an exception nor a response is left behind.
    EXPECT_FALSE(slow->exception());
    EXPECT_FALSE(slow->response());
    EXPECT_TRUE(log->Contains("Request was canceled because it failed to complete in time (async sending/receiving)"));

    auto canceled = HTTPFactory::CreateGet(server.Url("/slow"));
    canceled->FetchResponseAsync();
    Frame();
    // Cancelling is done by setting the state from outside. The frame after it lets the running
    // fetch notice, and must not replace Canceled with another outcome.
    canceled->SetState(RequestState::Canceled);
    Frame();
    EXPECT_EQ(canceled->state(), RequestState::Canceled);
    EXPECT_EQ(canceled->statusMessage(), "Canceled");

    // A finished request may go again; its last outcome is cleared first. (No
    // time-out now: frames run far faster than the loopback answers.)
    slow->SetUri(Uri(server.Url("/ok")));
    slow->SetTimeout(0);
    FetchAsync(*slow);
    EXPECT_EQ(slow->state(), RequestState::Done);
    EXPECT_EQ(Body(*slow), "fine");
    slow->SetUri(Uri(server.Url("/missing")));
    // The third send of the same object is a blocking one, so a request is not tied to the way it
    // was first fetched.
    slow->FetchResponse();
    EXPECT_EQ(slow->statusMessage(), "404: Not Found");
}

TEST_F(EngineRequestTest, ACancelNoticedOnceTheReplyIsInIsAFailure) {
    // The reply is in when its transfer ends; a gzip body that inflates over several
    // frames is still being read then.
    g_exchangesEnded = 0;
    engine::WebRequests::SetFinishObserver(&CountEnded);
    auto late = HTTPFactory::CreateGet(server.Url("/gzip-bomb"));
    // Allows a back-off, which the end of the test looks for. The cancel there counts as a failure
    // because it comes after the reply.
    late->SetMaxBackOffTime(60);
    late->FetchResponseAsync();
    const bool ended = FramesUntil([] { return g_exchangesEnded > 0; });
    // Removed before the assertion, because a failing ASSERT leaves the test and would keep the
    // observer installed for the tests that follow.
    engine::WebRequests::SetFinishObserver(nullptr);
    ASSERT_TRUE(ended);
    late->SetState(RequestState::Canceled);
    Frames(6);
    EXPECT_EQ(late->state(), RequestState::Canceled);
    EXPECT_FALSE(late->response());
    try {
        // Rethrowing a null exception_ptr is undefined, hence the check. With no exception stored,
        // control falls through to ADD_FAILURE.
        if (late->exception()) std::rethrow_exception(late->exception());
        ADD_FAILURE() << "no exception kept";
    } catch (const HTTPRequestCanceledException& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("Request was canceled (")) << e.what();
    }
    // A back-off of one second, of which the frames since have spent a little.
    EXPECT_GT(Hosts::GetBackOffSeconds("127.0.0.1"), 0);
    EXPECT_LE(Hosts::GetBackOffSeconds("127.0.0.1"), 1);
}

TEST_F(EngineRequestTest, ATimeOutIsRealTimeHoweverFastTheGameRuns) {
    for (bool onFrames : {true, false}) {
        SCOPED_TRACE(onFrames ? "on the frame loop" : "on its own thread");
        auto slow = HTTPFactory::CreateGet(server.Url("/slow"));
        slow->SetTimeout(2);
        // Hits accumulate over both rounds, so the start of a fetch is seen as a rise above this
        // value: from 0 to 1 in the first round, from 1 to 2 in the second.
        const int before = Hits();
        std::thread fetch;
        if (onFrames)
            slow->FetchResponseAsync();
        else
            fetch = std::thread([&] { slow->FetchResponse(); });
        // Started: its time-out counts from here.
        EXPECT_TRUE(FramesUntil([&] { return Hits() > before; }));
        // A minute of game time, as a session running flat out spends it in a moment.
        for (int i = 0; i < 60; ++i)
            Frame(1.0);
        EXPECT_FALSE(slow->isFinished()) << "game time is no network time";
        // Moves the network's clock, not the game's, by 2.5 seconds. That passes the two-second
        // limit, which sixty seconds of frames did not touch.
        network.Advance(2.5);
        ASSERT_TRUE(FramesUntil([&] { return slow->isFinished(); }));
        // The blocking fetch may still be returning on its thread, so it is joined before the
        // state is read. A std::thread destroyed while joinable would also end the process.
        if (fetch.joinable()) fetch.join();
        EXPECT_EQ(slow->state(), RequestState::TimedOut);
    }
}

TEST_F(EngineRequestTest, TransportFailuresAndBackOff) {
    // Starting and then stopping a server yields an address whose port was real a moment ago and
    // now has no listener, so the connection fails at once instead of hanging.
    HttpTestServer gone;
    gone.Start();
    std::string url = gone.Url("/x");
    gone.Stop();

    auto unreachable = HTTPFactory::CreateGet(url);
    unreachable->SetMaxBackOffTime(60);
    FetchAsync(*unreachable);
    EXPECT_EQ(unreachable->state(), RequestState::Error);
    EXPECT_FALSE(unreachable->response());
    EXPECT_TRUE(unreachable->statusMessage().starts_with("Error, HTTPException: ")) << unreachable->statusMessage();
    // The first failure waits for the minimum back-off time, which is 1 by default.
    EXPECT_DOUBLE_EQ(Hosts::GetBackOffSeconds("127.0.0.1"), 1);

    // The host is refused at once, on every port, without traffic; the wait is unchanged.
    int before = Hits();
    auto refused = HTTPFactory::CreateGet(server.Url("/ok"));
    refused->SetMaxBackOffTime(60);
    refused->FetchResponseAsync();
    // No frame has been stepped since the fetch was asked for: the refusal is decided inside the
    // call.
    EXPECT_EQ(refused->state(), RequestState::Error);
    EXPECT_EQ(refused->statusMessage(),
              "Error, HTTPBackOffException: 127.0.0.1 is busy, cannot make request at this time (waiting 1 more "
              "seconds)");
    // Here the maximum back-off time stays at its default of 0, and the request is refused all the
    // same. A wait already set on the host holds for requests that did not ask for back-off
    // themselves.
    auto syncRefused = HTTPFactory::CreateGet(server.Url("/ok"));
    syncRefused->FetchResponse();
    EXPECT_EQ(syncRefused->state(), RequestState::Error);
    EXPECT_DOUBLE_EQ(Hosts::GetBackOffSeconds("127.0.0.1"), 1);
    // Gives a request that was sent by mistake the chance to reach the server before the hits are
    // compared.
    Frames(3, 0.1);
    EXPECT_EQ(Hits(), before);

    // Time-outs double it too; a plain cancel does not.
    Frame(1.0);
    // The frames since the failure add up to 0.3 + 1.0 seconds, more than the one-second wait, so
    // this request goes out. Its time-out then doubles the remembered period from 1 to 2.
    auto slow = HTTPFactory::CreateGet(server.Url("/slow"));
    slow->SetMaxBackOffTime(60);
    slow->SetTimeout(1);
    slow->FetchResponseAsync();
    for (int i = 0; i < 8 && !slow->isFinished(); ++i)
        Wait(0.5);
    EXPECT_EQ(slow->state(), RequestState::TimedOut);
    EXPECT_DOUBLE_EQ(Hosts::GetBackOffSeconds("127.0.0.1"), 2);
}

TEST_F(EngineRequestTest, HeadersGoAsTheRequestHasThem) {
    struct Case {
        bool acceptGzip;
        const char* acceptEncoding; // set by the caller, or nullptr
        const char* sent;
    };
    // The gzip flag only matters when the caller set no Accept-Encoding. A value of the caller's
    // own goes out as it is, whether the flag is on or off.
    const Case cases[] = {
        {true, nullptr, "gzip"},
        {false, nullptr, "<none>"},
        {true, "identity", "identity"},
        {false, "br", "br"},
    };
    for (const auto& c : cases) {
        auto request = HTTPFactory::CreateGet(server.Url("/ok"));
        request->SetAcceptGzip(c.acceptGzip);
        if (c.acceptEncoding) request->headers().Set("Accept-Encoding", c.acceptEncoding);
        request->headers().Set("X-Empty", "");
        request->PrepareFetchResponse();
        request->PrepareFetchResponse(); // twice changes nothing more
        FetchAsync(*request);
        // The recorded headers were written on a server thread, so they are read under the same
        // mutex.
        std::lock_guard lock(mutex);
        EXPECT_EQ(lastAcceptEncoding, c.sent);
        EXPECT_FALSE(lastEmptyHeaderSent);
    }
}

TEST_F(EngineRequestTest, GzipBodiesAreInflatedHoweverTheyAreFramed) {
    auto chunked = HTTPFactory::CreateGet(server.Url("/chunked-gzip"));
    FetchAsync(*chunked);
    ASSERT_EQ(chunked->state(), RequestState::Done) << chunked->statusMessage();
    // The header still says gzip although the bytes handed out are already inflated; a reader must
    // not unzip them again.
    EXPECT_EQ(chunked->response()->headers()["Content-Encoding"], "gzip");
    EXPECT_FALSE(chunked->response()->headers().Contains("Content-Length"));
    EXPECT_EQ(Body(*chunked), std::string(4000, 'z') + "end");

    auto sized = HTTPFactory::CreateGet(server.Url("/gzip-length"));
    sized->FetchResponse();
    EXPECT_EQ(Body(*sized), "packed with a length");

    auto damaged = HTTPFactory::CreateGet(server.Url("/damaged-gzip"));
    FetchAsync(*damaged);
    EXPECT_EQ(damaged->state(), RequestState::Error);
    EXPECT_TRUE(damaged->statusMessage().starts_with("Error, IOException: Could not unzip the body"))
        << damaged->statusMessage();
}

TEST_F(EngineRequestTest, AGzipBodyInflatesInStepsUpToTheRequestsLimit) {
    auto within = HTTPFactory::CreateGet(server.Url("/gzip-bomb"));
    within->FetchResponseAsync();
    int frames = 0;
    ASSERT_TRUE(FramesUntil([&] {
        ++frames;
        return within->isFinished();
    }));
    EXPECT_EQ(within->state(), RequestState::Done);
    EXPECT_EQ(within->response()->bytes()->size(), size_t{4} << 20);
    EXPECT_GE(frames, 4) << "a frame inflates at most a step";

    for (bool onFrames : {true, false}) {
        SCOPED_TRACE(onFrames ? "on the frame loop" : "on the calling thread");
        auto over = HTTPFactory::CreateGet(server.Url("/gzip-bomb"));
        // The limit is 1048576 bytes, a quarter of what the body inflates to. The compressed body
        // is far below it, so it is the inflated size that is held against the limit.
        over->SetMaxResponseBytes(size_t{1} << 20);
        if (onFrames)
            FetchAsync(*over);
        else
            over->FetchResponse();
        EXPECT_EQ(over->state(), RequestState::Error);
        EXPECT_NE(over->statusMessage().find("inflates to more than 1048576 bytes"), std::string::npos)
            << over->statusMessage();
        // What was inflated before the limit was hit is dropped, not handed out as a short body.
        EXPECT_FALSE(over->response());
    }
}

TEST_F(EngineRequestTest, ASynchronousFetchWorksOnAWorkerThread) {
    auto request = HTTPFactory::CreateGet(server.Url("/ok"));
    // The main thread sits in join() and steps no frames, so the blocking fetch has to finish
    // without help from the frame loop.
    std::thread worker([&] { request->FetchResponse(); });
    worker.join();
    EXPECT_EQ(request->state(), RequestState::Done);
    EXPECT_EQ(Body(*request), "fine");
}

} // namespace
