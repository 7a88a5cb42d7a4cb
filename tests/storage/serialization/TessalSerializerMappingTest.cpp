#include <gtest/gtest.h>

#include "storage/Exceptions.h"
#include "storage/json/text/TessalJson.h"
#include "storage/serialization/JsonSerializerExtensions.h"
#include "storage/serialization/SerializationExceptions.h"
#include "storage/serialization/TessalSerializer.h"
#include "storage/serialization/TestRecords.h"

using namespace Tessal::Common::Serialization;
using namespace Tessal::Common::Utility;
using storage::TypeOf;

namespace mappingtest {

struct Score {
    int32_t score = 0;
};
BOOST_DESCRIBE_STRUCT(Score, (), (score))

struct INamed {
    virtual ~INamed() = default;
    virtual std::string Name() const = 0;
};
BOOST_DESCRIBE_STRUCT(INamed, (), (Name))

struct BaseRecord {
    int32_t field = 0;
    int32_t Level() const { return level; }
    void SetLevel(int32_t v) { level = v; }
    int32_t level = 0;
};
BOOST_DESCRIBE_STRUCT(BaseRecord, (), (field, Level, SetLevel))

struct DerivedRecord : BaseRecord, INamed {
    std::string Name() const override { return name; }
    void SetName(std::string v) { name = std::move(v); }
    std::string name;
};
BOOST_DESCRIBE_STRUCT(DerivedRecord, (BaseRecord, INamed), (Name, SetName))

struct Holder {
    std::shared_ptr<INamed> named;
    std::shared_ptr<BaseRecord> base;
};
BOOST_DESCRIBE_STRUCT(Holder, (), (named, base))

} // namespace mappingtest

using namespace mappingtest;

namespace {

TessalSerializer With(std::shared_ptr<TessalSerializerMapping> mapping) {
    TessalSerializer s;
    s.indent = false;
    s.mapping = std::move(mapping);
    return s;
}

} // namespace

TEST(TessalSerializerMapping, AcceptedKeysAndTheWrittenKey) {
    auto reading = std::make_shared<TessalSerializerMapping>();
    reading->Map<Score>(&Score::score, "s");
    TessalSerializer s = With(reading);
    EXPECT_EQ(JsonSerializerExtensions::ToJson(s, Score{3}), "{\"score\":3}");
    EXPECT_EQ(JsonSerializerExtensions::FromJson<Score>(s, "{\"s\":1}").score, 1);
    EXPECT_EQ(JsonSerializerExtensions::FromJson<Score>(s, "{\"score\":2}").score, 2);
    EXPECT_EQ(JsonSerializerExtensions::FromJson<Score>(s, "{\"score\":2,\"s\":1}").score, 1) << "the mapped key wins";

    auto writing = std::make_shared<TessalSerializerMapping>();
    writing->Map(&TypeOf<Score>(), "score", "s", true).Map(&TypeOf<Score>(), "score", "s2");
    TessalSerializer w = With(writing);
    EXPECT_EQ(JsonSerializerExtensions::ToJson(w, Score{3}), "{\"s\":3}");
    EXPECT_EQ(JsonSerializerExtensions::FromJson<Score>(w, "{\"s2\":5,\"s\":4}").score, 4) << "s is tried first";
    EXPECT_EQ(JsonSerializerExtensions::FromJson<Score>(w, "{\"s2\":5}").score, 5);

    EXPECT_THROW(writing->Map(&TypeOf<Score>(), "score", "s3", true), ArgumentException);
    EXPECT_EQ(JsonSerializerExtensions::FromJson<Score>(w, "{\"s3\":6}").score, 6)
        << "a refused written key is still accepted on reading";
}

TEST(TessalSerializerMapping, BaseRenamesApplyToPropertiesNotFields) {
    auto mapping = std::make_shared<TessalSerializerMapping>();
    mapping->Map(&TypeOf<BaseRecord>(), "Level", "lvl", true)
        .Map(&TypeOf<BaseRecord>(), "field", "f", true)
        .Map(&TypeOf<INamed>(), "Name", "n", true);
    TessalSerializer s = With(mapping);
    DerivedRecord d;
    d.field = 1;
    d.SetLevel(2);
    d.SetName("x");
    EXPECT_EQ(JsonSerializerExtensions::ToJson(s, d), "{\"field\":1,\"n\":\"x\",\"lvl\":2}");
    DerivedRecord back =
        JsonSerializerExtensions::FromJson<DerivedRecord>(s, "{\"f\":7,\"field\":1,\"n\":\"y\",\"lvl\":3}");
    EXPECT_EQ(back.field, 1) << "a field rename is registered for the record's own type";
    EXPECT_EQ(back.Level(), 3);
    EXPECT_EQ(back.Name(), "y");
    BaseRecord base;
    base.field = 4;
    EXPECT_EQ(JsonSerializerExtensions::ToJson(s, base), "{\"f\":4,\"lvl\":0}");
}

TEST(TessalSerializerMapping, BindingsAndRegistrationErrors) {
    auto mapping = std::make_shared<TessalSerializerMapping>();
    mapping->Map<INamed>().To<DerivedRecord>();
    TessalSerializer s = With(mapping);
    Holder h = JsonSerializerExtensions::FromJson<Holder>(s, "{\"named\":{\"Name\":\"q\"}}");
    ASSERT_TRUE(h.named);
    EXPECT_EQ(h.named->Name(), "q");
    EXPECT_EQ(mapping->GetConcreteType(&TypeOf<BaseRecord>()), &TypeOf<BaseRecord>());

    TessalSerializer plain;
    try {
        JsonSerializerExtensions::FromJson<Holder>(plain, "{\"named\":{}}");
        FAIL();
    } catch (const ConversionException& e) {
        EXPECT_EQ(e.InnermostMessage(), "No suitable constructor for mappingtest::INamed");
    }

    struct Case {
        std::function<void()> call;
        const char* message;
        const char* param;
    };
    TessalSerializerMapping m;
    const Case cases[] = {
        {[&] { m.Map(&TypeOf<Score>(), "", "x"); }, "Value cannot be null or empty.", "memberName"},
        {[&] { m.Map(&TypeOf<Score>(), "score", ""); }, "Value cannot be null or empty.", "serializedPropertyName"},
        {[&] { m.Map(&TypeOf<Score>(), "points", "x"); },
         "Value does not match a public instance field or property in type.", "memberName"},
        {[&] { m.Map(nullptr, "score", "x"); }, "Value cannot be null.", "containingType"},
        {[&] { m.Map<Score>(&DerivedRecord::field, "x"); }, "Parameter must be a member expression",
         "memberExpression"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.message;
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
    try {
        m.Map<INamed>().To<Score>();
        FAIL();
    } catch (const InvalidCastException& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a mappingtest::Score to a mappingtest::INamed");
    }
    m.Map<BaseRecord>().To<DerivedRecord>();
    EXPECT_THROW(m.Map<BaseRecord>().To<BaseRecord>(), ArgumentException) << "one binding per abstract type";
    m.Map<DerivedRecord>(&DerivedRecord::field, "inherited member");
}
