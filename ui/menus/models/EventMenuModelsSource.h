#pragma once
#include "events/hooks/EventMenuModels.h"

namespace Menus {

// The live events' view of the menu models: the character the scene's model
// controller shows now, none while the menu scene is gone.
class EventMenuModelsSource : public IEventMenuModels {
public:
    std::optional<Characters::CharacterId> currentlyShownModel() const override;
};

} // namespace Menus
