#pragma once
#include <cstdint>

#include "foundation/HookSlot.h"
#include "progression/records/Characters.h"

// What the outfit lookups need to know of the player's collection: whether a
// character is owned and an outfit unlocked. The character manager
// (CharacterManager, progression/collection/) installs itself when it starts; until
// then no character counts as
// owned, so no outfit is next to unlock with tokens.
class IOutfitOwnership {
public:
    virtual ~IOutfitOwnership() = default;
    virtual bool IsCharacterOwned(Characters::CharacterId id) const = 0;
    virtual bool IsOutfitUnlocked(Characters::CharacterId character, int32_t outfitIndex) const = 0;
};

class OutfitOwnership : public HookSlot<IOutfitOwnership> {
public:
    static bool IsCharacterOwned(Characters::CharacterId id) { return Call<&IOutfitOwnership::IsCharacterOwned>(id); }
    static bool IsOutfitUnlocked(Characters::CharacterId character, int32_t outfitIndex) {
        return Call<&IOutfitOwnership::IsOutfitUnlocked>(character, outfitIndex);
    }
};
