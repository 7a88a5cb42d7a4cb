/*
 * Answers the store's questions about menu models by copying a screen's placement into the store's
 * own type and forwarding board choices to the live controller.
 */
#include "ui/menus/models/StoreMenuModelsSource.h"

#include "ui/menus/models/ModelScreenSetup.h"
#include "ui/menus/models/UIModelController.h"

namespace Menus {

std::optional<IStoreMenuModels::ScreenSetup> StoreMenuModelsSource::GetScreenSetup(ModelScreen modelScreen) const {
    const ModelScreenSetup* setup = ModelScreenSetups::GetScreenSetup(modelScreen);
    // No placement gives nullopt, which callers can tell from a zeroed one.
    if (!setup) return std::nullopt;
    return ScreenSetup{setup->localPosition, setup->localRotation, setup->localScaleOnAllAxes};
}

void StoreMenuModelsSource::SelectCurrentlyShownBoard(Info::Boards::BoardId board) {
    if (UIModelController* controller = UIModelController::Instance()) controller->SelectCurrentlyShownBoard(board);
}

} // namespace Menus
