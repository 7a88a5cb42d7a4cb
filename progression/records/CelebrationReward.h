#pragma once
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/records/BoardAbility.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/records/PersistentAwardProgress.h"
#include "progression/records/Trophies.h"
#include "progression/records/UpgradeType.h"

namespace Info {

// How an item was obtained, for the game's own analytics.
enum class ObtainableItemSource : int32_t {
    None = 0,
    FreeUnlock = 1,
    IngameCurrencyPurchase = 2,
    RealCurrencyPurchase = 3,
    InGame = 4,
    Gachabox = 5,
    GachaboxDuplication = 6,
    DailyLetters = 7,
    WeeklyHunt = 8,
    CharacterLetters = 9,
    MissionCompleted = 10,
    CharacterTokens = 11,
    Award = 12,
    RewardedVideo = 13,
    SocialMedia = 14,
    FacebookFriends = 15,
    OfferWall = 16,
    PromotionCode = 17,
};
BOOST_DESCRIBE_ENUM(ObtainableItemSource, None, FreeUnlock, IngameCurrencyPurchase, RealCurrencyPurchase, InGame,
                    Gachabox, GachaboxDuplication, DailyLetters, WeeklyHunt, CharacterLetters, MissionCompleted,
                    CharacterTokens, Award, RewardedVideo, SocialMedia, FacebookFriends, OfferWall, PromotionCode)

} // namespace Info

namespace UI::Screens::RewardManagement {

// Where a reward comes from: decides the box kind, the queue priority and how the
// celebration presents it.
enum class CelebrationRewardOrigin : int32_t {
    Notset = 0,
    MysteryBox = 1,
    SuperMysteryBox = 2,
    WeeklyChallengeNormal = 3,
    WeeklyChallengeMysteryBox = 4,
    WeeklyChallengeSuperMysteryBox = 5,
    WeeklyChallengeHiddenPrize = 6,
    CharacterUnlock = 7,
    BoardUnlock = 8,
    NewHighScore = 9,
    Award = 10,
    ZurEra = 11,
    MysteryBoxMini = 12,
    CharacterEventSuperMysteryBox = 13,
    BoardBundleUnlock = 14,
    BundleUnlock = 15,
    UnlockItem = 16,
    TokenMysteryBox = 17,
    WeeklyChallengeTokenMysteryBox = 18,
    PromoCode = 19,
    WeeklyChallengeCharacterUnlock = 20,
};
BOOST_DESCRIBE_ENUM(CelebrationRewardOrigin, Notset, MysteryBox, SuperMysteryBox, WeeklyChallengeNormal,
                    WeeklyChallengeMysteryBox, WeeklyChallengeSuperMysteryBox, WeeklyChallengeHiddenPrize,
                    CharacterUnlock, BoardUnlock, NewHighScore, Award, ZurEra, MysteryBoxMini,
                    CharacterEventSuperMysteryBox, BoardBundleUnlock, BundleUnlock, UnlockItem, TokenMysteryBox,
                    WeeklyChallengeTokenMysteryBox, PromoCode, WeeklyChallengeCharacterUnlock)

// What a reward pays out.
enum class CelebrationRewardType : int32_t {
    _notset = 0,
    coins = 1,
    powerup = 2,
    token = 3,
    trophy = 4,
    medal = 5,
    keys = 6,
    specialBoard = 7,
    character = 8,
    highscore = 9,
    zurEra = 10,
    boardBundle = 11,
    welcomePackBoard = 12,
    doubleCoinsVideo = 13,
};
BOOST_DESCRIBE_ENUM(CelebrationRewardType, _notset, coins, powerup, token, trophy, medal, keys, specialBoard, character,
                    highscore, zurEra, boardBundle, welcomePackBoard, doubleCoinsVideo)

// Which screen or offer granted a reward (analytics).
enum class UnlockItemSource : int32_t {
    NotSet = 0,
    NotEnoughCurrencyPopup = 1,
    VideoAdPrizeHome = 2,
    VideoAdPrizeEarn = 3,
    FreeHoverboards = 4,
    FreeCoins = 5,
    FreeHeadstart = 6,
    FreeScoreBooster = 7,
    GameOver = 8,
    FacebookPromotion = 9,
    VideoAdPrizePause = 10,
    VideoAdPrizeChallenges = 11,
    PromoCode = 12,
    WelcomeBackVideoReward = 13,
    WelcomeBackFreeReward = 14,
    FillerSale = 15,
};
BOOST_DESCRIBE_ENUM(UnlockItemSource, NotSet, NotEnoughCurrencyPopup, VideoAdPrizeHome, VideoAdPrizeEarn,
                    FreeHoverboards, FreeCoins, FreeHeadstart, FreeScoreBooster, GameOver, FacebookPromotion,
                    VideoAdPrizePause, VideoAdPrizeChallenges, PromoCode, WelcomeBackVideoReward, WelcomeBackFreeReward,
                    FillerSale)

// The one record of every reward, stored field by field in the cloud record's
// pending list. Shared by reference: the reward manager, the pending list and the
// celebration popup hold the same object.
//
// It also has a one-line text form (legacy pending rewards hold it): 21 values each
// followed by a comma, then the bundled themes joined with ";". Nothing is quoted,
// so awardTitle and description must not contain commas; unlockItemSource is not
// part of it, and the two analytics sources come after the varnok ones.
struct CelebrationReward {
    RewardManagement::CelebrationRewardOrigin CelebrationRewardOrigin =
        RewardManagement::CelebrationRewardOrigin::Notset;
    CelebrationRewardType rewardType = CelebrationRewardType::_notset;
    UnlockItemSource unlockItemSource = UnlockItemSource::NotSet;
    int32_t amount = 0;
    Characters::CharacterId characterId = Characters::CharacterId::slick;
    int32_t characterOutfitIndex = 0;
    Info::Boards::BoardId boardId = Info::Boards::BoardId::normal;
    Info::Trophies::Trophy trophyType = Info::Trophies::Trophy::diamond;
    UpgradeType upgradeType = UpgradeType::_notset;
    int64_t Uid = 0;
    AwardTierType awardTierType = AwardTierType::None;
    std::optional<std::string> awardTitle;
    int32_t rank = 1;
    int32_t score = 0;
    int32_t weekNumber = 0;
    BoardAbility boardPower = BoardAbility::None;
    int32_t characterEventCompleted = 0;
    std::string description;
    std::vector<HoverboardThemes::ThemeIdentifier> bundledThemes;
    std::optional<std::string> tessalAnalyticsSourceId;
    Info::ObtainableItemSource varnokAnalyticsSource = Info::ObtainableItemSource::None;
    int64_t varnokAnalyticsSourceId = -1; // -1: none
    std::optional<std::string> varnokAnalyticsSourceMetaOrNull;

    // The reset values differ from a new record's: weekNumber 1 and an empty (not
    // absent) awardTitle; the fields from characterEventCompleted on are kept.
    void ResetToDefaultValues();
    std::string ToString() const;
    // Resets the record and fills it from a text form as far as the text reaches
    // (9, 11, 14, 15, 17, 20, 21 or 22 parts). A part that does not read, or an
    // enumeration number that names no member, resets the record again and logs an
    // error; fields the reset keeps hold what was read before the failure.
    void PopulateFromString(std::string_view rewardAsString);
};
BOOST_DESCRIBE_STRUCT(CelebrationReward, (),
                      (CelebrationRewardOrigin, rewardType, unlockItemSource, amount, characterId, characterOutfitIndex,
                       boardId, trophyType, upgradeType, Uid, awardTierType, awardTitle, rank, score, weekNumber,
                       boardPower, characterEventCompleted, description, bundledThemes, tessalAnalyticsSourceId,
                       varnokAnalyticsSource, varnokAnalyticsSourceId, varnokAnalyticsSourceMetaOrNull))

} // namespace UI::Screens::RewardManagement
