/*
 * Runs the socket-based request against local servers and checks what goes over the wire, when
 * connections are reused and how failures show in the request's state and message. Most tests
 * script a TCP server by hand, which lets them count connections and send odd replies; the secure
 * ones use a TLS server with certificates made on the spot. Idle connections, the back-off records
 * of hosts and the trusted roots outlive a single request. The order of requests within a test
 * therefore matters, and the fixture closes idle connections at the end.
 */
#include "backend/http/sockets/SocketsRequest.h"

#include "backend/http/Hosts.h"
#include "backend/http/exceptions/HTTPSecurityException.h"
#include "backend/http/sockets/Connection.h"
#include "backend/http/sockets/TrustedRoots.h"
#include "engine/resources/Resources.h"
#include "support/HttpTestServer.h"
#include "support/ScriptedTcpServer.h"
#include "support/TestCertificates.h"
#include "support/WebClientTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

using namespace Tessal::Common::HTTP;
using Internal::Connection;
using Internal::Hosts;
using Internal::SocketsRequest;

namespace {

std::shared_ptr<SocketsRequest> NewRequest(const std::string& method, const std::string& url) {
    return std::make_shared<SocketsRequest>(method, Uri(url), std::nullopt);
}

std::string Body(const IRequest& request) {
    auto response = request.response();
    if (!response || !response->bytes()) return "<none>";
    return std::string(response->bytes()->begin(), response->bytes()->end());
}

// The length is taken from the body, so the client knows where the reply ends and can keep the
// connection. Text in extra must be whole header lines ending in \r\n, because the blank line
// follows directly: Reply("x", "Connection: close\r\n") has both headers and then the body.
std::string Reply(const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra + "\r\n" + body;
}

// The authority whose root the application trusts in these tests, and what loading
// the roots logged: they load once per process.
struct Roots {
    testcerts::Authority authority{"Runner Trusted Test Root"};
    // Whether a certificate was refused, with a log entry, while no roots were loaded yet.
    bool refusedBeforeInit = false;
    // Whether the unreadable file next to the good one was reported.
    bool loggedBadFile = false;
};

Roots& LoadedRoots() {
    // A static local is initialised once, on the first call, and every test after that shares the
    // result.
    static Roots roots = [] {
        Roots r;
        engine::ScopedLogCapture log;
        // Has to come before Init: once the root is loaded, this certificate would no longer show
        // the refusal.
        r.refusedBeforeInit = !TrustedRoots::VerifyTrust(r.authority.serverCert.get()) &&
                              log->Contains("[TrustedRoots] Trusted roots are not loaded");
        static TempFolder folder;
        folder.Write("trusted_roots/test-root.pem", r.authority.RootPem());
        // Lies beside a valid root to show that one bad file is logged and does not keep the good
        // one from loading; the certificate test relies on that.
        folder.Write("trusted_roots/broken.pem", "not a certificate");
        // The resource root is shared by the process, so it is pointed at the folder only for Init
        // and put back straight after.
        std::string previous = engine::Resources::Root();
        engine::Resources::SetRoot(folder.path().string());
        TrustedRoots::Init();
        engine::Resources::SetRoot(previous);
        r.loggedBadFile =
            log->Contains("[TrustedRoots] LoadTrusted: Failed to import trusted root certificate \"broken.pem\": ");
        return r;
    }();
    return roots;
}

class SocketsRequestTest : public WebClientTest {
protected:
    void TearDown() override {
        // The servers are locals of the test bodies and already gone here. Connections left idle
        // would lead nowhere and still be there for the next test.
        Connection::CloseIdleConnections();
        WebClientTest::TearDown();
    }
};

TEST_F(SocketsRequestTest, TheRequestOnTheWire) {
    std::mutex mutex;
    std::vector<std::string> seen;
    ScriptedTcpServer server([&](ScriptedTcpServer& s, int fd, int) {
        // Serves one connection until ReadRequest comes back empty. Leaving the loop ends the
        // handler and closes the connection.
        for (std::string request; !(request = s.ReadRequest(fd)).empty();) {
            // The handler runs beside the test's own thread, so both sides take the lock before
            // touching seen.
            std::lock_guard lock(mutex);
            seen.push_back(request);
            ScriptedTcpServer::Send(fd, Reply("ok"));
        }
    });
    auto get = NewRequest("get", server.Url("/path/x?q=1"));
    // The spaces around the value do not reach the wire, as the exact text below shows.
    get->headers().Set("X-Custom", " spaced ");
    get->FetchResponse();
    ASSERT_EQ(get->state(), RequestState::Done) << get->statusMessage();
    // A POST without a body still announces Content-Length: 0, while the GET above sends no
    // length.
    auto post = NewRequest("POST", server.Url("/post"));
    post->FetchResponse();
    auto withBody = NewRequest("PUT", server.Url("/put"));
    withBody->SetBytes(std::vector<uint8_t>{'a', 'b', 'c'});
    withBody->FetchResponse();
    EXPECT_EQ(Body(*withBody), "ok");

    std::lock_guard lock(mutex);
    ASSERT_EQ(seen.size(), 3u);
    // The exact text pins the order: the caller's headers first, then those added in preparation.
    // The method goes out in upper case.
    EXPECT_EQ(seen[0], "GET /path/x?q=1 HTTP/1.1\r\nX-Custom:spaced\r\nHost:127.0.0.1\r\nAccept-Encoding:gzip\r\n\r\n");
    EXPECT_EQ(seen[1], "POST /post HTTP/1.1\r\nHost:127.0.0.1\r\nAccept-Encoding:gzip\r\nContent-Length: 0\r\n\r\n");
    // A request with a body also carries a Date, which changes from run to run, so only the text
    // around it is compared.
    EXPECT_TRUE(seen[2].starts_with("PUT /put HTTP/1.1\r\nHost:127.0.0.1\r\nAccept-Encoding:gzip\r\nDate:"));
    EXPECT_TRUE(seen[2].ends_with(" GMT\r\nContent-Length: 3\r\n\r\nabc")) << seen[2];

    // Preparing twice adds nothing; a header that would split the request is refused.
    get->PrepareFetchResponse();
    EXPECT_EQ(get->headers().GetAll("Accept-Encoding").size(), 1u);
    auto injected = NewRequest("GET", server.Url("/x"));
    injected->headers().SetAll("X-Bad", {"1\r\nX-Injected: 2"});
    // The bad header does not throw at the caller: the fetch returns, and the failure is in the
    // state and message.
    injected->FetchResponse();
    EXPECT_EQ(injected->state(), RequestState::Error);
    EXPECT_EQ(injected->statusMessage(), "Error, HTTPException: Invalid header text in request");
}

TEST_F(SocketsRequestTest, KeepAliveReusesTheConnection) {
    ScriptedTcpServer server([](ScriptedTcpServer& s, int fd, int) {
        for (std::string request; !(request = s.ReadRequest(fd)).empty();) {
            // The server does what the client asks: it announces the close in its reply and then
            // returns, which closes the connection.
            bool close = request.find("Connection:close") != std::string::npos;
            ScriptedTcpServer::Send(fd, Reply("x", close ? "Connection: close\r\n" : ""));
            if (close) return;
        }
    });
    // One request after the other, each finished before the next starts, so a single connection
    // serves all three.
    for (int i = 0; i < 3; ++i) {
        auto request = NewRequest("GET", server.Url("/a"));
        request->FetchResponse();
        EXPECT_EQ(request->state(), RequestState::Done);
    }
    EXPECT_EQ(server.connections(), 1);

    for (int i = 0; i < 2; ++i) {
        auto request = NewRequest("GET", server.Url("/b"));
        // A keep-alive of 0 is sent as "Connection: close", which is what the server script looks
        // for.
        request->SetKeepAlive(0);
        request->FetchResponse();
        EXPECT_EQ(request->state(), RequestState::Done);
        EXPECT_EQ(request->headers()["Connection"], "close");
    }
    // The first takes the idle connection and has it closed; the second needs a new one.
    EXPECT_EQ(server.connections(), 2);

    // An idle connection expires with its keep-alive.
    NewRequest("GET", server.Url("/c"))->FetchResponse();
    // Moves time past the keep-alive of a request that sets none. The connection opened just above
    // was the third, since none was left idle, so the next request opens the fourth.
    Frame(6);
    NewRequest("GET", server.Url("/c"))->FetchResponse();
    EXPECT_EQ(server.connections(), 4);

    // Closing the idle connections of another host leaves this one; of this host, not.
    WebClient::CloseIdleConnectionsToHost("localhost");
    NewRequest("GET", server.Url("/d"))->FetchResponse();
    EXPECT_EQ(server.connections(), 4);
    WebClient::CloseIdleConnectionsToHost("127.0.0.1");
    NewRequest("GET", server.Url("/d"))->FetchResponse();
    EXPECT_EQ(server.connections(), 5);
}

TEST_F(SocketsRequestTest, TheConnectionCarriesOnOnlyWhereTheBodysEndIsCertain) {
    ScriptedTcpServer server([](ScriptedTcpServer& s, int fd, int) {
        for (std::string request; !(request = s.ReadRequest(fd)).empty();) {
            // The first reply announces 10 bytes that never come, and the second has "4x" for a
            // length. Any other path gets a well-formed reply.
            if (request.find("/unchanged") != std::string::npos)
                ScriptedTcpServer::Send(fd, "HTTP/1.1 304 Not Modified\r\nContent-Length: 10\r\n\r\n");
            else if (request.find("/doubtful") != std::string::npos)
                ScriptedTcpServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 4x\r\n\r\nbody");
            else
                ScriptedTcpServer::Send(fd, Reply("next"));
        }
    });
    // A 304's length is no body to wait for: the next exchange shares the connection.
    auto unchanged = NewRequest("GET", server.Url("/unchanged"));
    unchanged->SetTimeout(5); // the exchange that waited for it would fail here; the same settings share a connection
    unchanged->FetchResponse();
    EXPECT_EQ(unchanged->state(), RequestState::Done);
    EXPECT_EQ(unchanged->response()->status(), 304);
    auto next = NewRequest("GET", server.Url("/next"));
    next->SetTimeout(5);
    next->FetchResponse();
    EXPECT_EQ(Body(*next), "next");
    EXPECT_EQ(server.connections(), 1);

    // A length that does not read fails the request and the connection goes with its unread bytes.
    auto doubtful = NewRequest("GET", server.Url("/doubtful"));
    doubtful->SetTimeout(5);
    doubtful->FetchResponse();
    EXPECT_EQ(doubtful->state(), RequestState::Error);
    EXPECT_NE(doubtful->statusMessage().find("Invalid Content-Length in response"), std::string::npos)
        << doubtful->statusMessage();
    // Opens the third connection: the first served the 304, the reply after it and the first
    // doubtful try, and the second served the repeated try.
    auto after = NewRequest("GET", server.Url("/next"));
    after->SetTimeout(5);
    after->FetchResponse();
    EXPECT_EQ(Body(*after), "next");
    // The failure on the reused connection was tried once more on a fresh one; neither stayed.
    EXPECT_EQ(server.connections(), 3);
}

TEST_F(SocketsRequestTest, AStalePooledConnectionIsReplacedUnnoticed) {
    ScriptedTcpServer server([](ScriptedTcpServer& s, int fd, int connection) {
        for (std::string request; !(request = s.ReadRequest(fd)).empty();) {
            // Names the connection by its index from 0, so the body tells which one answered.
            ScriptedTcpServer::Send(fd, Reply("served by " + std::to_string(connection)));
            if (connection == 0) return; // closes what the client keeps for reuse
        }
    });
    auto first = NewRequest("GET", server.Url("/"));
    first->FetchResponse();
    EXPECT_EQ(Body(*first), "served by 0");
    // Takes the idle connection, finds it closed by the server and repeats the request on a new
    // one. The caller sees only Done, and the body shows that connection 1 answered.
    auto second = NewRequest("GET", server.Url("/"));
    second->FetchResponse();
    EXPECT_EQ(second->state(), RequestState::Done) << second->statusMessage();
    EXPECT_EQ(Body(*second), "served by 1");
    EXPECT_EQ(server.connections(), 2);
}

TEST_F(SocketsRequestTest, Redirects) {
    std::mutex mutex;
    std::string landed;
    ScriptedTcpServer target([&](ScriptedTcpServer& s, int fd, int) {
        for (std::string request; !(request = s.ReadRequest(fd)).empty();) {
            std::lock_guard lock(mutex);
            landed = request;
            ScriptedTcpServer::Send(fd, Reply("landed"));
        }
    });
    // Spelled with localhost because origin is reached as 127.0.0.1. The redirect thus leads to a
    // different host, which is what makes the credentials drop out.
    std::string elsewhere = "http://localhost:" + std::to_string(target.port()) + "/landing";
    ScriptedTcpServer origin([&](ScriptedTcpServer& s, int fd, int) {
        for (std::string request; !(request = s.ReadRequest(fd)).empty();) {
            if (request.starts_with("GET /away"))
                ScriptedTcpServer::Send(fd, "HTTP/1.1 302 Found\r\nLocation: " + elsewhere +
                                                "\r\nContent-Length: 0\r\n\r\n");
            else if (request.starts_with("GET /loop"))
                ScriptedTcpServer::Send(fd, "HTTP/1.1 307 Again\r\nLocation: " + s.Url("/loop") +
                                                "\r\nContent-Length: 0\r\n\r\n");
            else if (request.starts_with("GET /relative"))
                ScriptedTcpServer::Send(fd, "HTTP/1.1 301 Moved\r\nLocation: /x\r\nContent-Length: 0\r\n\r\n");
        }
    });

    auto away = NewRequest("GET", origin.Url("/away"));
    away->headers().Set("Authorization", "Bearer secret");
    away->headers().Set("Cookie", "session=1");
    away->headers().Set("X-Keep", "yes");
    away->FetchResponse();
    ASSERT_EQ(away->state(), RequestState::Done) << away->statusMessage();
    EXPECT_EQ(Body(*away), "landed");
    // After a redirect the request's own address is the final one, not the one it was created
    // with.
    EXPECT_EQ(away->uri().AbsoluteUri(), elsewhere);
    {
        std::lock_guard lock(mutex);
        // Authorization and Cookie must not follow to the other host. X-Keep does, and Host is
        // rewritten for the new address.
        EXPECT_EQ(landed.find("Authorization"), std::string::npos) << landed;
        EXPECT_EQ(landed.find("Cookie"), std::string::npos) << landed;
        EXPECT_NE(landed.find("Host:localhost\r\n"), std::string::npos) << landed;
        EXPECT_NE(landed.find("X-Keep:yes\r\n"), std::string::npos) << landed;
    }

    auto loop = NewRequest("GET", origin.Url("/loop"));
    // The server sends /loop back to itself without end, so only this limit stops the request, and
    // it ends as an error instead of returning the last redirect.
    loop->SetMaxRedirectCount(2);
    loop->FetchResponse();
    EXPECT_EQ(loop->statusMessage(), "Error, HTTPException: Too many redirects");

    auto relative = NewRequest("GET", origin.Url("/relative"));
    relative->FetchResponse();
    EXPECT_EQ(relative->state(), RequestState::Error);
    EXPECT_TRUE(relative->statusMessage().starts_with("Error, UriFormatException")) << relative->statusMessage();
}

TEST_F(SocketsRequestTest, BackOffFromTheServersAnswers) {
    // Atomic because the test changes it while the server's handler may be reading it.
    std::atomic<int> status{503};
    ScriptedTcpServer server([&](ScriptedTcpServer& s, int fd, int) {
        for (std::string request; !(request = s.ReadRequest(fd)).empty();) {
            if (status == 503)
                ScriptedTcpServer::Send(fd, "HTTP/1.1 503 Busy\r\nRetry-After: 120\r\nContent-Length: 0\r\n\r\n");
            else
                ScriptedTcpServer::Send(fd, Reply("fine"));
        }
    });
    auto busy = NewRequest("GET", server.Url("/"));
    busy->FetchResponse();
    EXPECT_EQ(busy->statusMessage(), "503: Busy");
    // The server's Retry-After of 120 is kept as seconds for the host, not for the request, so it
    // also holds back requests made later.
    EXPECT_DOUBLE_EQ(Hosts::GetBackOffSeconds("127.0.0.1"), 120);

    // Compared after the next fetch: the refusal must come before any connection is opened.
    int before = server.connections();
    auto refused = NewRequest("GET", server.Url("/"));
    refused->FetchResponse();
    EXPECT_EQ(refused->state(), RequestState::Error);
    EXPECT_TRUE(refused->statusMessage().find("is busy, cannot make request") != std::string::npos);
    EXPECT_EQ(server.connections(), before);

    // One second more than the 120 the server asked for, so the host may be contacted again.
    Frame(121);
    status = 200;
    auto ok = NewRequest("GET", server.Url("/"));
    ok->SetMaxBackOffTime(1000);
    ok->FetchResponse();
    EXPECT_EQ(ok->state(), RequestState::Done);
    // A success clears the record, doubling memory included.
    status = 503;
    // A first back-off starts at the minimum of 1. Had the earlier one been remembered, the wait
    // would come out longer.
    Hosts::BackOff("127.0.0.1", 1.0, 1000.0);
    EXPECT_DOUBLE_EQ(Hosts::GetBackOffSeconds("127.0.0.1"), 1);
}

TEST_F(SocketsRequestTest, TheAsynchronousFetchRunsOnAWorker) {
    ScriptedTcpServer server([](ScriptedTcpServer& s, int fd, int) {
        for (std::string request; !(request = s.ReadRequest(fd)).empty();)
            ScriptedTcpServer::Send(fd, Reply("from a worker"));
    });
    auto request = NewRequest("GET", server.Url("/"));
    request->FetchResponseAsync();
    // The fetch returns before the reply is in, so the test waits. It stops here if the request
    // never finishes, because the checks below read its result.
    ASSERT_TRUE(WaitUntil([&] { return request->isFinished(); }));
    EXPECT_EQ(request->state(), RequestState::Done);
    EXPECT_EQ(Body(*request), "from a worker");
}

class SecureSocketsTest : public SocketsRequestTest {
protected:
    void SetUp() override {
        SocketsRequestTest::SetUp();
        // Only the first call does the work. Later calls return the same authority, so the
        // servers' certificates keep matching the root that was loaded.
        LoadedRoots();
    }
    // Routes are added before Start. The handler captures text as a bare pointer, so it must
    // outlive the server; the callers pass string literals.
    static void Serve(HttpTestServer& server, const char* text) {
        server.server().Get("/hello", [text](const httplib::Request&, httplib::Response& res) {
            res.set_content(text, "application/octet-stream");
        });
        // Leads from TLS to plain HTTP. Nothing needs to listen at that address, since the client
        // has to refuse before it connects.
        server.server().Get("/downgrade", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://127.0.0.1:1/hello");
        });
        server.Start();
    }
};

TEST_F(SecureSocketsTest, CertificatesAreCheckedAgainstTheTrustedRoots) {
    EXPECT_TRUE(LoadedRoots().refusedBeforeInit);
    EXPECT_TRUE(LoadedRoots().loggedBadFile);

    HttpTestServer trusted(LoadedRoots().authority);
    Serve(trusted, "trusted hello");
    // This root was never put in the folder that Init read, so certificates under it lead to
    // nothing known.
    testcerts::Authority stranger("Unknown Root");
    HttpTestServer untrusted(stranger);
    Serve(untrusted, "stranger hello");
    // Signed by the trusted root but issued for another name: the chain holds and only the name
    // check can fail. The object is declared before the server that uses its certificate and key,
    // so it is destroyed after it.
    auto misnamed = LoadedRoots().authority.Issue("DNS:elsewhere.test");
    HttpTestServer wrongName(misnamed.cert.get(), misnamed.key.get());
    Serve(wrongName, "misnamed hello");

    // The server is held by reference, so several rows can use the same running one.
    struct Case {
        const char* what;
        HttpTestServer& server;
        bool ignoreErrors;
        bool accepted;
    };
    // For one server, the strict request comes before the one that ignores errors, so it cannot
    // meet a connection that was accepted earlier.
    Case cases[] = {
        {"chain to a trusted root", trusted, false, true},
        {"unknown root", untrusted, false, false},
        {"unknown root, errors ignored", untrusted, true, true},
        {"trusted root, wrong name", wrongName, false, false},
        {"trusted root, wrong name, errors ignored", wrongName, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto request = NewRequest("GET", c.server.Url("/hello"));
        request->SetIgnoreCertificateErrors(c.ignoreErrors);
        request->FetchResponse();
        if (c.accepted) {
            EXPECT_EQ(request->state(), RequestState::Done) << request->statusMessage();
        } else {
            EXPECT_EQ(request->state(), RequestState::Error);
            // Only the type of the exception is pinned, as the rest of the message may differ
            // between an unknown root and a wrong name.
            EXPECT_TRUE(request->statusMessage().starts_with("Error, HTTPSecurityException: "))
                << request->statusMessage();
        }
    }
    // The servers are still running here and stop when the test body ends, before TearDown.
    // Closing now means they do not stop with a client connection still open.
    Connection::CloseIdleConnections();
}

TEST_F(SecureSocketsTest, ARedirectToAnInsecureAddressIsRefused) {
    HttpTestServer secure(LoadedRoots().authority);
    Serve(secure, "secure");
    auto request = NewRequest("GET", secure.Url("/downgrade"));
    request->FetchResponse();
    // The message names the rule and not a failed connection, so the redirect was turned down
    // before the insecure address was tried.
    EXPECT_EQ(request->statusMessage(),
              "Error, HTTPSecurityException: Redirects from secure to insecure sites are not allowed");
    Connection::CloseIdleConnections();
}

} // namespace
