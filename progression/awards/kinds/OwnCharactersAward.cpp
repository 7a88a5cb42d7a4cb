/*
 * Asks CharacterManager about each character in the catalogue's order and counts the owned ones,
 * again after every unlock.
 */
#include "progression/awards/kinds/OwnCharactersAward.h"

#include "progression/collection/CharacterManager.h"

int32_t OwnCharactersAward::GetNumberOfOwnedCharacters() {
    int32_t owned = 0;
    for (Characters::CharacterId id : Characters::characterOrder())
        owned += CharacterManager::IsCharacterOwned(id) ? 1 : 0;
    return owned;
}

void OwnCharactersAward::ActivateCurrentAwardTier() {
    m_unlocked = CharacterManager::characterUnlocked.Subscribe(
        [this](Characters::CharacterId id, bool withCelebration) { OnCharacterUnlocked(id, withCelebration); });
    // Characters owned before the tier began raise no new event, so this check lets them count at
    // once.
    CheckAndUpdateProgress();
}
