/*
 * Gives each model screen a fixed number, 0 to 20 without gaps. The values are written out, so
 * reordering the lines changes none of them; a new screen needs a number not yet taken.
 */
#pragma once
#include <cstdint>

// The menu screens that show 3D models, as the menus number them.
enum class ModelScreen : int32_t {
    Character = 0,
    GameOver = 1,
    TutorialPopup = 2,
    Popup = 3,
    Boards = 4,
    CelebrationCharacterUnlock = 5,
    CelebrationBoardUnlock = 6,
    CelebrationHighScore = 7,
    DuelResultPopup = 8,
    CelebrationZurEra = 9,
    LimitedCharacterPopup = 10,
    LimitedBoardPopup = 11,
    BoardPromotionPopup = 12,
    FirstPurchaseBonusBigCharacter = 13,
    CloudSaveReminderPopup = 14,
    CharacterPromotionPopup = 15,
    ShopScreenPromotion = 16,
    BirthdayBoardPopup = 17,
    CurrencyPackPromotionPopup = 18,
    CelebrationWeeklyChallengeCharacterUnlock = 19,
    WeeklyChallengeRewardScreen = 20,
};
