/*
 * Walks the parent's direct children by index and keeps their order; with the filter on, a child's
 * own active flag decides, not its ancestors' state.
 */
#include "engine/ui/controls/LayoutChildren.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::ui {

std::vector<Transform*> LayoutChildren(const Transform& parent, bool activeOnly) {
    std::vector<Transform*> children;
    for (int32_t i = 0; i < parent.childCount(); ++i) {
        Transform* child = parent.GetChild(i);
        if (!activeOnly || child->gameObject()->activeSelf()) children.push_back(child);
    }
    return children;
}

} // namespace engine::ui
