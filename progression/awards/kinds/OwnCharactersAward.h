#pragma once
#include "progression/awards/Award.h"
#include "progression/records/Characters.h"

// How many of the catalogue's characters the player owns now.
class OwnCharactersAward : public Award {
public:
    using Award::Award;

    bool IsGoalAccomplished(const AwardGoal* goal) override;
    int32_t GetProgressForGoal(const AwardGoal* goal) override;
    static int32_t GetNumberOfOwnedCharacters();
    void OnCharacterUnlocked(Characters::CharacterId, bool) { CheckAndUpdateProgress(); }

protected:
    void ActivateCurrentAwardTier() override;
    void DeactivateCurrentAwardTier() override { m_unlocked.Disconnect(); }
    void RecordNewOffsets() override {}

private:
    Connection m_unlocked;
};
