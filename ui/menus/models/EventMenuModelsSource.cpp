/*
 * Asks the current UIModelController on every call which character it shows, and answers none when
 * no controller exists.
 */
#include "ui/menus/models/EventMenuModelsSource.h"

#include "ui/menus/models/UIModelController.h"

namespace Menus {

std::optional<Characters::CharacterId> EventMenuModelsSource::currentlyShownModel() const {
    if (const UIModelController* controller = UIModelController::Instance()) return controller->currentlyShownModel();
    return std::nullopt;
}

} // namespace Menus
