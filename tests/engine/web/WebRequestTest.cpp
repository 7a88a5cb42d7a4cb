/*
 * Runs WebRequest against real local servers, plain and TLS, and checks status, body, headers and
 * error text. A request is driven in one of two ways: SendWebRequest moves it along as frames run,
 * while Start followed by repeated Poll calls moves it on the caller's own thread. The fixtures
 * register their handlers, start the servers and close idle connections before the servers are
 * destroyed. A failed exchange shows as response code 0 with an error text, whether the cause is
 * the network, a certificate, a refused redirect, a size limit or a time-out.
 */
#include "engine/web/WebRequest.h"

#include "engine/loop/Debug.h"

#include "support/HttpTestServer.h"
#include "support/ScriptedTcpServer.h"
#include "support/TestCertificates.h"
#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using engine::WebRequest;

namespace {

// The length comes from the byte range, so zero bytes in a body do not cut the text short.
std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string Header(const WebRequest& request, const std::string& name) {
    for (const auto& [n, v] : request.GetResponseHeaders())
        if (n == name) return v;
    return "<none>";
}

// Gives each test a running server with a fixed set of paths. Tests that need odd behaviour, such
// as a closed port or a second address, create further servers of their own.
class WebRequestTest : public ThreadedEngineTest {
protected:
    void SetUp() override {
        ThreadedEngineTest::SetUp();
        auto& s = server.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Answer", "42");
            res.set_content("hello there", "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Puts method, type, length, custom header and body in one line, so a single
            // comparison covers them all. With an empty body the line ends in a space.
            std::string seen = req.method + " " + req.get_header_value("Content-Type") + " " +
                               req.get_header_value("Content-Length") + " " +
                               (req.has_header("X-Custom") ? req.get_header_value("X-Custom") : "-") + " " + req.body;
            res.set_content(seen, "text/plain");
        });
        s.Put("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + " length=" + req.get_header_value("Content-Length"), "text/plain");
        });
        s.Delete("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method, "text/plain");
        });
        // Two redirects lead from here to /hello, so a limit of 2 just suffices and a limit of 1
        // does not.
        s.Get("/hop1", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hop2"); });
        s.Get("/hop2", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 8 MiB of the repeating alphabet: the letter at any index is 'a' plus the index
            // modulo 26, so a lost or repeated piece shifts the text.
            std::string body(8u << 20, '\0');
            for (size_t i = 0; i < body.size(); ++i)
                body[i] = static_cast<char>('a' + i % 26);
            res.set_content(body, "application/octet-stream");
        });
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Sends no total length in advance, so a client learns the size only as the pieces
            // arrive.
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                // The offset counts the bytes sent so far. Pieces of 64 KiB reach 4 MiB after 64
                // calls, and the next call ends the body.
                if (offset >= (size_t{4} << 20)) {
                    sink.done();
                    return true;
                }
                const std::string piece(64u << 10, 'x');
                return sink.write(piece.data(), piece.size());
            });
        });
        server.Start();
    }
    void TearDown() override {
        // Runs while the server member still exists, since a fixture's members are destroyed only
        // after TearDown.
        EXPECT_TRUE(engine::WebRequests::CloseIdleConnections());
        // The roots are set by a static call and not on one request, so whatever a test set would
        // otherwise carry over to the next.
        engine::WebRequest::SetTrustedRootCertificates("");
        ThreadedEngineTest::TearDown();
    }

    // Sends on the frame loop and steps frames until it is done.
    void SendOnFrames(WebRequest& request) {
        auto operation = request.SendWebRequest();
        EXPECT_FALSE(operation->isDone()); // nothing moves until a frame runs
        ASSERT_TRUE(FramesUntil([&] { return request.isDone(); }));
        EXPECT_TRUE(operation->isDone());
    }

    HttpTestServer server;
};

TEST_F(WebRequestTest, MethodsBodiesAndHeadersTravel) {
    struct Case {
        std::string method, path;
        std::string body; // empty: no upload
        std::string expected;
    };
    // The body "a=1&b=2" has 7 bytes, hence the 7 in its answer. A POST or PUT without upload data
    // must still announce a length of 0.
    const Case cases[] = {
        {"GET", "/hello", "", "hello there"},
        {"POST", "/echo", "a=1&b=2", "POST application/x-test 7 yes a=1&b=2"},
        {"POST", "/echo", "", "POST application/x-test 0 yes "},
        {"PUT", "/echo", "", "PUT length=0"},
        {"DELETE", "/echo", "", "DELETE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method + " " + c.path);
        WebRequest request(server.Url(c.path), c.method);
        request.SetRequestHeader("Content-Type", "application/x-test");
        request.SetRequestHeader("X-Custom", "no");
        request.SetRequestHeader("x-custom", "yes"); // replaces, whatever the case
        if (!c.body.empty()) request.SetUploadData(std::vector<uint8_t>(c.body.begin(), c.body.end()));
        SendOnFrames(request);
        // Checked before the body, so a failed exchange shows its status and error and not just a
        // text that differs.
        EXPECT_EQ(request.responseCode(), 200);
        EXPECT_EQ(request.error(), "");
        EXPECT_EQ(Text(request.downloadedBytes()), c.expected);
    }
    WebRequest hello(server.Url("/hello"), "GET");
    SendOnFrames(hello);
    EXPECT_EQ(Header(hello, "X-Answer"), "42");
    EXPECT_EQ(Header(hello, "Content-Type"), "text/plain");
}

TEST_F(WebRequestTest, RedirectsFollowUpToTheLimit) {
    WebRequest followed(server.Url("/hop1"), "GET");
    followed.SetRedirectLimit(2);
    SendOnFrames(followed);
    EXPECT_EQ(followed.responseCode(), 200);
    EXPECT_EQ(Text(followed.downloadedBytes()), "hello there");

    // The single allowed redirect is used up on the way to /hop2. The second one makes the
    // exchange fail; the 302 is not handed back as its result.
    WebRequest tooMany(server.Url("/hop1"), "GET");
    tooMany.SetRedirectLimit(1);
    SendOnFrames(tooMany);
    EXPECT_EQ(tooMany.responseCode(), 0);
    EXPECT_NE(tooMany.error(), "");

    // A limit of 0 is not a failure: the redirect answer itself becomes the result, with its
    // status and Location header.
    WebRequest none(server.Url("/hop1"), "GET");
    none.SetRedirectLimit(0);
    SendOnFrames(none);
    EXPECT_EQ(none.responseCode(), 302);
    EXPECT_EQ(Header(none, "Location"), "/hop2");
}

TEST_F(WebRequestTest, ALargeDownloadSpreadsOverFrames) {
    WebRequest request(server.Url("/big"), "GET");
    request.SendWebRequest();
    int frames = 0;
    // The condition counts its own calls, which stands for the number of frames. The check at the
    // end needs at least the body size divided by the budget, rounded down.
    ASSERT_TRUE(FramesUntil([&] {
        ++frames;
        return request.isDone();
    }));
    ASSERT_EQ(request.responseCode(), 200);
    const auto& body = request.downloadedBytes();
    ASSERT_EQ(body.size(), size_t{8} << 20);
    // 26 * 1000 is a whole number of alphabets, so index 3 beyond it holds the fourth letter.
    EXPECT_EQ(body[26 * 1000 + 3], 'd');
    // No frame takes more than its budget of the body.
    EXPECT_GE(frames, static_cast<int>(body.size() / WebRequest::kFrameBudgetBytes));
}

TEST_F(WebRequestTest, FailuresHaveNoStatusAndAnErrorText) {
    HttpTestServer closed;
    closed.Start();
    // Taken while the server runs, so the URL names a port that was really in use before it
    // closed.
    std::string url = closed.Url("/gone");
    closed.Stop(); // nothing listens there any more

    WebRequest refused(url, "GET");
    SendOnFrames(refused);
    EXPECT_EQ(refused.responseCode(), 0);
    EXPECT_NE(refused.error(), "");

    WebRequest aborted(server.Url("/big"), "GET");
    auto operation = aborted.SendWebRequest();
    // Abort finishes the request at once: the checks below hold without a frame being run, for the
    // request and for its operation alike.
    aborted.Abort();
    EXPECT_TRUE(aborted.isDone());
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(aborted.error(), "Request aborted");
    // The aborted exchange must also leave the engine's list of active ones, not merely be marked
    // as done.
    EXPECT_EQ(engine::WebRequests::activeCount(), 0);
}

// The observer hears every exchange that ended by itself, answered or not, on the
// frame loop and on a caller's thread; an aborted one is not an answer it waits for.
std::vector<std::pair<std::string, int64_t>> g_finished;
// A plain function cannot capture a test's locals, so the results go to a list at namespace level,
// which the test clears before use.
void RecordFinished(const std::string& url, int64_t code) {
    g_finished.emplace_back(url, code);
}

TEST_F(WebRequestTest, TheFinishObserverHearsEachEndedExchangeWithItsStatus) {
    HttpTestServer closed;
    closed.Start();
    const std::string gone = closed.Url("/gone");
    closed.Stop();
    g_finished.clear();
    engine::WebRequests::SetFinishObserver(&RecordFinished);
    struct Case {
        std::string url;
        bool onFrames;
        int64_t code;
    };
    // Covers both ways of driving a request. A 404 is an answer and keeps its status, while a
    // refused connection is reported with 0.
    const std::vector<Case> cases = {
        {server.Url("/hello"), true, 200},
        {server.Url("/missing"), true, 404},
        {gone, true, 0},
        {server.Url("/hello"), false, 200},
        {gone, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        WebRequest request(c.url, "GET");
        if (c.onFrames) {
            SendOnFrames(request);
        } else {
            request.Start();
            // Poll does the work and returns true at the end, so the loop body has nothing to do.
            while (!request.Poll(50)) {
            }
        }
    }
    WebRequest aborted(server.Url("/big"), "GET");
    aborted.SendWebRequest();
    aborted.Abort();
    // With the observer removed, the next request runs to its end without adding an entry.
    engine::WebRequests::SetFinishObserver(nullptr);
    WebRequest unobserved(server.Url("/hello"), "GET");
    SendOnFrames(unobserved);
    // The exact count shows that neither the aborted nor the unobserved request was recorded. It
    // is asserted, not just expected, because the loop below indexes both lists.
    ASSERT_EQ(g_finished.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(g_finished[i].first, cases[i].url);
        EXPECT_EQ(g_finished[i].second, cases[i].code);
    }
}

TEST_F(WebRequestTest, HeaderTextThatWouldSplitTheRequestIsRefused) {
    WebRequest request(server.Url("/hello"), "GET");
    // A line break in a value would end the header line and let the rest pass as a header of its
    // own.
    EXPECT_THROW(request.SetRequestHeader("X-A", "1\r\nX-Injected: 2"), std::invalid_argument);
    // A colon in the name would shift the border between name and value. An empty name is refused
    // too, while an empty value is allowed.
    EXPECT_THROW(request.SetRequestHeader("X-A: 1", "2"), std::invalid_argument);
    EXPECT_THROW(request.SetRequestHeader("", "2"), std::invalid_argument);
    EXPECT_NO_THROW(request.SetRequestHeader("X-A", ""));
}

TEST_F(WebRequestTest, ACallerDrivenTransferRunsOnAnyThread) {
    std::string body;
    int64_t code = 0;
    // The request is created, driven and destroyed on the worker, and no frame runs meanwhile.
    std::thread worker([&] {
        WebRequest request(server.Url("/hello"), "GET");
        request.Start();
        while (!request.Poll(5)) {
        }
        code = request.responseCode();
        body = Text(request.downloadedBytes());
    });
    // Only after the join may this thread read code and body; it orders the worker's plain writes
    // before the checks.
    worker.join();
    EXPECT_EQ(code, 200);
    EXPECT_EQ(body, "hello there");
}

// Pairs a TLS server with a plain one. Their /hello texts differ, so a body tells which of the two
// answered.
class SecureWebRequestTest : public ThreadedEngineTest {
protected:
    void SetUp() override {
        ThreadedEngineTest::SetUp();
        secure.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secret hello", "text/plain");
        });
        secure.server().Get("/downgrade", [this](const httplib::Request&, httplib::Response& res) {
            // The URL is built when a request comes in. By then the plain server has started,
            // although this handler is registered earlier.
            res.set_redirect(plain.Url("/hello"));
        });
        plain.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("plain hello", "text/plain");
        });
        secure.Start();
        plain.Start();
    }
    void TearDown() override {
        EXPECT_TRUE(engine::WebRequests::CloseIdleConnections());
        WebRequest::SetTrustedRootCertificates("");
        ThreadedEngineTest::TearDown();
    }
    void Send(WebRequest& request) {
        request.SendWebRequest();
        ASSERT_TRUE(FramesUntil([&] { return request.isDone(); }));
    }

    // Must stay above the secure server, which is built from it: members are initialised in the
    // order they are declared.
    testcerts::Authority authority;
    HttpTestServer secure{authority};
    HttpTestServer plain;
};

TEST_F(SecureWebRequestTest, ServersAreVerifiedAgainstTheTrustedRoots) {
    struct Case {
        const char* what;
        bool trustAuthority;
        std::string host;
        int64_t expectedCode;
    };
    // A valid but unrelated root. The untrusted case thus fails because the server's certificate
    // does not lead to it, and not for want of any root.
    testcerts::Authority other("Another Root");
    const Case cases[] = {
        {"no trust in the test authority", false, "127.0.0.1", 0},
        {"trusted, address in the certificate", true, "127.0.0.1", 200},
        {"trusted, name in the certificate", true, "localhost", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WebRequest::SetTrustedRootCertificates(c.trustAuthority ? authority.RootPem() : other.RootPem());
        WebRequest request(secure.Url("/hello", c.host), "GET");
        Send(request);
        EXPECT_EQ(request.responseCode(), c.expectedCode);
        if (c.expectedCode == 200)
            EXPECT_EQ(Text(request.downloadedBytes()), "secret hello");
        else
            EXPECT_NE(request.error(), "");
    }
}

TEST_F(SecureWebRequestTest, ARedirectFromHttpsToHttpIsRefused) {
    WebRequest::SetTrustedRootCertificates(authority.RootPem());
    WebRequest request(secure.Url("/downgrade"), "GET");
    // Leaves ample room for one redirect, so the failure cannot come from the limit.
    request.SetRedirectLimit(5);
    Send(request);
    EXPECT_EQ(request.responseCode(), 0);
    EXPECT_NE(request.error(), "");
    // Nothing of the redirect answer or of the plain server's text may remain as a body.
    EXPECT_TRUE(request.downloadedBytes().empty());
}

// A redirect leads only within the address it was sent to: another port or host
// would receive the query (a score, a list of items) and answer in its place.
TEST_F(WebRequestTest, ARedirectIsFollowedOnlyToTheSameSchemeHostAndPort) {
    HttpTestServer first, other;
    // Atomic because the handler raises it on a server thread while the test reads it on its own.
    std::atomic<int> otherCalls = 0;
    other.server().Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
        ++otherCalls;
        res.set_content("someone else", "text/plain");
    });
    auto& s = first.server();
    s.Get("/hello",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("hello there", "text/plain"); });
    s.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    s.Get("/to-other-port",
          [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(other.Url("/hello?score=99")); });
    // Leads back to the same server and port under another name. The host counts as different even
    // though the same server would answer.
    s.Get("/to-other-host",
          [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(first.Url("/hello", "localhost")); });
    s.Get("/to-same-address",
          [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(first.Url("/hello")); });
    // Has no leading slash, so it is resolved against the path of the request: from /relative it
    // leads to /hello.
    s.Get("/relative", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("hello"); });
    // Starts with a slash like a path, but the double slash names a new host and port and keeps
    // only the scheme.
    s.Get("/scheme-relative", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("//127.0.0.1:" + std::to_string(other.port()) + "/hello");
    });
    // The first hop stays within the address and the second leaves it, so the check must be made
    // at each hop and not just the first.
    s.Get("/via-same-to-other",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/to-other-port"); });
    other.Start();
    first.Start();
    struct Case {
        const char* path;
        bool followed;
    };
    const Case cases[] = {
        {"/to-same-address", true},    {"/relative", true},       {"/hop", true},
        {"/to-other-port", false},     {"/to-other-host", false}, {"/scheme-relative", false},
        {"/via-same-to-other", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh capture for each case, so an error logged by a refused redirect does not count
        // against a later one.
        engine::ScopedLogCapture log;
        WebRequest request(first.Url(c.path), "GET");
        // Well above the longest chain of two hops, so each refusal below is due to the address.
        request.SetRedirectLimit(5);
        SendOnFrames(request);
        if (c.followed) {
            EXPECT_EQ(request.responseCode(), 200);
            EXPECT_EQ(Text(request.downloadedBytes()), "hello there");
            EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
        } else {
            EXPECT_EQ(request.responseCode(), 0);
            EXPECT_TRUE(request.downloadedBytes().empty());
            EXPECT_NE(request.error().find("Redirect to another address refused"), std::string::npos)
                << request.error();
            EXPECT_TRUE(log->Contains(engine::LogType::Error, "Redirect to another address refused"));
        }
    }
    // The refusal comes before any contact: the other server was never asked, not merely ignored.
    EXPECT_EQ(otherCalls, 0);
    // Not following at all still shows the redirect itself.
    WebRequest none(first.Url("/to-other-port"), "GET");
    none.SetRedirectLimit(0);
    SendOnFrames(none);
    EXPECT_EQ(none.responseCode(), 302);
    // Both servers are locals and end with this test body, before TearDown would close the
    // connections to them.
    EXPECT_TRUE(engine::WebRequests::CloseIdleConnections());
}

TEST_F(WebRequestTest, ABodyOverTheRequestsLimitIsRefused) {
    struct Case {
        const char* path;
        size_t limit;
        bool refused;
    };
    // The third case sets the limit to exactly the body's 8 MiB, which is still accepted: only
    // more than the limit is refused.
    const Case cases[] = {
        {"/big", size_t{1} << 20, true},         // declared: refused before a byte of it arrives
        {"/big-chunked", size_t{1} << 20, true}, // undeclared: refused once it passes the limit
        {"/big", size_t{8} << 20, false},
        {"/big", size_t{1} << 40, false}, // capped at the engine's own limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.limit));
        WebRequest request(server.Url(c.path), "GET");
        request.SetMaxResponseBytes(c.limit);
        // Holds for the huge limit as well, where the setter must have lowered the value.
        EXPECT_LE(request.maxResponseBytes(), WebRequest::kMaxDownloadBytes);
        SendOnFrames(request);
        if (!c.refused) {
            EXPECT_EQ(request.responseCode(), 200);
            continue;
        }
        EXPECT_EQ(request.responseCode(), 0);
        // The text names the limit in bytes, so 1 MiB appears as 1048576.
        EXPECT_EQ(request.error(), "Response body too large (more than " + std::to_string(c.limit) + " bytes)");
        // Looks at the capacity and not the size, so memory reserved for a body and then left
        // unused would also show.
        EXPECT_LE(request.downloadedBytes().capacity(), c.limit) << "nothing beyond the limit was held";
    }
}

TEST_F(WebRequestTest, ASilentServerEndsTheExchangeAtItsTimeOut) {
    // Takes the request and never answers, until the client goes.
    ScriptedTcpServer silent([](ScriptedTcpServer& s, int fd, int) {
        s.ReadRequest(fd);
        // The second read waits for a request that does not come, which keeps the connection open
        // and silent until the client closes it.
        s.ReadRequest(fd);
    });
    struct Case {
        const char* what;
        std::function<void(WebRequest&)> limit;
    };
    // Each case sets one of the two limits, so the exchange has to end through that one.
    const Case cases[] = {
        {"the whole exchange", [](WebRequest& r) { r.SetTimeout(300); }},
        {"no byte moving", [](WebRequest& r) { r.SetStallTimeout(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The limits must work in both ways of driving, since a caller that polls runs no frames.
        for (bool onFrames : {true, false}) {
            WebRequest request(silent.Url("/settings"), "GET");
            c.limit(request);
            // A steady clock, so a change of the system time cannot distort the measured span.
            const auto start = std::chrono::steady_clock::now();
            if (onFrames) {
                SendOnFrames(request);
            } else {
                request.Start();
                while (!request.Poll(50)) {
                }
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            EXPECT_EQ(request.responseCode(), 0);
            // Looks for the shared words only; the rest of the text may differ between the two
            // limits.
            EXPECT_NE(request.error().find("timed out"), std::string::npos) << request.error();
            // A loose bound on purpose: it shows that the exchange ends and does not hang, and
            // leaves room for a slow machine.
            EXPECT_LT(seconds, 10.0);
        }
    }
}

} // namespace
