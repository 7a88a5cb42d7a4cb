/*
 * Runs TournamentService and TournamentAccount against TournamentServiceFake over real HTTPS, and
 * checks the reply readers on JSON text directly. The fixture builds a new fake, service and
 * account for each test. Exchange sends one request and Run drives one coroutine, both by stepping
 * frames in StepUntil until the work is done or a time limit passes. A test sets social, data or,
 * under its mutex, the fake's state, and then compares the logged requests with the data and
 * errors left behind. Most tests are tables with one row per case.
 */
#include "tournament/service/TournamentService.h"
#include "tournament/accounts/TournamentAccount.h"

#include "backend/http/requests/IRequest.h"
#include "backend/services/TessalWebClient.h"
#include "engine/loop/Debug.h"
#include "engine/web/WebRequest.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/time/CDateTime.h"
#include "support/WebClientTestSupport.h"
#include "tournament/TournamentServiceFake.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ZurEra;
using Tessal::Common::Backend::TessalWebClient;
using Tessal::Common::Utility::CoroutineUtil;

// The social manager as the test sets it.
class TestSocial : public ITournamentSocial {
public:
    // Login follows from the id alone, so setting or clearing id is all a test does to log in or
    // out. The id may be text that is no number, and the token is set separately.
    bool facebookIsLoggedIn() const override { return id.has_value(); }
    std::optional<std::string> facebookId() const override { return id; }
    std::optional<std::string> facebookName() const override {
        return id ? std::optional<std::string>("Ann") : std::nullopt;
    }
    std::optional<std::string> accessToken() const override { return token; }
    bool friendsConsolidated() const override { return true; }
    std::vector<SocialFriend> FriendsSortedByScore() const override { return {}; }
    std::vector<SocialFriend> FriendsOnAnyNetworkSortedByScore() const override { return {}; }
    std::shared_ptr<engine::Texture2D> localUserImage() const override { return nullptr; }
    std::optional<std::string> id;
    std::optional<std::string> token;
};

constexpr uint64_t kBigId = 9007199254740993ull; // 2^53 + 1: a double cannot hold it

class TournamentServiceTest : public WebClientTest {
protected:
    void SetUp() override {
        WebClientTest::SetUp();
        TessalWebClient::InitWithClientInfo("orvane_skarrows", "5.12.0", "android", "Pixel 7", "android", "13.0", "DK",
                                            "da", 1);
        // The fake comes before the service, whose settings take their address from it.
        fake = std::make_unique<TournamentServiceFake>(authority);
        // The fake's server is built from this same authority, so its root has to be trusted
        // before the first request goes out.
        engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
        service = std::make_unique<TournamentService>(ServiceSettings{fake->baseUrl()});
        // The account reaches ManagerData through a function that returns a reference to the
        // fixture's member, so a test can assign a new value to data between runs and the account
        // works on that one.
        account = std::make_unique<TournamentAccount>(
            *service, social, [this]() -> ManagerData& { return data; },
            [this](const std::string& message) { errors.push_back(message); });
    }
    void TearDown() override {
        // Idle connections are closed while the fake still exists, so that none to it is left over
        // once its server is gone.
        engine::WebRequests::CloseIdleConnections();
        fake.reset();
        // The trusted root is set through a static call and is not tied to this fixture, so it is
        // replaced here rather than left for the next test.
        engine::WebRequest::SetTrustedRootCertificates("");
        WebClientTest::TearDown();
    }
    // The callback writes to a shared holder instead of a local variable, so a reply that comes
    // after a timeout still has somewhere to go. After a timeout the expectation has failed and
    // the result is null.
    RequestPtr Exchange(RequestPtr request) {
        auto done = std::make_shared<RequestPtr>();
        TournamentService::Send(std::move(request), [done](const RequestPtr& r) { *done = r; });
        EXPECT_TRUE(StepUntil([&] { return *done != nullptr; }));
        return *done;
    }
    // Returns once the routine has ended, so what it did to data and errors can be checked right
    // away.
    void Run(engine::Routine routine) {
        engine::RoutineHandle handle = CoroutineUtil::StartCoroutine(std::move(routine));
        EXPECT_TRUE(StepUntil([&] { return !engine::Routines::IsRunning(handle); }));
    }
    // Frames that pass no engine time, so the client's clock stays where the test put it.
    bool StepUntil(const std::function<bool()>& done) {
        // The limit is measured on the real clock, since engine time stands still here. The
        // condition is tested first, so one already met costs no frame.
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame(0);
            // Gives other threads, such as those answering for the fake, a chance to run between
            // frames.
            std::this_thread::yield();
        }
        return true;
    }
    // Drops the first 7 characters, the length of "/api/v3", so "/api/v3/facebook/login" becomes
    // "/facebook/login". The order is that of the fake's log.
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (const auto& e : fake->Exchanges())
            paths.push_back(e.path.substr(7));
        return paths;
    }

    testcerts::Authority authority;
    std::unique_ptr<TournamentServiceFake> fake;
    std::unique_ptr<TournamentService> service;
    TestSocial social;
    ManagerData data;
    std::vector<std::string> errors;
    // Declared last and so destroyed first, while the service, social, data and errors it was
    // given still exist.
    std::unique_ptr<TournamentAccount> account;
};

// Targets and bodies are compared character by character, so the order of members and parameters,
// the indentation and the escaping all count.
TEST_F(TournamentServiceTest, EachExchangeOnTheWire) {
    struct Case {
        const char* name;
        RequestPtr request;
        const char* method;
        std::string target;
        std::string body;
    };
    // The fake starts without tournaments or tokens, so several of these requests are refused; a
    // refusal is logged like a success, and only the request matters here. The ids above 2^53 must
    // arrive with every digit: through a double, 9007199254740993 would end in 2. In the queries
    // "&" becomes %26, "=" %3D, "+" %2B and "/" %2F.
    const std::vector<Case> cases = {
        {"latest id", service->LatestTournamentId("DK"), "GET",
         "/api/v3/tournaments/getlatesttournamentidbycountry?Country=DK", ""},
        {"tournament", service->TournamentData("t 1", {"pub-1", "pub-2"}), "POST",
         "/api/v3/tournaments/gettournamentbyid",
         "{\n  \"TournamentId\": \"t 1\",\n  \"ParticipantsPublicKeys\": [\n    \"pub-1\",\n    \"pub-2\"\n  ]\n}"},
        {"matched", service->FindMatchedPlayers("t&1=2", 5000, 7, 10, false), "GET",
         "/api/v3/tournaments/findmatchedplayers?TournamentId=t%261%3D2&Score=5000&Multiplier=7&Amount=10", ""},
        {"score matched", service->FindMatchedPlayers("t1", 300, 2, 3, true), "GET",
         "/api/v3/tournaments/findmatchedplayersbycurrentscore?TournamentId=t1&Score=300&Multiplier=2&Amount=3", ""},
        {"friends' keys", service->PlayersByFacebookIds({kBigId, 123}), "POST",
         "/api/v3/facebook/getplayersbyfacebookids", "{\n  \"FacebookIds\": [\n    9007199254740993,\n    123\n  ]\n}"},
        {"previous ranks", service->PreviousResults({"pub-9"}), "POST",
         "/api/v3/tournaments/getprevioustournamentresultsforplayers", "{\n  \"PublicKeys\": [\n    \"pub-9\"\n  ]\n}"},
        {"country change", service->CountryChangeDate("a+b/c=", "SE"), "GET",
         "/api/v3/players/getcountrychangedate?PrivateKey=a%2Bb%2Fc%3D&ToCountry=SE", ""},
        {"create", service->CreatePlayer(0, std::nullopt), "POST", "/api/v3/players/createplayer",
         "{\n  \"FacebookId\": 0\n}"},
        {"create linked", service->CreatePlayer(kBigId, "tok"), "POST", "/api/v3/players/createplayer",
         "{\n  \"FacebookId\": 9007199254740993,\n  \"AccessToken\": \"tok\"\n}"},
        {"login", service->FacebookLogin(18446744073709551615ull, "tok"), "POST", "/api/v3/facebook/login",
         "{\n  \"FacebookId\": 18446744073709551615,\n  \"AccessToken\": \"tok\"\n}"},
        {"register", service->FacebookRegister("k", 42, "tok"), "POST", "/api/v3/facebook/register",
         "{\n  \"PrivateKey\": \"k\",\n  \"FacebookId\": 42,\n  \"AccessToken\": \"tok\"\n}"},
        {"submit", service->SubmitScore(1100, 3, "k", "t1", std::nullopt), "POST", "/api/v3/scores/submitscore",
         "{\n  \"Score\": 1100,\n  \"Multiplier\": 3,\n  \"PrivateKey\": \"k\",\n  \"TournamentId\": \"t1\",\n"
         "  \"PlayerName\": null\n}"},
        {"submit named", service->SubmitScore(1, 1, "k", "t1", std::string("Ann \"A\"")), "POST",
         "/api/v3/scores/submitscore",
         "{\n  \"Score\": 1,\n  \"Multiplier\": 1,\n  \"PrivateKey\": \"k\",\n  \"TournamentId\": \"t1\",\n"
         "  \"PlayerName\": \"Ann \\\"A\\\"\"\n}"},
    };
    for (const Case& c : cases) {
        // The log grows from row to row, so each row counts from here. Exactly one more entry also
        // shows that a refused request was not sent again.
        const size_t before = fake->Exchanges().size();
        // Only score submissions use the client's default timeout; the others set 10. The
        // std::string makes == compare the text, where two char pointers would compare addresses.
        EXPECT_EQ(c.request->timeout(), c.name == std::string("submit") || c.name == std::string("submit named")
                                            ? TessalWebClient::defaultRequestTimeout()
                                            : 10.0f)
            << c.name;
        Exchange(c.request);
        const auto exchanges = fake->Exchanges();
        // Stops the test on a wrong count, because back() would then belong to another request.
        ASSERT_EQ(exchanges.size(), before + 1) << c.name;
        EXPECT_EQ(exchanges.back().method, c.method) << c.name;
        EXPECT_EQ(exchanges.back().target, c.target) << c.name;
        EXPECT_EQ(exchanges.back().body, c.body) << c.name;
    }
}

TEST_F(TournamentServiceTest, ClientTimeOffsetFromTheDateHeader) {
    // The client's clock is fixed at 12:00:00 and the offset is client minus server: a server at
    // 11:58:30 gives +90 seconds, one at 12:01:30 gives -90. Zero-time frames keep this exact
    // however long the exchange takes.
    clock.SetUtcTicks(DateTime(2026, 12, 28, 12, 0, 0, DateTimeKind::Utc).Ticks());
    struct Case {
        std::optional<std::string> date;
        double seconds;
    };
    // The last two rows, no date and unreadable text, must both give a zero offset.
    for (const Case& c : {Case{"Mon, 28 Dec 2026 11:58:30 GMT", 90}, Case{"Mon, 28 Dec 2026 12:01:30 GMT", -90},
                          Case{std::nullopt, 0}, Case{"yesterday", 0}}) {
        {
            // The inner block frees the mutex before the exchange. The fake's handler needs it, so
            // holding it longer would stall the request until the time limit.
            std::lock_guard lock(fake->mutex);
            fake->dateHeader = c.date;
        }
        RequestPtr done = Exchange(service->LatestTournamentId("DK"));
        const TimeSpan offset = TournamentService::GetClientTimeOffset(*done);
        EXPECT_EQ(offset, TimeSpan::FromSeconds(c.seconds)) << c.date.value_or("none");
        if (c.seconds == 0) {
            EXPECT_EQ(offset, TimeSpan::Zero());
        }
    }
}

TEST_F(TournamentServiceTest, UsableReplies) {
    struct Case {
        int status;
        std::string body;
        std::string type;
        bool usable;
    };
    // A reply is usable only with status 200, a JSON content type and an object as its body. The
    // first row meets all three, and the later rows each break one of them.
    for (const Case& c :
         {Case{200, R"({"TournamentId":"t1"})", "application/json", true},
          Case{200, R"({"TournamentId":"t1"})", "text/plain", false}, Case{200, "[1,2]", "application/json", false},
          Case{200, "null", "application/json", false}, Case{200, "", "application/json", false},
          Case{500, R"({"TournamentId":"t1"})", "application/json", false}}) {
        {
            std::lock_guard lock(fake->mutex);
            // Assigning replaces the entry that the row before used up, so each row gets its
            // answer exactly once.
            fake->scripted["/tournaments/getlatesttournamentidbycountry"] = {c.status, c.body, 1, c.type};
        }
        RequestPtr done = Exchange(service->LatestTournamentId("DK"));
        EXPECT_EQ(TournamentService::UsableReply(*done).has_value(), c.usable) << c.body << " " << c.type;
    }
}

TEST_F(TournamentServiceTest, SocialIdsAreExactUnsignedNumbers) {
    struct Case {
        const char* text;
        std::optional<uint64_t> id;
    };
    // The largest 64-bit value is accepted and the next one refused instead of wrapping to 0.
    // Leading zeros are allowed, so "00123" is 123, but a sign, a space, a letter or no digits at
    // all give none.
    for (Case c :
         {Case{"123", 123}, Case{"00123", 123}, Case{"0", 0}, Case{"18446744073709551615", 18446744073709551615ull},
          Case{"18446744073709551616", std::nullopt}, Case{"12a", std::nullopt}, Case{"-1", std::nullopt},
          Case{"+1", std::nullopt}, Case{" 1", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(TournamentService::ParseSocialId(c.text), c.id) << c.text;
}

TEST_F(TournamentServiceTest, PlayersAndPreviousResultsAreRead) {
    // Each entry after the second lacks something: c a name, d an id, E a key, and f has a
    // fraction for its id. Ids come both as numbers and as text.
    const JsonObject players = JsonObject::Deserialize(R"({"Players":[
        {"FacebookId":9007199254740993,"PublicKey":"a","PlayerName":"A"},
        {"FacebookId":"18446744073709551615","PublicKey":"b","PlayerName":"B"},
        {"FacebookId":"7","PublicKey":"c"},
        {"PublicKey":"d","PlayerName":"D"},
        {"FacebookId":8,"PlayerName":"E"},
        {"FacebookId":1.5,"PublicKey":"f","PlayerName":"F"}]})");
    // With true a name is required, which leaves a and b. Both ids come out as exact decimal text,
    // whichever form they had.
    const std::vector<ServicePlayer> matched = TournamentService::ReadPlayers(players, true);
    ASSERT_EQ(matched.size(), 2u);
    EXPECT_EQ(matched[0].facebookId, "9007199254740993");
    EXPECT_EQ(matched[1].facebookId, "18446744073709551615");
    EXPECT_EQ(matched[1].playerName, "B");
    // With false a missing name is accepted, so c joins a and b; an entry without a key or a
    // whole-number id is still dropped.
    const std::vector<ServicePlayer> friends = TournamentService::ReadPlayers(players, false);
    ASSERT_EQ(friends.size(), 3u);
    EXPECT_EQ(friends[2].publicKey, "c");

    const JsonObject previous = JsonObject::Deserialize(R"({"PreviousTournamentResults":[
        {"PublicKey":"a","Country":"dk","DivisionIndex":2},{"PublicKey":"b","Country":"se","DivisionIndex":-1},
        {"PublicKey":"c","Country":"se"},{"Country":"no","DivisionIndex":1}]})");
    // One result per entry, in the same order. A missing DivisionIndex reads as -1, just like the
    // one given as -1.
    const std::vector<std::optional<PreviousResult>> results = TournamentService::ReadPreviousResultEntries(previous);
    ASSERT_EQ(results.size(), 4u);
    // Checked with ASSERT because the lines below dereference these three.
    ASSERT_TRUE(results[0] && results[1] && results[2]);
    EXPECT_EQ(results[0]->divisionIndex, 2);
    EXPECT_EQ(results[0]->country, "dk");
    EXPECT_EQ(results[1]->divisionIndex, -1);
    EXPECT_EQ(results[2]->divisionIndex, -1);
    EXPECT_FALSE(results[3]) << "an entry without a key is kept in its place as none";
}

// The key check before a submission, one row per starting state.
TEST_F(TournamentServiceTest, RefreshKeysIfNecessary) {
    struct Case {
        const char* name;
        bool hasKeys;
        // The id stored beside the player's own keys, while login is the one the social network
        // reports now.
        std::optional<std::string> linked; // with keys
        std::optional<std::string> login;
        // Whether the fake already has a player linked to login, which decides between keys and a
        // 404 from /facebook/login.
        bool serviceKnowsLogin;
        // The fake accepts "good" only; another token gets 401.
        std::string token;
        std::vector<std::string> paths;
        bool keysAfter;
        std::optional<std::string> linkedAfter;
        // Compared only in rows that have keys both before and after, so it has no effect in the
        // others.
        bool keysChanged;
    };
    const std::string big = std::to_string(kBigId);
    // A login answered with 404 leads on to a second request: createplayer when there are no keys
    // or they belong to another id, as with 55, but register when the keys are unlinked, which
    // keeps them. A 401 ends the attempt with no player created. Where the service knows the
    // login, its keys replace unlinked ones. An id that is no number sends nothing.
    const std::vector<Case> cases = {
        {"no key, logged out",
         false,
         std::nullopt,
         std::nullopt,
         false,
         "",
         {"/players/createplayer"},
         true,
         std::nullopt,
         true},
        {"no key, known login", false, std::nullopt, big, true, "good", {"/facebook/login"}, true, big, true},
        {"no key, new login",
         false,
         std::nullopt,
         big,
         false,
         "good",
         {"/facebook/login", "/players/createplayer"},
         true,
         big,
         true},
        {"no key, wrong token",
         false,
         std::nullopt,
         big,
         true,
         "stolen",
         {"/facebook/login"},
         false,
         std::nullopt,
         false},
        {"no key, not an id", false, std::nullopt, "12a", false, "good", {}, false, std::nullopt, false},
        {"keys, logged out", true, std::nullopt, std::nullopt, false, "", {}, true, std::nullopt, false},
        {"keys, same login", true, big, big, true, "good", {}, true, big, false},
        {"keys, other login",
         true,
         "55",
         big,
         false,
         "good",
         {"/facebook/login", "/players/createplayer"},
         true,
         big,
         true},
        {"unlinked keys, new login",
         true,
         std::nullopt,
         big,
         false,
         "good",
         {"/facebook/login", "/facebook/register"},
         true,
         big,
         false},
        {"unlinked keys, known login", true, std::nullopt, big, true, "good", {"/facebook/login"}, true, big, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string ownPrivate;
        {
            // Each row starts from an empty log and no players. The fake's key counter is not
            // reset, so keys from different rows never coincide.
            std::lock_guard lock(fake->mutex);
            fake->exchanges.clear();
            fake->players.clear();
            fake->socialTokens.clear();
            if (c.login) {
                // "12a" does not parse, so that row leaves the fake without a token.
                if (auto id = TournamentService::ParseSocialId(*c.login)) fake->socialTokens[*id] = "good";
                if (c.serviceKnowsLogin) fake->AddPlayer(TournamentService::ParseSocialId(*c.login).value());
            }
            if (c.hasKeys) {
                // The reference is used up before another player is added, which could move the
                // vector's contents; the key is copied out for use after the lock.
                auto& own = fake->AddPlayer(c.linked ? std::stoull(*c.linked) : 0);
                ownPrivate = own.privateKey;
            }
        }
        data = ManagerData();
        if (c.hasKeys) {
            data.localPlayerPrivateKey = ownPrivate;
            // Unlike the keys the fake issues; the public key is checked below for presence only.
            data.localPlayerPublicKey = "own-public";
            data.localPlayerFacebookId = c.linked;
        }
        social.id = c.login;
        social.token = c.token;
        Run(account->RefreshKeysIfNecessary());
        // The whole list is compared, so an extra, missing or reordered request fails the row.
        EXPECT_EQ(Paths(), c.paths);
        EXPECT_EQ(data.localPlayerPrivateKey.has_value(), c.keysAfter);
        EXPECT_EQ(data.localPlayerPublicKey.has_value(), c.keysAfter);
        EXPECT_EQ(data.localPlayerFacebookId, c.linkedAfter);
        // Shows whether the player kept the old identity: registering must leave the private key
        // alone, while a login or a creation brings another.
        if (c.hasKeys && c.keysAfter) {
            EXPECT_EQ(data.localPlayerPrivateKey != ownPrivate, c.keysChanged);
        }
    }
}

TEST_F(TournamentServiceTest, KeyFailuresAreLoggedWithoutTheKey) {
    {
        std::lock_guard lock(fake->mutex);
        // Scripted for one use, so this first creation fails and the one further down gets the
        // fake's normal answer.
        fake->scripted["/players/createplayer"] = {503, "", 1};
    }
    Run(account->RequestCreatePlayer());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "CreatePlayer: Request failed or bad response, status: 503: Service Unavailable");
    // A failed creation must leave no key behind, and the next step relies on there being none.
    EXPECT_FALSE(data.localPlayerPrivateKey);

    // With no key and no id, the call ends with an error before anything is sent; the single
    // logged path is still that of the failed creation.
    Run(account->RequestFacebookRegister());
    EXPECT_EQ(errors.back(), "FacebookRegister: Cannot register now, missing private key and/or facebook id.");
    EXPECT_TRUE(Paths().size() == 1u);

    // A created player while logged out links no id; "12a" is no id, so 0 is sent.
    social.id = "12a";
    Run(account->RequestCreatePlayer());
    // Needed before the key is dereferenced in the loop below. The scripted failure made no
    // player, so the fake issues its first key here, "priv+1/x=".
    ASSERT_TRUE(data.localPlayerPrivateKey);
    EXPECT_FALSE(data.localPlayerFacebookId);
    EXPECT_EQ(fake->Exchanges("/players/createplayer").back().body, "{\n  \"FacebookId\": 0\n}");
    // Searches the messages of all three calls for the private key just received.
    for (const std::string& error : errors)
        EXPECT_EQ(error.find(*data.localPlayerPrivateKey), std::string::npos);
}

} // namespace
