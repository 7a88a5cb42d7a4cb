/*
 * Drives a once-a-second count from game events: Init subscribes handlers that start, zero or stop
 * one coroutine, and the coroutine reports each second to MissionsManager. They share
 * _currentProgress, _coroutineIsRunning and m_generation. A report can come back in through the
 * set-completed event while the coroutine is still executing, so the generation number decides
 * which count may still touch that state. Init has to run before the events are heard.
 */
#include "progression/missions/StayInOneLaneMission.h"

#include "foundation/LazyInstance.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "game/character/Character.h"
#include "game/run/Game.h"
#include "progression/missions/MissionsManager.h"
#include "storage/save/facades/PlayerSave.h"

using Tessal::Common::Utility::CoroutineUtil;
using VARNOK::Orvane::Game;

using Made = LazyInstance<StayInOneLaneMission>;

StayInOneLaneMission& StayInOneLaneMission::instance() {
    return Made::Get([] { return new StayInOneLaneMission(); });
}

void StayInOneLaneMission::ResetForTests() {
    // The coroutine works on this object's fields, so it is stopped before the instance is
    // dropped.
    if (StayInOneLaneMission* made = Made::Existing()) made->StopCounting();
    Made::Reset();
}

void StayInOneLaneMission::Init() {
    if (_hasInited) return;
    // Without a runner now, lane changes are never seen.
    if (Character* character = Character::Instance())
        m_trackChanged = character->OnChangeTrack.Subscribe([this](OnChangeTrackDirection) { OnTrackChanged(); });
    m_runEnded = Game::OnRunEnded.Subscribe([this](bool autoRevived) { OnRunEnded(autoRevived); });
    m_menuShown = Game::OnMenuScreenShown.Subscribe([this] { OnMenuScreenShown(); });
    m_gameStarted = Game::OnGameStarted.Subscribe([this] { OnRunStarted(); });
    m_revived = Game::OnGameRevived.Subscribe([this] { OnRevived(); });
    m_setCompleted = MissionsManager::onMissionSetComplete.Subscribe([this] { OnMissionSetCompleted(); });
    StartCountingProgressIfNeeded();
    _hasInited = true;
}

bool StayInOneLaneMission::IsMissionActive(MissionType missionType, int32_t& goal) {
    goal = 0;
    bool active = false;
    // Read from the set and the saved progress: asked when a set completes mid-run,
    // it copies no mission texts.
    const auto& missions = MissionsManager::Instance().combinedArray();
    // A slot whose saved progress has reached its goal is skipped. With open goals 30 and then 60
    // the loop leaves goal at 60; with none open it stays 0.
    for (int32_t slot = 0; slot < MissionsManager::MISSION_COUNT_IN_SET; ++slot) {
        const Mission& mission = missions[static_cast<size_t>(slot)];
        if (mission.type == missionType && PlayerSave::GetCurrentMissionProgress(slot) < mission.goal) {
            goal = mission.goal;
            active = true;
        }
    }
    return active;
}

void StayInOneLaneMission::StartCountingProgressIfNeeded() {
    int32_t goal = 0;
    if (!IsMissionActive(MissionType::StayInOneLane, goal)) return;
    StopCounting();
    // Every count starts from 0: seconds of an earlier count (or an earlier
    // mission) must not shorten this one.
    _currentProgress = 0;
    _countProgressCoroutine = CoroutineUtil::StartCoroutine(CountMissionProgressCoroutine(goal));
}

engine::Routine StayInOneLaneMission::CountMissionProgressCoroutine(int32_t goal) {
    // A report may complete a set and start the next count from inside this one;
    // this routine then leaves the shared state to the new one.
    const uint32_t generation = ++m_generation;
    _coroutineIsRunning = true;
    // Lane changes zero _currentProgress while this loop runs. With goal 3 and a change after the
    // second report it goes 1, 2, 0, 1, 2, 3, so five seconds pass.
    while (_currentProgress < goal) {
        co_yield engine::WaitForSeconds{1.0f};
        _currentProgress += PROGRESS_INCREMENTS;
        MissionsManager::Instance().PlayerDidThis(MissionTarget::StayInOneLane, PROGRESS_INCREMENTS, -1);
        if (generation != m_generation) co_return;
    }
    MissionsManager::Instance().PlayerDidThis(MissionTarget::StayInOneLane, goal, -1);
    if (generation == m_generation) _coroutineIsRunning = false;
}

void StayInOneLaneMission::StopCounting() {
    if (_countProgressCoroutine) CoroutineUtil::StopCoroutine(_countProgressCoroutine);
    _countProgressCoroutine = {};
    // Stopping the handle is not enough when this is reached from inside the coroutine's own
    // report: its body still runs on to the next suspension, and the changed number makes it leave
    // first.
    ++m_generation;
    _coroutineIsRunning = false;
}

void StayInOneLaneMission::OnTrackChanged() {
    if (!_coroutineIsRunning) return;
    _currentProgress = 0;
    MissionsManager::Instance().RemoveProgressForThis(MissionTarget::StayInOneLane);
}

void StayInOneLaneMission::OnRunStarted() {
    StartCountingProgressIfNeeded();
}

void StayInOneLaneMission::OnRevived() {
    StartCountingProgressIfNeeded();
}

void StayInOneLaneMission::OnRunEnded(bool playerWasAutoRevived) {
    // After an automatic revive the run goes on, so the count and its progress are kept.
    if (!_coroutineIsRunning || playerWasAutoRevived) return;
    StopCounting();
    _currentProgress = 0;
    int32_t goal = 0;
    // Progress is taken back only while such a mission is still open; the goal value itself is not
    // used here.
    if (IsMissionActive(MissionType::StayInOneLane, goal))
        MissionsManager::Instance().RemoveProgressForThis(MissionTarget::StayInOneLane);
}

void StayInOneLaneMission::OnMenuScreenShown() {
    if (_coroutineIsRunning) OnRunEnded(false);
}

void StayInOneLaneMission::OnMissionSetCompleted() {
    // A set completed outside a run starts nothing; OnRunStarted then picks up the new missions.
    const Game* game = Game::Instance();
    if (game && game->IsInGame.Value()) StartCountingProgressIfNeeded();
}
