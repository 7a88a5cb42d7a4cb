// Reading BSON into records straight from the bytes must give exactly what the
// value tree and the typed conversion give: the same record, the same error and
// cause chain, the same stream position. Documents are generated from save-like
// records and then damaged (members dropped or renamed, wrong kinds, nulls, extra
// and duplicate keys, deep nesting, broken bytes).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <typeinfo>
#include <unordered_map>

#include "TestRecords.h"
#include "storage/io/BinaryReader.h"
#include "storage/io/Stream.h"
#include "storage/serialization/BsonBinaryReaderExtensions.h"
#include "storage/serialization/BsonBinaryWriterExtensions.h"
#include "storage/serialization/BsonRecordReader.h"
#include "storage/serialization/BsonSerializerExtensions.h"
#include "storage/serialization/SerializationExceptions.h"
#include "storage/serialization/TessalSerializer.h"

namespace directtest {

// The flat record that SaveShape holds in a list, a map, an optional and a shared pointer, so one
// set of members is read through four kinds of holder.
struct Item {
    int32_t id = 0;
    std::string name;
    int32_t count = 0;
    bool owned = false;
    double progress = 0;
    int64_t stamp = 0;
};
// Reflection sees only the members named here. One added to the struct but not to this list would
// be neither written nor compared, and the tests would still pass.
BOOST_DESCRIBE_STRUCT(Item, (), (id, name, count, owned, progress, stamp))

struct Counters {
    // Numbers of many widths next to each other. BSON has no 8-bit or 16-bit integers, so the
    // narrow members come back from wider elements and need a range check when they are read.
    int32_t run0 = 0, run1 = 0;
    int64_t total0 = 0;
    bool seen0 = false;
    std::string name0;
    double rate0 = 0;
    uint8_t small = 0;
    int16_t middle = 0;
    uint32_t wide = 0;
    uint64_t huge = 0;
    float ratio = 0;
    char16_t letter = u'a';
};
BOOST_DESCRIBE_STRUCT(Counters, (), (run0, run1, total0, seen0, name0, rate0, small, middle, wide, huge, ratio, letter))

struct SaveShape {
    // Covers the kinds of member a save may have: scalars, a nested record, lists, ordered and
    // unordered maps, a set, members that may be empty, enumerations, dates and raw bytes.
    int32_t version = 0;
    std::string account;
    Counters counters;
    std::vector<Item> items;
    std::map<std::string, int32_t> inventory;
    std::map<std::string, Item> byName;
    std::unordered_map<std::string, double> rates;
    std::vector<std::string> history;
    std::vector<int32_t> scores;
    std::set<int32_t> unlocked;
    std::optional<int64_t> lastRun;
    std::optional<Item> pending;
    std::shared_ptr<Item> current;
    serialtest::Color color = serialtest::Color::Red;
    serialtest::Mode mode = serialtest::Mode::Off;
    DateTime saved;
    DateTimeOffset zoned;
    storage::Guid id;
    storage::Decimal money;
    std::vector<uint8_t> blob;
};
BOOST_DESCRIBE_STRUCT(SaveShape, (),
                      (version, account, counters, items, inventory, byName, rates, history, scores, unlocked, lastRun,
                       pending, current, color, mode, saved, zoned, id, money, blob))

struct Node {
    // A record that contains itself, through a list and through a pointer. The member "next" is
    // also the name WrapInNext uses to build nesting of a chosen depth.
    int32_t value = 0;
    std::string label;
    std::vector<Node> children;
    std::shared_ptr<Node> next;
};
BOOST_DESCRIBE_STRUCT(Node, (), (value, label, children, next))

} // namespace directtest

namespace {

using namespace Tessal::Common::Serialization;
using namespace Tessal::Common::Utility;
using directtest::Item;
using directtest::Node;
using directtest::SaveShape;
using storage::Value;
using storage::ValueDict;
using storage::ValueList;

// The result depends only on the two arguments, so a failing seed can be built again. `count` sets
// the size of the collections; the other members are filled even when it is 0.
SaveShape MakeShape(int seed, int count) {
    SaveShape s;
    s.version = seed;
    s.account = "player-" + std::to_string(seed);
    // Filled by position, so the order must follow the members of Counters. Several values need
    // more than a narrower type holds: 4000000000 is beyond int32, 1 << 63 is beyond int64, and
    // -300 does not fit a byte. The name has a character outside ASCII.
    s.counters = {seed, -seed, int64_t{1} << 40, true, "ñame", 0.25, 200, -300, 4000000000u, 1ull << 63, 1.5f, u'Z'};
    for (int i = 0; i < count; ++i) {
        // Division by 7.0 gives fractions with no exact binary form, so a double that passes
        // through a narrower type or a rounded text shows up as a difference.
        Item item{i, "item_" + std::to_string(i), i * 3, i % 2 == 0, i / 7.0, 1700000000000 + i};
        s.items.push_back(item);
        s.inventory["goods_" + std::to_string(i)] = i;
        if (i % 2 == 0) s.byName["board_" + std::to_string(i)] = item;
        s.rates["rate" + std::to_string(i)] = i * 0.5;
        s.history.push_back("event " + std::to_string(i));
        s.scores.push_back(i * 101 - 50);
        // Repeats on purpose: with a count of 6 the values are 0, 1, 2, 3, 0, 1 and the set keeps
        // four of them.
        s.unlocked.insert(i % 4);
    }
    s.lastRun = 123456789012;
    s.pending = Item{7, "pending", 1, true, 0.5, 9};
    s.current = std::make_shared<Item>(Item{8, "current", 2, false, 1.5, 10});
    s.color = serialtest::Color::Green;
    s.mode = serialtest::Mode::On;
    s.saved = DateTime(2019, 5, 1, 10, 0, 0, DateTimeKind::Utc);
    s.zoned = DateTimeOffset(DateTime(2019, 5, 1, 10, 0, 0, DateTimeKind::Unspecified), TimeSpan::FromHours(2));
    s.id = *storage::Guid::TryParse("0f8fad5b-d9cb-469f-a165-70867728950e");
    s.money = *storage::Decimal::Parse("12.50");
    s.blob = {1, 2, 3};
    return s;
}

// The width shrinks by one per level down to 1, which keeps the tree small. MakeNode(3, 3) has 1 +
// 3 + 6 + 6 = 16 nodes in its child lists, and the 10 of them above depth 0 have a `next` as well,
// 26 in total.
Node MakeNode(int depth, int width) {
    Node n{depth, "node" + std::to_string(depth), {}, nullptr};
    if (depth > 0) {
        for (int i = 0; i < width; ++i)
            n.children.push_back(MakeNode(depth - 1, width > 1 ? width - 1 : 1));
        // The extra node has the negated depth as its value and neither children nor a successor,
        // so the recursion ends here. Nodes of depth 0 keep a null pointer.
        n.next = std::make_shared<Node>(Node{-depth, "next", {}, nullptr});
    }
    return n;
}

serialtest::Everything MakeEverything() {
    serialtest::Everything e;
    e.flag = true;
    e.letter = u'q';
    e.tiny = -5;
    e.byte = 200;
    e.number = 42;
    e.big = -(int64_t{1} << 50);
    e.unsignedBig = 1ull << 63;
    e.real = 0.1;
    e.text = "text";
    e.when = DateTime(2020, 1, 2, 3, 4, 5, DateTimeKind::Utc);
    e.color = serialtest::Color::Blue;
    e.maybe = 3;
    e.list = {1, 2, 3};
    e.tags = {"a", "b"};
    e.scores = {{"x", 1}};
    // The map keyed by an enumeration and the `dynamic` member below are the two that
    // CompareGenerated can strip, to give the direct reader documents without them.
    e.byColor = {{serialtest::Color::Red, "red"}};
    e.inner = {1, "one"};
    e.inners = {{2, "two"}};
    e.shared = std::make_shared<serialtest::Inner>(serialtest::Inner{3, "three"});
    e.dynamic = Value(int32_t{9});
    return e;
}

template <class T>
std::vector<uint8_t> Encode(const T& record) {
    // Goes through the serializer, as a caller's record would. For a ValueDict the overload below
    // is chosen instead, since a non-template function wins over an equally good template.
    TessalSerializer serializer;
    return BsonSerializerExtensions::ToBson(serializer, record);
}

std::vector<uint8_t> Encode(const ValueDict& tree) {
    std::vector<uint8_t> out;
    Parsing::BsonBinaryWriterExtensions::EncodeBsonObject(out, Parsing::ValueRef::Of(tree), nullptr);
    return out;
}

// A document nested `levels` more deep: {"next": inner}.
std::vector<uint8_t> WrapInNext(std::vector<uint8_t> inner, int levels) {
    // With 0 levels the document comes back unchanged. Each level adds 11 bytes: 4 of length, 6 of
    // type and name, and 1 of terminator.
    for (int i = 0; i < levels; ++i) {
        static const uint8_t head[] = {0x03, 'n', 'e', 'x', 't', 0};
        auto length = static_cast<uint32_t>(4 + sizeof head + inner.size() + 1);
        // Filled with zeros, so the last byte is already the terminator and only the parts before
        // it are copied in.
        std::vector<uint8_t> outer(length, 0);
        std::memcpy(outer.data(), &length, 4);
        std::memcpy(outer.data() + 4, head, sizeof head);
        std::memcpy(outer.data() + 4 + sizeof head, inner.data(), inner.size());
        inner = std::move(outer);
    }
    return inner;
}

// Damages a value tree: members dropped, renamed or replaced, wrong kinds, nulls,
// extra keys, keys that differ only in case, keys to be made exact duplicates.
class Mutator {
public:
    // `rarity` divides the chance of each kind of damage.
    Mutator(uint32_t seed, uint32_t rarity) : m_random(seed), m_rarity(rarity) {}

    // The markers of keys that must become exact copies of their neighbour's key.
    std::vector<std::pair<std::string, std::string>> duplicates;

    // Only containers are changed in here. A scalar stays as it is, because replacing a value is
    // decided one level up, in DamageDict or DamageList.
    void Damage(Value& value, int depth) {
        if (const auto& dict = value.AsDict()) DamageDict(*dict, depth);
        if (const auto& list = value.AsList()) DamageList(*list, depth);
    }

    Value RandomValue(int depth) {
        // Texts that some member type may accept and others refuse: numbers with blanks, a number
        // beyond int32, enumeration names in the right and the wrong case, dates with and without
        // an offset, a GUID, and plain words.
        static const std::vector<std::string> texts = {"",
                                                       "12",
                                                       " 7 ",
                                                       "Red",
                                                       "red",
                                                       "Green, Blue",
                                                       "On",
                                                       "abc",
                                                       "2019-05-01T10:00:00+02:00",
                                                       "2019-05-01",
                                                       "0f8fad5b-d9cb-469f-a165-70867728950e",
                                                       "AQID",
                                                       "3000000000",
                                                       "True",
                                                       "x"};
        // Cases 7 and 8 share the texts, and 14 and 15 both fall to the list in `default`, so
        // these two are drawn twice as often as the others.
        switch (Pick(16)) {
        case 0:
            return Value();
        case 1:
            return Value(Pick(2) == 0);
        case 2:
            return Value(static_cast<int32_t>(Pick(7)) - 3);
        case 3:
            return Value(Pick(2) ? INT32_MAX : INT32_MIN);
        case 4:
            return Value(static_cast<int64_t>(3000000000) * (Pick(2) ? 1 : -1));
        case 5:
            return Value(uint64_t{1} << 63);
        case 6: {
            // 2.5 and 3.5 lie halfway between integers and so tell rounding rules apart: half to
            // even gives 2 and 4, half away from zero gives 3 and 4. 1e20 is beyond any 64-bit
            // integer, and 300.0 is beyond a byte.
            static const double reals[] = {2.5, 3.5, -0.0, 1e20, 0.1, 300.0};
            return Value(reals[Pick(6)]);
        }
        case 7:
        case 8:
            return Value(texts[Pick(static_cast<uint32_t>(texts.size()))]);
        case 9:
            return Value(DateTime(2001, 2, 3, 4, 5, 6, DateTimeKind::Utc));
        case 10:
            return Value(*storage::Guid::TryParse("0f8fad5b-d9cb-469f-a165-70867728950e"));
        case 11:
            return Value(std::vector<uint8_t>(Pick(2) ? 16 : 3, 7));
        // Sixteen bytes are the size of a GUID, three are not.
        case 12:
            return Value(*storage::Decimal::Parse("-1.5"));
        case 13: {
            // Past depth 3 only scalars are made, which bounds the recursion here and in the list
            // below.
            if (depth > 3) return Value(int32_t{1});
            ValueDict dict;
            // "value" and "label" are member names of Node, so a random document can partly pass
            // for a real one. "Value" then adds a key that collides when case is ignored.
            dict.Set("value", RandomValue(depth + 1));
            if (Pick(2)) dict.Set("label", RandomValue(depth + 1));
            if (Pick(3) == 0) dict.Set("Value", RandomValue(depth + 1));
            return Value(std::move(dict));
        }
        default: {
            if (depth > 3) return Value(int32_t{2});
            ValueList list;
            for (uint32_t i = 0, n = Pick(4); i < n; ++i)
                list.push_back(RandomValue(depth + 1));
            return Value(std::move(list));
        }
        }
    }

private:
    // Gives 0 to n - 1. n must be at least 1, as 0 - 1 would wrap to the largest uint32_t and the
    // result could be any number.
    uint32_t Pick(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(m_random); }
    // The chance is percent / (100 * rarity). With rarity 16, Chance(6) hits 6 times in 1600.
    bool Chance(int percent) { return Pick(100 * m_rarity) < static_cast<uint32_t>(percent); }

    void DamageDict(ValueDict& dict, int depth) {
        // The result is built apart from the dictionary being walked and replaces it at the end.
        // It takes over the case rule, which decides whether keys differing in case can stand side
        // by side.
        ValueDict out(dict.IgnoreCase());
        for (auto& [key, value] : dict) {
            if (Chance(6)) continue; // missing
            std::string name = key;
            if (Chance(3)) {
                switch (Pick(3)) {
                case 0:
                    for (auto& c : name)
                        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    break;
                case 1:
                    // Puts a hyphen in the middle, as in "account" to "acc-ount", a key that
                    // matches its member only after cleaning.
                    name.insert(name.size() / 2, "-");
                    break;
                default:
                    name += "X";
                    break;
                }
            }
            Value item = value;
            // A value that was replaced or set to null is not damaged further; only one that was
            // kept is descended into.
            if (Chance(6))
                item = RandomValue(depth);
            else if (Chance(3))
                item = Value();
            else
                Damage(item, depth + 1);
            out.Set(name, item);
            if (Chance(2)) {
                // The same key again, differing in case.
                std::string upper = name;
                for (auto& c : upper)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                if (upper != name) out.Set(upper, Pick(2) ? item : RandomValue(depth));
            }
            if (Chance(1) && !name.empty()) {
                // The same key again, byte for byte (patched in after encoding).
                std::string marker = name;
                marker.back() = '\x7f';
                duplicates.emplace_back(marker, name);
                out.Set(marker, RandomValue(depth));
            }
        }
        if (Chance(8)) {
            static const char* extras[] = {"extra", "unknownMember", "first-name", "", "nested"};
            out.Set(extras[Pick(5)], RandomValue(depth));
        }
        // Drawn with a fixed chance of 1 in 16, without the rarity, so twins also turn up in
        // documents that are otherwise barely damaged.
        if (Pick(16) == 0 && !out.empty()) {
            // A twin of one key, differing in case and holding the same value, at any damage level.
            auto it = out.begin() + Pick(static_cast<uint32_t>(out.size()));
            std::string upper = it->first;
            for (auto& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // Copied before Set, which may add to the container that `it` points into.
            Value same = it->second;
            if (upper != it->first) out.Set(upper, same);
        }
        if (Chance(4)) {
            // Two unknown keys that differ only in case.
            out.Set("unknownPair", RandomValue(depth));
            out.Set("UNKNOWNPAIR", RandomValue(depth));
        }
        dict = std::move(out);
    }

    void DamageList(ValueList& list, int depth) {
        ValueList out;
        for (auto& item : list) {
            // Leaving an item out moves the later ones forward, so the list gets shorter without a
            // gap.
            if (Chance(3)) continue;
            Value copy = item;
            if (Chance(4))
                copy = RandomValue(depth);
            else
                Damage(copy, depth + 1);
            out.push_back(copy);
        }
        list = std::move(out);
    }

    std::mt19937 m_random;
    uint32_t m_rarity;
};

void PatchDuplicates(std::vector<uint8_t>& bytes, const std::vector<std::pair<std::string, std::string>>& duplicates) {
    for (const auto& [marker, name] : duplicates) {
        // With the zero appended the pattern matches only where a name or text ends. For the name
        // "count" the marker is "coun" plus 0x7F, and writing "t" over that byte makes the exact
        // duplicate.
        std::string pattern = marker + std::string(1, '\0');
        auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
        // A marker that is no longer in the bytes is skipped, and of several hits only the first
        // is changed.
        if (at != bytes.end()) *(at + static_cast<long>(marker.size()) - 1) = static_cast<uint8_t>(name.back());
    }
}

// The type, message and causes of an error.
std::string Describe(std::exception_ptr error) {
    // Walks from the outer error to its cause until there is none. The type name is part of the
    // text, so two errors with the same message but different types do not compare equal.
    std::string text;
    while (error) {
        try {
            std::rethrow_exception(error);
        } catch (const ConversionException& e) {
            text += std::string(typeid(e).name()) + ": " + e.what() + " <- ";
            error = e.InnerException();
        } catch (const std::exception& e) {
            text += std::string(typeid(e).name()) + ": " + e.what();
            error = nullptr;
        }
    }
    return text;
}

// Everything a caller could notice after a read. The BSON is kept beside the JSON so that a
// difference one format does not show can still be seen in the other.
struct Outcome {
    std::string error;
    std::string json;
    std::vector<uint8_t> bson;
    int64_t position = 0;
    bool operator==(const Outcome&) const = default;
    friend void PrintTo(const Outcome& o, std::ostream* os) {
        *os << "error: " << o.error << "\n record: " << o.json.substr(0, 300) << "\n position " << o.position;
    }
};

template <class T>
Outcome Finish(const T& record, SpanStream& stream, std::string error) {
    // Runs after a failure too, so a record that was partly filled before the error has to be the
    // same on both paths.
    Outcome o;
    o.error = std::move(error);
    o.json = Parsing::TessalJson::Serialize(Parsing::ValueRef::Of(record), nullptr, false);
    o.bson = Encode(record);
    o.position = stream.Position();
    return o;
}

// The value tree, then the typed conversion.
template <class T>
Outcome ThroughTree(TessalSerializer& serializer, std::span<const uint8_t> bytes, const T& start) {
    // Works on a copy, so both paths begin with the same contents and members the document does
    // not mention can be compared as well.
    T record = start;
    SpanStream stream(bytes);
    BinaryReader reader(stream);
    std::string error;
    try {
        auto tree = Parsing::BsonBinaryReaderExtensions::ReadBsonObject(reader, serializer.ignoreCase);
        serializer.ConvertValue(storage::TypeOf<T>(), Value(tree), &record);
    } catch (...) {
        error = Describe(std::current_exception());
    }
    return Finish(record, stream, error);
}

template <class T>
Outcome ThroughSerializer(TessalSerializer& serializer, std::span<const uint8_t> bytes, const T& start) {
    T record = start;
    SpanStream stream(bytes);
    BinaryReader reader(stream);
    std::string error;
    try {
        // The entry point callers use. It may read directly or fall back to the tree, and its
        // outcome must not reveal which.
        serializer.ReadBsonObject(storage::TypeOf<T>(), reader, &record);
    } catch (...) {
        error = Describe(std::current_exception());
    }
    return Finish(record, stream, error);
}

// `documents` counts reads, not inputs: Compare adds four for one byte sequence, one for each pair
// of options.
struct Tally {
    int documents = 0;
    int direct = 0;
    int failed = 0;
    int mismatches = 0;
};

// Every document through both paths under each option set.
template <class T>
void Compare(const std::vector<uint8_t>& bytes, const T& start, const std::string& label, Tally& tally) {
    for (bool ignoreCase : {true, false})
        for (bool ignoreErrors : {false, true}) {
            TessalSerializer serializer;
            serializer.ignoreCase = ignoreCase;
            serializer.ignoreErrors = ignoreErrors;
            Outcome expected = ThroughTree(serializer, bytes, start);
            Outcome actual = ThroughSerializer(serializer, bytes, start);
            // TryRead gets its own copy, because the call above does not say which path it took.
            // This one tells whether the direct path accepted the document.
            T scratch = start;
            bool direct = Parsing::BsonRecordReader::TryRead(serializer, storage::TypeOf<T>(), bytes, &scratch);
            ++tally.documents;
            tally.direct += direct;
            tally.failed += !expected.error.empty();
            bool same = expected == actual;
            // If the direct reader claims success, the tree path must have had no error and must
            // have produced the same record.
            if (direct)
                same = same && expected.error.empty() &&
                       Parsing::TessalJson::Serialize(Parsing::ValueRef::Of(scratch), nullptr, false) == expected.json;
            // The counter goes up at each mismatch, but only the first five are printed, so one
            // broken rule does not flood the log.
            if (!same && ++tally.mismatches <= 5)
                ADD_FAILURE() << label << " ignoreCase=" << ignoreCase << " ignoreErrors=" << ignoreErrors
                              << " direct=" << direct << "\n tree error: " << expected.error
                              << "\n ours error: " << actual.error << "\n tree: " << expected.json.substr(0, 400)
                              << "\n ours: " << actual.json.substr(0, 400);
        }
}

// `strip`: members left out of every other document.
template <class T>
void CompareGenerated(const T& original, const T& start, uint32_t seed, const std::string& label, Tally& tally,
                      std::initializer_list<const char*> strip = {}) {
    // The rarity is 1, 4 or 16 by turns: seed 3 gives 1, seed 4 gives 4, seed 5 gives 16. Heavy
    // damage mostly tests errors, light damage lets more documents through.
    Mutator mutator(seed, 1u << (2 * (seed % 3)));
    auto tree = Parsing::BsonBinaryReaderExtensions::ReadBsonObject(std::span<const uint8_t>(Encode(original)), false);
    if (seed % 2 == 0)
        for (const char* key : strip)
            tree->Remove(key);
    Value root(tree);
    // Seeds divisible by 5 skip the mutation.
    if (seed % 5 != 0) mutator.Damage(root, 1);
    std::vector<uint8_t> bytes = Encode(*root.AsDict());
    // Has to follow the encoding, since the exact duplicates exist only in the bytes, and come
    // before the random bytes below, which could destroy a marker.
    PatchDuplicates(bytes, mutator.duplicates);
    std::mt19937 random(seed);
    // Hits one seed in seven and changes one to three bytes. The offset runs from 4 to size - 2,
    // so the length prefix and the final zero survive and the damage has to be found inside. Seed
    // 10 qualifies (10 % 7 = 3) and gets 1 + 10 % 3 = 2 writes.
    if (seed % 7 == 3 && bytes.size() > 8) {
        // Broken bytes past the outer length.
        for (int i = 0; i < 1 + static_cast<int>(seed % 3); ++i)
            bytes[4 + random() % (bytes.size() - 5)] = static_cast<uint8_t>(random());
    }
    Compare(bytes, start, label + " seed " + std::to_string(seed), tally);
}

TEST(BsonRecordReader, ReadsGeneratedDocumentsExactlyAsTheValueTreeDoes) {
    struct Case {
        const char* shape;
        uint32_t documents;
    };
    const Case cases[] = {{"save", 400}, {"node", 200}, {"everything", 200}};
    for (const auto& c : cases) {
        Tally tally;
        std::string shape = c.shape;
        for (uint32_t seed = 1; seed <= c.documents; ++seed) {
            // The target of a save is already filled from another seed, with fewer items, so what
            // stays and what is replaced is compared too. Only the "everything" shape starts from
            // a default record.
            if (shape == "save")
                CompareGenerated(MakeShape(static_cast<int>(seed), 6), MakeShape(99, 2), seed, shape, tally);
            else if (shape == "node")
                CompareGenerated(MakeNode(static_cast<int>(seed % 4), 3), MakeNode(1, 1), seed, shape, tally);
            else
                CompareGenerated(MakeEverything(), serialtest::Everything{}, seed, shape, tally,
                                 {"byColor", "dynamic"});
        }
        EXPECT_EQ(tally.mismatches, 0) << shape;
        // Both paths and both outcomes were exercised.
        EXPECT_GT(tally.direct, tally.documents / 20) << shape;
        // For 400 saves and four option sets this asks for more than 80 of 1600 reads on either
        // side, so a change that sends nearly all documents down one path is noticed.
        EXPECT_GT(tally.documents - tally.direct, tally.documents / 20) << shape;
        EXPECT_GT(tally.failed, 0) << shape;
    }
}

TEST(BsonRecordReader, NestingAroundTheDepthCapReadsAsTheValueTreeDoes) {
    Tally tally;
    // The leaf is a document of its own and holds an empty list, which adds nesting below the
    // wrapped levels. The values around 100 therefore approach the cap from both sides.
    std::vector<uint8_t> leaf = Encode(Node{1, "leaf", {}, nullptr});
    for (int levels : {0, 1, 50, 98, 99, 100, 101, 120})
        Compare(WrapInNext(leaf, levels), MakeNode(1, 1), "levels " + std::to_string(levels), tally);
    EXPECT_EQ(tally.mismatches, 0);
    EXPECT_GT(tally.direct, 0);
    EXPECT_GT(tally.failed, 0);
}

// Which documents are read without the tree; the rest must still read the same.
TEST(BsonRecordReader, TakesPlainRecordsDirectlyAndLeavesTheRestToTheTree) {
    // Moves one member's value to another key and leaves the others as they were, so the changed
    // key alone decides whether the direct reader accepts.
    auto withKey = [](const std::string& from, const std::string& to) {
        auto tree = Parsing::BsonBinaryReaderExtensions::ReadBsonObject(
            std::span<const uint8_t>(Encode(MakeShape(1, 3))), false);
        Value value = *tree->Find(from);
        tree->Remove(from);
        tree->Set(to, value);
        return Encode(*tree);
    };
    auto caseTwins = [] {
        SaveShape shape = MakeShape(1, 3);
        // Two separate entries for a case-sensitive map, but one key for a dictionary that ignores
        // case. The same bytes are therefore expected to be read directly only with exact keys.
        shape.inventory = {{"goods", 1}, {"GOODS", 2}};
        return Encode(shape);
    };
    // Nothing is put into the mapping; having one at all is enough to leave the document to the
    // tree.
    auto mapped = std::make_shared<TessalSerializerMapping>();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ignoreCase;
        std::shared_ptr<TessalSerializerMapping> mapping;
        bool direct;
    };
    // Neither "acc-ount" nor "somethingElse" is a member name, yet only the second is read
    // directly: the first may still become a member once it is cleaned.
    const Case cases[] = {
        {"a save as written", Encode(MakeShape(3, 20)), true, nullptr, true},
        {"a save, exact keys", Encode(MakeShape(3, 20)), false, nullptr, true},
        {"member names in another case", withKey("account", "ACCOUNT"), true, nullptr, true},
        {"a key that is cleaned first", withKey("account", "acc-ount"), true, nullptr, false},
        {"an unknown key", withKey("account", "somethingElse"), true, nullptr, true},
        {"map keys one dictionary takes as the same", caseTwins(), true, nullptr, false},
        {"map keys that differ in case", caseTwins(), false, nullptr, true},
        {"with a member mapping", Encode(MakeShape(3, 2)), true, mapped, false},
        {"a tree of nodes", Encode(MakeNode(3, 3)), true, nullptr, true},
        {"members only the tree reads", Encode(MakeEverything()), true, nullptr, false},
    };
    for (const auto& c : cases) {
        TessalSerializer serializer;
        serializer.ignoreCase = c.ignoreCase;
        serializer.mapping = c.mapping;
        bool direct;
        std::string expected, actual;
        // The record type is picked by a phrase in the label, so rewording a label can send its
        // bytes into a different record.
        if (std::string(c.what).find("nodes") != std::string::npos) {
            Node record;
            direct = Parsing::BsonRecordReader::TryRead(serializer, storage::TypeOf<Node>(), c.bytes, &record);
        } else if (std::string(c.what).find("only the tree") != std::string::npos) {
            serialtest::Everything record;
            direct = Parsing::BsonRecordReader::TryRead(serializer, storage::TypeOf<serialtest::Everything>(), c.bytes,
                                                        &record);
        } else {
            SaveShape record;
            direct = Parsing::BsonRecordReader::TryRead(serializer, storage::TypeOf<SaveShape>(), c.bytes, &record);
            SaveShape start = MakeShape(5, 1);
            // Made only for the save shape, and from a filled record. It holds for the refused
            // documents too, which have to come out the same through the fallback.
            EXPECT_EQ(ThroughSerializer(serializer, c.bytes, start), ThroughTree(serializer, c.bytes, start)) << c.what;
        }
        EXPECT_EQ(direct, c.direct) << c.what;
    }
}

TEST(BsonRecordReader, GivingUpLeavesTheRecordAsItWas) {
    // An int64 beyond the 32-bit member: the tree path's error, and nothing written.
    auto tree =
        Parsing::BsonBinaryReaderExtensions::ReadBsonObject(std::span<const uint8_t>(Encode(MakeShape(1, 3))), false);
    // 3000000000 is above 2147483647, the largest value the member can hold.
    tree->Set("version", Value(int64_t{3000000000}));
    std::vector<uint8_t> bytes = Encode(*tree);
    TessalSerializer serializer;
    SaveShape record = MakeShape(9, 1);
    // The whole record is captured as JSON, so a change to any described member during the failed
    // attempt would show, not only one to `version`.
    std::string before = Parsing::TessalJson::Serialize(Parsing::ValueRef::Of(record), nullptr, false);
    EXPECT_FALSE(Parsing::BsonRecordReader::TryRead(serializer, storage::TypeOf<SaveShape>(), bytes, &record));
    EXPECT_EQ(Parsing::TessalJson::Serialize(Parsing::ValueRef::Of(record), nullptr, false), before);
    // The untouched record is what makes the fallback work: the tree path starts from the state
    // the caller passed in and reports the error itself.
    Outcome ours = ThroughSerializer(serializer, bytes, record);
    EXPECT_NE(ours.error.find("Error assigning version. Could not convert 3000000000 to"), std::string::npos)
        << ours.error;
    EXPECT_EQ(ours, ThroughTree(serializer, bytes, record));
}

} // namespace
