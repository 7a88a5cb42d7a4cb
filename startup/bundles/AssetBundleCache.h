#pragma once
#include "engine/resources/AssetBundle.h"
#include "foundation/random/containers/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Bundle name to version, in the order the entries were made.
using BundleVersions = OrderedMap<std::string, int32_t>;

// Version text: "name-version," per entry. Pieces that do not split into exactly
// a name and a whole number are skipped.
std::string SerializeAssetBundleVersionData(const BundleVersions& versions);
BundleVersions ParseAssetBundleVersionData(std::string_view text);

// The on-disk cache every bundle is opened from: one file per bundle under
// <cache root>/AssetBundles, and a record of the cached versions beside them. A
// bundle is cached at v when the record says v and its file exists; the cache
// holds one version of a bundle and never goes back to an older one.
//
// A replacement is written to a temporary file and renamed over the old one before
// the record changes, and the record itself is replaced the same way, so a kill at
// any point leaves either the old bundle or the new one, each whole, with a record
// that names no half-written file.
//
// Beside the record, a digest list keeps each cached file's size and SHA-256 as
// written. When the cache starts, a file that no longer matches (damaged on disk)
// is dropped, so that it is cached again from the shipped copy or downloaded
// again instead of failing when opened. A file cached before the list existed (by
// an older build, so found on the first start of a new version) is listed as found;
// a file whose line in the list no longer parses is dropped, and so is every file
// beside a list that names none, or beside no list on any later start.
//
// Names come from the record on disk and from downloads: one that is not a plain
// file name of the cache folder is refused (and dropped from the record), so that
// no stored or downloaded name reaches a file outside the folder.
class AssetBundleCache {
public:
    enum class CachingAction : int32_t { Add = 0, Remove = 1, ClearCache = 2 };
    static constexpr const char* CACHED_VERSION_INFO_FILE_NAME = "CachedBundlesVersionInfo";
    static constexpr const char* CACHED_DIGESTS_FILE_NAME = "CachedBundlesDigests";
    static constexpr const char* DEBUG_TAG = "[AssetBundleCache]: ";

    // Cache root: the device's user-data folder.
    static std::string GetAssetBundlesCachePath();
    static std::string CacheFolder();
    static void Initialize();
    static void LoadCachedBundlesVersionInfo();
    static bool SaveCachedBundlesVersionInfo();

    static bool CacheAssetBundle(const std::string& name, int32_t version, std::span<const uint8_t> bytes);
    static void StartBulkCaching() { s_bulk = true; }
    static void EndBulkCaching();
    static bool isPerformingBulkCaching() { return s_bulk; }
    static void RecordCachingInfo(const std::string& name, int32_t version, CachingAction action);
    static int32_t GetVersionForCachedBundle(const std::string& name);
    static bool IsAssetBundleCached(const std::string& name, int32_t version);
    static std::shared_ptr<engine::AssetBundle> LoadAssetBundle(const std::string& name, int32_t version);
    static std::shared_ptr<engine::AssetBundle::CreateRequest> LoadAssetBundleAsync(const std::string& name,
                                                                                    int32_t version);
    static bool RemoveFromCache(const std::string& name, int32_t version);
    static void ClearCache();
    static const BundleVersions& record() { return s_record; }
    // Size in bytes and SHA-256 (lower-case hex) of a cached file as written.
    struct FileDigest {
        uint64_t size = 0;
        std::string sha256;
    };
    // Record writes so far (tests and the developer counters).
    static int32_t recordWrites() { return s_recordWrites; }
    static void ResetForTests();

    static void LogError(std::string_view message);

private:
    // The file of a bundle name inside the cache folder; none for a name that would
    // reach outside it (absolute, a separator, "..").
    static std::optional<std::string> FilePath(const std::string& name);
    static void DropForeignNames();
    static void LoadDigests();
    static bool HasUnreadableDigestFor(const std::string& name);
    // Whether this start is the first of the program's version (or of the save),
    // when the record may come from a build that kept no digests.
    static bool MayFindAnOlderBuildsRecord();
    static bool SaveDigests();
    static void DropDamagedFiles();
    static inline BundleVersions s_record;
    static inline OrderedMap<std::string, FileDigest> s_digests;
    static inline std::vector<std::string> s_unreadableDigests; // lines of the list that do not parse
    static inline bool s_digestListFound = false;
    static inline bool s_bulk = false;
    static inline bool s_dirty = false;
    static inline int32_t s_recordWrites = 0;
};
