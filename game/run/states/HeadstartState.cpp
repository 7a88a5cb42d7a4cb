/*
 * Flies the runner to a landing point that FlyingState keeps in _targetGamePositionZ, with three
 * pickups waiting there and a wider field of view. A turbo press only raises the level and sets a
 * flag; the next UpdateFlying turns that into a new speed, a farther landing point and moved
 * pickups. The height follows the level separately, through GetFlyHeight. Leave reads the level
 * for the landing speed before it clears the turbo state, so that order must hold. The
 * field-of-view tweens run as coroutines of their own and touch no member of the state.
 */
#include "game/run/states/HeadstartState.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Transform.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "game/camera/CharacterCamera.h"
#include "game/character/Character.h"
#include "game/curves/pTween.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/hooks/RunSpawns.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/FlyingStateSettings.h"
#include "game/run/states/HeadstartStateSettings.h"
#include "progression/records/Upgrades.h"

#include <algorithm>
#include <cmath>

namespace VARNOK::Orvane::StateSystem::States {

using engine::Vector3;
using Tessal::Common::Utility::CoroutineUtil;
using VARNOK::Common::Utilities::HierarchyPathType;
using VARNOK::Common::Utilities::HierarchyUtility;

namespace {

// Looked up afresh at every use, so a tween step that finds no camera is skipped.
engine::Camera* FollowCamera() {
    CharacterCamera* camera = CharacterCamera::Instance();
    return camera ? camera->Camera() : nullptr;
}

} // namespace

HeadstartState::HeadstartState(int32_t id) : FlyingState(id), _headstartSettings(&HeadstartStateSettings::instance()) {
    TakePickupSpawnPoints();
}

// Fills only the empty slots, so it can run again before each placement: slots already held keep
// their object, and one that got none is tried again.
void HeadstartState::TakePickupSpawnPoints() {
    IRunSpawns* spawns = RunSpawns::instance();
    if (!spawns) return;
    for (engine::Ref<engine::GameObject>& slot : _pickupSpawnPointPrefabInstances) {
        if (slot) continue;
        engine::GameObject* spawnPoint = spawns->SpawnPickupSpawnPoint();
        if (!spawnPoint) continue;
        HierarchyUtility::ReparentByHierarchyPathType(spawnPoint->transform(), HierarchyPathType::Dynamic,
                                                      Vector3::zero());
        slot = engine::Ref<engine::GameObject>(spawnPoint);
    }
}

// Gives the speed without turbo, from the upgrade row or else from tier 0. Turbo speeds don't pass
// through here; UpdateHeadstart sets them on the run controller.
float HeadstartState::GetFlyingSpeed() const {
    const auto& rows = Upgrades::upgrades();
    const auto row = rows.find(::UpgradeType::headstart2000);
    return row != rows.end() ? row->second.speed : Upgrades::HEADSTART_TIERS[0].speed;
}

// The height the level ends at, without the gradual climb; the pickups are placed by it.
float HeadstartState::GetFlyHeightFromHeadstart() const {
    switch (_turboHeadstart) {
    case 1:
        return _headstartSettings->TurboHeadstart1FlyHeight();
    case 2:
        return _headstartSettings->TurboHeadstart2FlyHeight();
    default:
        return _settings->FlyHeight();
    }
}

float HeadstartState::GetFlyHeight() const {
    if (_turboHeadstart != 1 && _turboHeadstart != 2) return _settings->FlyHeight();
    const float y = _character ? _character->GamePosition().y : 0.0f;
    // Climbs from the runner's present height and stops at the level's height. With a frame of
    // 0.02 s the step is 1 unit, so 95 to 105 takes ten frames.
    return std::min(y + engine::Time::deltaTime() * ChangeHeightSpeed, GetFlyHeightFromHeadstart());
}

// Changes neither speed nor landing point itself. Two presses before the next update raise the
// level by two, and only the tier of the final level is then applied.
bool HeadstartState::ActivateLongHeadstart() {
    if (_deactivateTurboHeadstart) return false;
    _activateTurboHeadstart = true;
    ++_turboHeadstart;
    return true;
}

// Also reopens turbo input, which otherwise stays closed once a flight has passed its limit.
void HeadstartState::ResetTurboHeadstart() {
    _activateTurboHeadstart = false;
    _deactivateTurboHeadstart = false;
    _turboHeadstart = 0;
}

void HeadstartState::Enter(VARNOK::Common::StateSystem::State* fromState) {
    FlyingState::Enter(fromState);
    // Needs the landing point, so it comes after the base Enter.
    PlacePickups(static_cast<float>(_targetGamePositionZ) - _speedPositionAdjustment);
    SetFOV();
    OnActivateTurboHeadstart.Invoke();
}

void HeadstartState::UpdateFlying(float remainingRatio) {
    FlyingState::UpdateFlying(remainingRatio);
    // The ratio grows as the flight goes on. This event repeats on each update from above 0.8
    // until input closes, so handlers must bear repeated calls; the closing event below fires
    // once. A jump from 0.7 to 0.95 fires both in one update, in this order.
    if (remainingRatio > 0.8f && !_deactivateTurboHeadstart) OnHidTurboHeadstartButtons.Invoke();
    if (remainingRatio > 0.9f && !_deactivateTurboHeadstart) {
        _deactivateTurboHeadstart = true;
        OnDeactivateTurboHeadstart.Invoke();
    }
    // Stands after the closing check, so a press accepted before input closed still takes effect
    // in this update.
    if (_activateTurboHeadstart) {
        ExtraHeadstart();
        _activateTurboHeadstart = false;
    }
}

void HeadstartState::ExtraHeadstart() {
    // Tier 0 is the plain headstart, so the level is the index of its turbo tier.
    if (_turboHeadstart == 1 || _turboHeadstart == 2)
        UpdateHeadstart(Upgrades::HEADSTART_TIERS[static_cast<size_t>(_turboHeadstart)]);
}

void HeadstartState::UpdateHeadstart(const HeadstartTier& tier) {
    Game* game = _game.get();
    if (game) game->SetCurrentSpeed(tier.speed);
    // The new flight is measured from where the runner is now, less the climb that is already
    // done. A tier of 10 s at speed 200 with a climb of 1.5 s, taken at z 1000, asks for 8.5 * 200
    // + 1000 = 2700.
    const float z = _character ? _character->GamePosition().z : 0.0f;
    // The fly-ahead, start and speed adjustment stay: progress is measured toward the new point.
    _targetGamePositionZ = LandingPoint((tier.duration - _settings->FlyAheadDuration()) * tier.speed + z, -INFINITY);
    EnqueueJetpackEndSection();
    PlacePickups(static_cast<float>(_targetGamePositionZ));
}

void HeadstartState::Leave(VARNOK::Common::StateSystem::State* toState) {
    const int32_t level = _turboHeadstart;
    FlyingState::Leave(toState);
    ResetPickups();
    _activateTurboHeadstart = false;
    // Level 0 counts too: a flight without turbo moves the ramp on by tier 0's share. A share of
    // 0.2 on a ramp of 100 s gives 20.
    if (Game* game = _game.get(); game && level >= 0 && level <= 2)
        game->ChangeCurrentSpeed(game->speed.rampUpDuration *
                                 Upgrades::HEADSTART_TIERS[static_cast<size_t>(level)].landSpeed);
    ResetTurboHeadstart();
    RevertFOV();
}

void HeadstartState::SetActivePickupSpawnPointPrefabInstance(int32_t i, bool isActive) {
    // An index outside 0 to 2 throws from at(); an empty slot is passed over.
    if (engine::GameObject* spawnPoint = _pickupSpawnPointPrefabInstances.at(static_cast<size_t>(i)).get())
        spawnPoint->SetActive(isActive);
}

void HeadstartState::ResetPickups() {
    for (int32_t i = 0; i < 3; ++i)
        SetActivePickupSpawnPointPrefabInstance(i, false);
}

// Needs a non-empty type list, which PlacePickups checks first. Draws again until the type is new,
// comparing types and not indices, since the list may hold a type twice. With types A, A, B the
// distinct count is 2: slot 0 may take A, slot 1 repeats until B, and slot 2 takes whatever comes.
std::array<int32_t, 3> HeadstartState::DrawPickupIndices() const {
    const std::vector<PickupType>& types = _headstartSettings->PickupTypes();
    // Each type once before any repeats: the draw always has a fresh type left.
    const auto distinct = static_cast<size_t>(_headstartSettings->DistinctPickupTypeCount());
    std::array<int32_t, 3> chosen{-1, -1, -1};
    for (size_t slot = 0; slot < chosen.size(); ++slot) {
        int32_t index;
        bool taken;
        do {
            index = engine::Random::Range(0, static_cast<int32_t>(types.size()));
            taken = false;
            // Once the slot number reaches the distinct count, this loop doesn't run and the draw
            // is accepted; without that bound a short list would loop forever.
            for (size_t before = 0; before < slot && slot < distinct; ++before)
                taken = taken || types[static_cast<size_t>(chosen[before])] == types[static_cast<size_t>(index)];
        } while (taken);
        chosen[slot] = index;
    }
    return chosen;
}

void HeadstartState::PlacePickups(float gamePositionZ) {
    // The same three objects serve again after a turbo level, so they are hidden before they move.
    // They stay hidden if the method returns early.
    ResetPickups();
    TakePickupSpawnPoints();
    IRunSpawns* spawns = RunSpawns::instance();
    const std::vector<PickupType>& types = _headstartSettings->PickupTypes();
    if (!spawns || types.empty()) return;
    // Comes to 5 units above the final flight height: 100 for a flight at 95.
    const float y = GetFlyHeightFromHeadstart() - 5.0f + 10.0f;
    const float worldZ = FloatingOrigin::GetWorldPosition({0, 0, gamePositionZ}).z;
    const std::array<int32_t, 3> indices = DrawPickupIndices();
    for (int32_t i = 0; i < 3; ++i) {
        engine::GameObject* spawnPoint = _pickupSpawnPointPrefabInstances[static_cast<size_t>(i)].get();
        if (!spawnPoint) continue;
        spawns->SetSpawnPointForced(*spawnPoint, types[static_cast<size_t>(indices[static_cast<size_t>(i)])],
                                    SpawnPointDifficulty::Easy, false, true, true);
        spawns->UpdatePickerCollectionForced();
        // Gives x -20, 0 and 20 for the three slots. The object is moved before it is shown, so it
        // doesn't appear at its former place.
        spawnPoint->transform()->SetPosition({20.0f * static_cast<float>(i) - 20.0f, y, worldZ});
        SetActivePickupSpawnPointPrefabInstance(i, true);
    }
}

void HeadstartState::SetFOV() {
    const engine::Camera* camera = FollowCamera();
    // Starts from the current value, so the view doesn't jump if it isn't at the default.
    const float start = camera ? camera->fieldOfView() : CharacterCamera::DefaultFieldOfView;
    const float end = CharacterCamera::DefaultFieldOfView + _headstartSettings->MegaHeadstartFOVIncrease();
    CoroutineUtil::StartCoroutine(pTween::To(_headstartSettings->FovTransitionTime(), start, end, [](float fov) {
        if (engine::Camera* target = FollowCamera()) target->SetFieldOfView(fov);
    }));
}

void HeadstartState::RevertFOV() {
    const Game* game = _game.get();
    float end = CharacterCamera::DefaultFieldOfView;
    // HighSpeed is asked first and wins if both abilities are present.
    if (CharacterModifierCollection::RidingWith(BoardAbility::HighSpeed))
        end += game ? game->HighSpeedFOVIncrease() : 0.0f;
    else if (CharacterModifierCollection::RidingWith(BoardAbility::Speed))
        end += game ? game->SpeedFOVIncrease() : 0.0f;
    const engine::Camera* camera = FollowCamera();
    const float start = camera ? camera->fieldOfView() : CharacterCamera::DefaultFieldOfView;
    CoroutineUtil::StartCoroutine(pTween::To(_headstartSettings->FovTransitionTime(), [start, end](float t) {
        engine::Camera* target = FollowCamera();
        if (!target) return;
        // The tween can outlast the run. Outside the game it stops blending and sets the camera
        // preset's own target, so the run's value isn't forced on the menu view.
        if (GameStateMachine::Exists() && GameStateMachine::Instance().IsInGame()) {
            target->SetFieldOfView(engine::Mathf::Lerp(start, end, t));
            return;
        }
        const CharacterCamera* follow = CharacterCamera::Instance();
        const CameraData* preset = follow ? follow->CameraData().get() : nullptr;
        target->SetFieldOfView(preset ? preset->FieldOfView()->Target() : CharacterCamera::DefaultFieldOfView);
    }));
}

} // namespace VARNOK::Orvane::StateSystem::States
