#pragma once
#include "store/hooks/StoreMenuModels.h"

namespace Menus {

// The store's view of the menu models: the placements of ModelScreenSetups and the
// scene's model controller, which may come and go with the menu scene.
class StoreMenuModelsSource : public IStoreMenuModels {
public:
    std::optional<ScreenSetup> GetScreenSetup(ModelScreen modelScreen) const override;
    // Nothing happens while no model controller exists.
    void SelectCurrentlyShownBoard(Info::Boards::BoardId board) override;
};

} // namespace Menus
