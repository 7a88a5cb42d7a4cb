#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"

#include <vector>

// The game-over tab's badge of the owned double coins: shown while the upgrade is
// owned, its star showing after a second and playing its animations every 5 s. The
// star runs on the shared runner, which outlives a disabled screen, so the owner stops
// it as it hides, changes tabs or goes. The badge's objects are the game-over screen's
// template values. Owned and called by the game-over screen. Main thread only.

class GameOverDoubleCoinsBadge {
public:
    struct Looks {
        const engine::Ref<engine::GameObject>& badge;
        const engine::Ref<engine::GameObject>& star;
        const std::vector<engine::Ref<engine::Animation>>& starElements;
    };

    explicit GameOverDoubleCoinsBadge(Looks looks) : _looks(looks) {}
    GameOverDoubleCoinsBadge(const GameOverDoubleCoinsBadge&) = delete;
    GameOverDoubleCoinsBadge& operator=(const GameOverDoubleCoinsBadge&) = delete;

    // Shows the badge while owned and starts its star anew.
    void Update();
    // Stops the star (owned upgrade only) and hides it.
    void StopStar();
    // Stops the star's routine whatever is owned.
    void StopRoutine();
    bool starRunning() const;

private:
    Looks _looks;
    engine::RoutineHandle _starRoutine;
};
