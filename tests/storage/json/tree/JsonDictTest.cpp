/*
 * Pins down how JsonDict, JsonList and JsonValue behave toward their callers: which kinds the
 * typed getters convert, when they fall back, and when they throw. Further tests cover insertion
 * order, the parsing entry points, and ownership, where texts belong to one value but containers
 * are shared between copies. Most inputs are parsed from short JSON texts, so the lenient reader
 * takes part, and CompactText turns a value back into text so that whole trees can be compared as
 * strings.
 */
#include "storage/json/tree/JsonDict.h"
#include "storage/json/JsonApi.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/tree/JsonList.h"

#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace VARNOK::Components::Json;

TEST(JsonDict, NumericGettersConvertOrFallBack) {
    auto dict = JsonDict::Deserialize(R"({"i64":7, "half":2.5, "odd":3.5, "text":"12", "ftext":"2.25",
        "obj":{}, "list":[], "null":null, "big":4294967296, "yes":true, "bad":"12x", "hex":0x10})");
    // One row holds the expected result of all the numeric getters for one member. The fallback
    // passed is -1, a value that no member holds, so -1 in a row always means that the getter fell
    // back.
    struct Case {
        const char* name;
        int32_t asInt;
        int64_t asInt64;
        double asDouble;
    };
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where cutting off would
    // give 3 for the latter. "big" is 2 to the power 32, above the 32-bit maximum of 2147483647,
    // so GetInt falls back instead of wrapping. The text "2.25" converts for the double getter
    // only, and "12x" for none, since the whole text must be a number. Null counts as 0 and a
    // missing member as the fallback.
    const Case cases[] = {
        {"i64", 7, 7, 7},        {"half", 2, 2, 2.5},     {"odd", 4, 4, 3.5},
        {"text", 12, 12, 12},    {"ftext", -1, -1, 2.25}, {"obj", -1, -1, -1},
        {"list", -1, -1, -1},    {"null", 0, 0, 0},       {"big", -1, 4294967296, 4294967296.0},
        {"yes", 1, 1, 1},        {"bad", -1, -1, -1},     {"hex", 16, 16, 16},
        {"missing", -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dict->GetInt(c.name, -1), c.asInt);
        EXPECT_EQ(dict->GetInt64(c.name, -1), c.asInt64);
        EXPECT_EQ(dict->GetDouble(c.name, -1), c.asDouble);
        // Each expected double here is exactly representable as a float, 4294967296 included, so
        // the comparison needs no tolerance.
        EXPECT_EQ(dict->GetFloat(c.name, -1), static_cast<float>(c.asDouble));
    }
}

TEST(JsonDict, FlagAndTextGettersTakeOnlyTheirKind) {
    auto dict = JsonDict::Deserialize(R"({"flag":true, "one":1, "text":"a", "null":null, "num":5})");
    struct Case {
        const char* name;
        bool flag;
        // No value here means that GetString returned none, which happens for a null member and
        // differs from returning the default.
        std::optional<std::string> text;
    };
    // GetBool does not take 1 for true, although the numeric getters take true for 1. GetString
    // likewise does not turn the number 5 into a text.
    const Case cases[] = {
        {"flag", true, "default"},     {"one", false, "default"}, {"text", false, "a"},
        {"null", false, std::nullopt}, {"num", false, "default"}, {"missing", false, "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dict->GetBool(c.name, false), c.flag);
        EXPECT_EQ(dict->GetString(c.name, "default"), c.text);
    }
    // The list gives the default for a null element, the dictionary gives none.
    auto list = JsonList::ParseString(R"([null, "a", 1, true])");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetString(0, "default"), "default");
    EXPECT_EQ(list->GetString(1, "default"), "a");
    EXPECT_EQ(list->GetString(2, "default"), "default");
    EXPECT_EQ(list->GetBool(3, false), true);
    EXPECT_EQ(list->GetBool(2, false), false);
    EXPECT_EQ(list->GetInt(2, -1), 1);
    EXPECT_EQ(list->GetInt64(3, -1), 1);
    // The fallback covers an element of the wrong kind, not a wrong index. The list has four
    // elements, so 4 is the first index that throws.
    EXPECT_THROW(list->GetInt(4, 0), std::out_of_range);
    EXPECT_THROW(list->GetDict(9), std::out_of_range);
}

TEST(JsonDict, ContainerGettersCreateOnlyWhenAsked) {
    JsonDict dict;
    // For a missing member GetDict returns a new dictionary that is not attached to this one. The
    // write to first is therefore not visible in dict, and the next call returns a different
    // object.
    auto first = dict.GetDict("a");
    first->Set("x", 1);
    EXPECT_FALSE(dict.ContainsKey("a"));
    EXPECT_NE(dict.GetDict("a"), first);
    EXPECT_TRUE(dict.GetList("l")->empty());
    EXPECT_FALSE(dict.ContainsKey("l"));

    // The created dictionary is stored as the member, so later calls return the same pointer and
    // writes through it reach dict.
    auto created = dict.GetOrCreateDict("a");
    created->Set("x", 1);
    EXPECT_EQ(dict.GetDict("a"), created);
    EXPECT_EQ(dict.GetOrCreateDict("a"), created);
    auto list = dict.GetOrCreateList("l");
    list->push_back(3);
    EXPECT_EQ(dict.GetList("l")->size(), 1u);

    dict.Set("n", 5);
    // A member of another kind is neither replaced nor converted: the call throws and the 5 stays.
    EXPECT_THROW(dict.GetOrCreateDict("n"), ArgumentException);
    EXPECT_THROW(dict.GetOrCreateList("n"), ArgumentException);
    EXPECT_EQ(dict.GetInt("n", 0), 5);

    auto items = JsonList::ParseString(R"([{"a":1}, [2], 3])");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->GetDict(0)->GetInt("a", 0), 1);
    EXPECT_EQ(items->GetList(1)->GetInt(0, 0), 2);
    // Asking for a container where the element is a number gives an empty one, not a null pointer,
    // so the result can be used without a check.
    EXPECT_TRUE(items->GetDict(2)->empty());
    EXPECT_TRUE(items->GetList(2)->empty());
}

namespace {
std::string Key(int i) {
    std::string key = std::to_string(i);
    key.insert(key.begin(), 'k');
    return key;
}
} // namespace

TEST(JsonDict, KeepsInsertionOrderAcrossItsIndex) {
    // Enough members for the hash index, with replacements and removals in between.
    JsonDict dict;
    for (int i = 0; i < 40; ++i)
        dict.Set(Key(i), i);
    // Setting an existing key replaces the value and keeps the place. Removing k0 and setting it
    // again counts as a new insertion, so it moves from the front to the end.
    dict.Set("k5", "replaced");
    EXPECT_TRUE(dict.Remove("k0"));
    EXPECT_FALSE(dict.Remove("k0"));
    dict.Set("k0", "again");
    std::vector<std::string> keys;
    for (const auto& [key, value] : dict)
        keys.push_back(key);
    ASSERT_EQ(keys.size(), 40u);
    EXPECT_EQ(keys.front(), "k1");
    // With k0 gone from the front, k1 stands at index 0 and k5 at index 4.
    EXPECT_EQ(keys[4], "k5");
    EXPECT_EQ(keys.back(), "k0");
    EXPECT_EQ(dict.GetString("k5"), "replaced");
    // Removing the first entry shifts all the others, so each remaining key is looked up to prove
    // that the index still leads to the right entry. k0 and k5 are left out because they now hold
    // texts.
    for (int i = 1; i < 40; ++i) {
        if (i == 5) continue;
        EXPECT_EQ(dict.GetInt(Key(i), -1), i);
    }
    EXPECT_THROW(dict.Add("k1", 0), ArgumentException);
    EXPECT_THROW(dict.at("nope"), KeyNotFoundException);
    // Merely naming a missing key with the index operator creates it with a null value, unlike at,
    // which throws.
    dict["fresh"];
    EXPECT_TRUE(dict.at("fresh").IsNull());
    JsonValue copy;
    EXPECT_TRUE(dict.TryGetValue("k2", copy));
    EXPECT_EQ(*copy.AsInt32(), 2);
    dict.Clear();
    EXPECT_TRUE(dict.empty());
    EXPECT_FALSE(dict.ContainsKey("k2"));
}

TEST(JsonDict, ParsingEntryPointsFallBackByKind) {
    // JsonDict::Deserialize answers the wrong kind, unreadable text and absent text with an empty
    // dictionary. JsonList::ParseString answers with a null pointer instead, so its callers must
    // check.
    EXPECT_TRUE(JsonDict::Deserialize("[1,2]")->empty());
    EXPECT_TRUE(JsonDict::Deserialize("not json")->empty());
    EXPECT_TRUE(JsonDict::Deserialize(std::optional<std::string_view>())->empty());
    EXPECT_EQ(JsonDict::Deserialize(R"({"a":1})")->GetInt("a", 0), 1);
    EXPECT_EQ(JsonList::ParseString(R"({"a":1})"), nullptr);
    EXPECT_EQ(JsonList::ParseString(std::optional<std::string_view>()), nullptr);
    EXPECT_EQ(JsonList::ParseString("[1]")->size(), 1u);
    // Number errors of the parser are not caught here.
    EXPECT_THROW(JsonDict::Deserialize(R"({"a":1e})"), FormatException);
    // Each call makes a new container. A shared one would carry the writes of one caller over to
    // the next.
    EXPECT_NE(JsonDict::EmptyDict(), JsonDict::EmptyDict());
    EXPECT_NE(JsonList::EmptyList(), JsonList::EmptyList());
}

TEST(JsonDict, TextFormsOfValues) {
    struct Case {
        JsonValue value;
        const char* text;
    };
    // Null has an empty text form and flags are written with a capital letter. Containers give
    // only their type name, so TextForm is no substitute for serializing.
    const Case cases[] = {
        {JsonValue(), ""},
        {true, "True"},
        {false, "False"},
        {int32_t(-3), "-3"},
        {int64_t(1) << 40, "1099511627776"},
        {2.5, "2.5"},
        {"text", "text"},
        {std::make_shared<JsonDict>(), "VARNOK.Components.Json.JsonDict"},
        {std::make_shared<JsonList>(), "VARNOK.Components.Json.JsonList"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.TextForm(), c.text);
}

TEST(JsonDict, ParsedObjectsKeepTheirEntriesWhenMovedCopiedOrGrown) {
    // A parsed object holds its entries in the allocation of the dictionary itself;
    // they must outlive it wherever they went.
    const char* text = R"({"a":1,"b":"a text longer than the short-text buffer","c":[1,2]})";
    auto expectEntries = [](const JsonDict& dict) {
        ASSERT_EQ(dict.size(), 3u);
        EXPECT_EQ(dict.GetInt("a", 0), 1);
        EXPECT_EQ(dict.GetString("b"), "a text longer than the short-text buffer");
        EXPECT_EQ(dict.GetList("c")->size(), 2u);
    };
    JsonDictPtr parsed = JsonDict::Deserialize(text);
    JsonDict copy = *parsed;
    JsonDict moved = std::move(*parsed);
    JsonDict assigned;
    // The right side is a temporary that dies at the end of this statement, so assigned must hold
    // entries of its own afterwards.
    assigned = *JsonDict::Deserialize(text);
    // Releasing the parsed dictionary before the checks is the point of the test: entries that
    // still lay in its allocation would now be gone.
    parsed.reset();
    expectEntries(copy);
    expectEntries(moved);
    expectEntries(assigned);

    // Growing past the room it was parsed with, then moving it into another parsed object.
    JsonDictPtr grown = JsonDict::Deserialize(R"({"k0":0,"k1":1})");
    for (int i = 2; i < 40; ++i)
        grown->Set("k" + std::to_string(i), i);
    ASSERT_TRUE(grown->Remove("k1"));
    JsonDictPtr target = JsonDict::Deserialize(R"({"x":1,"y":2,"z":3})");
    *target = std::move(*grown);
    grown.reset();
    // 40 keys less the removed k1 make 39. The count also shows that x, y and z were replaced by
    // the move and not merged with the new entries.
    ASSERT_EQ(target->size(), 39u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(target->GetInt("k" + std::to_string(i), -1), i == 1 ? -1 : i) << i;
    EXPECT_EQ(target->begin()->first, "k0") << "insertion order";
}

namespace {
std::string CompactText(const JsonValue& value) {
    JsonContext context;
    context.RemoveWhitespace = true;
    // A value without a JSON form gives a marker text, so the comparison fails with a readable
    // message instead of reading an empty optional.
    return JsonApi::SerializeDom(value, context).value_or("<no JSON form>");
}
} // namespace

TEST(JsonDict, ValuesOfEveryKindCopyAndMove) {
    const std::string longText = "a text longer than the short-text buffer";
    // The texts come in two lengths because a short one can lie inside the string object, while
    // the long one, at 40 characters, needs memory of its own. The unsigned value
    // 9223372036854775808 does not fit a signed 64-bit integer and is written in exponent form
    // with 17 digits.
    const std::vector<std::pair<JsonValue, std::string>> cases = {
        {JsonValue(), "null"},
        {JsonValue(true), "true"},
        {JsonValue(int32_t{-7}), "-7"},
        {JsonValue(int64_t{1} << 40), "1099511627776"},
        {JsonValue(uint64_t{1} << 63), "9.2233720368547758E+18"},
        {JsonValue(0.5), "0.5"},
        {JsonValue("short"), "\"short\""},
        {JsonValue(longText), "\"" + longText + "\""},
        {JsonValue(JsonDict::Deserialize(R"({"a":[1,"x"]})")), R"({"a":[1,"x"]})"},
        {JsonValue(JsonList::ParseString("[1,{}]")), "[1,{}]"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        JsonValue copy = value;
        EXPECT_EQ(copy.Kind(), value.Kind());
        EXPECT_EQ(CompactText(copy), text);
        JsonValue moved = std::move(copy);
        EXPECT_EQ(CompactText(moved), text);
        // Assignment over a value of every other kind.
        for (const auto& [other, otherText] : cases) {
            JsonValue target = other;
            target = value;
            EXPECT_EQ(CompactText(target), text) << "over " << otherText;
            JsonValue source = value;
            target = other;
            target = std::move(source);
            EXPECT_EQ(CompactText(target), text) << "moved over " << otherText;
        }
    }
    // Texts are copied, containers shared.
    JsonValue text(longText);
    JsonValue textCopy = text;
    *textCopy.AsString() += "!";
    EXPECT_EQ(*text.AsString(), longText);
    JsonValue dict(JsonDict::EmptyDict());
    JsonValue dictCopy = dict;
    // The write goes through the copy and is read through the original, which proves that both
    // hold the same dictionary.
    dictCopy.AsDict()->Set("k", 1);
    EXPECT_EQ(dict.AsDict()->GetInt("k", 0), 1);
    EXPECT_EQ(JsonValue::Other(std::string("x")).Kind(), JsonValueKind::Other);
    JsonValue other = JsonValue::Other(std::string("kept"));
    JsonValue otherCopy = other;
    EXPECT_EQ(std::any_cast<std::string>(*otherCopy.AsOther()), "kept");
}

TEST(JsonDict, AValueTakesAPartOfItselfWhole) {
    // The part lives in what the value owns: releasing that first would read freed memory.
    const std::string longText = "a text longer than the short-text buffer";
    JsonValue copied = JsonApi::DeserializeDom(R"([["x",")" + longText + R"("],2])");
    // The right side refers to an element inside the list that copied itself owns. The assignment
    // has to secure that element before it lets go of the list.
    copied = (*copied.ListOrNull())[0];
    EXPECT_EQ(CompactText(copied), R"(["x",")" + longText + R"("])");

    JsonValue moved = JsonApi::DeserializeDom(R"({"inner":{"text":")" + longText + R"("}})");
    JsonDict& outer = *moved.AsDict();
    // The dictionary behind outer belongs to moved and may be released by this assignment, so
    // outer must not be used afterwards.
    moved = std::move(*outer.Find("inner"));
    EXPECT_EQ(CompactText(moved), R"({"text":")" + longText + R"("})");

    JsonValue self = JsonValue(longText);
    // The alias names the same object, so both assignments below are assignments of a value to
    // itself. After the move only the kind is checked, not the text.
    JsonValue& alias = self;
    self = alias;
    self = std::move(alias);
    EXPECT_TRUE(self.IsString());
}
