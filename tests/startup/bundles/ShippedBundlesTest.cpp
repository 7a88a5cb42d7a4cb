/*
 * Checks the real shipped content rather than test archives. The first test walks each platform's
 * manifest and unpacks and opens each bundle it lists; the second goes from the character table to
 * the bundle files; the third compares versions and digests with the release record. Checks that
 * later lines rely on are ASSERTs, which end the test, while the independent ones are EXPECTs, so
 * one run can report several bad bundles.
 */
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "foundation/utilities/text/StringUtility.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "progression/records/Characters.h"
#include "startup/bundles/AssetBundleManager.h"
#include "storage/util/Checksum.h"
#include "storage/util/CompressionExtensions.h"
#include "support/EngineTest.h"

#include <sstream>
#include <vector>

namespace {

// The bundles the game ships, as the project's script builds them, open with the
// engine's reader: each is listed, signed, intact and holds its main template.
class ShippedBundlesTest : public EngineTest {};

TEST_F(ShippedBundlesTest, EveryListedBundleOpensWithItsMainTemplate) {
    // Both platforms have their own manifest, but the bundle files come from one shared folder.
    for (const char* platform : {"android", "ios"}) {
        std::optional<std::string> manifest = engine::Resources::LoadText(std::string("AssetBundleManifests/") +
                                                                          platform + "/ShippedAssetBundlesManifest");
        ASSERT_TRUE(manifest) << platform;
        std::optional<engine::JsonValue> json = engine::Json::Parse(*manifest);
        ASSERT_TRUE(json && json->GetObject()) << platform;
        // A lower bound, so that an empty manifest cannot pass by giving the loop nothing to
        // check.
        EXPECT_GE(json->GetObject()->size(), 3u);
        for (const auto& [name, version] : *json->GetObject()) {
            // This asks whether the version is an integer, not whether it is nonzero: a version of
            // 0 passes.
            ASSERT_TRUE(version.GetInt64()) << name;
            std::optional<std::vector<uint8_t>> packed = engine::Resources::LoadBytes("AssetBundles/" + name);
            ASSERT_TRUE(packed && !packed->empty()) << name;
            // The signature and the size limit come from AssetBundleManager, so a change to either
            // there is applied to the shipped files here too.
            std::vector<uint8_t> archive = Tessal::CompressionExtensions::Decompress(
                *packed, AssetBundleManager::COMPRESSION_SIGNATURE, AssetBundleManager::kMaxInflatedBundleBytes);
            std::string error;
            auto bundle = engine::AssetBundle::LoadFromMemory(archive, name, &error);
            ASSERT_NE(bundle, nullptr) << name << ": " << error;
            engine::GameObject* root = bundle->LoadTemplate(name);
            ASSERT_NE(root, nullptr) << name;
            EXPECT_EQ(root->name(), name);
            // The main template and at least one asset besides it.
            EXPECT_GE(bundle->GetAllAssetNames().size(), 2u) << name;
            // A name listed for both platforms is opened once in each round, so the bundle is
            // unloaded before the loop goes on.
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
        // Entries with an empty defaults list add 0, so the total compared at the end counts
        // characters that have bundles, not rows of the table.
        withBundles += defaults->empty() ? 0 : 1;
        for (const engine::JsonValue& name : *defaults)
            EXPECT_TRUE(engine::Resources::LoadBytes("AssetBundles/" + *name.GetString())) << *name.GetString();
        // Outfits are nested one level deeper than defaults: each outfit is itself an array of
        // bundle names, as in [["a_red"]]. An empty outer array is accepted.
        const engine::JsonValue::Array* outfits = entry.Find("outfits")->GetArray();
        ASSERT_NE(outfits, nullptr);
        for (const engine::JsonValue& outfit : *outfits)
            for (const engine::JsonValue& name : *outfit.GetArray())
                EXPECT_TRUE(engine::Resources::LoadBytes("AssetBundles/" + *name.GetString())) << *name.GetString();
    }
    // Every character of the catalogue has its model, idle and outfit bundles.
    EXPECT_EQ(withBundles, static_cast<int>(Characters::characterOrder().size()));
}

// The numbers of a dotted version, for comparing.
std::vector<int64_t> Numbers(const std::string& version) {
    // Vectors compare number by number from the left, so "1.10.0" as {1,10,0} ranks above "1.9.5"
    // as {1,9,5}, which a text comparison would reverse. A shorter version ranks below a longer
    // one it begins, "1.2" below "1.2.0". A part that does not start with a number makes stoll
    // throw.
    std::vector<int64_t> numbers;
    std::stringstream parts(version);
    for (std::string part; std::getline(parts, part, '.');)
        numbers.push_back(std::stoll(part));
    return numbers;
}

// The shipped files are the release the bundle build recorded: a data folder moves to
// new content only through a raised bundle version seen with a new program version,
// so content changed by hand, or shipped under a program older than its release,
// would stay unseen in folders already played.
TEST_F(ShippedBundlesTest, TheShippedBundlesAreTheRecordedRelease) {
    std::optional<std::string> text = engine::Resources::LoadText("Info/AssetBundleRelease");
    ASSERT_TRUE(text);
    std::optional<engine::JsonValue> record = engine::Json::Parse(*text);
    ASSERT_TRUE(record && record->Find("bundles") && record->Find("bundles")->GetObject());
    // A reference into the parsed record, which therefore has to outlive the loops below.
    const engine::JsonObject& digests = *record->Find("bundles")->GetObject();
    // Left as an optional so that it compares directly with each manifest entry: an entry that is
    // not an integer yields an empty optional and fails as unequal.
    const std::optional<int64_t> version = record->Find("bundleVersion")->GetInt64();
    ASSERT_TRUE(version);
    const std::string program = *record->Find("programVersion")->GetString();
    // An equal version passes: with a release recorded at 1.4.0, programs 1.4.0 and 1.10.0 are
    // accepted and 1.3.9 is not.
    EXPECT_GE(Numbers(Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated::kBundleVersion),
              Numbers(program))
        << "the program is not older than the release its bundles came with";
    for (const char* platform : {"android", "ios"}) {
        std::optional<engine::JsonValue> manifest = engine::Json::Parse(*engine::Resources::LoadText(
            std::string("AssetBundleManifests/") + platform + "/ShippedAssetBundlesManifest"));
        ASSERT_TRUE(manifest && manifest->GetObject()) << platform;
        // Equal sizes, together with the lookup of each manifest name below, mean that both hold
        // the same names; the lookup alone would miss a recorded bundle that is no longer listed.
        EXPECT_EQ(manifest->GetObject()->size(), digests.size()) << platform;
        for (const auto& [name, shipped] : *manifest->GetObject()) {
            // One version covers the whole release, so raising a single bundle's number on its own
            // fails here.
            EXPECT_EQ(shipped.GetInt64(), version) << name;
            const engine::JsonValue* digest = digests.Find(name);
            ASSERT_TRUE(digest && digest->GetString()) << name << " is not in the release";
            std::optional<std::vector<uint8_t>> packed = engine::Resources::LoadBytes("AssetBundles/" + name);
            ASSERT_TRUE(packed) << name;
            // The digest is taken over the unpacked archive, so packing the same content again
            // with a different compressed result does not count as a change.
            const std::vector<uint8_t> archive = Tessal::CompressionExtensions::Decompress(
                *packed, AssetBundleManager::COMPRESSION_SIGNATURE, AssetBundleManager::kMaxInflatedBundleBytes);
            // The digests are compared as text, so the record has to use the same letter case as
            // this hex form.
            EXPECT_EQ(Tessal::Common::Utility::StringUtility::ToHexString(
                          Tessal::Common::Utility::Checksum::ComputeSHA256(archive), true),
                      *digest->GetString())
                << name << " differs from its release";
        }
    }
}

} // namespace
