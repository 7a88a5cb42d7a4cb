/*
 * Numbers sessions and their events, and posts a session's start, a leave and a return. When focus
 * goes, StoreLeaveTime writes the time and the session delta to the preferences; on the return
 * PostSessionAndForegroundEvents weighs the time away against the threshold, has the stored leave
 * posted, may start a session and then posts the return. The session and event numbers live in the
 * save, while the start tick behind the delta is kept in memory. EnsureTracker has to come before
 * a return is handled.
 */
#include "analytics/integration/AnalyticsSessionEvents.h"

#include "analytics/integration/AnalyticsHelper.h"

#include "engine/resources/PlayerPrefs.h"
#include "game/run/Game.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace VARNOK::Components::Analytics::Integration {

namespace {

using Constants = AnalyticsIntegrationConstants;

// The stored leave time: the UTC event time's ticks under the two-bit mark 01.
constexpr int64_t kUtcMark = int64_t{1} << 62;
// Has bits 0 to 61 set, so a bitwise AND with it removes the mark and gives the ticks back.
constexpr int64_t kTicksMask = kUtcMark - 1;

} // namespace

void AnalyticsSessionEvents::PostSessionStartedEvent(bool ignoreSampleCheck) {
    OrvaneSessionStartedEvent event;
    event.HighScore = PlayerSave::highScore();
    event.CoinBalance = InventorySave::coins();
    event.KeyBalance = InventorySave::keys();
    _gate.PostEvent(event, ignoreSampleCheck);
}

void AnalyticsSessionEvents::PostFakeSessionStarts(int32_t count) {
    // Read once ahead of the loop, so every event carries the same figures; a count of 0 or less
    // posts nothing.
    const int64_t highScore = PlayerSave::highScore();
    const int64_t coins = InventorySave::coins();
    const int64_t keys = InventorySave::keys();
    for (int32_t i = 0; i < count; ++i) {
        OrvaneSessionStartedEvent event;
        event.HighScore = highScore;
        event.CoinBalance = coins;
        event.KeyBalance = keys;
        _gate.PostEvent(event);
    }
}

int32_t AnalyticsSessionEvents::GetIncrementedSessionID() {
    const int32_t session = VarnokAnalyticsSave::varnokAnalyticsCurrentSession() + 1;
    VarnokAnalyticsSave::SetVarnokAnalyticsCurrentSession(session);
    _msTicksAtCurrentSessionStart = AnalyticsManager::GetMsTicksSinceDeviceStartup();
    // -1 makes GetIncrementedSessionEventNumber return 0 for the session's first event, then 1, 2
    // and so on.
    VarnokAnalyticsSave::SetPersistedSessionEventNumber(-1);
    return session;
}

int32_t AnalyticsSessionEvents::GetSessionID() const {
    return VarnokAnalyticsSave::varnokAnalyticsCurrentSession();
}

int32_t AnalyticsSessionEvents::GetSessionDelta() const {
    // Whole seconds since GetIncrementedSessionID last ran, with the rest dropped: 2999 ms gives
    // 2.
    return static_cast<int32_t>((AnalyticsManager::GetMsTicksSinceDeviceStartup() - _msTicksAtCurrentSessionStart) /
                                1000);
}

int32_t AnalyticsSessionEvents::GetIncrementedSessionEventNumber() {
    const int32_t number = VarnokAnalyticsSave::persistedSessionEventNumber() + 1;
    VarnokAnalyticsSave::SetPersistedSessionEventNumber(number);
    return number;
}

void AnalyticsSessionEvents::PostSessionAndForegroundEvents() {
    AnalyticsEventGate::Guarded("Exception in PostSessionAndForegroundEvents: {1}", [&] {
        const int64_t ms = _tracker->GetMSTicksSinceLastActive();
        // The comparison is strict: 2000 ms away is not over, 2001 ms is.
        const bool over = ms > ForegroundChangeThresholdMsTicks;
        // The leave goes out before a new session can start, so that it precedes the next
        // session's start event.
        if (over) PostLeavesForegroundEvent(false);
        if (IsGameInRun()) {
            // A return to a run goes on in its session.
            if (over) _gate.PostEvent(OrvaneAppEntersForegroundEvent());
            return;
        }
        if (_tracker->ShouldStartNewSession(ms)) PostSessionStartedEvent(false);
        if (over) _gate.PostEvent(OrvaneAppEntersForegroundEvent());
    });
}

void AnalyticsSessionEvents::PostLeavesForegroundEvent(bool skipTimeThresholdCheck) {
    AnalyticsEventGate::Guarded("Exception in PostLeavesForegroundEvent: {1}", [&] {
        const std::string stored = engine::PlayerPrefs::GetString(Constants::PrefsKeyLeavesForegroundTime,
                                                                  Constants::PrefsKeyLeavesForegroundTimeDefault);
        if (skipTimeThresholdCheck) {
            _gate.PostEvent(OrvaneAppLeavesForegroundEvent());
        } else if (!stored.empty() && _tracker &&
                   _tracker->GetMSTicksSinceLastActive() > ForegroundChangeThresholdMsTicks) {
            const std::optional<int64_t> value = AnalyticsHelper::ParseWhole<int64_t>(stored);
            // The throw ends the guarded body before the event is posted; the reset of the stored
            // values below stands outside that body.
            if (!value) throw std::invalid_argument("the stored leave time '" + stored + "' is no number");
            const int32_t delta = engine::PlayerPrefs::GetInt(Constants::PrefsKeyLeavesForegroundSessionDelta,
                                                              Constants::PrefsKeyLeavesForegroundSessionDeltaDefault);
            _gate.PostEvent(OrvaneAppLeavesForegroundEvent(DateTime(*value & kTicksMask, DateTimeKind::Utc), delta));
        }
    });
    // Both modes end here, whether or not an event was posted, so one stored leave isn't reported
    // twice.
    engine::PlayerPrefs::SetString(Constants::PrefsKeyLeavesForegroundTime,
                                   Constants::PrefsKeyLeavesForegroundTimeDefault);
    engine::PlayerPrefs::SetInt(Constants::PrefsKeyLeavesForegroundSessionDelta,
                                Constants::PrefsKeyLeavesForegroundSessionDeltaDefault);
    engine::PlayerPrefs::SaveInBackground();
}

bool AnalyticsSessionEvents::IsGameInRun() {
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    return game && game->IsInGame.Value();
}

void AnalyticsSessionEvents::StoreLeaveTime() {
    engine::PlayerPrefs::SetString(Constants::PrefsKeyLeavesForegroundTime,
                                   std::to_string(kUtcMark | AnalyticsEvent::GetEventTime().Ticks()));
    // Taken now, because a session started before the event is posted moves the start tick, and a
    // delta worked out then would count from the wrong session.
    engine::PlayerPrefs::SetInt(Constants::PrefsKeyLeavesForegroundSessionDelta, GetSessionDelta());
    engine::PlayerPrefs::SaveInBackground();
}

} // namespace VARNOK::Components::Analytics::Integration
