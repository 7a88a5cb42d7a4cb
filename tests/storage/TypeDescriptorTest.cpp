/*
 * Checks the run-time type descriptors that storage::TypeOf hands out, against small sample types
 * made known through Boost.Describe and the STORAGE_ macros. The earlier tests compare what a
 * descriptor says (kind, name, fields, attributes, properties, enum members) with what the samples
 * declare. The later ones run its type-erased operations: objects, arguments and map entries pass
 * through them as void pointers, so a caller has to supply storage of exactly the described type.
 * Field positions used as indexes follow the order in the describe macros, so reordering a
 * sample's list breaks the tests that index into it.
 */
#include <gtest/gtest.h>

#include "storage/TypeDescriptor.h"

#include <map>
#include <string>
#include <vector>

namespace descriptortest {

// The virtual destructor makes this type polymorphic, which dynamic_cast and the run-time type
// lookup through a Base pointer both need.
struct Base {
    int32_t baseValue = 1;
    virtual ~Base() = default;
};
BOOST_DESCRIBE_STRUCT(Base, (), (baseValue))

struct Derived : Base {
    std::string name = "n";
    int32_t hidden = 0;
    // A record that contains a list of itself: describing Derived meets Derived again before the
    // first description is complete.
    std::vector<Derived> children;
    static inline int32_t counter = 7;

    // A getter and setter pair gives one property named after the getter, while SetSecret has no
    // getter and gives a write-only one named "Secret".
    int32_t Level() const { return level; }
    void SetLevel(int32_t value) { level = value; }
    void SetSecret(std::string value) { secret = std::move(value); }
    int32_t level = 0;
    std::string secret;
};
// The data members level and secret are left out of this list, so they show up only through their
// accessors and never as fields.
BOOST_DESCRIBE_STRUCT(Derived, (Base), (name, hidden, children, counter, Level, SetLevel, SetSecret))
STORAGE_FIELD_ATTRIBUTES(Derived, storage::Field("hidden").NonSerialized(),
                         storage::Field("name").SerializedAs("n").SizeLimit(5, true))

class Secretive {
public:
    int32_t open = 1;

private:
    int32_t closed = 2;
    // Stands inside the class because the macro has to name the private member closed.
    BOOST_DESCRIBE_CLASS(Secretive, (), (open), (), (closed))
};
STORAGE_FIELD_ATTRIBUTES(Secretive, storage::Field("closed").SerializeField())

enum class Color : int16_t { Red = 1, Green = 2, Blue = 4 };
// The members are separate bits (1, 2, 4), so they can be combined once the enum is marked as
// flags.
BOOST_DESCRIBE_ENUM(Color, Red, Green, Blue)
STORAGE_FLAGS_ENUM(Color)

struct Badge {
    // Declaring this constructor removes the implicit default one, so a Badge can be made only
    // with both arguments at hand.
    Badge(std::string n, int32_t l) : name(std::move(n)), level(l) {}
    std::string name;
    int32_t level;
};
BOOST_DESCRIBE_STRUCT(Badge, (), (name, level))
STORAGE_CONSTRUCTORS(Badge, storage::Constructor<Badge, std::string, int32_t>({"name", "level"}))

} // namespace descriptortest

using namespace descriptortest;
using storage::TypeKind;
using storage::TypeOf;

TEST(TypeDescriptor, KindsOfTheSupportedTypes) {
    // A null name means that only the kind is compared for that row.
    struct Case {
        const storage::TypeDescriptor& type;
        TypeKind kind;
        const char* name;
    };
    const Case cases[] = {
        {TypeOf<bool>(), TypeKind::Bool, "bool"},
        {TypeOf<char16_t>(), TypeKind::Char, "char16_t"},
        {TypeOf<uint32_t>(), TypeKind::UInt32, "uint32_t"},
        {TypeOf<int64_t>(), TypeKind::Int64, "int64_t"},
        {TypeOf<std::string>(), TypeKind::String, "std::string"},
        {TypeOf<std::vector<uint8_t>>(), TypeKind::Bytes, "std::vector<uint8_t>"},
        {TypeOf<storage::Guid>(), TypeKind::Guid, "storage::Guid"},
        {TypeOf<std::optional<int32_t>>(), TypeKind::Optional, "std::optional<int32_t>"},
        {TypeOf<std::vector<int32_t>>(), TypeKind::List, nullptr},
        {TypeOf<std::set<std::string>>(), TypeKind::Set, nullptr},
        {TypeOf<std::map<Color, int32_t>>(), TypeKind::Map, nullptr},
        {TypeOf<std::unordered_map<std::string, int32_t>>(), TypeKind::Map, nullptr},
        {TypeOf<Color>(), TypeKind::Enum, "descriptortest::Color"},
        {TypeOf<Derived>(), TypeKind::Record, "descriptortest::Derived"},
        {TypeOf<std::shared_ptr<Base>>(), TypeKind::Pointer, "std::shared_ptr<descriptortest::Base>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.type.kind, c.kind) << c.type.fullName;
        if (c.name) {
            EXPECT_EQ(c.type.fullName, c.name);
        }
    }
    // Compares addresses, not contents: a const-qualified request has to return the very same
    // object, so descriptors can be compared by pointer.
    EXPECT_EQ(&TypeOf<Derived>(), &TypeOf<const Derived>()) << "one cached descriptor per type";
}

TEST(TypeDescriptor, FieldOrderOwnFirstAndRootFirst) {
    const auto& info = TypeOf<Derived>().Record();
    std::vector<std::string_view> derivedFirst, rootFirst;
    for (const auto& f : info.fields)
        derivedFirst.push_back(f.name);
    for (const auto& f : info.fieldsRootFirst)
        rootFirst.push_back(f.name);
    // Derived's own fields come first in declared order, then those of Base. The static counter is
    // in neither list.
    EXPECT_EQ(derivedFirst, (std::vector<std::string_view>{"name", "hidden", "children", "baseValue"}));
    EXPECT_EQ(rootFirst, (std::vector<std::string_view>{"baseValue", "name", "hidden", "children"}));
    ASSERT_EQ(info.staticFieldsRootFirst.size(), 1u);
    // A static member belongs to no object, so its address is asked for with a null instance.
    EXPECT_EQ(*static_cast<int32_t*>(info.staticFieldsRootFirst[0].Address(static_cast<void*>(nullptr))), 7);
}

TEST(TypeDescriptor, FieldAccessReachesBaseSubobjects) {
    Derived d;
    d.baseValue = 42;
    d.name = "abc";
    const auto& info = TypeOf<Derived>().Record();
    // The last field is baseValue. Address receives a pointer to the whole Derived and has to find
    // the Base part inside it by itself.
    EXPECT_EQ(*static_cast<const int32_t*>(info.fields.back().Address(static_cast<const void*>(&d))), 42);
    EXPECT_EQ(*static_cast<const std::string*>(info.fields.front().Address(static_cast<const void*>(&d))), "abc");
}

TEST(TypeDescriptor, AttributesFromTheTable) {
    const auto& info = TypeOf<Derived>().Record();
    // Indexes follow the describe order: 0 is name, 1 is hidden, 2 is children and the last is
    // baseValue.
    EXPECT_TRUE(info.fields[1].attributes.nonSerialized);
    EXPECT_EQ(info.fields[0].attributes.serializedAs, "n");
    EXPECT_EQ(info.fields[0].attributes.sizeLimit, 5);
    EXPECT_TRUE(info.fields[0].attributes.failOnSizeLimit);
    EXPECT_FALSE(info.fields[2].attributes.nonSerialized);
    // The base has no table of its own and does not borrow the derived one.
    EXPECT_EQ(info.fields.back().attributes.sizeLimit, -1);
    const auto& secretive = TypeOf<Secretive>().Record();
    // A private field is listed too and is merely marked as not public; whether it carries
    // serializeField is a separate attribute.
    ASSERT_EQ(secretive.fields.size(), 2u);
    EXPECT_TRUE(secretive.fields[0].isPublic);
    EXPECT_FALSE(secretive.fields[1].isPublic);
    EXPECT_TRUE(secretive.fields[1].attributes.serializeField);
}

TEST(TypeDescriptor, PropertiesFromGettersAndSetters) {
    const auto& info = TypeOf<Derived>().Record();
    // Three accessor functions make two properties, because Level and SetLevel are joined into
    // one.
    ASSERT_EQ(info.properties.size(), 2u);
    EXPECT_EQ(info.properties[0].name, "Level");
    EXPECT_TRUE(info.properties[0].CanRead());
    EXPECT_TRUE(info.properties[0].CanWrite());
    EXPECT_EQ(info.properties[1].name, "Secret");
    EXPECT_FALSE(info.properties[1].CanRead());
    Derived d;
    int32_t value = 9;
    // Set reads the new value through the pointer and Get writes into the caller's variable, so
    // both must point to an int32_t.
    info.properties[0].Set(&d, &value);
    int32_t out = 0;
    info.properties[0].Get(&d, &out);
    EXPECT_EQ(out, 9);
}

TEST(TypeDescriptor, EnumMembersAndFlags) {
    const auto& e = *TypeOf<Color>().enumInfo;
    EXPECT_TRUE(e.flags);
    EXPECT_EQ(e.underlying, TypeKind::Int16);
    ASSERT_EQ(e.members.size(), 3u);
    EXPECT_EQ(e.members[2].name, "Blue");
    EXPECT_EQ(e.members[2].value, 4);
}

TEST(TypeDescriptor, PointerSeesTheRunTimeTypeAndStoresDerivedObjects) {
    const auto& pointerType = TypeOf<std::shared_ptr<Base>>();
    (void)TypeOf<Derived>();
    std::shared_ptr<Base> p = std::make_shared<Derived>();
    EXPECT_EQ(pointerType.dynamicType(&p), &TypeOf<Derived>());
    std::shared_ptr<Base> q;
    // An empty pointer has no object to ask, so the declared pointee type is the answer.
    EXPECT_EQ(pointerType.dynamicType(&q), &TypeOf<Base>());
    std::shared_ptr<void> made = TypeOf<Derived>().makeShared();
    // A shared_ptr<void> no longer knows its type, so the descriptor of the real object goes along
    // to allow the conversion to Base.
    pointerType.assignShared(&q, made, TypeOf<Derived>());
    ASSERT_TRUE(q);
    // A plain non-null check would also pass for a bare Base, so the cast proves that a Derived
    // object arrived.
    EXPECT_NE(dynamic_cast<Derived*>(q.get()), nullptr);
    EXPECT_TRUE(TypeOf<Derived>().IsSameOrDerivedFrom(TypeOf<Base>()));
    EXPECT_FALSE(TypeOf<Base>().IsSameOrDerivedFrom(TypeOf<Derived>()));
}

TEST(TypeDescriptor, DeclaredConstructors) {
    const auto& info = TypeOf<Badge>().Record();
    // With no default constructor there is nothing for create to call, and the declared
    // constructor is the way to build one.
    EXPECT_EQ(TypeOf<Badge>().create, nullptr);
    ASSERT_EQ(info.constructors.size(), 1u);
    EXPECT_EQ(info.constructors[0].parameterNames[1], "level");
    std::string name = "gold";
    int32_t level = 3;
    // One pointer per parameter, in declared order, each to an object of the parameter's type.
    void* args[] = {&name, &level};
    auto made = std::static_pointer_cast<Badge>(info.constructors[0].invoke(args));
    EXPECT_EQ(made->name, "gold");
    EXPECT_EQ(made->level, 3);
}

TEST(TypeDescriptor, MapEntriesInAnyOrderAreInsertedOnceEach) {
    const storage::TypeDescriptor& type = TypeOf<std::map<std::string, int32_t>>();
    // The inserted list holds the expected result of emplace for each key in turn.
    struct Case {
        std::vector<std::string> keys;
        std::vector<bool> inserted;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, {true, true, true}},              // in order: each at the end
        {{"c", "a", "b"}, {true, true, true}},              // out of order
        {{"a", "b", "b", "a"}, {true, true, false, false}}, // repeated, at the end and before it
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::map<std::string, int32_t> map;
        std::vector<bool> inserted;
        int32_t value = 0;
        for (const std::string& key : c.keys) {
            // The operation takes non-const pointers, so each entry gets its own copies and the
            // case table stays untouched.
            std::string k = key;
            // Values count up from 1, which shows whose value survived: for a, b, b, a the map
            // ends as a=1, b=2, and the values 3 and 4 are refused.
            int32_t v = ++value;
            inserted.push_back(type.emplace(&map, &k, &v));
        }
        EXPECT_EQ(inserted, c.inserted);
        std::map<std::string, int32_t> expected;
        value = 0;
        for (const std::string& key : c.keys)
            expected.emplace(key, ++value);
        EXPECT_EQ(map, expected) << "the first value of a key stays";
        std::string k = "z";
        // Adds the key with a zeroed value and returns the address of that value, for the caller
        // to fill in place.
        void* slot = type.emplaceKey(&map, &k);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(*static_cast<int32_t*>(slot), 0);
        // Set again so that the second call looks for "z" whatever the first one left in k.
        k = "z";
        EXPECT_EQ(type.emplaceKey(&map, &k), nullptr) << "a key already there";
    }
}
