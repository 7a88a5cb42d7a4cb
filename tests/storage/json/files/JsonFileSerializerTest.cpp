#include "storage/json/files/JsonFileSerializer.h"

#include "storage/FieldAttributes.h"
#include "storage/json/JsonApi.h"

#include <gtest/gtest.h>

#include <map>

using namespace VARNOK::Components::Json;

namespace files_test {

struct Grandchild {
    int32_t depth = 3;
};
BOOST_DESCRIBE_STRUCT(Grandchild, (), (depth))

struct Child {
    int32_t level = 1;
    std::string label = "child";
};
BOOST_DESCRIBE_STRUCT(Child, (), (level, label))

struct Branch {
    int32_t x = 0;
    Grandchild grand;
};
BOOST_DESCRIBE_STRUCT(Branch, (), (x, grand))
STORAGE_FIELD_ATTRIBUTES(Branch, storage::Field("grand").SerializeFile("Grand"))

struct Root {
    std::string name = "root";
    Child child;
    std::shared_ptr<Branch> branch;
};
BOOST_DESCRIBE_STRUCT(Root, (), (name, child, branch))
STORAGE_FIELD_ATTRIBUTES(Root, storage::Field("child").SerializeFile("Child"),
                         storage::Field("branch").SerializeFile("Branch"))

} // namespace files_test

using namespace files_test;

namespace {

// Texts by name, remembering the order they were written in.
struct Texts {
    std::map<std::string, std::string> files;
    std::vector<std::string> order;

    JsonFileSerializer Serializer() {
        return JsonFileSerializer(
            [this](const std::string& name) -> std::optional<std::string> {
                auto found = files.find(name);
                if (found == files.end()) return std::nullopt;
                return found->second;
            },
            [this](const std::string& name, const std::string& text) {
                files[name] = text;
                order.push_back(name);
            });
    }
};

Root Sample() {
    Root root;
    root.name = "r";
    root.child.level = 5;
    root.child.label = "x";
    root.branch = std::make_shared<Branch>();
    root.branch->x = 7;
    root.branch->grand.depth = 9;
    return root;
}

} // namespace

TEST(JsonFileSerializer, WritesEachMarkedFieldToItsOwnTextBreadthFirst) {
    Texts texts;
    texts.Serializer().SerializeToMultipleFiles(Sample(), "Root");
    EXPECT_EQ(texts.order, (std::vector<std::string>{"Root", "Child", "Branch", "Grand"}));
    EXPECT_EQ(texts.files["Root"], "{\n\t\"name\":\"r\"\n}");
    EXPECT_EQ(texts.files["Child"], "{\n\t\"level\":5,\n\t\"label\":\"x\"\n}");
    EXPECT_EQ(texts.files["Branch"], "{\n\t\"x\":7\n}");
    EXPECT_EQ(texts.files["Grand"], "{\n\t\"depth\":9\n}");

    auto read = texts.Serializer().DeserializeFromMultipleFiles<Root>("Root");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name, "r");
    EXPECT_EQ(read->child.level, 5);
    EXPECT_EQ(read->child.label, "x");
    ASSERT_NE(read->branch, nullptr);
    EXPECT_EQ(read->branch->x, 7);
    EXPECT_EQ(read->branch->grand.depth, 9);
}

TEST(JsonFileSerializer, MissingOrBrokenTextsGiveDefaults) {
    struct Case {
        const char* name;
        std::vector<std::string> missing;
        const char* brokenChild;
    };
    const Case cases[] = {
        {"child missing", {"Child"}, nullptr},
        {"child not an object", {}, "[1,2]"},
        {"child malformed", {}, "{\"level\":"},
        {"everything missing", {"Root", "Child", "Branch", "Grand"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texts texts;
        texts.Serializer().SerializeToMultipleFiles(Sample(), "Root");
        for (const auto& name : c.missing)
            texts.files.erase(name);
        if (c.brokenChild) texts.files["Child"] = c.brokenChild;
        auto read = texts.Serializer().DeserializeFromMultipleFiles<Root>("Root");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->child.level, 1);
        EXPECT_EQ(read->child.label, "child");
        bool rootPresent = texts.files.count("Root") != 0;
        EXPECT_EQ(read->name, rootPresent ? "r" : "root");
        // The shared branch is made (with defaults) whenever it is read.
        ASSERT_NE(read->branch, nullptr);
        EXPECT_EQ(read->branch->grand.depth, rootPresent ? 9 : 3);
    }
}

TEST(JsonFileSerializer, OneTextLeavesFileFieldsToTheCaller) {
    Texts texts;
    JsonContext context;
    Root root = Sample();
    texts.Serializer().SerializeToFile(storage::TypeOf<Root>(), &root, "Root", context);
    EXPECT_EQ(texts.order, std::vector<std::string>{"Root"});
    EXPECT_EQ(context.JsonFileReferences.size(), 2u);
    EXPECT_EQ(context.JsonFileReferences[0].Filename, "Child");
    EXPECT_EQ(context.JsonFileReferences[0].Field->SerializedFileName, "Child");
}
