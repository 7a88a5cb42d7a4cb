#include "ads/setup/AdLocations.h"

#include <memory>
#include <string>

namespace {

using Tessal::Common::Ads::AdLocationInfo;

struct Table {
    std::vector<std::unique_ptr<AdLocationInfo>> owned;
    std::vector<const AdLocationInfo*> adLocations;

    const AdLocationInfo* NewAdLocation(std::string id, AdType type) {
        owned.push_back(std::make_unique<AdLocationInfo>(std::move(id), type));
        adLocations.push_back(owned.back().get());
        return owned.back().get();
    }

    // Members are made in declaration order, which is the collection's order.
    const AdLocationInfo* UNDETERMINED_LOCATION = NewAdLocation("undetermined", AdType::Interstitial);
    const AdLocationInfo* HOME_INTERSTITIALS = NewAdLocation("home_interstitials", AdType::Interstitial);
    const AdLocationInfo* HOME_VIDEOS = NewAdLocation("home_videos", AdType::Video);
    const AdLocationInfo* GAME_OVER_INTERSTITIALS = NewAdLocation("game_over_interstitials", AdType::Interstitial);
    const AdLocationInfo* EARN_COINS_VIDEOS = NewAdLocation("earn_coins_videos", AdType::Video);
    const AdLocationInfo* DOUBLE_UP_VIDEOS = NewAdLocation("double_up_videos", AdType::Video);
    const AdLocationInfo* WORDY_WEEKEND_VIDEOS = NewAdLocation("wordy_weekend_videos", AdType::Video);
    const AdLocationInfo* BOARD_BUTTON_VIDEOS = NewAdLocation("board_button_videos", AdType::Video);
    const AdLocationInfo* REVIVAL_VIDEOS = NewAdLocation("revival_videos", AdType::Video);
    const AdLocationInfo* GAMEOVER_DOUBLE_COINS_VIDEOS = NewAdLocation("double_coins_videos", AdType::Video);
    const AdLocationInfo* HOVERBOARD_POPUP_VIDEOS = NewAdLocation("hoverboard_popup_videos", AdType::Video);
    const AdLocationInfo* HOVERBOARD_FREE_VIDEOS = NewAdLocation("hoverboard_free_videos", AdType::Video);
    const AdLocationInfo* HOVERBOARD_RUN_VIDEOS = NewAdLocation("hoverboard_run_videos", AdType::Video);
    const AdLocationInfo* SKIP_MISSION_PAUSE_VIDEOS = NewAdLocation("skip_mission_pause_videos", AdType::Video);
    const AdLocationInfo* SKIP_MISSION_TOUR_VIDEOS = NewAdLocation("skip_mission_tour_videos", AdType::Video);
    const AdLocationInfo* FREE_COINS_FREE_VIDEOS = NewAdLocation("free_coins_free_videos", AdType::Video);
    const AdLocationInfo* FREE_COINS_POPUP_VIDEOS = NewAdLocation("free_coins_popup_videos", AdType::Video);
    const AdLocationInfo* HEADSTART_FREE_VIDEOS = NewAdLocation("headstart_free_videos", AdType::Video);
    const AdLocationInfo* HEADSTART_RUN_VIDEOS = NewAdLocation("headstart_run_videos", AdType::Video);
    const AdLocationInfo* SCOREBOOSTER_FREE_VIDEOS = NewAdLocation("scorebooster_free_videos", AdType::Video);
    const AdLocationInfo* SCOREBOOSTER_RUN_VIDEOS = NewAdLocation("scorebooster_run_videos", AdType::Video);
    const AdLocationInfo* BIRTHDAY_BOARD_VIDEO = NewAdLocation("birthday_board_video", AdType::Video);
    const AdLocationInfo* WELCOME_BACK_VIDEOS = NewAdLocation("welcome_back_videos", AdType::Video);
};

const Table& T() {
    static const Table table;
    return table;
}

} // namespace

#define RUNNER_AD_LOCATION(name)                                                                                       \
    const AdLocationInfo* AdLocations::name() {                                                                        \
        return T().name;                                                                                               \
    }
RUNNER_AD_LOCATION(UNDETERMINED_LOCATION)
RUNNER_AD_LOCATION(HOME_INTERSTITIALS)
RUNNER_AD_LOCATION(HOME_VIDEOS)
RUNNER_AD_LOCATION(GAME_OVER_INTERSTITIALS)
RUNNER_AD_LOCATION(EARN_COINS_VIDEOS)
RUNNER_AD_LOCATION(DOUBLE_UP_VIDEOS)
RUNNER_AD_LOCATION(WORDY_WEEKEND_VIDEOS)
RUNNER_AD_LOCATION(BOARD_BUTTON_VIDEOS)
RUNNER_AD_LOCATION(REVIVAL_VIDEOS)
RUNNER_AD_LOCATION(GAMEOVER_DOUBLE_COINS_VIDEOS)
RUNNER_AD_LOCATION(HOVERBOARD_POPUP_VIDEOS)
RUNNER_AD_LOCATION(HOVERBOARD_FREE_VIDEOS)
RUNNER_AD_LOCATION(HOVERBOARD_RUN_VIDEOS)
RUNNER_AD_LOCATION(SKIP_MISSION_PAUSE_VIDEOS)
RUNNER_AD_LOCATION(SKIP_MISSION_TOUR_VIDEOS)
RUNNER_AD_LOCATION(FREE_COINS_FREE_VIDEOS)
RUNNER_AD_LOCATION(FREE_COINS_POPUP_VIDEOS)
RUNNER_AD_LOCATION(HEADSTART_FREE_VIDEOS)
RUNNER_AD_LOCATION(HEADSTART_RUN_VIDEOS)
RUNNER_AD_LOCATION(SCOREBOOSTER_FREE_VIDEOS)
RUNNER_AD_LOCATION(SCOREBOOSTER_RUN_VIDEOS)
RUNNER_AD_LOCATION(BIRTHDAY_BOARD_VIDEO)
RUNNER_AD_LOCATION(WELCOME_BACK_VIDEOS)
#undef RUNNER_AD_LOCATION

const std::vector<const AdLocationInfo*>& AdLocations::adLocations() {
    return T().adLocations;
}
