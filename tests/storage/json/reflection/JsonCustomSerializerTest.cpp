#include "storage/json/JsonApi.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/tree/JsonList.h"

#include "storage/FieldAttributes.h"

#include <gtest/gtest.h>

using namespace VARNOK::Components::Json;

namespace custom_test {

struct Shape {
    virtual ~Shape() = default;
    int32_t sides = 0;
};
BOOST_DESCRIBE_STRUCT(Shape, (), (sides))

struct Square : Shape {
    int32_t size = 0;
};
BOOST_DESCRIBE_STRUCT(Square, (Shape), (size))

struct Drawing {
    std::shared_ptr<Shape> shape;
    std::shared_ptr<Square> square;
    std::vector<int32_t> numbers;
};
BOOST_DESCRIBE_STRUCT(Drawing, (), (shape, square, numbers))

struct Tag {
    std::string name;
};
BOOST_DESCRIBE_STRUCT(Tag, (), (name))
STORAGE_FIELD_ATTRIBUTES(Tag, storage::Field("name").JsonKey())

struct Tagged {
    std::vector<std::shared_ptr<Tag>> tags;
    std::shared_ptr<Tag> main;
};
BOOST_DESCRIBE_STRUCT(Tagged, (), (tags, main))
STORAGE_FIELD_ATTRIBUTES(Tagged, storage::Field("main").SerializeKeyOnly())

// Writes any shape as {"custom": <sides>}.
struct ShapeWriter : JsonCustomSerializer {
    JsonDictPtr Serialize(const JsonTypedObject& obj, JsonContext&) override {
        auto dict = std::make_shared<JsonDict>();
        dict->Set("custom", static_cast<const Shape*>(obj.object.get())->sides);
        return dict;
    }
};

// Reads and writes a list of numbers as one text.
struct NumbersAsText : JsonCustomSerializer {
    JsonListPtr SerializeList(const JsonTypedObject& obj, JsonContext&) override {
        std::string text;
        for (int32_t n : obj.As<std::vector<int32_t>>())
            text += std::to_string(n) + ";";
        auto list = std::make_shared<JsonList>();
        list->push_back(text);
        return list;
    }
    JsonTypedObject DeserializeList(const JsonListPtr& json, JsonContext&) override {
        std::vector<int32_t> numbers;
        if (json) numbers.push_back(static_cast<int32_t>(json->size()) * 100);
        return JsonTypedObject::Of(numbers);
    }
};

} // namespace custom_test

using namespace custom_test;

namespace {
std::string Compact(const Drawing& drawing, JsonContext& context) {
    context.RemoveWhitespace = true;
    return JsonApi::Serialize(drawing, &context).value_or("<no JSON form>");
}
} // namespace

TEST(JsonCustomSerializer, MatchesTheExactTypeOnly) {
    Drawing drawing;
    drawing.shape = std::make_shared<Shape>();
    drawing.shape->sides = 3;
    auto square = std::make_shared<Square>();
    square->sides = 4;
    square->size = 2;
    drawing.square = square;

    JsonContext context;
    context.CustomSerializers.AddSerializer<Shape>(std::make_shared<ShapeWriter>());
    // Not for the field declared as the derived class.
    EXPECT_EQ(Compact(drawing, context), R"({"shape":{"custom":3},"square":{"sides":4,"size":2},"numbers":[]})");

    // A base-typed field holding the derived object: the run-time class decides.
    JsonContext derived;
    derived.CustomSerializers.AddSerializer<Square>(std::make_shared<ShapeWriter>());
    drawing.shape = square;
    drawing.square = nullptr;
    EXPECT_EQ(Compact(drawing, derived), R"({"shape":{"custom":4},"square":null,"numbers":[]})");
    drawing.shape = std::make_shared<Shape>();
    EXPECT_EQ(Compact(drawing, derived), R"({"shape":{"sides":0},"square":null,"numbers":[]})");
}

TEST(JsonCustomSerializer, UnprovidedOperationsRaise) {
    JsonContext context;
    context.CustomSerializers.AddSerializer<Shape>(std::make_shared<ShapeWriter>());
    EXPECT_THROW(JsonApi::Deserialize<Drawing>(R"({"shape":{"sides":1}})", &context), NotImplementedException);
    EXPECT_THROW(context.CustomSerializers.Serialize(storage::TypeOf<Square>(), {}, context), KeyNotFoundException);
}

TEST(JsonCustomSerializer, ListsGoThroughTheListOperations) {
    JsonContext context;
    context.CustomSerializers.AddSerializer<std::vector<int32_t>>(std::make_shared<NumbersAsText>());
    Drawing drawing;
    drawing.numbers = {1, 2};
    EXPECT_EQ(Compact(drawing, context), R"({"shape":null,"square":null,"numbers":["1;2;"]})");
    Drawing read = JsonApi::Deserialize<Drawing>(R"({"numbers":[7,8,9]})", &context);
    EXPECT_EQ(read.numbers, std::vector<int32_t>{300});
    // A value that is no array reaches the serializer as none.
    read = JsonApi::Deserialize<Drawing>(R"({"numbers":5})", &context);
    EXPECT_TRUE(read.numbers.empty());
}

TEST(JsonCustomSerializer, KeyOnlyFieldsIgnoreTheSerializer) {
    struct TagWriter : JsonCustomSerializer {
        JsonDictPtr Serialize(const JsonTypedObject&, JsonContext&) override {
            auto dict = std::make_shared<JsonDict>();
            dict->Set("tag", true);
            return dict;
        }
    };
    Tagged tagged;
    auto tag = std::make_shared<Tag>();
    tag->name = "t";
    tagged.tags = {tag};
    tagged.main = tag;
    JsonContext context;
    context.RemoveWhitespace = true;
    context.TolerateBlindReferencesOnSerialize = true;
    context.CustomSerializers.AddSerializer<Tag>(std::make_shared<TagWriter>());
    EXPECT_EQ(JsonApi::Serialize(tagged, &context), R"({"tags":[{"tag":true}],"main":"t"})");
}

TEST(JsonCustomSerializer, DuplicateCopiesThePairs) {
    JsonCustomSerializerCollection collection;
    collection.AddSerializer<Shape>(std::make_shared<ShapeWriter>());
    collection.AddSerializer<Square>(std::make_shared<ShapeWriter>());
    collection.AddSerializer<Square>(std::make_shared<ShapeWriter>());
    EXPECT_EQ(collection.CustomSerializerCount(), 2u);
    JsonCustomSerializerCollection copy = collection.Duplicate();
    copy.AddSerializer<Tag>(std::make_shared<ShapeWriter>());
    EXPECT_EQ(copy.CustomSerializerCount(), 3u);
    EXPECT_EQ(collection.CustomSerializerCount(), 2u);
    EXPECT_TRUE(copy.HasSerializer(storage::TypeOf<Shape>()));
    EXPECT_FALSE(collection.HasSerializer(storage::TypeOf<Tag>()));
}
