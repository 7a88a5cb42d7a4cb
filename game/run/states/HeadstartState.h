#pragma once
#include "engine/scene/GameObject.h"
#include "game/run/states/FlyingState.h"

#include <array>
#include <cstdint>

class HeadstartStateSettings;
struct HeadstartTier;

// State 3, the headstart flight. Beside the flight it gives, the run controller may
// add turbo levels (up to 2) while turbo input is open, until 90 % of the flight
// proper: each lengthens the flight to its tier, raises the speed and lifts the
// runner higher at 50 units per second. The field of view widens for the flight,
// and three pickups of different types wait in the three lanes just before the
// landing point (at it after a turbo level). Landing moves the speed ramp on by the
// tier's share of its duration. The three landing spawn points are taken from the
// pickups when the state is made (or at the first flight, when the pickups came
// later) and kept for the life of the state. Main thread only.
namespace VARNOK::Orvane::StateSystem::States {

class HeadstartState : public FlyingState {
public:
    // Units per second of the climb to a turbo height.
    static constexpr float ChangeHeightSpeed = 50.0f;

    explicit HeadstartState(int32_t id);

    ::UpgradeType UpgradeType() const override { return ::UpgradeType::headstart2000; }
    float GetFlyingSpeed() const override;
    float GetFlyHeight() const override;
    void UpdateFlying(float remainingRatio) override;
    void Enter(VARNOK::Common::StateSystem::State* fromState) override;
    void Leave(VARNOK::Common::StateSystem::State* toState) override;

    int32_t TurboHeadstart() const { return _turboHeadstart; }
    // True when turbo input was still open and the level went up.
    bool ActivateLongHeadstart();
    void ResetTurboHeadstart();
    float GetFlyHeightFromHeadstart() const;
    void SetActivePickupSpawnPointPrefabInstance(int32_t i, bool isActive);
    void ResetPickups();
    void PlacePickups(float gamePositionZ);
    void SetFOV();
    void RevertFOV();
    void ExtraHeadstart();
    void UpdateHeadstart(const HeadstartTier& tier);
    const HeadstartStateSettings& HeadstartSettings() const { return *_headstartSettings; }
    // The landing spawn points, for presentation and tests.
    engine::GameObject* PickupSpawnPoint(int32_t i) const { return _pickupSpawnPointPrefabInstances.at(i).get(); }

    Event<> OnActivateTurboHeadstart;
    Event<> OnDeactivateTurboHeadstart;
    Event<> OnHidTurboHeadstartButtons;

private:
    void TakePickupSpawnPoints();
    // Three indices into PickupTypes of different types; a list of fewer than three
    // types gives each of them before it repeats one.
    std::array<int32_t, 3> DrawPickupIndices() const;

    const HeadstartStateSettings* _headstartSettings;
    std::array<engine::Ref<engine::GameObject>, 3> _pickupSpawnPointPrefabInstances;
    bool _activateTurboHeadstart = false;
    bool _deactivateTurboHeadstart = false;
    int32_t _turboHeadstart = 0;
};

} // namespace VARNOK::Orvane::StateSystem::States
