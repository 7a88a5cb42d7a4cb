/*
 * Checks how loaders find their asset by an attribute's path and name, how they look up included
 * assets by name or group, and how static fields are filled or verified through their
 * descriptions. The types in assettest each stand for one situation, such as a loader with an
 * unsuitable folder or none at all. Loader instances and the resource root are shared between
 * tests, so the fixture points the root at a temporary folder and resets the instances before and
 * after each test.
 */
#include "foundation/utilities/reflection/AssetLoader.h"
#include "foundation/utilities/reflection/AssetVerificationHelper.h"
#include "foundation/utilities/reflection/GroupedAssetLoader.h"
#include "foundation/utilities/reflection/IAsset.h"
#include "foundation/utilities/reflection/ScriptablesAccessor.h"
#include "foundation/utilities/reflection/ScriptablesAssetLoader.h"
#include "foundation/utilities/reflection/Validator.h"

#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "support/FileTestSupport.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace VARNOK::Components::Utilities;
using VARNOK::Components::Utilities::Scriptables::ScriptablesAccessor;
using VARNOK::Components::Utilities::Scriptables::ScriptablesAssetLoader;
using VARNOK::Components::Utilities::Scriptables::TypeListAttribute;

namespace assettest {

class ColorAsset : public engine::ScriptableObject {
public:
    std::string hex = "#000000";
    std::string group;
    // Described members can be filled from JSON; "hex" in the asset files below reaches the field
    // this way.
    BOOST_DESCRIBE_CLASS(ColorAsset, (), (hex, group), (), ())
};
// SpecialColor and OtherColor are siblings: both are ColorAssets, but neither can be stored in a
// pointer to the other.
class SpecialColor : public ColorAsset {};
class OtherColor : public ColorAsset {};

// The loader passes itself as a template argument, so each loader type gets a base class, and with
// it a static instance, of its own.
class ColorLoader : public ScriptablesAssetLoader<ColorAsset, ColorLoader> {
public:
    static void DescribeType(TypeBuilder<ColorLoader>& type) {
        type.Attribute(AssetLoaderPathAttribute("Assets/Config/Resources/", "ColorLoader"));
    }
};

class GroupLoader : public GroupedAssetLoader<ColorAsset, GroupLoader> {
public:
    std::string GetGroup(const ColorAsset& asset) const override { return asset.group; }
    static void DescribeType(TypeBuilder<GroupLoader>& type) {
        // The folder does not end in "/Resources", so this loader has a name but no usable path.
        type.Attribute(AssetLoaderPathAttribute("Assets/Config", "GroupLoader"));
    }
};

// Has no DescribeType of its own and therefore no path attribute, which leaves both path and name
// empty.
class UnmarkedLoader : public ScriptablesAssetLoader<ColorAsset, UnmarkedLoader> {};

// Field names are the lookup keys: UpdateFields puts the asset named "AccessA" into AccessA.
// TypeList says which asset type the class takes; without it, as in NoListAccessor, the class is
// not updated.
struct ColorAccessor {
    using TypeList = TypeListAttribute<ColorAsset>;
    static inline std::shared_ptr<ColorAsset> AccessA;
    static inline std::shared_ptr<ColorAsset> AccessB;
    static inline std::shared_ptr<SpecialColor> AccessSpecial;
    // Described but not an asset pointer, so the update has to pass over it.
    static inline int32_t NotAnAsset = 0;
    BOOST_DESCRIBE_CLASS(ColorAccessor, (), (AccessA, AccessB, AccessSpecial, NotAnAsset), (), ())
};

struct NoListAccessor {
    static inline std::shared_ptr<ColorAsset> AccessA;
    BOOST_DESCRIBE_CLASS(NoListAccessor, (), (AccessA), (), ())
};

// Missing and MissingText are the two null pointers to be reported. Present holds an object, and
// Count shows that a zero number is not taken for null.
struct Verified {
    static inline std::shared_ptr<ColorAsset> Present = std::make_shared<ColorAsset>();
    static inline std::shared_ptr<ColorAsset> Missing;
    static inline const char* MissingText = nullptr;
    static inline int32_t Count = 0;
    BOOST_DESCRIBE_CLASS(Verified, (), (Present, Missing, MissingText, Count), (), ())
};

class ClampValidator : public Validators::Validator<int32_t> {
public:
    bool IsValid(const int32_t& value) const override { return value >= 0 && value <= 10; }
    // Values are pulled to the nearest end of the inclusive range 0 to 10: -4 gives 0, 11 gives
    // 10, and 3 stays 3.
    int32_t Validate(const int32_t& value) const override { return value < 0 ? 0 : value > 10 ? 10 : value; }
};

} // namespace assettest

using namespace assettest;

class AssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the root is replaced, so that TearDown can put it back.
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(folder.path().string());
        ColorLoader::ResetInstanceForTests();
        GroupLoader::ResetInstanceForTests();
    }
    void TearDown() override {
        // Instances loaded from the temporary folder are dropped while it still exists; a later
        // test would otherwise get this test's loader.
        ColorLoader::ResetInstanceForTests();
        GroupLoader::ResetInstanceForTests();
        engine::Resources::SetRoot(previousRoot);
    }

    TempFolder folder;
    std::string previousRoot;
    // A member is constructed before SetUp runs, so messages from the set-up are captured as well.
    engine::ScopedLogCapture log;
};

TEST_F(AssetLoaderTest, PathAttributeValidatesItsFolder) {
    AssetLoaderPathAttribute good("Assets/Config/Resources//", "Loader");
    EXPECT_EQ(good.Directory(), "Assets/Config/Resources");
    EXPECT_EQ(good.FullPath(), "Assets/Config/Resources/Loader.asset");
    EXPECT_EQ(good.AssetNameWithFileExtension(), "Loader.asset");
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);

    struct Case {
        std::string directory;
        std::string error;
    };
    // Each row breaks one rule only, the first the ending and the second the start, which is why
    // exactly one error is expected.
    const Case cases[] = {
        {"Assets/Config",
         "The specified directory path does not end with '.../Resources'. Specified path: Assets/Config"},
        {"Config/Resources",
         "The specified directory path does not start with 'Assets/'. Specified path: Config/Resources"},
    };
    for (const Case& c : cases) {
        // Cleared per row, so the count below covers this row's messages alone.
        log->Clear();
        EXPECT_EQ(AssetLoaderPathAttribute(c.directory, "X").FullPath(), std::nullopt);
        EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
        EXPECT_TRUE(log->Contains(engine::LogType::Error, c.error)) << c.directory;
    }
    ScopedCurrentDirectory cwd(folder.path());
    EXPECT_EQ(AssetLoaderPathAttribute::GetFullSystemPathTo("Assets/x"),
              std::filesystem::current_path().string() + "/Assets/x");
}

TEST_F(AssetLoaderTest, LoaderPathAndName) {
    EXPECT_EQ(ColorLoader::LoaderPath(), "Assets/Config/Resources/ColorLoader.asset");
    EXPECT_EQ(ColorLoader::LoaderName(), "ColorLoader");
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);

    EXPECT_EQ(GroupLoader::LoaderPath(), ""); // not a resource folder
    EXPECT_TRUE(log->Contains("AssetLoader was unable to find a reasonable path for loader of type GroupLoader"));
    // The name does not depend on the path being accepted, so a loader with a refused folder can
    // still be found by name.
    EXPECT_EQ(GroupLoader::LoaderName(), "GroupLoader");

    log->Clear();
    EXPECT_EQ(UnmarkedLoader::LoaderPath(), "");
    EXPECT_EQ(UnmarkedLoader::LoaderName(), "");
    EXPECT_TRUE(log->Contains("AssetLoader was unable to find an assetName for loader of type UnmarkedLoader"));
    EXPECT_EQ(UnmarkedLoader::Instance(), nullptr);
}

TEST_F(AssetLoaderTest, InstanceLoadsOnceTheAssetExists) {
    const std::string missing =
        "Unable to find AssetLoader object, this should never happen. It should have been generated editor-time.";
    // A failed lookup is not remembered: each call tries and logs again, and once the files below
    // exist the same call succeeds.
    EXPECT_EQ(ColorLoader::Instance(), nullptr);
    EXPECT_EQ(ColorLoader::Instance(), nullptr);
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u); // once per call
    EXPECT_TRUE(log->Contains(missing));
    EXPECT_FALSE(ColorLoader::HasInstance());

    folder.Write("Colors/Red.json", R"({"hex":"#FF0000"})");
    folder.Write("Colors/Blue.json", R"({"hex":"#0000FF"})");
    // Of the three included names "Colors/Nope" has no file, so it is logged and skipped, leaving
    // two assets. Lookups use the last part of the path, "Red", not "Colors/Red".
    folder.Write("ColorLoader.json",
                 R"({"_includedAssets":["Colors/Red","Colors/Nope","Colors/Blue"],"_assetPaths":["Assets/Colors"],
                     "_assetInfo":[{"Guid":"abc","IsIncluded":true}]})");
    std::shared_ptr<ColorLoader> loader = ColorLoader::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(ColorLoader::HasInstance());
    // The second call returns the loaded object itself, not a fresh copy.
    EXPECT_EQ(ColorLoader::Instance(), loader);
    EXPECT_TRUE(loader->CanUpdateAssets());
    EXPECT_EQ(loader->_assetPaths, std::vector<std::string>{"Assets/Colors"});
    ASSERT_EQ(loader->_assetInfo.size(), 1u);
    EXPECT_TRUE(loader->_assetInfo[0].IsIncluded);
    EXPECT_TRUE(log->Contains("could not load the included asset 'Colors/Nope'"));

    std::vector<std::shared_ptr<ColorAsset>>& assets = loader->LoadAssets();
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(loader->GetAsset("Red")->hex, "#FF0000");
    EXPECT_EQ(loader->GetAsset("Blue")->hex, "#0000FF");
    EXPECT_EQ(loader->GetAsset("Green"), nullptr);
    // Red exists but is a plain ColorAsset, so asking for it as a SpecialColor gives null.
    EXPECT_EQ(loader->GetAsset<SpecialColor>("Red"), nullptr);
    EXPECT_EQ(&loader->LoadAssets(), &assets); // the list itself
}

TEST_F(AssetLoaderTest, LookupsTakeTheFirstMatch) {
    // An empty object is enough for a loader to exist; its assets are supplied by hand below.
    folder.Write("ColorLoader.json", "{}");
    folder.Write("GroupLoader.json", "{}");
    auto first = engine::ScriptableObject::CreateInstance<ColorAsset>("Same");
    first->group = "warm";
    auto second = engine::ScriptableObject::CreateInstance<SpecialColor>("Same");
    second->group = "warm";
    auto cold = engine::ScriptableObject::CreateInstance<ColorAsset>("Ice");
    cold->group = "cold";

    std::shared_ptr<ColorLoader> loader = ColorLoader::Instance();
    ASSERT_NE(loader, nullptr);
    loader->SetIncludedAssets({first, second, cold});
    EXPECT_EQ(loader->GetAsset("Same"), first);

    std::shared_ptr<GroupLoader> groups = GroupLoader::Instance();
    ASSERT_NE(groups, nullptr);
    // The order is turned around here, so second wins for "warm" although it was made after first.
    // Position in the list decides, not age.
    groups->SetIncludedAssets({cold, second, first});
    EXPECT_EQ(groups->GetGroupAsset("warm"), second);
    EXPECT_EQ(groups->GetGroupAsset("cold"), cold);
    EXPECT_EQ(groups->GetGroupAsset("Warm"), nullptr); // exact match
}

TEST_F(AssetLoaderTest, AccessorFillsStaticFieldsByName) {
    // None of these objects is handed to UpdateFields, which has to find them by name. AccessC
    // matches no field and must leave no trace.
    auto a = engine::ScriptableObject::CreateInstance<ColorAsset>("AccessA");
    auto c = engine::ScriptableObject::CreateInstance<ColorAsset>("AccessC");
    auto wrongKind = engine::ScriptableObject::CreateInstance<OtherColor>("AccessSpecial");
    // No asset is named AccessB, so the old content must be cleared instead of surviving the
    // update.
    ColorAccessor::AccessB = engine::ScriptableObject::CreateInstance<ColorAsset>("stale");
    ColorAccessor::AccessSpecial = std::make_shared<SpecialColor>();

    int raised = 0;
    Connection connection = ScriptablesAccessor::OnUpdatedFields().Subscribe([&](const TypeInfo& type) {
        ++raised;
        EXPECT_EQ(&type, &TypeOf<ColorAsset>());
    });
    EXPECT_TRUE(ScriptablesAccessor::CanUpdateFields<ColorAccessor>());
    EXPECT_FALSE(ScriptablesAccessor::CanUpdateFields<NoListAccessor>());
    ScriptablesAccessor::UpdateFields<ColorAccessor>();

    EXPECT_EQ(ColorAccessor::AccessA, a);
    EXPECT_EQ(ColorAccessor::AccessB, nullptr);
    // The name fits but OtherColor is not a SpecialColor, so the field ends up null and one error
    // is logged. The object it held before is dropped too.
    EXPECT_EQ(ColorAccessor::AccessSpecial, nullptr);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log->Contains("Cannot assign asset with name 'AccessSpecial' of type 'assettest.OtherColor' to field "
                              "'AccessSpecial' with type 'assettest.SpecialColor'"));

    NoListAccessor::AccessA = nullptr;
    // Without a type list the call changes no field and raises no event, so the count stays at 1.
    ScriptablesAccessor::UpdateFields<NoListAccessor>();
    EXPECT_EQ(NoListAccessor::AccessA, nullptr);
    EXPECT_EQ(raised, 1);
    // The field is static and would otherwise keep the asset alive into later tests.
    ColorAccessor::AccessA.reset();
    (void)c;
}

TEST_F(AssetLoaderTest, VerificationReportsEmptyStaticFields) {
    AssetValidation::AssetVerificationHelper::VerifyAssetFields<Verified>();
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(log->Contains("Field Missing was found to be null"));
    EXPECT_TRUE(log->Contains("Field MissingText was found to be null"));
}

TEST(Validator, IsEnabledWhenMadeAndChecksThroughItsSubclass) {
    assettest::ClampValidator validator;
    EXPECT_TRUE(validator.IsEnabled());
    EXPECT_TRUE(validator.IsValid(3));
    EXPECT_FALSE(validator.IsValid(11));
    EXPECT_EQ(validator.Validate(-4), 0);
    // Being enabled is a separate flag; the range checks above do not set it.
    validator.SetIsEnabled(false);
    EXPECT_FALSE(validator.IsEnabled());
}
