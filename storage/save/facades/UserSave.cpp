/*
 * Gives static access to the player and installation fields of two records. Reads of plain values
 * go through cloud() or local() and return copies, while writes go through editCloud() or
 * editLocal(). Containers and shared objects are handed out by reference from the edit side, so
 * callers can change them in place without a setter. A few members do more: they combine counts,
 * look up map entries, add with saturation or raise the server time event. Related fields are
 * written one by one, and keeping them consistent is up to the caller.
 */
#include "storage/save/facades/UserSave.h"

#include "foundation/utilities/time/CDateTime.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/DebugSave.h"
#include "storage/save/facades/SaturatingMath.h"

// The switch is asked on every read and the stored time is left alone, so turning the switch off
// brings back the last stored server time.
DateTime UserSave::lastKnownServerTime() {
    if (DebugSave::useLocalTimeInsteadOfServerTime()) return Tessal::CDateTime::Now();
    return local().lastKnownServerTime;
}

// The field is written before the event, so a listener that reads the time back gets the new
// value, or the device time while the tester switch is on.
void UserSave::SetLastKnownServerTime(DateTime value) {
    editLocal().lastKnownServerTime = value;
    onKnownServerTimeChange.Invoke();
}

// One count above zero is enough: 0, 0, 1, 0 gives true through the restored purchases alone. The
// flag hasMadeOneValidPurchase plays no part here.
bool UserSave::hasPurchasedOrRestored() {
    return inAppConsumablePurchaseCount() > 0 || inAppNonConsumablePurchaseCount() > 0 ||
           inAppRestoredPurchaseCount() > 0 || inAppLegacyPurchaseCount() > 0;
}

// Relies on the map creating an empty set for a character met for the first time. Being a set, it
// takes outfit 2 twice and still holds it once.
void UserSave::OutfitSeen(Characters::CharacterId character, int32_t outfitIndex) {
    editCloud().characterOutfitsSeen[character].insert(outfitIndex);
}

// Index 0 is answered before the lookup, so it reads as unseen even if OutfitSeen stored it. The
// lookup uses find, because indexing would add an empty set for a character that was merely asked
// about.
bool UserSave::IsCharacterOutfitSeen(Characters::CharacterId character, int32_t outfitIndex) {
    if (outfitIndex == 0) return false;
    const auto& seen = cloud().characterOutfitsSeen;
    auto found = seen.find(character);
    return found != seen.end() && found->second.contains(outfitIndex);
}

// At 2147483647 the count stays there. Reading and writing use the same record reference.
void UserSave::IncrementNumberOfBreadCrumbsShownOnFrontPage() {
    CloudData& record = editCloud();
    record.numberOfBreadCrumbsShownOnFrontPage = SaturatingAdd(record.numberOfBreadCrumbsShownOnFrontPage, 1);
}

// A provider that was never paid reads as 0, and asking does not create an entry for it.
int32_t UserSave::GetOfferWallCoinsPaidOut(const std::string& provider) {
    const auto& paid = cloud().offerWallCoinsPaidOut;
    auto found = paid.find(provider);
    return found == paid.end() ? 0 : found->second;
}

// A new provider has to start at 0 in the map: payouts of 50 and then 30 leave 80. Close to the
// limit, 2147483600 plus 100 is held at 2147483647. The sign of coins is not checked, so a
// negative amount lowers the total.
void UserSave::IncrementOfferWallCoinsPaidOut(const std::string& provider, int32_t coins) {
    int32_t& paid = editCloud().offerWallCoinsPaidOut[provider];
    paid = SaturatingAdd(paid, coins);
}

// Both maps share the device as key and must be written together, since GetKnownDeviceList joins
// them on it. A repeated log-in replaces the model and the time instead of adding an entry.
void UserSave::LogKnownDevice(const std::string& device, const std::string& model, DateTime time) {
    CloudData& record = editCloud();
    record.knownDevices[device] = model;
    record.lastLogInOnKnownDevice[device] = time;
}

// Walks knownDevices and looks up the time for each device, so the order comes from that map and a
// device without a time is skipped.
std::vector<std::pair<std::string, DateTime>> UserSave::GetKnownDeviceList() {
    const CloudData& record = cloud();
    std::vector<std::pair<std::string, DateTime>> devices;
    for (const auto& [device, model] : record.knownDevices) {
        auto login = record.lastLogInOnKnownDevice.find(device);
        if (login == record.lastLogInOnKnownDevice.end()) continue;
        // The device key is left out of the result, so two devices of the same model give two
        // pairs that differ at most in their time.
        devices.emplace_back(model.empty() ? "unknown" : model, login->second);
    }
    return devices;
}

bool UserSave::hasMigratedPlayerInfo() {
    return local().hasMigratedPlayerInfo;
}

void UserSave::SetHasMigratedPlayerInfo(bool value) {
    editLocal().hasMigratedPlayerInfo = value;
}

int32_t UserSave::migratedDeviceOptionsVersion() {
    return local().migratedDeviceOptionsVersion;
}

// Records the version only; the migration itself and the comparison with the current version
// belong to the caller.
void UserSave::SetMigratedDeviceOptionsVersion(int32_t value) {
    editLocal().migratedDeviceOptionsVersion = value;
}

bool UserSave::hasUserRunAppBefore() {
    return cloud().hasUserRunAppBefore;
}

void UserSave::SetHasUserRunAppBefore(bool value) {
    editCloud().hasUserRunAppBefore = value;
}

bool UserSave::isFreshInstall() {
    return cloud().isFreshInstall;
}

// Independent of hasUserRunAppBefore: changing one flag does not touch the other.
void UserSave::SetIsFreshInstall(bool value) {
    editCloud().isFreshInstall = value;
}

DateTime UserSave::firstInstallDate() {
    return cloud().firstInstallDate;
}

void UserSave::SetFirstInstallDate(DateTime value) {
    editCloud().firstInstallDate = value;
}

std::string UserSave::firstInstalledVersion() {
    return cloud().firstInstalledVersion;
}

void UserSave::SetFirstInstalledVersion(std::string value) {
    editCloud().firstInstalledVersion = std::move(value);
}

// Kept in the local record, while firstInstallDate is in the cloud record, so replacing one record
// leaves the other date as it was.
DateTime UserSave::lastTimeAppWasUpdatedOrInstalled() {
    return local().lastTimeAppWasUpdatedOrInstalled;
}

void UserSave::SetLastTimeAppWasUpdatedOrInstalled(DateTime value) {
    editLocal().lastTimeAppWasUpdatedOrInstalled = value;
}

std::string UserSave::lastSeenBundleVersion() {
    return cloud().lastSeenBundleVersion;
}

// Does not move the old value into previouslySeenBundleVersion. To go from 1.0 to 1.1 and keep
// both, copy lastSeenBundleVersion there first and write 1.1 here afterwards; in the other order
// 1.0 is lost.
void UserSave::SetLastSeenBundleVersion(std::string value) {
    editCloud().lastSeenBundleVersion = std::move(value);
}

std::string UserSave::previouslySeenBundleVersion() {
    return cloud().previouslySeenBundleVersion;
}

void UserSave::SetPreviouslySeenBundleVersion(std::string value) {
    editCloud().previouslySeenBundleVersion = std::move(value);
}

// Local, unlike PreferencesSave::neverAskForRating, which is in the cloud record.
std::string UserSave::lastVersionRated() {
    return local().lastVersionRated;
}

void UserSave::SetLastVersionRated(std::string value) {
    editLocal().lastVersionRated = std::move(value);
}

DateTime UserSave::serverTimeWhenWentOffline() {
    return local().serverTimeWhenWentOffline;
}

void UserSave::SetServerTimeWhenWentOffline(DateTime value) {
    editLocal().serverTimeWhenWentOffline = value;
}

bool UserSave::isOffline() {
    return local().isOffline;
}

// Changes the flag alone. A caller that goes offline has to store serverTimeWhenWentOffline
// itself.
void UserSave::SetIsOffline(bool value) {
    editLocal().isOffline = value;
}

DateTime UserSave::lastPlayDate() {
    return cloud().lastPlayDate;
}

void UserSave::SetLastPlayDate(DateTime value) {
    editCloud().lastPlayDate = value;
}

DateTime UserSave::lastQuitDate() {
    return cloud().lastQuitDate;
}

void UserSave::SetLastQuitDate(DateTime value) {
    editCloud().lastQuitDate = value;
}

DateTime UserSave::lastDailyOnlineLog() {
    return cloud().lastDailyOnlineLog;
}

void UserSave::SetLastDailyOnlineLog(DateTime value) {
    editCloud().lastDailyOnlineLog = value;
}

int32_t UserSave::inAppConsumablePurchaseCount() {
    return cloud().inAppConsumablePurchaseCount;
}

// Replaces the count instead of adding to it, as the other three purchase counts do. A caller that
// counts up reads first, adds and writes back, and has to mind the 32-bit limit, because no
// saturation happens here.
void UserSave::SetInAppConsumablePurchaseCount(int32_t value) {
    editCloud().inAppConsumablePurchaseCount = value;
}

int32_t UserSave::inAppNonConsumablePurchaseCount() {
    return cloud().inAppNonConsumablePurchaseCount;
}

void UserSave::SetInAppNonConsumablePurchaseCount(int32_t value) {
    editCloud().inAppNonConsumablePurchaseCount = value;
}

int32_t UserSave::inAppRestoredPurchaseCount() {
    return cloud().inAppRestoredPurchaseCount;
}

void UserSave::SetInAppRestoredPurchaseCount(int32_t value) {
    editCloud().inAppRestoredPurchaseCount = value;
}

int32_t UserSave::inAppLegacyPurchaseCount() {
    return cloud().inAppLegacyPurchaseCount;
}

void UserSave::SetInAppLegacyPurchaseCount(int32_t value) {
    editCloud().inAppLegacyPurchaseCount = value;
}

// Hands out the field itself, so inserting through the reference changes the record. It goes
// through editCloud even for a caller that only reads. The reference belongs to the current record
// and must not be kept beyond it.
OrderedMap<std::string, std::string>& UserSave::inAppPurchaseHistory() {
    return editCloud().inAppPurchaseHistory;
}

void UserSave::SetInAppPurchaseHistory(OrderedMap<std::string, std::string> value) {
    editCloud().inAppPurchaseHistory = std::move(value);
}

bool UserSave::hasMadeOneValidPurchase() {
    return cloud().hasMadeOneValidPurchase;
}

// Leaves the purchase counts alone, so setting this does not make hasPurchasedOrRestored true.
void UserSave::SetHasMadeOneValidPurchase(bool value) {
    editCloud().hasMadeOneValidPurchase = value;
}

InAppData::BundleTier UserSave::lastPurchasedBundle() {
    return cloud().lastPurchasedBundle;
}

void UserSave::SetLastPurchasedBundle(InAppData::BundleTier value) {
    editCloud().lastPurchasedBundle = value;
}

bool UserSave::hasAdRemovalUpgrade() {
    return cloud().hasAdRemovalUpgrade;
}

void UserSave::SetHasAdRemovalUpgrade(bool value) {
    editCloud().hasAdRemovalUpgrade = value;
}

bool UserSave::hasDoubleCoinsUpgrade() {
    return cloud().hasDoubleCoinsUpgrade;
}

void UserSave::SetHasDoubleCoinsUpgrade(bool value) {
    editCloud().hasDoubleCoinsUpgrade = value;
}

DateTime UserSave::welcomePackStartTime() {
    return cloud().welcomePackStartTime;
}

void UserSave::SetWelcomePackStartTime(DateTime value) {
    editCloud().welcomePackStartTime = value;
}

DateTime UserSave::multistagePromotionLastShown() {
    return cloud().multistagePromotionLastShown;
}

void UserSave::SetMultistagePromotionLastShown(DateTime value) {
    editCloud().multistagePromotionLastShown = value;
}

// The const covers the pointer, not the deal: callers can change the deal's fields but need the
// setter to put another deal in place. That in-place change is why a getter uses editLocal.
const std::shared_ptr<StoreEventFillerDealSaveData>& UserSave::currentStoreFillerDeal() {
    return editLocal().currentStoreFillerDeal;
}

// Takes over the given pointer, null included. Code that still holds a copy of the old pointer
// keeps the old deal alive, but its changes no longer reach the record.
void UserSave::SetCurrentStoreFillerDeal(std::shared_ptr<StoreEventFillerDealSaveData> value) {
    editLocal().currentStoreFillerDeal = std::move(value);
}

bool UserSave::hasPaidOutFacebookReward() {
    return cloud().hasPaidOutFacebookReward;
}

void UserSave::SetHasPaidOutFacebookReward(bool value) {
    editCloud().hasPaidOutFacebookReward = value;
}

bool UserSave::hasUserRecievedFreeTokenMysteryBox() {
    return cloud().hasUserRecievedFreeTokenMysteryBox;
}

void UserSave::SetHasUserRecievedFreeTokenMysteryBox(bool value) {
    editCloud().hasUserRecievedFreeTokenMysteryBox = value;
}

bool UserSave::hasResetTokensForUnlockedCharacters() {
    return cloud().hasResetTokensForUnlockedCharacters;
}

void UserSave::SetHasResetTokensForUnlockedCharacters(bool value) {
    editCloud().hasResetTokensForUnlockedCharacters = value;
}

OrderedMap<EarnCoinsData::Id, std::string>& UserSave::earnCurrencyData() {
    return editCloud().earnCurrencyData;
}

// Replaces the whole map, so entries missing from the new value are gone. To change one entry,
// write through earnCurrencyData instead.
void UserSave::SetEarnCurrencyData(OrderedMap<EarnCoinsData::Id, std::string> value) {
    editCloud().earnCurrencyData = std::move(value);
}

OrderedMap<std::string, std::string>& UserSave::earnCurrencyCustomSocialLinkData() {
    return editCloud().earnCurrencyCustomSocialLinkData;
}

void UserSave::SetEarnCurrencyCustomSocialLinkData(OrderedMap<std::string, std::string> value) {
    editCloud().earnCurrencyCustomSocialLinkData = std::move(value);
}

// The times are stored as given; whether a cooldown has run out is not worked out here.
OrderedMap<std::string, DateTime>& UserSave::socialMediaOnCooldown() {
    return editCloud().socialMediaOnCooldown;
}

void UserSave::SetSocialMediaOnCooldown(OrderedMap<std::string, DateTime> value) {
    editCloud().socialMediaOnCooldown = std::move(value);
}

DateTime UserSave::lastTimeAVideoForKeysWasSeen() {
    return cloud().lastTimeAVideoForKeysWasSeen;
}

void UserSave::SetLastTimeAVideoForKeysWasSeen(DateTime value) {
    editCloud().lastTimeAVideoForKeysWasSeen = value;
}

DateTime UserSave::dailyGiftLastGiven() {
    return cloud().dailyGiftLastGiven;
}

void UserSave::SetDailyGiftLastGiven(DateTime value) {
    editCloud().dailyGiftLastGiven = value;
}

// The record's field is called usedPromoCodes. It is a plain list: a code added twice is held
// twice, so search it before adding. Adding can also invalidate iterators into it.
std::vector<std::string>& UserSave::promoCodes() {
    return editCloud().usedPromoCodes;
}

void UserSave::SetPromoCodes(std::vector<std::string> value) {
    editCloud().usedPromoCodes = std::move(value);
}

// A separate list from promoCodes. Nothing here keeps the two in step, so a change to one that
// concerns the other must be made in both.
std::vector<std::string>& UserSave::promoCodeIds() {
    return editCloud().usedPromoCodesIds;
}

void UserSave::SetPromoCodeIds(std::vector<std::string> value) {
    editCloud().usedPromoCodesIds = std::move(value);
}

std::vector<CollectCoinsDummy>& UserSave::collectCoinsDummyData() {
    return editCloud().collectCoinsDummyData;
}

void UserSave::SetCollectCoinsDummyData(std::vector<CollectCoinsDummy> value) {
    editCloud().collectCoinsDummyData = std::move(value);
}

// An entry can be present and hold false, so test the value and not just whether the key exists.
// Use find for a question, since indexing this editable map can add the key.
OrderedMap<Characters::CharacterId, bool>& UserSave::hasCharacterBeenSeen() {
    return editCloud().hasCharacterBeenSeen;
}

void UserSave::SetHasCharacterBeenSeen(OrderedMap<Characters::CharacterId, bool> value) {
    editCloud().hasCharacterBeenSeen = std::move(value);
}

OrderedMap<Info::Boards::BoardId, bool>& UserSave::hasBoardBeenSeen() {
    return editCloud().hasBoardBeenSeen;
}

void UserSave::SetHasBoardBeenSeen(OrderedMap<Info::Boards::BoardId, bool> value) {
    editCloud().hasBoardBeenSeen = std::move(value);
}

// Gives the raw sets without the index 0 rule of IsCharacterOutfitSeen. A direct search here can
// therefore answer differently for index 0.
OrderedMap<Characters::CharacterId, std::set<int32_t>>& UserSave::characterOutfitsSeen() {
    return editCloud().characterOutfitsSeen;
}

void UserSave::SetCharacterOutfitsSeen(OrderedMap<Characters::CharacterId, std::set<int32_t>> value) {
    editCloud().characterOutfitsSeen = std::move(value);
}

bool UserSave::hasSeenFrontScreenFirstTime() {
    return cloud().hasSeenFrontScreenFirstTime;
}

void UserSave::SetHasSeenFrontScreenFirstTime(bool value) {
    editCloud().hasSeenFrontScreenFirstTime = value;
}

// For callers that change the breadcrumbs: the object behind the pointer is shared with the
// record, so edits land there directly. Use readBreadcrumbs when nothing is to be changed.
const std::shared_ptr<Breadcrumb::BreadcrumbSave>& UserSave::breadcrumbs() {
    return editCloud().breadcrumbs;
}

// Dereferences the pointer without a test, so the record must hold a breadcrumb object before this
// is called.
const Breadcrumb::BreadcrumbSave& UserSave::readBreadcrumbs() {
    return *cloud().breadcrumbs;
}

// Must not be given null, because readBreadcrumbs dereferences what is stored here.
void UserSave::SetBreadcrumbs(std::shared_ptr<Breadcrumb::BreadcrumbSave> value) {
    editCloud().breadcrumbs = std::move(value);
}

int32_t UserSave::numberOfBreadCrumbsShownOnFrontPage() {
    return cloud().numberOfBreadCrumbsShownOnFrontPage;
}

// Sets an absolute number: after writing 0, the next IncrementNumberOfBreadCrumbsShownOnFrontPage
// gives 1.
void UserSave::SetNumberOfBreadCrumbsShownOnFrontPage(int32_t value) {
    editCloud().numberOfBreadCrumbsShownOnFrontPage = value;
}

OvEventType UserSave::lastEventTypeShown() {
    return cloud().lastEventTypeShown;
}

void UserSave::SetLastEventTypeShown(OvEventType value) {
    editCloud().lastEventTypeShown = value;
}

DateTime UserSave::lastEventShownTimestamp() {
    return cloud().lastEventShownTimestamp;
}

// Written separately from lastEventTypeShown. Update both for a newly shown event, or the type and
// the time describe different events.
void UserSave::SetLastEventShownTimestamp(DateTime value) {
    editCloud().lastEventShownTimestamp = value;
}

int32_t UserSave::ageRestrictionInputVersion() {
    return cloud().ageRestrictionInputVersion;
}

void UserSave::SetAgeRestrictionInputVersion(int32_t value) {
    editCloud().ageRestrictionInputVersion = value;
}

int32_t UserSave::ageRestrictionInputMonth() {
    return cloud().ageRestrictionInputMonth;
}

// Neither the month nor the year is checked for range, so a month of 13 would be stored as it is.
// Validate the input before it gets here.
void UserSave::SetAgeRestrictionInputMonth(int32_t value) {
    editCloud().ageRestrictionInputMonth = value;
}

int32_t UserSave::ageRestrictionInputYear() {
    return cloud().ageRestrictionInputYear;
}

void UserSave::SetAgeRestrictionInputYear(int32_t value) {
    editCloud().ageRestrictionInputYear = value;
}

bool UserSave::cloudSaveEnabled() {
    return local().cloudSaveEnabled;
}

// Touches this flag only. Switching cloud save on does not set cloudSaveEverEnabled or
// cloudSaveEnabledByPeekRoutine, and PreferencesSave::cloudSaveOptedOut is not consulted.
void UserSave::SetCloudSaveEnabled(bool value) {
    editLocal().cloudSaveEnabled = value;
}

bool UserSave::cloudSaveEverEnabled() {
    return local().cloudSaveEverEnabled;
}

void UserSave::SetCloudSaveEverEnabled(bool value) {
    editLocal().cloudSaveEverEnabled = value;
}

bool UserSave::cloudSaveEnabledByPeekRoutine() {
    return local().cloudSaveEnabledByPeekRoutine;
}

void UserSave::SetCloudSaveEnabledByPeekRoutine(bool value) {
    editLocal().cloudSaveEnabledByPeekRoutine = value;
}

bool UserSave::hasCloudSaveSuccessfullyPeeked() {
    return local().hasCloudSaveSuccessfullyPeeked;
}

void UserSave::SetHasCloudSaveSuccessfullyPeeked(bool value) {
    editLocal().hasCloudSaveSuccessfullyPeeked = value;
}

bool UserSave::hasCloudSaveCelebrationBeenShown() {
    return local().hasCloudSaveCelebrationBeenShown;
}

void UserSave::SetHasCloudSaveCelebrationBeenShown(bool value) {
    editLocal().hasCloudSaveCelebrationBeenShown = value;
}

int32_t UserSave::introductionPopupShownCount() {
    return local().introductionPopupShownCount;
}

// Overwrites the count; the caller adds the one for a newly shown popup.
void UserSave::SetIntroductionPopupShownCount(int32_t value) {
    editLocal().introductionPopupShownCount = value;
}

CloudSaveAuthPlatform UserSave::lastAttemptedCloudSavePlatform() {
    return local().lastAttemptedCloudSavePlatform;
}

void UserSave::SetLastAttemptedCloudSavePlatform(CloudSaveAuthPlatform value) {
    editLocal().lastAttemptedCloudSavePlatform = value;
}

CloudSaveAuthPlatform UserSave::lastAuthenticatedCloudSavePlatform() {
    return local().lastAuthenticatedCloudSavePlatform;
}

// Separate from the last attempted platform, so after a failed attempt the two can differ. Neither
// setter updates the other.
void UserSave::SetLastAuthenticatedCloudSavePlatform(CloudSaveAuthPlatform value) {
    editLocal().lastAuthenticatedCloudSavePlatform = value;
}

DateTime UserSave::latestSuccessfulCloudSaveSyncTime() {
    return local().latestSuccessfulCloudSaveSyncTime;
}

void UserSave::SetLatestSuccessfulCloudSaveSyncTime(DateTime value) {
    editLocal().latestSuccessfulCloudSaveSyncTime = value;
}

DateTime UserSave::lastCloudSaveReminderShownTime() {
    return local().lastCloudSaveReminderShownTime;
}

void UserSave::SetLastCloudSaveReminderShownTime(DateTime value) {
    editLocal().lastCloudSaveReminderShownTime = value;
}

int32_t UserSave::nativeLoginCanceledVersion() {
    return local().nativeLoginCanceledVersion;
}

void UserSave::SetNativeLoginCanceledVersion(int32_t value) {
    editLocal().nativeLoginCanceledVersion = value;
}

// The permission as last remembered, not as it is now. Settings compares it with the current one
// to notice a new grant.
bool UserSave::wereNotificationsEnabled() {
    return local().wereNotificationsEnabled;
}

// Storing true keeps Settings from switching the reminder on by itself until false is stored
// again, so writing it elsewhere affects the reminder option.
void UserSave::SetWereNotificationsEnabled(bool value) {
    editLocal().wereNotificationsEnabled = value;
}

bool UserSave::allAssetBundlesDownloaded() {
    return local().allAssetBundlesDownloaded;
}

void UserSave::SetAllAssetBundlesDownloaded(bool value) {
    editLocal().allAssetBundlesDownloaded = value;
}

int32_t UserSave::latestAvailableAssetBundlesVersion() {
    return local().latestAvailableAssetBundlesVersion;
}

// Does not clear allAssetBundlesDownloaded. When a newer version makes the downloaded bundles
// outdated, the caller has to reset that flag too.
void UserSave::SetLatestAvailableAssetBundlesVersion(int32_t value) {
    editLocal().latestAvailableAssetBundlesVersion = value;
}
