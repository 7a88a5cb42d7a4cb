/*
 * Exercises helpers that add to, search, shuffle, pick from and convert standard containers, plus
 * an array comparison. Many cases concern what a helper does when it can't do its work: some
 * return false or leave the container alone, others throw. The two kinds of shuffle follow
 * different rules, which their tests tell apart by the orders they can reach. The seeded kind
 * repeats itself, while the other and the random picks are run many times over.
 */
#include "foundation/random/containers/CollectionExtensions.h"
#include "foundation/random/containers/ArrayUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace ext = Tessal::Common::Extensions;
using Tessal::Common::Utility::ArrayUtil;

TEST(CollectionExtensions, AddSortedTable) {
    struct Case {
        int item;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {3, {1, 3, 3, 5}}, {5, {1, 3, 5, 5}}, {1, {1, 1, 3, 5}}, {0, {0, 1, 3, 5}},
        {4, {1, 3, 4, 5}}, {2, {1, 2, 3, 5}}, {9, {1, 3, 5, 9}},
    };
    for (const Case& c : cases) {
        // A fresh list for each row, so the expected results do not build on one another.
        std::vector<int> list{1, 3, 5};
        ext::AddSorted(list, c.item);
        EXPECT_EQ(list, c.expected) << c.item;
    }
    std::vector<int> empty;
    ext::AddSorted(empty, 4);
    EXPECT_EQ(empty, std::vector<int>{4});
}

// Equal items land after equals at the end, before equals at the front.
TEST(CollectionExtensions, AddSortedPlacesEqualItems) {
    // Only the key takes part in the ordering; the tag shows where an item landed among its
    // equals.
    struct Item {
        int key;
        char tag;
        bool operator<(const Item& o) const { return key < o.key; }
    };
    std::vector<Item> list{{1, 'a'}, {3, 'b'}, {5, 'c'}};
    ext::AddSorted(list, Item{5, 'z'});
    ext::AddSorted(list, Item{1, 'y'});
    // At this point the tags read y a b c z, and the new item goes before its equal b. The place
    // among equals thus depends on where the search meets them.
    ext::AddSorted(list, Item{3, 'x'});
    std::string tags;
    for (const Item& i : list)
        tags += i.tag;
    EXPECT_EQ(tags, "yaxbcz");
}

TEST(CollectionExtensions, DistinctAdds) {
    std::vector<std::string> list{"a"};
    // The result is true only if nothing was refused. "a" is refused here, yet "b" is still added,
    // so false does not mean that the list is unchanged.
    EXPECT_FALSE(ext::AddRangeDistinct(list, std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
    // An empty range has nothing to refuse and counts as success.
    EXPECT_TRUE(ext::AddRangeDistinct(list, std::vector<std::string>{}));
    EXPECT_TRUE(ext::AddDistinct(list, std::string("c")));
    EXPECT_FALSE(ext::AddDistinct(list, std::string("c")));

    auto sameLength = [](const std::string& a, const std::string& b) { return a.size() == b.size(); };
    // The comparer takes strings of equal length as equal, so "z" counts as present and is not
    // added.
    EXPECT_FALSE(ext::AddDistinct(list, std::string("z"), sameLength));
    EXPECT_TRUE(ext::ContainsValue(list, std::string("q"), sameLength));
    EXPECT_FALSE(ext::ContainsValue(list, std::string("q")));

    // An empty comparer stands for the elements' own equality.
    const std::function<bool(const std::string&, const std::string&)> none;
    EXPECT_TRUE(ext::ContainsValue(list, std::string("b"), none));
    EXPECT_FALSE(ext::ContainsValue(list, std::string("q"), none));
    // A null function pointer has to be recognised as well as an empty std::function, since
    // calling either would fail.
    bool (*nullPointer)(const std::string&, const std::string&) = nullptr;
    EXPECT_TRUE(ext::ContainsValue(list, std::string("a"), nullPointer));
    EXPECT_FALSE(ext::AddDistinct(list, std::string("a"), none));
    EXPECT_TRUE(ext::AddRangeDistinct(list, std::vector<std::string>{"d"}, none));
    // The refused "z" and the repeated "c" and "a" have left no trace.
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", "d"}));

    // Object references compare by identity.
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(1);
    std::vector<std::shared_ptr<int>> refs{a};
    EXPECT_TRUE(ext::AddDistinct(refs, b));
    EXPECT_FALSE(ext::AddDistinct(refs, a));
}

TEST(CollectionExtensions, IndexHelpers) {
    const std::vector<int> three{1, 2, 3};
    struct Case {
        // Signed and wide, so that -1 arrives as a negative number and does not wrap to a large
        // index.
        int64_t index;
        bool valid;
    };
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{3, false}, Case{-1, false}})
        EXPECT_EQ(ext::ValidIndex(three, c.index), c.valid) << c.index;

    std::vector<int> list{1, 2, 3};
    // Index 3 is one past the end. An invalid index makes the call do nothing, where a throw might
    // be expected.
    ext::SwitchPlaces(list, 3, 0);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    ext::SwitchPlaces(list, -1, 0);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    ext::SwitchPlaces(list, 2, 0);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
}

TEST(CollectionExtensions, DictionaryHelpers) {
    std::unordered_map<std::string, int> counts{{"a", 1}};
    ext::AddOrSet(counts, std::string("a"), 5);
    ext::AddOrSet(counts, std::string("b"), 2);
    EXPECT_EQ(counts.at("a"), 5);
    EXPECT_EQ(counts.at("b"), 2);

    // Key 2 is present but holds null, which the lookup below has to report just like the missing
    // key 3.
    std::unordered_map<int, std::shared_ptr<int>> refs{{1, std::make_shared<int>(4)}, {2, nullptr}};
    std::shared_ptr<int> found;
    EXPECT_TRUE(ext::TryGetValueNotNull(refs, 1, found));
    EXPECT_EQ(*found, 4);
    EXPECT_FALSE(ext::TryGetValueNotNull(refs, 2, found));
    EXPECT_FALSE(ext::TryGetValueNotNull(refs, 3, found));

    std::map<int, std::string> texts{{1, "x"}, {2, ""}};
    std::string text;
    EXPECT_TRUE(ext::TryGetValueNotNullOrEmpty(texts, 1, text));
    EXPECT_EQ(text, "x");
    // An empty text fails in the same way as a missing key, so the result can't tell the two
    // apart.
    EXPECT_FALSE(ext::TryGetValueNotNullOrEmpty(texts, 2, text));
    EXPECT_FALSE(ext::TryGetValueNotNullOrEmpty(texts, 3, text));
    // The same helper takes optional texts, where having no value counts as null.
    std::map<int, std::optional<std::string>> maybe{{1, std::nullopt}, {2, "y"}};
    std::optional<std::string> value;
    EXPECT_FALSE(ext::TryGetValueNotNullOrEmpty(maybe, 1, value));
    EXPECT_TRUE(ext::TryGetValueNotNullOrEmpty(maybe, 2, value));
}

// The predicate sees the whole map before anything is erased, so one that throws leaves the map as
// it was.
TEST(CollectionExtensions, RemoveWhereTestsEveryPairFirst) {
    std::map<int, int> map{{1, 10}, {2, 20}, {3, 30}};
    ext::RemoveWhere(map, [](const auto& pair) { return pair.second >= 20; });
    EXPECT_EQ(map, (std::map<int, int>{{1, 10}}));

    std::map<int, int> whole{{1, 10}, {2, 20}, {3, 30}};
    EXPECT_THROW(ext::RemoveWhere(whole,
                                  [](const auto& pair) {
                                      // A std::map is walked in key order, so 1 and 2 have already
                                      // been chosen for removal when this throws. All three
                                      // entries must still be there afterwards.
                                      if (pair.first == 3) throw std::runtime_error("boom");
                                      return true;
                                  }),
                 std::runtime_error);
    EXPECT_EQ(whole.size(), 3u);
}

// Without a seed the walk from the back ends before position 1, so a pair is left alone and three
// elements reach just two orders. Callers can't rely on this form to mix short lists. The loop
// repeats because the draws differ from run to run.
TEST(CollectionExtensions, ShuffleWithTheSharedSourceNeverMovesATwoElementList) {
    for (int i = 0; i < 50; ++i) {
        std::vector<char> two{'a', 'b'};
        ext::Shuffle(two);
        EXPECT_EQ(two, (std::vector<char>{'a', 'b'}));

        // Only position 2 is swapped, with 0 or 1.
        std::vector<char> three{'a', 'b', 'c'};
        ext::Shuffle(three);
        EXPECT_TRUE(three == (std::vector<char>{'c', 'b', 'a'}) || three == (std::vector<char>{'a', 'c', 'b'}));
    }
}

// The seeded shuffle yields single cycles: every element moves.
TEST(CollectionExtensions, SeededShuffleIsASingleCycleAndRepeatable) {
    for (int32_t seed : {0, 1, 42, -7, 123456789}) {
        std::vector<char> two{'a', 'b'};
        ext::Shuffle(two, seed);
        // Each position is swapped with a lower one and never with itself, so a pair always
        // changes places.
        EXPECT_EQ(two, (std::vector<char>{'b', 'a'})) << seed;

        std::vector<char> three{'a', 'b', 'c'};
        ext::Shuffle(three, seed);
        // Of the six orders of three elements only these two move all of them.
        EXPECT_TRUE(three == (std::vector<char>{'b', 'c', 'a'}) || three == (std::vector<char>{'c', 'a', 'b'}));

        // Each element equals its starting index, so the shuffled list can be read as links from
        // one position to the next.
        std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        ext::Shuffle(ten, seed);
        std::vector<int> again{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        ext::Shuffle(again, seed);
        EXPECT_EQ(ten, again);
        size_t at = 0, length = 0;
        // Follows the links from 0 until they return there, which they do in any permutation. A
        // length of 10 means that one cycle holds all the elements; an unmoved first element would
        // end the walk at 1.
        do {
            at = static_cast<size_t>(ten[at]);
            ++length;
        } while (at != 0);
        EXPECT_EQ(length, 10u) << seed;
    }
    std::vector<int> one{5};
    ext::Shuffle(one, 3);
    // A single element has no partner and stays, so the rule that everything moves starts at two.
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(CollectionExtensions, RandomElements) {
    const std::vector<std::string> tips{"a", "b", "c"};
    std::set<std::string> seen;
    // A std::list has no access by index, so this covers picking from a plain sequence.
    const std::list<int> linked{4, 5, 6};
    for (int i = 0; i < 300; ++i) {
        seen.insert(ext::GetRandomElement(tips));
        const int v = ext::GetRandomElement(linked);
        EXPECT_TRUE(v >= 4 && v <= 6);
    }
    // With 300 picks from three values the chance of missing one is negligible, so this shows that
    // both ends can be reached.
    EXPECT_EQ(seen.size(), 3u);
    const std::vector<int> emptyList;
    const std::list<int> emptySequence;
    EXPECT_THROW(ext::GetRandomElement(emptyList), std::out_of_range);
    EXPECT_THROW(ext::GetRandomElement(emptySequence), std::out_of_range);
}

TEST(CollectionExtensions, CloneAndConversions) {
    struct Thing {
        int value;
        std::shared_ptr<Thing> Clone() const { return std::make_shared<Thing>(*this); }
    };
    // The null entry has to be carried over as null, because calling Clone through it is not
    // possible.
    std::vector<std::shared_ptr<Thing>> things{std::make_shared<Thing>(Thing{1}), nullptr};
    auto clones = ext::Clone(things);
    ASSERT_EQ(clones.size(), 2u);
    // Another pointer with an equal value: the objects themselves are copied, not just the
    // references to them.
    EXPECT_NE(clones[0], things[0]);
    EXPECT_EQ(clones[0]->value, 1);
    EXPECT_EQ(clones[1], nullptr);

    const std::vector<std::pair<std::string, int>> pairs{{"a", 1}, {"b", 2}};
    auto dictionary = ext::ToDictionary(pairs);
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.at("b"), 2);
    // Filled in list order, which a sorted or hashed map would lose.
    const std::vector<std::pair<std::string, int>> unsorted{{"b", 2}, {"a", 1}, {"c", 3}};
    EXPECT_EQ(ext::ToKeyValueList(ext::ToDictionary(unsorted)), unsorted);
    // A repeated key is an error here; the later value does not replace the earlier one.
    EXPECT_THROW(ext::ToDictionary(std::vector<std::pair<std::string, int>>{{"a", 1}, {"a", 2}}),
                 std::invalid_argument);

    const std::map<int, char> ordered{{2, 'b'}, {1, 'a'}};
    // The source map sorts its keys, so the list starts with 1 although 2 was given first.
    EXPECT_EQ(ext::ToKeyValueList(ordered), (std::vector<std::pair<int, char>>{{1, 'a'}, {2, 'b'}}));
}

// Two null arrays are equal, null and a filled array are not, and otherwise length and elements
// decide. Separate vectors with the same content show that the address plays no part.
TEST(ArrayUtil, ArraysAreEqualTable) {
    const std::vector<int> a{1, 2}, b{1, 2}, c{1, 2, 3}, d{1, 3}, empty1, empty2;
    const std::vector<int>* none = nullptr;
    struct Case {
        const std::vector<int>* x;
        const std::vector<int>* y;
        bool equal;
    };
    const Case cases[] = {
        {none, none, true}, {&empty1, &empty2, true}, {&a, &b, true},    {&a, &c, false},
        {&a, &d, false},    {&a, none, false},        {none, &a, false},
    };
    for (const Case& cs : cases)
        EXPECT_EQ(ArrayUtil::ArraysAreEqual(cs.x, cs.y), cs.equal);

    // The optional form follows the same rules, with an absent value in the role of null.
    const std::optional<std::vector<uint8_t>> bytes{{1, 2}}, absent;
    EXPECT_TRUE(ArrayUtil::ArraysAreEqual(absent, absent));
    EXPECT_FALSE(ArrayUtil::ArraysAreEqual(bytes, absent));
    EXPECT_TRUE(ArrayUtil::ArraysAreEqual(bytes, bytes));
}
