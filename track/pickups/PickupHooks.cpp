/*
 * Turns the run's calls on colliders and game objects into calls on the spots, coins and managers
 * behind them. Each call looks up its component or manager afresh, and a failed lookup ends in no
 * action, false or null. One object serves both hook interfaces, so Install and Uninstall handle
 * the two together; PickupManager calls them as it initialises and is destroyed.
 */
#include "track/pickups/PickupHooks.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "track/coins/Coin.h"
#include "track/coins/CoinManager.h"
#include "track/pickups/PickupManager.h"
#include "track/pickups/PickupSpawnPoint.h"

namespace {

CoinManager* Coins() {
    return CoinManager::IsInstantiated() ? CoinManager::Instance() : nullptr;
}

// Searches the children too, inactive ones included, so a coin can be found from a parent object
// or while it is switched off.
Coin* CoinOn(const engine::GameObject& go) {
    return go.GetComponentInChildren<Coin>(true);
}

// Looks on the collider's own object only, not on its parents or children.
PickupSpawnPoint* SpotOn(engine::Collider& collider) {
    return collider.gameObject()->GetComponent<PickupSpawnPoint>();
}

} // namespace

void PickupHooks::Install() {
    RunPickups::Install(this);
    RunSpawns::Install(this);
}

void PickupHooks::Uninstall() {
    RunPickups::Remove(this);
    RunSpawns::Remove(this);
}

void PickupHooks::ResetCoins() {
    if (CoinManager* coins = Coins()) coins->ResetCoins();
}

void PickupHooks::TouchPickupSpawnPoint(engine::Collider& collider) {
    PickupSpawnPoint* spot = SpotOn(collider);
    // An ordinary touch leaves the decision to the spot, whereas CollectSpawnedPickup asks only
    // that its state is Spawned.
    if (spot && spot->CanTriggerCollisionWithCharacter()) spot->TriggerCollisionWithCharacter();
}

void PickupHooks::TouchCoin(engine::Collider& collider) {
    if (Coin* coin = collider.gameObject()->GetComponent<Coin>()) coin->Pickup();
}

bool PickupHooks::PullCoin(engine::Collider& collider, float pullSpeed, bool towardSuperSneakers) {
    Coin* coin = collider.gameObject()->GetComponent<Coin>();
    // False tells the caller that the collider is no coin; true means that a pull was requested,
    // not that the coin has arrived.
    if (!coin) return false;
    if (towardSuperSneakers)
        coin->MoveToSuperSneakers(pullSpeed);
    else
        coin->MoveToMagnet(pullSpeed);
    return true;
}

engine::Transform* PickupHooks::SpawnedPickupVisuals(engine::Collider& collider) {
    PickupSpawnPoint* spot = SpotOn(collider);
    // Null for a spot that is still empty or already collected, the same states in which
    // CollectSpawnedPickup does nothing.
    if (!spot || spot->GetSpawnPointState() != SpawnPointState::Spawned) return nullptr;
    return spot->SpawnedPickupIcon();
}

void PickupHooks::CollectSpawnedPickup(engine::Collider& collider) {
    PickupSpawnPoint* spot = SpotOn(collider);
    if (spot && spot->GetSpawnPointState() == SpawnPointState::Spawned) spot->TriggerCollisionWithCharacter();
}

engine::GameObject* PickupHooks::SpawnCoin(engine::Vector3 worldPosition, engine::Transform* parent) {
    CoinManager* coins = Coins();
    Coin* coin = coins ? coins->SpawnCoin(worldPosition, parent) : nullptr;
    return coin ? coin->gameObject() : nullptr;
}

bool PickupHooks::IsCoinSpawned(const engine::GameObject& coin) const {
    const CoinManager* coins = Coins();
    const Coin* found = CoinOn(coin);
    // Without a coin manager no coin counts as spawned.
    return coins && found && coins->IsSpawned(*found);
}

void PickupHooks::DeactivateCoin(engine::GameObject& coin) {
    if (Coin* found = CoinOn(coin)) found->Deactivate(false);
}

engine::GameObject* PickupHooks::SpawnPickupSpawnPoint() {
    return _manager.SpawnPickupSpawnPoint();
}

bool PickupHooks::IsSpawned(const engine::GameObject& spawnPoint) const {
    return _manager.IsSpawned(spawnPoint.transform());
}

void PickupHooks::Despawn(engine::GameObject& spawnPoint) {
    // The manager ignores an object that has no pool instance data.
    _manager.Despawn(spawnPoint.transform());
}

void PickupHooks::SetSpawnPointForced(engine::GameObject& spawnPoint, PickupType pickupType,
                                      SpawnPointDifficulty difficulty, bool willOffsetYPosition,
                                      bool willIgnoreZPositionBeforeSpawn, bool willIgnoreJetpackZ) {
    if (PickupSpawnPoint* spot = spawnPoint.GetComponent<PickupSpawnPoint>())
        spot->SetSpawnPointForced(pickupType, difficulty, willOffsetYPosition, willIgnoreZPositionBeforeSpawn,
                                  willIgnoreJetpackZ);
}

void PickupHooks::UpdatePickerCollectionForced() {
    // Skips the step counter and restarts it. The round covers the registered spots in general, so
    // others that stay available are marked unavailable as well.
    _manager.UpdatePickerCollectionForced();
}
