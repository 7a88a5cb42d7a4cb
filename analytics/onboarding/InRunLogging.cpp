#include "analytics/onboarding/InRunLogging.h"

#include "analytics/facade/Flurry.h"
#include "analytics/publisher/PublisherManager.h"
#include "game/run/Game.h"
#include "ui/ingame/powerups/SlideinPowerupHelper.h"

#include <string>
#include <vector>

namespace {

struct State {
    int32_t headstartUsedInRun = 0;
    int32_t scoreboostersUsedInRun = 0;
    bool isFirstShow = true;
    bool isInitialized = false;
    std::vector<Connection> connections;
};

State& S() {
    static State state;
    return state;
}

void OnMenuScreenShown() {
    State& s = S();
    if (s.isFirstShow) {
        s.isFirstShow = false;
        return;
    }
    Flurry::Parameters parameters;
    parameters["Headstart"] = std::to_string(s.headstartUsedInRun);
    parameters["Scoreboost"] = std::to_string(s.scoreboostersUsedInRun);
    Flurry::LogEventWithSeveralParameters("Powerups used in run", parameters);
    Tessal::Analytics::Manager::LogEvent(Tessal::Analytics::EventType::RunEnded, false, {});
}

} // namespace

void InRunLogging::Init() {
    State& s = S();
    if (s.isInitialized) return;
    s.isInitialized = true;
    using VARNOK::Orvane::Game;
    s.connections.push_back(Game::OnGameStarted.Subscribe([] {
        S().headstartUsedInRun = 0;
        S().scoreboostersUsedInRun = 0;
    }));
    s.connections.push_back(Game::OnMenuScreenShown.Subscribe(OnMenuScreenShown));
    // The buttons report tiers 1, 2, 3 for a run's activations: the tier is the count.
    s.connections.push_back(
        SlideinPowerupHelper::OnHeadstartActivated.Subscribe([](int32_t tier) { S().headstartUsedInRun = tier; }));
    s.connections.push_back(
        SlideinPowerupHelper::OnScoreBoostActivated.Subscribe([](int32_t tier) { S().scoreboostersUsedInRun = tier; }));
}

void InRunLogging::ResetForTests() {
    S() = State();
}
