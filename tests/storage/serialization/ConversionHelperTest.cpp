#include <gtest/gtest.h>

#include <cmath>
#include <unordered_map>

#include "storage/Exceptions.h"
#include "storage/serialization/ConversionHelper.h"
#include "storage/serialization/TessalSerializerMapping.h"
#include "storage/serialization/TestRecords.h"
#include "support/TimeTestSupport.h"

using namespace Tessal::Common::Serialization;
using namespace Tessal::Common::Serialization::Parsing;
using serialtest::Color;
using serialtest::Mode;
using storage::Value;

namespace convtest {

struct Members {
    int32_t a = 0;
    std::optional<std::string> b;
    std::vector<int32_t> c;
    std::string skipped = "x";

    int32_t ReadOnly() const {
        ++reads;
        return 7;
    }
    void SetWriteOnly(int32_t) {}
    mutable int reads = 0;
};
BOOST_DESCRIBE_STRUCT(Members, (), (a, b, c, skipped, ReadOnly, SetWriteOnly))
STORAGE_FIELD_ATTRIBUTES(Members, storage::Field("skipped").NonSerialized())

struct Base {
    int32_t inherited = 1;
};
BOOST_DESCRIBE_STRUCT(Base, (), (inherited))
struct Derived : Base {
    int32_t own = 2;
};
BOOST_DESCRIBE_STRUCT(Derived, (Base), (own))

struct TwoMembers {
    int32_t first = 1;
    int32_t second = 2;
};
BOOST_DESCRIBE_STRUCT(TwoMembers, (), (first, second))

} // namespace convtest

using namespace convtest;

namespace {

std::vector<std::pair<std::string, Value>> Pairs(ValueRef obj, const TessalSerializerMapping* mapping = nullptr) {
    std::vector<std::pair<std::string, Value>> out;
    ConversionHelper::KeyValuePairs pairs(obj, mapping);
    while (pairs.MoveNext())
        out.emplace_back(std::string(pairs.Key()), ToValue(pairs.Value()));
    return out;
}

std::vector<std::string> Keys(ValueRef obj) {
    std::vector<std::string> keys;
    for (auto& p : Pairs(obj))
        keys.push_back(p.first);
    return keys;
}

} // namespace

TEST(ConversionHelper, TextFormsOfTheInvariantCulture) {
    storage::Guid guid = *storage::Guid::TryParse("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    struct Case {
        std::optional<std::string> text;
        const char* expected;
    };
    const Case cases[] = {
        {ConversionHelper::ValueAsString(0.1), "0.1"},
        {ConversionHelper::ValueAsString(1e20), "1E+20"},
        {ConversionHelper::ValueAsString(1.5e-5), "1.5E-05"},
        {ConversionHelper::ValueAsString(0.0001), "0.0001"},
        {ConversionHelper::ValueAsString(123456789012345678.0), "1.23456789012346E+17"},
        {ConversionHelper::ValueAsString(1.0 / 3), "0.333333333333333"},
        {ConversionHelper::ValueAsString(-0.0), "0"},
        {ConversionHelper::ValueAsString(std::nan("")), "NaN"},
        {ConversionHelper::ValueAsString(-HUGE_VAL), "-Infinity"},
        {ConversionHelper::ValueAsString(0.1f), "0.1"},
        {ConversionHelper::ValueAsString(true), "True"},
        {ConversionHelper::ValueAsString(false), "False"},
        {ConversionHelper::ValueAsString(int32_t{-5}), "-5"},
        {ConversionHelper::ValueAsString(uint64_t{18446744073709551615u}), "18446744073709551615"},
        {ConversionHelper::ValueAsString(*storage::Decimal::Parse("1.50")), "1.50"},
        {ConversionHelper::ValueAsString(Color::Green), "Green"},
        {ConversionHelper::ValueAsString(static_cast<Color>(5)), "Red, Blue"},
        {ConversionHelper::ValueAsString(static_cast<Color>(8)), "8"},
        {ConversionHelper::ValueAsString(static_cast<Mode>(7)), "7"},
        {ConversionHelper::ValueAsString(guid), "00112233-4455-6677-8899-aabbccddeeff"},
        {ConversionHelper::ValueAsString(std::vector<uint8_t>{1, 2, 3, 4}), "AQIDBA=="},
        {ConversionHelper::ValueAsString(DateTime(2019, 5, 1, 10, 0, 0, DateTimeKind::Utc)),
         "2019-05-01T10:00:00.0000000Z"},
        {ConversionHelper::ValueAsString(DateTimeOffset(DateTime(2019, 5, 1, 10, 0, 0), TimeSpan::FromHours(-3))),
         "2019-05-01T10:00:00.0000000-03:00"},
        {ConversionHelper::ValueAsString(std::string("text")), "text"},
        {ConversionHelper::ValueAsString(u'\u00E9'), "\xC3\xA9"},
        {ConversionHelper::ValueAsString(std::vector<char16_t>{u'h', u'i'}), "hi"},
        {ConversionHelper::ValueAsString(std::set<char16_t>{u'b', u'a'}), "ab"},
        {ConversionHelper::ValueAsString(Value(int64_t{42})), "42"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.text.has_value()) << c.expected;
        EXPECT_EQ(*c.text, c.expected);
    }
    EXPECT_FALSE(ConversionHelper::ValueAsString(std::vector<int32_t>{1}).has_value());
    EXPECT_FALSE(ConversionHelper::ValueAsString(Members{}).has_value());
    EXPECT_FALSE(ConversionHelper::ValueAsString(std::map<std::string, int32_t>{}).has_value());
    EXPECT_FALSE(ConversionHelper::ValueAsString(Value()).has_value());
}

TEST(ConversionHelper, LocalDatesAreWrittenAsUtc) {
    ScopedTimeZone zone(kPlusTwoRule);
    EXPECT_EQ(ConversionHelper::ValueAsString(DateTime(2019, 5, 1, 12, 0, 0, DateTimeKind::Local)),
              "2019-05-01T10:00:00.0000000Z");
    EXPECT_EQ(ConversionHelper::ValueAsString(DateTime(2019, 5, 1, 12, 0, 0)), "2019-05-01T10:00:00.0000000Z")
        << "an unmarked time counts as local";
}

TEST(ConversionHelper, RecordPairsLeaveOutOnlyNone) {
    Members m;
    auto pairs = Pairs(ValueRef::Of(m));
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].first, "a");
    EXPECT_EQ(pairs[0].second, Value(int32_t{0}));
    EXPECT_EQ(pairs[1].first, "c") << "b holds none; the excluded field and the write-only property give nothing";
    EXPECT_EQ(pairs[2].first, "ReadOnly");
    EXPECT_EQ(pairs[2].second, Value(int32_t{7}));
    EXPECT_EQ(Keys(ValueRef::Of(Derived{})), (std::vector<std::string>{"own", "inherited"}));
}

TEST(ConversionHelper, PairsAreReadAsTheCallerAdvances) {
    Members m;
    ConversionHelper::KeyValuePairs pairs(ValueRef::Of(m), nullptr);
    ASSERT_TRUE(pairs.MoveNext());
    ASSERT_TRUE(pairs.MoveNext());
    EXPECT_EQ(m.reads, 0);
    m.c.push_back(9);
    ASSERT_TRUE(pairs.MoveNext());
    EXPECT_EQ(m.reads, 1);
    EXPECT_FALSE(pairs.MoveNext());

    ConversionHelper::KeyValuePairs none(ValueRef{}, nullptr);
    try {
        none.MoveNext();
        ADD_FAILURE();
    } catch (const Tessal::Common::Utility::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "obj");
    }
}

TEST(ConversionHelper, DictionaryKeysBecomeTheirTextForms) {
    EXPECT_EQ(Keys(ValueRef::Of(std::map<Color, int32_t>{{Color::Red, 1}, {Color::Blue, 2}})),
              (std::vector<std::string>{"Red", "Blue"}));
    EXPECT_EQ(Keys(ValueRef::Of(std::map<bool, int32_t>{{false, 1}, {true, 2}})),
              (std::vector<std::string>{"False", "True"}));
    EXPECT_EQ(Keys(ValueRef::Of(std::map<int32_t, int32_t>{{-1, 1}, {20, 2}})), (std::vector<std::string>{"-1", "20"}));
    EXPECT_EQ(Keys(ValueRef::Of(std::map<DateTime, int32_t>{{DateTime(2019, 5, 1, 0, 0, 0, DateTimeKind::Utc), 1}})),
              (std::vector<std::string>{"2019-05-01T00:00:00.0000000Z"}));
    storage::ValueDict withNull;
    withNull.Add("n", Value());
    auto pairs = Pairs(ValueRef::Of(withNull));
    ASSERT_EQ(pairs.size(), 1u) << "a dictionary keeps its none values";
}

TEST(ConversionHelper, ValueAsDictionaryRefusesTwoPairsWithOneKey) {
    EXPECT_EQ(ConversionHelper::ValueAsDictionary(ValueRef{}, nullptr), nullptr);
    auto dictionary = ConversionHelper::ValueAsDictionary(ValueRef::Of(TwoMembers{}), nullptr);
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(*dictionary->Find("second"), Value(int32_t{2}));
    EXPECT_EQ(dictionary->Find("SECOND"), nullptr) << "exact keys";

    TessalSerializerMapping mapping;
    mapping.Map(&storage::TypeOf<TwoMembers>(), "first", "x", true)
        .Map(&storage::TypeOf<TwoMembers>(), "second", "x", true);
    EXPECT_THROW(ConversionHelper::ValueAsDictionary(ValueRef::Of(TwoMembers{}), &mapping),
                 Tessal::Common::Utility::ArgumentException);
}
