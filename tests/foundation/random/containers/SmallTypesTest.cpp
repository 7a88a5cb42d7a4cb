/*
 * Checks small value and container types on fixed inputs: bit access, range membership, integer
 * vector arithmetic, a read-only view, a dictionary that saves through two lists, value wrappers
 * and a component paired with its position. Each test builds its own objects and shares no state
 * with the others. Expected texts, exception types and boundary values are spelled out, so a
 * change in rounding, wrapping or wording fails here. The dictionary tests call the serialization
 * hooks by hand, filling the key and value lists first when they load.
 */
#include "foundation/random/containers/ClassWrapper.h"
#include "foundation/random/containers/ComponentPositionWrapper.h"
#include "foundation/random/containers/Disposable.h"
#include "foundation/random/containers/IntMask.h"
#include "foundation/random/containers/Range.h"
#include "foundation/random/containers/ReadOnlyDictionary.h"
#include "foundation/random/containers/SerializableDictionary.h"
#include "foundation/random/containers/Vector3i.h"

#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unordered_map>
#include <unordered_set>

using VARNOK::Components::Utilities::ClassWrapper;
using VARNOK::Components::Utilities::SerializableDictionary;
using VARNOK::Components::Utilities::Vector3i;

TEST(IntMask, BitsWrapModulo32) {
    struct Case {
        int32_t start;
        int32_t bit;
        bool value;
        int32_t expected;
    };
    const Case cases[] = {
        {0, 1, true, 2},
        {0, 33, true, 2}, // bit 33 is bit 1
        {0, 31, true, INT32_MIN},
        {0, -1, true, INT32_MIN}, // -1 wraps to bit 31
        {2, 1, false, 0},
        {0, 5, false, 0}, // clearing a clear bit changes nothing
        {0b1010, 3, false, 0b0010},
    };
    // Each case writes one bit and then reads it back through the same index, so writing and
    // reading must wrap alike. Clearing bit 3 of 0b1010 takes away 8 and leaves 2.
    for (const Case& c : cases) {
        IntMask mask = c.start;
        mask[c.bit] = c.value;
        EXPECT_EQ(static_cast<int32_t>(mask), c.expected) << c.bit;
        EXPECT_EQ(static_cast<bool>(mask[c.bit]), c.value) << c.bit;
    }
    const IntMask fixed(0b100);
    EXPECT_TRUE(fixed[2]);
    // 34 modulo 32 is 2, so this reads the same bit as the line above, here through the const
    // accessor.
    EXPECT_TRUE(fixed[34]);
    EXPECT_FALSE(fixed[0]);
}

TEST(Range, MembershipExcludesTheLowerEnd) {
    const IntRange ints(0, 10);
    EXPECT_FALSE(ints.IsValueWithinRange(0));
    EXPECT_TRUE(ints.IsValueWithinRange(1));
    EXPECT_TRUE(ints.IsValueWithinRange(10));
    EXPECT_FALSE(ints.IsValueWithinRange(11));
    const FloatRange floats(0.5f, 1.0f);
    EXPECT_FALSE(floats.IsValueWithinRange(0.5f));
    EXPECT_TRUE(floats.IsValueWithinRange(0.75f));
    EXPECT_TRUE(floats.IsValueWithinRange(1.0f));

    EXPECT_EQ(IntRange(2, 5).ToString(), "2 - 5");
    // Whole floats are printed without a decimal part, so 1.0f gives "1".
    EXPECT_EQ(FloatRange(0.5f, 1.0f).ToString(), "0.5 - 1");
    IntRange moved(1, 2);
    moved.SetMin(-3);
    moved.SetMax(4);
    EXPECT_EQ(moved.ToString(), "-3 - 4");
}

TEST(Vector3i, ArithmeticHashAndText) {
    const Vector3i v{1, 2, 3};
    // The exact number is pinned, so a different formula or component order that changes it fails
    // here.
    EXPECT_EQ(v.GetHashCode(), 207417);
    EXPECT_EQ(v.ToString(), "[Vector3i] (1,2,3)");
    EXPECT_EQ(v + Vector3i::one(), (Vector3i{2, 3, 4}));
    EXPECT_EQ(v - Vector3i::up(), (Vector3i{1, 1, 3}));
    EXPECT_EQ(v * 3, (Vector3i{3, 6, 9}));
    EXPECT_NE(v, Vector3i::zero());
    // The distance adds absolute differences: |1 - (-1)| + |2 - 5| + |3 - 3| = 2 + 3 + 0 = 5.
    EXPECT_EQ(Vector3i::Manhatten(v, Vector3i{-1, 5, 3}), 5);
    // Overflow in plain signed addition is undefined in C++, so the operator has to add in a way
    // that defines the wrap.
    EXPECT_EQ((Vector3i{INT_MAX, 0, 0} + Vector3i::right()).x, INT_MIN); // wraps
    EXPECT_EQ(Vector3i::left() + Vector3i::right() + Vector3i::forward() + Vector3i::back(), Vector3i::zero());
    EXPECT_EQ(Vector3i::down().y, -1);
    const engine::Vector3 f = v;
    EXPECT_EQ(f.z, 3.0f);
    // The set needs equality and std::hash to agree: the second v collapses into the first,
    // leaving two elements.
    std::unordered_set<Vector3i> set{v, v, Vector3i::one()};
    EXPECT_EQ(set.size(), 2u);
}

TEST(ReadOnlyDictionary, ReadsThroughAndRefusesChanges) {
    std::unordered_map<std::string, int> inner{{"a", 1}};
    // The view refers to the caller's map and holds no copy, so the map has to outlive it.
    ReadOnlyDictionary<std::string, int> view(inner);
    inner["b"] = 2; // later changes show through
    EXPECT_TRUE(view.ContainsKey("b"));
    EXPECT_EQ(view.Count(), 2u);
    EXPECT_EQ(view["a"], 1);
    int value = 0;
    EXPECT_TRUE(view.TryGetValue("b", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(view.TryGetValue("z", value));
    // Contains compares the value as well as the key, so the right key with value 2 is not a
    // match.
    EXPECT_TRUE(view.Contains({"a", 1}));
    EXPECT_FALSE(view.Contains({"a", 2}));
    EXPECT_TRUE(view.IsReadOnly());
    int sum = 0;
    for (int v : view.Values())
        sum += v;
    EXPECT_EQ(sum, 3);
    std::vector<std::pair<std::string, int>> copy(3);
    // Two entries starting at index 1 fill slots 1 and 2 and leave slot 0 untouched. Starting at 2
    // would need a slot 3, which the target lacks, and the copy throws without growing it.
    view.CopyTo(copy, 1);
    EXPECT_EQ(copy[0].first, "");
    EXPECT_THROW(view.CopyTo(copy, 2), std::out_of_range);

    // Gives true only for the expected exception with the exact message. A change that goes
    // through gives false, and another exception type escapes and fails the test.
    const auto refused = [&](auto&& change) {
        try {
            change();
        } catch (const ReadOnlyDictionaryException& e) {
            return std::string(e.what()) == "This dictionary is read-only";
        }
        return false;
    };
    EXPECT_TRUE(refused([&] { view.Add("c", 3); }));
    EXPECT_TRUE(refused([&] { view.Add(std::pair<std::string, int>{"c", 3}); }));
    EXPECT_TRUE(refused([&] { view.Remove("a"); }));
    EXPECT_TRUE(refused([&] { view.Remove(std::pair<std::string, int>{"a", 1}); }));
    EXPECT_TRUE(refused([&] { view.Set("a", 5); }));
    EXPECT_TRUE(refused([&] { view.Clear(); }));
    EXPECT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner["a"], 1);
}

TEST(SerializableDictionary, RoundTripsThroughItsLists) {
    SerializableDictionary<std::string, int> dictionary;
    dictionary.emplace("z", 26);
    dictionary.emplace("a", 1);
    dictionary.OnBeforeSerialize();
    // The lists follow insertion order, "z" before "a", and matching indices hold a key and its
    // value.
    EXPECT_EQ(dictionary._keys, (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(dictionary._values, (std::vector<int>{26, 1}));

    SerializableDictionary<std::string, int> loaded;
    // This entry is in neither list, so it shows that loading replaces the contents and does not
    // merge into them.
    loaded.emplace("stale", 0);
    loaded._keys = dictionary._keys;
    loaded._values = dictionary._values;
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded.at("z"), 26);
    EXPECT_FALSE(loaded.contains("stale"));
}

TEST(SerializableDictionary, BadListsFailTheLoadAndLeaveItEmpty) {
    SerializableDictionary<int, int> dictionary;
    // An entry present beforehand makes the later empty check meaningful: a failed load drops the
    // old contents too.
    dictionary.emplace(9, 9);
    dictionary._keys = {1, 2, 3};
    dictionary._values = {10, 20};
    try {
        dictionary.OnAfterDeserialize();
        FAIL() << "unequal lists were accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "There are 3 keys and 2 values after deserialization. Make surethat both "
                                         "key and value types are serializable.");
    }
    EXPECT_TRUE(dictionary.empty());

    // The counts match this time, so the load gets past the length check and fails on the repeated
    // key. std::invalid_argument does not derive from std::runtime_error, so a handler for the
    // first failure misses this one.
    dictionary._keys = {1, 1};
    dictionary._values = {10, 20};
    EXPECT_THROW(dictionary.OnAfterDeserialize(), std::invalid_argument);
    EXPECT_TRUE(dictionary.empty());
}

TEST(ClassWrapper, EqualityAndHashFollowTheValue) {
    const ClassWrapper<std::string> a("x"), b("x"), c("y");
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(c));
    EXPECT_EQ(a.GetHashCode(), std::hash<std::string>{}("x"));
    // Equal wrapped strings count as one element, so a and b share a place and c takes the second.
    std::unordered_set<ClassWrapper<std::string>> set{a, b, c};
    EXPECT_EQ(set.size(), 2u);

    Disposable<int> holder(3);
    holder.SetReferencedObject(4);
    EXPECT_EQ(holder.ReferencedObject(), 4);
}

class ComponentPositionWrapperTest : public EngineTest {};

// The position is the one the object had when the pair was made.
TEST_F(ComponentPositionWrapperTest, KeepsTheWorldPositionAtCreation) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    parent->transform()->SetPosition({10, 0, 0});
    child->transform()->SetLocalPosition({1, 2, 3});
    VARNOK::Common::Utilities::ComponentPositionWrapper<engine::Transform*> pair(child->transform());
    // Moving the child afterwards must not reach the pair. With an unrotated parent at (10, 0, 0),
    // the stored world position was (10 + 1, 2, 3) = (11, 2, 3).
    child->transform()->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(pair.Component, child->transform());
    EXPECT_EQ(pair.Position, (engine::Vector3{11, 2, 3}));
    EXPECT_THROW(VARNOK::Common::Utilities::ComponentPositionWrapper<engine::Transform*>(nullptr),
                 std::invalid_argument);
}
