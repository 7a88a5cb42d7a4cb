#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "foundation/HookSlot.h"
#include "game/records/PickupType.h"

// What the flights and the pogostick need of the coins and the pickup spawn points:
// coins spawned at a world position (the jetpack trail, the pogostick rows) and
// spawn points forced to hold a pickup (the landing pickups). The pickup manager's
// hooks (PickupHooks, track/pickups/) install themselves when the manager is
// created; until then no coin and no landing pickup is placed.
class IRunSpawns {
public:
    virtual ~IRunSpawns() = default;

    // A coin from the pool, counted, placed at the world position (under the parent
    // when one is given) and active; its scene object, none when the pool has none.
    virtual engine::GameObject* SpawnCoin(engine::Vector3 worldPosition, engine::Transform* parent) = 0;
    // The coin is among the active coins.
    virtual bool IsCoinSpawned(const engine::GameObject& coin) const = 0;
    // Once per activation: the coin leaves the track and the coin manager's count.
    virtual void DeactivateCoin(engine::GameObject& coin) = 0;

    // A bare pickup spawn point from the pool, at the origin.
    virtual engine::GameObject* SpawnPickupSpawnPoint() = 0;
    // The spawn point is a pooled instance in use.
    virtual bool IsSpawned(const engine::GameObject& spawnPoint) const = 0;
    virtual void Despawn(engine::GameObject& spawnPoint) = 0;
    // Resets the spawn point, forces its pickup type, difficulty and switches, and
    // activates it.
    virtual void SetSpawnPointForced(engine::GameObject& spawnPoint, PickupType pickupType,
                                     SpawnPointDifficulty difficulty, bool willOffsetYPosition,
                                     bool willIgnoreZPositionBeforeSpawn, bool willIgnoreJetpackZ) = 0;
    // Runs the pickers now, whatever their interval.
    virtual void UpdatePickerCollectionForced() = 0;
};

using RunSpawns = HookSlot<IRunSpawns>;
