#pragma once
#include "foundation/HookSlot.h"
#include "progression/records/Characters.h"

#include <optional>

// What a run start needs of the live events: the character of an active character
// day, whose runs get the day's bonus. Installed by the character-day manager
// (events/); until then no character day is on and no run gets its
// bonus.
class IRunCharacterDay {
public:
    virtual ~IRunCharacterDay() = default;
    // The active character-day manager's character, when one is active and set.
    virtual std::optional<Characters::CharacterId> CharacterDayCharacter() const = 0;
};

using RunCharacterDay = HookSlot<IRunCharacterDay>;
