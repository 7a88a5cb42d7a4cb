/*
 * Measures a run from game events and builds its summary. Initialize subscribes once to the game's
 * events; each start then resets the counters, starts a coroutine that adds up the time and
 * subscribes to revives, hoverboards and boxes. Showing the menu stops the clock and settles
 * whether the run was aborted. LogRunEndedData waits a frame, reads the shared State, sends the
 * values to Flurry as texts and hands the same values to the callback as an event.
 */
#include "analytics/publisher/RunTracker.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Time.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "game/hooks/ReviveEvents.h"
#include "game/hooks/VideoAdEvents.h"
#include "game/powerups/Hoverboard.h"
#include "game/run/Game.h"
#include "progression/ScoreMultiplierInfo.h"
#include "progression/stats/GameStats.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace Tessal::Analytics {

namespace {

using Tessal::Common::Utility::CoroutineUtil;
using VARNOK::Components::Json::JsonDict;
using VARNOK::Components::Json::JsonValue;
using VARNOK::Orvane::Game;

struct State {
    bool initialized = false;
    bool initialMenuScreenShown = false;
    float runLengthInSeconds = 0;
    engine::RoutineHandle runLengthTracker;
    int32_t saveMeCountInRun = 0;
    bool hasUsedSaveMe = false;
    std::optional<float> runLengthUntilFirstSaveMe;
    int32_t baseScoreMultiplierAtStartOfRun = 0;
    int32_t hoverboardCountInRun = 0;
    bool wasFirstMysteryBoxPicked = false;
    int32_t mbCount = 0;
    float firstMysteryBoxCollectedAfterSeconds = -1;
    // Set by the run's end and taken back by a revive, so at the menu it tells a finished run from
    // one that was left.
    bool runDidEnd = false;
    bool runWasAborted = false;
    bool isReadyToLog = false;
    bool runEndedPending = false;
    bool videoShowing = false;
    std::vector<Connection> runEvents;
    std::vector<Connection> inRunEvents;
};

State& S() {
    static State state;
    return state;
}

engine::Routine TrackRunLength() {
    co_yield engine::NextFrame{};
    for (;;) {
        // A video ad is no part of the run, whatever the time scale does meanwhile.
        if (!S().videoShowing) S().runLengthInSeconds += engine::Time::deltaTime();
        co_yield engine::NextFrame{};
    }
}

// Leaves runLengthInSeconds as it is, because the summary reads it after the clock has stopped.
// Emptying the handle makes a second stop do nothing.
void StopRunLength() {
    if (S().runLengthTracker) CoroutineUtil::StopCoroutine(S().runLengthTracker);
    S().runLengthTracker = {};
}

void OnRevive() {
    State& s = S();
    ++s.saveMeCountInRun;
    // The run goes on after a revive, so leaving for the menu before it ends again counts as
    // aborted.
    s.runDidEnd = false;
    if (!s.hasUsedSaveMe) {
        s.hasUsedSaveMe = true;
        s.runLengthUntilFirstSaveMe = s.runLengthInSeconds;
    }
}

void OnBoxPicked() {
    State& s = S();
    ++s.mbCount;
    if (!s.wasFirstMysteryBoxPicked) {
        s.wasFirstMysteryBoxPicked = true;
        s.firstMysteryBoxCollectedAfterSeconds = s.runLengthInSeconds;
    }
}

void OnGameStarted() {
    State& s = S();
    s.runLengthInSeconds = 0;
    s.saveMeCountInRun = 0;
    s.hasUsedSaveMe = false;
    s.runLengthUntilFirstSaveMe.reset();
    // Taken at the start so that a multiplier changed during the run does not alter what is
    // reported.
    s.baseScoreMultiplierAtStartOfRun = ScoreMultiplierInfo::rawMultiplier();
    s.hoverboardCountInRun = 0;
    s.wasFirstMysteryBoxPicked = false;
    s.mbCount = 0;
    s.firstMysteryBoxCollectedAfterSeconds = -1;
    s.runDidEnd = false;
    s.runWasAborted = false;
    s.isReadyToLog = false;
    // The old coroutine has to stop before a new one starts; two of them would each add the frame
    // time and the length would grow twice as fast.
    StopRunLength();
    s.runLengthTracker = CoroutineUtil::StartCoroutine(TrackRunLength());
    GameStats& stats = GameStats::Instance();
    // Emptied first so that a run started without passing the menu does not hold two sets of
    // handlers and count each pickup twice.
    s.inRunEvents.clear();
    s.inRunEvents.push_back(ReviveEvents::OnRevive.Subscribe(OnRevive));
    s.inRunEvents.push_back(stats.PowerupTriggered.Subscribe([](UpgradeType type) {
        if (type != UpgradeType::hoverboard) return;
        const Hoverboard* board = Hoverboard::Instance();
        // A board won from a mystery powerup is not counted as used by the player; when there is
        // no board instance the trigger still counts.
        if (board && board->IsARewardFromMysteryPowerup()) return;
        ++S().hoverboardCountInRun;
    }));
    s.inRunEvents.push_back(stats.OnMysteryBoxPickup.Subscribe(OnBoxPicked));
    s.inRunEvents.push_back(stats.OnSuperMysteryBoxPickup.Subscribe(OnBoxPicked));
}

void OnMenuScreenShown() {
    State& s = S();
    // The first menu shown only sets the flag, so it is not taken for the end of a run.
    if (!s.initialMenuScreenShown) {
        s.initialMenuScreenShown = true;
        return;
    }
    StopRunLength();
    s.inRunEvents.clear();
    s.runWasAborted = !s.runDidEnd;
    s.isReadyToLog = true;
}

// Shortest round-trip text, the same on every device.
std::string InvariantText(const JsonValue& value) {
    char buffer[32];
    if (const double* number = value.AsDouble()) {
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *number);
        return ec == std::errc() ? std::string(buffer, end) : std::string();
    }
    if (const int32_t* number = value.AsInt32()) return std::to_string(*number);
    if (const int64_t* number = value.AsInt64()) return std::to_string(*number);
    if (const std::string* text = value.AsString()) return *text;
    // An absent value, such as "len_save" in a run without a revive, becomes an empty text.
    return {};
}

} // namespace

void RunTracker::Initialize() {
    State& s = S();
    if (s.initialized) return;
    s.initialized = true;
    s.runEvents.push_back(Game::OnGameStarted.Subscribe(OnGameStarted));
    s.runEvents.push_back(Game::OnGameEnded.Subscribe([] { S().inRunEvents.clear(); }));
    s.runEvents.push_back(Game::OnRunEnded.Subscribe([](bool) { S().runDidEnd = true; }));
    s.runEvents.push_back(Game::OnMenuScreenShown.Subscribe(OnMenuScreenShown));
    s.runEvents.push_back(VideoAdEvents::onWillShowVideo.Subscribe([] { S().videoShowing = true; }));
    // All three ways a video can end clear the flag; if one were left out, the run length would
    // stand still after such an ad.
    for (::Event<>* end : {&VideoAdEvents::onFinishedWatchingVideo, &VideoAdEvents::onFailedToShowVideo,
                           &VideoAdEvents::onDismissedVideo})
        s.runEvents.push_back(end->Subscribe([] { S().videoShowing = false; }));
}

// Halves go to the even tenth in the default rounding mode: 12.25 gives 122.5, then 122, then
// 12.2. It also clears the tail of a widened float, so 12.3f prints as 12.3 and not as
// 12.300000190734863.
double RunTracker::RoundToTenths(double value) {
    return std::nearbyint(value * 10) / 10;
}

Event RunTracker::GetRunEndedData() {
    const State& s = S();
    const GameStats& stats = GameStats::Instance();
    auto values = JsonDict::EmptyDict();
    values->Add("len_sec", RoundToTenths(s.runLengthInSeconds));
    values->Add("save_count", s.saveMeCountInRun);
    values->Add("len_save",
                s.runLengthUntilFirstSaveMe ? JsonValue(RoundToTenths(*s.runLengthUntilFirstSaveMe)) : JsonValue());
    values->Add("multiply", s.baseScoreMultiplierAtStartOfRun);
    values->Add("hovb_count", s.hoverboardCountInRun);
    values->Add("aborted", s.runWasAborted ? 1 : 0);
    values->Add("MB_cnt", s.mbCount);
    // Stays -1 when no box was picked, which tells that case from a box picked at 0 seconds.
    values->Add("MB1_sec", RoundToTenths(s.firstMysteryBoxCollectedAfterSeconds));
    values->Add("d_let_cnt", stats.DailyLetterPickupsCollectedRun());
    values->Add("c_let_cnt", stats.CharacterLetterPickupsCollectedRun());

    ::Flurry::Parameters texts;
    for (const auto& [key, value] : *values)
        texts[key] = InvariantText(value);
    ::Flurry::LogEventWithSeveralParameters("run_ended", texts);
    return Event("run_ended", std::move(values));
}

// While a summary is waiting, a second request is dropped and its callback is never called.
void RunTracker::LogRunEndedData(OnLogReady onLogReady) {
    if (S().runEndedPending) return;
    S().runEndedPending = true;
    // The callback is a parameter, not a capture, because the coroutine keeps its parameters
    // alive, while the lambda's captures would be gone after the first suspension.
    CoroutineUtil::StartCoroutine([](OnLogReady ready) -> engine::Routine {
        co_yield engine::NextFrame{};
        // Cleared before the callback runs, so that the callback can already ask for another
        // summary.
        S().runEndedPending = false;
        ready(GetRunEndedData());
    }(std::move(onLogReady)));
}

void RunTracker::ResetForTests() {
    // Stopped before the state is replaced, because the handle needed to stop the coroutine is
    // part of that state.
    StopRunLength();
    S() = State();
}

} // namespace Tessal::Analytics
