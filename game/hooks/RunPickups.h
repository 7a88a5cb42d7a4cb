#pragma once
#include "engine/Forward.h"
#include "foundation/HookSlot.h"

// What the run controller, its states and the runner need of the pickups and coins:
// the per-frame step of the pickup rewards controller, clearing the coins, and the
// runner's contacts with pickup spots and coins. The pickup manager's hooks
// (PickupHooks, track/pickups/) install themselves when the manager is created (and
// subscribe its own run handlers); until then there is nothing to step, clear or
// collect.
class IRunPickups {
public:
    virtual ~IRunPickups() = default;
    virtual void Update() = 0;
    // Deactivates every active coin.
    virtual void ResetCoins() = 0;
    // A contact on the Pickup layer: the spot collects when it can.
    virtual void TouchPickupSpawnPoint(engine::Collider& collider) = 0;
    // Any contact: a coin on the collider's object is picked up.
    virtual void TouchCoin(engine::Collider& collider) = 0;
    // The magnets' catch: a coin on the collider's object starts its pull toward the
    // runner (the magnet mesh, or the sneaker mesh for the long magnet); false when
    // the collider carries no coin.
    virtual bool PullCoin(engine::Collider& collider, float pullSpeed, bool towardSuperSneakers) = 0;
    // The visuals of the pickup spot on the collider while its pickup is spawned;
    // none otherwise.
    virtual engine::Transform* SpawnedPickupVisuals(engine::Collider& collider) = 0;
    // Collects the spot on the collider, only while its pickup is still spawned.
    virtual void CollectSpawnedPickup(engine::Collider& collider) = 0;
};

using RunPickups = HookSlot<IRunPickups>;
