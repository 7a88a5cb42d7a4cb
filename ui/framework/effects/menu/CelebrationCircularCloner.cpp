/*
 * Does all its work once, in Awake: it settles the radius, places the copies at equal angles,
 * makes them its children and finally disposes of the original if asked to. Without a target it
 * stops after the radius.
 */
#include "ui/framework/effects/menu/CelebrationCircularCloner.h"

#include "engine/math/Quaternion.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <numbers>

namespace UI::Effects {

ENGINE_REMAP_REFERENCES(CelebrationCircularCloner, engine::Behaviour)

void CelebrationCircularCloner::Awake() {
    if (engine::Screen::width() > 0 && engine::Screen::height() > 2 * engine::Screen::width())
        _radius = kTallScreenRadius;
    engine::GameObject* target = _targetObject.get();
    if (!target) return;
    engine::Transform* self = transform();
    const engine::Transform* source = target->transform();
    for (int32_t i = 0; i < _copyCount; ++i) {
        // Four copies stand at 0, 90, 180 and 270 degrees; on the Z axis with radius 1.45, copy 1
        // gets the offset (0, 1.45, 0). A count of 0 never reaches this division.
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(_copyCount);
        const float c = _radius * std::cos(angle);
        const float s = _radius * std::sin(angle);
        engine::Vector3 offset = _axis == Axis::Z   ? engine::Vector3(c, s, 0)
                                 : _axis == Axis::Y ? engine::Vector3(c, 0, s)
                                                    : engine::Vector3(0, c, s);
        engine::Quaternion rotation = source->localRotation();
        if (_alignToCloner) rotation = engine::Quaternion::LookRotation(self->up(), self->localPosition() - offset);
        engine::GameObject* copy = engine::Instantiate(target, offset, rotation);
        copy->transform()->SetParent(self, true);
        // Set after the parenting, so the copy ends up with the source's local scale whatever the
        // change of parent did to it.
        copy->transform()->SetLocalScale(source->localScale());
    }
    // Each copy reads the original's rotation and scale, so it may go only after the loop.
    if (_destroyOriginal) {
        engine::Destroy(target);
        _targetObject = {};
    }
}

} // namespace UI::Effects
