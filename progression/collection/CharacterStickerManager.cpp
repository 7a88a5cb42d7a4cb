/*
 * Decides which stickers to show by reading the catalogue, each character's outfit list and the
 * seen and unlocked state, and changes none of it. The free-theme and new-theme checks stop at the
 * first match, while the badge number walks the whole character order and adds up what it finds.
 * Ownership and outfit unlocks are asked of the character manager; seen outfits come straight from
 * the user save.
 */
#include "progression/collection/CharacterStickerManager.h"

#include "progression/collection/CharacterManager.h"
#include "progression/records/Outfits.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/UserSave.h"

bool CharacterStickerManager::ShouldShowCharacterThemesStickerFlow() {
    return OnboardingSave::ShouldShowStickersForCharacterThemes();
}

bool CharacterStickerManager::IsAnyCharacterWithFreeTheme() {
    for (CharacterId id : Characters::characterOrder())
        if (HasCharacterFreeTheme(id)) return true;
    return false;
}

bool CharacterStickerManager::IsLimitedCharacter(CharacterId characterId) {
    const auto& data = Characters::characterData();
    auto found = data.find(characterId);
    return found != data.end() && found->second.hasOnlineSettings;
}

bool CharacterStickerManager::HasCharacterFreeTheme(CharacterId id) {
    auto outfits = Outfits::TryGetOutfitsForCharacter(id);
    if (!outfits) return false;
    for (size_t i = 0; i < outfits->size(); ++i) {
        // Outfit index 0 is the default look, which the list leaves out, so position 0 is index 1
        // and position 2 is index 3.
        const auto index = static_cast<int32_t>(i) + 1;
        if ((*outfits)[i].price == 0 && !CharacterManager::IsOutfitUnlocked(id, index) && !IsLimitedCharacter(id))
            return true;
    }
    return false;
}

bool CharacterStickerManager::HasCharacterNewTheme(CharacterId id) {
    auto outfits = Outfits::TryGetOutfitsForCharacter(id);
    if (!outfits) return false;
    for (size_t i = 0; i < outfits->size(); ++i)
        if ((*outfits)[i].isNewInThisUpdate && !HasThemeBeenSeenForCharacter(id, static_cast<int32_t>(i) + 1))
            return true;
    return false;
}

bool CharacterStickerManager::HasThemeBeenSeenForCharacter(CharacterId id, int32_t index) {
    return UserSave::IsCharacterOutfitSeen(id, index);
}

int32_t CharacterStickerManager::GetNumberOfNewCharactersOrThemes() {
    if (UserSave::isFreshInstall()) return 0;
    int32_t count = 0;
    for (CharacterId id : Characters::characterOrder()) {
        // Skips the character's new outfits too, not just the character.
        if (!CharacterManager::IsCharacterAvailable(id)) continue;
        // at() throws for an id without a record, so an id in the order that passes the check
        // above needs one in the catalogue.
        const Characters::Model& model = Characters::characterData().at(id);
        if (model.isNewInThisUpdate && !CharacterManager::HasCharacterBeenSeen(id) &&
            !CharacterManager::IsCharacterOwned(id, model))
            ++count;
        auto outfits = Outfits::TryGetOutfitsForCharacter(id);
        if (!outfits) continue;
        // Counted apart from the character: a new one, neither seen nor owned, with two new unseen
        // outfits adds 3. Whether an outfit is unlocked plays no part.
        for (size_t i = 0; i < outfits->size(); ++i)
            if ((*outfits)[i].isNewInThisUpdate && !HasThemeBeenSeenForCharacter(id, static_cast<int32_t>(i) + 1))
                ++count;
    }
    return count;
}

bool CharacterStickerManager::IsThemeUnlockedForCharacter(CharacterId id, int32_t index) {
    return CharacterManager::IsOutfitUnlocked(id, index);
}

bool CharacterStickerManager::HasCharacterBeenSeen(CharacterId id) {
    return CharacterManager::HasCharacterBeenSeen(id);
}

bool CharacterStickerManager::IsCharacterUnlocked(CharacterId id) {
    return CharacterManager::IsCharacterOwned(id);
}

bool CharacterStickerManager::IsCharacterUnlocked(CharacterId id, const Characters::Model& model) {
    return CharacterManager::IsCharacterOwned(id, model);
}
