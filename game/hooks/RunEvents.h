#pragma once
#include "foundation/HookSlot.h"
#include "progression/records/Characters.h"

#include <optional>

// What a run start needs of the live events and the store promotions: the
// character of an active character day and whether a triple-item promotion gives
// its multiplier. Those subsystems install themselves here; until then no bonus
// starts.
class IRunEvents {
public:
    virtual ~IRunEvents() = default;
    // The active character-day manager's character, when one is active and set.
    virtual std::optional<Characters::CharacterId> CharacterDayCharacter() const = 0;
    virtual bool TripleItemMultiplierActive() const = 0;
};

using RunEvents = HookSlot<IRunEvents>;
