// The rows of the four tabs. Each row keeps functions that read its value when the
// tab shows or the values are copied; only the values a row captures below are read
// while building.
#include "devtools/common/EnumNames.h"
#include "devtools/secret/SecretPopup.h"
#include "devtools/storage/StorageSizeLogging.h"

#include "ads/setup/AdCacheSlots.h"
#include "analytics/pipeline/AnalyticsEvent.h"
#include "analytics/publisher/PublisherManager.h"
#include "cloudsave/CloudSave.h"
#include "engine/loop/Application.h"
#include "engine/native/SystemInfo.h"
#include "engine/rendering/Screen.h"
#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "game/run/RunLengthTracker.h"
#include "localization/Strings.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/awards/AwardsManager.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/diagnostics/ProgressLossLog.h"
#include "progression/stats/StatTools.h"
#include "social/SocialManager.h"
#include "startup/bundles/AssetBundleManager.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/Globals.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/EventsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"

#include <cstdio>
#include <string>

namespace DevTools {

using Tessal::Common::Ads::ImpressionLimitType;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

namespace {

PageContent Info(std::string key, std::function<std::string()> value) {
    return {std::move(key), std::move(value), SecretCellType::Info, {}, {}};
}
PageContent Clamped(std::string key, std::function<std::string()> value) {
    return {std::move(key), std::move(value), SecretCellType::ClampedInfo, {}, {}};
}
PageContent Double(std::string key, std::function<std::string()> value, std::string key2,
                   std::function<std::string()> value2) {
    return {std::move(key), std::move(value), SecretCellType::DoubleInfo, std::move(key2), std::move(value2)};
}
std::function<std::string()> Fixed(std::string text) {
    return [text = std::move(text)] { return text; };
}

std::string YesNo(bool value) {
    return value ? "Yes" : "No";
}
std::string TrueFalse(bool value) {
    return value ? "True" : "False";
}
std::string GeneralNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}
std::string Fixed2(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}
std::string Megabytes(int32_t value) {
    return value == 0 ? "Unknown" : std::to_string(value) + " MB";
}
// Megabytes from the device, shown as gigabytes; -1 is what a device without the figure reports.
std::string Gigabytes(int32_t megabytes) {
    return Fixed2(static_cast<double>(megabytes) / 1024.0) + " GB";
}
std::string UsedGigabytes(int32_t total, int32_t free) {
    return free == -1 ? "Unknown" : Gigabytes(total - free);
}
std::string TotalGigabytes(int32_t total) {
    return total == -1 ? "Unknown" : Gigabytes(total);
}

bool OnAndroid() {
    return engine::Application::platform() == engine::RuntimePlatform::Android;
}
bool OnIOS() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

std::string VersionText() {
    const std::string version = DeviceUtility::GetBundleVersion();
    if (OnAndroid()) return version + " (" + std::to_string(DeviceUtility::GetAndroidVersionCode()) + ")";
    if (OnIOS()) return version + " (" + DeviceUtility::GetiOSBuildNumber() + ")";
    return version;
}

std::string OnlineSettingsSetText() {
    if (Globals::DEBUG_USE_ONLINESETTINGS_SET && !Globals::ONLINESETTINGS_SET.empty())
        return Globals::ONLINESETTINGS_SET;
    return "Live";
}

std::string InstallerText() {
    std::string text = engine::SystemInfo::InstallModeName(engine::SystemInfo::installMode());
    const std::string& installer = engine::SystemInfo::installerName();
    if (!installer.empty()) text += " (" + installer + ")";
    return text;
}

std::string OnlineSaveStatusText() {
    std::string text = MemberName(Cloud::CloudSave::state());
    if (Cloud::CloudSave::state() == Cloud::CloudSaveState::Error)
        text += ": " + MemberName(Cloud::CloudSave::errorState());
    return text;
}

float OnlineFloat(std::string_view key) {
    return Info::OnlineSettings::isInstanced() ? Info::OnlineSettings::instance().GetValue(key, 0.0f) : 0.0f;
}
bool OnlineFlag(std::string_view key) {
    return Info::OnlineSettings::isInstanced() && Info::OnlineSettings::instance().GetValue(key, false);
}

std::string FacebookText() {
    const SocialManager* social = SocialManager::existing();
    if (social && social->facebookIsLoggedIn()) {
        const auto& profile = social->facebookProfile();
        if (profile && !profile->fullName.empty() && !profile->id.empty())
            return profile->fullName + " (id: " + profile->id + ")";
    }
    return "Not logged in to Facebook";
}

std::string GameCenterText() {
    const SocialManager* social = SocialManager::existing();
    if (!social || !social->gamecenterIsLoggedIn()) return "Not logged in.";
    std::string text;
    const auto& profile = social->gamecenterProfile();
    if (profile)
        for (char c : profile->id) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x80 && byte < 0xC0) continue; // the rest of a character already written as '?'
            text += std::to_string(byte < 0x80 ? byte : static_cast<unsigned char>('?')) + " ";
        }
    return text;
}

std::string OrNone(std::string text, const char* none) {
    return text.empty() ? std::string(none) : text;
}

int32_t OwnedCharacters() {
    int32_t owned = 0;
    for (Characters::CharacterId id : Characters::characterOrder())
        if (CharacterManager::IsCharacterOwned(id)) ++owned;
    return owned;
}
int32_t OwnedBoards() {
    int32_t owned = 0;
    for (Info::Boards::BoardId id : Info::Boards::boardOrder())
        if (Data::Managers::BoardManager::IsBoardOwned(id)) ++owned;
    return owned;
}
std::string AwardTier(AwardTierType tier) {
    return std::to_string(AwardsManager::instance().GetNumberOfFinishedAwardsExactTier(tier));
}

std::string LocaleCode() {
    const Strings::Language& language = Strings::language();
    return language && language->locale ? language->locale->combined : std::string();
}

std::string SystemLanguageName() {
    return engine::SystemInfo::SystemLanguageName(engine::Application::systemLanguage());
}

} // namespace

std::vector<PageContent> SecretPopup::Tab1Content() const {
    std::vector<PageContent> rows;
    rows.push_back(Info("Version", VersionText));
    rows.push_back(Double(
        "Platform",
        [] {
            const std::string key = Info::OnlineSettings::GetCurrentPlatform();
            return key.empty() ? key : Info::OnlineSettings::GetCurrentPlatformPretty();
        },
        "Debug", [] { return std::string(Globals::DEBUG ? "ON" : "Off"); }));
    rows.push_back(Double("Build", Fixed(MemberName(Globals::BUILD_PURPOSE)), "OS", OnlineSettingsSetText));
    rows.push_back(Info("Device type", Fixed(MemberName(DeviceInfo::Instance().GetMobileDeviceType()))));
    rows.push_back(Info("Previous Version", [] { return OrNone(UserSave::previouslySeenBundleVersion(), "None"); }));
    rows.push_back(Info("Initial Version Installed",
                        [] { return OrNone(UserSave::firstInstalledVersion(), "Earlier than 1.73.0"); }));
    rows.push_back(Info("Initial Date Installed", [] {
        const DateTime installed = UserSave::firstInstallDate();
        return installed == DateTime::MinValue() ? std::string("Earlier than January 2015") : installed.ToString();
    }));
    rows.push_back(
        Info("Most Recent Date Updated", [] { return UserSave::lastTimeAppWasUpdatedOrInstalled().ToString(); }));
    rows.push_back(Info("Device Timezone", [] {
        return TimeZoneText(
            Tessal::Common::Utility::TimeUtility::GetCurrentTimeZoneUTCOffset(Tessal::CDateTime::Now()));
    }));
    rows.push_back(Info("Device Time", [] { return Tessal::CDateTime::Now().ToString(); }));
    rows.push_back(Info("Server Time", [] { return UserSave::lastKnownServerTime().ToString(); }));
    rows.push_back(Info("Installer", InstallerText));
    rows.push_back(Info("Engine", [] { return engine::SystemInfo::engineVersion(); }));
    return rows;
}

std::vector<PageContent> SecretPopup::Tab2Content() const {
    std::vector<PageContent> rows;
    rows.push_back(Info("Online Save Status", OnlineSaveStatusText));
    rows.push_back(Info("ATH Attempt", Fixed(MemberName(UserSave::lastAttemptedCloudSavePlatform()))));
    rows.push_back(Info("ATH Success", Fixed(MemberName(UserSave::lastAuthenticatedCloudSavePlatform()))));
    for (const auto* slot : AdCacheSlots::adCacheSlots()) {
        if (slot == AdCacheSlots::UNDETERMINED_SLOT()) continue;
        rows.push_back(Info(slot->id, [slot] { return GetAdCacheSlotStatus(slot); }));
    }
    rows.push_back(Double(
        "DVL", [] { return GetImpressionLimit(AdType::Video, ImpressionLimitType::Day); }, "HVL",
        [] { return GetImpressionLimit(AdType::Video, ImpressionLimitType::Hour); }));
    rows.push_back(Double(
        "DIL", [] { return GetImpressionLimit(AdType::Interstitial, ImpressionLimitType::Day); }, "HIL",
        [] { return GetImpressionLimit(AdType::Interstitial, ImpressionLimitType::Hour); }));
    rows.push_back(Double(
        "PS", [] { return YesNo(Tessal::Analytics::Manager::isPartOfSample()); }, "SA",
        [] { return GeneralNumber(OnlineFloat("tessal_analytics_sample")) + "%"; }));
    rows.push_back(Info("SK", [] {
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", static_cast<double>(AnalyticsSave::analyticsSamplingKey()));
        return std::string(text);
    }));
    if (Globals::DEBUG) rows.push_back(Info("VUID", [] { return VarnokAnalyticsSave::varnokAnalyticsUserId(); }));
    rows.push_back(Double(
        "VAE", [] { return TrueFalse(OnlineFlag("varnok_analytics_enabled")); }, "VST",
        [] { return GeneralNumber(OnlineFloat("varnok_analytics_sampling_threshold")); }));
    rows.push_back(Double(
        "RA", [] { return YesNo(Info::AgeRestriction::isRestricted()); }, "BD",
        [] { return Info::AgeRestriction::GetUserBirthday().ToString("MM/yy"); }));
    rows.push_back(Info("CRFB", [] { return TrueFalse(Info::CountryRestriction::isFacebookIncentivesDisallowed()); }));
    rows.push_back(Info("FUID", [] { return OrNone(AnalyticsSave::flurryUserId(), "None"); }));
    rows.push_back(Info("Pre-cached Bundles", [] {
        return AssetBundleManager::HasInstance() ? AssetBundleManager::Instance().GetPreCachedBundles() : std::string();
    }));
    rows.push_back(Info("Downloaded Bundles", [] {
        return AssetBundleManager::HasInstance() ? AssetBundleManager::Instance().GetDownloadedBundles()
                                                 : std::string();
    }));
    rows.push_back(Info("ABT", ActiveABTestsText));
    rows.push_back(Double(
        "MPI", [] { return TrueFalse(UserSave::hasMigratedPlayerInfo()); }, "MPP",
        [] { return std::to_string(UserSave::migratedDeviceOptionsVersion()); }));
    return rows;
}

std::vector<PageContent> SecretPopup::Tab3Content() const {
    std::vector<PageContent> rows;
    rows.push_back(Info("Facebook ID", FacebookText));
    if (OnIOS()) rows.push_back(Info("GID", GameCenterText));
    rows.push_back(Info("AID", [this] { return m_session.advertisingIdentifier; }));
    rows.push_back(Info("Account Tag", [] { return OrNone(SaveManager::GetTessalTag(), "Not set"); }));
    if (const std::string old = SaveManager::GetOldTessalTags(); !old.empty())
        rows.push_back(Info("Old Account Tags", [] { return SaveManager::GetOldTessalTags(); }));
    if (!KnownDevicesText(UserSave::GetKnownDeviceList()).empty())
        rows.push_back(
            Clamped("Known Devices", [] { return MaskCredentials(KnownDevicesText(UserSave::GetKnownDeviceList())); }));
    if (!ProgressLossLog::GetProgressLossDump().empty())
        rows.push_back(Clamped("PLInfo", [] { return MaskCredentials(ProgressLossLog::GetProgressLossDump()); }));
    rows.push_back(Double(
        "IAP Legacy", [] { return std::to_string(UserSave::inAppLegacyPurchaseCount()); }, "IAP Restore",
        [] { return std::to_string(UserSave::inAppRestoredPurchaseCount()); }));
    rows.push_back(Double(
        "IAP Cons", [] { return std::to_string(UserSave::inAppConsumablePurchaseCount()); }, "IAP Noncons",
        [] { return std::to_string(UserSave::inAppNonConsumablePurchaseCount()); }));
    rows.push_back(Double(
        "Current Coins", [] { return std::to_string(InventorySave::coins()); }, "Current Keys",
        [] { return std::to_string(InventorySave::keys()); }));
    rows.push_back(Double(
        "Runs", [] { return std::to_string(PlayerSave::completedRunCount()); }, "Words in a Row",
        [] { return std::to_string(EventsSave::wordHuntWordsInRow()); }));
    rows.push_back(Double(
        "Double Coins", [] { return YesNo(UserSave::hasDoubleCoinsUpgrade()); }, "Jackpots Won",
        [] { return std::to_string(StatTools::GetValue(Stat::TotalJackpotsWon)); }));
    rows.push_back(Double(
        "Diamond Tier", [] { return AwardTier(AwardTierType::Diamond); }, "Gold Tier",
        [] { return AwardTier(AwardTierType::Gold); }));
    rows.push_back(Double(
        "Silver Tier", [] { return AwardTier(AwardTierType::Silver); }, "Bronze Tier",
        [] { return AwardTier(AwardTierType::Bronze); }));
    rows.push_back(Double(
        "Characters", [] { return std::to_string(OwnedCharacters()); }, "Hoverboards",
        [] { return std::to_string(OwnedBoards()); }));
    rows.push_back(Info("Mission Sets", [] { return std::to_string(PlayerSave::missionSetCompletedCount()); }));
    return rows;
}

std::vector<PageContent> SecretPopup::Tab4Content() const {
    std::vector<PageContent> rows;
    rows.push_back(Info("Device Model", [] { return engine::SystemInfo::deviceModel(); }));
    rows.push_back(Info("Device Name", [] { return engine::SystemInfo::deviceName(); }));
    rows.push_back(Info("Operating System", [] { return engine::SystemInfo::operatingSystem(); }));
    rows.push_back(Double(
        "Device Locale", [] { return DeviceUtility::GetLocale(); }, "Language", SystemLanguageName));
    rows.push_back(
        Double("Active Locale", LocaleCode, "UF Locale", [] { return DeviceUtility::GetUnfilteredLocale(); }));
    if (Globals::DEBUG)
        rows.push_back(Info("VDID", [] {
            const auto& provider = VARNOK::Components::Analytics::BaseSessionEvent::GetDeviceID;
            if (!provider) return std::string("NA");
            return provider().value_or(std::string());
        }));
    rows.push_back(Info("Environment Details", [] { return MemberName(DeviceInfo::Instance().performanceLevel()); }));
    rows.push_back(Double(
        "ResType", [] { return std::string(DeviceInfo::Instance().isHighres() ? "High" : "Low"); }, "Resolution",
        [] { return std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height()); }));
    rows.push_back(Double(
        "D.RAM Used",
        [] {
            const int32_t free = DeviceUtility::GetDeviceFreeMemory();
            return free == 0 ? std::string("Unknown")
                             : std::to_string(engine::SystemInfo::systemMemorySize() - free) + " MB";
        },
        "D.RAM Total", [] { return std::to_string(engine::SystemInfo::systemMemorySize()) + " MB"; }));
    rows.push_back(Double(
        "A.MEM Used", [] { return Megabytes(DeviceUtility::GetCurrentMemoryUsage()); }, "A.MEM Limit",
        [] { return Megabytes(DeviceUtility::GetMemoryUsageLimit()); }));
    if (OnAndroid() || OnIOS())
        rows.push_back(Double(
            "Disk Used",
            [] { return UsedGigabytes(DeviceUtility::GetTotalDiskSpace(), DeviceUtility::GetFreeDiskSpace()); },
            "Disk Total", [] { return TotalGigabytes(DeviceUtility::GetTotalDiskSpace()); }));
    if (OnAndroid())
        rows.push_back(Double(
            "SD Used",
            [] { return UsedGigabytes(DeviceUtility::GetTotalSDCardSpace(), DeviceUtility::GetFreeSDCardSpace()); },
            "SD Total", [] { return TotalGigabytes(DeviceUtility::GetTotalSDCardSpace()); }));
    if (Diagnostics::StorageSizeLogging::HasFlurryLoggedInSession()) {
        rows.push_back(Double(
            "Data Size", [] { return std::to_string(Diagnostics::StorageSizeLogging::DataSize()); }, "Cache Size",
            [] { return std::to_string(Diagnostics::StorageSizeLogging::CacheSize()); }));
        rows.push_back(Info("AssetBundle Size",
                            [] { return std::to_string(Diagnostics::StorageSizeLogging::AssetBundlesSize()); }));
    }
    rows.push_back(Info("CPU", [] { return engine::SystemInfo::processorType(); }));
    rows.push_back(Info("GPU", [] { return engine::SystemInfo::graphicsDeviceName(); }));
    rows.push_back(Info("Graphics API", [] {
        return std::string(engine::SystemInfo::GraphicsDeviceTypeName(engine::SystemInfo::graphicsDeviceType()));
    }));
    rows.push_back(Info("Screen DPI", [] {
        const float dpi = engine::Screen::dpi();
        return dpi == 0.0f ? std::string("Unknown") : GeneralNumber(dpi) + " DPI";
    }));
    rows.push_back(Info("Battery Level", [] {
        const int32_t level = DeviceUtility::GetBatteryLevel();
        return level == -1 ? std::string("Unknown") : std::to_string(level) + "%";
    }));
    rows.push_back(Info("Battery Temperature", [] {
        const float temperature = DeviceUtility::GetBatteryTemperature();
        if (temperature <= -1.0f) return std::string("Unknown");
        char text[32];
        std::snprintf(text, sizeof text, "%.1f C", static_cast<double>(temperature));
        return std::string(text);
    }));
    if (Globals::DEBUG_SHOW_PERFORMANCE_INFO) {
        rows.push_back(Info("GPU score", [] { return std::to_string(DeviceInfo::Instance().gpuScore()); }));
        rows.push_back(Info("GPU category", [] { return MemberName(DeviceInfo::Instance().gpuCategory()); }));
        rows.push_back(Info("FPS", [] { return GeneralNumber(::RunLengthTracker::runAverageFps()); }));
        rows.push_back(Info("Run Length", [] { return GeneralNumber(::RunLengthTracker::runLength()); }));
    }
    return rows;
}

} // namespace DevTools
