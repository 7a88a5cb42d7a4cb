/*
 * Turns resource paths into file content, settings records and typed assets, and caches each kind
 * behind its own lock. Load brings a path to one canonical form, looks in the file cache, then
 * tries the disk; LoadText and LoadBytes copy from what it returns. LoadSettingsErased and
 * LoadAsset parse that text as JSON and pass it to a factory. LoadSettingsErased takes the file
 * lock while it holds the settings lock, so no code may take the two in the opposite order.
 * UnloadAll empties the three caches but keeps the registered factories.
 */
#include "engine/resources/Resources.h"

#include "engine/resources/ScriptableObject.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

using Bytes = std::string; // raw file content, shared by LoadText and LoadBytes

struct FileCache {
    std::mutex mutex;
#ifdef RUNNER_DEFAULT_RESOURCES_DIR
    std::string root = RUNNER_DEFAULT_RESOURCES_DIR;
#else
    std::string root = "resources";
#endif
    std::unordered_map<std::string, std::shared_ptr<const Bytes>> files;
};

FileCache& Files() {
    static FileCache cache;
    return cache;
}

struct SettingsCache {
    // Held while an asset is built so concurrent first loads build it once.
    std::mutex mutex;
    // The type is part of the key, so two record types read from one path get separate objects,
    // and the cast back in LoadSettings matches what was built.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
};

SettingsCache& Settings() {
    static SettingsCache cache;
    return cache;
}

struct AssetCache {
    std::mutex mutex;
    std::map<std::string, Resources::AssetFactory, std::less<>> factories;
    std::map<std::string, std::shared_ptr<ScriptableObject>, std::less<>> assets;
};

AssetCache& Assets() {
    static AssetCache cache;
    return cache;
}

// The path in canonical "a/b/c" form, or nullopt (with an error logged) when it
// could name something outside the root.
std::optional<std::string> NormalizePath(std::string_view path) {
    auto refuse = [&](const char* why) -> std::optional<std::string> {
        Debug::LogError("[Resources] Refused path \"" + std::string(path) + "\": " + why);
        return std::nullopt;
    };
    if (path.empty()) return refuse("empty");
    if (path.front() == '/') return refuse("absolute paths are not resources");
    if (path.find('\0') != std::string_view::npos) return refuse("contains a NUL byte");
    if (path.find('\\') != std::string_view::npos) return refuse("use '/' as the separator");
    // For example "./Settings//Log/" splits into ".", "Settings", "", "Log" and "", and comes out
    // as "Settings/Log". A path such as "./" leaves nothing and is refused after the loop.
    std::string normalized;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return refuse("\"..\" leaves the resource folder");
        if (!normalized.empty()) normalized += '/';
        normalized += part;
    }
    if (normalized.empty()) return refuse("names no file");
    return normalized;
}

std::optional<fs::path> FindFile(const std::string& root, const std::string& normalized) {
    // The order decides which file wins: with both "a.json" and "a.txt" present, "a" reads the
    // JSON one. The empty extension comes last, so "data/table.csv" is tried as
    // "data/table.csv.json" first.
    static constexpr const char* kExtensions[] = {".json", ".txt", ".bytes", ""};
    std::error_code ec;
    for (const char* extension : kExtensions) {
        fs::path candidate = fs::path(root) / (normalized + extension);
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<Bytes> ReadFile(const fs::path& file, const std::string& path) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        Debug::LogError("[Resources] Cannot read \"" + path + "\": " + ec.message());
        return std::nullopt;
    }
    if (size > Resources::kMaxFileBytes) {
        Debug::LogError("[Resources] \"" + path + "\" is " + std::to_string(size) + " bytes, over the limit of " +
                        std::to_string(Resources::kMaxFileBytes));
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    Bytes content(static_cast<size_t>(size), '\0');
    // The size was taken before the file was opened, so it is checked from both sides: a shorter
    // file fails the read, and a longer one still has a byte to peek at. An empty file passes,
    // with empty content.
    if (!in || !in.read(content.data(), static_cast<std::streamsize>(size)) || in.peek() != EOF) {
        Debug::LogError("[Resources] Cannot read \"" + path + "\": the file changed or is unreadable");
        return std::nullopt;
    }
    return content;
}

// The file's content, from the cache or the disk; null when missing or refused.
std::shared_ptr<const Bytes> Load(std::string_view path) {
    std::optional<std::string> normalized = NormalizePath(path);
    if (!normalized) return nullptr;
    FileCache& cache = Files();
    // Held across the disk read, so threads asking for one file at once read it a single time. A
    // miss is not stored, so a file added later is found by the next call.
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.files.find(*normalized); it != cache.files.end()) return it->second;
    std::optional<fs::path> file = FindFile(cache.root, *normalized);
    if (!file) return nullptr;
    std::optional<Bytes> content = ReadFile(*file, *normalized);
    if (!content) return nullptr;
    auto shared = std::make_shared<const Bytes>(std::move(*content));
    cache.files.emplace(std::move(*normalized), shared);
    return shared;
}

} // namespace

std::string Resources::Root() {
    std::lock_guard lock(Files().mutex);
    return Files().root;
}

void Resources::SetRoot(std::string path) {
    {
        std::lock_guard lock(Files().mutex);
        Files().root = std::move(path);
    }
    UnloadAll();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::shared_ptr<const Bytes> content = Load(path);
    if (!content) return std::nullopt;
    std::string_view text = *content;
    // Only this copy loses the mark; the cached content keeps it, so LoadBytes still returns it.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return std::string(text);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    std::shared_ptr<const Bytes> content = Load(path);
    if (!content) return std::nullopt;
    return std::vector<uint8_t>(content->begin(), content->end());
}

void Resources::UnloadAll() {
    {
        // One lock at a time, each released before the next is taken, so this cannot deadlock with
        // LoadSettingsErased, which nests two of them.
        std::lock_guard lock(Assets().mutex);
        Assets().assets.clear();
    }
    {
        std::lock_guard lock(Files().mutex);
        Files().files.clear();
    }
    std::lock_guard lock(Settings().mutex);
    Settings().assets.clear();
}

size_t Resources::UnloadUnusedAssets() {
    // Typed assets are passed over: dropping one here would lose changes made to it since it was
    // loaded.
    size_t dropped = 0;
    auto dropUnheld = [&dropped](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            // A count of one is the cache's own reference. Copies out of the cache are made under
            // its lock, which is held while this lambda runs, so nobody can pick the entry up
            // between the test and the erase.
            if (it->second.use_count() == 1) {
                it = map.erase(it);
                ++dropped;
            } else {
                ++it;
            }
        }
    };
    {
        std::lock_guard lock(Files().mutex);
        dropUnheld(Files().files);
    }
    std::lock_guard lock(Settings().mutex);
    dropUnheld(Settings().assets);
    return dropped;
}

std::shared_ptr<void> Resources::LoadSettingsErased(std::type_index type, std::string_view path,
                                                    SettingsFactory factory) {
    SettingsCache& cache = Settings();
    // Stays locked through the load and the factory call, so a record's constructor must not ask
    // for settings itself: the mutex is not recursive.
    std::lock_guard lock(cache.mutex);
    // Spellings of one path share an instance; a refused path is logged once and keyed as given.
    std::optional<std::string> normalized = NormalizePath(path);
    auto key = std::make_pair(type, normalized ? *normalized : std::string(path));
    if (auto it = cache.assets.find(key); it != cache.assets.end()) return it->second;

    std::optional<JsonValue> json;
    if (std::optional<std::string> text = normalized ? LoadText(*normalized) : std::nullopt) {
        JsonError error;
        json = Json::Parse(*text, &error);
        if (!json)
            Debug::LogError("[Resources] \"" + std::string(path) + "\" is not valid JSON (" + error.ToString() +
                            "); using the defaults");
    }
    // A missing, refused or malformed resource passes null, and the resulting defaults are cached
    // like any other record, so a file added later is not read until the entry is dropped.
    std::shared_ptr<void> asset = factory(json ? &*json : nullptr, path);
    cache.assets.emplace(std::move(key), asset);
    return asset;
}

void Resources::RegisterAssetType(std::string typeName, AssetFactory factory) {
    std::lock_guard lock(Assets().mutex);
    Assets().factories[std::move(typeName)] = std::move(factory);
}

std::shared_ptr<ScriptableObject> Resources::LoadAsset(std::string_view path) {
    std::optional<std::string> normalized = NormalizePath(path);
    if (!normalized) return nullptr;
    AssetCache& cache = Assets();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.assets.find(*normalized); it != cache.assets.end()) return it->second;
    }
    std::optional<std::string> text = LoadText(*normalized);
    if (!text) return nullptr;
    JsonError error;
    std::optional<JsonValue> json = Json::Parse(*text, &error);
    if (!json || !json->GetObject()) {
        Debug::LogError("[Resources] \"" + *normalized + "\" is no asset: not a JSON object" +
                        (json ? std::string() : " (" + error.ToString() + ")"));
        return nullptr;
    }
    const JsonValue* type = json->Find("type");
    const std::string* typeName = type ? type->GetString() : nullptr;
    // Copied out under the lock, so the call below keeps working if RegisterAssetType replaces the
    // entry meanwhile. It stays empty when the type is missing, not a string or not registered.
    AssetFactory factory;
    {
        std::lock_guard lock(cache.mutex);
        if (typeName)
            if (auto it = cache.factories.find(*typeName); it != cache.factories.end()) factory = it->second;
    }
    if (!factory) {
        Debug::LogError("[Resources] \"" + *normalized + "\" names no known asset type" +
                        (typeName ? " (\"" + *typeName + "\")" : std::string()));
        return nullptr;
    }
    // Built outside the lock: a type's set-up may load the assets it refers to.
    std::shared_ptr<ScriptableObject> asset = factory(*json, *normalized);
    // Runs before the object enters the cache, so no other LoadAsset call can return one that is
    // not set up yet.
    asset->OnAfterDeserialize();
    std::lock_guard lock(cache.mutex);
    // A load that raced this one keeps the first object.
    return cache.assets.emplace(std::move(*normalized), std::move(asset)).first->second;
}

std::vector<std::shared_ptr<ScriptableObject>> Resources::LoadAllAssets(std::string_view folder) {
    std::vector<std::shared_ptr<ScriptableObject>> out;
    std::optional<std::string> normalized = NormalizePath(folder);
    if (!normalized) return out;
    const fs::path base = fs::path(Root()) / *normalized;
    std::error_code ec;
    if (!fs::is_directory(base, ec)) return out;
    std::vector<std::string> paths;
    for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        fs::path relative = it->path().lexically_relative(base);
        relative.replace_extension();
        // For the folder "Items", the file "Items/Weapons/Sword.json" gives the relative
        // "Weapons/Sword" and the path "Items/Weapons/Sword", the same key a direct LoadAsset
        // uses.
        paths.push_back(*normalized + "/" + relative.generic_string());
    }
    // Directory iteration has no set order, so the sort makes the result repeatable. Files that
    // LoadAsset cannot turn into an asset are left out.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths)
        if (std::shared_ptr<ScriptableObject> asset = LoadAsset(path)) out.push_back(std::move(asset));
    return out;
}

} // namespace engine
