#pragma once
#include "ads/setup/AdLocationInfo.h"

#include <vector>

// Every ad location of the game, each made once when the table is first used and
// kept for the process; the undetermined location stands for "no location". The
// collection lists them in the order below, the undetermined one first.
class AdLocations {
public:
    using AdLocationInfo = Tessal::Common::Ads::AdLocationInfo;

    static const AdLocationInfo* UNDETERMINED_LOCATION();
    static const AdLocationInfo* HOME_INTERSTITIALS();
    static const AdLocationInfo* HOME_VIDEOS();
    static const AdLocationInfo* GAME_OVER_INTERSTITIALS();
    static const AdLocationInfo* EARN_COINS_VIDEOS();
    static const AdLocationInfo* DOUBLE_UP_VIDEOS();
    static const AdLocationInfo* WORDY_WEEKEND_VIDEOS();
    static const AdLocationInfo* BOARD_BUTTON_VIDEOS();
    static const AdLocationInfo* REVIVAL_VIDEOS();
    static const AdLocationInfo* GAMEOVER_DOUBLE_COINS_VIDEOS();
    static const AdLocationInfo* HOVERBOARD_POPUP_VIDEOS();
    static const AdLocationInfo* HOVERBOARD_FREE_VIDEOS();
    static const AdLocationInfo* HOVERBOARD_RUN_VIDEOS();
    static const AdLocationInfo* SKIP_MISSION_PAUSE_VIDEOS();
    static const AdLocationInfo* SKIP_MISSION_TOUR_VIDEOS();
    static const AdLocationInfo* FREE_COINS_FREE_VIDEOS();
    static const AdLocationInfo* FREE_COINS_POPUP_VIDEOS();
    static const AdLocationInfo* HEADSTART_FREE_VIDEOS();
    static const AdLocationInfo* HEADSTART_RUN_VIDEOS();
    static const AdLocationInfo* SCOREBOOSTER_FREE_VIDEOS();
    static const AdLocationInfo* SCOREBOOSTER_RUN_VIDEOS();
    static const AdLocationInfo* BIRTHDAY_BOARD_VIDEO();
    static const AdLocationInfo* WELCOME_BACK_VIDEOS();

    static const std::vector<const AdLocationInfo*>& adLocations();
};
