#pragma once
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "foundation/Event.h"
#include "game/curves/SmoothDampFloat.h"
#include "game/records/PickupType.h"
#include "game/run/states/InGameState.h"

#include <functional>
#include <vector>

class PogostickStateSettings;

// State 5, the pogostick jump: one long jump along the authored jump curve over
// JumpDistance, through rows of coins laid along the arc, to a pickup drawn by
// weight that waits in a random lane just beyond the landing point. The camera
// follows on its own curves. The jump ends at the landing distance, or at once
// with a roll on a swipe down; it locks the floating origin until the runner is
// 100 units past the landing, when the landing pickup is taken back too. Leaving
// for any state gives the runner its collisions back; a new jump or the end of the
// game cancels a pending clean-up. Main thread only.
namespace VARNOK::Orvane::StateSystem::States {

class PogostickState : public InGameState {
public:
    explicit PogostickState(int32_t id);
    ~PogostickState() override;

    void Enter(VARNOK::Common::StateSystem::State* fromState) override;
    void OnUpdate() override;
    void Leave(VARNOK::Common::StateSystem::State* toState) override;
    void HandleSwipe(VARNOK::Orvane::Inputs::SwipeDir swipeDir) override;

    // Handlers run at every jump start, never removed.
    void RegisterStartHandler(std::function<void()> handler) { _startHandlers.push_back(std::move(handler)); }
    void InitializeSpawnList();
    void SpawnCoinRows();
    void SpawnCoinRow(float z, float height);
    void SpawnPickup(float endGamePositionZ);
    void SetActiveForPickupPrefabInstance(bool isActive);
    void EndPogo();
    engine::Routine RemovePickups(float endPosition);

    const PogostickStateSettings& Settings() const { return *_settings; }
    // Each candidate repeated by its weight.
    const std::vector<PickupType>& PickupWeightedList() const { return _pickupWeightedList; }
    engine::GameObject* LandingSpawnPoint() const { return _pickupSpawnPointPrefabInstance.get(); }
    float EndGamePositionZ() const { return _endGamePositionZ; }
    bool IsRemovingPickups() const;

    Event<> OnStart;
    Event<> OnHangtime;
    Event<> OnStop;

private:
    void NotifyOnStart();
    void NotifyHangtime() { OnHangtime.Invoke(); }
    void NotifyOnStop() { OnStop.Invoke(); }
    void CancelRemovePickups();
    void PlaceCamera(engine::Vector3 runnerGame, float t);

    const PogostickStateSettings* _settings;
    std::vector<PickupType> _pickupWeightedList;
    engine::Ref<engine::GameObject> _pickupSpawnPointPrefabInstance;
    std::vector<std::function<void()>> _startHandlers;
    engine::Vector3 _startGamePosition;
    float _endGamePositionZ = 0;
    bool _reachedHangtime = false;
    SmoothDampFloat _smoothCameraX{0, 0};
    engine::Vector3 _cameraPositionStart;
    engine::Vector3 _cameraTargetStartOffset;
    engine::RoutineHandle _removePickupsRoutine;
    Connection m_gameEnded;
};

} // namespace VARNOK::Orvane::StateSystem::States
