#include "storage/json/JsonApi.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/reflection/ISerializationCallbackReceiver.h"

#include "engine/loop/Debug.h"
#include "storage/FieldAttributes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace VARNOK::Components::Json;

namespace context_test {

struct Item {
    std::string id;
    int32_t value = 0;
};
BOOST_DESCRIBE_STRUCT(Item, (), (id, value))
STORAGE_FIELD_ATTRIBUTES(Item, storage::Field("id").JsonKey())

// The key-only fields come before the items they name.
struct Holder {
    std::shared_ptr<Item> favourite;
    std::vector<std::shared_ptr<Item>> picks;
    std::vector<std::shared_ptr<Item>> items;
};
BOOST_DESCRIBE_STRUCT(Holder, (), (favourite, picks, items))
STORAGE_FIELD_ATTRIBUTES(Holder, storage::Field("favourite").SerializeKeyOnly(),
                         storage::Field("picks").SerializeKeyOnly())

struct ByValue {
    int32_t count = 5;
};
BOOST_DESCRIBE_STRUCT(ByValue, (), (count))
STORAGE_FIELD_ATTRIBUTES(ByValue, storage::Field("count").SerializeKeyOnly())

// Sees, when it is called, whether its reference was already resolved.
struct Finisher : ISerializationCallbackReceiver {
    std::shared_ptr<Item> ref;
    std::vector<std::shared_ptr<Item>> items;
    int calls = 0;
    bool refSeen = false;
    void OnAfterDeserialize() override {
        ++calls;
        refSeen = ref != nullptr;
    }
};
BOOST_DESCRIBE_STRUCT(Finisher, (ISerializationCallbackReceiver), (ref, items))
STORAGE_FIELD_ATTRIBUTES(Finisher, storage::Field("ref").SerializeKeyOnly())

struct Book {
    std::map<std::string, Finisher> chapters;
    std::vector<Finisher> notes;
};
BOOST_DESCRIBE_STRUCT(Book, (), (chapters, notes))

// Ordered by its name only, so that what is filled after reading does not move it in a set.
struct Chapter : ISerializationCallbackReceiver {
    std::string name;
    std::shared_ptr<Item> ref;
    int calls = 0;
    void OnAfterDeserialize() override { ++calls; }
    bool operator<(const Chapter& other) const { return name < other.name; }
};
BOOST_DESCRIBE_STRUCT(Chapter, (ISerializationCallbackReceiver), (name, ref))
STORAGE_FIELD_ATTRIBUTES(Chapter, storage::Field("ref").SerializeKeyOnly())

struct Shelf {
    std::set<Chapter> chapters;
    std::map<int32_t, Finisher> byNumber;
    std::vector<std::shared_ptr<Item>> items;
};
BOOST_DESCRIBE_STRUCT(Shelf, (), (chapters, byNumber, items))

// Read by a custom serializer that reads the holder inside it.
struct Wrapper {
    std::shared_ptr<Holder> holder;
};
BOOST_DESCRIBE_STRUCT(Wrapper, (), (holder))

struct Envelope {
    std::shared_ptr<Wrapper> inner;
};
BOOST_DESCRIBE_STRUCT(Envelope, (), (inner))

} // namespace context_test

using namespace context_test;

namespace {

std::string Message(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no error>";
}

std::shared_ptr<Item> MakeItem(std::string id, int32_t value) {
    auto item = std::make_shared<Item>();
    item->id = std::move(id);
    item->value = value;
    return item;
}

} // namespace

TEST(JsonContext, BatchesRefuseMisuse) {
    struct Case {
        std::function<void(JsonContext&)> action;
        const char* message;
    };
    const Case cases[] = {
        {[](JsonContext& c) {
             c.BeginDeserialize();
             c.BeginSerialize();
         },
         "Call to BeginSerialize() while already doing a Deserialization Batch Job."},
        {[](JsonContext& c) {
             c.BeginSerialize();
             c.BeginDeserialize();
         },
         "Call to BeginDeserialize() while already doing a Serialization Batch Job."},
        {[](JsonContext& c) { c.EndDeserialize(); },
         "Call to EndDeserialize() but not doing a Deserialization Batch Job."},
        {[](JsonContext& c) { c.EndSerialize(); }, "Call to EndSerialize() but not doing a Serialization Batch Job."},
        {[](JsonContext& c) {
             for (int i = 0; i < 101; ++i)
                 c.BeginSerialize();
         },
         "Nesting depth must be less than 100"},
        {[](JsonContext& c) {
             for (int i = 0; i < 101; ++i)
                 c.BeginDeserialize();
         },
         "Nesting depth must be less than 100"},
        {[](JsonContext& c) {
             for (int i = 0; i < 100; ++i)
                 c.BeginSerialize();
             for (int i = 0; i < 100; ++i)
                 c.EndSerialize();
         },
         "<no error>"},
    };
    for (const auto& c : cases) {
        JsonContext context;
        EXPECT_EQ(Message([&] { c.action(context); }), c.message);
    }
}

TEST(JsonContext, KeyReferencesResolveAfterTheOuterBatch) {
    Holder holder = JsonApi::Deserialize<Holder>(
        R"({"favourite":"b","picks":"a, b","items":[{"id":"a","value":1},{"id":"b","value":2}]})");
    ASSERT_EQ(holder.items.size(), 2u);
    EXPECT_EQ(holder.favourite, holder.items[1]);
    ASSERT_EQ(holder.picks.size(), 2u);
    EXPECT_EQ(holder.picks[0], holder.items[0]);
    EXPECT_EQ(holder.picks[1], holder.items[1]);

    // Written back: the key alone where the field only refers.
    JsonContext context;
    context.RemoveWhitespace = true;
    EXPECT_EQ(JsonApi::Serialize(holder, &context),
              R"({"favourite":"b","picks":["a","b"],"items":[{"id":"a","value":1},{"id":"b","value":2}]})");
}

TEST(JsonContext, InnerReadsWaitForTheOuterBatch) {
    // A read inside a custom serializer leaves its references to the outer batch.
    struct Inner : JsonCustomSerializer {
        bool resolvedInside = true;
        JsonTypedObject Deserialize(const JsonDictPtr& json, JsonContext& context) override {
            auto wrapper = std::make_shared<Wrapper>();
            wrapper->holder = context.Deserialize<std::shared_ptr<Holder>>(json);
            resolvedInside = wrapper->holder->favourite != nullptr;
            return JsonTypedObject::Shared(wrapper);
        }
    };
    auto inner = std::make_shared<Inner>();
    JsonContext context;
    context.CustomSerializers.AddSerializer<Wrapper>(inner);
    Envelope envelope = JsonApi::Deserialize<Envelope>(R"({"inner":{"favourite":"x","items":[{"id":"x"}]}})", &context);
    EXPECT_FALSE(inner->resolvedInside);
    ASSERT_NE(envelope.inner, nullptr);
    const Holder& holder = *envelope.inner->holder;
    ASSERT_EQ(holder.items.size(), 1u);
    EXPECT_EQ(holder.favourite, holder.items[0]);
}

TEST(JsonContext, WrittenReferencesAreChecked) {
    Holder holder;
    holder.items = {MakeItem("a", 1)};
    holder.favourite = MakeItem("zz", 0);
    EXPECT_EQ(Message([&] { JsonApi::Serialize(holder); }),
              "Json references object Item with key zz which doesn't exist.");
    JsonContext tolerant;
    tolerant.TolerateBlindReferencesOnSerialize = true;
    tolerant.RemoveWhitespace = true;
    EXPECT_EQ(JsonApi::Serialize(holder, &tolerant), R"({"favourite":"zz","picks":[],"items":[{"id":"a","value":1}]})");

    holder.favourite = nullptr;
    holder.items.push_back(MakeItem("a", 2));
    std::string message = Message([&] { JsonApi::Serialize(holder); });
    EXPECT_EQ(message.rfind("JsonObjectStore already contains the ", 0), 0u) << message;
    EXPECT_NE(message.find("Item with key a"), std::string::npos) << message;
}

TEST(JsonContext, KnownReferencesResolveEarlyAndUnknownOnesAreNamed) {
    JsonContext context;
    auto known = MakeItem("a", 1);
    context.ObjectStore.Set<Item>("a", known);
    // Read without a batch: the references stay pending in the context.
    auto holder = std::static_pointer_cast<Holder>(Internal::JsonReflectionParser::ReflectionDeserialize(
        storage::TypeOf<Holder>(), *JsonDict::Deserialize(R"({"favourite":"a","picks":"zz"})"), context));
    EXPECT_EQ(context.PendingReferenceCount(), 2u);
    EXPECT_EQ(holder->favourite, nullptr);

    context.ResolveKnownReferences();
    EXPECT_EQ(holder->favourite, known);
    EXPECT_EQ(context.PendingReferenceCount(), 1u);
    auto unknown = context.CollectUnknownReferences();
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown.begin()->first, &storage::TypeOf<Item>());
    EXPECT_EQ(unknown.begin()->second, std::set<std::string>{"zz"});

    context.ObjectStore.Set<Item>("zz", MakeItem("zz", 2));
    context.ResolveReferences();
    ASSERT_EQ(holder->picks.size(), 1u);
    EXPECT_EQ(holder->picks[0]->value, 2);
}

TEST(JsonContext, ObjectStoreNamesWhatIsMissing) {
    JsonObjectStore store;
    EXPECT_EQ(Message([&] { store.Get<Item>("a"); }).rfind("JsonObjectStore doesn't contain any objects of type ", 0),
              0u);
    store.Set<Item>("a", MakeItem("a", 1));
    store.Set<Item>(std::nullopt, MakeItem("none", 1));
    EXPECT_TRUE(store.HasObject(storage::TypeOf<Item>(), "a"));
    EXPECT_FALSE(store.HasObject(storage::TypeOf<Item>(), "none"));
    EXPECT_EQ(store.Get<Item>("a")->value, 1);
    std::string missing = Message([&] { store.Get<Item>("b"); });
    EXPECT_EQ(missing.rfind("JsonObjectStore doesn't contain the ", 0), 0u);
    EXPECT_NE(missing.find("with key b"), std::string::npos);
    JsonObjectStore copy = store.Duplicate();
    copy.Set<Item>("b", MakeItem("b", 2));
    EXPECT_FALSE(store.HasObject(storage::TypeOf<Item>(), "b"));
    EXPECT_EQ(copy.Get<Item>("a"), store.Get<Item>("a"));
}

TEST(JsonContext, AReferenceIntoAValueFieldLogsAndGivesZero) {
    engine::ScopedLogCapture log;
    ByValue value = JsonApi::Deserialize<ByValue>(R"({"count":"a"})");
    EXPECT_EQ(value.count, 0);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Unsupported data type in Settings: int32_t"));
}

TEST(JsonContext, CallbacksRunAfterReferencesAreResolved) {
    Finisher finisher = JsonApi::Deserialize<Finisher>(R"({"ref":"k","items":[{"id":"k"}]})");
    EXPECT_EQ(finisher.calls, 1);
    EXPECT_TRUE(finisher.refSeen);
}

TEST(JsonContext, RecordsInsideMapsAndListsGetTheirReferencesAndCallbacks) {
    Book book = JsonApi::Deserialize<Book>(
        R"({"chapters":{"a":{"ref":"k","items":[{"id":"k"}]},"b":{"ref":"k"}},"notes":[{"ref":"k"},{"ref":"k"}]})");
    ASSERT_EQ(book.chapters.size(), 2u);
    const Finisher& a = book.chapters.at("a");
    ASSERT_EQ(a.items.size(), 1u);
    EXPECT_EQ(a.ref, a.items[0]);
    EXPECT_EQ(book.chapters.at("b").ref, a.items[0]);
    for (const auto& [name, chapter] : book.chapters) {
        EXPECT_EQ(chapter.calls, 1) << name;
        EXPECT_TRUE(chapter.refSeen) << name;
    }
    ASSERT_EQ(book.notes.size(), 2u);
    for (const auto& note : book.notes) {
        EXPECT_EQ(note.calls, 1);
        EXPECT_EQ(note.ref, a.items[0]);
    }
}

TEST(JsonContext, RecordsInsideASetGetTheirReferencesAndCallbacks) {
    struct Case {
        const char* chapters;
        std::vector<std::string> names;
        std::vector<std::string> refs; // the id each chapter's reference names, "" for none
    };
    const Case cases[] = {
        {R"([{"name":"b","ref":"y"},{"name":"a","ref":"x"}])", {"a", "b"}, {"x", "y"}},
        {R"([{"name":"a"},{"name":"b","ref":"x"}])", {"a", "b"}, {"", "x"}},
        // The second equal element is dropped; what it registered must not touch the kept one.
        {R"([{"name":"a","ref":"x"},{"name":"a","ref":"y"}])", {"a"}, {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapters);
        Shelf shelf = JsonApi::Deserialize<Shelf>(std::string(R"({"chapters":)") + c.chapters +
                                                  R"(,"items":[{"id":"x"},{"id":"y"}]})");
        ASSERT_EQ(shelf.chapters.size(), c.names.size());
        size_t i = 0;
        for (const Chapter& chapter : shelf.chapters) {
            EXPECT_EQ(chapter.name, c.names[i]);
            EXPECT_EQ(chapter.calls, 1) << chapter.name;
            EXPECT_EQ(chapter.ref ? chapter.ref->id : "", c.refs[i]) << chapter.name;
            ++i;
        }
    }
}

TEST(JsonContext, TheLastNameOfARepeatedDictionaryKeyIsTheEntryThatGetsItsReferenceAndCallback) {
    struct Case {
        const char* byNumber;
        const char* ref; // the id entry 1's reference names, "" for none
    };
    const Case cases[] = {
        {R"({"1":{"ref":"x"},"01":{"ref":"y"}})", "y"},
        {R"({"01":{"ref":"x"},"1":{"ref":"y"}})", "y"},
        {R"({"1":{"ref":"x"},"01":{}})", ""},
        {R"({"1":{},"2":{"ref":"x"},"01":{"ref":"y"}})", "y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byNumber);
        Shelf shelf = JsonApi::Deserialize<Shelf>(std::string(R"({"byNumber":)") + c.byNumber +
                                                  R"(,"items":[{"id":"x"},{"id":"y"}]})");
        ASSERT_TRUE(shelf.byNumber.contains(1));
        const Finisher& entry = shelf.byNumber.at(1);
        EXPECT_EQ(entry.calls, 1);
        EXPECT_EQ(entry.refSeen, *c.ref != '\0');
        EXPECT_EQ(entry.ref ? entry.ref->id : "", c.ref);
    }
}

TEST(JsonContext, DuplicateKeepsSerializersAndStoreOnly) {
    JsonContext context;
    context.RemoveWhitespace = true;
    context.IncludeStatics = true;
    context.TolerateBlindReferencesOnSerialize = true;
    context.ShouldFilterField = [](const JsonFieldInfo&) { return true; };
    context.ObjectStore.Set<Item>("a", MakeItem("a", 1));
    context.CustomSerializers.AddSerializer<Item>(std::make_shared<JsonCustomSerializer>());

    JsonContext copy = context.Duplicate();
    EXPECT_FALSE(copy.RemoveWhitespace);
    EXPECT_FALSE(copy.IncludeStatics);
    EXPECT_FALSE(copy.ShouldFilterField);
    EXPECT_TRUE(copy.TolerateBlindReferencesOnSerialize);
    EXPECT_TRUE(copy.ObjectStore.HasObject(storage::TypeOf<Item>(), "a"));
    EXPECT_EQ(copy.CustomSerializers.CustomSerializerCount(), 1u);
    EXPECT_EQ(JsonApi::SerializeDom(JsonDict::Deserialize(R"({"a":1})"), copy), "{\n\t\"a\":1\n}");
}
