#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "presentation/menu/ModelScreen.h"

#include <cstdint>

// Where and how large a model screen's character stands, and where its camera goes.
namespace Menus {

class ModelScreenSetup {
public:
    static constexpr int32_t NOT_SET_INT_VALUE = -1;

    engine::Vector3 localPosition{};
    engine::Vector3 localScale{};
    engine::Vector3 localRotation{}; // Euler degrees
    int32_t localScaleOnAllAxes = NOT_SET_INT_VALUE;
    int32_t modelGoLayer = NOT_SET_INT_VALUE;
    engine::Vector3 cameraLocalPosition{};
    engine::Vector3 cameraLocalScale{};
    engine::Vector3 cameraLocalRotation{};

    // Places the model, moves its whole tree to the camera's layer, and puts the
    // camera at the setup's camera placement.
    void SetupScreen(engine::Transform* modelTransform, engine::Transform* cameraTransform, int32_t cameraLayer) const;
    // localScaleOnAllAxes when set (0 counts as set), else localScale.
    void SetLocalScale(engine::Transform* modelTransform) const;
};

// The fixed placements by model screen; TutorialPopup, Popup, DuelResultPopup and
// CurrencyPackPromotionPopup have none.
class ModelScreenSetups {
public:
    // The shared entry, or none for a screen without one.
    static ModelScreenSetup* GetScreenSetup(ModelScreen screen);
};

} // namespace Menus
