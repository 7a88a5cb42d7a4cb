/*
 * Checks the reflection layer against a small class hierarchy whose members hand their own
 * descriptions to a TypeBuilder through a static DescribeType. The suite set-up describes the main
 * classes once, and the tests then query the resulting shared records through ReflectionWrapper,
 * SubTypeReflector and TypeRegistry. Records are often compared by address, so one type must keep
 * one record. Expected lists follow both the order of the Describe call and the order of the
 * builder calls, so a class or member added here can change several tests. ToStringObject is
 * tested at the end, without the fixture.
 */
#include "foundation/utilities/reflection/ReflectionWrapper.h"
#include "foundation/utilities/reflection/SubTypeReflector.h"
#include "foundation/utilities/reflection/ToStringObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace VARNOK::Components::Utilities;

namespace reflect_test {

// The number tells which declaration a lookup returned: 1 sits on Animal's Speak, 10 on Animal
// itself, and 20 and 21 on Cat.
struct Marker : Attribute {
    explicit Marker(int v) : value(v) {}
    int value;
};
// Being a Marker too, it also answers a lookup for Marker. That is what makes such a lookup on Cat
// ambiguous.
struct SpecialMarker : Marker {
    using Marker::Marker;
};
struct Other : Attribute {};

// C++ has no interface kind, so the AsInterface call is what makes the record one. IsClass is then
// false, and GetSubTypes refuses the type.
class IThing {
public:
    virtual ~IThing() = default;
    virtual void Do() = 0;
    static void DescribeType(TypeBuilder<IThing>& t) { t.AsInterface(); }
};

template <class X>
class IHandler {
public:
    virtual ~IHandler() = default;
    virtual void Handle(X) = 0;
    // The builder's type depends on X, so the call needs the word template to parse. GenericOf
    // ties the closed type to a definition record shared by its instances, which is the form
    // GetInterface accepts.
    static void DescribeType(TypeBuilder<IHandler<X>>& t) { t.template GenericOf<IHandler, X>().AsInterface(); }
};

class Animal {
public:
    virtual ~Animal() = default;
    virtual void Speak() = 0;
    int legs = 0;
    // Declared but not defined: the description names the field by a string, and nothing here
    // reads it or takes its address, so linking needs no definition.
    static int count;
    // Members are named by strings, so the record may list some that the class does not declare,
    // such as secret, shared and Create. The third argument marks a static member: count and
    // Create are found only with BindingFlags::Static. MemberAttribute belongs to the member
    // described just before it, here Speak, while Attribute belongs to the class, so moving these
    // calls changes what carries the marker.
    static void DescribeType(TypeBuilder<Animal>& t) {
        t.Field("legs")
            .Field("count", MemberAccess::Public, true)
            .Field("secret", MemberAccess::Private)
            .Field("shared", MemberAccess::Protected)
            .Method("Speak", MemberAccess::Public, false, true)
            .MemberAttribute(Marker(1))
            .Method("Create", MemberAccess::Public, true)
            .Attribute(Marker(10));
    }
};

class Dog : public Animal, public IThing {
public:
    void Speak() override {}
    void Do() override {}
    // Speak is described again without a marker, so that attribute lookups on it must go on to
    // Animal's Speak. The two constructors differ in access, which lets the tests tell the public
    // parameterless one from the private one taking an int.
    static void DescribeType(TypeBuilder<Dog>& t) {
        t.Base<Animal>()
            .Interface<IThing>()
            .Field("name")
            .Field("tricks", MemberAccess::Private)
            .Method("Speak", MemberAccess::Public, false, true)
            .Method("Fetch", MemberAccess::Private)
            .Constructor()
            .Constructor<int>(MemberAccess::Private);
    }
};

// Describes no members of its own, so any field or method found through it comes from Dog or
// Animal. Other is its only direct attribute.
class Puppy final : public Dog {
public:
    static void DescribeType(TypeBuilder<Puppy>& t) { t.Base<Dog>().Attribute(Other()); }
};

class Cat : public Animal {
public:
    void Speak() override {}
    static void DescribeType(TypeBuilder<Cat>& t) {
        t.Base<Animal>().Attribute(SpecialMarker(20)).Attribute(Marker(21));
    }
};

// Generic but not marked as an interface, so its definition record can be passed to GetSubTypes.
template <class X>
class Gen {
public:
    virtual ~Gen() = default;
    static void DescribeType(TypeBuilder<Gen<X>>& t) { t.template GenericOf<Gen, X>(); }
};
class FromGen : public Gen<int> {
public:
    static void DescribeType(TypeBuilder<FromGen>& t) { t.Base<Gen<int>>(); }
};
// Adds a second level below Gen<int>, so a search that stopped at direct children would miss it.
class FromFromGen : public FromGen {
public:
    static void DescribeType(TypeBuilder<FromFromGen>& t) { t.Base<FromGen>(); }
};

class Handler : public IHandler<int> {
public:
    void Handle(int) override {}
    static void DescribeType(TypeBuilder<Handler>& t) { t.Interface<IHandler<int>>(); }
};

// Has no DescribeType and is not in the set-up list, yet TypeOf still gives it a record. Its
// default constructor is trivial, which allows a zeroed object without running any constructor.
struct Plain {
    int a;
    float b;
};
// Its constructor sets a to 5, so a merely zeroed object would be one that no constructor could
// produce. GetUninitializedObject therefore has to refuse it.
struct WithCtor {
    WithCtor() : a(5) {}
    int a;
};

struct Record {};

} // namespace reflect_test

using namespace reflect_test;

namespace {

// Keeps order and duplicates, so comparing the result with a list checks both.
std::vector<std::string> Names(const std::vector<const TypeInfo*>& types) {
    std::vector<std::string> out;
    for (const TypeInfo* t : types)
        out.push_back(t->Name());
    return out;
}

class ReflectionWrapperTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The sequence matters: Dog, Puppy and Cat come
    // back from the searches in the order given here.
    static void SetUpTestSuite() {
        ReflectionWrapper::Describe<IThing, Animal, Dog, Puppy, Cat, Gen<int>, FromGen, FromFromGen, Handler>();
    }
};

TEST_F(ReflectionWrapperTest, RecordsCarryCompilerGivenNamesAndFlags) {
    const TypeInfo& dog = TypeOf<Dog>();
    EXPECT_EQ(dog.Name(), "Dog");
    EXPECT_EQ(dog.FullName(), "reflect_test.Dog");
    EXPECT_EQ(dog.GetAssembly().Name(), "reflect_test");
    EXPECT_TRUE(dog.IsClass());
    EXPECT_FALSE(dog.IsAbstract());
    EXPECT_TRUE(TypeOf<Animal>().IsAbstract());
    EXPECT_TRUE(TypeOf<IThing>().IsInterface());
    EXPECT_FALSE(TypeOf<IThing>().IsClass());
    EXPECT_TRUE(TypeOf<int>().IsPrimitive());
    EXPECT_TRUE(TypeOf<int>().IsValueType());
    EXPECT_EQ(TypeOf<int>().GetAssembly().Name(), "std");
    // The const qualifier is dropped, so both spellings share one record and may be compared by
    // address.
    EXPECT_EQ(&TypeOf<const Dog>(), &dog);
    EXPECT_EQ(ReflectionWrapper::GetBaseType(dog), &TypeOf<Animal>());
    // A described class without a Base call has no base type, and null marks the end of the chain.
    EXPECT_EQ(ReflectionWrapper::GetBaseType(TypeOf<Animal>()), nullptr);

    const TypeInfo& gen = TypeOf<Gen<int>>();
    EXPECT_TRUE(ReflectionWrapper::IsGenericType(gen));
    // An assertion rather than an expectation, because the lines after it dereference the pointer.
    ASSERT_NE(gen.GenericTypeDefinition(), nullptr);
    EXPECT_TRUE(gen.GenericTypeDefinition()->IsGenericTypeDefinition());
    EXPECT_EQ(gen.GenericTypeDefinition()->FullName(), "reflect_test.Gen");
    EXPECT_EQ(ReflectionWrapper::GetGenericArguments(gen), std::vector<const TypeInfo*>{&TypeOf<int>()});
}

TEST_F(ReflectionWrapperTest, DerivesFromWalksBaseClassesOnly) {
    struct Case {
        const TypeInfo* type;
        const TypeInfo* parent;
        bool expected;
    };
    // A type derives from itself, and Puppy reaches Animal in two steps through Dog. IThing does
    // not count as a parent although Dog implements it, and a null type gives false instead of
    // failing.
    const Case cases[] = {
        {&TypeOf<Dog>(), &TypeOf<Dog>(), true},     {&TypeOf<Puppy>(), &TypeOf<Animal>(), true},
        {&TypeOf<Dog>(), &TypeOf<IThing>(), false}, {&TypeOf<Animal>(), &TypeOf<Dog>(), false},
        {nullptr, &TypeOf<Dog>(), false},           {&TypeOf<Cat>(), &TypeOf<Dog>(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReflectionWrapper::DerivesFrom(c.type, *c.parent), c.expected)
            << (c.type ? c.type->Name() : "null") << " / " << c.parent->Name();
}

TEST_F(ReflectionWrapperTest, DerivedTypesIncludeTheParentAndAbstractClassesSubTypesNeither) {
    std::vector<std::string> derived;
    for (const TypeInfo* t : ReflectionWrapper::GetDerivedTypes(TypeOf<Animal>()))
        derived.push_back(t->Name());
    // The parent comes first and is listed even though Animal is abstract. GetSubTypes below
    // leaves it out.
    EXPECT_EQ(derived, (std::vector<std::string>{"Animal", "Dog", "Puppy", "Cat"}));

    // A new walk starts again from the first module.
    auto walk = ReflectionWrapper::GetDerivedTypes(TypeOf<Dog>());
    // The two are Dog itself and Puppy. Counting the same range twice shows that iterating does
    // not use it up.
    EXPECT_EQ(std::distance(walk.begin(), walk.end()), 2);
    EXPECT_EQ(std::distance(walk.begin(), walk.end()), 2);

    EXPECT_EQ(Names(SubTypeReflector::GetSubTypes<Animal>()), (std::vector<std::string>{"Dog", "Puppy", "Cat"}));
    EXPECT_EQ(Names(SubTypeReflector::GetSubTypes<Dog>()), (std::vector<std::string>{"Puppy"}));
}

// The open definition and its int instance give the same list. Gen<int> is absent from both, so an
// instance does not count as a subtype of its own definition.
TEST_F(ReflectionWrapperTest, SubTypesOfAGenericDefinitionFollowItsInstances) {
    const TypeInfo* definition = TypeOf<Gen<int>>().GenericTypeDefinition();
    EXPECT_EQ(Names(SubTypeReflector::GetSubTypes(*definition)), (std::vector<std::string>{"FromGen", "FromFromGen"}));
    EXPECT_EQ(Names(SubTypeReflector::GetSubTypes<Gen<int>>()), (std::vector<std::string>{"FromGen", "FromFromGen"}));
}

TEST_F(ReflectionWrapperTest, SubTypesRejectANonClassAndSkipPlatformModules) {
    try {
        SubTypeReflector::GetSubTypes<IThing>();
        // FAIL records the failure and returns from the test, so the catch block below sees only
        // what GetSubTypes threw.
        FAIL() << "an interface is no class";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Given type must be a class.");
        EXPECT_EQ(e.ParamName(), "typeT");
    }
    EXPECT_THROW(SubTypeReflector::GetSubTypes<int>(), ArgumentException);
    EXPECT_TRUE(SubTypeReflector::IsPlatformModule("std"));
    EXPECT_TRUE(SubTypeReflector::IsPlatformModule("engine"));
    EXPECT_FALSE(SubTypeReflector::IsPlatformModule("VARNOK"));
}

TEST_F(ReflectionWrapperTest, FieldsFollowTheBindingFlags) {
    using BF = BindingFlags;
    struct Case {
        const TypeInfo* type;
        BindingFlags flags;
        std::vector<std::string> expected;
    };
    // A lookup needs both a scope flag and an access flag: Public alone matches nothing. Protected
    // counts as NonPublic, so shared appears beside secret on Animal. For Dog its own fields come
    // first, then the inherited legs and shared; secret is dropped because it is private to
    // Animal, and count because it is static.
    const Case cases[] = {
        {&TypeOf<Animal>(), BF::Instance | BF::Public, {"legs"}},
        {&TypeOf<Animal>(), BF::Instance | BF::NonPublic, {"secret", "shared"}},
        {&TypeOf<Animal>(), BF::Static | BF::Public, {"count"}},
        {&TypeOf<Animal>(), BF::Public, {}},
        // Inherited: not private, statics only when flattened.
        {&TypeOf<Dog>(), BF::Instance | BF::Public | BF::NonPublic, {"name", "tricks", "legs", "shared"}},
        {&TypeOf<Dog>(), BF::Instance | BF::Public | BF::DeclaredOnly, {"name"}},
        {&TypeOf<Dog>(), BF::Static | BF::Public, {}},
        {&TypeOf<Dog>(), BF::Static | BF::Public | BF::FlattenHierarchy, {"count"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const FieldInfo* f : ReflectionWrapper::GetFields(*c.type, c.flags))
            names.push_back(f->Name());
        EXPECT_EQ(names, c.expected) << c.type->Name() << " flags " << static_cast<uint32_t>(c.flags);
    }
}

// Unlike GetFields, this search also returns the private fields of base classes, so secret is
// present when asked from Puppy. legs can be seen from all three classes but must be listed once,
// at the level that declares it.
TEST_F(ReflectionWrapperTest, FieldsForTreeListBaseFieldsFirstAndEachOnce) {
    std::vector<std::string> names;
    std::vector<const FieldInfo*> handles;
    for (const FieldInfo* f : ReflectionWrapper::GetFieldsForTree(
             TypeOf<Puppy>(), BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic)) {
        names.push_back(f->Name());
        // The handle points at the underlying record. Names alone could not show whether the
        // derived view refers to the base's field or to a copy.
        handles.push_back(f->Handle());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"legs", "secret", "shared", "name", "tricks"}));
    // The field seen from the derived class is the base's own record.
    EXPECT_EQ(handles[0], TypeOf<Animal>().DeclaredFields()[0].get());
}

TEST_F(ReflectionWrapperTest, MethodsAndConstructorsFollowTheBindingFlags) {
    using BF = BindingFlags;
    const MethodInfo* speak = ReflectionWrapper::GetMethod(TypeOf<Puppy>(), "speak", BF::Instance | BF::Public);
    EXPECT_EQ(speak, nullptr) << "names compare exactly unless IgnoreCase";
    speak = ReflectionWrapper::GetMethod(TypeOf<Puppy>(), "speak", BF::Instance | BF::Public | BF::IgnoreCase);
    ASSERT_NE(speak, nullptr);
    // Animal and Dog both describe Speak; the search from Puppy stops at the nearer one.
    EXPECT_EQ(speak->DeclaringType(), &TypeOf<Dog>());
    // Fetch is private to Dog, so it is hidden from Puppy but found on Dog itself. Create is
    // static and declared on Animal, so from Dog it needs FlattenHierarchy, just as static fields
    // do.
    EXPECT_EQ(ReflectionWrapper::GetMethod(TypeOf<Puppy>(), "Fetch", BF::Instance | BF::NonPublic), nullptr);
    EXPECT_NE(ReflectionWrapper::GetMethod(TypeOf<Dog>(), "Fetch", BF::Instance | BF::NonPublic), nullptr);
    EXPECT_EQ(ReflectionWrapper::GetMethod(TypeOf<Dog>(), "Create", BF::Static | BF::Public), nullptr);
    EXPECT_NE(ReflectionWrapper::GetMethod(TypeOf<Dog>(), "Create", BF::Static | BF::Public | BF::FlattenHierarchy),
              nullptr);

    // Constructors obey the same flags: with both accesses there are two, with NonPublic only the
    // one taking an int, and without Instance none.
    EXPECT_EQ(ReflectionWrapper::GetConstructors(TypeOf<Dog>(), BF::Instance | BF::Public | BF::NonPublic).size(), 2u);
    EXPECT_EQ(ReflectionWrapper::GetConstructors(TypeOf<Dog>(), BF::Instance | BF::NonPublic).size(), 1u);
    EXPECT_TRUE(ReflectionWrapper::GetConstructors(TypeOf<Dog>(), BF::Public).empty());
    // Without flags the lookup considers public constructors only. No argument list means the
    // parameterless one.
    EXPECT_NE(ReflectionWrapper::GetConstructor(TypeOf<Dog>()), nullptr);
    EXPECT_EQ(ReflectionWrapper::GetConstructor(TypeOf<Dog>(), {&TypeOf<int>()}), nullptr) << "that one is private";
}

TEST_F(ReflectionWrapperTest, AttributesAreInheritedAndTheNearestDeclarationWins) {
    // Neither Puppy nor Dog carries a Marker, so the value comes from Animal, two levels up.
    EXPECT_EQ(ReflectionWrapper::GetCustomAttribute<Marker>(TypeOf<Puppy>())->value, 10);
    EXPECT_NE(ReflectionWrapper::GetCustomAttribute<Other>(TypeOf<Puppy>()), nullptr);
    EXPECT_EQ(ReflectionWrapper::GetCustomAttribute<Other>(TypeOf<Dog>()), nullptr);
    // Without inheritance only Other is counted; with it, Animal's Marker(10) makes two.
    EXPECT_EQ(ReflectionWrapper::GetCustomAttributes(TypeOf<Puppy>(), false).size(), 1u);
    EXPECT_EQ(ReflectionWrapper::GetCustomAttributes(TypeOf<Puppy>(), true).size(), 2u);
    EXPECT_FALSE(ReflectionWrapper::HasCustomAttributes(TypeOf<Dog>(), false));
    EXPECT_TRUE(ReflectionWrapper::HasCustomAttributes(TypeOf<Dog>(), true));
    // A derived attribute type counts, so two on one class are ambiguous.
    EXPECT_THROW(ReflectionWrapper::GetCustomAttribute<Marker>(TypeOf<Cat>()), std::runtime_error);
    // Asking for the narrower type leaves a single match, so the same class is no longer
    // ambiguous.
    EXPECT_EQ(ReflectionWrapper::GetCustomAttribute<SpecialMarker>(TypeOf<Cat>())->value, 20);

    const MethodInfo* speak =
        ReflectionWrapper::GetMethod(TypeOf<Dog>(), "Speak", BindingFlags::Instance | BindingFlags::Public);
    ASSERT_NE(speak, nullptr);
    // Dog's own record of Speak is empty. The marker with value 1 is reached through the method it
    // overrides in Animal, and only when inheritance is asked for; the typed lookup inherits by
    // default.
    EXPECT_TRUE(speak->Attributes().empty());
    EXPECT_EQ(ReflectionWrapper::GetCustomAttributes(*speak, true).size(), 1u);
    EXPECT_EQ(ReflectionWrapper::GetCustomAttribute<Marker>(*speak)->value, 1);
    EXPECT_FALSE(ReflectionWrapper::HasCustomAttributes(*speak, false));
}

TEST_F(ReflectionWrapperTest, InterfacesAreFoundByNameOrGenericDefinition) {
    // Puppy names no interface itself, so the match is inherited from Dog.
    EXPECT_EQ(ReflectionWrapper::GetInterface(TypeOf<Puppy>(), TypeOf<IThing>()), &TypeOf<IThing>());
    EXPECT_EQ(ReflectionWrapper::GetInterface(TypeOf<Cat>(), TypeOf<IThing>()), nullptr);
    const TypeInfo& closed = TypeOf<IHandler<int>>();
    try {
        ReflectionWrapper::GetInterface(TypeOf<Handler>(), closed);
        FAIL() << "a closed generic interface is refused";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Closed generic interface types are not supported by GetInterface.");
    }
    // For a generic interface the caller passes the open definition and gets back the closed type
    // that the class implements, here IHandler<int>.
    EXPECT_EQ(ReflectionWrapper::GetInterface(TypeOf<Handler>(), *closed.GenericTypeDefinition()), &closed);
}

TEST_F(ReflectionWrapperTest, UninitializedObjectsAreZeroedWhereNoConstructorWouldRun) {
    // The result is a type-erased shared pointer. The cast shares its ownership, so the object is
    // still released in the way the wrapper set up.
    auto plain = std::static_pointer_cast<Plain>(ReflectionWrapper::GetUninitializedObject(TypeOf<Plain>()));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->a, 0);
    EXPECT_EQ(plain->b, 0.0f);
    EXPECT_THROW(ReflectionWrapper::GetUninitializedObject(TypeOf<WithCtor>()), ArgumentException);
}

TEST_F(ReflectionWrapperTest, ModulesListTheirClassesInDescriptionOrder) {
    std::vector<std::string> names = Names(ReflectionWrapper::GetTypes(TypeOf<Dog>().GetAssembly()));
    // Compares relative order only, because the module may hold further classes besides those
    // named here.
    auto position = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_LT(position("Animal"), position("Dog"));
    EXPECT_LT(position("Dog"), position("Puppy"));
    auto assemblies = TypeRegistry::GetAssemblies();
    EXPECT_NE(std::find(assemblies.begin(), assemblies.end(), &TypeOf<Dog>().GetAssembly()), assemblies.end());
}

TEST_F(ReflectionWrapperTest, InstanceTestsFollowTheDescribedTypesOrTheExactType) {
    struct Case {
        const TypeInfo* type;
        const std::type_info* dynamicType;
        bool expected;
    };
    // A described type matches through its bases and interfaces, so a Puppy is an Animal and an
    // IThing. Plain has no description and matches only its exact type.
    const Case cases[] = {
        {&TypeOf<Animal>(), &typeid(Puppy), true},    {&TypeOf<IThing>(), &typeid(Puppy), true},
        {&TypeOf<Dog>(), &typeid(Cat), false},        {&TypeOf<Plain>(), &typeid(Plain), true},
        {&TypeOf<Plain>(), &typeid(WithCtor), false}, {&TypeOf<Dog>(), &typeid(Record), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReflectionWrapper::IsInstanceOfType(*c.type, *c.dynamicType), c.expected)
            << c.type->Name() << " / " << c.dynamicType->name();
    EXPECT_EQ(TypeRegistry::Find(typeid(Dog)), &TypeOf<Dog>());
    // Find only looks up: a type that nobody registered gives null instead of a new record.
    EXPECT_EQ(TypeRegistry::Find(typeid(std::vector<double>)), nullptr);
}

TEST(ToStringObjectTest, WritesMembersInOrderAndEmptyOnesInRed) {
    // The braces matter: with Record() this line would declare a function instead of an object.
    ToStringObject oneLine(Record{});
    oneLine.AddMember("a", 1);
    oneLine.AddMember("b", std::string());
    EXPECT_EQ(oneLine.ToString(), "[Record (a=1, <color=red>b=</color>)]");

    ToStringObject multi(TypeOf<Record>(), false);
    multi.AddMember("list", std::vector<int>{1, 2, 3});
    multi.AddMember("empty", std::vector<int>{});
    multi.AddMember("name", "x");
    // In the multi-line form each member but the last ends with a comma and a blank before the
    // line break, and the text itself ends with a line break. An empty list turns red just like an
    // empty string.
    EXPECT_EQ(multi.ToString(), "[Record...\n(\nlist=1,2,3, \n<color=red>empty=</color>, \nname=x\n)]\n");

    ToStringObject none(Record{});
    EXPECT_EQ(none.ToString(), "[Record ()]");

    // The header names the object's own class, also when it is handed over as its base.
    const Puppy puppy;
    const Animal& animal = puppy;
    EXPECT_EQ(ToStringObject(animal).ToString(), "[Puppy ()]");
    // The empty braces are needed, since a and b have no initialisers and a const object could not
    // be left without values.
    const Plain plain{};
    EXPECT_EQ(ToStringObject(plain).ToString(), "[Plain ()]");
    // A member name may be used once per object, whatever the type of the second value.
    EXPECT_THROW(multi.AddMember("name", 2), std::invalid_argument);
}

} // namespace
