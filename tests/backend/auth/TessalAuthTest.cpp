/*
 * Runs the TessalAuth client against a loopback HTTPS server and checks what it sends, caches,
 * stores and reports. A test fills `platforms` with fake accounts, scripts the replies with Serve,
 * builds a client with Client and pumps frames until the callback has run. The temporary folder
 * carries the stored login from one client to the next, which is how restarts are played; table
 * tests empty it for each case so that no login leaks into the next. The last fixture sends
 * ordinary requests through the same server to check the token's use.
 */
#include "backend/auth/TessalAuth.h"

#include "backend/auth/PrivateFileStorage.h"
#include "backend/auth/TessalAuthError.h"
#include "backend/auth/TessalAuthRequestExtensions.h"
#include "backend/services/TessalWebClient.h"
#include "engine/web/WebRequest.h"
#include "storage/Exceptions.h"
#include "storage/json/tree/JsonDict.h"
#include "storage/serialization/TessalSerializer.h"
#include "support/HttpTestServer.h"
#include "support/WebClientTestSupport.h"

#include <sys/stat.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Backend::Authentication;
using Tessal::Common::Backend::Error;
using Tessal::Common::Backend::TessalWebClient;
using Tessal::Common::HTTP::Uri;
using Tessal::Common::Serialization::TessalSerializer;
using VARNOK::Components::Json::JsonDict;

// A platform account that a test can change between two authentications. `credentials` is what the
// login body carries under the platform's name, and `id` is the signature that the client stores
// and later compares to notice another account. Resetting both plays a sign-out.
class FakePlatform : public ITessalAuthPlatform {
public:
    FakePlatform(std::string name, std::optional<std::map<std::string, std::string>> value,
                 std::optional<std::string> signature)
        : m_name(std::move(name)), credentials(std::move(value)), id(std::move(signature)) {}
    std::string name() const override { return m_name; }
    std::optional<std::map<std::string, std::string>> value() override { return credentials; }
    std::optional<std::string> signature() override { return id; }
    engine::RoutineHandle UpdateAsync() override {
        ++updates;
        // An empty handle, since there is no routine to wait for; the count alone shows that a
        // refresh was asked for.
        return {};
    }

    std::string m_name;
    std::optional<std::map<std::string, std::string>> credentials;
    std::optional<std::string> id;
    int updates = 0;
};

// The account service on a loopback HTTPS server: every request is recorded, every
// reply is the next of `replies` (the last one repeats).
class TessalAuthTest : public WebClientTest {
protected:
    struct Reply {
        Reply(int code, std::string text, std::string dateHeader = {})
            : status(code), body(std::move(text)), date(std::move(dateHeader)) {}
        int status;
        std::string body;
        std::string date; // the Date header, when set
    };
    // A request as the server saw it. The body stays raw text, so a test can parse it or compare
    // it as it is; a request without an Authorization header leaves that field empty.
    struct Received {
        std::string path;
        std::string body;
        std::string authorization;
    };

    void SetUp() override {
        WebClientTest::SetUp();
        TessalWebClient::InitWithClientInfo("orvane_skarrows", "5.12.0", "android", "Pixel 7", "android", "13.0", "DE",
                                            "de", 1);
        auto handler = [this](const httplib::Request& request, httplib::Response& res) {
            // The server calls this on its own threads while the test reads `received` and
            // replaces `replies` on the main one.
            std::lock_guard lock(mutex);
            received.push_back({request.path, request.body, request.get_header_value("Authorization")});
            // With two replies, successive requests get indexes 0, 1, 1, 1 and so on. The list
            // must never be empty: size() - 1 would wrap round and index 0 would not exist.
            const Reply& reply = replies[std::min(next++, replies.size() - 1)];
            res.status = reply.status;
            if (!reply.date.empty()) res.set_header("Date", reply.date);
            res.set_content(reply.body, "application/json");
        };
        // Both methods share one handler and so one reply sequence. Logins and data requests take
        // replies strictly in order of arrival, and a script has to list them in that order.
        server.server().Post(R"(/auth/.*)", handler);
        server.server().Get(R"(/auth/.*)", handler);
        server.Start();
        // The server's certificate comes from the test's own authority, so the client must be told
        // to trust that root before the first request.
        engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
    }
    void TearDown() override {
        // Done before the server stops, so that no kept-alive connection to it is still open while
        // it shuts down.
        engine::WebRequests::CloseIdleConnections();
        server.Stop();
        engine::WebRequest::SetTrustedRootCertificates("");
        WebClientTest::TearDown();
    }

    // Each call makes a new storage object over the same folder, so a new client sees what an
    // earlier one saved, as after a restart.
    std::shared_ptr<PrivateFileStorage> Storage() {
        return std::make_shared<PrivateFileStorage>(folder.path().string(), std::make_shared<TessalSerializer>());
    }
    // The platform list is handed over here, so a test fills `platforms` before it calls this.
    // With `anonymous` set, a client that has nothing to send may create a user instead of
    // failing.
    std::shared_ptr<TessalAuth> Client(bool anonymous = false) {
        return TessalAuth::Create(Uri(server.Url("/auth/", "localhost")), Storage(), anonymous,
                                  std::make_shared<TessalSerializer>(), platforms);
    }
    // Restarts the reply sequence but leaves `received` alone. Tests that serve more than once
    // therefore compare with a request count taken earlier, or clear the record themselves.
    void Serve(std::vector<Reply> list) {
        std::lock_guard lock(mutex);
        replies = std::move(list);
        next = 0;
    }
    // Returns a copy made under the lock, so the caller can walk it while the server goes on
    // recording.
    std::vector<Received> Requests() {
        std::lock_guard lock(mutex);
        return received;
    }
    struct Outcome {
        bool done = false;
        bool success = false;
        std::optional<Error> error;
    };
    Outcome Authenticate(TessalAuth& auth) {
        // Shared with the callback because the wait below can give up first; a late answer then
        // still has somewhere to write. In that case the returned outcome has `done` false.
        auto outcome = std::make_shared<Outcome>();
        auth.AuthenticateAsync([outcome](bool ok, const std::optional<Error>& e) {
            outcome->done = true;
            outcome->success = ok;
            outcome->error = e;
        });
        EXPECT_TRUE(FramesUntil([&] { return outcome->done; }));
        return *outcome;
    }
    // The login reply with an expiry `hours` after the test clock's start.
    static std::string Token(const std::string& token, const std::string& id, const std::string& tag,
                             const std::string& expires = "2026-01-02T00:00:00") {
        // The expiry carries no zone and is read as UTC. The default lies one day after the test
        // clock's start, 2026-01-01T00:00:00Z.
        return R"({"result":{"accessToken":")" + token + R"(","tessalId":")" + id + R"(","tessalTag":")" + tag +
               R"(","expires":")" + expires + R"("}})";
    }
    static std::map<std::string, std::string> Google(const std::string& id) {
        // "g1" gives googleId "g1" and serverAuthCode "code-g1", so the account can be recognised
        // in a recorded body.
        return {{"googleId", id}, {"serverAuthCode", "code-" + id}};
    }

    TempFolder folder;
    // Declared before the server, which is initialised from it; members are built in declaration
    // order.
    testcerts::Authority authority;
    HttpTestServer server{authority};
    std::mutex mutex;
    // Lets tests that never call Serve log in successfully with token t1.
    std::vector<Reply> replies{{200, Token("t1", "id-1", "tag-1")}};
    size_t next = 0;
    std::vector<Received> received;
    TessalAuth::Platforms platforms;
};

// A missing address, storage or serializer is a null-argument error, while a plain http address is
// an invalid operation. All four are refused at creation, before a client exists that could send
// anything.
TEST_F(TessalAuthTest, ConstructionRefusesMissingArgumentsAndPlainHttp) {
    auto serializer = std::make_shared<TessalSerializer>();
    EXPECT_THROW(TessalAuth::Create(Uri(), Storage(), false, serializer),
                 Tessal::Common::Utility::ArgumentNullException);
    EXPECT_THROW(TessalAuth::Create(Uri("https://a.test/"), nullptr, false, serializer),
                 Tessal::Common::Utility::ArgumentNullException);
    EXPECT_THROW(TessalAuth::Create(Uri("https://a.test/"), Storage(), false, nullptr),
                 Tessal::Common::Utility::ArgumentNullException);
    try {
        TessalAuth::Create(Uri("http://a.test/"), Storage(), false, serializer);
        FAIL() << "plain http was taken";
    } catch (const Tessal::Common::Utility::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "TessalAuth only allowed when using https.");
    }
}

// The rules for the body: a stored id is sent whenever there is one, and it displaces a temporary
// code. The platform's values go along only when its signature differs from the stored one. After
// a login with sig-g1, the same account sends just tessalId, while sig-g2 sends tessalId and
// Google. Without a stored id the code and the platform's values are sent. With nothing to send at
// all, an anonymous client calls the create path instead of the login path.
TEST_F(TessalAuthTest, TheLoginBodyCarriesWhatTheStoredLoginLacks) {
    struct Case {
        const char* name;
        bool storedLogin;          // a first login stored id-1 with the Google account "g1"
        std::string googleAccount; // empty: no Google account signed in now
        std::optional<std::string> temporaryCode;
        bool anonymous;
        std::string expectedPath;
        std::vector<std::string> expectedMembers;
    };
    const std::vector<Case> cases = {
        {"first login with Google", false, "g1", std::nullopt, false, "/auth/api/v3/user/login", {"Google"}},
        {"temporary code and Google",
         false,
         "g1",
         "ABC",
         false,
         "/auth/api/v3/user/login",
         {"temporaryCode", "Google"}},
        {"stored id, same account", true, "g1", std::nullopt, false, "/auth/api/v3/user/login", {"tessalId"}},
        {"stored id wins over a code", true, "g1", "ABC", false, "/auth/api/v3/user/login", {"tessalId"}},
        {"stored id, other account",
         true,
         "g2",
         std::nullopt,
         false,
         "/auth/api/v3/user/login",
         {"tessalId", "Google"}},
        {"nothing to send, anonymous", false, "", std::nullopt, true, "/auth/api/v3/user/create", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A login left by the previous case would put its tessalId into this body.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        auto google = std::make_shared<FakePlatform>("Google", Google("g1"), "sig-g1");
        platforms = {google};
        if (c.storedLogin) {
            auto first = Client();
            Serve({{200, Token("t0", "id-1", "tag-1")}});
            ASSERT_TRUE(Authenticate(*first).success);
            first->Invalidate(); // the next login must reach the service
        }
        if (c.googleAccount.empty()) {
            google->credentials.reset();
            google->id.reset();
        } else {
            google->credentials = Google(c.googleAccount);
            google->id = "sig-" + c.googleAccount;
        }
        // A new client has only the folder to learn from. Had Invalidate not been saved there,
        // this client would reuse token t0 and send nothing, and the count below would fail.
        auto auth = Client(c.anonymous);
        auth->SetTemporaryCode(c.temporaryCode);
        const size_t before = Requests().size();
        Serve({{200, Token("t1", "id-1", "tag-1")}});
        Outcome outcome = Authenticate(*auth);
        EXPECT_TRUE(outcome.success);
        std::vector<Received> sent = Requests();
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().path, c.expectedPath);
        std::vector<std::string> members;
        // A body that does not parse to an object leaves `members` empty, which is what the create
        // case expects. The order counts too: tessalId or temporaryCode comes before the platform.
        if (auto body = JsonDict::Deserialize(sent.back().body))
            for (const auto& [key, value] : *body)
                members.push_back(key);
        EXPECT_EQ(members, c.expectedMembers);
        // When the platform goes along with another member, its values must belong to the account
        // signed in now: g2, not the stored g1, in the last of the stored cases.
        if (c.expectedMembers.size() > 1 && c.expectedMembers.back() == "Google") {
            auto body = JsonDict::Deserialize(sent.back().body);
            EXPECT_EQ(body->GetDict("Google")->GetString("googleId"), c.googleAccount);
        }
    }
}

// A second authentication while the first is on the wire waits for it: after a
// login the service accepted it takes the new token without a request of its own;
// after a refused one it tries once itself. Both callers learn the outcome.
TEST_F(TessalAuthTest, TwoOverlappingAuthenticationsShareOneLogin) {
    platforms = {std::make_shared<FakePlatform>("Google", Google("g1"), "sig-g1")};
    struct Case {
        const char* what;
        Reply reply;
        bool success;
        // The refused case needs two, because the single scripted reply repeats: the second
        // caller's own attempt gets the same 500 and fails as well.
        size_t logins;
    };
    const Case cases[] = {
        {"accepted", {200, Token("t1", "id-1", "tag-1")}, true, 1},
        {"refused", {500, R"({"error":{"code":1,"message":"down"}})"}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        auto auth = Client();
        Serve({c.reply});
        const size_t before = Requests().size();
        auto first = std::make_shared<Outcome>();
        auto second = std::make_shared<Outcome>();
        // Builds one callback per outcome. The callback holds the outcome by shared pointer, so an
        // answer after a failed wait stays valid.
        auto record = [](const std::shared_ptr<Outcome>& outcome) {
            return [outcome](bool ok, const std::optional<Error>& e) {
                outcome->done = true;
                outcome->success = ok;
                outcome->error = e;
            };
        };
        auth->AuthenticateAsync(record(first));
        // Gives the first login a frame to get under way, so that the second call finds it in
        // progress.
        Frame();
        auth->AuthenticateAsync(record(second));
        ASSERT_TRUE(FramesUntil([&] { return first->done && second->done; }));
        EXPECT_EQ(Requests().size(), before + c.logins);
        EXPECT_EQ(first->success, c.success);
        EXPECT_EQ(second->success, c.success);
        EXPECT_EQ(auth->accessToken(), c.success ? "t1" : "");
        EXPECT_EQ(auth->tessalTag(), c.success ? "tag-1" : "");
    }
}

// A cached token is reused when the platform's signature equals the stored one and the expiry has
// not passed. The token lasts a day less 60 seconds: after 1 hour it still holds, after 30 hours
// it does not. Another signature, or none at all, forces a new login even while the token is
// fresh.
TEST_F(TessalAuthTest, TheCachedTokenIsUsedOnlyWhileEveryPlatformShowsTheSameAccount) {
    struct Case {
        const char* name;
        std::optional<std::string> signatureNow;
        bool valueNow;
        double hoursLater;
        bool expectRequest;
    };
    const std::vector<Case> cases = {
        {"same account, fresh token", "sig-g1", true, 1, false},
        {"another account", "sig-g2", true, 1, true},
        {"signed out since", std::nullopt, false, 1, true},
        {"token past its expiry", "sig-g1", true, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        // The previous case moved the clock on, by up to 30 hours, which would make a token from
        // the fixed expiry date stale from the start.
        clock.SetUtcTicks(engine::ManualClock::kDefaultStartTicks);
        auto google = std::make_shared<FakePlatform>("Google", Google("g1"), "sig-g1");
        platforms = {google};
        auto auth = Client(true);
        Serve({{200, Token("t1", "id-1", "tag-1")}});
        ASSERT_TRUE(Authenticate(*auth).success);
        // The account changes after the first login was stored, so the second authentication
        // compares the new signature with the old one.
        google->id = c.signatureNow;
        if (!c.valueNow) google->credentials.reset();
        clock.Advance(c.hoursLater * 3600);
        const size_t before = Requests().size();
        EXPECT_TRUE(Authenticate(*auth).success);
        EXPECT_EQ(Requests().size(), before + (c.expectRequest ? 1 : 0));
        EXPECT_EQ(google->updates, 2) << "each authentication refreshes the platforms";
    }
}

// A login rewrites the stored signatures from the platforms that have an account at that moment.
// Apple's entry disappears once it is signed out, rather than staying as an empty one.
TEST_F(TessalAuthTest, ThePlatformWithoutAValueLeavesTheStoredSignatures) {
    auto google = std::make_shared<FakePlatform>("Google", Google("g1"), "sig-g1");
    auto apple = std::make_shared<FakePlatform>("SignInWithApple", std::map<std::string, std::string>{{"userId", "a1"}},
                                                "sig-a1");
    platforms = {google, apple};
    auto auth = Client();
    ASSERT_TRUE(Authenticate(*auth).success);
    ASSERT_TRUE(auth->data().signatures);
    EXPECT_EQ(auth->data().signatures->size(), 2u);
    apple->credentials.reset();
    apple->id.reset();
    // Makes the second authentication go to the service, since the signatures are rewritten by an
    // accepted login.
    auth->Invalidate();
    ASSERT_TRUE(Authenticate(*auth).success);
    EXPECT_EQ(*auth->data().signatures, (std::map<std::string, std::optional<std::string>>{{"Google", "sig-g1"}}));
}

// The stored expiry is in device time: the service's expiry, less 60 seconds, less the service
// clock's lead over the device. With the service 10 minutes ahead, midnight on 2 January becomes
// 23:49 on the 1st; with it 2 hours behind, 01:59 on the 2nd. An expiry that has already passed is
// replaced by one calendar year from now, which is 366 days when a leap day lies between.
TEST_F(TessalAuthTest, TheExpiryFollowsTheServiceClock) {
    // The test clock starts at 2026-01-01T00:00:00Z; the token expires a day later on the service's clock.
    const ::DateTime start(engine::ManualClock::kDefaultStartTicks, DateTimeKind::Utc);
    struct Case {
        const char* name;
        std::string date;
        std::string expires;
        ::DateTime expected;
        ::DateTime deviceNow = ::DateTime(engine::ManualClock::kDefaultStartTicks, DateTimeKind::Utc);
    };
    // 2027-03-01: the year after it holds a 29 February.
    const ::DateTime beforeLeapDay = start + TimeSpan::FromDays(424);
    const std::vector<Case> cases = {
        {"no Date header", "", "2026-01-02T00:00:00", start + TimeSpan::FromDays(1) - TimeSpan::FromSeconds(60)},
        {"service 10 minutes ahead", "Thu, 01 Jan 2026 00:10:00 GMT", "2026-01-02T00:00:00",
         start + TimeSpan::FromDays(1) - TimeSpan::FromSeconds(60) - TimeSpan::FromMinutes(10)},
        {"service 2 hours behind", "Wed, 31 Dec 2025 22:00:00 GMT", "2026-01-02T00:00:00",
         start + TimeSpan::FromDays(1) - TimeSpan::FromSeconds(60) + TimeSpan::FromHours(2)},
        {"already past: a year from now", "", "2025-12-31T00:00:00", start + TimeSpan::FromDays(365)},
        {"already past, a leap day ahead: a calendar year", "", "2025-12-31T00:00:00",
         beforeLeapDay + TimeSpan::FromDays(366), beforeLeapDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        clock.SetUtcTicks(c.deviceNow.Ticks());
        auto auth = Client(true);
        Serve({{200, Token("t1", "id-1", "tag-1", c.expires), c.date}});
        ASSERT_TRUE(Authenticate(*auth).success);
        // Frames go on while the reply travels: the device clock read when the reply is
        // handled lies between the start and now, and the clock-corrected cases move with it.
        const double travelled = (::DateTime::UtcNow() - c.deviceNow).TotalSeconds();
        const double offset = (auth->data().expires - c.expected).TotalSeconds();
        // Without a Date header a future expiry depends on the reply alone, so it has to match
        // exactly. The other cases also use the device clock at the moment the reply is handled.
        if (c.date.empty() && c.expires != "2025-12-31T00:00:00") {
            EXPECT_DOUBLE_EQ(offset, 0.0);
        } else {
            // A later reading of the device clock can only push these expiries later: it shrinks
            // the measured lead of the service, or moves the start of the substitute year. The
            // offset is therefore never negative beyond rounding, and at most the time travelled.
            EXPECT_GE(offset, -0.001);
            EXPECT_LE(offset, travelled + 0.001);
        }
        EXPECT_EQ(auth->state(), TessalAuthState::Authorized);
    }
}

TEST_F(TessalAuthTest, TheLoginSurvivesARestartInAnOwnerOnlyFile) {
    platforms = {std::make_shared<FakePlatform>("Google", Google("g1"), "sig-g1")};
    {
        auto auth = Client();
        ASSERT_TRUE(Authenticate(*auth).success);
    }
    auto again = Client();
    EXPECT_EQ(again->state(), TessalAuthState::Authorized);
    EXPECT_EQ(again->accessToken(), "t1");
    EXPECT_EQ(again->tessalTag(), "tag-1");
    EXPECT_EQ(again->data().tessalId, "id-1");
    EXPECT_EQ(again->data().expires, ::DateTime(engine::ManualClock::kDefaultStartTicks, DateTimeKind::Utc) +
                                         TimeSpan::FromDays(1) - TimeSpan::FromSeconds(60));
    const std::filesystem::path file = folder.path() / "tessalauth";
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask keeps the permission bits: the owner may read and write, and group and others get
    // nothing, since the file holds an access token.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".bak")) << "no backup generation keeps an old token";
    const size_t before = Requests().size();
    EXPECT_TRUE(Authenticate(*again).success);
    EXPECT_EQ(Requests().size(), before) << "the stored token is reused";

    // Reset has to reach the file as well: the clients built after it start with no state and no
    // token.
    again->Reset();
    EXPECT_EQ(Client()->state(), TessalAuthState::None);
    EXPECT_EQ(Client()->accessToken(), "");
}

// A reply that carries an error object yields its category and code. A body that does not, such as
// "oops", falls back to the category HTTP with the status as the code.
TEST_F(TessalAuthTest, FailuresKeepTheOldLoginAndReportTheServiceError) {
    platforms = {std::make_shared<FakePlatform>("Google", Google("g1"), "sig-g1")};
    struct Case {
        const char* name;
        Reply reply;
        std::string category;
        int code;
    };
    const std::vector<Case> cases = {
        {"service error",
         {409, R"({"error":{"category":"TessalAuth","code":1014,"message":"mismatch"}})"},
         "TessalAuth",
         1014},
        {"plain failure", {500, "oops"}, "HTTP", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        auto auth = Client();
        Serve({c.reply});
        Outcome outcome = Authenticate(*auth);
        EXPECT_FALSE(outcome.success);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->category, c.category);
        EXPECT_EQ(outcome.error->code, c.code);
        EXPECT_EQ(auth->state(), TessalAuthState::Error);
        // A new client reads the state from the folder, so the error outlives the client that met
        // it.
        EXPECT_EQ(Client()->state(), TessalAuthState::Error) << "the failure is saved";
    }
}

// This client may not be anonymous and its one platform has no account, so the authentication
// fails locally, with an error of its own and no request.
TEST_F(TessalAuthTest, WithoutAnyPlatformAccountNothingIsSent) {
    platforms = {std::make_shared<FakePlatform>("Google", std::nullopt, std::nullopt)};
    auto auth = Client();
    Outcome outcome = Authenticate(*auth);
    EXPECT_FALSE(outcome.success);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(TessalAuthErrorExtensions::GetTessalAuthError(*outcome.error), TessalAuthError::NoPlatformsLoggedIn);
    EXPECT_TRUE(Requests().empty());
}

// The category is compared without regard to case, and it has to match before the number means
// anything: 1014 under HTTP stays Unknown. So does a number with no mapping in the right category,
// such as 1002.
TEST_F(TessalAuthTest, ErrorCodesMapOnlyForTheirCategory) {
    struct Case {
        std::string category;
        int32_t code;
        TessalAuthError expected;
    };
    const std::vector<Case> cases = {{"tessalauth", 1014, TessalAuthError::GameCenterAccountMismatch},
                                     {"TESSALAUTH", 1110, TessalAuthError::AccessTokenExpired},
                                     {"TessalAuth", 1002, TessalAuthError::Unknown},
                                     {"HTTP", 1014, TessalAuthError::Unknown}};
    for (const Case& c : cases) {
        Error error;
        error.category = c.category;
        error.code = c.code;
        EXPECT_EQ(TessalAuthErrorExtensions::GetTessalAuthError(error), c.expected) << c.category << " " << c.code;
    }
}

// Invalidate is tried in two states it must leave alone: before a login, and after the token has
// run out. In both it keeps the state and logs that it had no effect.
TEST_F(TessalAuthTest, InvalidateOnlyTurnsAnAuthorizedLoginInvalid) {
    auto auth = Client(true);
    auth->Invalidate();
    EXPECT_EQ(auth->state(), TessalAuthState::None);
    ASSERT_TRUE(Authenticate(*auth).success);
    // Two days go past the expiry of one day less 60 seconds, so the state reads Expired without
    // another request.
    clock.Advance(2 * 86400.0);
    auth->Invalidate();
    EXPECT_EQ(auth->state(), TessalAuthState::Expired);
    EXPECT_TRUE(log->Contains("Invalidate called when not Authorized. This has no effect."));
}

// A successful detach takes over the token in its reply, t2, and drops the signatures of the named
// platforms only. Each failure leaves the token t1 and both signatures as they were. A 200 whose
// result is null counts as a failure too, reported as HTTP with code 200.
TEST_F(TessalAuthTest, DetachSendsTheNamesAndForgetsOnlyTheirSignaturesOnSuccess) {
    struct Case {
        const char* name;
        Reply reply;
        bool success;
        std::string category; // of the error
        int code;
        std::string token; // after the reply
        std::vector<std::string> signatures;
    };
    const std::vector<Case> cases = {
        {"success", {200, Token("t2", "id-1", "tag-1")}, true, "", 0, "t2", {"GameCenter"}},
        {"service error",
         {400, R"({"error":{"category":"TessalAuth","code":1008,"message":"bad"}})"},
         false,
         "TessalAuth",
         1008,
         "t1",
         {"GameCenter", "Google"}},
        {"plain failure", {500, "oops"}, false, "HTTP", 500, "t1", {"GameCenter", "Google"}},
        {"success without a result", {200, R"({"result":null})"}, false, "HTTP", 200, "t1", {"GameCenter", "Google"}},
    };
    platforms = {
        std::make_shared<FakePlatform>("Google", Google("g1"), "sig-g1"),
        std::make_shared<FakePlatform>("GameCenter", std::map<std::string, std::string>{{"playerId", "p"}}, "sig-p")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        // The first reply answers the login that the detach needs, the second the detach itself.
        Serve({{200, Token("t1", "id-1", "tag-1")}, c.reply});
        auto auth = Client();
        ASSERT_TRUE(Authenticate(*auth).success);
        {
            std::lock_guard lock(mutex);
            // Drops the login from the record, so that the detach can be checked as the one
            // request sent.
            received.clear();
        }
        Outcome outcome;
        auth->DetachPlatformsAsync({"Google"}, [&](bool ok, const std::optional<Error>& e) {
            outcome.done = true;
            outcome.success = ok;
            outcome.error = e;
        });
        ASSERT_TRUE(FramesUntil([&] { return outcome.done; }));
        std::vector<Received> sent = Requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].path, "/auth/api/v3/user/detach");
        EXPECT_EQ(sent[0].authorization, "TessalAuth AccessToken=\"t1\"");
        std::string body = sent[0].body;
        // Leaves the comparison independent of how the serializer spaces its output.
        std::erase_if(body, [](char ch) { return ch == ' ' || ch == '\n'; });
        EXPECT_EQ(body, R"({"detach":["Google"]})");
        EXPECT_EQ(outcome.success, c.success);
        EXPECT_EQ(outcome.error.has_value(), !c.success);
        if (outcome.error) {
            EXPECT_EQ(outcome.error->category, c.category);
            EXPECT_EQ(outcome.error->code, c.code);
        }
        EXPECT_EQ(auth->accessToken(), c.token);
        // A client built from the folder shows whether the new token and signatures were written,
        // or in the failing cases whether the old ones are still there.
        auto reloaded = Client();
        EXPECT_EQ(reloaded->accessToken(), c.token) << "what the detach changed is saved";
        std::vector<std::string> names;
        for (const auto& [name, signature] :
             reloaded->data().signatures.value_or(std::map<std::string, std::optional<std::string>>{}))
            names.push_back(name);
        // The names come out of a sorted map, so GameCenter stands first although Google was
        // registered first.
        EXPECT_EQ(names, c.signatures);
        EXPECT_EQ(auth->platforms().size(), 2u) << "the registered platforms stay";
    }
}

// Three calls that must end without a request and without calling back: both operations before a
// login, then a detach of no platforms after it. The first two also log an error. A caller
// therefore cannot rely on the callback to learn that such a call is over; the routine handle
// tells it.
TEST_F(TessalAuthTest, DetachAndTemporaryCodesNeedAnAuthorizedLoginAndSomethingToDo) {
    platforms = {std::make_shared<FakePlatform>("Google", Google("g1"), "sig-g1")};
    auto auth = Client();
    bool called = false;
    engine::RoutineHandle detach =
        auth->DetachPlatformsAsync({"Google"}, [&](bool, const std::optional<Error>&) { called = true; });
    engine::RoutineHandle code = auth->GenerateTemporaryCodeAsync(
        [&](const std::optional<TempCode>&, const std::optional<Error>&) { called = true; });
    Frames(3);
    EXPECT_FALSE(engine::Routines::IsRunning(detach));
    EXPECT_FALSE(engine::Routines::IsRunning(code));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[TessalAuth] DetachPlatformsAsync: Not authorized."));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[TessalAuth] GenerateTemporaryCodeAsync: Not authorized."));

    ASSERT_TRUE(Authenticate(*auth).success);
    detach = auth->DetachPlatformsAsync({}, [&](bool, const std::optional<Error>&) { called = true; });
    Frames(3);
    EXPECT_FALSE(engine::Routines::IsRunning(detach));
    // One flag serves all three callbacks, so this single check covers the calls made before the
    // login as well.
    EXPECT_FALSE(called);
    EXPECT_EQ(Requests().size(), 1u) << "only the login was sent";
}

// On success the code is handed to the callback and kept by the client that asked for it. On
// failure the client holds no code, and the error goes to both the callback and the log.
TEST_F(TessalAuthTest, ATemporaryCodeIsKeptInMemoryAndAFailureIsLogged) {
    struct Case {
        const char* name;
        Reply reply;
        std::optional<std::string> code;
        std::string category;
        int errorCode;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"success",
         {200, R"({"result":{"code":"K7Q2","expires":"2026-01-01T01:00:00+00:00"}})"},
         "K7Q2",
         "",
         0,
         nullptr},
        {"service error",
         {400, R"({"error":{"category":"TessalAuth","code":1020,"message":"no code"}})"},
         std::nullopt,
         "TessalAuth",
         1020,
         "[TessalAuth] GenerateTemporaryCodeAsync: no code"},
        {"plain failure",
         {503, "busy"},
         std::nullopt,
         "HTTP",
         503,
         "[TessalAuth] GenerateTemporaryCodeAsync: Generate temporary code request failed: "},
    };
    platforms = {std::make_shared<FakePlatform>("Google", Google("g1"), "sig-g1")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        // The capture spans the whole test, so a message from an earlier case could otherwise
        // satisfy this one.
        log->Clear();
        Serve({{200, Token("t1", "id-1", "tag-1")}, c.reply});
        auto auth = Client();
        ASSERT_TRUE(Authenticate(*auth).success);
        bool done = false;
        std::optional<TempCode> result;
        std::optional<Error> error;
        auth->GenerateTemporaryCodeAsync([&](const std::optional<TempCode>& r, const std::optional<Error>& e) {
            done = true;
            result = r;
            error = e;
        });
        ASSERT_TRUE(FramesUntil([&] { return done; }));
        const Received last = Requests().back();
        EXPECT_EQ(last.path, "/auth/api/v3/user/generatetemporarycode");
        EXPECT_EQ(last.authorization, "TessalAuth AccessToken=\"t1\"");
        EXPECT_EQ(last.body, "");
        EXPECT_EQ(result.has_value(), c.code.has_value());
        // An absent code in the table means that the client must hold none after the failure.
        EXPECT_EQ(auth->temporaryCode(), c.code);
        if (result) {
            EXPECT_EQ(result->code, c.code);
        }
        EXPECT_EQ(error.has_value(), !c.code.has_value());
        if (error) {
            EXPECT_EQ(error->category, c.category);
            EXPECT_EQ(error->code, c.errorCode);
        }
        if (c.logged) {
            EXPECT_TRUE(log->Contains(engine::LogType::Error, c.logged));
        }
        // A client built from the same folder has the stored login but no code.
        EXPECT_EQ(Client()->temporaryCode(), std::nullopt) << "never stored";
    }
}

// Authenticated sends: a 401 re-authenticates and resends once; never over http or
// without a login; the token never reaches the log.
class AuthenticatedSendTest : public TessalAuthTest {
protected:
    struct Done {
        bool called = false;
        std::shared_ptr<Tessal::Common::HTTP::IRequest> request;
    };
    // Sends one request and pumps frames until its callback has run. The request handed back
    // carries the response or the exception. If the wait gives up, `called` is false and `request`
    // is null.
    Done SendAsync(const std::shared_ptr<TessalAuth>& auth, Tessal::Common::HTTP::RequestPtr request) {
        auto done = std::make_shared<Done>();
        TessalAuthRequestExtensions::SendAuthenticatedAsync(request, auth, [done](const auto& r, bool) {
            done->called = true;
            done->request = r;
        });
        EXPECT_TRUE(FramesUntil([&] { return done->called; }));
        return *done;
    }
    // Counts exact matches of the path, so the logins, which the same server records, stay out of
    // the number.
    size_t Count(const std::string& path) {
        size_t n = 0;
        for (const Received& r : Requests())
            n += r.path == path ? 1 : 0;
        return n;
    }
};

// The first 401 leads to a new login and one resend; a second 401 is handed to the caller as it
// is. In "401 twice" a third reply of 200 stands ready, so a client that tried once more would be
// noticed by both its sends and its status.
TEST_F(AuthenticatedSendTest, A401ReauthenticatesAndResendsAtMostOnce) {
    struct Case {
        const char* name;
        std::vector<Reply> dataReplies;
        size_t expectedSends;
        int expectedStatus;
    };
    const std::vector<Case> cases = {
        {"accepted at once", {{200, "{}"}}, 1, 200},
        {"401 then accepted", {{401, "{}"}, {200, "{}"}}, 2, 200},
        {"401 twice", {{401, "{}"}, {401, "{}"}, {200, "{}"}}, 2, 401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        {
            std::lock_guard lock(mutex);
            received.clear();
        }
        auto auth = Client(true);
        // Logins answer with a fresh token; the data path answers from the case.
        std::vector<Reply> sequence;
        sequence.push_back({200, Token("t1", "id-1", "tag-1")});
        // Puts a login reply after each data reply, to match the order in which requests arrive.
        // For "401 then accepted" the server gives t1, 401, t2, 200, and a last token that nobody
        // asks for. A client that logged in out of turn would get a data reply for its login.
        for (size_t i = 0; i < c.dataReplies.size(); ++i) {
            sequence.push_back(c.dataReplies[i]);
            sequence.push_back({200, Token("t" + std::to_string(i + 2), "id-1", "tag-1")});
        }
        Serve(sequence);
        auto request = TessalWebClient::CreateGet(server.Url("/auth/data", "localhost"));
        Done done = SendAsync(auth, request);
        ASSERT_TRUE(done.request);
        EXPECT_EQ(Count("/auth/data"), c.expectedSends);
        ASSERT_TRUE(done.request->response());
        EXPECT_EQ(done.request->response()->status(), c.expectedStatus);
        std::vector<Received> sent = Requests();
        for (const Received& r : sent) {
            if (r.path == "/auth/data") {
                // A search held to position 0 is a test for the prefix. It stops at "t" because
                // the first send carries t1 and a resend t2.
                EXPECT_EQ(r.authorization.rfind("TessalAuth AccessToken=\"t", 0), 0u) << r.authorization;
            }
        }
        EXPECT_FALSE(log->Contains("AccessToken=")) << "the token is never logged";
    }
}

TEST_F(AuthenticatedSendTest, NothingIsSentOverHttpOrWithoutALogin) {
    auto auth = Client(true);
    // Swaps the five letters of "https" for "http" and keeps the host, port and path, so the
    // scheme is all that differs.
    auto plain = TessalWebClient::CreateGet(server.Url("/auth/data", "localhost").replace(0, 5, "http"));
    Done done = SendAsync(auth, plain);
    EXPECT_EQ(done.request->state(), Tessal::Common::HTTP::RequestState::Error);
    ASSERT_TRUE(done.request->exception());
    try {
        // The stored exception can be read only by throwing it again.
        std::rethrow_exception(done.request->exception());
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "TessalAuth only allowed when using https.");
    }
    EXPECT_FALSE(done.request->response()) << "nothing went out";

    platforms = {std::make_shared<FakePlatform>("Google", std::nullopt, std::nullopt)};
    // The anonymous way out is closed and the platform has no account. Once Reset has dropped any
    // stored login, the authentication before the send has to fail.
    auto noLogin = Client(false);
    noLogin->Reset();
    done = SendAsync(noLogin, TessalWebClient::CreateGet(server.Url("/auth/data", "localhost")));
    EXPECT_EQ(done.request->state(), Tessal::Common::HTTP::RequestState::Error);
    // Covers both attempts, since the record is not cleared between them.
    EXPECT_EQ(Count("/auth/data"), 0u);
    // Attaching the token directly, without a send, is refused by a throw instead of an error on
    // the request.
    EXPECT_THROW(
        TessalAuthRequestExtensions::WithTessalAuth(TessalWebClient::CreateGet(server.Url("/auth/data")), *noLogin),
        Tessal::Common::Utility::InvalidOperationException);
}

} // namespace
