#pragma once
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"
#include "track/pickups/PickupData.h"

#include <optional>
#include <vector>

class PickerData;
class PickupRotate;
class Route;
class TrackObject;

// An authored spot in a chunk where a pickup may appear; a track object that
// follows its chunk. Each activation gives it one chance: the first picker round
// in which it qualifies fills it or marks it unavailable. A forced spot takes its
// forced type without a roll. Main thread only.
class PickupSpawnPoint : public engine::Behaviour {
public:
    Event<PickupSpawnPoint&> OnRegistered;
    Event<PickupSpawnPoint&> OnDeregistered;
    Event<PickupSpawnPoint&> OnPickupDespawned;
    Event<PickupSpawnPoint&> OnPickupCollected;
    Event<PickupSpawnPoint&, const PickerData*> OnPickupSpawned;

    PickupSpawnPoint() = default;
    // An engine copy keeps the authored values.
    PickupSpawnPoint(const PickupSpawnPoint& other);

    SpawnPointMode GetSpawnPointMode() const { return _spawnPointMode; }
    PickupType ForceSpawnPickupType() const { return _forceSpawnPickupType; }
    SpawnPointState GetSpawnPointState() const { return _spawnPointState; }
    bool WillIgnoreZPositionBeforeSpawn() const { return _willIgnoreZPositionBeforeSpawn; }
    void SetWillIgnoreZPositionBeforeSpawn(bool value) { _willIgnoreZPositionBeforeSpawn = value; }
    SpawnPointDifficulty GetSpawnPointDifficulty() const { return _spawnPointDifficulty; }
    SpawnPointHeight GetSpawnPointHeight() const { return _spawnPointHeight; }
    Route* ContainingRoute() const;
    // The data it was filled with.
    const std::optional<PickupData>& GetPickupData() const { return _pickupData; }
    engine::Transform* SpawnedPickupIcon() const;
    bool CanTriggerCollisionWithCharacter() const { return _spawnPointState == SpawnPointState::Spawned; }
    bool IsAvailableAsTrackObject() const;
    // Game z of the spot.
    float GamePositionZ() const;

    bool IsStateAvailableForSpawning() const { return _spawnPointState == SpawnPointState::UnspawnedAndAvailable; }
    bool IsDistanceToCharacterAcceptableBeforeSpawn() const;
    bool IsZPositionToGameStartAcceptableBeforeSpawn() const;
    bool IsPositionAcceptableBeforeSpawn() const;
    bool IsZAvailableToJetpackState() const;
    bool IsAvailableForSpawning() const;

    void SpawnPickup(const PickupData& pickupData, const PickerData* pickerData);
    void MarkAsUnavailable();
    void TriggerCollisionWithCharacter();
    void SetSpawnPointForced(PickupType pickupType, SpawnPointDifficulty spawnPointDifficulty, bool willOffsetYPosition,
                             bool willIgnoreZPositionBeforeSpawn, bool willIgnoreJetpackZ);
    // Authoring setters: the value and its saved copy together.
    void SetForceSpawnPickupTypeAndOriginalTo(PickupType pickupType, bool ignoreJetpackZ);
    void SetSpawnPointModeAndOriginalTo(SpawnPointMode mode);
    void SetWillIgnoreZPositionBeforeSpawnAndOriginalTo(bool value);
    void SetDifficultyAndHeightAndOriginalTo(SpawnPointDifficulty difficulty, SpawnPointHeight height);

    void Register();
    void Deregister();
    void SetContainingRoute();
    void InitializeAllValues();
    void DeactivateChild();
    void DespawnChild();
    void DeactivateAndDespawnChild();

    void Awake() override;
    // Turns the spawned pickup while its spin is on.
    void Update() override;

    // The visuals go under it at local zero; the spot itself without one.
    engine::Ref<engine::Transform> _pickupParent;
    bool _ignoreJetpackZ = false;

protected:
    ENGINE_REFERENCES(PickupSpawnPoint, _pickupParent);

private:
    SpawnPointMode _spawnPointMode = SpawnPointMode::Normal;
    PickupType _forceSpawnPickupType = PickupType::PogoStick;
    SpawnPointDifficulty _spawnPointDifficulty = SpawnPointDifficulty::Easy;
    SpawnPointHeight _spawnPointHeight = SpawnPointHeight::OnGround;
    std::optional<PickupData> _pickupData;
    bool _willIgnoreZPositionBeforeSpawn = false;
    SpawnPointMode _spawnPointModeOriginal = SpawnPointMode::Normal;
    bool _willIgnoreZPositionBeforeSpawnOriginal = false;
    PickupType _forceSpawnPickupTypeOriginal = PickupType::PogoStick;
    SpawnPointState _spawnPointState = SpawnPointState::UnspawnedAndAvailable;
    SpawnPointDifficulty _spawnPointDifficultyOriginal = SpawnPointDifficulty::Easy;
    SpawnPointHeight _spawnPointHeightOriginal = SpawnPointHeight::OnGround;
    engine::Ref<engine::Transform> _spawnedPickupVisuals;
    engine::Ref<PickupRotate> _pickupRotate;
    engine::Ref<engine::Collider> _trigger;
    engine::Ref<TrackObject> _trackObject;
    engine::Ref<Route> _containingRoute;
    bool _created = false;
    Connection m_activate;
    Connection m_deactivate;
};
