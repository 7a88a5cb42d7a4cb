#pragma once
#include <cstdint>
#include <string>

#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "engine/ui/input/ClickEvent.h"

// The small store cell, the row that holds such cells, the section divider and the
// header, as the store screen's template builds them, for the screens and popups
// that look the same way. Each is made under `templates` and returned. Also the
// store templates' plain button.

namespace StoreCellTemplates {

engine::GameObject* SmallCell(engine::GameObject& templates);
engine::GameObject* CellRow(engine::GameObject& templates);
engine::GameObject* SegmentDividerPart(engine::GameObject& templates);
// The store-style header, with `divider` as its embedded divider's template.
engine::GameObject* ShopHeaderPart(engine::GameObject& templates, engine::GameObject* divider);
// A sprite under `parent` with a touch area fitted to it whose click calls the action
// on the target.
engine::ui::Sprite* Button(engine::GameObject& parent, std::string name, int32_t width, int32_t height, int32_t depth,
                           engine::Vector3 position, engine::Component& target, engine::ui::ClickEvent::Method action,
                           std::string actionName);

} // namespace StoreCellTemplates
