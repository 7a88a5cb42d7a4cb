#pragma once
#include "startup/hooks/StorageUsageReport.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// How much storage the game uses on the phone, per folder group (data, cache,
// asset bundles) and per ad network SDK folder, each reported to the outside
// analytics service as a size mark. Runs when the online setting asks for it, on
// Android (not Kindle) and iOS, from the housekeeping's once-a-day step. The walk
// never throws: a folder that cannot be listed adds nothing, and without the
// device's folders the run ends before anything is reported. Main thread only.
namespace Diagnostics {

class StorageSizeLogging {
public:
    static constexpr const char* DATA_MAIN = "Data";
    static constexpr const char* CACHE_MAIN = "Cache";
    static constexpr const char* ASSETBUNDLES_MAIN = "AssetBundles";
    static constexpr const char* STORAGE_SIZE_LOGGING_ENABLED_KEY = "storage_logging_enabled";
    static constexpr bool DEFAULT_STORAGE_SIZE_LOGGING_SETTING = false;
    static constexpr const char* MAIN_STORAGE_EVENT = "Main Storage Sizes";
    static constexpr const char* PROVIDER_STORAGE_EVENT = "Provider Storage Sizes";
    // Megabytes; a size is reported as the nearest of these.
    static constexpr int32_t kBuckets[] = {0, 1, 10, 25, 50, 100, 300, 500, 1000, 1500};

    using ProviderPaths = std::vector<std::pair<std::string, std::string>>;

    static void RegisterStorageUsage();

    // Whole megabytes of the last run; 0 until measured.
    static int32_t DataSize() { return _dataSize; }
    static int32_t CacheSize() { return _cacheSize; }
    static int32_t AssetBundlesSize() { return _assetBundlesSize; }
    static bool HasFlurryLoggedInSession() { return _hasFlurryLoggedInSession; }
    // The SDK folders the last run measured, label to folder, in report order.
    static const ProviderPaths& providerPaths() { return _providerPaths; }

    // The nearest size mark of a byte count (the smaller on a tie), as decimal text.
    static std::string SizeMark(int64_t bytes);
    // Bytes of every file in the folder and below. A missing folder, or one that
    // cannot be listed, adds nothing (nor do its subfolders); links are not followed.
    static int64_t FolderTotal(const std::string& folder);

    static void ResetForTests();

private:
    static int64_t MeasureGroup(const std::string& group, const std::vector<std::string>& folders);
    static void MeasureFolder(const std::string& label, const std::string& folder);

    static inline int64_t _currentSize = 0;
    static inline ProviderPaths _providerPaths;
    static inline std::string _userDataPath;
    static inline std::string _userExternalDataPath;
    static inline std::string _userCachePath;
    static inline std::string _userTemporaryPath;
    static inline std::string _assetBundlesPath;
    static inline int32_t _dataSize = 0;
    static inline int32_t _cacheSize = 0;
    static inline int32_t _assetBundlesSize = 0;
    static inline bool _hasFlurryLoggedInSession = false;
};

// The housekeeping's daily step reaches the logging through this.
class StorageUsageReporter final : public IStorageUsageReport {
public:
    void RegisterStorageUsage() override { StorageSizeLogging::RegisterStorageUsage(); }
};

} // namespace Diagnostics
