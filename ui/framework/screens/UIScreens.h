/*
 * Holds one spelling for the name of each screen and popup, and the lists that say where a name
 * may be used. The constants come first, SCREENS and POPUPS choose from them, and kNames joins 15
 * screens and 74 popups into 89 rows. A new name therefore needs a constant, a row in kNames and,
 * if buttons may offer it, a place in SCREENS or POPUPS, with the array sizes raised to match.
 * Constants and lists are fixed at compile time; the three last-screen strings are the only state
 * here that changes while the game runs.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>

// The names screens and popups are addressed by. A name is the name of the
// template under "Prefabs/Screens/" or "Prefabs/Popups/", the key of its instance
// in the screen controller's cache and the name of that instance's object.
// SCREENS and POPUPS are what change-screen buttons offer ("NotebookScreen", the
// menu background, is in neither); kNames holds every name in the registry's order
// with the mark of those the memory benchmark opens and closes. The three
// last-screen fields remember the sub-screen the player last left in each menu
// group. Main thread only.
class UIScreens {
public:
    // Screens
    static constexpr std::string_view FRONT_SCREEN = "FrontScreen";
    static constexpr std::string_view CHARACTER_SCREEN = "CharacterScreen";
    static constexpr std::string_view BOARD_SCREEN = "BoardScreen";
    static constexpr std::string_view AWARDS_SCREEN = "AwardsScreen";
    static constexpr std::string_view UPGRADE_SCREEN = "UpgradeScreen";
    static constexpr std::string_view FREE_STUFF_SCREEN = "FreeStuffScreen";
    static constexpr std::string_view STORE_SCREEN = "StoreScreen";
    static constexpr std::string_view CHALLENGES_SCREEN = "ChallengesScreen";
    // The value ends in "UI", not "Screen", as do those of the leaderboard, ZurEra, in-game and
    // pause screens. Pass the constant; the string cannot be worked out from the identifier.
    static constexpr std::string_view FRIENDS_SCREEN = "FriendsUI";
    static constexpr std::string_view LEADERBOARD_SCREEN = "LeaderboardUI";
    static constexpr std::string_view ZURERA_SCREEN = "ZurEraUI";
    // This screen, the pause screen and the game-over screen are the only screens that kNames
    // keeps out of the memory benchmark.
    static constexpr std::string_view INGAME_SCREEN = "IngameUI";
    static constexpr std::string_view PAUSE_SCREEN = "PauseUI";
    static constexpr std::string_view GAMEOVER_SCREEN = "GameOverScreen";
    // A loop over SCREENS misses this name; code that must reach all 15 screens has to go through
    // kNames.
    static constexpr std::string_view NOTEBOOK_BACKGROUND = "NotebookScreen";

    // Popups: store and offers
    static constexpr std::string_view STORE_POPUP = "StorePopup";
    // Not to be mixed up with UPGRADE_SCREEN. The store, leaderboard and ZurEra names also come as
    // a screen and a popup, and swapping the two still compiles, since both are plain string
    // views.
    static constexpr std::string_view UPGRADE_POPUP = "UpgradePopup";
    static constexpr std::string_view CONSUMABLES_POPUP = "ConsumablesPopup";
    static constexpr std::string_view NOT_ENOUGH_CURRENCY_POPUP = "NotEnoughCurrencyPopup";
    static constexpr std::string_view PURCHASE_ERROR_POPUP = "PurchaseErrorPopup";
    static constexpr std::string_view FIRST_PURCHASE_BONUS_POPUP = "FirstPurchaseBonusPopup";
    static constexpr std::string_view WELCOME_PACK_POPUP = "WelcomePackPopup";
    static constexpr std::string_view CHARACTER_PROMOTION_POPUP = "CharacterPromotionPopup";
    static constexpr std::string_view BOARD_BUNDLE_POPUP = "BoardBundlePopup";
    // In kNames but not in POPUPS, like the board bundle promo, multi-board, triple item,
    // character board bundle and currency pack promotions below. The benchmark opens all six.
    static constexpr std::string_view CHARACTER_BOARD_PROMOTION_POPUP = "CharacterBoardPromotionPopup";
    // A separate name from BOARD_BUNDLE_POPUP above; of the two, only that one is in POPUPS.
    static constexpr std::string_view BOARD_BUNDLE_PROMO_POPUP = "BoardBundlePromoPopup";
    // The character board and multi-board promotion names end in this whole value, so a search by
    // containment would match them too. Compare whole names here.
    static constexpr std::string_view BOARD_PROMOTION_POPUP = "BoardPromotionPopup";
    static constexpr std::string_view MULTI_BOARD_PROMOTION_POPUP = "MultiBoardPromotionPopup";
    static constexpr std::string_view DUO_PROMOTION_POPUP = "DuoPromotionPopup";
    static constexpr std::string_view TRIPLE_ITEM_PROMOTION_POPUP = "TripleItemPromotionPopup";
    // The value spells out "Promotion", where BOARD_BUNDLE_PROMO_POPUP has the short "Promo".
    static constexpr std::string_view CHARACTER_BOARD_BUNDLE_PROMOTION_POPUP = "CharacterBoardBundlePromotionPopup";
    // In POPUPS but marked false in kNames, whereas DUO_PROMOTION_POPUP is in POPUPS and marked
    // true.
    static constexpr std::string_view DUO_BUNDLE_POPUP = "DuoBundlePopup";
    static constexpr std::string_view CURRENCY_PACK_PROMOTION_POPUP = "CurrencyPackPromotionPopup";
    // The value shortens the first word to "FB", so a search for the identifier's wording does not
    // lead to the template.
    static constexpr std::string_view FACEBOOK_PROMOTION_POPUP = "FBPromotionPopup";
    static constexpr std::string_view BIRTHDAY_BOARD_POPUP = "BirthdayBoardPopup";

    // Rewards and boxes
    static constexpr std::string_view CELEBRATION_POPUP = "CelebrationPopup";
    // The _KEYS ending is not part of the value, here or on the next line. The three prize values
    // differ only in the letters before "Popup": MB, SMB and MMB.
    static constexpr std::string_view PRIZE_MB_POPUP_KEYS = "PrizeMBPopup";
    static constexpr std::string_view PRIZE_SMB_POPUP_KEYS = "PrizeSMBPopup";
    static constexpr std::string_view PRIZE_MMB_POPUP = "PrizeMMBPopup";
    static constexpr std::string_view TOKEN_MYSTERY_BOX_POPUP = "TokenMysteryBoxPopup";
    static constexpr std::string_view TOKEN_MYSTERY_BOX_PRIZES_POPUP = "TokenMysteryBoxPrizesPopup";
    static constexpr std::string_view WELCOME_BACK_REWARD_POPUP = "WelcomeBackRewardPopup";
    static constexpr std::string_view PROMO_CODE_POPUP = "PromoCodePopup";
    static constexpr std::string_view PROMO_CODE_RESTORED_POPUP = "PromoCodeRestoredPopup";

    // Events and tournament
    static constexpr std::string_view EVENTS_POPUP = "EventsPopup";
    static constexpr std::string_view CHARACTER_NAME_EVENT_POPUP = "CharacterNameEventPopup";
    static constexpr std::string_view LIMITED_CHARACTER_POPUP = "LimitedCharacterPopup";
    // This name and LIMITED_BOARD_BUNDLE_POPUP are absent from POPUPS, while the two limited
    // popups without "Bundle" are in it. All four are marked false in kNames.
    static constexpr std::string_view LIMITED_CHARACTER_BUNDLE_POPUP = "LimitedCharacterBundlePopup";
    static constexpr std::string_view LIMITED_BOARD_POPUP = "LimitedBoardPopup";
    static constexpr std::string_view LIMITED_BOARD_BUNDLE_POPUP = "LimitedBoardBundlePopup";
    static constexpr std::string_view COUNTRY_POPUP = "CountryPopup";
    // One of the six names GetFlurryPopUpWithOkAndCloseName looks for, although it is not among
    // the tutorial popups.
    static constexpr std::string_view ZURERA_POPUP = "ZurEraPopup";

    // Run and guides
    static constexpr std::string_view SAVE_ME_POPUP = "SaveMePopup";
    // Absent from POPUPS, unlike SAVE_ME_POPUP. With "Video" in the middle, neither value is
    // contained in the other.
    static constexpr std::string_view SAVE_ME_VIDEO_POPUP = "SaveMeVideoPopup";
    // Absent from POPUPS yet marked true in kNames, as is LANGUAGE_SELECTION_POPUP, so the
    // benchmark still opens both.
    static constexpr std::string_view COUNTDOWN_POPUP = "CountdownPopup";
    static constexpr std::string_view TUTORIAL_COLLECT_FROM_FRIENDS = "TutorialCollectFromFriendsPopup";
    static constexpr std::string_view TUTORIAL_END_GAME_MISSIONS = "TutorialEndGameMissionsPopup";
    static constexpr std::string_view TUTORIAL_FACEBOOK_POPUP = "TutorialFacebookPopup";
    // The only one of the five tutorial names without a row in the analytics table.
    static constexpr std::string_view TUTORIAL_HOVERBOARDS = "TutorialHoverboardsPopup";
    static constexpr std::string_view TUTORIAL_MISSION = "TutorialMissionPopup";
    static constexpr std::string_view WELCOME_POPUP = "WelcomePopup";
    static constexpr std::string_view RATING_POPUP = "RatingPopup";
    static constexpr std::string_view UPDATE_APP_POPUP = "UpdateAppPopup";

    // Settings, accounts and social
    static constexpr std::string_view SETTINGS_POPUP = "SettingsPopup";
    static constexpr std::string_view LANGUAGE_SELECTION_POPUP = "LanguageSelectionPopup";
    static constexpr std::string_view AGE_RESTRICTION_POPUP = "AgeRestrictionPopup";
    static constexpr std::string_view CONSENT_POPUP = "ConsentPopup";
    // Ends in the whole value of CONSENT_POPUP, so telling the two apart takes an equality test,
    // not a containment test.
    static constexpr std::string_view WITHDRAW_CONSENT_POPUP = "WithdrawConsentPopup";
    // CLOUDSAVE_CONFIRMATION_POPUP ends in this whole value, just as CLOUDSAVE_CELEBRATION_POPUP
    // ends in that of CELEBRATION_POPUP.
    static constexpr std::string_view CONFIRMATION_POPUP = "ConfirmationPopup";
    static constexpr std::string_view LEADERBOARD_POPUP = "LeaderboardPopup";
    static constexpr std::string_view CONNECT_GAMECENTER_POPUP = "ConnectGameCenterPopup";

    // Cloud save
    static constexpr std::string_view CLOUDSAVE_INTRODUCTION_POPUP = "CloudSaveIntroductionPopup";
    static constexpr std::string_view CLOUDSAVE_CELEBRATION_POPUP = "CloudSaveCelebrationPopup";
    static constexpr std::string_view CLOUDSAVE_COMPARISON_POPUP = "CloudSaveComparisonPopup";
    static constexpr std::string_view CLOUDSAVE_ADVANCED_COMPARISON_POPUP = "CloudSaveAdvancedComparisonPopup";
    static constexpr std::string_view CLOUDSAVE_REMINDER_POPUP = "CloudSaveReminderPopup";
    static constexpr std::string_view CLOUDSAVE_STATUS_POPUP = "CloudSaveStatusPopup";
    static constexpr std::string_view CLOUDSAVE_DISABLED_STATUS_POPUP = "CloudSaveDisabledStatusPopup";
    static constexpr std::string_view CLOUDSAVE_PROMOTION_POPUP = "CloudSavePromotionPopup";
    // With the introduction and promotion popups, one of the three cloud-save names the benchmark
    // passes over; the other six are marked true.
    static constexpr std::string_view CLOUDSAVE_CONFIRMATION_POPUP = "CloudSaveConfirmationPopup";

    // Developer and tester tools
    static constexpr std::string_view SECRET_POPUP = "SecretPopup";
    // Marked false in kNames, as are the other popups of this group except SECRET_POPUP, which the
    // benchmark does open.
    static constexpr std::string_view DEBUGSETTINGSPOPUP = "DebugSettingsPopup";
    static constexpr std::string_view EVENT_TESTER_POPUP = "EventTesterPopup";
    static constexpr std::string_view CELEBRATION_TESTER_POPUP = "CelebrationTesterPopup";
    // This popup, the ad system tester and the scroll list are absent from POPUPS; the other six
    // of the group are in it.
    static constexpr std::string_view WEEKLY_HUNT_TESTER_POPUP = "WeeklyHuntTesterPopup";
    static constexpr std::string_view AD_SYSTEM_TESTER_POPUP = "AdSystemTesterPopup";
    static constexpr std::string_view AB_TEST_TESTER_POPUP = "ABTestTesterPopup";
    static constexpr std::string_view DEVICE_UTILITY_TESTER_POPUP = "DeviceUtilityTesterPopup";
    static constexpr std::string_view SCROLL_LIST_SELECT_POPUP = "ScrollListSelectPopup";

    // The size is written by hand. One entry too many fails to compile, but one too few compiles
    // and leaves an empty name at the end, so change the number together with the list.
    static constexpr std::array<std::string_view, 14> SCREENS{
        FRONT_SCREEN,      ZURERA_SCREEN, LEADERBOARD_SCREEN, FRIENDS_SCREEN,    CHARACTER_SCREEN,
        BOARD_SCREEN,      AWARDS_SCREEN, UPGRADE_SCREEN,     FREE_STUFF_SCREEN, STORE_SCREEN,
        CHALLENGES_SCREEN, INGAME_SCREEN, PAUSE_SCREEN,       GAMEOVER_SCREEN,
    };
    // Holds 60 of the 74 popup names; the 14 left out are the last 14 rows of kNames. The order
    // differs from that of kNames, so an index into one list means nothing in the other. The
    // hand-written size follows the same rule as that of SCREENS.
    static constexpr std::array<std::string_view, 60> POPUPS{
        STORE_POPUP,
        WELCOME_POPUP,
        CELEBRATION_POPUP,
        PRIZE_MB_POPUP_KEYS,
        PRIZE_SMB_POPUP_KEYS,
        PRIZE_MMB_POPUP,
        SETTINGS_POPUP,
        TUTORIAL_COLLECT_FROM_FRIENDS,
        TUTORIAL_END_GAME_MISSIONS,
        TUTORIAL_FACEBOOK_POPUP,
        TUTORIAL_HOVERBOARDS,
        TUTORIAL_MISSION,
        UPDATE_APP_POPUP,
        UPGRADE_POPUP,
        RATING_POPUP,
        SAVE_ME_POPUP,
        EVENTS_POPUP,
        NOT_ENOUGH_CURRENCY_POPUP,
        COUNTRY_POPUP,
        ZURERA_POPUP,
        CHARACTER_NAME_EVENT_POPUP,
        EVENT_TESTER_POPUP,
        CELEBRATION_TESTER_POPUP,
        DEBUGSETTINGSPOPUP,
        SECRET_POPUP,
        LIMITED_CHARACTER_POPUP,
        LIMITED_BOARD_POPUP,
        BOARD_BUNDLE_POPUP,
        CONSUMABLES_POPUP,
        AGE_RESTRICTION_POPUP,
        DEVICE_UTILITY_TESTER_POPUP,
        AB_TEST_TESTER_POPUP,
        FIRST_PURCHASE_BONUS_POPUP,
        CONSENT_POPUP,
        WITHDRAW_CONSENT_POPUP,
        PURCHASE_ERROR_POPUP,
        WELCOME_PACK_POPUP,
        FACEBOOK_PROMOTION_POPUP,
        BOARD_PROMOTION_POPUP,
        CLOUDSAVE_INTRODUCTION_POPUP,
        CLOUDSAVE_CELEBRATION_POPUP,
        CLOUDSAVE_COMPARISON_POPUP,
        CLOUDSAVE_ADVANCED_COMPARISON_POPUP,
        CLOUDSAVE_REMINDER_POPUP,
        CLOUDSAVE_STATUS_POPUP,
        CLOUDSAVE_DISABLED_STATUS_POPUP,
        CLOUDSAVE_PROMOTION_POPUP,
        CLOUDSAVE_CONFIRMATION_POPUP,
        CHARACTER_PROMOTION_POPUP,
        LEADERBOARD_POPUP,
        TOKEN_MYSTERY_BOX_POPUP,
        TOKEN_MYSTERY_BOX_PRIZES_POPUP,
        PROMO_CODE_POPUP,
        PROMO_CODE_RESTORED_POPUP,
        CONNECT_GAMECENTER_POPUP,
        CONFIRMATION_POPUP,
        BIRTHDAY_BOARD_POPUP,
        WELCOME_BACK_REWARD_POPUP,
        DUO_BUNDLE_POPUP,
        DUO_PROMOTION_POPUP,
    };

    // One row of kNames, filled by position: name first, then flag. The view points at a string
    // literal, so copying a row copies no text and the name stays valid for the whole process.
    struct Name {
        std::string_view name;
        bool memoryBenchmark; // opened and closed by the memory benchmark
    };
    // The doubled braces are needed because the rows are themselves brace lists: the outer pair is
    // the std::array, the inner pair the plain array inside it. 66 rows are marked true and 23
    // false. Too few rows for the size would leave rows with an empty name and a false flag.
    static constexpr std::array<Name, 89> kNames{{
        {CHARACTER_SCREEN, true},
        {STORE_SCREEN, true},
        {FRIENDS_SCREEN, true},
        {FRONT_SCREEN, true},
        {LEADERBOARD_SCREEN, true},
        {ZURERA_SCREEN, true},
        {AWARDS_SCREEN, true},
        {UPGRADE_SCREEN, true},
        {BOARD_SCREEN, true},
        {FREE_STUFF_SCREEN, true},
        {CHALLENGES_SCREEN, true},
        {INGAME_SCREEN, false},
        {PAUSE_SCREEN, false},
        {GAMEOVER_SCREEN, false},
        {NOTEBOOK_BACKGROUND, true},
        {STORE_POPUP, true},
        {WELCOME_POPUP, true},
        {CELEBRATION_POPUP, true},
        {PRIZE_MB_POPUP_KEYS, true},
        {PRIZE_SMB_POPUP_KEYS, true},
        {PRIZE_MMB_POPUP, true},
        {SETTINGS_POPUP, true},
        {TUTORIAL_COLLECT_FROM_FRIENDS, true},
        {TUTORIAL_END_GAME_MISSIONS, true},
        {TUTORIAL_FACEBOOK_POPUP, true},
        {TUTORIAL_HOVERBOARDS, true},
        {TUTORIAL_MISSION, true},
        {UPDATE_APP_POPUP, true},
        {UPGRADE_POPUP, true},
        {RATING_POPUP, true},
        {EVENTS_POPUP, true},
        {NOT_ENOUGH_CURRENCY_POPUP, true},
        {COUNTRY_POPUP, true},
        {ZURERA_POPUP, true},
        {SECRET_POPUP, true},
        {CHARACTER_PROMOTION_POPUP, true},
        {BOARD_BUNDLE_POPUP, true},
        {BOARD_PROMOTION_POPUP, true},
        {DUO_PROMOTION_POPUP, true},
        {CONSUMABLES_POPUP, true},
        {AGE_RESTRICTION_POPUP, true},
        {FIRST_PURCHASE_BONUS_POPUP, true},
        {CONSENT_POPUP, true},
        {WITHDRAW_CONSENT_POPUP, true},
        {WELCOME_PACK_POPUP, true},
        {FACEBOOK_PROMOTION_POPUP, true},
        {CLOUDSAVE_CELEBRATION_POPUP, true},
        {CLOUDSAVE_COMPARISON_POPUP, true},
        {CLOUDSAVE_ADVANCED_COMPARISON_POPUP, true},
        {CLOUDSAVE_REMINDER_POPUP, true},
        {CLOUDSAVE_STATUS_POPUP, true},
        {CLOUDSAVE_DISABLED_STATUS_POPUP, true},
        {LEADERBOARD_POPUP, true},
        {TOKEN_MYSTERY_BOX_POPUP, true},
        {TOKEN_MYSTERY_BOX_PRIZES_POPUP, true},
        {CONNECT_GAMECENTER_POPUP, true},
        {PROMO_CODE_POPUP, true},
        {PROMO_CODE_RESTORED_POPUP, true},
        {CONFIRMATION_POPUP, true},
        {BIRTHDAY_BOARD_POPUP, true},
        {WELCOME_BACK_REWARD_POPUP, true},
        {SAVE_ME_POPUP, false},
        {CHARACTER_NAME_EVENT_POPUP, false},
        {EVENT_TESTER_POPUP, false},
        {CELEBRATION_TESTER_POPUP, false},
        {DEBUGSETTINGSPOPUP, false},
        {LIMITED_CHARACTER_POPUP, false},
        {LIMITED_BOARD_POPUP, false},
        {DEVICE_UTILITY_TESTER_POPUP, false},
        {AB_TEST_TESTER_POPUP, false},
        {PURCHASE_ERROR_POPUP, false},
        {CLOUDSAVE_INTRODUCTION_POPUP, false},
        {CLOUDSAVE_PROMOTION_POPUP, false},
        {CLOUDSAVE_CONFIRMATION_POPUP, false},
        {DUO_BUNDLE_POPUP, false},
        {CHARACTER_BOARD_PROMOTION_POPUP, true},
        {BOARD_BUNDLE_PROMO_POPUP, true},
        {MULTI_BOARD_PROMOTION_POPUP, true},
        {TRIPLE_ITEM_PROMOTION_POPUP, true},
        {CHARACTER_BOARD_BUNDLE_PROMOTION_POPUP, true},
        {CURRENCY_PACK_PROMOTION_POPUP, true},
        {LIMITED_CHARACTER_BUNDLE_POPUP, false},
        {LIMITED_BOARD_BUNDLE_POPUP, false},
        {SAVE_ME_VIDEO_POPUP, false},
        {COUNTDOWN_POPUP, true},
        {LANGUAGE_SELECTION_POPUP, true},
        {WEEKLY_HUNT_TESTER_POPUP, false},
        {AD_SYSTEM_TESTER_POPUP, false},
        {SCROLL_LIST_SELECT_POPUP, false},
    }};

    // Starts at "ZurEraUI", not at "FriendsUI", until a screen of the group is remembered. These
    // three are std::string and not views, so each keeps its own copy of an assigned name and does
    // not depend on the lifetime of its source.
    static inline std::string friendsMenu_lastScreen = std::string(ZURERA_SCREEN);
    // Starts at the character screen in each new process; nothing in this class saves it.
    static inline std::string meMenu_lastScreen = std::string(CHARACTER_SCREEN);
    // Starts at the store screen. Being one shared string for the whole program, a write from
    // anywhere is seen by the next reader.
    static inline std::string shopMenu_lastScreen = std::string(STORE_SCREEN);

    // "POPUP Screen " and the analytics name of the guide popup whose object name
    // contains a known popup's name; empty for any other.
    static std::string GetFlurryPopUpWithOkAndCloseName(std::string_view objectName);
};
