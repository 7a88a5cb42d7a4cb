/*
 * Carries the runner through one jump and takes the landing pickup back afterwards. Enter fixes
 * the start and end z, lays out coins and pickup and records the camera's pose; OnUpdate then
 * turns the runner's z into a progress value that feeds the height curve, the hang-time event and
 * the camera. EndPogo asks the state machine for the running state, and Leave starts a coroutine
 * that waits for the runner to move on. Its handle is shared by Enter, Leave and the game-end
 * handler, which cancel a pending clean-up through it.
 */
#include "game/run/states/PogostickState.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "game/camera/CharacterCamera.h"
#include "game/character/Character.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/hooks/RunSpawns.h"
#include "game/hooks/RunStats.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/LaneSwipe.h"
#include "game/run/states/PogostickStateSettings.h"
#include "game/run/states/RoutePoint.h"
#include "progression/records/Upgrades.h"

#include <boost/describe/enum_to_string.hpp>

namespace VARNOK::Orvane::StateSystem::States {

using engine::Mathf;
using engine::Vector3;
using Tessal::Common::Utility::CoroutineUtil;
using VARNOK::Common::Utilities::HierarchyPathType;
using VARNOK::Common::Utilities::HierarchyUtility;
using VARNOK::Orvane::Inputs::SwipeDir;

PogostickState::PogostickState(int32_t id) : InGameState(id), _settings(&PogostickStateSettings::instance()) {
    InitializeSpawnList();
    m_gameEnded = Game::OnGameEnded.Subscribe([this] { CancelRemovePickups(); });
}

// The clean-up runs on the shared runner and reads this state.
PogostickState::~PogostickState() {
    CancelRemovePickups();
}

// Repeats each candidate so that a uniform index makes a weighted draw: probabilities 3 and 1 give
// four entries, and the first pickup comes up three times in four. Clearing first keeps a repeated
// call from doubling the list.
void PogostickState::InitializeSpawnList() {
    _pickupWeightedList.clear();
    const auto& rows = Upgrades::upgrades();
    for (const PogostickStateSettings::PickupWeight& entry : _settings->PickupList()) {
        const auto row = rows.find(entry.UpgradeType);
        if (row == rows.end()) {
            SDebug::LogWarning(std::string("[PogostickState] no catalogue entry weighs the landing pickup of ") +
                               boost::describe::enum_to_string(entry.UpgradeType, "?"));
            continue;
        }
        for (int32_t i = 0; i < row->second.spawnProbability; ++i)
            _pickupWeightedList.push_back(entry.PickupType);
    }
    if (_pickupWeightedList.empty())
        SDebug::LogWarning("[PogostickState] no landing pickup has a weight above 0: jumps land without one");
}

void PogostickState::NotifyOnStart() {
    OnStart.Invoke();
    for (const auto& handler : _startHandlers)
        handler();
}

void PogostickState::Enter(VARNOK::Common::StateSystem::State* fromState) {
    InGameState::Enter(fromState);
    // A clean-up left from the previous jump would otherwise release the lock taken below and
    // despawn the new landing pickup during this jump.
    CancelRemovePickups();
    CharacterCamera* camera = CharacterCamera::Instance();
    if (camera) camera->SetCameraState(CharacterCamera::CameraState::Custom);
    if (IFloatingOrigin* origin = FloatingOrigin::instance()) origin->AddLock(this);
    Game* game = _game.get();
    if (game) game->ResetEnemy();
    ::Character* character = _character.get();
    if (!character) return;
    character->inAirJump = false;
    character->IsGrounded.SetValue(false);
    if (IRunStats* stats = RunStats::instance()) {
        stats->PickedUpPowerupsIncrement();
        stats->TriggerPowerup(::UpgradeType::pogostick, false);
    }
    // Handlers run before the new end z is computed and before the coins and pickup exist, so they
    // cannot rely on those yet.
    NotifyOnStart();
    if (CharacterModifierCollection* powerups = CharacterModifierCollection::Current()) powerups->PauseInJetpackMode();
    if (character->IsStumbling()) character->StopStumble();
    if (engine::CharacterController* controller = character->CharacterController())
        controller->SetDetectCollisions(false);
    _startGamePosition = character->GamePosition();
    _endGamePositionZ = _startGamePosition.z + _settings->JumpDistance();
    SpawnCoinRows();
    SpawnPickup(_endGamePositionZ);
    _reachedHangtime = false;
    if (camera) {
        const Vector3 at = camera->transform()->position();
        _smoothCameraX = SmoothDampFloat(at.x, _settings->SmoothCameraXDuration());
        _cameraPositionStart = at;
        _cameraTargetStartOffset = camera->Position() - camera->Target();
    }
}

// Splits the jump distance into Rows slots and fills those strictly between the two bounds. With 5
// rows, bounds 1 and 4 and a distance of 800, slots 2 and 3 get coins 320 and 480 ahead, at the
// curve's height for progress 0.4 and 0.6.
void PogostickState::SpawnCoinRows() {
    const ::Character* character = _character.get();
    if (!character) return;
    const float rows = static_cast<float>(_settings->Rows());
    for (int32_t i = 0; i < _settings->EndRowPosition(); ++i) {
        if (!(_settings->StartRowPosition() < i)) continue;
        const float height = _settings->JumpCurve().Evaluate(static_cast<float>(i) / rows) * _settings->JumpHeight();
        SpawnCoinRow(character->TransformPosition().z + _settings->JumpDistance() / rows * static_cast<float>(i),
                     height);
    }
}

void PogostickState::SpawnCoinRow(float z, float height) {
    IRunSpawns* spawns = RunSpawns::instance();
    if (!spawns) return;
    for (int32_t lane = -1; lane <= 1; ++lane)
        spawns->SpawnCoin({20.0f * static_cast<float>(lane), height, z}, nullptr);
}

void PogostickState::SpawnPickup(float endGamePositionZ) {
    // The integer range excludes its upper bound, so x is -20, 0 or 20. The lane is drawn before
    // the empty test, so the random source advances even when no pickup follows.
    const float x = 20.0f * static_cast<float>(engine::Random::Range(-1, 2));
    if (_pickupWeightedList.empty()) return;
    const PickupType type = _pickupWeightedList[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int32_t>(_pickupWeightedList.size())))];
    const float worldZ = FloatingOrigin::GetWorldPosition({0, 0, endGamePositionZ}).z;
    const Vector3 position =
        Vector3{x, _settings->JumpCurve().Evaluate(1) * _settings->JumpHeight(), worldZ + 20.0f} + Vector3{0, 10, 0};
    IRunSpawns* spawns = RunSpawns::instance();
    if (!spawns) return;
    // An earlier spawn point may still be out if its clean-up was cancelled; IsSpawned skips one
    // that has already been taken back.
    if (engine::GameObject* previous = _pickupSpawnPointPrefabInstance.get(); previous && spawns->IsSpawned(*previous))
        spawns->Despawn(*previous);
    _pickupSpawnPointPrefabInstance.reset();
    engine::GameObject* spawnPoint = spawns->SpawnPickupSpawnPoint();
    if (!spawnPoint) return;
    _pickupSpawnPointPrefabInstance = engine::Ref<engine::GameObject>(spawnPoint);
    HierarchyUtility::ReparentByHierarchyPathType(spawnPoint->transform(), HierarchyPathType::Dynamic, position);
    spawns->SetSpawnPointForced(*spawnPoint, type, SpawnPointDifficulty::Easy, false, true, false);
    spawns->UpdatePickerCollectionForced();
    SetActiveForPickupPrefabInstance(true);
}

void PogostickState::SetActiveForPickupPrefabInstance(bool isActive) {
    if (engine::GameObject* spawnPoint = _pickupSpawnPointPrefabInstance.get()) spawnPoint->SetActive(isActive);
}

// The end test uses the current z but progress uses the next one, so t can pass 1 on the last
// step. With a start at 1000, a distance of 800 and z at 1399, a step of 2 gives 1401 and t of
// about 0.501.
void PogostickState::OnUpdate() {
    ::Character* character = _character.get();
    const Game* game = _game.get();
    if (!character || !game) return;
    const float z = character->GamePosition().z;
    if (z >= _endGamePositionZ) {
        EndPogo();
        return;
    }
    const float next = z + game->CurrentSpeed() * engine::Time::deltaTime();
    const float t = (next - _startGamePosition.z) / _settings->JumpDistance();
    Vector3 p =
        RoutePoint(character->x, next) + Vector3::up() * (_settings->JumpCurve().Evaluate(t) * _settings->JumpHeight());
    // Mixes in the take-off height at first, so a jump begun off the curve does not snap onto it.
    // With a fade-in end of 0.1, t of 0.05 gives the halfway height.
    if (t <= _settings->FadeInPosition()) p.y = Mathf::Lerp(_startGamePosition.y, p.y, t / _settings->FadeInPosition());
    if (t > _settings->HangtimePosition() && !_reachedHangtime) {
        NotifyHangtime();
        _reachedHangtime = true;
    }
    // The position is written before the camera is placed, because PlaceCamera reads the runner's
    // transform and would otherwise follow the previous frame.
    character->SetGamePosition(p);
    InGameState::OnUpdate();
    PlaceCamera(p, t);
}

void PogostickState::PlaceCamera(Vector3 runnerGame, float t) {
    CharacterCamera* camera = CharacterCamera::Instance();
    const ::Character* character = _character.get();
    if (!camera || !character) return;
    const Vector3 runner = character->TransformPosition();
    // Update runs before the new target is set, so it works with the target of the previous call.
    // The camera covers three quarters of the sideways offset: a runner at x 20 gives a target of
    // 15.
    _smoothCameraX.Update();
    _smoothCameraX.SetTarget(runner.x * 0.75f);
    const float x = _smoothCameraX.Value();
    const CameraData* preset = camera->CameraData().get();
    const Vector3 offset = preset ? preset->CameraPositionOffset() : CameraData::CAMERA_POSITION_OFFSET_DEFAULT;
    const Vector3 base = Vector3{x, runnerGame.y, runner.z} + offset;
    const Vector3 position{x, Mathf::Lerp(_cameraPositionStart.y, base.y, _settings->CameraCurve().Evaluate(t)),
                           base.z};
    // At curve value 0 the aim keeps the take-off offset between camera and target; at 1 it is the
    // runner plus the aim offset. Its x is then replaced by the camera's own, so a lane change
    // does not turn the view sideways.
    const Vector3 aim = Vector3::Lerp(position - _cameraTargetStartOffset, runner + _settings->CameraAimOffset(),
                                      _settings->CameraAimFollowCurve().Evaluate(t));
    camera->SetPosition(position);
    camera->SetTarget({x, aim.y, aim.z});
}

void PogostickState::EndPogo() {
    ::Character* character = _character.get();
    if (character) {
        if (engine::CharacterController* controller = character->CharacterController())
            controller->SetDetectCollisions(true);
        // Despite its name, the setting is used as a jump height and converted to a vertical
        // speed. On a gliderboard the runner keeps the vertical speed it has.
        if (!character->IsGliderboard())
            character->verticalSpeed = character->CalculateJumpVerticalSpeed(_settings->FinalJumpSpeed());
    }
    GameStateMachine::Instance().ActivateTrigger(GameStateMachine::RunningTriggerId);
    // Matches the pause made in Enter. Leave neither resumes the powerups nor raises OnStop; both
    // happen here.
    if (CharacterModifierCollection* powerups = CharacterModifierCollection::Current()) powerups->Resume();
    NotifyOnStop();
}

void PogostickState::Leave(VARNOK::Common::StateSystem::State* toState) {
    InGameState::Leave(toState);
    ::Character* character = _character.get();
    // Whatever comes next, the runner collides again.
    if (engine::CharacterController* controller = character ? character->CharacterController() : nullptr)
        controller->SetDetectCollisions(true);
    if (toState && toState->Id == GameStateMachine::MenuStateId) {
        SetActiveForPickupPrefabInstance(false);
        return;
    }
    // The wait is measured from the runner's z at departure: leaving at 1800 lets the clean-up run
    // once z reaches 1900.
    CancelRemovePickups();
    _removePickupsRoutine =
        CoroutineUtil::StartCoroutine(RemovePickups(character ? character->GamePosition().z : _endGamePositionZ));
}

// Checks the runner's z each time it is resumed, then releases the lock and despawns the spawn
// point if it is still out. A missing character ends the wait at once. Clearing the handle last
// leaves a later cancel nothing to stop.
engine::Routine PogostickState::RemovePickups(float endPosition) {
    while (true) {
        const ::Character* character = _character.get();
        if (!character || !(character->GamePosition().z < endPosition + 100.0f)) break;
        co_yield {};
    }
    if (IFloatingOrigin* origin = FloatingOrigin::instance()) origin->RemoveLock(this);
    IRunSpawns* spawns = RunSpawns::instance();
    if (engine::GameObject* spawnPoint = _pickupSpawnPointPrefabInstance.get();
        spawnPoint && spawns && spawns->IsSpawned(*spawnPoint)) {
        spawns->Despawn(*spawnPoint);
        _pickupSpawnPointPrefabInstance.reset();
    }
    _removePickupsRoutine = {};
}

bool PogostickState::IsRemovingPickups() const {
    return _removePickupsRoutine && engine::Routines::IsRunning(_removePickupsRoutine);
}

// Stopping the routine also skips its work after the loop; SpawnPickup takes back a leftover spawn
// point before it makes the next one. With nothing pending this has no effect.
void PogostickState::CancelRemovePickups() {
    if (_removePickupsRoutine) CoroutineUtil::StopCoroutine(_removePickupsRoutine);
    _removePickupsRoutine = {};
}

void PogostickState::HandleSwipe(SwipeDir swipeDir) {
    ::Character* character = _character.get();
    const Game* game = _game.get();
    if (!character || !game) return;
    const float duration = LaneChangeDuration(_settings->CharacterChangeTrackLength(), game->CurrentSpeed());
    // EndPogo comes first, so collisions are back on before the roll starts. A direction for which
    // LaneStep returns 0 does nothing.
    if (swipeDir == SwipeDir::Down) {
        EndPogo();
        character->Roll();
    } else if (const int32_t step = LaneStep(swipeDir)) {
        character->ChangeTrackBy(step, duration);
    }
}

} // namespace VARNOK::Orvane::StateSystem::States
