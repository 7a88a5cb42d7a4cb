/*
 * Pins the text and byte forms that CloudServer2 exchanges with its service: revisions, the query
 * parameter naming known items, item metadata and item data. Each test calls the static helpers,
 * or builds a CloudServer2::Item from a hand-filled RequestItem, and compares the result with
 * literal values, so no server or engine loop takes part. A reply item derives its revision from
 * lastModified, so the conversion checked first also underlies the tests of reply items. Tables
 * run under SCOPED_TRACE, so a failure names its row.
 */
#include "cloudsave/sync/CloudServer2.h"

#include "CloudTestSupport.h"
#include "support/TimeTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using namespace cloudtest;
using Wire = CloudServer2::RequestItem;

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

// FromRevision takes hexadecimal digits of either case and nothing else: a sign, a space, a 0x
// prefix or an ISO date gives no instant. The limit is on the value, not on the number of digits:
// 18 digits that amount to 26 are read, while the 17 digits of 2^64 are not.
TEST(CloudServer2Wire, RevisionsAreUpperCaseHexMillisecondsSince1970) {
    struct Case {
        std::optional<std::string> text;
        std::optional<DateTime> instant;
        std::optional<std::string> back; // ToRevision of the instant
    };
    const DateTime epoch = DateTime::UnixEpoch();
    // The 64 bits count as a signed number, so sixteen F digits mean -1, one millisecond before
    // 1970, and come back unchanged. Leading zeros are lost on the way back: "000A" is 10 ms and
    // returns as "A".
    const std::vector<Case> cases = {
        {"16F5E66E800", Utc(2020, 1, 1), "16F5E66E800"},
        {"17A0FA71183", Utc(2021, 6, 15, 12, 30, 45, 123), "17A0FA71183"},
        {"16f5e66e800", Utc(2020, 1, 1), "16F5E66E800"},
        {"0", epoch, "0"},
        {"000A", epoch.AddTicks(10 * DateTime::TicksPerMillisecond), "A"},
        {"FFFFFFFFFFFFFFFF", epoch.AddTicks(-DateTime::TicksPerMillisecond), "FFFFFFFFFFFFFFFF"},
        {"2020-01-01T00:00:00.0000000Z", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
        {" 1A", std::nullopt, std::nullopt},
        {"1A ", std::nullopt, std::nullopt},
        {"0x1A", std::nullopt, std::nullopt},
        {"-1A", std::nullopt, std::nullopt},
        {"+1A", std::nullopt, std::nullopt},
        {"10000000000000000", std::nullopt, std::nullopt},
        {"00000000000000001A", epoch.AddTicks(26 * DateTime::TicksPerMillisecond), "1A"},
        {"7FFFFFFFFFFFFFFF", std::nullopt, std::nullopt}, // past the calendar's end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>"));
        const std::optional<DateTime> instant = CloudServer2::FromRevision(c.text);
        EXPECT_EQ(instant, c.instant);
        if (instant) {
            EXPECT_EQ(instant->Kind(), DateTimeKind::Utc);
        }
        // Rows that do not parse pass an empty optional here, so they also check that no instant
        // gives no revision.
        EXPECT_EQ(CloudServer2::ToRevision(instant), c.back);
    }
    // Below a millisecond is cut off; a local time counts as its instant, and so does
    // one of no stated kind, as the serializer writes it into lastModified.
    EXPECT_EQ(CloudServer2::ToRevision(Utc(2020, 1, 1).AddTicks(9999)), "16F5E66E800");
    // POSIX zone strings count hours west of UTC as positive, so this zone is one hour ahead.
    // Midnight UTC is 01:00 local time, and the unspecified 01:00 below must give the same
    // revision. In a UTC zone a forgotten conversion would go unnoticed.
    ScopedTimeZone zone("CET-1");
    EXPECT_EQ(CloudServer2::ToRevision(Utc(2020, 1, 1).ToLocalTime()), "16F5E66E800");
    EXPECT_EQ(CloudServer2::ToRevision(DateTime(2020, 1, 1, 1, 0, 0, 0, DateTimeKind::Unspecified)), "16F5E66E800");
}

// The comma separates names and revisions, so a comma inside a name gets a backslash, while a
// backslash already in a name is not doubled. An item without a parsable revision loses its name
// too, which keeps the list in pairs. If no pair is left, the result is no value rather than an
// empty string.
TEST(CloudServer2Wire, RefItemsNameEachParsableRevisionWithCommasEscaped) {
    struct Case {
        const char* name;
        std::vector<CloudItemPtr> items;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"two items",
         {Item("cloud", "16F5E66E800", std::nullopt), Item("a,b", "1", std::nullopt)},
         "cloud,16F5E66E800,a\\,b,1"},
        {"a backslash stays", {Item("a\\b", "2", std::nullopt)}, "a\\b,2"},
        {"the revision as the item holds it", {Item("x", "16f5e66e800", std::nullopt)}, "x,16f5e66e800"},
        {"unparsable revisions are left out",
         {Item("iso", "2020-01-01T00:00:00Z", std::nullopt), Item("none", std::nullopt, std::nullopt),
          Item("kept", "1A", std::nullopt)},
         "kept,1A"},
        {"nothing parsable", {Item("iso", "2020-01-01T00:00:00Z", std::nullopt)}, std::nullopt},
        {"no items", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CloudServer2::BuildRefItemsQueryParameter(c.items), c.expected);
    }
}

TEST(CloudServer2Wire, MetadataCarriesTheItemsFactsAndItsUserDataUnderThePrefix) {
    auto summary = std::make_shared<CloudUserData>();
    summary->Add("highscore", "1200");
    summary->Add("keys", "4");
    auto item = Item("cloud1", "1A", "x", 17, "install-1", summary);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [key, value] : CloudServer2::MakeMetadataDictionary(*item, true))
        pairs.emplace_back(key, value);
    // The pairs are compared in iteration order: the fixed keys, then the user data. The
    // underscore keeps a user key such as "version" apart from the fixed key of that name. The
    // source text is the one TestItem returns for its items.
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{{"version", "17"},
                                                                       {"installation", "install-1"},
                                                                       {"source", "other phone"},
                                                                       {"zipped", "true"},
                                                                       {"_highscore", "1200"},
                                                                       {"_keys", "4"}}));
    // The flag follows the second argument, and the lookup in capitals works because the map
    // ignores case.
    EXPECT_EQ(CloudServer2::MakeMetadataDictionary(*item, false).at("ZIPPED"), "false");
}

// Metadata that is missing or cannot be used falls back to defaults instead of failing: version 0,
// not zipped, no source. A key that is just the underscore is still user data, with an empty name.
TEST(CloudServer2Wire, ReplyItemsReadTheirMetadataBack) {
    struct Case {
        const char* name;
        std::optional<IgnoreCaseStringMap> metadata;
        bool zipped;
        int32_t dataVersion;
        std::optional<std::string> source, installation;
        std::vector<std::pair<std::string, std::string>> userData;
    };
    auto meta = [](std::initializer_list<std::pair<const std::string, std::string>> pairs) {
        IgnoreCaseStringMap map;
        for (const auto& [k, v] : pairs)
            map.insert_or_assign(k, v);
        return map;
    };
    const std::vector<Case> cases = {
        {"no metadata", std::nullopt, false, 0, std::nullopt, std::nullopt, {}},
        {"zipped in capitals", meta({{"zipped", "TRUE"}}), true, 0, std::nullopt, std::nullopt, {}},
        {"zipped, other text", meta({{"zipped", "yes"}}), false, 0, std::nullopt, std::nullopt, {}},
        {"a version", meta({{"version", "12"}}), false, 12, std::nullopt, std::nullopt, {}},
        {"a version that is no number", meta({{"version", "v2"}}), false, 0, std::nullopt, std::nullopt, {}},
        {"a version beyond 32 bits", meta({{"version", "99999999999"}}), false, 0, std::nullopt, std::nullopt, {}},
        {"source, installation and user data",
         meta({{"source", "Tablet"}, {"installation", "install-2"}, {"_highscore", "10"}, {"_", "blank"}}),
         false,
         0,
         "Tablet",
         "install-2",
         {{"highscore", "10"}, {"", "blank"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wire wire;
        wire.name = "cloud1";
        wire.lastModified = Utc(2020, 1, 1);
        wire.metadata = c.metadata;
        CloudServer2::Item item(wire);
        EXPECT_EQ(item.revision(), "16F5E66E800");
        EXPECT_EQ(item.zipped(), c.zipped);
        EXPECT_EQ(item.dataVersion(), c.dataVersion);
        EXPECT_EQ(item.sourceDescription(), c.source);
        EXPECT_EQ(item.sourceInstallationId(), c.installation);
        EXPECT_FALSE(item.isModified());
        EXPECT_FALSE(item.isOutOfDate());
        // The user data object exists even without metadata. A null one ends the test here, before
        // the call below would dereference it.
        ASSERT_TRUE(item.userData());
        std::vector<std::pair<std::string, std::string>> pairs;
        item.userData()->ForEach([&](const std::string& k, const std::string& v) { pairs.emplace_back(k, v); });
        EXPECT_EQ(pairs, c.userData);
        EXPECT_FALSE(item.GetDataStream()); // no data came
    }
}

TEST(CloudServer2Wire, ZippedReplyDataIsInflatedAndPlainDataKept) {
    const std::string text(2000, 'z');
    // compressBound allows for zlib's own wrapper, and the gzip one is longer, hence the extra
    // bytes. With room for the whole output, one deflate call with Z_FINISH completes the stream.
    std::vector<uint8_t> gzip(compressBound(static_cast<uLong>(text.size())) + 64);
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = gzip.data();
    z.avail_out = static_cast<uInt>(gzip.size());
    deflate(&z, Z_FINISH);
    gzip.resize(z.total_out);
    deflateEnd(&z);

    Wire zipped;
    zipped.name = "a";
    zipped.metadata.emplace();
    // This flag is what makes the item inflate its data. The plain item below has no metadata, so
    // its bytes must pass through untouched.
    zipped.metadata->insert_or_assign(std::string("zipped"), std::string("True"));
    zipped.data = gzip;
    EXPECT_EQ(CloudItemExtensions::GetBytes(CloudServer2::Item(zipped)), Bytes(text));

    Wire plain;
    plain.name = "b";
    plain.data = Bytes(text);
    EXPECT_EQ(CloudItemExtensions::GetBytes(CloudServer2::Item(plain)), Bytes(text));
    // No lastModified was set, so there is nothing to derive a revision from.
    EXPECT_FALSE(CloudServer2::Item(plain).revision());
}

} // namespace
