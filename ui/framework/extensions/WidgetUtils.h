#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"

// Placing a 3D menu model over a 2D widget through the menu's own cameras: the
// widget's point seen by the plain 2D camera, taken one unit into the 3D camera's
// view. It waits a frame so that the widget has been laid out first.

namespace UI {

class WidgetUtils {
public:
    // Nothing happens when the tracker or the object is gone by then, or the menu
    // has no such cameras.
    static void PositionModelOnSprite(engine::ui::Widget* tracker, engine::Transform* objectToPosition,
                                      engine::Vector3 positionOffset, engine::Vector3 newRotation,
                                      engine::Vector3 newScale);
};

} // namespace UI
