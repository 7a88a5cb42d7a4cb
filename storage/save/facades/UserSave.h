#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backend/records/CloudSaveAuthPlatform.h"
#include "events/records/OvEventType.h"
#include "foundation/Event.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "progression/records/EarnCoinsData.h"
#include "social/records/CollectCoinsDummy.h"
#include "storage/save/facades/DataManager.h"
#include "store/records/InAppData.h"
#include "ui/menus/records/Breadcrumb.h"
#include "ui/store/records/StoreEventFillerDealSaveData.h"

// What the game knows about the player and the installation rather than about
// play: install dates and versions, migration markers, the last known server time
// and the offline state, purchases, free rewards given, promo codes used, flags of
// things already shown, the age gate, cloud save on this device, asset bundles and
// the devices the account was used on. Plain access to fields of the cloud and
// local records of the active save game: no member saves, checks a value or marks
// a record dirty; callers ask the save manager to save.
class UserSave : public DataManager<UserSave> {
public:
    using CloudData = Data::Save::Internal::CloudData;
    using LocalData = Data::Save::Internal::LocalData;

    // After every write of lastKnownServerTime, also when the value did not change.
    static inline Event<> onKnownServerTimeChange;

    // Install, versions and migration markers.
    static bool hasMigratedPlayerInfo();
    static void SetHasMigratedPlayerInfo(bool value);
    static int32_t migratedDeviceOptionsVersion();
    static void SetMigratedDeviceOptionsVersion(int32_t value);
    static bool hasUserRunAppBefore();
    static void SetHasUserRunAppBefore(bool value);
    static bool isFreshInstall();
    static void SetIsFreshInstall(bool value);
    static DateTime firstInstallDate();
    static void SetFirstInstallDate(DateTime value);
    static std::string firstInstalledVersion();
    static void SetFirstInstalledVersion(std::string value);
    static DateTime lastTimeAppWasUpdatedOrInstalled();
    static void SetLastTimeAppWasUpdatedOrInstalled(DateTime value);
    static std::string lastSeenBundleVersion();
    static void SetLastSeenBundleVersion(std::string value);
    static std::string previouslySeenBundleVersion();
    static void SetPreviouslySeenBundleVersion(std::string value);
    static std::string lastVersionRated();
    static void SetLastVersionRated(std::string value);

    // Time and online state. With the tester switch for device time on, the read
    // gives the device's local time instead of the stored server time.
    static DateTime lastKnownServerTime();
    static void SetLastKnownServerTime(DateTime value);
    static DateTime serverTimeWhenWentOffline();
    static void SetServerTimeWhenWentOffline(DateTime value);
    static bool isOffline();
    static void SetIsOffline(bool value);
    static DateTime lastPlayDate();
    static void SetLastPlayDate(DateTime value);
    static DateTime lastQuitDate();
    static void SetLastQuitDate(DateTime value);
    static DateTime lastDailyOnlineLog();
    static void SetLastDailyOnlineLog(DateTime value);

    // Purchases, upgrades and offers.
    static int32_t inAppConsumablePurchaseCount();
    static void SetInAppConsumablePurchaseCount(int32_t value);
    static int32_t inAppNonConsumablePurchaseCount();
    static void SetInAppNonConsumablePurchaseCount(int32_t value);
    static int32_t inAppRestoredPurchaseCount();
    static void SetInAppRestoredPurchaseCount(int32_t value);
    static int32_t inAppLegacyPurchaseCount();
    static void SetInAppLegacyPurchaseCount(int32_t value);
    static bool hasPurchasedOrRestored();
    static OrderedMap<std::string, std::string>& inAppPurchaseHistory();
    static void SetInAppPurchaseHistory(OrderedMap<std::string, std::string> value);
    static bool hasMadeOneValidPurchase();
    static void SetHasMadeOneValidPurchase(bool value);
    static InAppData::BundleTier lastPurchasedBundle();
    static void SetLastPurchasedBundle(InAppData::BundleTier value);
    static bool hasAdRemovalUpgrade();
    static void SetHasAdRemovalUpgrade(bool value);
    static bool hasDoubleCoinsUpgrade();
    static void SetHasDoubleCoinsUpgrade(bool value);
    static DateTime welcomePackStartTime();
    static void SetWelcomePackStartTime(DateTime value);
    static DateTime multistagePromotionLastShown();
    static void SetMultistagePromotionLastShown(DateTime value);
    // Handed out by reference and changed in place by the store.
    static const std::shared_ptr<StoreEventFillerDealSaveData>& currentStoreFillerDeal();
    static void SetCurrentStoreFillerDeal(std::shared_ptr<StoreEventFillerDealSaveData> value);

    // Free rewards, videos and promo codes.
    static bool hasPaidOutFacebookReward();
    static void SetHasPaidOutFacebookReward(bool value);
    static bool hasUserRecievedFreeTokenMysteryBox();
    static void SetHasUserRecievedFreeTokenMysteryBox(bool value);
    static bool hasResetTokensForUnlockedCharacters();
    static void SetHasResetTokensForUnlockedCharacters(bool value);
    static OrderedMap<EarnCoinsData::Id, std::string>& earnCurrencyData();
    static void SetEarnCurrencyData(OrderedMap<EarnCoinsData::Id, std::string> value);
    static OrderedMap<std::string, std::string>& earnCurrencyCustomSocialLinkData();
    static void SetEarnCurrencyCustomSocialLinkData(OrderedMap<std::string, std::string> value);
    static OrderedMap<std::string, DateTime>& socialMediaOnCooldown();
    static void SetSocialMediaOnCooldown(OrderedMap<std::string, DateTime> value);
    static DateTime lastTimeAVideoForKeysWasSeen();
    static void SetLastTimeAVideoForKeysWasSeen(DateTime value);
    static DateTime dailyGiftLastGiven();
    static void SetDailyGiftLastGiven(DateTime value);
    static std::vector<std::string>& promoCodes();
    static void SetPromoCodes(std::vector<std::string> value);
    static std::vector<std::string>& promoCodeIds();
    static void SetPromoCodeIds(std::vector<std::string> value);
    static std::vector<CollectCoinsDummy>& collectCoinsDummyData();
    static void SetCollectCoinsDummyData(std::vector<CollectCoinsDummy> value);

    // Seen flags, badges and events.
    static OrderedMap<Characters::CharacterId, bool>& hasCharacterBeenSeen();
    static void SetHasCharacterBeenSeen(OrderedMap<Characters::CharacterId, bool> value);
    static OrderedMap<Info::Boards::BoardId, bool>& hasBoardBeenSeen();
    static void SetHasBoardBeenSeen(OrderedMap<Info::Boards::BoardId, bool> value);
    static OrderedMap<Characters::CharacterId, std::set<int32_t>>& characterOutfitsSeen();
    static void SetCharacterOutfitsSeen(OrderedMap<Characters::CharacterId, std::set<int32_t>> value);
    static bool hasSeenFrontScreenFirstTime();
    static void SetHasSeenFrontScreenFirstTime(bool value);
    static const std::shared_ptr<Breadcrumb::BreadcrumbSave>& breadcrumbs();
    // For reading only: the next save does not write the record for it.
    static const Breadcrumb::BreadcrumbSave& readBreadcrumbs();
    static void SetBreadcrumbs(std::shared_ptr<Breadcrumb::BreadcrumbSave> value);
    static int32_t numberOfBreadCrumbsShownOnFrontPage();
    static void SetNumberOfBreadCrumbsShownOnFrontPage(int32_t value);
    static OvEventType lastEventTypeShown();
    static void SetLastEventTypeShown(OvEventType value);
    static DateTime lastEventShownTimestamp();
    static void SetLastEventShownTimestamp(DateTime value);

    // Age gate.
    static int32_t ageRestrictionInputVersion();
    static void SetAgeRestrictionInputVersion(int32_t value);
    static int32_t ageRestrictionInputMonth();
    static void SetAgeRestrictionInputMonth(int32_t value);
    static int32_t ageRestrictionInputYear();
    static void SetAgeRestrictionInputYear(int32_t value);

    // Cloud save, sign-in and notifications on this device.
    static bool cloudSaveEnabled();
    static void SetCloudSaveEnabled(bool value);
    static bool cloudSaveEverEnabled();
    static void SetCloudSaveEverEnabled(bool value);
    static bool cloudSaveEnabledByPeekRoutine();
    static void SetCloudSaveEnabledByPeekRoutine(bool value);
    static bool hasCloudSaveSuccessfullyPeeked();
    static void SetHasCloudSaveSuccessfullyPeeked(bool value);
    static bool hasCloudSaveCelebrationBeenShown();
    static void SetHasCloudSaveCelebrationBeenShown(bool value);
    static int32_t introductionPopupShownCount();
    static void SetIntroductionPopupShownCount(int32_t value);
    static CloudSaveAuthPlatform lastAttemptedCloudSavePlatform();
    static void SetLastAttemptedCloudSavePlatform(CloudSaveAuthPlatform value);
    static CloudSaveAuthPlatform lastAuthenticatedCloudSavePlatform();
    static void SetLastAuthenticatedCloudSavePlatform(CloudSaveAuthPlatform value);
    static DateTime latestSuccessfulCloudSaveSyncTime();
    static void SetLatestSuccessfulCloudSaveSyncTime(DateTime value);
    static DateTime lastCloudSaveReminderShownTime();
    static void SetLastCloudSaveReminderShownTime(DateTime value);
    static int32_t nativeLoginCanceledVersion();
    static void SetNativeLoginCanceledVersion(int32_t value);
    static bool wereNotificationsEnabled();
    static void SetWereNotificationsEnabled(bool value);

    // Asset bundles.
    static bool allAssetBundlesDownloaded();
    static void SetAllAssetBundlesDownloaded(bool value);
    static int32_t latestAvailableAssetBundlesVersion();
    static void SetLatestAvailableAssetBundlesVersion(int32_t value);

    // The outfit index 0 (the default look) never counts as seen.
    static void OutfitSeen(Characters::CharacterId character, int32_t outfitIndex);
    static bool IsCharacterOutfitSeen(Characters::CharacterId character, int32_t outfitIndex);
    // Counters saturate at the 32-bit limits instead of wrapping.
    static void IncrementNumberOfBreadCrumbsShownOnFrontPage();
    static int32_t GetOfferWallCoinsPaidOut(const std::string& provider);
    static void IncrementOfferWallCoinsPaidOut(const std::string& provider, int32_t coins);
    static void LogKnownDevice(const std::string& device, const std::string& model, DateTime time);
    // (model, last log-in) of every device with a log-in time, in the map's order; an
    // empty or missing model reads "unknown".
    static std::vector<std::pair<std::string, DateTime>> GetKnownDeviceList();
};
