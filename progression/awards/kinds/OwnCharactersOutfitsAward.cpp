/*
 * Walks every catalogue character and its outfit list, counting the unlocked outfits, and does so
 * again after each outfit unlock.
 */
#include "progression/awards/kinds/OwnCharactersOutfitsAward.h"

#include "progression/collection/CharacterManager.h"
#include "progression/records/Outfits.h"

int32_t OwnCharactersOutfitsAward::GetNumberOfOwnedCharacterOutfits() {
    int32_t owned = 0;
    for (Characters::CharacterId id : Characters::characterOrder()) {
        const auto outfits = Outfits::TryGetOutfitsForCharacter(id);
        // A character without a list adds nothing, and the size below needs a list to read.
        if (!outfits) continue;
        // Outfit k (from 1) is the k-th of the list; 0 is the default look.
        const auto count = static_cast<int32_t>(outfits->size());
        // The upper bound is included: a list of 3 asks for indices 1, 2 and 3.
        for (int32_t index = 1; index <= count; ++index)
            owned += CharacterManager::IsOutfitUnlocked(id, index) ? 1 : 0;
    }
    return owned;
}

void OwnCharactersOutfitsAward::ActivateCurrentAwardTier() {
    m_unlocked = CharacterManager::outfitUnlocked.Subscribe(
        [this](Characters::CharacterId id, int32_t index) { OnOutfitUnlocked(id, index); });
    CheckAndUpdateProgress();
}
