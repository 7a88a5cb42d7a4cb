#pragma once

class PickupManager;

// The coins and pickups of the game scene, made in code where a phone build loads
// them with the scene: the coin manager with its coin template (a spinning coin
// with its glow, in a placeholder filled on first use), and the pickup manager
// with its spot template, one picker and the pickup table (magnet, sneakers,
// multiplier, key, mystery box; the pogo stick only by the track's own spots),
// pickups from 40 m into a game on; and, while the live events switch them on,
// the character-name event's letters and the weekly hunt's tokens with a picker
// each. Create it before the run controller. Main
// thread only.
class PickupScene {
public:
    static PickupManager* Create();
};
