/*
 * Checks that archives built in memory by the bundle writer are read back whole, and that damaged
 * ones open as a null bundle with a reason. The bytes come from a small shared sample or from a
 * writer set up in the test, and are opened from memory, from a temporary file, or through a
 * request that advances as the fixture runs frames. Damage is done by editing bytes at fixed
 * offsets, so a change to the archive layout has to be carried over to the numbers used here.
 */
#include "engine/resources/AssetBundle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <fstream>

namespace {

using engine::AssetBundle;
using engine::AssetBundleWriter;
using engine::BundleAssetKind;

// The order of the Add calls is the order the name list is compared with. The 2000 repeated
// letters give the compressor something to shrink; the size comparison between compressed and
// plain output depends on them.
std::vector<uint8_t> Sample(bool compress) {
    AssetBundleWriter writer;
    writer.Add("veze", BundleAssetKind::Template, R"({"name":"veze","children":[{"name":"mesh"},{"name":"rig"}]})");
    writer.Add("veze_tip", BundleAssetKind::Text, std::string(2000, 'a') + "end");
    writer.Add("veze_settings", BundleAssetKind::Settings, R"({"speed":2})");
    return writer.Write(compress);
}

class AssetBundleTest : public EngineTest {
protected:
    std::filesystem::path WriteFile(const std::vector<uint8_t>& bytes) {
        // The process id keeps test processes running at the same time apart, and the counter
        // separates files made within one test. The counter may restart at zero in the next test
        // because TearDown has removed the earlier files.
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("bundle_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the caller opens the path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        files.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const auto& f : files)
            std::filesystem::remove(f);
        EngineTest::TearDown();
    }
    std::vector<std::filesystem::path> files;
    int counter = 0;
};

TEST_F(AssetBundleTest, RoundTripsEveryKindCompressedOrNot) {
    for (bool compress : {true, false}) {
        std::vector<uint8_t> bytes = Sample(compress);
        auto bundle = AssetBundle::LoadFromMemory(bytes, "veze");
        // An assertion that ends the test, because the lines below dereference the bundle. The
        // streamed flag tells which of the two passes failed.
        ASSERT_NE(bundle, nullptr) << compress;
        EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"veze", "veze_tip", "veze_settings"}));
        EXPECT_EQ(bundle->LoadText("veze_tip"), std::string(2000, 'a') + "end");
        EXPECT_EQ(bundle->LoadAsset("veze_settings")->kind, BundleAssetKind::Settings);
        EXPECT_FALSE(bundle->LoadText("veze")) << "a template is not a text";
        EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);
    }
    EXPECT_LT(Sample(true).size(), Sample(false).size());
}

TEST_F(AssetBundleTest, DamagedArchivesOpenAsNothing) {
    std::vector<uint8_t> good = Sample(true);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    // Half the length leaves the header in place but loses the end of the content, whereas the
    // next case loses a single byte and the one after has a byte too many: the length must match
    // exactly.
    cases.push_back({"cut in half", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)});
    cases.push_back({"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    auto trailing = good;
    trailing.push_back(0);
    cases.push_back({"trailing byte", trailing});
    auto magic = good;
    magic[0] = 'X';
    cases.push_back({"wrong magic", magic});
    auto version = good;
    version[4] = 2;
    cases.push_back({"unknown version", version});
    // Starts from the uncompressed sample so that the flipped bit changes the stored text itself,
    // not a compressed stream that could already fail while being expanded.
    auto flipped = Sample(false);
    flipped[flipped.size() - 3] ^= 1; // content of the last asset: fails its digest
    cases.push_back({"content changed", flipped});
    auto huge = good;
    huge[8] = 0xff; // asset count
    huge[9] = 0xff;
    cases.push_back({"asset count too large", huge});
    for (const Case& c : cases) {
        // Declared inside the loop so that a message left by an earlier case cannot satisfy the
        // check for a reason.
        std::string error;
        EXPECT_EQ(AssetBundle::LoadFromMemory(c.bytes, "x", &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST_F(AssetBundleTest, ADeclaredLengthBeyondWhatTheStreamCanHoldIsRefusedBeforeInflating) {
    AssetBundleWriter writer;
    writer.Add("t", BundleAssetKind::Text, std::string(100000, 'a'));
    std::vector<uint8_t> bytes = writer.Write(true);
    ASSERT_EQ(bytes[16], 1) << "stored compressed";
    // 60 * 1024 * 1024 is 62914560, or 0x03C00000. The loop below writes it lowest byte first, so
    // offsets 21 to 24 become 00 00 C0 03, while the compressed stream still holds just 100000
    // letters.
    const uint32_t declared = 60u * 1024u * 1024u; // below the per-asset cap
    for (int i = 0; i < 4; ++i)
        bytes[21 + i] = static_cast<uint8_t>(declared >> (8 * i));
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromMemory(bytes, "t", &error), nullptr);
    EXPECT_NE(error.find("declares more"), std::string::npos) << error;
}

// The writer accepts the second "a" without complaint; it is opening the archive that fails.
TEST_F(AssetBundleTest, RepeatedAssetNamesAreRefused) {
    AssetBundleWriter writer;
    writer.Add("a", BundleAssetKind::Text, "1");
    writer.Add("a", BundleAssetKind::Text, "2");
    EXPECT_EQ(AssetBundle::LoadFromMemory(writer.Write(), "a"), nullptr);
}

TEST_F(AssetBundleTest, TemplatesAreBuiltOnceAndGoWithTheirObjects) {
    auto bundle = AssetBundle::LoadFromMemory(Sample(true), "veze");
    engine::GameObject* root = bundle->LoadTemplate("veze");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isAsset());
    EXPECT_EQ(root->name(), "veze");
    EXPECT_EQ(root->transform()->childCount(), 2);
    // Pointer equality, not equal content: a second load hands back the object built by the first.
    EXPECT_EQ(bundle->LoadTemplate("veze"), root);
    EXPECT_EQ(bundle->LoadTemplate("veze_tip"), nullptr);
    // The reference is taken before unloading so that it can show afterwards whether the object
    // still exists; the raw pointer could not tell.
    engine::Ref<engine::GameObject> held(root);
    bundle->Unload(true);
    EXPECT_FALSE(bundle->isLoaded());
    EXPECT_FALSE(held) << "unloading with objects destroys the template";
    EXPECT_EQ(bundle->LoadAsset("veze_tip"), nullptr) << "nothing is read from an unloaded bundle";
}

TEST_F(AssetBundleTest, UnloadWithoutObjectsKeepsTheTemplate) {
    auto bundle = AssetBundle::LoadFromMemory(Sample(true), "veze");
    engine::Ref<engine::GameObject> held(bundle->LoadTemplate("veze"));
    bundle->Unload(false);
    EXPECT_TRUE(held);
    // After unloading without objects the bundle no longer destroys the template, so the test has
    // to do it.
    engine::DestroyImmediate(held.get());
}

TEST_F(AssetBundleTest, BackgroundOpenSpreadsOverFramesWithProgress) {
    AssetBundleWriter writer;
    std::string noise;
    uint32_t state = 1;
    for (size_t i = 0; i < 3 * AssetBundle::kBytesPerFrame; ++i) {
        // Unsigned arithmetic wraps at 2^32, giving the same byte sequence on each run. From state
        // 1 the first step gives 1015568748, whose top byte is 60. Such noise hardly compresses,
        // so the archive stays about three frame slices long.
        state = state * 1664525u + 1013904223u;
        noise.push_back(static_cast<char>(state >> 24));
    }
    writer.Add("big", BundleAssetKind::Text, noise);
    auto path = WriteFile(writer.Write(true));
    auto request = AssetBundle::LoadFromFileAsync(path.string());
    ASSERT_NE(request, nullptr);
    EXPECT_FALSE(request->isDone());
    // Below any real progress, so a first report of 0 passes the comparison.
    float last = -1;
    int frames = 0;
    // The bound of ten frames makes a request that is stuck fail the assertions below instead of
    // hanging the run.
    while (!request->isDone() && frames < 10) {
        Frame();
        ++frames;
        EXPECT_GE(request->progress(), last);
        last = request->progress();
    }
    EXPECT_GE(frames, 3) << "more than one frame's slice";
    ASSERT_TRUE(request->isDone());
    ASSERT_NE(request->assetBundle(), nullptr) << request->error();
    EXPECT_EQ(request->assetBundle()->LoadText("big")->size(), noise.size());
}

TEST_F(AssetBundleTest, BackgroundOpenOfADamagedFileCompletesWithoutABundle) {
    std::vector<uint8_t> bytes = Sample(true);
    bytes.resize(bytes.size() - 5);
    // The file exists, so a request is returned, and the damage shows up later as a finished
    // request without a bundle. A path that cannot be opened gives no request at all, as the last
    // check shows.
    auto request = AssetBundle::LoadFromFileAsync(WriteFile(bytes).string());
    ASSERT_NE(request, nullptr);
    Frame();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->assetBundle(), nullptr);
    EXPECT_EQ(AssetBundle::LoadFromFileAsync("/nonexistent/bundle"), nullptr);
}

TEST_F(AssetBundleTest, FileOpenNamesTheBundleAfterTheFile) {
    auto path = WriteFile(Sample(false));
    auto bundle = AssetBundle::LoadFromFile(path.string());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), path.filename().string());
    EXPECT_EQ(AssetBundle::LoadFromFile("/nonexistent/bundle"), nullptr);
}

} // namespace
