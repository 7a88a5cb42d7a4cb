#pragma once
#include "engine/loop/Event.h"
#include "progression/records/CelebrationReward.h"

#include <memory>

// The one reward a tester composes in the celebration tester, kept for the process,
// and granting it: characters, outfits, boards and themes are unlocked at once (a
// board reward is also queued), everything else is queued with the reward manager
// for the celebration popup to pay. While Globals::DEBUG_USE_CELEBRATION_TESTER is
// set every game over grants it again.
namespace DevTools {

class CelebrationTester {
public:
    using Reward = UI::Screens::RewardManagement::CelebrationReward;

    // The composed reward, empty at first.
    static Reward& current();
    static const std::shared_ptr<Reward>& currentShared();

    static void RewardDebugCelebrationReward();

    // Grants the reward at each game over while the switch is set.
    void ListenToGameOvers();
    void StopListening();

private:
    engine::Connection _gameOver;
};

} // namespace DevTools
