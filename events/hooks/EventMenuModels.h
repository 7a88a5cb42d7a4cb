#pragma once
#include <optional>

#include "foundation/HookSlot.h"
#include "progression/records/Characters.h"

// What the live events ask of the menu's 3D model preview: the character it shows
// now. Installed by the menus (ui/menus); until then no character is in view.
class IEventMenuModels {
public:
    virtual ~IEventMenuModels() = default;
    virtual std::optional<Characters::CharacterId> currentlyShownModel() const = 0;
};

class EventMenuModels : public HookSlot<IEventMenuModels> {
public:
    static std::optional<Characters::CharacterId> currentlyShownModel() {
        return Call<&IEventMenuModels::currentlyShownModel>();
    }
};
