// The download side of AssetBundleManager: newer bundle versions are fetched from
// the content server one at a time, only between runs, and cached only when their
// SHA-256 matches the digest list the server folder delivers over verified TLS.
#include "analytics/facade/Flurry.h"
#include "backend/http/WebClient.h"
#include "backend/http/requests/RequestExtensions.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/resources/Json.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/text/Utils.h"
#include "game/run/Game.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/collection/CharacterManager.h"
#include "startup/bundles/AssetBundleManager.h"
#include "startup/bundles/AssetBundleVersionControl.h"
#include "startup/bundles/Factories.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/facades/UserSave.h"
#include "storage/util/Checksum.h"
#include "storage/util/CompressionExtensions.h"

#include <algorithm>
#include <cctype>

using Tessal::Common::Utility::CoroutineUtil;
using VARNOK::Orvane::Game;

namespace {

using Tessal::Common::HTTP::RequestExtensions;
using Tessal::Common::HTTP::WebClient;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

// A function rather than a stored reference, so the settings instance is looked up at each use and
// not while this file's statics are set up.
Info::OnlineSettings& Settings() {
    return Info::OnlineSettings::instance();
}

// Adds a slash only when the left part lacks one: "a" and "b" give "a/b", and so do "a/" and "b".
// An empty left part gives "b" alone, with no leading slash.
std::string Join(std::string left, std::string_view right) {
    if (!left.empty() && left.back() != '/') left += '/';
    return left + std::string(right);
}

// Two lower-case digits per byte, high half first: 0xAF gives index 10, then 15, so "af".
// DownloadAssetBundle compares this text exactly with the listed digest, so a digest listed in
// upper case would not match.
std::string Hex(const std::vector<uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// An exception_ptr can only be read by throwing it again, so the text is taken in the catch. The
// rethrow stays inside this function, whatever type was stored.
std::string ExceptionText(const std::exception_ptr& error) {
    if (!error) return "none";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown";
    }
}

} // namespace

// The folder is built from the program version and the newest bundle set known to the save, then
// the platform: version "2.1" with set 7 gives "2.1/v7/" below the base address. Both the digest
// list and the bundles are taken from here, so the two come from the same set.
std::string AssetBundleManager::GetServerFolderURL() const {
    // Only an https address on an allowed host is taken from the settings.
    std::string base =
        Settings().GetAllowedUrl(ASSET_BUNDLE_SERVER_URL_OS_KEY, BuildConfiguration::Get().assetBundleServerUrl);
    std::string url = Join(base, DeviceUtility::GetBundleVersion() + "/v" +
                                     std::to_string(UserSave::latestAvailableAssetBundlesVersion()) + "/");
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::IPhonePlayer:
        return Join(url, Settings().GetValue(ASSET_BUNDLE_SERVER_IOS_FOLDER_OS_KEY, "ios"));
    case engine::RuntimePlatform::Android:
        return Join(url, Settings().GetValue(ASSET_BUNDLE_SERVER_ANDROID_FOLDER_OS_KEY, "android"));
    case engine::RuntimePlatform::OSXEditor:
    case engine::RuntimePlatform::WindowsEditor:
        return Join(url, "ios");
    default:
        return url;
    }
}

// Only the file name on the server is lower-cased and given an extension: "Hero" becomes
// "hero.bytes" with the default settings. The cache, the pending list and the digest list go on
// using the name as it was passed in.
std::string AssetBundleManager::GetAssetBundlesServerURL(const std::string& bundleName) const {
    std::string file = bundleName;
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(file.begin(), file.end(), file.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (Settings().GetValue(ASSET_BUNDLE_IS_USING_EXTENSION_OS_KEY, true))
        file += Settings().GetValue(ASSET_BUNDLE_EXTENSION_OS_KEY, ".bytes");
    return Join(GetServerFolderURL(), file);
}

// Rebuilds the pending list from nothing, from the bundles the available characters refer to.
// Stamping the time first starts the rest period that AllowedToInitializeDownloads measures, even
// when the scan finds nothing to fetch.
void AssetBundleManager::InitializeDownloadRequests() {
    _lastInitializedDownloads = engine::Time::timeSinceLevelLoad();
    _pendingDownloads.clear();
    for (const auto& [id, model] : CharacterManager::GetAvailableCharacters(false)) {
        for (const std::string& name : Factories::Instance().GetReferencedAssetBundleNames(id)) {
            int32_t latest = _versionControl->GetLatestVersionForBundle(name);
            // A negative version means the version control knows none for this name, so there is
            // nothing to ask the server for.
            if (latest < 0) continue;
            // The shipped version is never downloaded: asked first, it spares the cache's
            // file check of every shipped bundle at each scan.
            if (!_versionControl->IsBundleVersionShipped(name, latest) &&
                !AssetBundleCache::IsAssetBundleCached(name, latest))
                AddAssetBundleDownloadRequest(name, latest);
        }
    }
    // The flag in the save and both counters describe this scan, so they change together. A scan
    // that finds nothing marks everything as downloaded.
    UserSave::SetAllAssetBundlesDownloaded(_pendingDownloads.empty());
    attemptingToDownloadAmount = static_cast<int32_t>(_pendingDownloads.size());
    succesfullyDownloaded = 0;
}

void AssetBundleManager::AddAssetBundleDownloadRequest(const std::string& bundleName, int32_t version) {
    auto it = std::find_if(_pendingDownloads.begin(), _pendingDownloads.end(),
                           [&](const auto& entry) { return entry.first == bundleName; });
    if (it == _pendingDownloads.end())
        _pendingDownloads.emplace_back(bundleName, version);
    else if (it->second > version)
        it->second = version;
}

// Asking has a side effect: a version update is used up by the call that reports it, so one update
// allows one immediate rescan. Without an update the rest time must have passed in full; with a
// last scan at 40 and a rest of 10, the answer is false at 50 and true just after.
bool AssetBundleManager::AllowedToInitializeDownloads() {
    if (_downloadableBundlesUpdated) {
        _downloadableBundlesUpdated = false;
        return true;
    }
    float rest = Settings().GetValue(ASSET_BUNDLE_DOWNLOAD_REST_TIME_OS_KEY, 10.0f);
    return _lastInitializedDownloads + rest < engine::Time::timeSinceLevelLoad();
}

// A list with entries left is carried on with as it is; a new scan is made only when it is empty
// or the versions have changed. This is called from several screens, so repeated calls must be
// cheap and must not start a second pass.
void AssetBundleManager::ResumeAssetBundlesDownload() {
    if (_pendingDownloads.empty() || _downloadableBundlesUpdated) {
        if (!AllowedToInitializeDownloads()) return;
        InitializeDownloadRequests();
        if (_pendingDownloads.empty()) return;
    }
    // Tested after the rescan on purpose: a running pass reads the front of the list on each turn,
    // so it picks up the rebuilt list without being restarted.
    if (_isDownloading) return;
    if (Game* game = Game::Instance(); game && game->IsInGame.Value()) return;
    _currentDownloaderCoroutine = CoroutineUtil::StartCoroutine(DownloadAllAssetBundles());
}

// Stops the pass over the list. The flag has to be cleared here, since a stopped routine never
// reaches the line at its end that clears it, and no later pass could start.
void AssetBundleManager::StopAssetbundlesDownload() {
    if (!_isDownloading) return;
    CoroutineUtil::StopCoroutine(_currentDownloaderCoroutine);
    _currentDownloaderCoroutine = {};
    _isDownloading = false;
}

// Fills the digests that DownloadAssetBundle checks against. The weak pointer is tested after the
// wait because the manager may be gone by then, and its members must not be touched.
engine::Routine AssetBundleManager::FetchDownloadManifest() {
    std::weak_ptr<bool> alive = _alive;
    // Emptied before anything can fail: after a failed fetch no old digest remains, and a bundle
    // without an entry is not stored.
    _downloadDigests.clear();
    std::string url = Join(GetServerFolderURL(), DOWNLOAD_MANIFEST_FILE);
    // Searching backwards from position 0 can only match at the very start, so this is a plain
    // prefix test.
    if (url.rfind("https://", 0) != 0) {
        LogError("The bundle digest list has no https address; nothing is downloaded.");
        co_return;
    }
    auto request = WebClient::CreateGet(url);
    request = RequestExtensions::WithTimeout(request, Settings().GetValue(ASSET_BUNDLE_REQUEST_TIMEOUT_OS_KEY, 30.0f));
    request = RequestExtensions::WithMaxResponseBytes(request, kMaxDigestListBytes);
    engine::RoutineHandle send = RequestExtensions::SendAsync(request);
    co_yield send;
    if (alive.expired()) co_return;
    std::optional<std::vector<uint8_t>> body;
    if (request->isFinished() && request->isSuccessful() && request->response()) body = request->response()->bytes();
    // The parser reads a view into the body, so the bytes are kept in a local that outlives the
    // call. A missing body and invalid text both end as no value, and the check below handles them
    // alike.
    std::optional<engine::JsonValue> json =
        body ? engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(body->data()), body->size()))
             : std::nullopt;
    const engine::JsonObject* object = json ? json->GetObject() : nullptr;
    if (object == nullptr) {
        LogError("The bundle digest list could not be read; nothing is downloaded.");
        co_return;
    }
    // An entry needs a whole-number version and a text digest. One that lacks either is left out,
    // which makes its bundle fail the digest check later while the other entries still count.
    for (const auto& [name, entry] : *object) {
        const engine::JsonValue* version = entry.Find("version");
        const engine::JsonValue* digest = entry.Find("sha256");
        if (version && version->GetInt64() && digest && digest->GetString())
            _downloadDigests[name] = {static_cast<int32_t>(*version->GetInt64()), *digest->GetString()};
    }
}

// The digests are fetched before the first bundle, as each download is checked against them. The
// loop ends only because every turn takes its entry off the list, through success, failure or the
// check after the wait.
engine::Routine AssetBundleManager::DownloadAllAssetBundles() {
    std::weak_ptr<bool> alive = _alive;
    _isDownloading = true;
    engine::Routine fetch = FetchDownloadManifest();
    co_yield std::move(fetch);
    if (alive.expired()) co_return;
    while (!_pendingDownloads.empty()) {
        // Copied, not referenced: the list is changed by the download itself and may be rebuilt
        // while this routine waits.
        auto [name, version] = _pendingDownloads.front();
        // Its own routine: a run start stops the pass, not the download in flight.
        engine::RoutineHandle download = CoroutineUtil::StartCoroutine(DownloadAssetBundle(name, version));
        co_yield download;
        // A download that ended without answering (it threw) is dropped, or the
        // pass would retry it for ever within this frame.
        if (!alive.expired() && !_pendingDownloads.empty() && _pendingDownloads.front() == std::pair{name, version})
            DownloadFailedFor(name, version);
    }
    _isDownloading = false;
}

// The name is taken by value because the routine outlives the call that started it. Every path
// that returns normally with the manager alive either resolves the pending entry or reports it as
// failed.
engine::Routine AssetBundleManager::DownloadAssetBundle(std::string bundleName, int32_t version) {
    std::weak_ptr<bool> alive = _alive;
    std::string url = GetAssetBundlesServerURL(bundleName);
    // Becomes true only when the cache has taken the file, so the single test at the end covers
    // all the failures in between.
    bool stored = false;
    if (url.rfind("https://", 0) != 0) {
        LogError("Attempt to download from the server failed. Error message: not an https address");
    } else {
        auto request = WebClient::CreateGet(url);
        request =
            RequestExtensions::WithTimeout(request, Settings().GetValue(ASSET_BUNDLE_REQUEST_TIMEOUT_OS_KEY, 30.0f));
        request = RequestExtensions::WithMaxBackOffTime(
            request, Settings().GetValue(ASSET_BUNDLE_REQUEST_MAX_BACKOFF_TIME_OS_KEY, 300.0f));
        // Room for the largest bundle archive the cache takes.
        request = RequestExtensions::WithMaxResponseBytes(request, kMaxInflatedBundleBytes);
        engine::RoutineHandle send = RequestExtensions::SendAsync(request);
        co_yield send;
        if (alive.expired()) co_return;
        auto response = request->response();
        if (request->isFinished() && request->isSuccessful() && response && response->bytes()) {
            try {
                std::vector<uint8_t> archive = Tessal::CompressionExtensions::Decompress(
                    *response->bytes(), COMPRESSION_SIGNATURE, kMaxInflatedBundleBytes);
                // The digest is taken over the inflated archive, not the bytes as sent. The
                // version must match as well: if version 5 is pending and the list names 6, the
                // bundle is refused even when its digest fits.
                auto digest = _downloadDigests.find(bundleName);
                std::string actual = Hex(Tessal::Common::Utility::Checksum::ComputeSHA256(archive));
                if (digest == _downloadDigests.end() || digest->second.first != version ||
                    digest->second.second != actual)
                    LogError("Downloaded bundle " + bundleName + " does not match its listed digest; refused.");
                else
                    stored = CacheAssetBundle(bundleName, version, archive);
            } catch (const std::exception& e) {
                LogError(std::string("Downloaded bundle cannot be inflated: ") + e.what());
            }
            if (stored) {
                ++succesfullyDownloaded;
                ResolveDownloadRequest(bundleName, version);
            } else {
                LogError("Attempt to cache downloaded bundle from the server failed.");
            }
        } else {
            if (request->isFinished()) {
                OrderedMap<std::string, std::string> parameters;
                parameters["Asset Bundle Name"] = bundleName;
                parameters["Asset Bundle Version"] = std::to_string(version);
                // A status of -1 stands for a request that finished without any response.
                parameters["Asset Bundle Download Error"] = std::to_string(response ? response->status() : -1);
                parameters["Country"] = Utils::GetContryCodeFromLocale(DeviceUtility::GetLocale());
                Flurry::LogEventWithSeveralParameters("Asset Bundle Failed to Download", parameters);
            }
            LogError("Attempt to download from the server failed. Error message: " +
                     ExceptionText(request->exception()));
        }
    }
    // Taking the failed entry off lets the pass move on to the next bundle. Nothing is retried
    // here; the bundle returns with a later scan if it is still not cached.
    if (!stored) DownloadFailedFor(bundleName, version);
}

// A stored version also settles requests for older ones: storing 5 removes a pending 4 or 5 but
// keeps a pending 6.
void AssetBundleManager::ResolveDownloadRequest(const std::string& bundleName, int32_t version) {
    std::erase_if(_pendingDownloads,
                  [&](const auto& entry) { return entry.first == bundleName && version >= entry.second; });
}

void AssetBundleManager::DownloadFailedFor(const std::string& bundleName, int32_t version) {
    auto it = std::find_if(_pendingDownloads.begin(), _pendingDownloads.end(),
                           [&](const auto& entry) { return entry.first == bundleName; });
    // Possible without an error in the download itself, as a scan may have rebuilt the list while
    // it ran.
    if (it == _pendingDownloads.end()) {
        LogError("No pending download found for failed download: " + bundleName + " version " +
                 std::to_string(version));
        return;
    }
    _pendingDownloads.erase(it);
}
