/*
 * Works out which bundle versions exist and which are wanted, from two built-in manifests, a
 * version file on disk and the online settings. Initialize reads the manifests, then either
 * rebuilds the version file, after a new install or a changed application version, or loads the
 * existing one. Later OnOnlineSettingsDownloaded raises entries of _availableBundlesData, writes
 * the file again and tells listeners. The needed bundles come from the current characters and the
 * mappings held by Factories, and take their versions from the shipped manifest alone.
 */
#include "startup/bundles/AssetBundleVersionControl.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "foundation/LazyInstance.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/LiveEvents.h"
#include "startup/bundles/Factories.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/Globals.h"
#include "storage/files/FileOps.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/UserSave.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

using Made = LazyInstance<AssetBundleVersionControl>;

AssetBundleVersionControl& AssetBundleVersionControl::Instance() {
    return Made::Get([] { return new AssetBundleVersionControl(); },
                     [](AssetBundleVersionControl& made) { made.Initialize(); });
}

void AssetBundleVersionControl::ResetForTests() {
    Made::Reset();
}

std::string AssetBundleVersionControl::GetVersionInfoFilePath() {
    return (fs::path(AssetBundleCache::GetAssetBundlesCachePath()) / VERSION_INFO_SAVE_PATH / VERSION_INFO_FILE_NAME)
        .string();
}

// Any difference counts, so going back to an older application version rebuilds the version file
// as well.
bool AssetBundleVersionControl::HasAppBeenUpdated(const std::string& lastSeenVersion) {
    return lastSeenVersion != DeviceUtility::GetBundleVersion();
}

// An aborted run returns before _initialized is set and before the settings handler is connected,
// so a later call starts over. Unreadable manifests abort only when the version file has to be
// rebuilt; otherwise their maps stay empty and the version file is still loaded.
void AssetBundleVersionControl::Initialize() {
    if (_initialized) return;
    _versionInfoFilePath = GetVersionInfoFilePath();
    std::error_code ec;
    fs::create_directories(fs::path(_versionInfoFilePath).parent_path(), ec);
    std::optional<BundleVersions> shipped = ReadAssetBundleManifest(false);
    std::optional<BundleVersions> downloadable = ReadAssetBundleManifest(true);
    if (shipped) _shippedBundlesData = *shipped;
    if (downloadable) _downloadableBundlesData = *downloadable;
    const std::string lastSeen = UserSave::lastSeenBundleVersion();
    if (HasAppBeenUpdated(lastSeen) || IsFreshInstall(lastSeen)) {
        // Set outright, so the stored number can also go down here, while
        // OnOnlineSettingsDownloaded only raises it. Without an online value the built-in default
        // is stored.
        UserSave::SetLatestAvailableAssetBundlesVersion(Info::OnlineSettings::instance().GetValue(
            ONLINE_SETTINGS_BUNDLES_VERSION_KEY, static_cast<int32_t>(Globals::DEFAULT_BUNDLES_VERSION)));
        SaveManager::Save();
        if (!shipped || !downloadable) {
            LogError("Unable to read manifests. Aborting initialization.");
            return;
        }
        CreateAvailableBundlesVersionInfo(_shippedBundlesData, _downloadableBundlesData);
    } else {
        LoadAvailableBundlesData();
    }
    // Needs _shippedBundlesData, since AddNeededBundles drops every name that map does not hold.
    InitializeNeededBundles();
    // Connected after the versions are in place, so the handler does not raise entries that a load
    // would then overwrite.
    _settingsConnection = Info::OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(
        [this] { OnOnlineSettingsDownloaded(); });
    _initialized = true;
}

// On Android the shipped manifest is AssetBundleManifests/android/ShippedAssetBundlesManifest. A
// platform other than these two gives an empty path, which ReadAssetBundleManifest answers with an
// empty manifest, so Initialize goes on there without bundles.
std::string AssetBundleVersionControl::GetManifestPath(const std::string& fileName) {
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::IPhonePlayer:
        return std::string(ASSET_BUNDLE_MANIFESTS_RESOURCES_PATH) + MANIFESTS_IOS_FOLDER + "/" + fileName;
    case engine::RuntimePlatform::Android:
        return std::string(ASSET_BUNDLE_MANIFESTS_RESOURCES_PATH) + MANIFESTS_ANDROID_FOLDER + "/" + fileName;
    default:
        LogError("No manifest folder found for platform: " +
                 std::to_string(static_cast<int32_t>(engine::Application::platform())));
        return {};
    }
}

// Initialize treats the two empty results differently: no value says the manifest could not be
// read and stops a rebuild, while an empty map is accepted as a manifest without bundles.
std::optional<BundleVersions> AssetBundleVersionControl::ReadAssetBundleManifest(bool downloadables) const {
    std::string path =
        GetManifestPath(downloadables ? DOWNLOADABLE_BUNDLE_DATA_FILENAME : SHIPPED_BUNDLE_DATA_FILENAME);
    if (path.empty()) return BundleVersions{};
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text || text->empty()) {
        LogError("Attempt to load " + path + " from resources failed.");
        LogError("Unable to read " + path);
        return std::nullopt;
    }
    engine::JsonError error;
    std::optional<engine::JsonValue> json = engine::Json::Parse(*text, &error);
    if (!json) {
        LogError("Exception caught attempting to load " + path + ":" + error.ToString());
        LogError("Unable to read " + path);
        return std::nullopt;
    }
    BundleVersions versions;
    const engine::JsonObject* object = json->GetObject();
    if (object == nullptr) {
        LogError("Deserialized JSon is null. Returning empty manifest.");
        return versions;
    }
    for (const auto& member : *object) {
        std::optional<int64_t> value = member.second.GetInt64();
        // One bad version refuses the whole manifest, so no half-filled map gets out. The upper
        // bound keeps the cast below from cutting a larger number, and without negative versions
        // -1 stays free to mean unknown.
        if (!value || *value < 0 || *value > INT32_MAX) {
            LogError("Exception caught attempting to load " + path + ":" + "version of " + member.first +
                     " is not a whole number");
            LogError("Unable to read " + path);
            return std::nullopt;
        }
        versions[member.first] = static_cast<int32_t>(*value);
    }
    return versions;
}

void AssetBundleVersionControl::LoadAvailableBundlesData() {
    std::ifstream in(_versionInfoFilePath, std::ios::binary);
    if (!in) {
        CreateAvailableBundlesVersionInfo(_shippedBundlesData, _downloadableBundlesData);
        return;
    }
    _availableBundlesData = ParseAssetBundleVersionData(std::string(std::istreambuf_iterator<char>(in), {}));
}

// Writes the text beside the target, as AssetBundleVersionInfo.partial, and renames it over the
// target only when complete. A failed write therefore leaves the former file as it was instead of
// half a text.
void AssetBundleVersionControl::SaveAvailableBundlesData() const {
    fs::path target(_versionInfoFilePath);
    fs::path temporary = target;
    temporary += ".partial";
    const std::string text = SerializeAssetBundleVersionData(_availableBundlesData);
    try {
        // Created anew: a link left at the temporary's name is never followed.
        Tessal::Common::Utility::FileOps::WriteNew(
            temporary, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& e) {
        LogError("Could not write " + temporary.string() + ": " + e.what());
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return;
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) LogError("Could not write " + target.string() + ": " + ec.message());
}

void AssetBundleVersionControl::DeleteAvailableBundlesData() const {
    std::error_code ec;
    fs::remove(_versionInfoFilePath, ec);
}

// Takes every bundle of both manifests, with the higher version where both name it: shipped 3 and
// downloadable 5 give 5, shipped 3 and downloadable 2 give 3. The overlap is logged but does not
// stop the merge.
void AssetBundleVersionControl::CreateAvailableBundlesVersionInfo(const BundleVersions& shipped,
                                                                  const BundleVersions& downloadable) {
    DeleteAvailableBundlesData();
    _availableBundlesData = shipped;
    for (const auto& [name, version] : downloadable) {
        auto it = _availableBundlesData.find(name);
        if (it == _availableBundlesData.end()) {
            _availableBundlesData[name] = version;
        } else {
            LogError("Repeated key " + name);
            it->second = std::max(it->second, version);
        }
    }
    SaveAvailableBundlesData();
}

void AssetBundleVersionControl::AddNeededBundles(BundleVersions& map, int32_t characterId) const {
    for (const std::string& name :
         Factories::Instance().GetReferencedAssetBundleNames(static_cast<Characters::CharacterId>(characterId))) {
        // The lookup is exact and LoadMappings lower-cases its names, so only manifest keys in
        // lower case can match them. Names that were not shipped are left out, and a bundle shared
        // by several characters is entered once.
        auto shipped = _shippedBundlesData.find(name);
        if (shipped != _shippedBundlesData.end() && !map.contains(name)) map[name] = shipped->second;
    }
}

void AssetBundleVersionControl::InitializeNeededBundles() {
    _neededBundles.clear();
    for (const auto& [id, model] : CharacterManager::GetAvailableCharacters(false))
        AddNeededBundles(_neededBundles, static_cast<int32_t>(id));
    // The running event's characters may be played before they are bought.
    if (const LiveEvents::IActiveEvent* event = LiveEvents::GetActiveEventManager(OvEventType::None))
        for (Characters::CharacterId id : event->GetCharacterList())
            AddNeededBundles(_neededBundles, static_cast<int32_t>(id));
}

// Computed anew each time, because the available characters and the running event can change
// between calls. The reference points at the member that the next call clears and refills, so copy
// the map to keep it longer.
const BundleVersions& AssetBundleVersionControl::GetNeededBundles() {
    InitializeNeededBundles();
    return _neededBundles;
}

int32_t AssetBundleVersionControl::GetLatestVersionForBundle(const std::string& name) const {
    auto it = _availableBundlesData.find(name);
    return it == _availableBundlesData.end() ? -1 : it->second;
}

int32_t AssetBundleVersionControl::GetAvailableShippedVersionForBundle(const std::string& name) const {
    auto it = _shippedBundlesData.find(name);
    return it == _shippedBundlesData.end() ? -1 : it->second;
}

// An unknown name is looked up as -1, which no version from zero up equals.
bool AssetBundleVersionControl::IsBundleVersionShipped(const std::string& name, int32_t version) const {
    return GetAvailableShippedVersionForBundle(name) == version;
}

int32_t AssetBundleVersionControl::GetCurrentlyAvailableBundleVersion() {
    return UserSave::latestAvailableAssetBundlesVersion();
}

// The text a:3;b:5 is cut at index 3 into a:3 and, from index 4 on, b:5. If a name comes twice,
// the later pair wins. Empty text gives no value, text without one good pair gives an empty map,
// and the settings handler stops on both.
std::optional<BundleVersions> AssetBundleVersionControl::ParseUpdatedBundles(std::string_view text) {
    if (text.empty()) return std::nullopt;
    BundleVersions updated;
    size_t start = 0;
    while (true) {
        size_t end = text.find(UPDATED_BUNDLE_SEPARATOR, start);
        std::string_view item = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        size_t colon = item.find(UPDATED_BUNDLE_VALUE_SEPARATOR);
        std::optional<int32_t> version;
        // Exactly one colon is accepted, so a:1:2 is refused along with an item that has none.
        if (colon != std::string_view::npos &&
            item.find(UPDATED_BUNDLE_VALUE_SEPARATOR, colon + 1) == std::string_view::npos)
            version = ParseWholeNumber<int32_t>(item.substr(colon + 1), {.nonNegative = true});
        // Only the faulty item is dropped and the loop goes on: a:3;b;c:4 still yields a and c. A
        // closing semicolon leaves an empty last item, which is logged in the same way.
        if (version)
            updated[std::string(item.substr(0, colon))] = *version;
        else
            LogError("Updated bundle data formatting is wrong. Aborting bundle data update.");
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return updated;
}

// Versions only go up, and only for bundles already known: with a at 2, the list a:3;c:9 sets a to
// 3 and ignores c. Settings without the overall version key are ignored as a whole, even if they
// carry a list.
void AssetBundleVersionControl::OnOnlineSettingsDownloaded() {
    Info::OnlineSettings& settings = Info::OnlineSettings::instance();
    if (!settings.HasValue(ONLINE_SETTINGS_BUNDLES_VERSION_KEY)) return;
    int32_t stored = UserSave::latestAvailableAssetBundlesVersion();
    int32_t offered = settings.GetValue(ONLINE_SETTINGS_BUNDLES_VERSION_KEY, stored);
    if (offered > stored) UserSave::SetLatestAvailableAssetBundlesVersion(offered);
    if (!settings.HasValue(ONLINE_SETTINGS_UPDATED_ASSET_BUNDLES)) return;
    std::optional<BundleVersions> updated =
        ParseUpdatedBundles(settings.GetValue(ONLINE_SETTINGS_UPDATED_ASSET_BUNDLES, std::string_view()));
    if (!updated || updated->empty()) return;
    for (const auto& [name, version] : *updated) {
        auto it = _availableBundlesData.find(name);
        if (it != _availableBundlesData.end() && version > it->second) it->second = version;
    }
    // The file is written before listeners are told. Both steps also run when the list raised
    // nothing.
    SaveAvailableBundlesData();
    OnDownloadableAssetBundlesUpdated.Invoke();
}

void AssetBundleVersionControl::LogError(std::string_view message) {
    engine::Debug::LogError(std::string(DEBUG_TAG) + std::string(message));
}
