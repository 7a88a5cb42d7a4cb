#pragma once
#include "progression/awards/kinds/OwnedCountAward.h"
#include "progression/records/Characters.h"

// How many of the catalogue's characters the player owns now.
class OwnCharactersAward : public OwnedCountAward {
public:
    using OwnedCountAward::OwnedCountAward;

    static int32_t GetNumberOfOwnedCharacters();
    void OnCharacterUnlocked(Characters::CharacterId, bool) { CheckAndUpdateProgress(); }

protected:
    int32_t OwnedCount() const override { return GetNumberOfOwnedCharacters(); }
    void ActivateCurrentAwardTier() override;
};
