#pragma once
// The children a layout arranges, in sibling order.
#include <vector>

namespace engine {
class Transform;
}

namespace engine::ui {

// Every child of `parent`, or only the active ones while `activeOnly`.
std::vector<Transform*> LayoutChildren(const Transform& parent, bool activeOnly);

} // namespace engine::ui
