#pragma once

// The small store cell, the row that holds such cells, the section divider and the
// header, as the store screen's template builds them, for the screens and popups
// that look the same way. Each is made under `templates` and returned.
namespace engine {
class GameObject;
}

namespace StoreCellTemplates {

engine::GameObject* SmallCell(engine::GameObject& templates);
engine::GameObject* CellRow(engine::GameObject& templates);
engine::GameObject* SegmentDividerPart(engine::GameObject& templates);
// The store-style header, with `divider` as its embedded divider's template.
engine::GameObject* ShopHeaderPart(engine::GameObject& templates, engine::GameObject* divider);

} // namespace StoreCellTemplates
