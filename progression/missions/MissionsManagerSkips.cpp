// The video skip of MissionsManager: which slot may be skipped by video, when, and
// at which ad location.
#include "progression/missions/MissionsManager.h"

#include "analytics/facade/Flurry.h"
#include "foundation/utilities/time/CDateTime.h"
#include "game/run/Game.h"
#include "progression/hooks/RemoteSettings.h"
#include "progression/hooks/SkipVideoAds.h"
#include "storage/save/facades/PlayerSave.h"

namespace {

bool IsRunBeingPlayed() {
    // Without a game instance no run counts as being played, so the tour location is used.
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    return game && game->IsInGame.Value();
}

double SecondsSince(const DateTime& then) {
    return (Tessal::CDateTime::UtcNow() - then).TotalSeconds();
}

} // namespace

std::string_view MissionsManager::GetCurrentLocationInfo(bool isInGame) {
    return isInGame ? SkipVideoAds::SKIP_MISSION_PAUSE_VIDEOS : SkipVideoAds::SKIP_MISSION_TOUR_VIDEOS;
}

bool MissionsManager::MissionIndexNeedsUpdating() const {
    // The limit itself counts as due: with the default of 28800, a slot chosen 28799 seconds ago
    // stays and one chosen 28800 seconds ago needs updating. A saved time ahead of the clock gives
    // a negative age, which is below any interval of zero or more.
    const int32_t interval =
        RemoteSettings::GetValue(OS_MISSION_INDEX_UPDATE_INTERVAL, _defaultMissionIndexUpdateInterval);
    // Compared as elapsed seconds: adding the interval to a saved time near the
    // end of the calendar would overflow it.
    return SecondsSince(PlayerSave::currentSkipForVideoIndexSetAt()) >= static_cast<double>(interval);
}

// Clears the answer, then stops at the first check that refuses. A cell on another slot or an
// unavailable location leaves NotSet, so the state has to be read before another cell asks.
bool MissionsManager::CanThisMissionSkipWithVideo(const MissionCellPayload& payload) {
    videoButtonState = VideoButtonTrackingState::NotSet;
    const std::string_view location = GetCurrentLocationInfo(IsRunBeingPlayed());
    // Has to precede the slot comparison: it may move the skip to another slot, and the cell must
    // be judged against the new one.
    if (MissionIndexNeedsUpdating()) DetermineNewSkipForVideoMissionIndex();
    if (payload.missionIndex != PlayerSave::currentSkipForVideoMissionIndex()) return false;
    if (!SkipVideoAds::GetAvailabilityForLocation(location)) return false;
    if (PlayerSave::hasSkippedMissionForVideoThisSet()) {
        videoButtonState = VideoButtonTrackingState::AlreadyUsedForSet;
        return false;
    }
    const int32_t cooldown =
        RemoteSettings::GetValue(OS_SKIP_WITH_VIDEO_COOLDOWN_VALUE_KEY, _defaultSkipWithVideoCooldownSeconds);
    if (SecondsSince(PlayerSave::lastTimeMissionWasSkippedForVideo()) < static_cast<double>(cooldown)) {
        videoButtonState = VideoButtonTrackingState::Cooldown;
        return false;
    }
    const bool cached = SkipVideoAds::IsCached(location);
    const char* event = payload.source == MissionCellPayload::Source::PauseMenu
                            ? "Mission video game pause fill attempt"
                            : "Mission video fill attempt";
    // Reached only when the cache alone still decides; both outcomes are logged, one event for
    // each call that gets here.
    Flurry::LogEventWithAParameter(event, "Video status", cached ? "Available" : "NoFill");
    videoButtonState = cached ? VideoButtonTrackingState::Fill : VideoButtonTrackingState::NoFill;
    return cached;
}
