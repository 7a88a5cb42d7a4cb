#pragma once
#include "game/hooks/HookSlot.h"
#include "progression/records/Characters.h"

#include <cstdint>

// What the run needs of the player's collection and inventory (the save facades
// PlayerSave and InventorySave and the in-run consumable sale). The collection
// installs itself here; until then the player owns no hoverboard, plays the first
// character and no sale is offered.
class IRunInventory {
public:
    virtual ~IRunInventory() = default;
    virtual Characters::CharacterId CurrentCharacterId() const = 0;
    virtual int32_t HoverboardCount() const = 0;
    // Offers hoverboards for sale (queues "ConsumablesPopup").
    virtual void SellHoverboard() = 0;
};

using RunInventory = HookSlot<IRunInventory>;
