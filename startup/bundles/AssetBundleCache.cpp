#include "startup/bundles/AssetBundleCache.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "foundation/utilities/files/PathUtility.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/files/FileOps.h"
#include "storage/save/facades/UserSave.h"
#include "storage/util/Checksum.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

bool ParseWhole(std::string_view text, int32_t& value) {
    const std::optional<int32_t> parsed = ParseWholeNumber<int32_t>(text, {.nonNegative = true});
    if (parsed) value = *parsed;
    return parsed.has_value();
}

// Writes beside the target and renames over it: the target is old or new, never part.
// The temporary is created anew and never through a link (a cache is disposable, so
// nothing is flushed to the device).
bool WriteReplacing(const fs::path& target, std::span<const uint8_t> bytes, std::string& error) {
    fs::path temporary = target;
    temporary += ".partial";
    try {
        Tessal::Common::Utility::FileOps::WriteNew(temporary, bytes);
    } catch (const std::exception& e) {
        error = e.what();
        std::error_code ignored;
        if (!fs::is_directory(fs::symlink_status(temporary, ignored))) fs::remove(temporary, ignored);
        return false;
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        error = ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

// A text file of the cache folder, written whole; false, with the error logged as
// the cached bundles' `what`, when it cannot be.
bool WriteCacheText(const char* fileName, const std::string& text, std::string_view what) {
    std::string error;
    if (WriteReplacing(fs::path(AssetBundleCache::CacheFolder()) / fileName,
                       std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error))
        return true;
    AssetBundleCache::LogError("Could not write the cached bundles " + std::string(what) + ": " + error);
    return false;
}

std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Sha256Hex(std::span<const uint8_t> bytes) {
    using namespace Tessal::Common::Utility;
    return StringUtility::ToHexString(Checksum::ComputeSHA256(bytes), true);
}

// The digest of a file as it is on disk; none when it cannot be read.
std::optional<std::string> FileSha256(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (in.bad()) return std::nullopt;
    return Sha256Hex(bytes);
}

bool IsSha256Hex(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

void LogBundleEvent(std::string_view event, const std::string& name, int32_t version) {
    OrderedMap<std::string, std::string> parameters;
    parameters["Asset Bundle Name"] = name;
    parameters["Asset Bundle Version"] = std::to_string(version);
    Flurry::LogEventWithSeveralParameters(event, parameters);
}

} // namespace

std::string SerializeAssetBundleVersionData(const BundleVersions& versions) {
    std::string text;
    for (const auto& [name, version] : versions)
        text += name + "-" + std::to_string(version) + ",";
    return text;
}

BundleVersions ParseAssetBundleVersionData(std::string_view text) {
    BundleVersions versions;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        size_t dash = piece.find('-');
        int32_t version = 0;
        if (dash != std::string_view::npos && piece.find('-', dash + 1) == std::string_view::npos && dash > 0 &&
            ParseWhole(piece.substr(dash + 1), version))
            versions[std::string(piece.substr(0, dash))] = version;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return versions;
}

std::string AssetBundleCache::GetAssetBundlesCachePath() {
    return Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetUserDataPath();
}

std::string AssetBundleCache::CacheFolder() {
    // A check of every character's bundles asks once per bundle: the folder is joined
    // again only when the data path changes.
    thread_local std::string base;
    thread_local std::string folder;
    std::string current = GetAssetBundlesCachePath();
    if (folder.empty() || current != base) {
        folder = (fs::path(current) / "AssetBundles").string();
        base = std::move(current);
    }
    return folder;
}

std::optional<std::string> AssetBundleCache::FilePath(const std::string& name) {
    return VARNOK::Components::Utilities::PathUtility::ChildPath(CacheFolder(), name);
}

void AssetBundleCache::DropForeignNames() {
    std::vector<std::string> foreign;
    for (const auto& [name, version] : s_record)
        if (!FilePath(name)) foreign.push_back(name);
    for (const std::string& name : foreign) {
        LogError("The cached bundles record names '" + name +
                 "', which is no file of the cache folder; the entry is dropped.");
        s_record.erase(name);
        s_dirty = true;
    }
}

void AssetBundleCache::Initialize() {
    std::error_code ec;
    fs::create_directories(CacheFolder(), ec);
    if (ec) LogError("Could not create the cache folder " + CacheFolder() + ": " + ec.message());
    LoadCachedBundlesVersionInfo();
}

void AssetBundleCache::LoadCachedBundlesVersionInfo() {
    std::optional<std::string> text = ReadText(fs::path(CacheFolder()) / CACHED_VERSION_INFO_FILE_NAME);
    s_record = text ? ParseAssetBundleVersionData(*text) : BundleVersions{};
    s_dirty = false;
    DropForeignNames();
    LoadDigests();
    DropDamagedFiles();
    if (s_dirty) SaveCachedBundlesVersionInfo();
}

// One line per file: "name size sha256", name first since it may hold spaces.
void AssetBundleCache::LoadDigests() {
    s_digests = {};
    s_unreadableDigests.clear();
    std::optional<std::string> text = ReadText(fs::path(CacheFolder()) / CACHED_DIGESTS_FILE_NAME);
    s_digestListFound = text.has_value();
    if (!text) return;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        std::string_view line =
            std::string_view(*text).substr(start, end == std::string::npos ? text->npos : end - start);
        start = end == std::string::npos ? text->size() : end + 1;
        if (line.empty()) continue;
        size_t second = line.rfind(' ');
        size_t first =
            second == std::string_view::npos || second == 0 ? std::string_view::npos : line.rfind(' ', second - 1);
        std::string_view sizeText =
            first == std::string_view::npos ? std::string_view() : line.substr(first + 1, second - first - 1);
        std::string_view digest = second == std::string_view::npos ? std::string_view() : line.substr(second + 1);
        const std::optional<uint64_t> size = ParseWholeNumber<uint64_t>(sizeText);
        const bool parsed = first != std::string_view::npos && first > 0 && size && IsSha256Hex(digest);
        if (!parsed) {
            // Kept to tell the file it spoke of from one never listed.
            s_unreadableDigests.emplace_back(line);
            continue;
        }
        s_digests[std::string(line.substr(0, first))] = FileDigest{*size, std::string(digest)};
    }
}

bool AssetBundleCache::SaveDigests() {
    std::string text;
    for (const auto& [name, digest] : s_digests)
        if (s_record.contains(name)) text += name + " " + std::to_string(digest.size) + " " + digest.sha256 + "\n";
    return WriteCacheText(CACHED_DIGESTS_FILE_NAME, text, "digests");
}

bool AssetBundleCache::HasUnreadableDigestFor(const std::string& name) {
    return std::any_of(s_unreadableDigests.begin(), s_unreadableDigests.end(), [&](const std::string& line) {
        return line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == ' ';
    });
}

void AssetBundleCache::DropDamagedFiles() {
    std::vector<std::string> damaged;
    bool listed = false;
    // The list only ever names cached files: a line naming none had its name damaged,
    // and the file it spoke of cannot be told, so no unlisted file is taken as found.
    const bool strayLines =
        std::any_of(s_digests.begin(), s_digests.end(),
                    [](const auto& entry) { return !s_record.contains(entry.first); }) ||
        std::any_of(s_unreadableDigests.begin(), s_unreadableDigests.end(), [](const std::string& line) {
            return std::none_of(s_record.begin(), s_record.end(), [&](const auto& entry) {
                const std::string& name = entry.first;
                return line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == ' ';
            });
        });
    // The list is written before every record and names every cached file, so one
    // that names nothing beside a record was emptied or removed, and no file can be
    // trusted. Only the first start of a new version may find a record that an older
    // build wrote without a list.
    const bool listLost =
        s_digests.empty() && s_unreadableDigests.empty() && (s_digestListFound || !MayFindAnOlderBuildsRecord());
    for (const auto& [name, version] : s_record) {
        fs::path path = *FilePath(name);
        std::error_code ec;
        uint64_t size = fs::file_size(path, ec);
        if (ec) continue; // missing: repaired when it is next asked for
        auto known = s_digests.find(name);
        if (known == s_digests.end() && (listLost || strayLines || HasUnreadableDigestFor(name))) {
            // Its line in the list is damaged or gone: what the file should be is unknown.
            damaged.push_back(name);
            continue;
        }
        if (known == s_digests.end()) {
            // Cached before digests were kept: taken as found, and checked from now on.
            if (std::optional<std::string> digest = FileSha256(path)) {
                s_digests[name] = FileDigest{size, *digest};
                listed = true;
            }
            continue;
        }
        // The size is checked first: most damage (a cut write, a truncation) needs no hashing.
        if (known->second.size == size && FileSha256(path) == known->second.sha256) continue;
        damaged.push_back(name);
    }
    for (const std::string& name : damaged) {
        LogError("Cached bundle " + name + " is damaged on disk; it is dropped and cached again.");
        std::error_code ec;
        fs::remove(*FilePath(name), ec);
        s_record.erase(name);
        s_digests.erase(name);
    }
    s_unreadableDigests.clear();
    if (!damaged.empty() || listed) SaveCachedBundlesVersionInfo();
}

bool AssetBundleCache::MayFindAnOlderBuildsRecord() {
    return UserSave::lastSeenBundleVersion() !=
           Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
}

bool AssetBundleCache::SaveCachedBundlesVersionInfo() {
    std::string text = SerializeAssetBundleVersionData(s_record);
    ++s_recordWrites;
    s_dirty = false;
    // Digests first: a kill between the two leaves a record whose newer files fail
    // their old digests and are cached again, never a damaged file taken as whole.
    SaveDigests();
    return WriteCacheText(CACHED_VERSION_INFO_FILE_NAME, text, "record");
}

void AssetBundleCache::EndBulkCaching() {
    s_bulk = false;
    if (s_dirty) SaveCachedBundlesVersionInfo();
}

bool AssetBundleCache::CacheAssetBundle(const std::string& name, int32_t version, std::span<const uint8_t> bytes) {
    auto held = s_record.find(name);
    if (held != s_record.end() && held->second > version) return false;
    const std::optional<std::string> place = FilePath(name);
    if (!place) {
        LogError("Refusing to cache a bundle named '" + name + "': the name is no file of the cache folder.");
        LogBundleEvent("Asset Bundle Failed to be Cached", name, version);
        return false;
    }
    const std::string& path = *place;
    std::string error;
    std::error_code ec;
    fs::create_directories(CacheFolder(), ec);
    if (!WriteReplacing(path, bytes, error)) {
        LogError("Could not write file to disk at: " + path + " Error writing file to disk: " + error);
        LogBundleEvent("Asset Bundle Failed to be Cached", name, version);
        return false;
    }
    // The file is whole in its place; only now may the record name it.
    s_record[name] = version;
    s_digests[name] = FileDigest{bytes.size(), Sha256Hex(bytes)};
    if (s_bulk)
        s_dirty = true;
    else
        SaveCachedBundlesVersionInfo();
    return true;
}

void AssetBundleCache::RecordCachingInfo(const std::string& name, int32_t version, CachingAction action) {
    switch (action) {
    case CachingAction::ClearCache:
        s_record.clear();
        s_digests = {};
        break;
    case CachingAction::Remove:
        if (!s_record.contains(name))
            LogError("Attempting to record caching info for removing a bundle that is not cached. Aborting.");
        else
            s_record.erase(name);
        s_digests.erase(name);
        break;
    case CachingAction::Add:
        if (s_record.contains(name))
            LogError("Recording caching info for a bundle that is already cached. Overwriting info. This might "
                     "cause verison mismatch.");
        s_record[name] = version;
        s_digests.erase(name);
        // Bytes nobody vouches for: listed as they are found, as at a start.
        if (const std::optional<std::string> path = FilePath(name)) {
            std::error_code ec;
            const uint64_t size = fs::file_size(*path, ec);
            if (!ec)
                if (std::optional<std::string> digest = FileSha256(*path)) s_digests[name] = FileDigest{size, *digest};
        }
        break;
    }
    if (s_bulk)
        s_dirty = true;
    else
        SaveCachedBundlesVersionInfo();
}

int32_t AssetBundleCache::GetVersionForCachedBundle(const std::string& name) {
    auto it = s_record.find(name);
    return it == s_record.end() ? -1 : it->second;
}

bool AssetBundleCache::IsAssetBundleCached(const std::string& name, int32_t version) {
    auto it = s_record.find(name);
    if (it == s_record.end()) return false;
    std::error_code ec;
    const std::optional<std::string> path = FilePath(name);
    if (!path || !fs::is_regular_file(*path, ec)) {
        LogError("Asset Bundle file was not found in the cache. Correcting cache info.");
        RecordCachingInfo(name, version, CachingAction::Remove);
        return false;
    }
    return it->second == version;
}

std::shared_ptr<engine::AssetBundle> AssetBundleCache::LoadAssetBundle(const std::string& name, int32_t version) {
    if (!IsAssetBundleCached(name, version)) {
        LogError("Attemping to load bundle " + name + " but it's not cached. Aborting.");
        return nullptr;
    }
    std::shared_ptr<engine::AssetBundle> bundle = engine::AssetBundle::LoadFromFile(*FilePath(name));
    if (!bundle) {
        LogBundleEvent("Asset Bundle Failed to be loaded from Cache", name, version);
    }
    return bundle;
}

std::shared_ptr<engine::AssetBundle::CreateRequest> AssetBundleCache::LoadAssetBundleAsync(const std::string& name,
                                                                                           int32_t version) {
    if (!IsAssetBundleCached(name, version)) {
        LogError("Attemping to load bundle " + name + " but it's not cached. Aborting.");
        return nullptr;
    }
    return engine::AssetBundle::LoadFromFileAsync(*FilePath(name));
}

bool AssetBundleCache::RemoveFromCache(const std::string& name, int32_t version) {
    if (!IsAssetBundleCached(name, version)) {
        LogError("Attempting to remove bundle " + name + " but it's not cached.");
        return false;
    }
    std::error_code ec;
    fs::remove(*FilePath(name), ec);
    RecordCachingInfo(name, version, CachingAction::Remove);
    return true;
}

void AssetBundleCache::ClearCache() {
    std::error_code ec;
    if (fs::is_directory(CacheFolder(), ec)) {
        for (const auto& entry : fs::directory_iterator(CacheFolder(), ec))
            if (entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
    }
    RecordCachingInfo({}, 0, CachingAction::ClearCache);
}

void AssetBundleCache::ResetForTests() {
    s_record.clear();
    s_digests = {};
    s_unreadableDigests.clear();
    s_digestListFound = false;
    s_bulk = false;
    s_dirty = false;
    s_recordWrites = 0;
}

void AssetBundleCache::LogError(std::string_view message) {
    engine::Debug::LogError(std::string(DEBUG_TAG) + std::string(message));
}
