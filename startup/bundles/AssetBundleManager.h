#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/resources/AssetBundle.h"
#include "progression/records/Characters.h"
#include "startup/bundles/AssetBundleCache.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AssetBundleVersionControl;
class CharacterBundleRequest;

// One model preview of the character screen waiting for its character's bundles.
class ICharacterModelRequest {
public:
    virtual ~ICharacterModelRequest() = default;
    virtual Characters::CharacterId characterId() const = 0;
    virtual size_t theme() const = 0;
    // Smaller is more urgent.
    virtual int32_t priority() const = 0;
    virtual void OnBundlesLoaded(const std::vector<std::shared_ptr<engine::AssetBundle>>& bundles) = 0;
};

// The one place through which bundles are cached, opened and released. Concurrent
// opens of one bundle are merged; an opened bundle stays open until it is unloaded
// at the end of a frame; shipped bundles are cached from the built-in resources;
// newer versions are downloaded between runs (AssetBundleDownloads.cpp).
class AssetBundleManager {
public:
    using Callback = std::function<void(const std::shared_ptr<engine::AssetBundle>&)>;

    static constexpr const char* COMPRESSION_SIGNATURE = "aowrad_fwaveue";
    static constexpr const char* ASSET_BUNDLE_RESOURCES_PATH = "AssetBundles";
    static constexpr const char* DEBUG_TAG = "[AssetBundleManager]: ";
    static constexpr int32_t SIMULTANEOUS_CHARACTER_BUNDLE_REQUESTS_LOW = 3;
    static constexpr int32_t SIMULTANEOUS_CHARACTER_BUNDLE_REQUESTS_HIGH = 6;
    // An inflated bundle larger than this is refused before it is allocated.
    static constexpr int32_t kMaxInflatedBundleBytes = 64 * 1024 * 1024;
    // The digest list names a few bundles.
    static constexpr size_t kMaxDigestListBytes = size_t{4} << 20;

    static constexpr const char* ASSET_BUNDLE_SERVER_URL_OS_KEY = "asset_bundle_server";
    static constexpr const char* ASSET_BUNDLE_SERVER_IOS_FOLDER_OS_KEY = "asset_bundle_server_ios_folder";
    static constexpr const char* ASSET_BUNDLE_SERVER_ANDROID_FOLDER_OS_KEY = "asset_bundle_server_android_folder";
    static constexpr const char* ASSET_BUNDLE_IS_USING_EXTENSION_OS_KEY = "asset_bundle_using_extension";
    static constexpr const char* ASSET_BUNDLE_EXTENSION_OS_KEY = "asset_bundle_extension";
    static constexpr const char* ASSET_BUNDLE_REQUEST_TIMEOUT_OS_KEY = "asset_bundle_request_timeout";
    static constexpr const char* ASSET_BUNDLE_REQUEST_MAX_BACKOFF_TIME_OS_KEY = "asset_bundle_request_max_backoff_time";
    static constexpr const char* ASSET_BUNDLE_DOWNLOAD_REST_TIME_OS_KEY = "asset_bundle_download_rest_time";
    // The digests of the bundles a server folder offers, fetched from the folder
    // over verified TLS: {"name": {"version": n, "sha256": "hex"}}.
    static constexpr const char* DOWNLOAD_MANIFEST_FILE = "bundles.sha256.json";

    static AssetBundleManager& Instance();
    static bool HasInstance();
    static void ResetForTests();

    // Start-up caching, stepped by its caller: each step caches one needed bundle
    // and yields the fraction done.
    class CachingSteps {
    public:
        bool MoveNext();
        float Current() const { return _current; }

    private:
        friend class AssetBundleManager;
        explicit CachingSteps(AssetBundleManager& manager) : _manager(&manager) {}
        AssetBundleManager* _manager;
        std::vector<std::pair<std::string, int32_t>> _needed;
        size_t _next = 0;
        bool _started = false;
        bool _ended = false;
        float _current = 0;
    };
    CachingSteps CacheNeededAssetBundles() { return CachingSteps(*this); }

    void GetAssetBundle(const std::string& bundleName, Callback requestResultHandler, bool asynchronous);
    void UnloadAssetBundle(const std::string& bundleName, bool unloadAllLoadedObjects);
    // False when a needed bundle could not be cached.
    bool PerformAvailabilityCheck();
    // The active special event changed: checks now in the menu, else owes the
    // check to the next menu screen.
    void OnEventChanged();
    void DelayedAvailabilityCheck();
    bool availabilityCheckOwed() const { return _delayedAvailabilityCheck; }
    static void ClearCache() { AssetBundleCache::ClearCache(); }

    void EnqueueAsyncCharacterBundleRequest(ICharacterModelRequest* modelRequest);
    void RemoveAsyncCharacterBundleRequest(ICharacterModelRequest* modelRequest);
    void CharacterBundleRequestCompleted(CharacterBundleRequest* request);
    void CancelCharacterBundleRequest(CharacterBundleRequest* request);
    // Called once per frame by the manager's own routine.
    void ProcessCharacterBundleRequests();
    int32_t simultaneousCharacterBundleRequests() const { return _simultaneousCharacterBundleRequests; }
    size_t pendingCharacterBundleRequests() const { return _pendingCharacterBundleRequests.size(); }
    size_t activeCharacterBundleRequests() const { return _activeCharacterBundleRequests.size(); }

    bool isOpen(const std::string& bundleName) const { return _loadedAssetBundles.contains(bundleName); }
    bool isOpening(const std::string& bundleName) const;
    std::string GetPreCachedBundles() const;
    std::string GetDownloadedBundles() const;

    // Downloads (AssetBundleDownloads.cpp).
    void ResumeAssetBundlesDownload();
    void InitializeDownloadRequests();
    void AddAssetBundleDownloadRequest(const std::string& bundleName, int32_t version);
    bool AllowedToInitializeDownloads();
    void StopAssetbundlesDownload();
    std::string GetAssetBundlesServerURL(const std::string& bundleName) const;
    std::string GetServerFolderURL() const;
    void DownloadFailedFor(const std::string& bundleName, int32_t version);
    void ResolveDownloadRequest(const std::string& bundleName, int32_t version);
    const std::vector<std::pair<std::string, int32_t>>& pendingDownloads() const { return _pendingDownloads; }
    bool isDownloading() const { return _isDownloading; }
    int32_t attemptingToDownloadAmount = 0;
    int32_t succesfullyDownloaded = 0;

    int32_t attemptingToPrecacheAmount = 0;
    int32_t succesfullyPrecached = 0;

    static void LogError(std::string_view message);

private:
    AssetBundleManager();
    void RequestAssetBundle(const std::string& bundleName, Callback callback, bool asynchronous);
    engine::Routine LoadAssetBundleAsync(std::string bundleName, int32_t cachedVersion, Callback callback);
    void OnRequestFinished(const std::string& bundleName, const std::shared_ptr<engine::AssetBundle>& assetBundle,
                           const Callback& requestResultHandler);
    bool CacheAssetBundle(const std::string& bundleName, int32_t version,
                          const std::optional<std::vector<uint8_t>>& bundleBytes);
    engine::Routine UnloadBundlesCoroutine();
    engine::Routine ProcessCharacterBundleRequestsRoutine();
    engine::Routine DownloadAllAssetBundles();
    engine::Routine DownloadAssetBundle(std::string bundleName, int32_t version);
    engine::Routine FetchDownloadManifest();

    AssetBundleVersionControl* _versionControl;
    std::vector<std::string> _assetBundlesLoading;
    std::map<std::string, std::shared_ptr<engine::AssetBundle>> _loadedAssetBundles;
    std::map<std::string, bool> _pendingUnloads;
    std::vector<std::pair<std::string, Callback>> _pendingRequests;
    std::vector<std::unique_ptr<CharacterBundleRequest>> _pendingCharacterBundleRequests;
    std::vector<std::unique_ptr<CharacterBundleRequest>> _activeCharacterBundleRequests;
    int32_t _simultaneousCharacterBundleRequests = SIMULTANEOUS_CHARACTER_BUNDLE_REQUESTS_LOW;
    bool _delayedAvailabilityCheck = false;

    std::vector<std::pair<std::string, int32_t>> _pendingDownloads;
    bool _isDownloading = false;
    float _lastInitializedDownloads = -10;
    bool _downloadableBundlesUpdated = false;
    engine::RoutineHandle _currentDownloaderCoroutine;
    // name to (version, digest) of the server folder, fetched once per pass.
    std::map<std::string, std::pair<int32_t, std::string>> _downloadDigests;

    std::vector<engine::Connection> _connections;
    engine::RoutineHandle _characterRoutine;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The bundles of one character, opened for the model requests that wait for them.
class CharacterBundleRequest {
public:
    CharacterBundleRequest(Characters::CharacterId id, std::vector<std::string> names)
        : characterId(id), AssetBundleNames(std::move(names)) {}
    Characters::CharacterId characterId;
    std::vector<std::string> AssetBundleNames;

    int32_t GetPriority() const;
    void RegisterModelRequest(ICharacterModelRequest* request);
    // True when no model request is left.
    bool RemoveModelRequest(ICharacterModelRequest* request);
    bool hasModelRequests() const { return !_models.empty(); }
    void OnBundleLoaded(AssetBundleManager& manager, const std::shared_ptr<engine::AssetBundle>& bundle);

private:
    std::vector<ICharacterModelRequest*> _models;
    std::vector<std::shared_ptr<engine::AssetBundle>> _bundles;
    size_t _answered = 0;
};
