#pragma once
#include "game/hooks/RunPickups.h"
#include "game/hooks/RunSpawns.h"
#include "track/pickups/PickupManagerController.h"

class PickupManager;

// The pickup manager and the coin manager as the run reaches them: the rewards
// controller's step, the runner's and the magnets' contacts, and the coins and
// forced spots the flights place. Installed by the pickup manager while it lives.
class PickupHooks : public IRunPickups, public IRunSpawns {
public:
    explicit PickupHooks(PickupManager& manager) : _manager(manager), _controller(manager) {}
    void Install();
    void Uninstall();
    PickupManagerController& Controller() { return _controller; }

    // ---- IRunPickups
    void Update() override { _controller.Update(); }
    void ResetCoins() override;
    void TouchPickupSpawnPoint(engine::Collider& collider) override;
    void TouchCoin(engine::Collider& collider) override;
    bool PullCoin(engine::Collider& collider, float pullSpeed, bool towardSuperSneakers) override;
    engine::Transform* SpawnedPickupVisuals(engine::Collider& collider) override;
    void CollectSpawnedPickup(engine::Collider& collider) override;

    // ---- IRunSpawns
    engine::GameObject* SpawnCoin(engine::Vector3 worldPosition, engine::Transform* parent) override;
    bool IsCoinSpawned(const engine::GameObject& coin) const override;
    void DeactivateCoin(engine::GameObject& coin) override;
    engine::GameObject* SpawnPickupSpawnPoint() override;
    bool IsSpawned(const engine::GameObject& spawnPoint) const override;
    void Despawn(engine::GameObject& spawnPoint) override;
    void SetSpawnPointForced(engine::GameObject& spawnPoint, PickupType pickupType, SpawnPointDifficulty difficulty,
                             bool willOffsetYPosition, bool willIgnoreZPositionBeforeSpawn,
                             bool willIgnoreJetpackZ) override;
    void UpdatePickerCollectionForced() override;

private:
    PickupManager& _manager;
    PickupManagerController _controller;
};
