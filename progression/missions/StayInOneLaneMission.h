#pragma once
#include <cstdint>
#include <memory>

#include "engine/loop/Routine.h"
#include "foundation/Event.h"
#include "progression/missions/MissionType.h"

class Character;

// Counts the seconds of game time the runner stays in its lane for an open
// stay-in-one-lane mission, reporting one per second and starting over at every
// lane change. Counting starts with a run, a revive or a new set during a run, each
// time from 0 and only while such a mission is open; it ends at the goal, at a real
// death (a broken board does not count) and when the menu shows. The routine runs
// on the shared routine runner, so a paused game (time scale 0) does not count.
class StayInOneLaneMission {
public:
    static constexpr int32_t PROGRESS_INCREMENTS = 1;

    static StayInOneLaneMission& instance();
    // Stops the count and drops the subscriptions (tests).
    static void ResetForTests();

    // Subscribes once, then starts counting when a mission is open.
    void Init();
    void StartCountingProgressIfNeeded();
    // The last open slot of that kind decides the goal.
    bool IsMissionActive(MissionType missionType, int32_t& goal);

    void OnRunStarted();
    void OnRunEnded(bool playerWasAutoRevived);
    void OnRevived();
    void OnMenuScreenShown();
    void OnTrackChanged();
    void OnMissionSetCompleted();

    bool isCounting() const { return _coroutineIsRunning; }
    int32_t currentProgress() const { return _currentProgress; }

private:
    StayInOneLaneMission() = default;
    engine::Routine CountMissionProgressCoroutine(int32_t goal);
    void StopCounting();

    bool _hasInited = false;
    bool _coroutineIsRunning = false;
    int32_t _currentProgress = 0;
    uint32_t m_generation = 0;
    engine::RoutineHandle _countProgressCoroutine;
    Connection m_trackChanged;
    Connection m_runEnded;
    Connection m_menuShown;
    Connection m_gameStarted;
    Connection m_revived;
    Connection m_setCompleted;
};
