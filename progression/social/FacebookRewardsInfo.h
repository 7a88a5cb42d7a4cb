#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string_view>

#include "foundation/Event.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "progression/records/Characters.h"

// The one-time reward for connecting the game to the social network (a special
// character and 5000 coins, paid once the player is logged in), and when the
// game-over and friends screens may invite a player who is not logged in. The
// invitation times are device local time and live only in memory. Main thread only.
class FacebookRewardsInfo {
public:
    enum class FacebookRewardType : int32_t { Coins = 0 };
    BOOST_DESCRIBE_NESTED_ENUM(FacebookRewardType, Coins)

    static constexpr int32_t POPUP_DISPLAY_TIME_LIMIT = 300; // seconds
    static constexpr int32_t POPUP_DISPLAY_RUN_LIMIT = 6;    // game-over screens
    static constexpr std::string_view FACEBOOK_REWARD_RUN_LIMIT_KEY = "facebook_reward_run_limit";
    static constexpr std::string_view FACEBOOK_REWARD_TIME_LIMIT_KEY = "facebook_reward_time_limit";
    static constexpr Characters::CharacterId AWARDED_CHARACTER = Characters::CharacterId::facebookRewardCharacter01;
    static constexpr int32_t CHARACTER_THEME = 0;

    static inline Event<FacebookRewardType, int32_t> OnFacebookRewardPaidOut;
    static inline Event<Characters::CharacterId, int32_t> OnFacebookCharacterReceived;

    // One day before the first use, on the device's local clock.
    static DateTime& connectPopupLastShownOnGameOver();
    static DateTime& connectPopupLastShownOnFriendsScreen();
    static const OrderedMap<FacebookRewardType, int32_t>& facebookRewardPack();

    static bool CanPayoutReward();
    static bool PayoutRewardIfPossible();
    static void PayoutReward();
    static bool ShouldShowConnectPopupOnGameOver(int32_t showCounter);
    static bool ShouldShowConnectPopupOnFriendsScreen();

    // Forgets the invitation times (tests).
    static void ResetForTests();

private:
    static bool IncentivesBlocked();
    static int64_t WholeSecondsSince(const DateTime& then);
    static int32_t TimeLimit();
};
