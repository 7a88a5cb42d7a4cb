/*
 * Checks a map that keeps its entries in insertion order and still finds them by key. Order and
 * lookup have to agree after each change, so the tests examine both: the order by iterating, the
 * lookup by contains, find or at. Erasing, copying and moving get the closest look, since they
 * could leave a lookup pointing at the wrong entry. Other tests cover text lookups, equality,
 * values that can't be copied and a long run of erasures.
 */
#include "foundation/random/containers/OrderedMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Map = OrderedMap<std::string, int>;

// Collects the keys by iteration alone, so the result does not depend on lookups by key.
std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

using Keys_t = std::vector<std::string>;

TEST(OrderedMap, IteratesInInsertionOrderThroughEveryChange) {
    // One row of a running script. The expected keys are the state after this change and all the
    // rows before it, so rows can't be reordered or removed on their own. The lambdas capture
    // nothing, which lets them convert to the plain function pointer.
    struct Step {
        const char* what;
        void (*apply)(Map&);
        Keys_t keys;
    };
    const Step steps[] = {
        {"insert",
         [](Map& m) {
             m["b"] = 1;
             m["a"] = 2;
             m["c"] = 3;
         },
         {"b", "a", "c"}},
        {"assign keeps the place", [](Map& m) { m["b"] = 10; }, {"b", "a", "c"}},
        {"insert_or_assign keeps the place", [](Map& m) { m.insert_or_assign("a", 20); }, {"b", "a", "c"}},
        {"erase the middle", [](Map& m) { m.erase("a"); }, {"b", "c"}},
        {"reinsert goes last", [](Map& m) { m["a"] = 30; }, {"b", "c", "a"}},
        {"erase the first", [](Map& m) { m.erase(m.begin()); }, {"c", "a"}},
        {"try_emplace on an existing key changes nothing", [](Map& m) { m.try_emplace("c", 99); }, {"c", "a"}},
        {"emplace a new key", [](Map& m) { m.emplace("d", 4); }, {"c", "a", "d"}},
        {"erase the last and add it back",
         [](Map& m) {
             m.erase("d");
             m.insert({"d", 5});
         },
         {"c", "a", "d"}},
        {"erase a missing key", [](Map& m) { EXPECT_EQ(m.erase("zz"), 0u); }, {"c", "a", "d"}},
        {"clear", [](Map& m) { m.clear(); }, {}},
        {"use after clear", [](Map& m) { m["x"] = 1; }, {"x"}},
    };
    Map map;
    for (const Step& step : steps) {
        step.apply(map);
        EXPECT_EQ(Keys(map), step.keys) << step.what;
        EXPECT_EQ(map.size(), step.keys.size()) << step.what;
        // The order came from iterating; this asks the lookup side for the same keys, which would
        // reveal an entry known to only one of the two.
        for (const std::string& key : step.keys)
            EXPECT_TRUE(map.contains(key)) << step.what << " " << key;
    }
}

TEST(OrderedMap, ValuesFollowTheirKeys) {
    Map map{{"one", 1}, {"two", 2}};
    map["two"] = 22;
    map.insert_or_assign("three", 3);
    // Inserting under an existing key fails and keeps the old value, so "one" is still 1 below,
    // while insert_or_assign would have replaced it.
    EXPECT_FALSE(map.insert({"one", 100}).second);
    EXPECT_EQ(map.at("one"), 1);
    EXPECT_EQ(map.at("two"), 22);
    EXPECT_EQ(map["three"], 3);
    EXPECT_EQ(map["four"], 0); // operator[] adds a default value
    // Reading "four" above added the fourth entry. The failing at() calls below throw and add
    // nothing.
    EXPECT_EQ(map.size(), 4u);
    EXPECT_THROW(map.at("five"), std::out_of_range);
    const Map& constMap = map;
    EXPECT_EQ(constMap.find("two")->second, 22);
    EXPECT_EQ(constMap.find("five"), constMap.end());
    EXPECT_EQ(constMap.count("one"), 1u);
    EXPECT_THROW(constMap.at("five"), std::out_of_range);
}

TEST(OrderedMap, TextKeysAreFoundWithoutBuildingAString) {
    Map map{{"alpha", 1}};
    // This view ends inside a longer text: the character after "alpha" is "b", not a terminator.
    // Lookups must therefore go by the view's length.
    const std::string_view view = std::string_view("alphabet").substr(0, 5);
    EXPECT_TRUE(map.contains(view));
    EXPECT_EQ(map.find(view)->second, 1);
    EXPECT_TRUE(map.contains("alpha"));
    EXPECT_FALSE(map.contains(std::string_view("alph")));
    EXPECT_EQ(map.erase(view), 1u);
    EXPECT_TRUE(map.empty());
}

TEST(OrderedMap, EraseByIteratorReturnsTheNextEntry) {
    Map map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    // Erasing makes the current iterator invalid, so the loop goes on from the returned one. "d"
    // is both matched and last, so the returned iterator must then equal end().
    for (auto it = map.begin(); it != map.end();)
        it = it->second % 2 == 0 ? map.erase(it) : std::next(it);
    EXPECT_EQ(Keys(map), (Keys_t{"a", "c"}));
    EXPECT_FALSE(map.contains("b"));
    EXPECT_EQ(map.find("c")->second, 3);
}

TEST(OrderedMap, CopiesAreIndependentAndKeepTheOrder) {
    auto original = std::make_unique<Map>(Map{{"z", 1}, {"y", 2}, {"x", 3}});
    // The copy needs lookups of its own that lead to its own entries, not to those of the source.
    Map copy = *original;
    copy.erase("y");
    copy["w"] = 4;
    EXPECT_EQ(Keys(*original), (Keys_t{"z", "y", "x"}));
    original.reset(); // the copy's index must not point into the original
    EXPECT_EQ(Keys(copy), (Keys_t{"z", "x", "w"}));
    EXPECT_EQ(copy.at("x"), 3);

    // Starts with an entry, to show that assignment drops the old content from the lookup side
    // too.
    Map assigned{{"old", 0}};
    assigned = copy;
    EXPECT_EQ(assigned, copy);
    EXPECT_FALSE(assigned.contains("old"));
    EXPECT_EQ(assigned.at("w"), 4);

    Map moved = std::move(copy);
    EXPECT_EQ(moved.at("z"), 1);
    // Adding after the move checks that order and lookup arrived together and can still grow.
    moved["v"] = 5;
    EXPECT_EQ(Keys(moved), (Keys_t{"z", "x", "w", "v"}));
    Map moveAssigned;
    moveAssigned = std::move(moved);
    EXPECT_TRUE(moveAssigned.contains("v"));
    EXPECT_EQ(moveAssigned.find("x")->second, 3);
}

TEST(OrderedMap, EqualityComparesEntriesInOrder) {
    const Map ab{{"a", 1}, {"b", 2}};
    EXPECT_EQ(ab, (Map{{"a", 1}, {"b", 2}}));
    // The same entries in another order are not equal, unlike with std::map, which would sort
    // them.
    EXPECT_FALSE(ab == (Map{{"b", 2}, {"a", 1}}));
    EXPECT_FALSE(ab == (Map{{"a", 1}, {"b", 3}}));
}

TEST(OrderedMap, HoldsMoveOnlyValuesAndOtherKeyTypes) {
    // A std::unique_ptr can't be copied, so this would not even compile if inserting or replacing
    // made a copy of the value.
    OrderedMap<int64_t, std::unique_ptr<int>> map;
    map.try_emplace(5, std::make_unique<int>(50));
    map.try_emplace(-1, std::make_unique<int>(10));
    map.insert_or_assign(5, std::make_unique<int>(51));
    EXPECT_EQ(*map.at(5), 51);
    // Replacing the value kept key 5 in first place, although -1 sorts lower and the new value
    // came last.
    EXPECT_EQ(map.begin()->first, 5);
    std::vector<int64_t> reversed;
    for (auto it = map.rbegin(); it != map.rend(); ++it)
        reversed.push_back(it->first);
    EXPECT_EQ(reversed, (std::vector<int64_t>{-1, 5}));
}

TEST(OrderedMap, ManyErasuresKeepOrderAndLookups) {
    OrderedMap<int, int> map;
    for (int i = 0; i < 1000; ++i)
        map[i] = i * 2;
    // Removes the 500 even keys, which leaves gaps all through the sequence.
    for (int i = 0; i < 1000; i += 2)
        map.erase(i);
    for (int i = 0; i < 1000; i += 4)
        map[i] = -i; // back in, at the end
    std::vector<int> order;
    for (const auto& [key, value] : map)
        order.push_back(key);
    // 500 odd keys that were never touched plus 250 multiples of 4 that came back. This stops the
    // test on failure because the loops below index up to 749.
    ASSERT_EQ(order.size(), 750u);
    for (size_t i = 0; i < 500; ++i)
        EXPECT_EQ(order[i], static_cast<int>(2 * i + 1));
    for (size_t i = 0; i < 250; ++i)
        EXPECT_EQ(order[500 + i], static_cast<int>(4 * i));
    for (int i = 0; i < 1000; ++i) {
        // Even keys not divisible by 4, such as 2 and 6, were erased for good.
        const bool present = i % 2 == 1 || i % 4 == 0;
        ASSERT_EQ(map.contains(i), present) << i;
        if (present) {
            // Returned keys carry -i where they first held 2 * i, so key 4 must give -4; an 8
            // would mean that the lookup still reaches the erased entry.
            EXPECT_EQ(map.at(i), i % 2 == 1 ? i * 2 : -i);
        }
    }
}

} // namespace
