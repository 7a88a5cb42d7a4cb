#include "game/run/states/JetpackState.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "game/character/Character.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/hooks/RunSpawns.h"
#include "game/hooks/RunStats.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/FlyingStateSettings.h"
#include "game/run/states/JetpackStateSettings.h"
#include "game/run/states/RoutePoint.h"

namespace VARNOK::Orvane::StateSystem::States {

using engine::Keyframe;
using engine::Vector3;
using Tessal::Common::Utility::CoroutineUtil;

namespace {
// A trail of a long flight holds well over a hundred coins; room for them up front.
constexpr size_t kTrailCoinCapacity = 256;

float LaneX(int32_t lane) {
    return 20.0f * static_cast<float>(lane);
}
} // namespace

JetpackState::JetpackState(int32_t id) : FlyingState(id), _jetpackSettings(&JetpackStateSettings::instance()) {
    _dynamicSpawnedCoins.reserve(kTrailCoinCapacity);
    // A game that ends forgets its trails: their coins go back with the run, and one
    // still being laid would put coins into the next run.
    m_gameEnded = Game::OnGameEnded.Subscribe([this] {
        StopSpawningCoins();
        _dynamicSpawnedCoins.clear();
    });
}

// The coin routine runs on the shared runner and reads this state.
JetpackState::~JetpackState() {
    StopSpawningCoins();
}

float JetpackState::GetFlyingSpeed() const {
    const Game* game = _game.get();
    return (game ? game->CurrentLevelSpeed() : 0.0f) * _jetpackSettings->Speedup();
}

void JetpackState::Enter(VARNOK::Common::StateSystem::State* fromState) {
    FlyingState::Enter(fromState);
    if (IRunStats* stats = RunStats::instance()) stats->PickedUpPowerupsIncrement();
    const ::Character* character = _character.get();
    if (!character) return;
    const float startZ = character->TransformPosition().z + _flyAheadDistance + _jetpackSettings->CoinOffset();
    const float endZ = FloatingOrigin::GetWorldPosition({0, 0, static_cast<float>(_targetGamePositionZ)}).z;
    SpawnCoins(startZ, endZ, _settings->FlyHeight());
}

void JetpackState::SpawnCoins(float startZ, float endZ, float height) {
    const float changeLength = _settings->CharacterChangeTrackLength();
    std::vector<Keyframe> keys;
    int32_t lane = 1;
    for (float z = startZ; z < endZ; z += changeLength + CoinStayInTrackDistance) {
        keys.push_back({z, LaneX(lane), 0, 0});
        keys.push_back({z + CoinStayInTrackDistance, LaneX(lane), 0, 0});
        lane = engine::Mathf::Clamp(lane + engine::Random::Range(-1, 2), 0, 2);
        keys.push_back({z + CoinStayInTrackDistance + changeLength, LaneX(lane), 0, 0});
    }
    StopSpawningCoins();
    _coinRoutine =
        CoroutineUtil::StartCoroutine(SpawnCoinCurve(engine::AnimationCurve(std::move(keys)), startZ, endZ, height));
}

engine::Routine JetpackState::SpawnCoinCurve(engine::AnimationCurve curve, float startZ, float endZ, float height) {
    for (float z = startZ; z < endZ; z += CoinSpacingInZ) {
        const Vector3 game = RoutePoint(curve.Evaluate(z), 0) + Vector3::up() * height;
        if (IRunSpawns* spawns = RunSpawns::instance())
            if (engine::GameObject* coin = spawns->SpawnCoin({game.x, game.y, z}, nullptr))
                _dynamicSpawnedCoins.emplace_back(coin);
        co_yield {};
    }
}

bool JetpackState::IsSpawningCoins() const {
    return _coinRoutine && engine::Routines::IsRunning(_coinRoutine);
}

void JetpackState::StopSpawningCoins() {
    if (_coinRoutine) CoroutineUtil::StopCoroutine(_coinRoutine);
    _coinRoutine = {};
}

void JetpackState::DespawnCoins() {
    IRunSpawns* spawns = RunSpawns::instance();
    for (const engine::Ref<engine::GameObject>& ref : _dynamicSpawnedCoins)
        if (engine::GameObject* coin = ref.get(); coin && spawns && spawns->IsCoinSpawned(*coin))
            spawns->DeactivateCoin(*coin);
    _dynamicSpawnedCoins.clear();
}

void JetpackState::Leave(VARNOK::Common::StateSystem::State* toState) {
    FlyingState::Leave(toState);
    // A landed trail is laid to its end and stays in the world, listed until a flight
    // ends in the menu; that one stops laying, or its coins would outlive the take-back.
    if (toState && toState->Id == GameStateMachine::MenuStateId) {
        StopSpawningCoins();
        DespawnCoins();
    }
}

} // namespace VARNOK::Orvane::StateSystem::States
