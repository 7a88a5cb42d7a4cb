/*
 * Copies values from a table of legacy keys into the save facades, with one Migrate method per
 * save area. A typical row pairs a key with a setter: the helpers below try to read the key and
 * call the setter only on success, so an absent key leaves the saved value as it was. Each Migrate
 * method runs its rows inside Guarded and returns Guarded's result. The user step also settles an
 * old social-network bonus through SaveCollection, which must be installed by then for the
 * character to be handed out.
 */
#include <set>

#include "foundation/logging/SDebug.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/records/Outfits.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/hooks/SaveAnalyticsUser.h"
#include "storage/save/hooks/SaveCollection.h"
#include "storage/save/migration/MigrationSave.h"
#include "storage/save/migration/PlayerInfoMigrator.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"

// The steps of the legacy user, onboarding, preference and analytics data.
namespace Data::Migration {

namespace {

using Info::Boards;
using UI::Screens::RewardManagement::CelebrationReward;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;

// The reward, the outfit lookup and both unlock calls in PayLegacySocialBonus must name the same
// character, so they share this constant.
constexpr Characters::CharacterId kSocialBonusCharacter = Characters::CharacterId::facebookRewardCharacter01;

// A flag row: the setter runs only when the key holds a flag.
template <class Setter>
void Flag(const PlayerInfoMigrator::KeyTable& d, Key key, Setter set) {
    // The starting false is only a slot for the read. The return value decides whether the setter
    // runs, so a stored false is still written while a missing key is not.
    bool value = false;
    if (PlayerInfoMigrator::TryLoadBool(d, key, value)) set(value);
}

template <class Setter>
void Int(const PlayerInfoMigrator::KeyTable& d, Key key, Setter set) {
    // Follows the same rule as Flag: a stored 0 reaches the setter, a failed read does not.
    int32_t value = 0;
    if (PlayerInfoMigrator::TryLoadInt(d, key, value)) set(value);
}

template <class Setter>
void Text(const PlayerInfoMigrator::KeyTable& d, Key key, Setter set) {
    // The text is not used after the call, so it is moved. A setter that takes a string by value
    // receives it without a copy, and a lambda that takes a const reference simply reads it.
    std::string value;
    if (PlayerInfoMigrator::TryLoadString(d, key, value)) set(std::move(value));
}

template <class Setter>
void Date(const PlayerInfoMigrator::KeyTable& d, Key key, Setter set) {
    // The date is passed on just as TryLoadDateTime gave it. Any change of time zone or kind is
    // left to the row's own setter or lambda.
    DateTime value;
    if (PlayerInfoMigrator::TryLoadDateTime(d, key, value)) set(value);
}

// Only the device culture's forms: these dates were written with it.
template <class Setter>
void DeviceDate(const PlayerInfoMigrator::KeyTable& d, Key key, Setter set) {
    // Both steps must succeed: the key has to hold text and the text has to parse. The && stops
    // the parser from running when no text was loaded, and either failure leaves the saved date
    // untouched.
    std::string text;
    DateTime value;
    if (PlayerInfoMigrator::TryLoadString(d, key, text) && LegacyText::TryParseDeviceDateTime(text, value)) set(value);
}

// Relabels the date as UTC without shifting its clock time: 14:00 stays 14:00. It suits values
// that already count in UTC but lost that mark. Rows that go through LegacyText::ToUtc are treated
// differently, so swapping the two helpers could move a saved moment by the device's offset.
DateTime MarkedUtc(DateTime value) {
    return DateTime::SpecifyKind(value, DateTimeKind::Utc);
}

} // namespace

// Moves the Varnok analytics state row by row. Most rows are direct copies; the enums use
// TryLoadEnum by hand because the helpers above cover only flags, numbers, text and dates. The
// lambda captures the table by reference, so it relies on being run before this method returns.
bool PlayerInfoMigrator::MigrateVarnokAnalyticsSave(const KeyTable& d) {
    return Guarded([&] {
        Flag(d, Key::HasLoggedVarnokUserId, VarnokAnalyticsSave::SetTessalAnalyticsHasLoggedVarnokUserId);
        // This id shares its field with AnalyticsSave::varnokUserId, so a value written here is
        // also what that getter returns.
        Text(d, Key::VarnokAnalyticsUserId, VarnokAnalyticsSave::SetVarnokAnalyticsUserId);
        Int(d, Key::VarnokAnalyticsSessionCounter, VarnokAnalyticsSave::SetVarnokAnalyticsCurrentSession);
        Int(d, Key::VarnokAnalyticsGamesSinceFlush, VarnokAnalyticsSave::SetVarnokAnalyticsGamesSinceFlush);
        Text(d, Key::VarnokAnalyticsPreviousClientVersion,
             VarnokAnalyticsSave::SetVarnokAnalyticsPreviousClientVersion);
        Text(d, Key::VarnokAnalyticsOperatingSystem, VarnokAnalyticsSave::SetVarnokAnalyticsOperatingSystem);
        Text(d, Key::VarnokAnalyticsDeviceID, VarnokAnalyticsSave::SetVarnokAnalyticsDeviceID);
        Text(d, Key::VarnokAnalyticsOSLanguage, VarnokAnalyticsSave::SetVarnokAnalyticsOSLanguage);
        // The value-initialised level is saved only if the read succeeds; otherwise the setter is
        // skipped and the record keeps its own level.
        PerformanceLevel level{};
        if (TryLoadEnum(d, Key::VarnokAnalyticsPerformanceLevel, level))
            VarnokAnalyticsSave::SetVarnokAnalyticsPerformanceLevel(level);
        Int(d, Key::VarnokAnalyticsGpuScore, VarnokAnalyticsSave::SetVarnokAnalyticsGpuScore);
        Text(d, Key::VarnokAnalyticsOnlineSettingsLocale, VarnokAnalyticsSave::SetVarnokAnalyticsOnlineSettingsLocale);
        // The legacy value is one string that packs a whole map, so it is unpacked before saving.
        // The setter replaces the map as a whole and does not merge it with entries already saved.
        Text(d, Key::VarnokAnalyticsPendingOfferRewardToOfferIdMap, [](std::string text) {
            VarnokAnalyticsSave::SetVarnokAnalyticsPendingOfferRewardToOfferIdMap(
                LegacyText::convertStringToStringStringDictionary(text));
        });
        Text(d, Key::VarnokAnalyticsUnhandledAbTestData, [](std::string text) {
            VarnokAnalyticsSave::SetVarnokAnalyticsUnhandledAbTestData(
                LegacyText::convertStringToStringStringDictionary(text));
        });
        SampleState state{};
        if (TryLoadEnum(d, Key::VarnokAnalyticsSampleState, state))
            VarnokAnalyticsSave::SetVarnokAnalyticsSampleState(state);
        // Unlike the two maps above, the aggregated data stays a string: it is handed over
        // unparsed.
        Text(d, Key::VarnokAnalyticsAggregatedData, VarnokAnalyticsSave::SetVarnokAggregatedDataString);
    });
}

// Two rows only; when neither key is present, no preference is written.
bool PlayerInfoMigrator::MigratePreferencesSave(const KeyTable& d) {
    return Guarded([&] {
        Flag(d, Key::NeverAskForRating, PreferencesSave::SetNeverAskForRating);
        Text(d, Key::Language, PreferencesSave::SetLanguage);
    });
}

// Moves the analytics markers, the sampling key and the A/B test values. The daily report dates
// follow another rule than the DeviceDate rows of the user step: there unreadable text changes
// nothing, here it overwrites the saved date.
bool PlayerInfoMigrator::MigrateAnalyticsSave(const KeyTable& d) {
    return Guarded([&] {
        // Goes through the SaveAnalyticsUser hook and not through AnalyticsSave's own setter of
        // the same name.
        Text(d, Key::FlurryUserId, [](const std::string& id) { SaveAnalyticsUser::SetFlurryUserId(id); });
        Flag(d, Key::HasLoggedStaticData, AnalyticsSave::SetHasLoggedStaticData);
        // A present key always writes: text that does not read gives the smallest date.
        Text(d, Key::LastLoggedDailyData, [](const std::string& text) {
            AnalyticsSave::SetLastLoggedDailyData(LegacyText::ToUtc(LegacyText::StringToDateTime(text, DateTime())));
        });
        // The only float row, so it calls TryLoadFloat directly. The 0.0f is not saved when the
        // read fails.
        float key = 0.0f;
        if (TryLoadFloat(d, Key::AnalyticsSamplingKey, key)) AnalyticsSave::SetAnalyticsSamplingKey(key);
        // Same rule as LastLoggedDailyData: StringToDateTime falls back to DateTime() for text it
        // cannot read, and that fallback is then written.
        Text(d, Key::ABTestLastDailyEventsDate, [](const std::string& text) {
            AnalyticsSave::SetAbTestLastDailyEventsReportDate(
                LegacyText::ToUtc(LegacyText::StringToDateTime(text, DateTime())));
        });
        Text(d, Key::ABTestPlayerSeed, AnalyticsSave::SetAbTestPlayerSeed);
        Text(d, Key::ABTestTagData, AnalyticsSave::SetAbTestTagData);
    });
}

// Moves purchases, install and play dates, seen markers, upgrades and age input. Dates need care,
// as rows differ in how they are read and in which time zone they are saved; each row has to keep
// its own helper. The social bonus is paid in the middle, and its early returns end only that
// payment, so the rows after it still run.
bool PlayerInfoMigrator::MigrateUserSave(const KeyTable& d) {
    return Guarded([&] {
        Int(d, Key::InAppNonconsumablePurchaseCount, UserSave::SetInAppNonConsumablePurchaseCount);
        Int(d, Key::InAppConsumablePurchaseCount, UserSave::SetInAppConsumablePurchaseCount);
        Int(d, Key::InAppRestoredPurchaseCount, UserSave::SetInAppRestoredPurchaseCount);
        // The old overall count goes to a separate legacy counter and is not added to the three
        // counters above.
        Int(d, Key::InAppPurchaseCount, UserSave::SetInAppLegacyPurchaseCount);
        Text(d, Key::HistoryOfInapp, [](const std::string& text) {
            UserSave::SetInAppPurchaseHistory(LegacyText::convertStringToStringStringDictionary(text));
        });
        Flag(d, Key::IsFreshInstall, UserSave::SetIsFreshInstall);
        // These three dates are read with the device culture's forms only. Text in another form is
        // skipped, which keeps the date already saved.
        DeviceDate(d, Key::LastPlayDate, UserSave::SetLastPlayDate);
        DeviceDate(d, Key::LastQuitDate, UserSave::SetLastQuitDate);
        DeviceDate(d, Key::LastDailyOnlineLog, UserSave::SetLastDailyOnlineLog);
        InAppData::BundleTier bundle{};
        if (TryLoadEnum(d, Key::LastPurchasedBundle, bundle)) UserSave::SetLastPurchasedBundle(bundle);
        Int(d, Key::LatestAvailableBundlesVersion, UserSave::SetLatestAvailableAssetBundlesVersion);
        Flag(d, Key::AllBundlesDownloaded, UserSave::SetAllAssetBundlesDownloaded);
        PayLegacySocialBonus(d);
        // The lists of outfit numbers become sets, so order and repeats are lost: a list of 2, 0,
        // 2 is saved as {0, 2}. The map is built in full first and then replaces the saved one.
        Text(d, Key::CharacterThemesSeen, [](const std::string& text) {
            OrderedMap<Characters::CharacterId, std::set<int32_t>> seen;
            for (const auto& [character, outfits] :
                 LegacyText::convertStringToEnumIntArrayDictionary<Characters::CharacterId>(text))
                seen[character] = std::set<int32_t>(outfits.begin(), outfits.end());
            UserSave::SetCharacterOutfitsSeen(std::move(seen));
        });
        Text(d, Key::CollectCoinsDummyData, [](const std::string& text) {
            // An empty result from ParseDummyData means there is nothing to save, so the current
            // data stays. Only a filled result is dereferenced and moved.
            if (auto dummies = MigrationSave::ParseDummyData(text))
                UserSave::SetCollectCoinsDummyData(std::move(*dummies));
        });
        Flag(d, Key::HasSeenFrontScreenFirstTime, UserSave::SetHasSeenFrontScreenFirstTime);
        Flag(d, Key::HasMadeOneValidPurchase, UserSave::SetHasMadeOneValidPurchase);
        Text(d, Key::FirstInstalledVersion, UserSave::SetFirstInstalledVersion);
        // This date is converted with ToUtc, whereas the video and server times further down are
        // only marked as UTC.
        Date(d, Key::FirstInstallDate, [](DateTime t) { UserSave::SetFirstInstallDate(LegacyText::ToUtc(t)); });
        Flag(d, Key::DoubleCoins, UserSave::SetHasDoubleCoinsUpgrade);
        Flag(d, Key::RemoveAds, UserSave::SetHasAdRemovalUpgrade);
        Text(d, Key::HasCharacterBeenSeen, [](const std::string& text) {
            UserSave::SetHasCharacterBeenSeen(
                LegacyText::convertStringToEnumBoolDictionary<Characters::CharacterId>(text));
        });
        Text(d, Key::HasHoverboardsBeenSeen, [](const std::string& text) {
            UserSave::SetHasBoardBeenSeen(LegacyText::convertStringToEnumBoolDictionary<Boards::BoardId>(text));
        });
        Text(d, Key::EarnCurrencyData, [](const std::string& text) {
            UserSave::SetEarnCurrencyData(MigrationSave::MigrateEarnCurrencyData(text));
        });
        Text(d, Key::LastVersionRated, UserSave::SetLastVersionRated);
        Date(d, Key::LastTimeAVideoForKeysWasSeen,
             [](DateTime t) { UserSave::SetLastTimeAVideoForKeysWasSeen(MarkedUtc(t)); });
        Date(d, Key::LastKnownServerTime, [](DateTime t) { UserSave::SetLastKnownServerTime(MarkedUtc(t)); });
        Date(d, Key::LastTimeAppWasUpdatedOrInstalled,
             [](DateTime t) { UserSave::SetLastTimeAppWasUpdatedOrInstalled(LegacyText::ToUtc(t)); });
        Int(d, Key::BreadCrumbsShownOnFrontPage, UserSave::SetNumberOfBreadCrumbsShownOnFrontPage);
        Int(d, Key::AgeRestrictionInputVersion, UserSave::SetAgeRestrictionInputVersion);
        Int(d, Key::AgeRestrictionInputMonth, UserSave::SetAgeRestrictionInputMonth);
        Int(d, Key::AgeRestrictionInputYear, UserSave::SetAgeRestrictionInputYear);
        // Saved exactly as read, with neither ToUtc nor MarkedUtc applied.
        Date(d, Key::WelcomePackStartTime, UserSave::SetWelcomePackStartTime);
    });
}

// The older version promised the bonus character for a social-network login; it is
// given here unless it was given then. Without the collection managers nothing is
// marked paid, so the login reward still owes it.
void PlayerInfoMigrator::PayLegacySocialBonus(const KeyTable& d) {
    // A missing key and a stored false end alike: nothing is given and the paid marker is not
    // touched.
    bool payBonus = false;
    if (!TryLoadBool(d, Key::PayBonusFacebook, payBonus) || !payBonus) return;
    bool pack = false;
    TryLoadBool(d, Key::PayBonusFacebookPack, pack);
    bool characterGiven = false;
    // The result of the read is ignored on purpose of the default: without this key the flag stays
    // false, and the character counts as not yet given.
    TryLoadBool(d, Key::PayBonusFacebookCharacter, characterGiven);
    if (!characterGiven) {
        // This check has to come before the reward is built and before the marker at the end.
        // Leaving here keeps the marker unset, which is what lets the login reward pay later.
        if (!SaveCollection::instance()) {
            SDebug::LogError("[PlayerInfoMigrator] No collection managers installed: the legacy social-network "
                             "character is left to the login reward");
            return;
        }
        // Looks up outfit 0 first, because the answer selects the unlock call below: with an
        // outfit record the outfit is unlocked, without one the character itself is.
        const std::optional<Outfit> outfit = Outfits::GetOutfitForCharacter(kSocialBonusCharacter, 0);
        auto reward = std::make_shared<CelebrationReward>();
        reward->characterId = kSocialBonusCharacter;
        reward->CelebrationRewardOrigin = CelebrationRewardOrigin::CharacterUnlock;
        reward->rewardType = CelebrationRewardType::character;
        reward->characterOutfitIndex = 0;
        // Adding the reward and unlocking are separate calls, and both are made: one hands over
        // the celebration entry, the other changes what the player owns.
        SaveCollection::AddRewardToUnlock(reward);
        if (outfit)
            SaveCollection::UnlockOutfit(kSocialBonusCharacter, 0);
        else
            SaveCollection::UnlockCharacter(kSocialBonusCharacter, true);
    }
    // Reached both after giving the character and when it had been given before. With the bonus
    // flag and the character flag both true, this line is the only change made.
    UserSave::SetHasPaidOutFacebookReward(true);
}

// Moves the onboarding counters and popup flags. The pairs of HasShown and ShouldShow flags are
// copied independently, so no row derives one from the other.
bool PlayerInfoMigrator::MigrateOnboardingSave(const KeyTable& d) {
    return Guarded([&] {
        Int(d, Key::LastShownZurEraIntroPopupVersionNumber, OnboardingSave::SetLastShownZurEraIntroPopupVersionNumber);
        Int(d, Key::NumberOfRunsSinceLastGuideline, OnboardingSave::SetNumberOfRunsSinceLastGuideline);
        Flag(d, Key::AllowSellHeadstartDuringRun, OnboardingSave::SetAllowSellHeadstartDuringRun);
        Flag(d, Key::AllowSellScoreboosterDuringRun, OnboardingSave::SetAllowSellScoreboosterDuringRun);
        Flag(d, Key::HasCollectedFromFriends, OnboardingSave::SetHasCollectedFromFriends);
        Flag(d, Key::HasShownCollectPopup, OnboardingSave::SetHasShownCollectPopup);
        Flag(d, Key::HasShownFacebookPopup, OnboardingSave::SetHasShownFacebookPopup);
        Flag(d, Key::HasShownHoverboardPopup, OnboardingSave::SetHasShownHoverboardPopup);
        // The mission popups change names on the way: Mission1 becomes the mission intro popup and
        // Mission2 the end-game mission popup. The ShouldShow rows below use the same pairing, and
        // the two groups must stay in step.
        Flag(d, Key::HasShownMission1Popup, OnboardingSave::SetHasShownMissionIntroPopup);
        Flag(d, Key::HasShownMission2Popup, OnboardingSave::SetHasShownEndGameMissionPopup);
        Flag(d, Key::TutorialCompleted, OnboardingSave::SetIsTutorialCompleted);
        Flag(d, Key::ShouldShowCollectPopup, OnboardingSave::SetShouldShowCollectPopup);
        Flag(d, Key::ShouldShowFacebookPopup, OnboardingSave::SetShouldShowFacebookPopup);
        Flag(d, Key::ShouldShowHoverboardPopup, OnboardingSave::SetShouldShowHoverboardPopup);
        Flag(d, Key::ShouldShowMission1Popup, OnboardingSave::SetShouldShowMissionIntroPopup);
        Flag(d, Key::ShouldShowMission2Popup, OnboardingSave::SetShouldShowEndGameMissionPopup);
    });
}

} // namespace Data::Migration
