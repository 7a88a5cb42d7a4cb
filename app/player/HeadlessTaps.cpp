/*
 * Turns controls into screen points, and screen points into injected touches. The lookups by name,
 * collider or popup each find their own candidates and pass them to TappableAt, which has the last
 * word on whether a tap would land. A point it returns is what Press takes. The press itself lives
 * in the caller's optional, so nothing here remembers a touch between calls.
 */
#include "app/player/HeadlessTaps.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/query/Query.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"

namespace HeadlessTaps {

void Touch(engine::TouchPhase phase, engine::Vector2 position) {
    engine::Touch touch;
    touch.phase = phase;
    touch.position = position;
    engine::Input::InjectTouch(touch);
}

void Press(std::optional<engine::Vector2>& pressed, engine::Vector2 at) {
    Touch(engine::TouchPhase::Began, at);
    pressed = at;
}

void LetGo(std::optional<engine::Vector2>& pressed) {
    // The touch ends exactly where it began, so the pair has no movement in it.
    if (pressed) Touch(engine::TouchPhase::Ended, *pressed);
    pressed.reset();
}

std::optional<engine::Vector2> TappableAt(const engine::GameObject& object) {
    if (!object.activeInHierarchy()) return std::nullopt;
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(object);
    // Compared by address: a hit on a parent or child of the object counts as a miss.
    if (engine::ui::Query::HitTest(centre.x, centre.y).object != &object) return std::nullopt;
    return centre;
}

std::optional<engine::Vector2> ReachableNamed(std::string_view name, const engine::Transform* under) {
    // A covered or inactive match does not end the search; the next object of that name is tried.
    for (engine::GameObject* object : engine::ui::Query::FindByName(name)) {
        if (under && !object->transform()->IsChildOf(under)) continue;
        if (std::optional<engine::Vector2> centre = TappableAt(*object)) return centre;
    }
    return std::nullopt;
}

std::optional<engine::Vector2> Reachable(const engine::ui::BoxCollider* control) {
    if (!control || !control->enabled()) return std::nullopt;
    return TappableAt(*control->gameObject());
}

std::optional<engine::Vector2> ReachableOpener(std::string_view popup, const engine::Transform& under) {
    for (const UIButtonChangeScreen* button : engine::ui::Query::FindByComponent<UIButtonChangeScreen>()) {
        if (!button->enabled() || button->GetScreenOrPopupName() != popup || !button->transform()->IsChildOf(&under))
            continue;
        if (std::optional<engine::Vector2> centre = TappableAt(*button->gameObject())) return centre;
    }
    return std::nullopt;
}

} // namespace HeadlessTaps
