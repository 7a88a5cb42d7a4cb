/*
 * Gives bundle tests a private resource root that they fill with small archives, manifests and a
 * mapping table, so that no test depends on the real content. SetUp switches the engine to that
 * root and clears the bundle singletons; TearDown undoes both. Archive, Packed and WriteResource
 * form the path from a name and tag to a file on disk, and TagOf reads the tag back from an opened
 * bundle to tell which copy was loaded.
 */
#pragma once
#include "../RemoteConfigTestSupport.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"
#include "progression/collection/CharacterManager.h"
#include "startup/bundles/AssetBundleCache.h"
#include "startup/bundles/AssetBundleManager.h"
#include "startup/bundles/AssetBundleVersionControl.h"
#include "startup/bundles/Factories.h"
#include "storage/util/CompressionExtensions.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Log lines that are exactly `text`.
inline int Logged(engine::ScopedLogCapture& log, std::string_view text) {
    int count = 0;
    for (const engine::LogEntry& entry : log->Entries())
        if (entry.message == text) ++count;
    return count;
}

// Resources of our own per test: manifests, shipped bundles (signed compressed
// archives) and the character-to-bundles table for the first two characters on
// offer; the cache lives in the test's data folder.
class BundleTest : public RemoteConfigTest {
protected:
    void SetUp() override {
        RemoteConfigTest::SetUp();
        // Kept so that TearDown can put the engine back on the root it had before this test.
        builtRoot = engine::Resources::Root();
        engine::Resources::SetRoot(resources.path().string());
        // The singletons are cleared once the new root is in place and before the catalogue is
        // asked for its characters.
        ForgetBundles();
        // The fixture needs two available characters: at() throws if there are fewer.
        const auto& available = CharacterManager::GetAvailableCharacters(true);
        first = available.at(0).first;
        second = available.at(1).first;
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the singletons go while the test's root is still set, then the
        // root, then the base fixture.
        ForgetBundles();
        engine::Resources::SetRoot(builtRoot);
        RemoteConfigTest::TearDown();
    }
    static void ForgetBundles() {
        AssetBundleManager::ResetForTests();
        Factories::ResetForTests();
        AssetBundleVersionControl::ResetForTests();
        AssetBundleCache::ResetForTests();
        CharacterManager::ResetForTests();
    }

    // An archive whose main asset (named like the bundle) is a template, plus a text.
    static std::vector<uint8_t> Archive(const std::string& name, const std::string& tag = "v") {
        engine::AssetBundleWriter writer;
        // The name goes into the JSON unescaped, so it must hold no quotes or backslashes. For "a"
        // the archive has a template "a" with {"name":"a"} and a text "a_tag".
        writer.Add(name, engine::BundleAssetKind::Template, "{\"name\":\"" + name + "\"}");
        writer.Add(name + "_tag", engine::BundleAssetKind::Text, tag);
        return writer.Write();
    }
    static std::vector<uint8_t> Packed(const std::vector<uint8_t>& archive) {
        return Tessal::CompressionExtensions::Compress(archive, AssetBundleManager::COMPRESSION_SIGNATURE);
    }
    void WriteResource(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::filesystem::path file = resources.path() / path;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the resources are unloaded.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Loaded resources are dropped after each write, so a test can replace a file it has
        // already read.
        engine::Resources::UnloadAll();
    }
    void WriteText(const std::string& path, const std::string& text) {
        WriteResource(path, std::vector<uint8_t>(text.begin(), text.end()));
    }
    void Manifests(const std::string& shipped, const std::string& downloadable) {
        // Only the android folder is filled; a test for another platform has to write its own
        // manifests with WriteText.
        WriteText("AssetBundleManifests/android/ShippedAssetBundlesManifest.json", shipped);
        WriteText("AssetBundleManifests/android/DownloadableAssetBundlesManifest.json", downloadable);
    }
    void Ship(const std::string& name, const std::string& tag = "shipped") {
        WriteResource("AssetBundles/" + name + ".bytes", Packed(Archive(name, tag)));
    }
    // first: a, a_idles and outfit a_red; second: b.
    void Map() {
        std::vector<AssetBundleMapping> mappings(2);
        mappings[0].SetCharacterId(first);
        mappings[0].DefaultAssetBundleNames = {"a", "a_idles"};
        mappings[0].OutfitAssetBundleNames = {{"a_red"}};
        mappings[1].SetCharacterId(second);
        mappings[1].DefaultAssetBundleNames = {"b"};
        Factories::Instance().SetMappings(mappings);
    }
    // The usual content: a and b shipped at 1 (a_idles too), a_red only on the server at 2.
    void StandardContent() {
        Manifests(R"({"a":1,"a_idles":1,"b":1})", R"({"a_red":2})");
        Ship("a");
        Ship("a_idles");
        Ship("b");
        Map();
    }
    std::filesystem::path CacheFile(const std::string& name) const {
        return std::filesystem::path(AssetBundleCache::CacheFolder()) / name;
    }
    static std::string TagOf(const std::shared_ptr<engine::AssetBundle>& bundle) {
        // "none" means there was no bundle and "?" a bundle without its tag text; a bundle from
        // Ship with the default tag gives "shipped".
        return bundle ? bundle->LoadText(bundle->name() + "_tag").value_or("?") : "none";
    }

    TempFolder resources;
    std::string builtRoot;
    Characters::CharacterId first{};
    Characters::CharacterId second{};
};
