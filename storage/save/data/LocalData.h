/*
 * Holds the device's record as plain fields with default values, then lists the same fields for
 * Boost.Describe so that code can walk them by name. The struct and the list must be kept in step
 * by hand: a field missing from the list still compiles but is absent from the description. All 42
 * fields fit in one SAVE_FIELDS run, which leaves room for ten more before a second run is needed.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ads/records/AdType.h"
#include "backend/records/CloudSaveAuthPlatform.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/DateTime.h"
#include "platform/records/PerformanceLevel.h"
#include "storage/TypeDescriptor.h"
#include "storage/save/data/DescribeRecord.h"
#include "storage/save/data/DiskData.h"
#include "tournament/records/PlayerIdsData.h"
#include "tournament/records/RanksData.h"
#include "ui/store/records/StoreEventFillerDealSaveData.h"

namespace Data::Save::Internal {

// The local record: what belongs to this device and installation. It stays on the
// device through account switches. The compatibility rules of the cloud record
// hold here too: fields are only appended, never renamed or retyped.
struct LocalData : DiskData {
    // Kept as literal text with dots, so renaming the struct or its namespace does not change it.
    static constexpr std::string_view kFullName = "Data.Save.Internal.LocalData";
    // Defined in LocalData.cpp: generated inline, these were compiled again in every
    // file that makes, copies or destroys a record.
    LocalData();
    // Copies are shallow for the three shared_ptr fields: the copy and the source point to the
    // same deal, player ids and ranks objects, and a change made through one record shows in the
    // other.
    LocalData(const LocalData&);
    // Moving leaves the source's three shared_ptr fields null, unlike a fresh record, where each
    // points to an object. A moved-from record must be assigned again before those are
    // dereferenced.
    LocalData(LocalData&&) noexcept;
    LocalData& operator=(const LocalData&);
    LocalData& operator=(LocalData&&) noexcept;
    ~LocalData();

    bool hasMigratedPlayerInfo = false;
    int32_t migratedDeviceOptionsVersion = 0;
    DateTime scheduledFirstInterstitialShowTime = DateTime::MinValue();
    OrderedMap<std::string, std::string> lastShowedProviders;
    OrderedMap<AdType, std::string> lastShowedCacheSlotIDs;
    int32_t missionsVersion = 0;
    int32_t varnokAnalyticsGamesSinceFlush = 0;
    std::string varnokAnalyticsPreviousClientVersion;
    std::string varnokAnalyticsOperatingSystem;
    std::string varnokAnalyticsDeviceID;
    std::string varnokAnalyticsOSLanguage;
    PerformanceLevel varnokAnalyticsPerformanceLevel = PerformanceLevel::Low;
    // Starts at -1, so a stored score of 0 can be told from a fresh record.
    int32_t varnokAnalyticsGpuScore = -1;
    std::string varnokAnalyticsOnlineSettingsLocale;
    OrderedMap<std::string, std::string> varnokAnalyticsPendingOfferRewardToOfferIdMap;
    std::string varnokAnalyticsUserId;
    DateTime lastKnownServerTime = DateTime::MinValue();
    // Starts at the latest time, where the other unset times start at the earliest, so no time
    // compares later than it until it is set.
    DateTime serverTimeWhenWentOffline = DateTime::MaxValue();
    bool isOffline = false;
    std::string lastVersionRated;
    // Evaluated at each default construction, so a fresh record carries the moment it was made and
    // two fresh records can differ in this field.
    DateTime lastTimeAppWasUpdatedOrInstalled = Tessal::CDateTime::UtcNow();
    bool cloudSaveEnabled = false;
    CloudSaveAuthPlatform lastAttemptedCloudSavePlatform = CloudSaveAuthPlatform::None;
    CloudSaveAuthPlatform lastAuthenticatedCloudSavePlatform = CloudSaveAuthPlatform::None;
    DateTime latestSuccessfulCloudSaveSyncTime = DateTime::MinValue();
    DateTime lastCloudSaveReminderShownTime = DateTime::MinValue();
    bool cloudSaveEverEnabled = false;
    bool wereNotificationsEnabled = false;
    bool hasCloudSaveCelebrationBeenShown = false;
    bool hasCloudSaveSuccessfullyPeeked = false;
    bool cloudSaveEnabledByPeekRoutine = false;
    int32_t introductionPopupShownCount = 0;
    int32_t nativeLoginCanceledVersion = 0;
    // Made with the record, as are playerIdsData and ranksData below, so a default-constructed
    // record has an object behind each pointer.
    std::shared_ptr<StoreEventFillerDealSaveData> currentStoreFillerDeal =
        std::make_shared<StoreEventFillerDealSaveData>();
    bool allAssetBundlesDownloaded = false;
    int32_t latestAvailableAssetBundlesVersion = 0;
    int32_t lastWeekMedalWasShown = -1;
    std::shared_ptr<PlayerIdsData> playerIdsData = std::make_shared<PlayerIdsData>();
    std::shared_ptr<RanksData> ranksData = std::make_shared<RanksData>();
    int32_t numberOfRunsSinceLastGuideline = 0;
    DateTime lastShownCloudSaveIntroduction = DateTime::MinValue();
    // A new field goes after this one and also at the end of the SAVE_FIELDS list below, which
    // follows the order of declaration.
    bool cloudSaveOptedOut = false;
};

// clang-format off
SAVE_DESCRIBE_RECORD(LocalData, DiskData,
    SAVE_FIELDS(LocalData, hasMigratedPlayerInfo, migratedDeviceOptionsVersion, scheduledFirstInterstitialShowTime,
        lastShowedProviders, lastShowedCacheSlotIDs, missionsVersion, varnokAnalyticsGamesSinceFlush,
        varnokAnalyticsPreviousClientVersion, varnokAnalyticsOperatingSystem, varnokAnalyticsDeviceID,
        varnokAnalyticsOSLanguage, varnokAnalyticsPerformanceLevel, varnokAnalyticsGpuScore,
        varnokAnalyticsOnlineSettingsLocale, varnokAnalyticsPendingOfferRewardToOfferIdMap, varnokAnalyticsUserId,
        lastKnownServerTime, serverTimeWhenWentOffline, isOffline, lastVersionRated, lastTimeAppWasUpdatedOrInstalled,
        cloudSaveEnabled, lastAttemptedCloudSavePlatform, lastAuthenticatedCloudSavePlatform,
        latestSuccessfulCloudSaveSyncTime, lastCloudSaveReminderShownTime, cloudSaveEverEnabled,
        wereNotificationsEnabled, hasCloudSaveCelebrationBeenShown, hasCloudSaveSuccessfullyPeeked,
        cloudSaveEnabledByPeekRoutine, introductionPopupShownCount, nativeLoginCanceledVersion,
        currentStoreFillerDeal, allAssetBundlesDownloaded, latestAvailableAssetBundlesVersion,
        lastWeekMedalWasShown, playerIdsData, ranksData, numberOfRunsSinceLastGuideline,
        lastShownCloudSaveIntroduction, cloudSaveOptedOut))
// clang-format on

} // namespace Data::Save::Internal

// Described once, in storage/save/data/LocalDataDescription.cpp.
STORAGE_DESCRIPTION_ELSEWHERE(Data::Save::Internal::LocalData)
