#pragma once
#include <string>

#include "progression/awards/Award.h"

// Exactly the target's coins in one run: tested when the game-over screen shows
// (and once when the tier begins), met only on an exact match. Starting a game or
// returning to the front screen starts the count over. In memory only.
class CollectCoinsSingleRun : public Award {
public:
    using Award::Award;

    bool IsGoalAccomplished(const AwardGoal* goal) override;
    int32_t GetProgressForGoal(const AwardGoal* goal) override;
    void OnCoinsIncreased(int32_t count);
    void OnFrontScreen(const std::string& screenName);
    void ResetProgress();

protected:
    void ActivateCurrentAwardTier() override;
    void DeactivateCurrentAwardTier() override;
    void RecordNewOffsets() override {}

private:
    int32_t _progress = 0;
    int32_t _offset = 0;
    Connection m_coins;
    Connection m_gameStarted;
    Connection m_gameOver;
    Connection m_navigated;
};
