#include "engine/resources/AssetBundle.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "progression/records/Characters.h"
#include "startup/bundles/AssetBundleManager.h"
#include "storage/util/CompressionExtensions.h"
#include "support/EngineTest.h"

namespace {

// The bundles the game ships, as the project's script builds them, open with the
// engine's reader: each is listed, signed, intact and holds its main template.
class ShippedBundlesTest : public EngineTest {};

TEST_F(ShippedBundlesTest, EveryListedBundleOpensWithItsMainTemplate) {
    for (const char* platform : {"android", "ios"}) {
        std::optional<std::string> manifest = engine::Resources::LoadText(std::string("AssetBundleManifests/") +
                                                                          platform + "/ShippedAssetBundlesManifest");
        ASSERT_TRUE(manifest) << platform;
        std::optional<engine::JsonValue> json = engine::Json::Parse(*manifest);
        ASSERT_TRUE(json && json->GetObject()) << platform;
        EXPECT_GE(json->GetObject()->size(), 3u);
        for (const auto& [name, version] : *json->GetObject()) {
            ASSERT_TRUE(version.GetInt64()) << name;
            std::optional<std::vector<uint8_t>> packed = engine::Resources::LoadBytes("AssetBundles/" + name);
            ASSERT_TRUE(packed && !packed->empty()) << name;
            std::vector<uint8_t> archive = Tessal::CompressionExtensions::Decompress(
                *packed, AssetBundleManager::COMPRESSION_SIGNATURE, AssetBundleManager::kMaxInflatedBundleBytes);
            std::string error;
            auto bundle = engine::AssetBundle::LoadFromMemory(archive, name, &error);
            ASSERT_NE(bundle, nullptr) << name << ": " << error;
            engine::GameObject* root = bundle->LoadTemplate(name);
            ASSERT_NE(root, nullptr) << name;
            EXPECT_EQ(root->name(), name);
            EXPECT_GE(bundle->GetAllAssetNames().size(), 2u) << name;
            bundle->Unload(true);
        }
    }
}

TEST_F(ShippedBundlesTest, TheCharacterTableNamesOnlyShippedBundles) {
    std::optional<std::string> table = engine::Resources::LoadText("Info/AssetBundleMappings");
    ASSERT_TRUE(table);
    std::optional<engine::JsonValue> json = engine::Json::Parse(*table);
    ASSERT_TRUE(json && json->GetArray());
    int withBundles = 0;
    for (const engine::JsonValue& entry : *json->GetArray()) {
        const engine::JsonValue::Array* defaults = entry.Find("defaults")->GetArray();
        ASSERT_NE(defaults, nullptr);
        withBundles += defaults->empty() ? 0 : 1;
        for (const engine::JsonValue& name : *defaults)
            EXPECT_TRUE(engine::Resources::LoadBytes("AssetBundles/" + *name.GetString())) << *name.GetString();
        const engine::JsonValue::Array* outfits = entry.Find("outfits")->GetArray();
        ASSERT_NE(outfits, nullptr);
        for (const engine::JsonValue& outfit : *outfits)
            for (const engine::JsonValue& name : *outfit.GetArray())
                EXPECT_TRUE(engine::Resources::LoadBytes("AssetBundles/" + *name.GetString())) << *name.GetString();
    }
    // Every character of the catalogue has its model, idle and outfit bundles.
    EXPECT_EQ(withBundles, static_cast<int>(Characters::characterOrder().size()));
}

} // namespace
