#pragma once
#include "progression/hooks/CloudSaveStatus.h"
#include "progression/records/MysteryBox.h"
#include "progression/records/PersistentAwardProgress.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <string>

// A banner request: what any part of the game hands the screen controller's
// slide-in queue (UIScreenController::QueueSlideIn). The kind picks the banner that
// shows it; the other fields are read by the banners of the kinds that use them.
// A plain record, copied into the queue.
class SellableConsumable;

// The values are fixed: requests are logged and compared by number.
enum class SlideInType : int32_t {
    ZurEraTimer = 0,
    Mission = 1,
    MissionSet = 2,
    Letters = 3,
    LettersCompleteMysteryBox = 4,
    LettersCompleteCoins = 5,
    Unlock = 6,
    ErrorMessage = 7,
    WeeklyHunt = 8,
    OfferWall = 9,
    VideoPayout = 10,
    Brag = 11,
    Awards = 12,
    Facebook = 13,
    CharacterEventWord = 14,
    CharacterEventWordReward = 15,
    RemoveAds = 16,
    Gift = 17,
    FirstPurchaseBonus = 18,
    CloudSave = 19,
    CloudSaveMessage = 20,
    Text = 21,
};
BOOST_DESCRIBE_ENUM(SlideInType, ZurEraTimer, Mission, MissionSet, Letters, LettersCompleteMysteryBox,
                    LettersCompleteCoins, Unlock, ErrorMessage, WeeklyHunt, OfferWall, VideoPayout, Brag, Awards,
                    Facebook, CharacterEventWord, CharacterEventWordReward, RemoveAds, Gift, FirstPurchaseBonus,
                    CloudSave, CloudSaveMessage, Text)

// The outcome the social-login banner shows.
enum class FacebookSlideInState : int32_t { ConnectFailed = 0, ConnectSucceeded = 1, LoggedOut = 2 };

struct SlideIn {
    SlideInType type = SlideInType::ZurEraTimer;
    // The main text of the kinds that show one; empty for none.
    std::string stringValue;
    AwardTierType awardTierType = AwardTierType::None;
    FacebookSlideInState facebookState = FacebookSlideInState::ConnectFailed;
    // Run half a second of real time after a social-login banner starts to slide in.
    std::function<void()> onDidShowCallback;
    // Minutes left (tournament timer), the letter just collected (event word), the
    // prize count (video payout).
    int32_t value = 0;
    MysteryBox::Type mysteryBoxType = MysteryBox::Type::Normal;
    CloudSaveStatus::State cloudSaveState = CloudSaveStatus::State::Inactive;
    // The consumable a video payout paid; none for the others. One of the three
    // fixed consumables, which live for the process.
    const SellableConsumable* consumableReward = nullptr;
    // The payout comes from a purchase rather than a gift.
    bool purchase = false;
    // Sprite of the payout banner's icon; empty for the coin.
    std::string iconName;
};
