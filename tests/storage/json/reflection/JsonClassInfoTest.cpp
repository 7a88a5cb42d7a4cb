#include "storage/json/reflection/JsonClassInfo.h"
#include "storage/json/JsonApi.h"
#include "storage/json/JsonExceptions.h"

#include "storage/FieldAttributes.h"

#include <gtest/gtest.h>

#include <thread>

using namespace VARNOK::Components::Json;

namespace classinfo_test {

class Mixed {
public:
    int32_t pub = 1;
    int32_t skipped = 2;
    std::string renamed;

private:
    std::string marked = "m";
    int32_t secret = 3;
    std::string privateKey = "k";
    JsonContext* context = nullptr;

public:
    JsonContext* Context() const { return context; }
    BOOST_DESCRIBE_CLASS(Mixed, (), (pub, skipped, renamed), (), (marked, secret, privateKey, context))
};
STORAGE_FIELD_ATTRIBUTES(Mixed, storage::Field("skipped").NonSerialized(), storage::Field("marked").SerializeField(),
                         storage::Field("privateKey").JsonKey(), storage::Field("renamed").SerializedAs("r"))

struct Root {
    int32_t rootField = 0;
};
BOOST_DESCRIBE_STRUCT(Root, (), (rootField))

struct Middle : Root {
    int32_t middleField = 0;
};
BOOST_DESCRIBE_STRUCT(Middle, (Root), (middleField))

struct Leaf : Middle {
    int32_t leafField = 0;
};
BOOST_DESCRIBE_STRUCT(Leaf, (Middle), (leafField))

struct Abstract {
    virtual ~Abstract() = default;
    virtual void Run() = 0;
    int32_t x = 0;
};
BOOST_DESCRIBE_STRUCT(Abstract, (), (x))

struct NoDefault {
    explicit NoDefault(int32_t v) : value(v) {}
    int32_t value;
};
BOOST_DESCRIBE_STRUCT(NoDefault, (), (value))

struct Keyed {
    std::optional<std::string> id;
    std::string name;
};
BOOST_DESCRIBE_STRUCT(Keyed, (), (id, name))
STORAGE_FIELD_ATTRIBUTES(Keyed, storage::Field("id").JsonKey())

struct Other {
    int32_t z = 0;
};
BOOST_DESCRIBE_STRUCT(Other, (), (z))

struct Counters {
    int32_t instance = 1;
    static int32_t shared;
};
int32_t Counters::shared = 7;
BOOST_DESCRIBE_STRUCT(Counters, (), (instance, shared))

struct HasAbstract {
    std::shared_ptr<Abstract> thing;
};
BOOST_DESCRIBE_STRUCT(HasAbstract, (), (thing))

} // namespace classinfo_test

using namespace classinfo_test;

namespace {
std::vector<std::string> Names(const std::vector<JsonFieldInfo>& fields) {
    std::vector<std::string> names;
    for (const auto& field : fields)
        names.push_back(field.SerializedName);
    return names;
}
} // namespace

TEST(JsonClassInfo, ChoosesFieldsByVisibilityAndMarkers) {
    auto info = JsonClassInfo::GetJsonTypeReflection<Mixed>();
    // Public without attributes, renamed, and a private one with the marker; not the
    // excluded public one, not the private ones without it.
    EXPECT_EQ(Names(info->CachedSerializedFields), (std::vector<std::string>{"pub", "r", "marked"}));
    // A private key field without the marker is not mapped and so no key field.
    EXPECT_FALSE(info->TypeHasKey());
    EXPECT_TRUE(info->HasContextField());
    EXPECT_EQ(JsonClassInfo::GetSerializedName(info->CachedSerializedFields[1].Field), "r");
    EXPECT_EQ(JsonClassInfo::GetSerializedName(nullptr), std::nullopt);

    JsonContext context;
    context.RemoveWhitespace = true;
    EXPECT_EQ(JsonApi::Serialize(Mixed{}, &context), R"({"pub":1,"r":"","marked":"m"})");
}

TEST(JsonClassInfo, BaseFieldsComeFirst) {
    auto info = JsonClassInfo::GetJsonTypeReflection<Leaf>();
    EXPECT_EQ(Names(info->CachedSerializedFields), (std::vector<std::string>{"rootField", "middleField", "leafField"}));
    Leaf leaf = JsonApi::Deserialize<Leaf>(R"({"rootField":1,"middleField":2,"leafField":3})");
    EXPECT_EQ(leaf.rootField + leaf.middleField * 10 + leaf.leafField * 100, 321);
}

TEST(JsonClassInfo, ConstructsObjectsWithTheirContext) {
    JsonContext context;
    auto mixed = std::static_pointer_cast<Mixed>(JsonClassInfo::GetJsonTypeReflection<Mixed>()->Construct(&context));
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->Context(), &context);
    EXPECT_EQ(mixed->pub, 1);
    Mixed read = JsonApi::Deserialize<Mixed>(R"({"pub":5})", &context);
    EXPECT_EQ(read.Context(), &context);

    EXPECT_EQ(JsonClassInfo::GetJsonTypeReflection<Abstract>()->Construct(&context), nullptr);
    // A shared field of an abstract class reads as none.
    HasAbstract holder = JsonApi::Deserialize<HasAbstract>(R"({"thing":{"x":1}})");
    EXPECT_EQ(holder.thing, nullptr);
    // C++ cannot make an object without running a constructor: that is an error.
    EXPECT_THROW(JsonClassInfo::GetJsonTypeReflection<NoDefault>()->Construct(&context), JsonReflectionException);
}

TEST(JsonClassInfo, KeysOfObjects) {
    auto info = JsonClassInfo::GetJsonTypeReflection<Keyed>();
    ASSERT_TRUE(info->TypeHasKey());
    Keyed keyed;
    EXPECT_EQ(info->GetKey(&keyed, storage::TypeOf<Keyed>()), std::nullopt);
    keyed.id = "k1";
    EXPECT_EQ(info->GetKey(&keyed, storage::TypeOf<Keyed>()), "k1");
    EXPECT_EQ(info->GetKey(nullptr, storage::TypeOf<Keyed>()), std::nullopt);
    Other other;
    try {
        info->GetKey(&other, storage::TypeOf<Other>());
        ADD_FAILURE();
    } catch (const JsonReflectionException& e) {
        EXPECT_EQ(std::string(e.what()), "Object must be descendant of the type associated with the JsonClassInfo "
                                         "instance. (" +
                                             storage::TypeOf<Keyed>().fullName + ")");
    }
}

TEST(JsonClassInfo, DescriptionsAreCachedPerThread) {
    JsonClassInfo::DiscardClassInfoCache();
    EXPECT_FALSE(JsonClassInfo::IsClassInfoCached(&storage::TypeOf<Root>()));
    auto first = JsonClassInfo::GetJsonTypeReflection<Root>();
    EXPECT_EQ(JsonClassInfo::GetJsonTypeReflection<Root>(), first);
    EXPECT_TRUE(JsonClassInfo::IsClassInfoCached(&storage::TypeOf<Root>()));
    EXPECT_NE(JsonClassInfo::GetNonCachedTypeReflection(&storage::TypeOf<Root>()), first);
    EXPECT_EQ(JsonClassInfo::GetJsonTypeReflection(nullptr), nullptr);

    std::shared_ptr<const JsonClassInfo> other;
    bool cachedThere = true;
    std::thread worker([&] {
        cachedThere = JsonClassInfo::IsClassInfoCached(&storage::TypeOf<Root>());
        other = JsonClassInfo::GetJsonTypeReflection<Root>();
    });
    worker.join();
    EXPECT_FALSE(cachedThere);
    EXPECT_NE(other, first);
    EXPECT_EQ(Names(other->CachedSerializedFields), Names(first->CachedSerializedFields));

    JsonClassInfo::DiscardClassInfoCache();
    EXPECT_NE(JsonClassInfo::GetJsonTypeReflection<Root>(), first);
}

TEST(JsonClassInfo, PreparingWarmsNestedTypes) {
    JsonClassInfo::DiscardClassInfoCache();
    JsonApi::PrepareReflectionForSerialization({&storage::TypeOf<HasAbstract>()});
    EXPECT_TRUE(JsonClassInfo::IsClassInfoCached(&storage::TypeOf<HasAbstract>()));
    EXPECT_TRUE(JsonClassInfo::IsClassInfoCached(&storage::TypeOf<Abstract>()));
    EXPECT_TRUE(JsonClassInfo::IsClassInfoCached(&storage::TypeOf<int32_t>()));
}

TEST(JsonClassInfo, StaticFieldsOnlyWhenAsked) {
    JsonContext context;
    context.RemoveWhitespace = true;
    EXPECT_EQ(JsonApi::Serialize(Counters{}, &context), R"({"instance":1})");
    context.IncludeStatics = true;
    EXPECT_EQ(JsonApi::Serialize(Counters{}, &context), R"({"instance":1,"shared":7})");
    JsonApi::Deserialize<Counters>(R"({"shared":9})", &context);
    EXPECT_EQ(Counters::shared, 9);
    JsonApi::Deserialize<Counters>(R"({"shared":11})");
    EXPECT_EQ(Counters::shared, 9);
    Counters::shared = 7;
}
