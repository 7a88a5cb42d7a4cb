#pragma once
#include <cstdint>

#include "progression/records/Characters.h"

// What the outfit lookups need to know of the player's collection: whether a
// character is owned and an outfit unlocked. The character manager sits above the
// save and installs itself here when it starts; until then no character counts as
// owned, so no outfit is next to unlock with tokens.
class OutfitOwnership {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        virtual bool IsCharacterOwned(Characters::CharacterId id) const = 0;
        virtual bool IsOutfitUnlocked(Characters::CharacterId character, int32_t outfitIndex) const = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static bool IsCharacterOwned(Characters::CharacterId id) { return source() && source()->IsCharacterOwned(id); }
    static bool IsOutfitUnlocked(Characters::CharacterId character, int32_t outfitIndex) {
        return source() && source()->IsOutfitUnlocked(character, outfitIndex);
    }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
