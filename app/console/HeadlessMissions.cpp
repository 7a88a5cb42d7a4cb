/*
 * Counts completed missions through the game's events and words the result for the console. Start
 * keeps its connections in one process-wide State, and the handlers capture nothing but reach that
 * state through S(). Summary takes the completed count from there, but asks the managers for
 * score, set and progress at the moment of the call.
 */
#include "app/console/HeadlessMissions.h"

#include <boost/describe/enum_to_string.hpp>

#include <cstdio>
#include <string>

#include "game/run/Game.h"
#include "progression/missions/MissionsManager.h"
#include "progression/stats/GameStats.h"

namespace {

using VARNOK::Orvane::Game;

struct State {
    bool played = false;
    int32_t missionsCompleted = 0;
    int32_t setsCompleted = 0;
    Connection gameStarted;
    Connection missionComplete;
    Connection setComplete;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void HeadlessMissions::Start() {
    State& s = S();
    s.gameStarted = Game::OnGameStarted.Subscribe([] { S().played = true; });
    s.missionComplete = MissionsManager::onMissionComplete.Subscribe([](const std::string&, int32_t slot) {
        ++S().missionsCompleted;
        // Slots count from 0: slot 0 is told as mission 1.
        std::printf("runner: mission %d completed\n", static_cast<int>(slot) + 1);
    });
    s.setComplete = MissionsManager::onMissionSetComplete.Subscribe([] { ++S().setsCompleted; });
}

void HeadlessMissions::Stop() {
    // Only the connections are replaced; the counts stay, so a later Start adds to them.
    State& s = S();
    s.gameStarted = {};
    s.missionComplete = {};
    s.setComplete = {};
}

std::string HeadlessMissions::Summary() {
    const State& s = S();
    if (!s.played) return {};
    MissionsManager& missions = MissionsManager::Instance();
    std::string text = ", score " + std::to_string(GameStats::Instance().Score()) + ", missions completed " +
                       std::to_string(s.missionsCompleted) + ", mission set " +
                       std::to_string(missions.currentMissionSet() + 1);
    // A mission at 3 of 10 adds " TYPE 3/10", or " ? 3/10" when its type has no described name.
    for (const MissionInfo& info : missions.GetMissionInfo())
        text += std::string(" ") + boost::describe::enum_to_string(info.mission.type, "?") + " " +
                std::to_string(info.progress) + "/" + std::to_string(info.mission.goal);
    return text;
}
