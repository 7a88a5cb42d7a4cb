/*
 * Checks the client of the social backend in two ways. Checksums, form text, result tags, checked
 * fields and score records are tested by direct calls with fixed input. Transfers run over HTTPS
 * against SocialBackendFake, which logs each form post and answers with scripted text; Post sends
 * one, runs frames until the callback comes and returns what it received. The root certificate and
 * the client's configuration are static state, so the fixture installs them before each test and
 * takes them back afterwards.
 */
#include "social/backend/SocialBackendClient.h"

#include "SocialBackendFake.h"
#include "engine/web/WebRequest.h"
#include "support/WebClientTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Social::SocialBackendClient;
using Social::WWWRequestResult;

class SocialBackendClientTest : public WebClientTest {
protected:
    void SetUp() override {
        WebClientTest::SetUp();
        engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
        // The token is passed as a function, so a test can still change it after setup. The
        // function refers to the fixture, so TearDown has to remove this configuration before the
        // fixture goes.
        SocialBackendClient::OverrideForTests(
            SocialBackendClient::Config{fake.baseUrl(), "s3cr3t", [this] { return token; }});
    }
    void TearDown() override {
        SocialBackendClient::OverrideForTests(std::nullopt);
        // Closes connections left open to this test's server, so that none is carried into the
        // next test.
        engine::WebRequests::CloseIdleConnections();
        engine::WebRequest::SetTrustedRootCertificates("");
        WebClientTest::TearDown();
    }
    // The count tells one callback from several. The result starts as Success, so an Error found
    // later was really set by the callback.
    struct Outcome {
        int calls = 0;
        WWWRequestResult result = WWWRequestResult::Success;
        std::optional<std::string> output;
    };
    Outcome Post(const std::string& path, const SocialBackendClient::PostItems& items) {
        // Shared with the callback, so an answer that arrives after Post has returned still writes
        // to a live object.
        auto outcome = std::make_shared<Outcome>();
        SocialBackendClient::WWWRequest(path, items,
                                        [outcome](WWWRequestResult r, const std::optional<std::string>& out) {
                                            ++outcome->calls;
                                            outcome->result = r;
                                            outcome->output = out;
                                        });
        EXPECT_TRUE(FramesUntil([&] { return outcome->calls > 0; }));
        // Two more frames let a repeated callback show up in the count.
        Frames(2);
        return *outcome;
    }

    // Declared before the fake, since members are built in this order and the fake's server needs
    // the authority.
    testcerts::Authority authority;
    SocialBackendFake fake{authority};
    std::string token = "account-token";
};

TEST_F(SocialBackendClientTest, TheChecksumIsSha1OfTheTextAndTheSaltInLowerCaseHex) {
    // Computed outside the game: sha1("abc" "s3cr3t").
    EXPECT_EQ(SocialBackendClient::GetChecksum("abc"), "7f347c9fd30e300a6acb0aa3bea46f2a0278536b");
    // A list is hashed as its joined text without separators, so a, b, c gives the checksum of
    // abc.
    EXPECT_EQ(SocialBackendClient::GetChecksum(std::vector<std::string>{"a", "b", "c"}),
              SocialBackendClient::GetChecksum("abc"));
    // The comparison ignores letter case, and an empty checksum does not match.
    EXPECT_TRUE(SocialBackendClient::ChecksumMatches("abc", "7F347C9FD30E300A6ACB0AA3BEA46F2A0278536B"));
    EXPECT_FALSE(SocialBackendClient::ChecksumMatches("abd", "7f347c9fd30e300a6acb0aa3bea46f2a0278536b"));
    EXPECT_FALSE(SocialBackendClient::ChecksumMatches("abc", ""));
}

TEST_F(SocialBackendClientTest, TheResultIsTheTextBetweenTheTagsInAnyCase) {
    struct Case {
        const char* body;
        std::optional<std::string> result;
    };
    // Empty tags give an empty text, which is not the same as no result: a missing end tag, or an
    // end tag before the start, gives nullopt.
    for (const Case& c : {Case{"x<result>[userid]5</result>y", "[userid]5"}, Case{"<RESULT></RESULT>", ""},
                          Case{"<Result>ok</rEsUlT>", "ok"}, Case{"<result>no end", std::nullopt},
                          Case{"nothing", std::nullopt}, Case{"</result><result>", std::nullopt}})
        EXPECT_EQ(SocialBackendClient::ExtractResult(c.body), c.result) << c.body;
}

TEST_F(SocialBackendClientTest, AFormLeavesOutKeylessPairsAndSendsMissingValuesEmpty) {
    // The checksum runs over the identifier, then the values of the kept pairs in order, then the
    // salt. The pair without a key is left out of both texts, while fbid without a value adds
    // nothing to the checksum but still appears in the form.
    const std::string form = SocialBackendClient::BuildForm(
        "id-1", {{"version", "5.12.0"}, {std::nullopt, "dropped"}, {"fbid", std::nullopt}, {"score", "123"}});
    // Computed outside the game: sha1("id-1" "5.12.0" "" "123" "s3cr3t").
    EXPECT_EQ(form, "identifier=id-1&checksum=a910668adeaa80be2f46cb85d526b2bd6335a607&version=5.12.0&fbid=&score=123");
}

TEST_F(SocialBackendClientTest, APostCarriesItsFieldsTheChecksumAndTheAccountToken) {
    fake.Reply("/register2.php", "<html><result>[userid]5</result></html>");
    // The space and the ampersand would break the form if they were sent as they are; the fake
    // must get the value back whole. The query part is not in the logged path.
    const Outcome outcome = Post("/register2.php?android", {{"fbid", "77 & 8"}, {"score", "10"}});
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.result, WWWRequestResult::Success);
    EXPECT_EQ(outcome.output, "[userid]5");
    ASSERT_EQ(fake.Count("/register2.php"), 1u);
    const SocialBackendFake::Exchange e = fake.Exchanges()[0];
    EXPECT_EQ(e.authorization, "Bearer account-token");
    EXPECT_EQ(e.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(e.fields.at("fbid"), "77 & 8");
    const std::string identifier = e.fields.at("identifier");
    EXPECT_EQ(identifier.size(), 36u);
    // The identifier is random, so the expected checksum is built from the one that was sent. It
    // covers the plain values, 77 & 8 followed by 10, and not their encoded form.
    EXPECT_EQ(e.fields.at("checksum"), SocialBackendClient::GetChecksum(identifier + "77 & 810"));
}

TEST_F(SocialBackendClientTest, ARandomIdentifierIsALowerCaseGuid) {
    const std::string a = SocialBackendClient::GetRandomIdentifier();
    EXPECT_NE(a, SocialBackendClient::GetRandomIdentifier());
    ASSERT_EQ(a.size(), 36u);
    // A GUID groups its hex digits as 8-4-4-4-12, which puts the hyphens at 8, 13, 18 and 23 and
    // gives 36 characters.
    for (size_t i = 0; i < a.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(a[i], '-');
        else
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(a[i])) || (a[i] >= 'a' && a[i] <= 'f')) << a;
    }
}

TEST_F(SocialBackendClientTest, ARepliesWithoutResultTagsAndFailedTransfersFail) {
    // The transfer itself succeeds here, but a reply without a closed result is still an Error
    // with no output.
    fake.Reply("/friends2.php", "<result>open");
    const Outcome noEnd = Post("/friends2.php?android", {});
    EXPECT_EQ(noEnd.result, WWWRequestResult::Error);
    EXPECT_EQ(noEnd.output, std::nullopt);
    // Now the transfer fails, and the callback must still come exactly once.
    fake.server.Stop();
    const Outcome down = Post("/friends2.php?android", {});
    EXPECT_EQ(down.calls, 1);
    EXPECT_EQ(down.result, WWWRequestResult::Error);
}

TEST_F(SocialBackendClientTest, NoTokenSendsNoAuthorizationAndPlainHttpIsRefused) {
    token.clear();
    Post("/poke.php?android", {{"friend", "3"}});
    ASSERT_EQ(fake.Count("/poke.php"), 1u);
    EXPECT_EQ(fake.Exchanges()[0].authorization, "");

    SocialBackendClient::OverrideForTests(SocialBackendClient::Config{"http://127.0.0.1:1", "s3cr3t", {}});
    auto calls = std::make_shared<int>(0);
    auto result = std::make_shared<WWWRequestResult>(WWWRequestResult::Success);
    SocialBackendClient::WWWRequest("/poke.php?android", {}, [calls, result](WWWRequestResult r, const auto&) {
        ++*calls;
        *result = r;
    });
    // No frame runs between the call and this check, so a refusal reaches the callback before
    // WWWRequest returns.
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(*result, WWWRequestResult::Error);
}

TEST_F(SocialBackendClientTest, CheckedFieldsNeedEveryFieldAndAMatchingChecksumOverThemInOrder) {
    using Check = SocialBackendClient::FieldCheck;
    // Only the values are hashed, 42 followed by 900, in the order in which CheckFields is given
    // the keys.
    const std::string sum = SocialBackendClient::GetChecksum("42" + std::string("900"));
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> reply;
        Check expected;
    };
    // A reply without the first field carries no such data and is Missing. Once that field is
    // there, a missing later field, a missing checksum or a wrong one is Corrupt. Order counts
    // too: the swapped values hash 90042 instead of 42900.
    const Case cases[] = {
        {"both fields and the checksum", {{"userid", "42"}, {"score", "900"}, {"checksum", sum}}, Check::Valid},
        {"a wrong checksum", {{"userid", "42"}, {"score", "900"}, {"checksum", "X"}}, Check::Corrupt},
        {"no first field: nothing to check", {{"score", "900"}, {"checksum", sum}}, Check::Missing},
        {"a later field missing", {{"userid", "42"}, {"checksum", sum}}, Check::Corrupt},
        {"no checksum", {{"userid", "42"}, {"score", "900"}}, Check::Corrupt},
        {"values swapped", {{"userid", "900"}, {"score", "42"}, {"checksum", sum}}, Check::Corrupt},
    };
    for (const Case& c : cases) {
        OrderedMap<std::string, std::string> reply;
        for (const auto& [key, value] : c.reply)
            reply[key] = value;
        EXPECT_EQ(SocialBackendClient::CheckFields(reply, {"userid", "score"}), c.expected) << c.name;
    }
}

TEST_F(SocialBackendClientTest, ScoreRecordsParseFromTheirOffsetWithAnOptionalRank) {
    struct Case {
        std::vector<std::string> record;
        size_t first;
        std::optional<std::vector<int>> expected; // userid, score, meters, games, rank
    };
    // The user id is field 0 and the numbers start at `first`, which is 3 when two network ids
    // stand between. The rank may be left out and then reads 0, but one that is present must be a
    // number. Text, an empty id, a missing field or 99999999999, which does not fit a 32-bit int,
    // refuses the whole record.
    const Case cases[] = {
        {{"7", "500", "40", "3", "2"}, 1, std::vector<int>{7, 500, 40, 3, 2}},
        {{"7", "500", "40", "3"}, 1, std::vector<int>{7, 500, 40, 3, 0}},
        {{"7", "fb", "gc", "500", "40", "3", "1"}, 3, std::vector<int>{7, 500, 40, 3, 1}},
        {{"7", "fb", "gc", "500", "40", "3"}, 3, std::vector<int>{7, 500, 40, 3, 0}},
        {{"7", "500", "x", "3"}, 1, std::nullopt},
        {{"7", "500", "40", "3", "r"}, 1, std::nullopt},
        {{"", "500", "40", "3"}, 1, std::nullopt},
        {{"7", "500", "40"}, 1, std::nullopt},
        {{"7", "99999999999", "40", "3"}, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = SocialBackendClient::ParseScoreRecord(c.record, c.first);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.record.size() << " fields from " << c.first;
        // A refusal was expected here, as the assertion above has shown, and there are no values
        // to compare.
        if (!parsed) continue;
        EXPECT_EQ((std::vector<int>{parsed->userid, parsed->score, parsed->meters, parsed->games, parsed->rank}),
                  *c.expected);
    }
}

} // namespace
