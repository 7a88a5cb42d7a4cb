#pragma once
#include <cstdint>

#include "progression/records/Characters.h"

// Where the menus put the new, free and gift stickers of characters and their
// outfits, and the number on the characters badge. No state: every answer comes
// from the catalogue, the outfits asset, the character manager and the saves.
// Outfit index k from 1 is a character's k-th outfit. Main thread only.
class CharacterStickerManager {
public:
    using CharacterId = Characters::CharacterId;

    static bool ShouldShowCharacterThemesStickerFlow();
    static bool IsAnyCharacterWithFreeTheme();
    // False for an id without a record.
    static bool IsLimitedCharacter(CharacterId characterId);
    // A free (price 0) outfit not yet unlocked, never for a limited character;
    // whether the character is owned is not asked.
    static bool HasCharacterFreeTheme(CharacterId id);
    // An outfit new in this version that the player has not looked at.
    static bool HasCharacterNewTheme(CharacterId id);
    static bool HasThemeBeenSeenForCharacter(CharacterId id, int32_t index);
    // 0 on a fresh install; otherwise, over the characters on offer, the new ones
    // neither seen nor owned plus their new outfits not seen.
    static int32_t GetNumberOfNewCharactersOrThemes();
    static bool IsThemeUnlockedForCharacter(CharacterId id, int32_t index);
    static bool HasCharacterBeenSeen(CharacterId id);
    static bool IsCharacterUnlocked(CharacterId id);
    static bool IsCharacterUnlocked(CharacterId id, const Characters::Model& model);
};
