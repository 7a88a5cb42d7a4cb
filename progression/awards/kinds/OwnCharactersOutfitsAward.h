#pragma once
#include "progression/awards/Award.h"
#include "progression/records/Characters.h"

// How many extra outfits the player has unlocked over all characters; the default
// look of a character never counts.
class OwnCharactersOutfitsAward : public Award {
public:
    using Award::Award;

    bool IsGoalAccomplished(const AwardGoal* goal) override;
    int32_t GetProgressForGoal(const AwardGoal* goal) override;
    static int32_t GetNumberOfOwnedCharacterOutfits();
    void OnOutfitUnlocked(Characters::CharacterId, int32_t) { CheckAndUpdateProgress(); }

protected:
    void ActivateCurrentAwardTier() override;
    void DeactivateCurrentAwardTier() override { m_unlocked.Disconnect(); }
    void RecordNewOffsets() override {}

private:
    Connection m_unlocked;
};
