#pragma once
#include "engine/loop/AsyncOperation.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Asset bundles: archives of named assets opened from a file, from which assets
// are loaded by name. The archive is our own format, little-endian throughout:
//
//   "RBND" | u32 format version (1) | u32 asset count
//   per asset: u8 kind | u16 name length | name (UTF-8) | u8 compressed |
//              u32 stored length | u32 content length | 32-byte SHA-256 of content |
//              stored bytes (a zlib stream when compressed, else the content)
//
// Kinds: a template is a JSON object {"name": text, "children": [template...]},
// built into a scene-less template object on first load; a text is UTF-8; a
// settings asset is a JSON object. Every length is bounded and every asset's digest
// is checked before the bundle is handed out, so a damaged file opens as nothing.
// Main thread only (the background open advances on the frame loop).
namespace engine {

class GameObject;

enum class BundleAssetKind : uint8_t { Template = 0, Text = 1, Settings = 2 };

class AssetBundleWriter {
public:
    void Add(std::string name, BundleAssetKind kind, std::string content);
    // Compressed assets are stored as zlib streams; small ones that would not
    // shrink are stored as they are.
    std::vector<uint8_t> Write(bool compress = true) const;

private:
    struct Entry {
        std::string name;
        BundleAssetKind kind;
        std::string content;
    };
    std::vector<Entry> m_entries;
};

class AssetBundle {
public:
    static constexpr uint32_t kFormatVersion = 1;
    static constexpr uint32_t kMaxAssets = 4096;
    static constexpr uint32_t kMaxAssetBytes = 64u * 1024u * 1024u;
    // Bytes a background open reads per frame.
    static constexpr size_t kBytesPerFrame = 1u << 20;

    // nullptr (with the reason in *error) for anything that is not a whole, intact archive.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::span<const uint8_t> bytes, std::string name,
                                                       std::string* error = nullptr);
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::string* error = nullptr);

    class CreateRequest : public AsyncOperation {
    public:
        // Set when the operation is done and the file opened.
        const std::shared_ptr<AssetBundle>& assetBundle() const { return m_bundle; }
        const std::string& error() const { return m_error; }

    private:
        friend class AssetBundle;
        friend struct AssetBundleLoads;
        std::string m_path;
        std::string m_name;
        std::vector<uint8_t> m_bytes;
        size_t m_size = 0;
        size_t m_read = 0;
        std::shared_ptr<AssetBundle> m_bundle;
        std::string m_error;
    };
    // Reads the file over frames (kBytesPerFrame each), progress from 0 to 1; a
    // missing file gives nullptr at once.
    static std::shared_ptr<CreateRequest> LoadFromFileAsync(const std::string& path);
    // Called by the frame loop once per frame.
    static void AdvanceLoads();
    static void AbandonLoads();

    struct Asset {
        BundleAssetKind kind;
        std::string content;
    };

    const std::string& name() const { return m_name; }
    bool isLoaded() const { return m_loaded; }
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view assetName) const;
    // nullptr once unloaded or when no asset has the name.
    const Asset* LoadAsset(std::string_view assetName) const;
    std::optional<std::string> LoadText(std::string_view assetName) const;
    // The template object (built once; nullptr when the asset is no template or
    // its JSON is not a template).
    GameObject* LoadTemplate(std::string_view assetName);
    // Closes the bundle; with unloadAllLoadedObjects the templates built from it
    // are destroyed too (instances cloned from them live on).
    void Unload(bool unloadAllLoadedObjects);

private:
    AssetBundle() = default;
    std::string m_name;
    bool m_loaded = true;
    std::map<std::string, Asset, std::less<>> m_assets;
    std::vector<std::string> m_order;
    std::map<std::string, Ref<GameObject>, std::less<>> m_templates;
};

} // namespace engine
