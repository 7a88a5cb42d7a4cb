#pragma once
#include <string>

#include "progression/awards/kinds/RunCountAward.h"

// Exactly the target's coins in one run: tested when the game-over screen shows
// (and once when the tier begins), met only on an exact match. Starting a game or
// returning to the front screen starts the count over. In memory only.
class CollectCoinsSingleRun : public RunCountAward {
public:
    using RunCountAward::RunCountAward;

    bool IsGoalAccomplished(const AwardGoal* goal) override;
    void OnCoinsIncreased(int32_t count);
    void OnFrontScreen(const std::string& screenName);

protected:
    void ActivateCurrentAwardTier() override;
    void DeactivateCurrentAwardTier() override;

private:
    Connection m_coins;
    Connection m_gameOver;
    Connection m_navigated;
};
