#pragma once
#include <array>
#include <string_view>

// The popup and screen names the memory benchmark visits: the interface's names
// marked for it that are popups or screens, in the registry's order. Marked names
// that are neither are never visited and are not listed.
namespace Tessal::Common::Benchmarks::MemoryBenchmarkElements {

inline constexpr std::array<std::string_view, 46> Popups{
    "StorePopup",
    "WelcomePopup",
    "CelebrationPopup",
    "PrizeMBPopup",
    "PrizeSMBPopup",
    "PrizeMMBPopup",
    "SettingsPopup",
    "TutorialCollectFromFriendsPopup",
    "TutorialEndGameMissionsPopup",
    "TutorialFacebookPopup",
    "TutorialHoverboardsPopup",
    "TutorialMissionPopup",
    "UpdateAppPopup",
    "UpgradePopup",
    "RatingPopup",
    "EventsPopup",
    "NotEnoughCurrencyPopup",
    "CountryPopup",
    "ZurEraPopup",
    "SecretPopup",
    "CharacterPromotionPopup",
    "BoardBundlePopup",
    "BoardPromotionPopup",
    "DuoPromotionPopup",
    "ConsumablesPopup",
    "AgeRestrictionPopup",
    "FirstPurchaseBonusPopup",
    "ConsentPopup",
    "WithdrawConsentPopup",
    "WelcomePackPopup",
    "FBPromotionPopup",
    "CloudSaveCelebrationPopup",
    "CloudSaveComparisonPopup",
    "CloudSaveAdvancedComparisonPopup",
    "CloudSaveReminderPopup",
    "CloudSaveStatusPopup",
    "CloudSaveDisabledStatusPopup",
    "LeaderboardPopup",
    "TokenMysteryBoxPopup",
    "TokenMysteryBoxPrizesPopup",
    "ConnectGameCenterPopup",
    "PromoCodePopup",
    "PromoCodeRestoredPopup",
    "ConfirmationPopup",
    "BirthdayBoardPopup",
    "WelcomeBackRewardPopup",
};

inline constexpr std::array<std::string_view, 11> Screens{
    "CharacterScreen", "StoreScreen",   "FriendsUI",   "FrontScreen",     "LeaderboardUI",    "ZurEraUI",
    "AwardsScreen",    "UpgradeScreen", "BoardScreen", "FreeStuffScreen", "ChallengesScreen",
};

} // namespace Tessal::Common::Benchmarks::MemoryBenchmarkElements
