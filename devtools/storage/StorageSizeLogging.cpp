/*
 * Measures folders on the device and sends one analytics event for each group or provider.
 * RegisterStorageUsage checks the online setting, asks the device for its folders, builds the
 * provider table for the platform, then measures the main groups and after them the providers.
 * MeasureGroup and MeasureFolder share _currentSize as their running total, and SizeMark turns it
 * into the text that is sent. The paths and sizes are static, so they last until the next run or
 * ResetForTests.
 */
#include "devtools/storage/StorageSizeLogging.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "foundation/logging/SDebug.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/OnlineSettings.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <system_error>

namespace Diagnostics {

namespace {

namespace fs = std::filesystem;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

enum class Platform { Android, IOS, Other };

Platform CurrentPlatform() {
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android:
        // A Kindle reports the Android platform, so two further tests rule it out, and either one
        // is enough.
        if (engine::Application::flavour() == engine::DeviceFlavour::Kindle || DeviceUtility::isKindleDevice())
            return Platform::Other;
        return Platform::Android;
    case engine::RuntimePlatform::IPhonePlayer:
        return Platform::IOS;
    default:
        return Platform::Other;
    }
}

// A base folder the device did not report names no folder: "" + "/adc3/" would
// otherwise measure a folder at the file system's root.
std::string Under(const std::string& base, const char* sub) {
    return base.empty() ? std::string() : base + sub;
}

// Sums this folder's files apart from the total, then goes into its subfolders. Nothing reaches
// the total until the listing has ended without an error, so a broken listing leaves neither a
// partial sum nor a visit to what lies below.
void Walk(const fs::path& folder, int64_t& total) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return;
    std::vector<fs::path> subfolders;
    int64_t files = 0;
    // A failed increment turns the iterator into the end iterator, so the loop stops and the error
    // is still set for the test after it.
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        // This gives the status of a link itself, not of its target. A link is then neither a file
        // nor a directory and is passed over, which also keeps a link to a parent folder from
        // causing endless recursion.
        const fs::file_status status = it->symlink_status(error);
        if (error) break;
        if (fs::is_regular_file(status)) {
            const uintmax_t size = it->file_size(error);
            if (error) break;
            files += static_cast<int64_t>(size);
        } else if (fs::is_directory(status)) {
            subfolders.push_back(it->path());
        }
    }
    // A listing that fails part-way counts as one that could not be listed.
    if (error) return;
    total += files;
    // Each call has its own error code, so a subfolder that fails loses its own share and the
    // others still count.
    for (const fs::path& sub : subfolders)
        Walk(sub, total);
}

} // namespace

int64_t StorageSizeLogging::FolderTotal(const std::string& folder) {
    if (folder.empty()) return 0;
    int64_t total = 0;
    try {
        Walk(fs::path(folder), total);
    } catch (const std::exception& e) {
        // Allocation or path conversion: the folder counts as unlisted.
        SDebug::LogWarning(std::string("StorageSizeLogging: a folder could not be measured: ") + e.what());
        // What the walk had already added is dropped too: the result is 0, not a partial sum.
        return 0;
    }
    return total;
}

std::string StorageSizeLogging::SizeMark(int64_t bytes) {
    // Decimal megabytes, not 1024-based ones: 42,000,000 bytes are 42, which is 17 from mark 25
    // and 8 from mark 50, so the text is "50".
    const float megabytes = static_cast<float>(bytes) / 1000.0f / 1000.0f;
    int32_t best = kBuckets[0];
    float bestDistance = std::fabs(megabytes - static_cast<float>(best));
    for (int32_t mark : kBuckets) {
        const float distance = std::fabs(megabytes - static_cast<float>(mark));
        // The strict comparison keeps the earlier mark on a tie: 75 MB is 25 away from both 50 and
        // 100 and gives "50". Sizes above the last mark give "1500".
        if (distance < bestDistance) {
            best = mark;
            bestDistance = distance;
        }
    }
    return std::to_string(best);
}

// Sends the rounded mark but returns whole megabytes, rounded down: 42,900,000 bytes are reported
// as "50" and returned as 42.
int64_t StorageSizeLogging::MeasureGroup(const std::string& group, const std::vector<std::string>& folders) {
    _currentSize = 0;
    for (const std::string& folder : folders)
        _currentSize += FolderTotal(folder);
    Flurry::LogEventWithAParameter(MAIN_STORAGE_EVENT, group, SizeMark(_currentSize));
    return _currentSize / 1000000;
}

void StorageSizeLogging::MeasureFolder(const std::string& label, const std::string& folder) {
    _currentSize = FolderTotal(folder);
    Flurry::LogEventWithAParameter(PROVIDER_STORAGE_EVENT, label, SizeMark(_currentSize));
}

void StorageSizeLogging::RegisterStorageUsage() {
    if (!Info::OnlineSettings::instance().GetValue(STORAGE_SIZE_LOGGING_ENABLED_KEY,
                                                   DEFAULT_STORAGE_SIZE_LOGGING_SETTING))
        return;
    Platform platform = Platform::Other;
    try {
        platform = CurrentPlatform();
        _userDataPath = DeviceUtility::GetUserDataPath();
        _userCachePath = DeviceUtility::GetCachePath();
        // These are static and not set on every platform, so a path from an earlier run must not
        // carry over into this one.
        _userExternalDataPath.clear();
        _userTemporaryPath.clear();
        if (platform == Platform::Android) {
            _userExternalDataPath = DeviceUtility::GetAndroidExternalSavePath();
            _userTemporaryPath = engine::Application::temporaryCachePath();
        } else if (platform == Platform::IOS) {
            _userTemporaryPath = DeviceUtility::GetUserTempPathiOS();
        }
    } catch (const std::exception& e) {
        // No device bridge (or one that fails): nothing to measure, and the daily step goes on.
        SDebug::LogWarning(std::string("StorageSizeLogging: the device's folders are not known: ") + e.what());
        return;
    }
    _assetBundlesPath = Under(_userDataPath, "/AssetBundles/");
    _providerPaths.clear();
    if (platform == Platform::Android) {
        // An entry whose base folder is unknown has an empty path; it is still reported, with mark
        // "0".
        _providerPaths = {
            {"AdColony3.3.10", Under(_userDataPath, "/adc3/")},
            {"Chartboost7.0.1", Under(_userCachePath, "/.chartboost/")},
            {"Facebook5.2.1", Under(_userTemporaryPath, "/video-cache/")},
            {"Flurry6.5.0", Under(_userTemporaryPath, "/.fcaches/")},
            {"InMobi7.0.2", Under(_userCachePath, "/im_cached_content/")},
            {"MobVista8.12.0", Under(_userExternalDataPath, "/Movies/.Mintegral_VC/")},
            {"SuperSonic6.8.2", Under(_userTemporaryPath, "/supersonicads/")},
            {"TapJoy12.0.0", Under(_userDataPath, "/Tapjoy/")},
            {"Vungle5.3.2", Under(_userExternalDataPath, "/.vungle/")},
        };
    } else if (platform == Platform::IOS) {
        _providerPaths = {
            {"AdColony3.3.4", Under(_userCachePath, "/adc3/")},
            {"Chartboost7.0.4", Under(_userCachePath, "/CBPrefetchCacheFolder/")},
            {"Facebook5.0", Under(_userCachePath, "/audience_network/")},
            {"Flurry7.6.4", Under(_userCachePath, "/FlurryFiles/")},
            {"InMobi6.0.0", Under(_userCachePath, "/.inmobi_6.0.0/")},
            {"MobVista3.8.0", Under(_userCachePath, "/MVVideoCache/")},
            {"SuperSonic6.8.1", Under(_userCachePath, "/SSACache_5.40/")},
            {"TapJoy11.11.1", Under(_userCachePath, "/TapjoyAssets/")},
            {"Vungle6.2.0", Under(_userCachePath, "/vungle/")},
        };
    } else {
        // A platform with nothing to measure still counts as done for the session, while the two
        // returns above leave the flag as it was.
        _hasFlurryLoggedInSession = true;
        return;
    }

    std::vector<std::string> data{_userDataPath};
    if (platform == Platform::Android) data.push_back(_userExternalDataPath);
    _dataSize = static_cast<int32_t>(MeasureGroup(DATA_MAIN, data));
    _cacheSize = static_cast<int32_t>(MeasureGroup(CACHE_MAIN, {_userCachePath, _userTemporaryPath}));
    // This folder lies inside the user data folder, so its bytes are also part of the Data group.
    _assetBundlesSize = static_cast<int32_t>(MeasureGroup(ASSETBUNDLES_MAIN, {_assetBundlesPath}));
    for (const auto& [label, folder] : _providerPaths)
        MeasureFolder(label, folder);
    _hasFlurryLoggedInSession = true;
}

void StorageSizeLogging::ResetForTests() {
    _currentSize = 0;
    _providerPaths.clear();
    _userDataPath.clear();
    _userExternalDataPath.clear();
    _userCachePath.clear();
    _userTemporaryPath.clear();
    _assetBundlesPath.clear();
    _dataSize = 0;
    _cacheSize = 0;
    _assetBundlesSize = 0;
    _hasFlurryLoggedInSession = false;
}

} // namespace Diagnostics
