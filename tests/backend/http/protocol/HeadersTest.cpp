/*
 * Drives the header collection through its text and binary forms and compares what comes out.
 * Values go in through Set, Add or SetAll, are kept under one canonically spelled name, and come
 * back as a list, a joined string, a date, a number or a parsed content type. RoundTrip passes a
 * collection through WriteTo and then ReadFrom, which shows where reading splits values that were
 * stored whole.
 */
#include "backend/http/protocol/Headers.h"

#include "storage/io/Stream.h"
#include "support/TimeTestSupport.h"

#include <gtest/gtest.h>

using Tessal::Common::HTTP::Headers;
using namespace Tessal::Common::Utility;

namespace {

// The target already holds an entry before it reads. A test that wants to check or cut the binary
// form gets a copy through bytesOut, while the local vector stays alive for the reader over it.
Headers RoundTrip(const Headers& headers, std::vector<uint8_t>* bytesOut = nullptr) {
    MemoryStream stream;
    BinaryWriter writer(stream);
    headers.WriteTo(writer);
    std::vector<uint8_t> bytes = stream.TakeData();
    if (bytesOut) *bytesOut = bytes;
    SpanStream in(bytes);
    BinaryReader reader(in);
    Headers back;
    back.Set("Stale", "entry"); // ReadFrom starts from an empty collection
    back.ReadFrom(reader);
    return back;
}

TEST(Headers, NamesTakeTheirCanonicalSpelling) {
    struct Case {
        const char* given;
        const char* canonical;
    };
    const Case cases[] = {
        {"content-type", "Content-Type"},
        {"X-FORWARDED-FOR", "X-Forwarded-For"},
        {"etag", "ETag"},
        {"www-authenticate", "WWW-Authenticate"},
        {"CONTENT-md5", "Content-MD5"},
        {"p3p", "P3P"},
        {"te", "TE"},
        {"Accept", "Accept"},
        {"x-a-b", "X-A-B"},
        {"-leading", "-Leading"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Headers::NicifyName(c.given), c.canonical) << c.given;
        Headers headers;
        headers.Add(c.given, "v");
        EXPECT_EQ(headers.GetInternalDictionary().front().name, c.canonical);
    }
    EXPECT_TRUE(Headers::IsNameNice("Content-Type"));
    EXPECT_FALSE(Headers::IsNameNice("Content-type"));
    EXPECT_FALSE(Headers::IsNameNice("content-Type"));
}

TEST(Headers, WritersSplitAtCommasAndReadsJoin) {
    Headers headers;
    headers.Set("Cache-Control", "no-cache, no-store");
    EXPECT_EQ(headers.GetAll("cache-control"), (std::vector<std::string>{"no-cache", "no-store"}));
    EXPECT_EQ(headers["CACHE-CONTROL"], "no-cache, no-store");
    EXPECT_EQ(headers.Count(), 2);

    headers.Add("accept", "a");
    headers.Add("Accept", " b ,c");
    EXPECT_EQ(headers.GetInternalDictionary().size(), 2u);
    EXPECT_EQ(headers.GetAll("Accept"), (std::vector<std::string>{"a", "b", "c"}));
    // Count goes by value, not by name: two for Cache-Control and three for Accept make 5, though
    // the dictionary holds two entries.
    EXPECT_EQ(headers.Count(), 5);

    // Setting an empty text leaves one empty value and does not remove the name. The index
    // operator gives an empty string for a missing name too, so Contains or Get with a fallback is
    // needed to tell them apart.
    headers.Set("Accept", "");
    EXPECT_EQ(headers.GetAll("Accept"), (std::vector<std::string>{""}));
    EXPECT_EQ(headers.Get("Missing", "fallback"), "fallback");
    EXPECT_EQ(headers["Missing"], "");
    headers.Remove("ACCEPT");
    EXPECT_FALSE(headers.Contains("Accept"));

    // Entries keep the order in which they were first made, whatever is set later.
    Headers ordered;
    // The third Set finds B through "b", replaces 1 with 3 and keeps the entry's place and
    // spelling.
    ordered.Set("B", "1").Set("A", "2").Set("b", "3");
    EXPECT_EQ(ordered.ToString(), "B: 3\nA: 2");
    EXPECT_EQ(Headers().ToString(), "");
}

TEST(Headers, SetAllKeepsValuesUnsplitUntilReadBack) {
    Headers headers;
    headers.SetAll("X-List", {"a,b"});
    EXPECT_EQ(headers.GetAll("X-List"), (std::vector<std::string>{"a,b"}));
    Headers back = RoundTrip(headers);
    EXPECT_EQ(back.GetAll("X-List"), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(back.Contains("Stale"));

    // Reading adds value by value: a name written without values comes back absent.
    Headers empty;
    empty.SetAll("X-None", {}).Set("X-One", "1");
    Headers emptyBack = RoundTrip(empty);
    EXPECT_FALSE(emptyBack.Contains("X-None"));
    EXPECT_EQ(emptyBack.Get("X-None", "absent"), "absent");
    EXPECT_EQ(emptyBack.ToString(), "X-One: 1");

    // The groups are X-A {1, 3}, X-B {2} and x-a {4}, applied in that order. Grouping without
    // regard to case would have left 1, 3 and 4 under X-A.
    const std::vector<Headers::Pair> pairs = {{"X-A", "1"}, {"X-B", "2"}, {"X-A", "3"}, {"x-a", "4"}};
    Headers grouped;
    grouped.Set("X-A", "old");
    grouped.SetAll(std::span<const Headers::Pair>(pairs));
    // Exact-name groups: "x-a" replaces what "X-A" set, as both name one entry.
    EXPECT_EQ(grouped.GetAll("X-A"), (std::vector<std::string>{"4"}));
    EXPECT_EQ(grouped.GetAll("X-B"), (std::vector<std::string>{"2"}));
}

TEST(Headers, BinaryFormRoundTrips) {
    std::vector<uint8_t> bytes;
    RoundTrip(Headers(), &bytes);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0, 0}));

    Headers headers;
    headers.Set("ETag", "\"v1\"").Set("Date", "Sun, 06 Nov 1994 08:49:37 GMT").Add("Vary", "Accept-Language");
    Headers back = RoundTrip(headers, &bytes);
    // A date's comma splits it on reading; the joined read gives the same text.
    EXPECT_EQ(back.GetAll("Date").size(), 2u);
    EXPECT_EQ(back["Date"], "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(back.ToString(), headers.ToString());
    // Counts are 32-bit little-endian and each text has its length in front: 3 names, then 4 and
    // ETag, then 1 value, then 4 and the quoted v1. The collection with no entries above is
    // therefore just a zero count.
    const std::vector<uint8_t> start = {3, 0, 0, 0, 4, 'E', 'T', 'a', 'g', 1, 0, 0, 0, 4, '"', 'v', '1', '"'};
    EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin()));

    // A cut stream is the reader's error.
    bytes.resize(bytes.size() - 3);
    SpanStream in(bytes);
    BinaryReader reader(in);
    EXPECT_ANY_THROW(Headers().ReadFrom(reader));
}

TEST(Headers, DatesAndNumbers) {
    // The clock must be in place before now is taken: the "120" case compares exactly, so Get has
    // to see the same moment.
    ScopedManualClock clock;
    const DateTime fallback(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    const DateTime now = DateTime::UtcNow();
    struct Case {
        const char* text;
        bool allowDelta;
        DateTime expected;
    };
    // A bare number is a delay in seconds only when allowDelta is set, so "120" gives now plus two
    // minutes in one case and the fallback in the next. A negative delay and the older date form
    // with a full weekday name also give the fallback.
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", false, DateTime(1994, 11, 6, 8, 49, 37, DateTimeKind::Utc)},
        {"120", true, now.AddSeconds(120)},
        {"120", false, fallback},
        {"-5", true, fallback},
        {"soon", true, fallback},
        {"Sunday, 06-Nov-94 08:49:37 GMT", false, fallback},
    };
    for (const auto& c : cases) {
        Headers headers;
        headers.Set("Retry-After", c.text);
        DateTime got = headers.Get("Retry-After", fallback, c.allowDelta);
        EXPECT_EQ(got, c.expected) << c.text;
        EXPECT_EQ(got.Kind(), DateTimeKind::Utc) << c.text;
    }
    EXPECT_EQ(Headers().Get("Expires", std::optional<DateTime>(), false), std::nullopt);

    Headers dates;
    dates.Set("Date", DateTime(2024, 5, 1, 12, 5, 0, DateTimeKind::Utc));
    EXPECT_EQ(dates["Date"], "Wed, 01 May 2024 12:05:00 GMT");

    struct Number {
        const char* text;
        int64_t expected;
    };
    // Here -1 is the fallback. Outer blanks and a sign are accepted, a fraction is not, and the
    // last text is one above the largest int64_t, so it must fall back and not wrap.
    const Number numbers[] = {{"42", 42}, {" -7 ", -7}, {"+3", 3}, {"4.5", -1}, {"", -1}, {"9223372036854775808", -1}};
    for (const auto& n : numbers) {
        Headers headers;
        headers.Set("Content-Length", n.text);
        EXPECT_EQ(headers.Get("Content-Length", int64_t{-1}), n.expected) << n.text;
    }
}

TEST(Headers, ContentTypeParsing) {
    struct Case {
        const char* text;
        const char* type;
        const char* subType;
    };
    // A slash in first place separates nothing, so "/json" stays whole as the type. The empty text
    // adds no header at all, which makes the last case the one for a missing Content-Type.
    const Case cases[] = {
        {"Application/JSON; Charset=UTF-8", "application", "json"},
        {"text", "text", ""},
        {"/json", "/json", ""},
        {" text / html ", "text", "html"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        Headers headers;
        if (*c.text) headers.SetAll("Content-Type", {c.text});
        EXPECT_EQ(headers.contentType().type(), c.type) << c.text;
        EXPECT_EQ(headers.contentType().subType(), c.subType) << c.text;
    }
    Headers headers;
    // Parameter names ignore case while values keep theirs. With "a" given twice the later 2 wins,
    // and "flag" without an equals sign is present but empty, unlike "none".
    headers.SetAll("Content-Type", {"Application/JSON; Charset=UTF-8; a=\"Q\"; flag; a=2"});
    const auto& parsed = headers.contentType();
    EXPECT_EQ(parsed.GetParameter("charset"), "UTF-8");
    EXPECT_EQ(parsed.GetParameter("A"), "2");
    EXPECT_EQ(parsed.GetParameter("flag"), "");
    EXPECT_EQ(parsed.GetParameter("none"), std::nullopt);
    // The same address shows that the parse is kept while the header text is unchanged.
    EXPECT_EQ(&headers.contentType(), &parsed);
    headers.SetAll("Content-Type", {"image/png"});
    EXPECT_EQ(headers.contentType().subType(), "png"); // a changed text is parsed again
}

} // namespace
