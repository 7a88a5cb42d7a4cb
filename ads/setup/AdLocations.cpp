/*
 * Builds the game's ad locations once and hands out pointers to them. The first call of any
 * accessor constructs the table, whose member initialisers add the entries one after another; each
 * later call returns the same pointers. Callers can therefore compare locations by address. The
 * accessors are generated by a macro from the names of the table's members, and adLocations()
 * gives the whole list in the order of creation.
 */
#include "ads/setup/AdLocations.h"

#include "ads/setup/AdInfoTable.h"

namespace {

using Tessal::Common::Ads::AdLocationInfo;

// The collection has to stay the first member, because the initialisers of the pointers below
// already call Add on it.
struct Table {
    Tessal::Common::Ads::AdInfoTable<AdLocationInfo> locations;

    // Members are made in declaration order, which is the collection's order.
    const AdLocationInfo* UNDETERMINED_LOCATION = locations.Add("undetermined", AdType::Interstitial);
    // Moving this line or another one changes the order of adLocations(). The type given here is
    // what a lookup by id reports for the location.
    const AdLocationInfo* HOME_INTERSTITIALS = locations.Add("home_interstitials", AdType::Interstitial);
    const AdLocationInfo* HOME_VIDEOS = locations.Add("home_videos", AdType::Video);
    const AdLocationInfo* GAME_OVER_INTERSTITIALS = locations.Add("game_over_interstitials", AdType::Interstitial);
    const AdLocationInfo* EARN_COINS_VIDEOS = locations.Add("earn_coins_videos", AdType::Video);
    const AdLocationInfo* DOUBLE_UP_VIDEOS = locations.Add("double_up_videos", AdType::Video);
    const AdLocationInfo* WORDY_WEEKEND_VIDEOS = locations.Add("wordy_weekend_videos", AdType::Video);
    const AdLocationInfo* BOARD_BUTTON_VIDEOS = locations.Add("board_button_videos", AdType::Video);
    const AdLocationInfo* REVIVAL_VIDEOS = locations.Add("revival_videos", AdType::Video);
    // The id differs from the member's name: the online settings know this location as
    // "double_coins_videos".
    const AdLocationInfo* GAMEOVER_DOUBLE_COINS_VIDEOS = locations.Add("double_coins_videos", AdType::Video);
    const AdLocationInfo* HOVERBOARD_POPUP_VIDEOS = locations.Add("hoverboard_popup_videos", AdType::Video);
    const AdLocationInfo* HOVERBOARD_FREE_VIDEOS = locations.Add("hoverboard_free_videos", AdType::Video);
    const AdLocationInfo* HOVERBOARD_RUN_VIDEOS = locations.Add("hoverboard_run_videos", AdType::Video);
    const AdLocationInfo* SKIP_MISSION_PAUSE_VIDEOS = locations.Add("skip_mission_pause_videos", AdType::Video);
    const AdLocationInfo* SKIP_MISSION_TOUR_VIDEOS = locations.Add("skip_mission_tour_videos", AdType::Video);
    const AdLocationInfo* FREE_COINS_FREE_VIDEOS = locations.Add("free_coins_free_videos", AdType::Video);
    const AdLocationInfo* FREE_COINS_POPUP_VIDEOS = locations.Add("free_coins_popup_videos", AdType::Video);
    const AdLocationInfo* HEADSTART_FREE_VIDEOS = locations.Add("headstart_free_videos", AdType::Video);
    const AdLocationInfo* HEADSTART_RUN_VIDEOS = locations.Add("headstart_run_videos", AdType::Video);
    const AdLocationInfo* SCOREBOOSTER_FREE_VIDEOS = locations.Add("scorebooster_free_videos", AdType::Video);
    const AdLocationInfo* SCOREBOOSTER_RUN_VIDEOS = locations.Add("scorebooster_run_videos", AdType::Video);
    // Singular, unlike the other video ids; the id has to match the settings letter for letter.
    const AdLocationInfo* BIRTHDAY_BOARD_VIDEO = locations.Add("birthday_board_video", AdType::Video);
    const AdLocationInfo* WELCOME_BACK_VIDEOS = locations.Add("welcome_back_videos", AdType::Video);
};

const Table& T() {
    // Constructed on the first call, so use during the start-up of other static objects is fine,
    // and the language makes that first construction happen once even with several threads.
    static const Table table;
    return table;
}

} // namespace

// The argument names both the accessor and the member it returns, so the two must be spelt the
// same; a name without a member does not compile.
#define RUNNER_AD_LOCATION(name)                                                                                       \
    const AdLocationInfo* AdLocations::name() {                                                                        \
        return T().name;                                                                                               \
    }
// A new location needs three entries: the member in Table, the declaration in the class and a line
// here.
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
    // Lists whatever was added to the table, so a new member shows up here without further work.
    return T().locations.list;
}
