#pragma once
#include <cstdint>

#include "foundation/HookSlot.h"
#include "progression/records/Characters.h"

// The character purchase and selection manager of the menus, told how a character
// or outfit purchase ended. Installed by the menus (ui/menus); until then nobody
// is told and the purchase itself still happens.
class ICharacterPurchaseScreens {
public:
    virtual ~ICharacterPurchaseScreens() = default;
    virtual void CharacterPurchaseSuccessful(Characters::CharacterId characterId, int32_t outfitIndex) = 0;
    virtual void CharacterPurchaseFailure() = 0;
};

using CharacterPurchaseScreens = HookSlot<ICharacterPurchaseScreens>;
