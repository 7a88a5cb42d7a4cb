/*
 * Runs CloudServer2 against CloudSaveTestService and checks both ends: the result the client
 * reports and the request the service recorded. The fixture builds the sign-in object first and
 * the cloud client on top of it. Tests start the callback forms through Await, which runs frames
 * until the answer is in; these forms sign in by themselves when needed. The blocking forms throw
 * CloudException instead of reporting an error, and need an account that is already signed in.
 */
#include "cloudsave/sync/CloudServer2.h"

#include "CloudSaveTestService.h"
#include "CloudTestSupport.h"
#include "backend/auth/PrivateFileStorage.h"
#include "backend/auth/TessalAuth.h"
#include "backend/http/protocol/Util.h"
#include "backend/services/TessalWebClient.h"
#include "cloudsave/sync/CloudException.h"
#include "engine/web/WebRequest.h"
#include "storage/Exceptions.h"
#include "support/ScriptedTcpServer.h"
#include "support/WebClientTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <random>

namespace {

using namespace cloudtest;
using Tessal::Common::Backend::TessalWebClient;
using Tessal::Common::Backend::Authentication::PrivateFileStorage;
using Tessal::Common::Backend::Authentication::TessalAuth;
using Tessal::Common::HTTP::Uri;
using Tessal::Common::Serialization::TessalSerializer;

// Repeats one phrase and cuts it to exactly `size` characters, so that tests can sit right on the
// compression threshold.
std::string Compressible(size_t size) {
    std::string text;
    while (text.size() < size)
        text += "coins 1200, keys 4, board rocket; ";
    text.resize(size);
    return text;
}

// A BSON document whose field "a" holds a document, `levels` deep.
std::string NestedBson(size_t levels) {
    // A level costs 8 bytes: a 4-byte length, the type byte, the name "a" with its zero, and a
    // closing zero that sits in suffix. The innermost document is the empty one of 5 bytes. One
    // level therefore declares 5 + 8 = 13 bytes, and 100000 levels make 800005. It is built in a
    // loop, so the depth costs no stack here.
    std::string prefix, suffix(levels, '\0');
    prefix.reserve(levels * 7);
    for (size_t i = 0; i < levels; ++i) {
        const uint32_t length = static_cast<uint32_t>(5 + 8 * (levels - i));
        // BSON lengths are little-endian, so the lowest byte goes first.
        for (int b = 0; b < 4; ++b)
            prefix += static_cast<char>((length >> (8 * b)) & 0xff);
        // The literal is split because "a" is a hex digit and would otherwise become part of the
        // \x escape. The explicit length keeps the zero that ends the field name.
        prefix += std::string("\x03"
                              "a\0",
                              3);
    }
    return prefix + std::string("\x05\0\0\0\0", 5) + suffix;
}

// The fixed seed gives the same bytes on each run, so whether they compress does not vary.
std::string Random(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::string text(size, '\0');
    for (char& c : text)
        c = static_cast<char>(random());
    return text;
}

// The client reports the checksum as a signed number, so a CRC of 0x80000000 or more is compared
// as a negative value.
int32_t Crc(const std::string& text) {
    return static_cast<int32_t>(static_cast<uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()))));
}

// Missing bytes become a visible marker, so a comparison fails with a readable message instead of
// reading an empty optional.
std::string Text(const std::optional<std::vector<uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

// The client against the account service and the cloud-save service on loopback HTTPS.
class CloudServer2Test : public WebClientTest {
protected:
    // The service's certificate comes from the test's own authority, so its root must be trusted
    // before the first request. The cloud client takes auth, so auth is created first.
    void SetUp() override {
        WebClientTest::SetUp();
        TessalWebClient::InitWithClientInfo("orvane_skarrows", "5.12.0", "android", "Pixel 7", "android", "13.0", "en",
                                            "GB", 0);
        engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
        auth = TessalAuth::Create(Uri(service.AuthUrl()), std::make_shared<PrivateFileStorage>(folder / "auth", json),
                                  true, json);
        server = std::make_shared<CloudServer2>(Uri(service.CloudUrl()), auth, bson);
    }
    // Idle connections and trusted roots are reached through static calls and outlast the fixture,
    // so they are reset here for the next test. The service is a member and is still running at
    // this point.
    void TearDown() override {
        engine::WebRequests::CloseIdleConnections();
        engine::WebRequest::SetTrustedRootCertificates("");
        WebClientTest::TearDown();
    }

    // Needed before a blocking call. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void SignIn() {
        // Two flags, so that a callback that never came can be told from a login that was refused.
        bool done = false, ok = false;
        auth->AuthenticateAsync([&](bool success, const auto&) {
            done = true;
            ok = success;
        });
        ASSERT_TRUE(FramesUntil([&] { return done; }));
        ASSERT_TRUE(ok);
    }
    // Starts an operation with a callback that stores its result, then runs frames until it is
    // there. The callback writes to a local, so this must not return early.
    template <class Result, class Start>
    Result Await(Start start) {
        std::optional<Result> result;
        start([&](const Result& r) { result = r; });
        EXPECT_TRUE(FramesUntil([&] { return result.has_value(); }));
        // If the wait failed, the test goes on with a default result, so the failure is reported
        // and value access does not throw.
        return result.value_or(Result{});
    }
    // Without a tag the call acts for whichever account is signed in; with one, the account has to
    // match it.
    CloudServerResult List(const std::optional<std::string>& tag = std::nullopt) {
        return Await<CloudServerResult>([&](auto done) { server->ListItemsAsync(tag, done); });
    }
    CloudServerResult Update(const std::vector<CloudItemPtr>& items,
                             const std::optional<std::string>& tag = std::nullopt) {
        return Await<CloudServerResult>([&](auto done) { server->UpdateItemsAsync(tag, items, done); });
    }
    CloudServerCommitResult Commit(const std::vector<CloudItemPtr>& items,
                                   const std::optional<std::string>& tag = std::nullopt) {
        return Await<CloudServerCommitResult>([&](auto done) { server->CommitItemsAsync(tag, items, done); });
    }

    TempFolder folder;
    testcerts::Authority authority;
    // Built from authority, so it is declared after it. Members are destroyed in reverse, which
    // drops the fixture's client objects before the service they talk to.
    CloudSaveTestService service{authority};
    std::shared_ptr<TessalSerializer> json = std::make_shared<TessalSerializer>();
    std::shared_ptr<TessalSerializer> bson = std::make_shared<TessalSerializer>();
    std::shared_ptr<TessalAuth> auth;
    std::shared_ptr<CloudServer2> server;
};

TEST_F(CloudServer2Test, ConstructionNamesTheFirstMissingArgument) {
    struct Case {
        bool uri, auth, serializer;
        const char* expected;
    };
    // A row leaves out one argument and names the parameter the exception has to report.
    for (const Case& c : std::vector<Case>{{false, true, true, "baseUri"},
                                           {true, false, true, "tessalAuth"},
                                           {true, true, false, "bsonSerializer"}}) {
        try {
            CloudServer2(c.uri ? Uri(service.CloudUrl()) : Uri(), c.auth ? auth : nullptr,
                         c.serializer ? bson : nullptr);
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << "no error for " << c.expected;
        } catch (const Tessal::Common::Utility::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.expected);
        }
    }
    // An empty callback is refused by the call itself, since there would be nobody to report an
    // error to.
    EXPECT_THROW(server->ListItemsAsync(std::nullopt, {}), Tessal::Common::Utility::ArgumentNullException);
    EXPECT_EQ(server->timeout(), 0);
    // The row sizes of the compression test below rest on this default.
    EXPECT_EQ(server->minimumSizeForCompression(), 256);
    EXPECT_EQ(server->compressionLevel(), 6);
}

// There is no tag until a login succeeds; after that it is the one from the account service's
// reply.
TEST_F(CloudServer2Test, ItActsForTheSignedInAccount) {
    EXPECT_FALSE(server->tessalTag());
    SignIn();
    EXPECT_EQ(server->tessalTag(), "tag-1");
}

TEST_F(CloudServer2Test, AListAsksForMetadataOnly) {
    // The stored item has data, so the missing stream checked below shows that the list came
    // without it.
    service.Put("cloud1", {CloudSaveTestService::kFirstRevision, {{"version", "3"}, {"source", "Tablet"}}, "data"});
    CloudServerResult result = List();
    ASSERT_EQ(result.status, CloudServerStatus::OK) << result.errorMessage.value_or("");
    ASSERT_TRUE(result.items);
    ASSERT_EQ(result.items->size(), 1u);
    const CloudItemPtr& item = (*result.items)[0];
    EXPECT_EQ(item->name(), "cloud1");
    // The client turns the BSON date back into hex milliseconds: 1700000000000 is 18BCFE56800.
    EXPECT_EQ(item->revision(), "18BCFE56800");
    EXPECT_EQ(item->dataVersion(), 3);
    EXPECT_EQ(item->sourceDescription(), "Tablet");
    EXPECT_FALSE(item->GetDataStream());

    auto requests = service.Requests();
    // The login that this call triggered went to the account service and is not among these
    // requests.
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/cloud/api/v2/cloudsave");
    EXPECT_EQ(request.target, "/cloud/api/v2/cloudsave?metaOnly=true");
    EXPECT_EQ(request.accept, "application/bson");
    EXPECT_EQ(request.acceptEncoding, "gzip");
    EXPECT_EQ(request.authorization, "TessalAuth AccessToken=\"token-1\"");
}

TEST_F(CloudServer2Test, AnUpdateNamesItsRevisionsAndAsksForNoTransferCompression) {
    struct Case {
        const char* name;
        std::vector<CloudItemPtr> items;
        std::string target;
        size_t returned;
    };
    // The comma in the name forces the escape: "a,b" is sent as a\,b, which the query encodes as
    // a%5C%2Cb.
    service.Put("a,b", {CloudSaveTestService::kFirstRevision, {}, "ab"});
    service.Put("cloud", {CloudSaveTestService::kFirstRevision, {}, "c"});
    // In the first row "cloud" is held at its current revision and left out of the reply, while
    // "a,b" at revision 1 is outdated, so one item returns. In the second row the date text is not
    // a hex revision, so the client sends no refItems at all and gets both items.
    const std::vector<Case> cases = {
        {"revisions held",
         {Item("cloud", "18BCFE56800", std::nullopt), Item("a,b", "1", std::nullopt)},
         "/cloud/api/v2/cloudsave?refItems=cloud%2C18BCFE56800%2Ca%5C%2Cb%2C1&metaOnly=false",
         1},
        {"nothing parsable",
         {Item("cloud", "2020-01-01T00:00:00Z", std::nullopt)},
         "/cloud/api/v2/cloudsave?metaOnly=false",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The service keeps its record across rows, so the check counts from here.
        const size_t before = service.CloudRequests();
        CloudServerResult result = Update(c.items);
        ASSERT_EQ(result.status, CloudServerStatus::OK) << result.errorMessage.value_or("");
        ASSERT_TRUE(result.items);
        EXPECT_EQ(result.items->size(), c.returned);
        auto requests = service.Requests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().target, c.target);
        EXPECT_EQ(requests.back().acceptEncoding, "");
        EXPECT_EQ(requests.back().accept, "application/bson");
    }
    // Holding nothing brings back everything with its data. The service sorts by name, so the
    // first item is "a,b".
    CloudServerResult all = Update({});
    ASSERT_TRUE(all.items);
    EXPECT_EQ(Text(CloudItemExtensions::GetBytes(*(*all.items)[0])), "ab");
}

TEST_F(CloudServer2Test, CommitsCompressFromTheMinimumSizeUnlessThatGrowsTheData) {
    struct Case {
        const char* name;
        std::optional<std::string> data;
        bool seekable;
        bool zipped;
    };
    // The limit is inclusive: 255 bytes go out as they are and 256 are compressed. Random bytes
    // would grow under compression, so they are sent unchanged despite their size. The two
    // unseekable streams differ only in length, 300 against 10, so the choice must follow the
    // bytes actually read.
    const std::vector<Case> cases = {
        {"no data", std::nullopt, true, false},
        {"empty", std::string(), true, false},
        {"255 bytes", Compressible(255), true, false},
        {"256 bytes", Compressible(256), true, true},
        {"256 bytes that do not compress", Random(256, 7), true, false},
        {"a stream of unknown length", Compressible(300), false, true},
        {"a short stream of unknown length", Compressible(10), false, false},
    };
    std::vector<CloudItemPtr> items;
    for (const Case& c : cases) {
        auto item = Item(c.name, std::nullopt, c.data);
        item->seekable = c.seekable;
        items.push_back(item);
    }
    // The rows travel in one commit. Their names are the keys of commitInfo, so each has to be
    // unique.
    CloudServerCommitResult result = Commit(items);
    ASSERT_EQ(result.status, CloudServerStatus::OK) << result.errorMessage.value_or("");
    ASSERT_TRUE(result.commitInfo);
    EXPECT_EQ(result.commitInfo->size(), cases.size());
    auto received = service.Requests().back();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.contentType, "application/bson");
    ASSERT_EQ(received.items.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto& wire = received.items[i];
        EXPECT_EQ(wire.name, c.name);
        const CloudServerCommitInfo info = result.commitInfo->at(c.name);
        // Stays empty if the client sent no flag, which then matches neither "true" nor "false".
        // Even an item without data must carry the flag.
        std::string zippedFlag;
        for (const auto& [key, value] : wire.metadata)
            if (key == "zipped") zippedFlag = value;
        EXPECT_EQ(zippedFlag, c.zipped ? "true" : "false");
        // An item without data reports zeros throughout; the checks after this block read c.data
        // and need it to be there.
        if (!c.data) {
            EXPECT_FALSE(wire.data);
            EXPECT_EQ(info.crc32, 0);
            EXPECT_EQ(info.size, 0);
            EXPECT_EQ(info.compressedSize, 0);
            continue;
        }
        ASSERT_TRUE(wire.data);
        // Checksum and size describe the original bytes and compressedSize the bytes sent. For an
        // item that was not compressed the two sizes are equal.
        EXPECT_EQ(info.crc32, Crc(*c.data));
        EXPECT_EQ(info.size, static_cast<int32_t>(c.data->size()));
        EXPECT_EQ(info.compressedSize, static_cast<int32_t>(wire.data->size()));
        if (c.zipped) {
            EXPECT_LT(wire.data->size(), c.data->size());
            auto inflated = Tessal::Common::HTTP::Internal::Util::UnZip(Bytes(*wire.data));
            EXPECT_EQ(std::string(inflated.begin(), inflated.end()), *c.data);
        } else {
            EXPECT_EQ(*wire.data, *c.data);
        }
    }
}

TEST_F(CloudServer2Test, ACommitSendsItsBaseRevisionAsLastModifiedAndItsMetadataInOrder) {
    auto summary = std::make_shared<CloudUserData>();
    summary->Add("highscore", "1200");
    // The first two items name the same instant, midnight UTC on 1 January 2020, once as hex
    // milliseconds and once as date text. Only the hex form is a usable base revision. The service
    // does not know "based" and answers out of date, which does not matter here because the
    // request is recorded before it is judged.
    Commit({Item("based", "16F5E66E800", "x", 5, "install-1", summary), Item("iso", "2020-01-01T00:00:00Z", "y"),
            Item("new", std::nullopt, "z")});
    auto received = service.Requests().back().items;
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].lastModified, 1577836800000);
    // This flag is also true for a field that was never sent, so it means something only together
    // with the value checked above.
    EXPECT_TRUE(received[0].lastModifiedIsDate);
    EXPECT_FALSE(received[1].lastModified);
    EXPECT_FALSE(received[2].lastModified);
    for (const auto& item : received)
        EXPECT_FALSE(item.hasSize) << item.name;
    // The summary's own entries follow the fixed ones and get a leading underscore, which keeps a
    // game key such as "version" from clashing with the client's.
    EXPECT_EQ(received[0].metadata, (CloudSaveTestService::Pairs{{"version", "5"},
                                                                 {"installation", "install-1"},
                                                                 {"source", "other phone"},
                                                                 {"zipped", "false"},
                                                                 {"_highscore", "1200"}}));
}

TEST_F(CloudServer2Test, RepliesMapToResultsOrFailures) {
    using Scripted = CloudSaveTestService::Scripted;
    struct Case {
        const char* name;
        Scripted reply;
        CloudServerStatus status;
        std::optional<std::string> error;
    };
    // A BSON body decides the outcome even when the HTTP status is 500; the status line is used
    // only for a failed request without BSON. An envelope with neither result nor error leaves the
    // message empty after its prefix. The deeply nested answer must end as a parse error, where
    // recursion without a bound would run out of stack.
    const std::vector<Case> cases = {
        {"JSON on success",
         {200, "application/json", "{}"},
         CloudServerStatus::Error,
         "Request response had unexpected content type."},
        {"an error and no result",
         {200, "application/bson", CloudSaveTestService::ErrorEnvelope("CloudSave", 3001, "Bad request")},
         CloudServerStatus::Error,
         "Request failed: CloudSave error 3001: Bad request"},
        {"a failed request with an error record",
         {500, "application/bson", CloudSaveTestService::ErrorEnvelope("CloudSave", 3000, "Internal")},
         CloudServerStatus::Error,
         "Request failed: CloudSave error 3000: Internal"},
        {"an empty envelope",
         {200, "application/bson", std::string("\x05\0\0\0\0", 5)},
         CloudServerStatus::Error,
         "Request failed: "},
        {"BSON without a body", {200, "application/bson", ""}, CloudServerStatus::Error, "Error parsing response"},
        {"bytes that are no BSON",
         {200, "application/bson", "garbage!"},
         CloudServerStatus::Error,
         "Error parsing response"},
        {"out of date without items",
         {200, "application/bson", CloudSaveTestService::Envelope(1, std::nullopt, false)},
         CloudServerStatus::OutOfDate,
         std::nullopt},
        {"an answer nested far past any record's depth",
         {200, "application/bson", NestedBson(100000)},
         CloudServerStatus::Error,
         "Error parsing response"},
        {"a failed request without BSON",
         {503, "text/plain", "busy"},
         CloudServerStatus::Error,
         "Request failed: 503: Service Unavailable"},
    };
    // The blocking form below does not sign in by itself.
    SignIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripted twice, once for the callback form and once for the blocking form.
        service.Script({c.reply, c.reply});
        CloudServerResult result = List();
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.errorMessage, c.error);
        EXPECT_FALSE(result.items);
        // The blocking form throws what the routine reports.
        if (c.error) {
            try {
                server->ListItems(std::nullopt);
                ADD_FAILURE() << "no error";
            } catch (const CloudException& e) {
                EXPECT_EQ(e.what(), *c.error);
            }
        } else {
            // Out of date is a normal result, so the blocking form returns it and does not throw.
            EXPECT_EQ(server->ListItems(std::nullopt).status, c.status);
        }
    }
}

TEST_F(CloudServer2Test, TheAccountIsCheckedBeforeAnyRequest) {
    struct Case {
        std::optional<std::string> tag;
        std::optional<std::string> error;
    };
    // No tag accepts any account, "tag-1" is the signed-in one, and "tag-2" has to fail before
    // anything is sent.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt}, {"tag-1", std::nullopt}, {"tag-2", "Wrong tessal tag."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.value_or("<none>"));
        const size_t before = service.CloudRequests();
        // The first row creates the item. The second commits it again without a base revision and
        // is answered out of date, which sets no error message; so the error and the request count
        // are checked here, not the status.
        CloudServerCommitResult result = Commit({Item("cloud1", std::nullopt, "v1")}, c.tag);
        EXPECT_EQ(result.errorMessage, c.error);
        EXPECT_EQ(service.CloudRequests(), before + (c.error ? 0 : 1));
        if (c.error) {
            EXPECT_FALSE(result.commitInfo);
            EXPECT_TRUE(log->Contains(engine::LogType::Error, "[CloudServer2] " + *c.error));
            // The blocking form checks the tag as well, even with no items to commit.
            EXPECT_THROW(server->CommitItems(c.tag, {}), CloudException);
            EXPECT_EQ(service.CloudRequests(), before);
        }
    }
}

TEST_F(CloudServer2Test, WithoutASignedInAccountNothingIsSent) {
    // This has to run before anything signs in: the blocking form gives up at once, whereas the
    // callback form below tries a login and reports its refusal.
    try {
        server->ListItems(std::nullopt);
        FAIL() << "no error";
    } catch (const CloudException& e) {
        EXPECT_STREQ(e.what(), "Not authenticated.");
    }
    service.refuseLogins = true;
    CloudServerResult result = List();
    EXPECT_EQ(result.status, CloudServerStatus::Error);
    EXPECT_TRUE(result.errorMessage && result.errorMessage->starts_with("Authentication failed: "))
        << result.errorMessage.value_or("<none>");
    // Covers both calls above; the refused login is not a cloud request.
    EXPECT_EQ(service.CloudRequests(), 0u);
}

TEST_F(CloudServer2Test, ItemsMakeTheRoundTripThroughTheService) {
    // At 5000 bytes this is well over the compression limit, so the round trip also covers
    // inflating what the service stored compressed.
    const std::string progress = Compressible(5000);
    CloudServerCommitResult first = Commit({Item("cloud1", std::nullopt, progress)});
    ASSERT_EQ(first.status, CloudServerStatus::OK) << first.errorMessage.value_or("");
    ASSERT_TRUE(first.items);
    ASSERT_EQ(first.items->size(), 1u);
    const std::optional<std::string> revision = (*first.items)[0]->revision();
    EXPECT_EQ(revision, "18BCFE56800");
    EXPECT_FALSE((*first.items)[0]->GetDataStream());

    // The item is held at its current revision, so the service has nothing newer to send.
    EXPECT_TRUE(Update({Item("cloud1", revision, std::nullopt)}).items->empty());
    CloudServerResult fresh = Update({});
    ASSERT_EQ(fresh.items->size(), 1u);
    EXPECT_EQ(Text(CloudItemExtensions::GetBytes(*(*fresh.items)[0])), progress);

    // This moves the item to 1700000001000, or 18BCFE56BE8, so the next commit, still based on the
    // first revision, is out of date.
    CloudServerCommitResult second = Commit({Item("cloud1", revision, "v2")});
    EXPECT_EQ(second.status, CloudServerStatus::OK);
    CloudServerCommitResult stale = Commit({Item("cloud1", revision, "v3")});
    EXPECT_EQ(stale.status, CloudServerStatus::OutOfDate);
    EXPECT_FALSE(stale.errorMessage);
    ASSERT_TRUE(stale.items);
    // The refusal carries the current revision, and the blocking commit below succeeds because it
    // builds on that one.
    EXPECT_NE((*stale.items)[0]->revision(), revision);

    // The blocking forms, as the game uses them on pause.
    CloudServerCommitResult blocking =
        server->CommitItems("tag-1", {Item("cloud1", (*stale.items)[0]->revision(), "v4")});
    EXPECT_EQ(blocking.status, CloudServerStatus::OK);
    EXPECT_EQ(Text(CloudItemExtensions::GetBytes(*(*server->UpdateItems(std::nullopt, {}).items)[0])), "v4");
    EXPECT_EQ(server->ListItems("tag-1").items->size(), 1u);
}

// A server that takes the connection and never answers.
TEST_F(CloudServer2Test, ABlockingCommitToASilentServerEndsAtItsBoundAndStaysModified) {
    // The login goes to the working service; only the cloud address used below is silent. Without
    // it the blocking commit would fail before it connected.
    SignIn();
    ScriptedTcpServer silent([](ScriptedTcpServer& s, int fd, int) {
        // Keeps the connection open by reading until nothing more comes. Closing it at once would
        // end the request early, and not through the client's own time limit.
        while (!s.ReadRequest(fd).empty()) {
        }
    });
    auto slow =
        std::make_shared<CloudServer2>(Uri("https://localhost:" + std::to_string(silent.port()) + "/"), auth, bson);
    slow->SetBlockingTimeout(0.5f);
    auto directory = Tessal::Common::Utility::SafeFileSystem::Create(folder / "save");
    // The file has to exist before Add puts it under the working copy's care.
    folder.Write("save/cloud1", "progress");
    auto copy = std::make_shared<CloudWorkingCopy>(3, slow, directory, bson, "install-1");
    copy->Add(folder / "save/cloud1");

    // A blocking call counts real time, as the phone's watchdog does.
    engine::Clock::Set(nullptr);
    const auto start = std::chrono::steady_clock::now();
    // Stays empty if Commit returns normally, so the comparison below then fails.
    std::optional<std::string> error;
    try {
        copy->Commit();
    } catch (const CloudException& e) {
        error = e.what();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The fixture's clock goes back in as soon as the real time has been taken.
    engine::Clock::Set(&clock);
    EXPECT_EQ(error, "Request failed: TimedOut");
    // The transfer's own clock starts a little after ours and reads its bound to the
    // millisecond, so it may end a hair before half a second by this count.
    EXPECT_GE(seconds, 0.45);
    // Wide enough for a slow machine, yet far below what a call that ignored its limit would take.
    EXPECT_LT(seconds, 5.0);
    // A failed commit must clear this state, or the working copy would look busy for good.
    EXPECT_FALSE(copy->operationInProcess());
    // A new working copy over the same directory must see the change as uncommitted too, so the
    // state on disk is tested and not just the first object's memory.
    EXPECT_TRUE(std::make_shared<CloudWorkingCopy>(3, slow, directory, bson, "install-1")->isModified());
}

} // namespace
