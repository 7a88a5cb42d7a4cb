/*
 * Takes a spot from activation to collection: activating its track object resets and registers it,
 * a fill puts visuals under it, and a collection or reset removes them. The state guards each
 * step: a fill needs UnspawnedAndAvailable, and after a fill, refusal or despawn it takes
 * InitializeAllValues to return there. The authored settings are held twice, live and saved; a
 * reset copies saved over live, so a lasting change must write both. Awake must run first, since
 * it finds the track object and saves the authored values.
 */
#include "track/pickups/PickupSpawnPoint.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/containers/NestedScratch.h"
#include "game/character/Character.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/hooks/RunPresentation.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/FlyingState.h"
#include "track/TrackObject.h"
#include "track/pickups/PickupManager.h"
#include "track/pickups/PickupModel.h"
#include "track/pickups/PickupRotate.h"
#include "track/routes/Route.h"

#include <vector>

using VARNOK::Orvane::Game;
using VARNOK::Orvane::StateSystem::GameStateMachine;
using VARNOK::Orvane::StateSystem::States::FlyingState;

namespace {

PickupManager* Manager() {
    return PickupManager::IsInstantiated() ? PickupManager::Instance() : nullptr;
}

float Metres(float units) {
    return Game::ConvertEngineUnitsToGameMeters(units);
}

} // namespace

// State, pickup, saved values, events, subscriptions and _created start at their defaults, so the
// copy's own Awake finds its own components and saves these live values as its originals.
PickupSpawnPoint::PickupSpawnPoint(const PickupSpawnPoint& other)
    : engine::Behaviour(other), _pickupParent(other._pickupParent), _ignoreJetpackZ(other._ignoreJetpackZ),
      _spawnPointMode(other._spawnPointMode), _forceSpawnPickupType(other._forceSpawnPickupType),
      _spawnPointDifficulty(other._spawnPointDifficulty), _spawnPointHeight(other._spawnPointHeight),
      _willIgnoreZPositionBeforeSpawn(other._willIgnoreZPositionBeforeSpawn) {}

ENGINE_REMAP_REFERENCES(PickupSpawnPoint, engine::Behaviour)

void PickupSpawnPoint::Awake() {
    if (_created) return;
    _created = true;
    _trackObject = engine::Ref<TrackObject>(GetComponent<TrackObject>());
    if (TrackObject* track = _trackObject.get()) {
        m_activate = track->OnActivate.Subscribe([this] { Register(); });
        m_deactivate = track->OnDeactivate.Subscribe([this] { Deregister(); });
    }
    _trigger = engine::Ref<engine::Collider>(GetComponent<engine::Collider>());
    if (engine::Collider* trigger = _trigger.get()) trigger->SetEnabled(false);
    // Saved before InitializeAllValues, which copies the saved values over the live ones; in the
    // other order the defaults would replace the authored settings.
    _spawnPointModeOriginal = _spawnPointMode;
    _forceSpawnPickupTypeOriginal = _forceSpawnPickupType;
    _spawnPointDifficultyOriginal = _spawnPointDifficulty;
    _spawnPointHeightOriginal = _spawnPointHeight;
    _willIgnoreZPositionBeforeSpawnOriginal = _willIgnoreZPositionBeforeSpawn;
    InitializeAllValues();
    if (PickupManager* manager = Manager()) manager->ConnectAhead(*this);
}

Route* PickupSpawnPoint::ContainingRoute() const {
    return _containingRoute.get();
}

engine::Transform* PickupSpawnPoint::SpawnedPickupIcon() const {
    return _spawnedPickupVisuals.get();
}

bool PickupSpawnPoint::IsAvailableAsTrackObject() const {
    const TrackObject* track = _trackObject.get();
    return track && track->Active();
}

float PickupSpawnPoint::GamePositionZ() const {
    return FloatingOrigin::GetGamePosition(transform()->position()).z;
}

// A minimum of zero or less refuses the spot, as does a missing runner. With a minimum of 30, a
// spot 30 m ahead passes and one 29 m ahead does not; one level with or behind the runner fails
// earlier.
bool PickupSpawnPoint::IsDistanceToCharacterAcceptableBeforeSpawn() const {
    if (PickupManager::SpawnDistanceMinToCharacter <= 0) return false;
    const Character* runner = Character::Instance();
    if (!runner) return false;
    const float spotZ = GamePositionZ();
    const float runnerZ = runner->GamePosition().z;
    if (spotZ < runnerZ || Metres(spotZ - runnerZ) <= 0) return false;
    return Metres(spotZ - runnerZ) >= PickupManager::SpawnDistanceMinToCharacter;
}

// Without a manager the minimum is 0 and the answer is false. With a minimum of 40, a spot at 40 m
// passes and one at 39 m does not.
bool PickupSpawnPoint::IsZPositionToGameStartAcceptableBeforeSpawn() const {
    const PickupManager* manager = Manager();
    const float minimum = manager ? manager->SpawnDistanceMinToGameStart() : 0.0f;
    if (minimum <= 0) return false;
    // Measured from the start of the run (game z): world z restarts near 1000 after
    // every origin move, which would leave a stretch without pickups each time.
    return Metres(GamePositionZ()) >= minimum;
}

bool PickupSpawnPoint::IsPositionAcceptableBeforeSpawn() const {
    return IsDistanceToCharacterAcceptableBeforeSpawn() && IsZPositionToGameStartAcceptableBeforeSpawn();
}

// During a flight the spot must lie strictly beyond the target z: with a target of 500, a spot at
// 500 is refused and one at 501 accepted. Outside a flight, or with _ignoreJetpackZ set, z does
// not matter.
bool PickupSpawnPoint::IsZAvailableToJetpackState() const {
    const FlyingState* flight = GameStateMachine::Instance().TryGetCurrentState<FlyingState>();
    if (!flight || _ignoreJetpackZ) return true;
    return GamePositionZ() > static_cast<float>(flight->TargetGamePositionZ());
}

bool PickupSpawnPoint::IsAvailableForSpawning() const {
    if (!IsStateAvailableForSpawning() || !IsAvailableAsTrackObject()) return false;
    if (!_willIgnoreZPositionBeforeSpawn && !IsPositionAcceptableBeforeSpawn()) return false;
    return IsZAvailableToJetpackState();
}

// Tests availability itself, so a call on an unfit spot changes nothing. If the manager, prefab or
// instance is missing there are no visuals, yet the spot still counts as Spawned, can be collected
// and tells its listeners.
void PickupSpawnPoint::SpawnPickup(const PickupData& pickupData, const PickerData* pickerData) {
    if (!IsAvailableForSpawning()) return;
    if (engine::Collider* trigger = _trigger.get()) trigger->SetEnabled(true);
    _spawnPointState = SpawnPointState::Spawned;
    _pickupData = pickupData;
    PickupManager* manager = Manager();
    engine::GameObject* prefab = pickupData._pickupVisualsPrefab.get();
    if (manager && prefab) {
        if (engine::Transform* visuals = manager->Spawn(prefab->transform())) {
            engine::Transform* parent = _pickupParent ? _pickupParent.get() : transform();
            visuals->SetParent(parent, false);
            visuals->SetLocalPosition({0, 0, 0});
            _spawnedPickupVisuals = engine::Ref<engine::Transform>(visuals);
            FillPlaceholderModel(*visuals->gameObject());
        }
    }
    if (TrackObject* track = _trackObject.get()) track->Hack_PropagateActivationStateToChildrenImmediately();
    engine::Transform* visuals = _spawnedPickupVisuals.get();
    // Searched after the model is filled, so that a PickupRotate arriving with the filled content
    // is found too; without visuals the reference becomes null and Update does nothing.
    _pickupRotate = engine::Ref<PickupRotate>(
        visuals ? visuals->gameObject()->GetComponentInChildren<PickupRotate>(true) : nullptr);
    OnPickupSpawned.Invoke(*this, pickerData);
}

void PickupSpawnPoint::Update() {
    PickupRotate* rotate = _pickupRotate.get();
    if (rotate && rotate->WillRotate()) rotate->PhasedRotate(engine::Time::time());
}

void PickupSpawnPoint::MarkAsUnavailable() {
    if (_spawnPointState != SpawnPointState::UnspawnedAndAvailable) {
        SDebug::LogError("New value not acceptable. Don't call method in this situation.");
        return;
    }
    _spawnPointState = SpawnPointState::UnspawnedAndUnavailable;
}

// The state changes before anyone is told, so a nested call from a listener returns at once.
// Listeners run while the visuals and _pickupData are still in place; the despawn afterwards moves
// the state on to Despawned.
void PickupSpawnPoint::TriggerCollisionWithCharacter() {
    if (_spawnPointState == SpawnPointState::SpawnedAndCollected) return;
    _spawnPointState = SpawnPointState::SpawnedAndCollected;
    if (engine::Collider* trigger = _trigger.get()) trigger->SetEnabled(false);
    if (IRunPresentation* presentation = RunPresentation::instance()) presentation->PickedUpPowerUp();
    OnPickupCollected.Invoke(*this);
    DeactivateAndDespawnChild();
}

void PickupSpawnPoint::DeactivateChild() {
    engine::Transform* visuals = _spawnedPickupVisuals.get();
    if (!visuals) return;
    // The thread's list: a spot's own would grow again in every pooled spot.
    NestedScratch<TrackObject*> tracks;
    visuals->gameObject()->GetComponentsInChildren(*tracks, true);
    for (TrackObject* track : *tracks)
        track->Deactivate();
}

// Fires OnPickupDespawned even when there were no visuals, so listeners hear it from resets too.
// The state left here refuses a fill until InitializeAllValues has run.
void PickupSpawnPoint::DespawnChild() {
    if (engine::Transform* visuals = _spawnedPickupVisuals.get()) {
        if (PickupManager* manager = Manager()) manager->Despawn(visuals);
        _spawnedPickupVisuals.reset();
    }
    _pickupRotate.reset();
    _spawnPointState = SpawnPointState::Despawned;
    OnPickupDespawned.Invoke(*this);
}

// Deactivation comes first because it reaches the track objects through the visuals, which
// DespawnChild hands back and forgets.
void PickupSpawnPoint::DeactivateAndDespawnChild() {
    DeactivateChild();
    DespawnChild();
}

// The despawn must come first: it ends in Despawned, which is then turned into available.
// _pickupData is cleared last, so listeners to the despawn can still read it. A forced mode sets
// both z flags to true, even where false was saved; another mode restores the saved flag, undoing
// SetWillIgnoreZPositionBeforeSpawn.
void PickupSpawnPoint::InitializeAllValues() {
    DeactivateAndDespawnChild();
    _spawnPointState = SpawnPointState::UnspawnedAndAvailable;
    _spawnPointMode = _spawnPointModeOriginal;
    _forceSpawnPickupType = _forceSpawnPickupTypeOriginal;
    _spawnPointDifficulty = _spawnPointDifficultyOriginal;
    _spawnPointHeight = _spawnPointHeightOriginal;
    if (_spawnPointModeOriginal == SpawnPointMode::WillForcePickupType) {
        _willIgnoreZPositionBeforeSpawn = true;
        _willIgnoreZPositionBeforeSpawnOriginal = true;
    } else {
        _willIgnoreZPositionBeforeSpawn = _willIgnoreZPositionBeforeSpawnOriginal;
    }
    _pickupData.reset();
}

void PickupSpawnPoint::SetContainingRoute() {
    _containingRoute = engine::Ref<Route>(gameObject()->GetComponentInParent<Route>(true));
}

void PickupSpawnPoint::Register() {
    InitializeAllValues();
    if (PickupManager* manager = Manager()) manager->RegisterPickupSpawnPoint(*this);
}

void PickupSpawnPoint::Deregister() {
    PickupManager* manager = Manager();
    if (!manager) return;
    manager->DeregisterPickupSpawnPoint(*this);
}

// The reset clears an earlier pickup and restores the old settings; the setters then write the new
// mode and type live and saved, so a later reset keeps them. Activation comes last, once they are
// in place.
void PickupSpawnPoint::SetSpawnPointForced(PickupType pickupType, SpawnPointDifficulty, bool,
                                           bool willIgnoreZPositionBeforeSpawn, bool willIgnoreJetpackZ) {
    _ignoreJetpackZ = false;
    InitializeAllValues();
    SetWillIgnoreZPositionBeforeSpawnAndOriginalTo(willIgnoreZPositionBeforeSpawn);
    SetSpawnPointModeAndOriginalTo(SpawnPointMode::WillForcePickupType);
    SetForceSpawnPickupTypeAndOriginalTo(pickupType, willIgnoreJetpackZ);
    if (TrackObject* track = _trackObject.get()) track->Activate();
}

// _ignoreJetpackZ has no saved copy: InitializeAllValues leaves it alone, so it lasts across
// resets.
void PickupSpawnPoint::SetForceSpawnPickupTypeAndOriginalTo(PickupType pickupType, bool ignoreJetpackZ) {
    _forceSpawnPickupType = pickupType;
    _forceSpawnPickupTypeOriginal = pickupType;
    _ignoreJetpackZ = ignoreJetpackZ;
}

void PickupSpawnPoint::SetSpawnPointModeAndOriginalTo(SpawnPointMode mode) {
    _spawnPointMode = mode;
    _spawnPointModeOriginal = mode;
}

void PickupSpawnPoint::SetWillIgnoreZPositionBeforeSpawnAndOriginalTo(bool value) {
    _willIgnoreZPositionBeforeSpawn = value;
    _willIgnoreZPositionBeforeSpawnOriginal = value;
}

void PickupSpawnPoint::SetDifficultyAndHeightAndOriginalTo(SpawnPointDifficulty difficulty, SpawnPointHeight height) {
    _spawnPointDifficulty = _spawnPointDifficultyOriginal = difficulty;
    _spawnPointHeight = _spawnPointHeightOriginal = height;
}
