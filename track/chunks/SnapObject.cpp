/*
 * Rounds an object's local position to its own grid, one axis at a time, on a direct call or a
 * message.
 */
#include "track/chunks/SnapObject.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace {

float SnapAxis(float c, float spacing, float offset) {
    if (spacing == 0.0f) return c;
    // With spacing 10 and offset 3, a coordinate of 17 gives 1.4, rounds to 1 and lands on 13.
    return engine::Mathf::Round((c - offset) / spacing) * spacing + offset;
}

} // namespace

void SnapObject::Snap() {
    engine::Transform* t = transform();
    const engine::Vector3 p = t->localPosition();
    t->SetLocalPosition(
        {SnapAxis(p.x, spacing.x, offset.x), SnapAxis(p.y, spacing.y, offset.y), SnapAxis(p.z, spacing.z, offset.z)});
}

void SnapObject::Reset() {
    spacing = {10, 10, 10};
    offset = {0, 0, 0};
}

bool SnapObject::OnMessage(std::string_view method, const engine::ui::MessageArgument& argument) {
    (void)argument;
    if (method != "Snap") return false;
    Snap();
    return true;
}
