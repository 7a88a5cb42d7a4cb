/*
 * Moves a screen's parts clear of the display's insets. The shift is added to the current
 * position, so a second call on the same objects would move them again; it belongs once per built
 * screen.
 */
#include "ui/menus/strip/StripSafeArea.h"

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "platform/deviceutility/SafeArea.h"

namespace UI::Screens::StripSafeArea {

void Apply(const engine::Ref<engine::GameObject>& ribbons,
           std::initializer_list<const engine::Ref<engine::GameObject>*> stripParts) {
    if (!Utilities::SafeArea::IsRestricted()) return;
    const float top = static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
    const float bottom = static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
    if (engine::GameObject* r = ribbons.get())
        r->transform()->SetLocalPosition(r->transform()->localPosition() - engine::Vector3{0, top, 0});
    // Empty references are skipped, but the pointers in the list must not be null. With a bottom
    // inset of 30, a part at y -200 moves to -170.
    for (const engine::Ref<engine::GameObject>* ref : stripParts)
        if (engine::GameObject* go = ref->get())
            go->transform()->SetLocalPosition(go->transform()->localPosition() + engine::Vector3{0, bottom, 0});
}

} // namespace UI::Screens::StripSafeArea
