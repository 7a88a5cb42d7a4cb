#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/loop/Routine.h"
#include "engine/scene/GameObject.h"
#include "foundation/Event.h"
#include "game/run/states/FlyingState.h"

#include <vector>

class JetpackStateSettings;

// State 4, the jetpack flight: at the ramp's level speed times Speedup, with a
// trail of coins at flight height from CoinOffset after the climb to the landing
// point. The trail holds a lane for 60 units, then eases to a neighbouring lane (or
// stays) over a lane change's length, drawn at random each stretch; a routine lays
// one coin per frame, 30 units apart, and goes on after a landing until the trail
// ends. The trails' coins are listed over the flights of a run; a flight that ends
// in the menu stops laying and takes back the listed coins that are still out. The
// end of the game stops laying and empties the list. Main thread only.
namespace VARNOK::Orvane::StateSystem::States {

class JetpackState : public FlyingState {
public:
    static constexpr float CoinStayInTrackDistance = 60.0f;
    static constexpr float CoinSpacingInZ = 30.0f;

    explicit JetpackState(int32_t id);
    ~JetpackState() override;

    ::UpgradeType UpgradeType() const override { return ::UpgradeType::jetpack; }
    float GetFlyingSpeed() const override;
    void Enter(VARNOK::Common::StateSystem::State* fromState) override;
    void Leave(VARNOK::Common::StateSystem::State* toState) override;

    // Builds the trail's lane curve (lane x in route coordinates over world z) and
    // starts the routine that lays its coins.
    void SpawnCoins(float startZ, float endZ, float height);
    engine::Routine SpawnCoinCurve(engine::AnimationCurve curve, float startZ, float endZ, float height);
    // Takes back the listed coins that are still out, then empties the list.
    void DespawnCoins();
    const std::vector<engine::Ref<engine::GameObject>>& SpawnedCoins() const { return _dynamicSpawnedCoins; }
    bool IsSpawningCoins() const;
    const JetpackStateSettings& JetpackSettings() const { return *_jetpackSettings; }

private:
    void StopSpawningCoins();

    const JetpackStateSettings* _jetpackSettings;
    std::vector<engine::Ref<engine::GameObject>> _dynamicSpawnedCoins;
    engine::RoutineHandle _coinRoutine;
    Connection m_gameEnded;
};

} // namespace VARNOK::Orvane::StateSystem::States
