#pragma once
#include <optional>

#include "engine/math/Vector3.h"
#include "foundation/HookSlot.h"
#include "presentation/menu/ModelScreen.h"
#include "progression/records/Boards.h"

// What the store's timed offers need of the menus' 3D models: the placement a model
// screen gives its model, and showing a board that was just bought. The menus sit
// above the store and install this (ui/menus). While nothing is installed a model
// screen has no setup (callers keep their own defaults) and no board is shown.
class IStoreMenuModels {
public:
    struct ScreenSetup {
        engine::Vector3 localPosition;
        engine::Vector3 localRotation;
        int32_t scale = 1;
    };
    virtual ~IStoreMenuModels() = default;
    virtual std::optional<ScreenSetup> GetScreenSetup(ModelScreen modelScreen) const = 0;
    virtual void SelectCurrentlyShownBoard(Info::Boards::BoardId board) = 0;
};

using StoreMenuModels = HookSlot<IStoreMenuModels>;
