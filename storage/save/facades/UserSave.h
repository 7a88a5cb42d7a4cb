#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Event.h"
#include "foundation/utilities/time/DateTime.h"
#include "storage/save/facades/DataManager.h"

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
    static bool hasMigratedPlayerInfo() { return local().hasMigratedPlayerInfo; }
    static void SetHasMigratedPlayerInfo(bool value) { editLocal().hasMigratedPlayerInfo = value; }
    static int32_t migratedDeviceOptionsVersion() { return local().migratedDeviceOptionsVersion; }
    static void SetMigratedDeviceOptionsVersion(int32_t value) { editLocal().migratedDeviceOptionsVersion = value; }
    static bool hasUserRunAppBefore() { return cloud().hasUserRunAppBefore; }
    static void SetHasUserRunAppBefore(bool value) { editCloud().hasUserRunAppBefore = value; }
    static bool isFreshInstall() { return cloud().isFreshInstall; }
    static void SetIsFreshInstall(bool value) { editCloud().isFreshInstall = value; }
    static DateTime firstInstallDate() { return cloud().firstInstallDate; }
    static void SetFirstInstallDate(DateTime value) { editCloud().firstInstallDate = value; }
    static std::string firstInstalledVersion() { return cloud().firstInstalledVersion; }
    static void SetFirstInstalledVersion(std::string value) { editCloud().firstInstalledVersion = std::move(value); }
    static DateTime lastTimeAppWasUpdatedOrInstalled() { return local().lastTimeAppWasUpdatedOrInstalled; }
    static void SetLastTimeAppWasUpdatedOrInstalled(DateTime value) {
        editLocal().lastTimeAppWasUpdatedOrInstalled = value;
    }
    static std::string lastSeenBundleVersion() { return cloud().lastSeenBundleVersion; }
    static void SetLastSeenBundleVersion(std::string value) { editCloud().lastSeenBundleVersion = std::move(value); }
    static std::string previouslySeenBundleVersion() { return cloud().previouslySeenBundleVersion; }
    static void SetPreviouslySeenBundleVersion(std::string value) {
        editCloud().previouslySeenBundleVersion = std::move(value);
    }
    static std::string lastVersionRated() { return local().lastVersionRated; }
    static void SetLastVersionRated(std::string value) { editLocal().lastVersionRated = std::move(value); }

    // Time and online state. With the tester switch for device time on, the read
    // gives the device's local time instead of the stored server time.
    static DateTime lastKnownServerTime();
    static void SetLastKnownServerTime(DateTime value);
    static DateTime serverTimeWhenWentOffline() { return local().serverTimeWhenWentOffline; }
    static void SetServerTimeWhenWentOffline(DateTime value) { editLocal().serverTimeWhenWentOffline = value; }
    static bool isOffline() { return local().isOffline; }
    static void SetIsOffline(bool value) { editLocal().isOffline = value; }
    static DateTime lastPlayDate() { return cloud().lastPlayDate; }
    static void SetLastPlayDate(DateTime value) { editCloud().lastPlayDate = value; }
    static DateTime lastQuitDate() { return cloud().lastQuitDate; }
    static void SetLastQuitDate(DateTime value) { editCloud().lastQuitDate = value; }
    static DateTime lastDailyOnlineLog() { return cloud().lastDailyOnlineLog; }
    static void SetLastDailyOnlineLog(DateTime value) { editCloud().lastDailyOnlineLog = value; }

    // Purchases, upgrades and offers.
    static int32_t inAppConsumablePurchaseCount() { return cloud().inAppConsumablePurchaseCount; }
    static void SetInAppConsumablePurchaseCount(int32_t value) { editCloud().inAppConsumablePurchaseCount = value; }
    static int32_t inAppNonConsumablePurchaseCount() { return cloud().inAppNonConsumablePurchaseCount; }
    static void SetInAppNonConsumablePurchaseCount(int32_t value) {
        editCloud().inAppNonConsumablePurchaseCount = value;
    }
    static int32_t inAppRestoredPurchaseCount() { return cloud().inAppRestoredPurchaseCount; }
    static void SetInAppRestoredPurchaseCount(int32_t value) { editCloud().inAppRestoredPurchaseCount = value; }
    static int32_t inAppLegacyPurchaseCount() { return cloud().inAppLegacyPurchaseCount; }
    static void SetInAppLegacyPurchaseCount(int32_t value) { editCloud().inAppLegacyPurchaseCount = value; }
    static bool hasPurchasedOrRestored();
    static OrderedMap<std::string, std::string>& inAppPurchaseHistory() { return editCloud().inAppPurchaseHistory; }
    static void SetInAppPurchaseHistory(OrderedMap<std::string, std::string> value) {
        editCloud().inAppPurchaseHistory = std::move(value);
    }
    static bool hasMadeOneValidPurchase() { return cloud().hasMadeOneValidPurchase; }
    static void SetHasMadeOneValidPurchase(bool value) { editCloud().hasMadeOneValidPurchase = value; }
    static InAppData::BundleTier lastPurchasedBundle() { return cloud().lastPurchasedBundle; }
    static void SetLastPurchasedBundle(InAppData::BundleTier value) { editCloud().lastPurchasedBundle = value; }
    static bool hasAdRemovalUpgrade() { return cloud().hasAdRemovalUpgrade; }
    static void SetHasAdRemovalUpgrade(bool value) { editCloud().hasAdRemovalUpgrade = value; }
    static bool hasDoubleCoinsUpgrade() { return cloud().hasDoubleCoinsUpgrade; }
    static void SetHasDoubleCoinsUpgrade(bool value) { editCloud().hasDoubleCoinsUpgrade = value; }
    static DateTime welcomePackStartTime() { return cloud().welcomePackStartTime; }
    static void SetWelcomePackStartTime(DateTime value) { editCloud().welcomePackStartTime = value; }
    static DateTime multistagePromotionLastShown() { return cloud().multistagePromotionLastShown; }
    static void SetMultistagePromotionLastShown(DateTime value) { editCloud().multistagePromotionLastShown = value; }
    // Handed out by reference and changed in place by the store.
    static const std::shared_ptr<StoreEventFillerDealSaveData>& currentStoreFillerDeal() {
        return editLocal().currentStoreFillerDeal;
    }
    static void SetCurrentStoreFillerDeal(std::shared_ptr<StoreEventFillerDealSaveData> value) {
        editLocal().currentStoreFillerDeal = std::move(value);
    }

    // Free rewards, videos and promo codes.
    static bool hasPaidOutFacebookReward() { return cloud().hasPaidOutFacebookReward; }
    static void SetHasPaidOutFacebookReward(bool value) { editCloud().hasPaidOutFacebookReward = value; }
    static bool hasUserRecievedFreeTokenMysteryBox() { return cloud().hasUserRecievedFreeTokenMysteryBox; }
    static void SetHasUserRecievedFreeTokenMysteryBox(bool value) {
        editCloud().hasUserRecievedFreeTokenMysteryBox = value;
    }
    static bool hasResetTokensForUnlockedCharacters() { return cloud().hasResetTokensForUnlockedCharacters; }
    static void SetHasResetTokensForUnlockedCharacters(bool value) {
        editCloud().hasResetTokensForUnlockedCharacters = value;
    }
    static OrderedMap<EarnCoinsData::Id, std::string>& earnCurrencyData() { return editCloud().earnCurrencyData; }
    static void SetEarnCurrencyData(OrderedMap<EarnCoinsData::Id, std::string> value) {
        editCloud().earnCurrencyData = std::move(value);
    }
    static OrderedMap<std::string, std::string>& earnCurrencyCustomSocialLinkData() {
        return editCloud().earnCurrencyCustomSocialLinkData;
    }
    static void SetEarnCurrencyCustomSocialLinkData(OrderedMap<std::string, std::string> value) {
        editCloud().earnCurrencyCustomSocialLinkData = std::move(value);
    }
    static OrderedMap<std::string, DateTime>& socialMediaOnCooldown() { return editCloud().socialMediaOnCooldown; }
    static void SetSocialMediaOnCooldown(OrderedMap<std::string, DateTime> value) {
        editCloud().socialMediaOnCooldown = std::move(value);
    }
    static DateTime lastTimeAVideoForKeysWasSeen() { return cloud().lastTimeAVideoForKeysWasSeen; }
    static void SetLastTimeAVideoForKeysWasSeen(DateTime value) { editCloud().lastTimeAVideoForKeysWasSeen = value; }
    static DateTime dailyGiftLastGiven() { return cloud().dailyGiftLastGiven; }
    static void SetDailyGiftLastGiven(DateTime value) { editCloud().dailyGiftLastGiven = value; }
    static std::vector<std::string>& promoCodes() { return editCloud().usedPromoCodes; }
    static void SetPromoCodes(std::vector<std::string> value) { editCloud().usedPromoCodes = std::move(value); }
    static std::vector<std::string>& promoCodeIds() { return editCloud().usedPromoCodesIds; }
    static void SetPromoCodeIds(std::vector<std::string> value) { editCloud().usedPromoCodesIds = std::move(value); }
    static std::vector<CollectCoinsDummy>& collectCoinsDummyData() { return editCloud().collectCoinsDummyData; }
    static void SetCollectCoinsDummyData(std::vector<CollectCoinsDummy> value) {
        editCloud().collectCoinsDummyData = std::move(value);
    }

    // Seen flags, badges and events.
    static OrderedMap<Characters::CharacterId, bool>& hasCharacterBeenSeen() {
        return editCloud().hasCharacterBeenSeen;
    }
    static void SetHasCharacterBeenSeen(OrderedMap<Characters::CharacterId, bool> value) {
        editCloud().hasCharacterBeenSeen = std::move(value);
    }
    static OrderedMap<Info::Boards::BoardId, bool>& hasBoardBeenSeen() { return editCloud().hasBoardBeenSeen; }
    static void SetHasBoardBeenSeen(OrderedMap<Info::Boards::BoardId, bool> value) {
        editCloud().hasBoardBeenSeen = std::move(value);
    }
    static OrderedMap<Characters::CharacterId, std::set<int32_t>>& characterOutfitsSeen() {
        return editCloud().characterOutfitsSeen;
    }
    static void SetCharacterOutfitsSeen(OrderedMap<Characters::CharacterId, std::set<int32_t>> value) {
        editCloud().characterOutfitsSeen = std::move(value);
    }
    static bool hasSeenFrontScreenFirstTime() { return cloud().hasSeenFrontScreenFirstTime; }
    static void SetHasSeenFrontScreenFirstTime(bool value) { editCloud().hasSeenFrontScreenFirstTime = value; }
    static const std::shared_ptr<Breadcrumb::BreadcrumbSave>& breadcrumbs() { return editCloud().breadcrumbs; }
    // For reading only: the next save does not write the record for it.
    static const Breadcrumb::BreadcrumbSave& readBreadcrumbs() { return *cloud().breadcrumbs; }
    static void SetBreadcrumbs(std::shared_ptr<Breadcrumb::BreadcrumbSave> value) {
        editCloud().breadcrumbs = std::move(value);
    }
    static int32_t numberOfBreadCrumbsShownOnFrontPage() { return cloud().numberOfBreadCrumbsShownOnFrontPage; }
    static void SetNumberOfBreadCrumbsShownOnFrontPage(int32_t value) {
        editCloud().numberOfBreadCrumbsShownOnFrontPage = value;
    }
    static OvEventType lastEventTypeShown() { return cloud().lastEventTypeShown; }
    static void SetLastEventTypeShown(OvEventType value) { editCloud().lastEventTypeShown = value; }
    static DateTime lastEventShownTimestamp() { return cloud().lastEventShownTimestamp; }
    static void SetLastEventShownTimestamp(DateTime value) { editCloud().lastEventShownTimestamp = value; }

    // Age gate.
    static int32_t ageRestrictionInputVersion() { return cloud().ageRestrictionInputVersion; }
    static void SetAgeRestrictionInputVersion(int32_t value) { editCloud().ageRestrictionInputVersion = value; }
    static int32_t ageRestrictionInputMonth() { return cloud().ageRestrictionInputMonth; }
    static void SetAgeRestrictionInputMonth(int32_t value) { editCloud().ageRestrictionInputMonth = value; }
    static int32_t ageRestrictionInputYear() { return cloud().ageRestrictionInputYear; }
    static void SetAgeRestrictionInputYear(int32_t value) { editCloud().ageRestrictionInputYear = value; }

    // Cloud save, sign-in and notifications on this device.
    static bool cloudSaveEnabled() { return local().cloudSaveEnabled; }
    static void SetCloudSaveEnabled(bool value) { editLocal().cloudSaveEnabled = value; }
    static bool cloudSaveEverEnabled() { return local().cloudSaveEverEnabled; }
    static void SetCloudSaveEverEnabled(bool value) { editLocal().cloudSaveEverEnabled = value; }
    static bool cloudSaveEnabledByPeekRoutine() { return local().cloudSaveEnabledByPeekRoutine; }
    static void SetCloudSaveEnabledByPeekRoutine(bool value) { editLocal().cloudSaveEnabledByPeekRoutine = value; }
    static bool hasCloudSaveSuccessfullyPeeked() { return local().hasCloudSaveSuccessfullyPeeked; }
    static void SetHasCloudSaveSuccessfullyPeeked(bool value) { editLocal().hasCloudSaveSuccessfullyPeeked = value; }
    static bool hasCloudSaveCelebrationBeenShown() { return local().hasCloudSaveCelebrationBeenShown; }
    static void SetHasCloudSaveCelebrationBeenShown(bool value) {
        editLocal().hasCloudSaveCelebrationBeenShown = value;
    }
    static int32_t introductionPopupShownCount() { return local().introductionPopupShownCount; }
    static void SetIntroductionPopupShownCount(int32_t value) { editLocal().introductionPopupShownCount = value; }
    static CloudSaveAuthPlatform lastAttemptedCloudSavePlatform() { return local().lastAttemptedCloudSavePlatform; }
    static void SetLastAttemptedCloudSavePlatform(CloudSaveAuthPlatform value) {
        editLocal().lastAttemptedCloudSavePlatform = value;
    }
    static CloudSaveAuthPlatform lastAuthenticatedCloudSavePlatform() {
        return local().lastAuthenticatedCloudSavePlatform;
    }
    static void SetLastAuthenticatedCloudSavePlatform(CloudSaveAuthPlatform value) {
        editLocal().lastAuthenticatedCloudSavePlatform = value;
    }
    static DateTime latestSuccessfulCloudSaveSyncTime() { return local().latestSuccessfulCloudSaveSyncTime; }
    static void SetLatestSuccessfulCloudSaveSyncTime(DateTime value) {
        editLocal().latestSuccessfulCloudSaveSyncTime = value;
    }
    static DateTime lastCloudSaveReminderShownTime() { return local().lastCloudSaveReminderShownTime; }
    static void SetLastCloudSaveReminderShownTime(DateTime value) {
        editLocal().lastCloudSaveReminderShownTime = value;
    }
    static int32_t nativeLoginCanceledVersion() { return local().nativeLoginCanceledVersion; }
    static void SetNativeLoginCanceledVersion(int32_t value) { editLocal().nativeLoginCanceledVersion = value; }
    static bool wereNotificationsEnabled() { return local().wereNotificationsEnabled; }
    static void SetWereNotificationsEnabled(bool value) { editLocal().wereNotificationsEnabled = value; }

    // Asset bundles.
    static bool allAssetBundlesDownloaded() { return local().allAssetBundlesDownloaded; }
    static void SetAllAssetBundlesDownloaded(bool value) { editLocal().allAssetBundlesDownloaded = value; }
    static int32_t latestAvailableAssetBundlesVersion() { return local().latestAvailableAssetBundlesVersion; }
    static void SetLatestAvailableAssetBundlesVersion(int32_t value) {
        editLocal().latestAvailableAssetBundlesVersion = value;
    }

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
