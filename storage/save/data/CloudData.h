/*
 * Holds the account-wide part of the save in memory and describes its fields for storage. The
 * default constructor gives a new player's values, among them two random draws and one time taken
 * from the clock; a load then replaces what the file contains, and RepairNegativeCounts sets
 * impossible counts to 0 and reports them. Facades such as SocialSave read and change the fields
 * in place, with no check made here. The field list at the end names the stored elements, so a new
 * field has to be added both to the struct and to that list.
 */
#pragma once
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ads/records/InterstitialStats.h"
#include "ads/records/VideoStats.h"
#include "analytics/records/SampleState.h"
#include "events/records/CharacterNameEventData.h"
#include "events/records/OvEventType.h"
#include "events/records/WeeklyHuntProgressData.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "progression/records/AwardId.h"
#include "progression/records/BoardThemeData.h"
#include "progression/records/Boards.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/Characters.h"
#include "progression/records/Cooldowns.h"
#include "progression/records/EarnCoinsData.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/records/MysteryBox.h"
#include "progression/records/PersistentAwardProgress.h"
#include "social/records/CollectCoinsDummy.h"
#include "social/records/Friend.h"
#include "storage/TypeDescriptor.h"
#include "storage/save/data/DescribeRecord.h"
#include "storage/save/data/DiskData.h"
#include "store/records/InAppData.h"
#include "tournament/records/ManagerData.h"
#include "ui/menus/records/Breadcrumb.h"

namespace Data::Save::Internal {

// The cloud record: everything that follows the player's account from device to
// device. Stored as one BSON document whose elements are these fields, named as
// they are, in this order.
//
// Compatibility: a field missing from an older file keeps its default and an
// element that matches no field is ignored, so fields are only ever appended;
// a name is never reused for another meaning or another type. Maps keep their
// insertion order, which reaches the file. Lists of flags are deques because
// vector<bool> has no addressable elements.
struct CloudData : DiskData {
    // The qualified name with dots for "::". It is plain text, so renaming the struct or a
    // namespace does not change it.
    static constexpr std::string_view kFullName = "Data.Save.Internal.CloudData";
    // Defined in CloudData.cpp: generated inline, these were compiled again in every
    // file that makes, copies or destroys a record.
    CloudData();
    // Copies member by member: numbers, texts and maps are duplicated, but a shared_ptr field
    // points to the same object in both records afterwards. A change made through
    // weeklyHuntProgressData or cooldowns of the copy is therefore seen in the original too.
    CloudData(const CloudData&);
    CloudData(CloudData&&); // as the compiler's: a list of flags may throw on a move
    CloudData& operator=(const CloudData&);
    // Being noexcept, it ends the process if a member's move throws. The record moved from is left
    // with null shared_ptr fields, so it must be assigned again before those are used.
    CloudData& operator=(CloudData&&) noexcept;
    ~CloudData();

    // Balances and possessions (inventory).
    int32_t coins = 0;
    // The default serves twice: for a new player, and for a file that has no such element.
    // Changing it changes both.
    int32_t keys = 5;
    // Like coins and keys it may not go below 0; RepairNegativeCounts resets all three.
    int32_t unrewardedCoins = 0;
    // Three entries exist from the start, and a new record's file lists them in this order, with 3
    // hoverboards and none of the other two.
    OrderedMap<UpgradeType, int32_t> powerups{
        {UpgradeType::hoverboard, 3}, {UpgradeType::headstart2000, 0}, {UpgradeType::scorebooster, 0}};
    // Each of the four starts with an entry of 0, so a new record already holds all of these keys.
    OrderedMap<UpgradeType, int32_t> upgrades{{UpgradeType::jetpack, 0},
                                              {UpgradeType::supersneakers, 0},
                                              {UpgradeType::coinmagnet, 0},
                                              {UpgradeType::doubleMultiplier, 0}};
    // The list owns its rewards jointly with whoever else holds the pointers: a copied record gets
    // a list of its own, but the rewards in it are the same objects.
    std::vector<std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>> pendingRewards;
    // Two steps to an entry: first the board, then the theme on that board. The same theme can
    // thus have separate data on each board.
    OrderedMap<Info::Boards::BoardId, OrderedMap<HoverboardThemes::ThemeIdentifier, Info::BoardThemeData>>
        boardThemeData;
    // Has to contain the default of currentCharacterId below, or a new player would be playing a
    // character that is not unlocked.
    std::vector<Characters::CharacterId> unlockedCharacters{Characters::CharacterId::slick};
    OrderedMap<Characters::CharacterId, int32_t> collectedCharacterTokens;
    OrderedMap<Characters::CharacterId, int32_t> selectedOutfits;
    // The outfit numbers are kept per character, so the same number under two characters means two
    // separate outfits.
    OrderedMap<Characters::CharacterId, std::vector<int32_t>> unlockedOutfits;
    // Starts empty although currentBoardId starts as normal, so in a new record the current board
    // is not found in this list.
    std::vector<Info::Boards::BoardId> unlockedBoards;

    // Missions, statistics and awards (player).
    std::deque<bool> hasSkippedMissions = std::deque<bool>(3, false);
    // -1 keeps "no set yet" apart from a set with 0 runs, which is why RepairNegativeCounts leaves
    // this field and currentMissionSet alone.
    int32_t runsCompletedInCurrentMissionSet = -1;
    int32_t currentMissionSet = -1;
    // Three entries, as many as hasSkippedMissions starts with. The parentheses matter: in braces,
    // 3 and 0 would be the two elements of the list.
    std::vector<int32_t> currentMissionProgress = std::vector<int32_t>(3, 0);
    int32_t missionSetCompletedCount = 0;
    int32_t currentSkipForVideoMissionIndex = 0;
    // MinValue stands for "never". As the earliest moment there is, it compares as long past
    // against any real time, so no separate flag is needed.
    DateTime currentSkipForVideoIndexSetAt = DateTime::MinValue();
    DateTime lastTimeMissionWasSkippedForVideo = DateTime::MinValue();
    bool hasSkippedMissionForVideoThisSet = false;
    std::vector<int32_t> achievementProgress;
    int32_t unreportedGames = 0;
    DateTime unreportedGamesTimeStamp = DateTime::MinValue();
    int32_t highScore = 0;
    // Sized by the trophy count, so a higher count lengthens the list of a new record by itself.
    std::deque<bool> unlockedTrophies = std::deque<bool>(Info::Trophies::TROPHY_COUNT, false);
    // Starts without entries, unlike awardIsNew and awardHasPayedOut, which hold one for each
    // described award from the start.
    OrderedMap<AwardId, std::shared_ptr<PersistentAwardProgress>> awardsProgress;
    DateTime weeklyGiftUnlockTime = DateTime::MinValue();
    // One zero for each enumerator described for Stat. If slots are addressed by the enumerator's
    // value, those values have to run from 0 without gaps, and a new one belongs at the end so
    // that stored numbers keep their meaning.
    std::vector<int32_t> statValues = std::vector<int32_t>(EnumCount<Stat>(), 0);
    std::vector<int32_t> mysteryBoxesOpened = std::vector<int32_t>(EnumCount<MysteryBox::Type>(), 0);
    int32_t completedRunCount = 0;
    // Matches the single entry unlockedCharacters starts with; change the two together.
    Characters::CharacterId currentCharacterId = Characters::CharacterId::slick;
    Info::Boards::BoardId currentBoardId = Info::Boards::BoardId::normal;
    // Starts equal to currentBoardId, so going back to the previous board in a new record changes
    // nothing.
    Info::Boards::BoardId previousBoardId = Info::Boards::BoardId::normal;
    // Calls a function declared further down, which is allowed because default initialisers are
    // compiled with the whole struct known. Both maps start complete but with opposite values:
    // each award new, none paid out.
    OrderedMap<AwardId, bool> awardIsNew = AllAwards(true);
    OrderedMap<AwardId, bool> awardHasPayedOut = AllAwards(false);
    bool awardsFirstLoaded = false;

    // Live events (events).
    std::string weeklyHuntProgressVersion;
    // Starts true, unlike the flags around it: in a new record all four periods count as logged
    // until something sets an entry to false.
    std::deque<bool> hasLoggedWeeklyHuntPeriod = std::deque<bool>(4, true);
    std::deque<bool> requiredAlternativeHuntPrize = std::deque<bool>(4, false);
    // Made together with the record, so it is not null in a new one, and two new records do not
    // share it.
    std::shared_ptr<WeeklyHuntProgressData> weeklyHuntProgressData = std::make_shared<WeeklyHuntProgressData>();
    bool doesWeeklyHuntContainAlternativePrizes = false;
    int32_t wordHuntWordsInRow = 0;
    bool wordHuntPayedOut = false;
    int32_t wordHuntUnlockedMask = 0;
    // Days of the year count from 1, so 0 matches none of them and a new record has no payout on
    // the current day.
    int32_t wordHuntLastPayoutDayOfYear = 0;
    std::shared_ptr<CharacterNameEventData> characterNameEventData = std::make_shared<CharacterNameEventData>();
    int64_t lastEventID = 0;
    // This and the next two times are plain 64-bit numbers, not DateTime, so they cannot be
    // compared with the DateTime fields without a conversion. 0 is the value before the first.
    int64_t lastTimeAnEventHasBeenTried = 0;
    int64_t lastTimeAnEventWasStarted = 0;
    int64_t lastTimeEventPopupWasForceShown = 0;
    std::string lastEventItemID;
    bool shouldRestoreItemAfterEvent = false;
    std::string wordHuntDailyWord;
    // Read from the clock when the record is made, not MinValue like most times here. It has
    // already been reached when it is next compared, and two new records seldom hold the same
    // value.
    DateTime wordHuntExpireTime = DateTime::UtcNow();

    // The maker's analytics pipeline.
    SampleState varnokAnalyticsSampleState = SampleState::Unsampled;
    std::string varnokAnalyticsUserId;
    std::string varnokAggregatedDataString;
    OrderedMap<std::string, std::string> varnokAnalyticsUnhandledAbTestData;
    // Starts at -1 so that 0 can be a real session number; for that reason it is not among the
    // counts reset when negative.
    int32_t varnokAnalyticsCurrentSession = -1;
    bool tessalAnalyticsHasLoggedVarnokUserId = false;
    int32_t persistedSessionEventNumber = -1;

    // Tournament.
    std::shared_ptr<ManagerData> managerData = std::make_shared<ManagerData>();
    std::string lastZurEraResultAwardedID;
    std::string pendingZurEraResultID;
    // Score, rank and week start at -1 because 0 could be a real value, a score of 0 for example.
    // The award below is an amount, so there 0 simply means nothing.
    int32_t pendingZurEraResultsScore = -1;
    int32_t pendingZurEraResultsRank = -1;
    int32_t pendingZurEraResultsWeek = -1;
    int32_t pendingZurEraBeatenFriendsAward = 0;

    // Ads.
    bool behavioralAdsAllowed = false;
    // Like the other nested records, created at once so that a new record can be read without a
    // null check.
    std::shared_ptr<InterstitialStats> interstitialStats = std::make_shared<InterstitialStats>();
    std::shared_ptr<VideoStats> videoStats = std::make_shared<VideoStats>();
    OrderedMap<UpgradeType, int32_t> consumableSeenVideosCount; // kept in the file; nothing reads it
    OrderedMap<UpgradeType, DateTime> consumableVideoSeenAt;    // kept in the file; nothing reads it
    std::shared_ptr<Cooldowns> cooldowns = std::make_shared<Cooldowns>();

    // The player and the installation (user).
    int32_t inAppLegacyPurchaseCount = 0;
    // One of four separate purchase counts, each kept from going below 0 by RepairNegativeCounts.
    int32_t inAppConsumablePurchaseCount = 0;
    int32_t inAppRestoredPurchaseCount = 0;
    int32_t inAppNonConsumablePurchaseCount = 0;
    // True by default, so a record that got no value from a file reads as a fresh install.
    bool isFreshInstall = true;
    bool hasUserRunAppBefore = false;
    DateTime lastDailyOnlineLog = DateTime::MinValue();
    DateTime lastPlayDate = DateTime::MinValue();
    DateTime lastQuitDate = DateTime::MinValue();
    DateTime multistagePromotionLastShown = DateTime::MinValue();
    // None is the value before the first purchase, so no separate flag is needed to tell whether a
    // bundle was bought.
    InAppData::BundleTier lastPurchasedBundle = InAppData::BundleTier::None;
    bool hasPaidOutFacebookReward = false;
    bool hasSeenFrontScreenFirstTime = false;
    bool hasMadeOneValidPurchase = false;
    std::string firstInstalledVersion;
    DateTime firstInstallDate = DateTime::MinValue();
    bool hasDoubleCoinsUpgrade = false;
    bool hasAdRemovalUpgrade = false;
    // Starts empty, so a character can be in one of three states: no entry, false or true. Code
    // that reads it has to decide what no entry means.
    OrderedMap<Characters::CharacterId, bool> hasCharacterBeenSeen;
    OrderedMap<Info::Boards::BoardId, bool> hasBoardBeenSeen;
    bool hasResetTokensForUnlockedCharacters = false;
    bool hasUserRecievedFreeTokenMysteryBox = false;
    // A set, unlike the lists in unlockedOutfits: each number is kept once and in ascending order.
    // Outfits seen as 2, 0, 2 are held as 0, 2.
    OrderedMap<Characters::CharacterId, std::set<int32_t>> characterOutfitsSeen;
    std::vector<CollectCoinsDummy> collectCoinsDummyData = CollectCoinsDummyData::GetDefaultDummyList();
    OrderedMap<EarnCoinsData::Id, std::string> earnCurrencyData;
    OrderedMap<std::string, std::string> earnCurrencyCustomSocialLinkData;
    OrderedMap<std::string, DateTime> socialMediaOnCooldown;
    OrderedMap<std::string, std::string> inAppPurchaseHistory;
    int32_t numberOfBreadCrumbsShownOnFrontPage = 0;
    int32_t ageRestrictionInputVersion = 0;
    // Months count from 1, so 0 tells a record without an entered month from one that has it.
    int32_t ageRestrictionInputMonth = 0;
    int32_t ageRestrictionInputYear = 0;
    std::shared_ptr<Breadcrumb::BreadcrumbSave> breadcrumbs = std::make_shared<Breadcrumb::BreadcrumbSave>();
    OvEventType lastEventTypeShown = OvEventType::None;
    DateTime lastEventShownTimestamp = DateTime::MinValue();
    std::string lastSeenBundleVersion;
    std::string previouslySeenBundleVersion;
    DateTime lastTimeAVideoForKeysWasSeen = DateTime::MinValue();
    // The same moment as the other MinValue defaults but marked as UTC. SpecifyKind changes only
    // the mark and not the clock value, so code that converts by kind does not take it for local
    // time.
    DateTime welcomePackStartTime = DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Utc);
    int32_t timesHighScoreBeaten = 0;
    int32_t currentIntroVideoAdPrizeIndex = 0;
    int32_t currentRandomVideoAdPrizeIndex = 0;
    int32_t currentVideoAdPrizeSeed = 0;
    int32_t videosWatchedSinceDailyKeys = 0;
    // A list does not refuse duplicates: adding a code twice stores it twice, so whoever adds one
    // has to look for it first.
    std::vector<std::string> usedPromoCodes;
    std::vector<std::string> usedPromoCodesIds;
    DateTime dailyGiftLastGiven = DateTime::MinValue();
    OrderedMap<std::string, int32_t> offerWallCoinsPaidOut;
    OrderedMap<std::string, std::string> knownDevices;
    OrderedMap<std::string, DateTime> lastLogInOnKnownDevice;
    // SocialSave hands out a reference to this very map, so an edit through it changes the record
    // directly, while SetFriendStatus replaces the whole map and drops friends missing from the
    // new one.
    OrderedMap<std::string, Friend::Status> friendStatus;

    // First-time experience (onboarding).
    bool allowSellHeadstartDuringRun = false;
    bool allowSellScoreboosterDuringRun = false;
    bool hasCollectedFromFriends = false;
    bool hasShownCollectPopup = false;
    bool hasShownFacebookPopup = false;
    bool hasShownHoverboardPopup = false;
    bool hasShownMissionIntroPopup = false;
    bool hasShownEndGameMissionPopup = false;
    bool isTutorialCompleted = false;
    // The five shouldShow flags pair with the hasShown flags above, popup by popup; the mission
    // one is spelled MissionIntroduction here and MissionIntro there. Nothing in the record ties
    // the two flags of a pair together, so the code that shows a popup has to update both.
    bool shouldShowCollectPopup = false;
    bool shouldShowFacebookPopup = false;
    bool shouldShowHoverboardPopup = false;
    bool shouldShowMissionIntroductionPopup = false;
    bool shouldShowEndGameMissionPopup = false;
    int32_t lastShownZurEraIntroPopupVersionNumber = 0;
    // Starts at 0 and may not go negative, unlike varnokAnalyticsCurrentSession, which is a
    // separate number starting at -1.
    int32_t currentSessionCount = 0;
    int32_t numberOfHoverboardsUsed = 0;
    int32_t firstNotInTutorialRunSession = 0;
    int32_t currentHoverboardTutorialStep = 0;

    // Preferences.
    bool neverAskForRating = false;
    std::string language;
    bool soundEffectsEnabled = true;
    bool musicEnabled = true;
    bool zurEraChallengersEnabled = true;
    bool remoteNotificationsEnabled = true;
    // An integer and not a flag because it has three states. Testing it as a bool would take -1
    // for on.
    int32_t localNotificationsEnabled = -1; // -1 not decided yet, 0 off, 1 on

    // The outside analytics service and the A/B tests.
    bool hasLoggedStaticData = false;
    DateTime lastLoggedDailyData = DateTime::MinValue();
    // Only the default constructor draws. A copied or moved record takes over the key it is given,
    // so copying does not change the player's key.
    float analyticsSamplingKey = DrawSamplingKey(); // drawn anew with every record, then replaced when stored
    DateTime abTestLastDailyEventsReportDate = DateTime::MinValue();
    // Kept as text, so a reader that needs the number has to parse it as unsigned: 4000000000 does
    // not fit an int32_t.
    std::string abTestPlayerSeed = DrawPlayerSeed(); // likewise
    std::string abTestTagData;
    std::string flurryUserId;
    bool hasLoggedGameCenterLogin = false;
    bool hasLoggedFacebookLogin = false;
    OrderedMap<std::string, int32_t> hasLoggedFlurryDailyEventSocial;

    // The counts the game only ever raises from nothing (balances, runs, sessions,
    // purchases): one stored below 0, by damage or an edit outside the game, is set
    // to 0. One "name value" text per count repaired, for the load to log.
    std::vector<std::string> RepairNegativeCounts();

    // A number in [0, 1] from a fresh clock-seeded generator of the analytics component.
    static float DrawSamplingKey();
    // A 32-bit unsigned number from another such generator, as decimal text.
    static std::string DrawPlayerSeed();

private:
    // Counts the enumerators listed in the enum's description, not its highest value: three
    // described with the values 0, 5 and 9 give 3. One left out of the description is not counted.
    template <class E>
    static constexpr size_t EnumCount() {
        // The list of enumerators is a type, so the count is known at compile time and costs
        // nothing when a record is made.
        return boost::mp11::mp_size<boost::describe::describe_enumerators<E>>::value;
    }
    // Gives a map with one entry for each described award, all set to value, in the order of the
    // description, which is then the order in the file.
    static OrderedMap<AwardId, bool> AllAwards(bool value);
};

// clang-format off
SAVE_DESCRIBE_RECORD(CloudData, DiskData,
    SAVE_FIELDS(CloudData, coins, keys, unrewardedCoins, powerups, upgrades, pendingRewards, boardThemeData,
        unlockedCharacters, collectedCharacterTokens, selectedOutfits, unlockedOutfits, unlockedBoards,
        hasSkippedMissions, runsCompletedInCurrentMissionSet, currentMissionSet, currentMissionProgress,
        missionSetCompletedCount, currentSkipForVideoMissionIndex, currentSkipForVideoIndexSetAt,
        lastTimeMissionWasSkippedForVideo, hasSkippedMissionForVideoThisSet, achievementProgress, unreportedGames,
        unreportedGamesTimeStamp, highScore, unlockedTrophies, awardsProgress, weeklyGiftUnlockTime, statValues,
        mysteryBoxesOpened, completedRunCount, currentCharacterId, currentBoardId, previousBoardId, awardIsNew,
        awardHasPayedOut, awardsFirstLoaded, weeklyHuntProgressVersion, hasLoggedWeeklyHuntPeriod,
        requiredAlternativeHuntPrize)
    SAVE_FIELDS(CloudData, weeklyHuntProgressData, doesWeeklyHuntContainAlternativePrizes, wordHuntWordsInRow,
        wordHuntPayedOut, wordHuntUnlockedMask, wordHuntLastPayoutDayOfYear, characterNameEventData, lastEventID,
        lastTimeAnEventHasBeenTried, lastTimeAnEventWasStarted, lastTimeEventPopupWasForceShown, lastEventItemID,
        shouldRestoreItemAfterEvent, wordHuntDailyWord, wordHuntExpireTime, varnokAnalyticsSampleState,
        varnokAnalyticsUserId, varnokAggregatedDataString, varnokAnalyticsUnhandledAbTestData,
        varnokAnalyticsCurrentSession, tessalAnalyticsHasLoggedVarnokUserId, persistedSessionEventNumber,
        managerData, lastZurEraResultAwardedID, pendingZurEraResultID, pendingZurEraResultsScore,
        pendingZurEraResultsRank, pendingZurEraResultsWeek, pendingZurEraBeatenFriendsAward, behavioralAdsAllowed,
        interstitialStats, videoStats, consumableSeenVideosCount, consumableVideoSeenAt, cooldowns,
        inAppLegacyPurchaseCount, inAppConsumablePurchaseCount, inAppRestoredPurchaseCount,
        inAppNonConsumablePurchaseCount, isFreshInstall)
    SAVE_FIELDS(CloudData, hasUserRunAppBefore, lastDailyOnlineLog, lastPlayDate, lastQuitDate,
        multistagePromotionLastShown, lastPurchasedBundle, hasPaidOutFacebookReward, hasSeenFrontScreenFirstTime,
        hasMadeOneValidPurchase, firstInstalledVersion, firstInstallDate, hasDoubleCoinsUpgrade, hasAdRemovalUpgrade,
        hasCharacterBeenSeen, hasBoardBeenSeen, hasResetTokensForUnlockedCharacters,
        hasUserRecievedFreeTokenMysteryBox, characterOutfitsSeen, collectCoinsDummyData, earnCurrencyData,
        earnCurrencyCustomSocialLinkData, socialMediaOnCooldown, inAppPurchaseHistory,
        numberOfBreadCrumbsShownOnFrontPage, ageRestrictionInputVersion, ageRestrictionInputMonth,
        ageRestrictionInputYear, breadcrumbs, lastEventTypeShown, lastEventShownTimestamp, lastSeenBundleVersion,
        previouslySeenBundleVersion, lastTimeAVideoForKeysWasSeen, welcomePackStartTime, timesHighScoreBeaten,
        currentIntroVideoAdPrizeIndex, currentRandomVideoAdPrizeIndex, currentVideoAdPrizeSeed,
        videosWatchedSinceDailyKeys, usedPromoCodes)
    SAVE_FIELDS(CloudData, usedPromoCodesIds, dailyGiftLastGiven, offerWallCoinsPaidOut, knownDevices,
        lastLogInOnKnownDevice, friendStatus, allowSellHeadstartDuringRun, allowSellScoreboosterDuringRun,
        hasCollectedFromFriends, hasShownCollectPopup, hasShownFacebookPopup, hasShownHoverboardPopup,
        hasShownMissionIntroPopup, hasShownEndGameMissionPopup, isTutorialCompleted, shouldShowCollectPopup,
        shouldShowFacebookPopup, shouldShowHoverboardPopup, shouldShowMissionIntroductionPopup,
        shouldShowEndGameMissionPopup, lastShownZurEraIntroPopupVersionNumber, currentSessionCount,
        numberOfHoverboardsUsed, firstNotInTutorialRunSession, currentHoverboardTutorialStep, neverAskForRating,
        language, soundEffectsEnabled, musicEnabled, zurEraChallengersEnabled, remoteNotificationsEnabled,
        localNotificationsEnabled, hasLoggedStaticData, lastLoggedDailyData, analyticsSamplingKey,
        abTestLastDailyEventsReportDate, abTestPlayerSeed, abTestTagData, flurryUserId, hasLoggedGameCenterLogin,
        hasLoggedFacebookLogin, hasLoggedFlurryDailyEventSocial))
// clang-format on

} // namespace Data::Save::Internal

// Described once, in storage/save/data/CloudDataDescription.cpp.
STORAGE_DESCRIPTION_ELSEWHERE(Data::Save::Internal::CloudData)
