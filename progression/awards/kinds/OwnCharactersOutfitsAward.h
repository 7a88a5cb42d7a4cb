#pragma once
#include "progression/awards/kinds/OwnedCountAward.h"
#include "progression/records/Characters.h"

// How many extra outfits the player has unlocked over all characters; the default
// look of a character never counts.
class OwnCharactersOutfitsAward : public OwnedCountAward {
public:
    using OwnedCountAward::OwnedCountAward;

    static int32_t GetNumberOfOwnedCharacterOutfits();
    void OnOutfitUnlocked(Characters::CharacterId, int32_t) { CheckAndUpdateProgress(); }

protected:
    int32_t OwnedCount() const override { return GetNumberOfOwnedCharacterOutfits(); }
    void ActivateCurrentAwardTier() override;
};
