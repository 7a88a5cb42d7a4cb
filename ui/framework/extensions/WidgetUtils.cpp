/*
 * Places a 3D object over a 2D widget one frame after the call. The widget's world position
 * becomes a screen point through one camera, and that point becomes a world position through the
 * other. The offset, rotation and scale are then applied in the object's local space.
 */
#include "ui/framework/extensions/WidgetUtils.h"

#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "foundation/scheduling/timers/Timer.h"
#include "ui/framework/controller/UIScreenController.h"

namespace UI {

void WidgetUtils::PositionModelOnSprite(engine::ui::Widget* tracker, engine::Transform* objectToPosition,
                                        engine::Vector3 positionOffset, engine::Vector3 newRotation,
                                        engine::Vector3 newScale) {
    // The raw pointers may dangle by the next frame, so the callback holds references and resolves
    // them when it runs.
    engine::Ref<engine::ui::Widget> widget(tracker);
    engine::Ref<engine::Transform> object(objectToPosition);
    Tessal::Common::Timer::Timer::ExecuteNextFrame([widget, object, positionOffset, newRotation, newScale] {
        const engine::ui::Widget* w = widget.get();
        engine::Transform* t = object.get();
        // Destroyed this frame counts as gone.
        if (!w || !t || !engine::IsAlive(w->gameObject()) || !engine::IsAlive(t->gameObject())) return;
        const UIScreenController* controller = UIScreenController::Instance();
        const engine::Camera* flat = controller ? controller->Camera2DNormal.get() : nullptr;
        const engine::Camera* deep = controller ? controller->Camera3D.get() : nullptr;
        if (!flat || !deep) return;
        // Just x and y carry over: the depth seen by the 2D camera means nothing to the 3D one.
        const engine::Vector3 s = flat->WorldToScreenPoint(w->transform()->position());
        t->SetPosition(deep->ScreenToWorldPoint({s.x, s.y, 1.0f}));
        // Added after the world placement, which would overwrite it, and so measured in the
        // parent's units.
        t->SetLocalPosition(t->localPosition() + positionOffset);
        t->SetLocalRotation(engine::Quaternion::Euler(newRotation));
        t->SetLocalScale(newScale);
    });
}

} // namespace UI
