/*
 * Centres the unit by measuring its widgets and shifting it left, on a direct call or a
 * "CenterUnit" message.
 */
#include "ui/framework/centering/CenterLabelAndSpriteUnit.h"

#include "engine/math/Bounds.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/WidgetBounds.h"

#include <variant>

namespace UI {

void CenterLabelAndSpriteUnit::CenterUnit(float aditionalOffset) {
    engine::Transform* own = transform();
    own->SetLocalPosition(engine::Vector3::zero());
    const engine::Bounds bounds = engine::ui::WidgetBounds::CalculateRelative(*own, *own);
    // The extent is already half the width: bounds 80 wide give 40, so offset 3 puts the object at
    // -20 + 3 = -17.
    own->SetLocalPosition({-0.5f * bounds.extents().x + aditionalOffset, 0.0f, 0.0f});
}

bool CenterLabelAndSpriteUnit::OnMessage(std::string_view method, const engine::ui::MessageArgument& argument) {
    if (method != "CenterUnit") return false;
    const float* offset = std::get_if<float>(&argument);
    CenterUnit(offset ? *offset : 0.0f);
    return true;
}

} // namespace UI
