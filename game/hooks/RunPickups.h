#pragma once
#include "game/hooks/HookSlot.h"

namespace engine {
class Collider;
}

// What the run controller, its states and the runner need of the pickups and coins:
// the per-frame step of the pickup rewards controller, clearing the coins, and the
// runner's contacts with pickup spots and coins. The pickup subsystem installs
// itself here (and subscribes its own run handlers); until then there is nothing
// to step, clear or collect.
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
};

using RunPickups = HookSlot<IRunPickups>;
