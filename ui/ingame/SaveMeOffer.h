#pragma once

// The keys button of the revive offer, until the offer popup lands: the player
// pays the price of SaveMeManager in keys and the revive starts. Without the keys
// nothing happens (the key purchase it would open belongs to the store), nor
// without a revive sequence in the scene. Main thread only.
class SaveMeOffer {
public:
    // True when the keys were spent and the revive started.
    static bool ReviveWithKeys();
};
