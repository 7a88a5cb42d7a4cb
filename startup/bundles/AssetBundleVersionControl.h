/*
 * Declares the object that answers version questions for the bundle code. Initialize has to finish
 * before the lookups mean much, since the maps they read may be empty until then. The version file
 * mirrors _availableBundlesData and is rewritten when a rebuild or the online settings change it,
 * while the shipped versions stay as the manifest gave them.
 */
#pragma once
#include "engine/loop/Event.h"
#include "startup/bundles/AssetBundleCache.h"

#include <optional>
#include <string>
#include <string_view>

// Which version of each bundle exists where: the versions shipped inside the
// application and those on the content server (two built-in manifests), the latest
// available version of every bundle (kept in a version file and raised by the
// online settings), and the needed bundles: the shipped bundles of the characters
// that can appear now.
class AssetBundleVersionControl {
public:
    static constexpr const char* VERSION_INFO_SAVE_PATH = "AssetBundleVersion";
    static constexpr const char* VERSION_INFO_FILE_NAME = "AssetBundleVersionInfo";
    // Ends in a slash because the platform folder is appended to it directly.
    static constexpr const char* ASSET_BUNDLE_MANIFESTS_RESOURCES_PATH = "AssetBundleManifests/";
    static constexpr const char* DOWNLOADABLE_BUNDLE_DATA_FILENAME = "DownloadableAssetBundlesManifest";
    static constexpr const char* SHIPPED_BUNDLE_DATA_FILENAME = "ShippedAssetBundlesManifest";
    static constexpr const char* DEBUG_TAG = "[AssetBundleVersionControl]: ";
    static constexpr const char* ONLINE_SETTINGS_BUNDLES_VERSION_KEY = "asset_bundles_version";
    static constexpr const char* ONLINE_SETTINGS_UPDATED_ASSET_BUNDLES = "updated_bundles_list";
    // The list in the online settings reads name:version;name:version.
    static constexpr char UPDATED_BUNDLE_SEPARATOR = ';';
    static constexpr char UPDATED_BUNDLE_VALUE_SEPARATOR = ':';
    static constexpr const char* MANIFESTS_IOS_FOLDER = "ios";
    static constexpr const char* MANIFESTS_ANDROID_FOLDER = "android";

    static AssetBundleVersionControl& Instance();
    static void ResetForTests();

    void Initialize();
    bool initialized() const { return _initialized; }
    static std::string GetVersionInfoFilePath();
    static bool IsFreshInstall(const std::string& lastSeenVersion) { return lastSeenVersion.empty(); }
    static bool HasAppBeenUpdated(const std::string& lastSeenVersion);

    const BundleVersions& GetNeededBundles();
    void InitializeNeededBundles();
    // Gives -1 for a bundle that is not listed, as does the shipped lookup below.
    int32_t GetLatestVersionForBundle(const std::string& name) const;
    int32_t GetAvailableShippedVersionForBundle(const std::string& name) const;
    bool IsBundleVersionShipped(const std::string& name, int32_t version) const;
    static int32_t GetCurrentlyAvailableBundleVersion();
    std::optional<BundleVersions> ReadAssetBundleManifest(bool downloadables) const;
    static std::string GetManifestPath(const std::string& fileName);
    void LoadAvailableBundlesData();
    void SaveAvailableBundlesData() const;
    void DeleteAvailableBundlesData() const;
    void CreateAvailableBundlesVersionInfo(const BundleVersions& shipped, const BundleVersions& downloadable);
    static std::optional<BundleVersions> ParseUpdatedBundles(std::string_view text);
    void OnOnlineSettingsDownloaded();

    const BundleVersions& availableBundles() const { return _availableBundlesData; }
    const BundleVersions& shippedBundles() const { return _shippedBundlesData; }

    // Raised after the settings brought a list with at least one readable pair, even if no version
    // rose.
    engine::Event<> OnDownloadableAssetBundlesUpdated;

    static void LogError(std::string_view message);

private:
    AssetBundleVersionControl() = default;
    void AddNeededBundles(BundleVersions& map, int32_t characterId) const;

    // Stays false after an aborted Initialize, which may then be called again.
    bool _initialized = false;
    std::string _versionInfoFilePath;
    // The merged versions of both manifests plus later raises; the only one of these maps that is
    // kept on disk.
    BundleVersions _availableBundlesData;
    BundleVersions _shippedBundlesData;
    // Serves only to build the merged versions; the lookups do not read it.
    BundleVersions _downloadableBundlesData;
    BundleVersions _neededBundles;
    engine::Connection _settingsConnection;
};
