#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/extensions/GameObjectExtensions.h"
#include "foundation/utilities/text/StringUtility.h"

#include <cstdint>
#include <string_view>

// Transform helpers: find a descendant by a name pattern, adopt and reset a child,
// count descendants, look up the parent chain and set layers through a hierarchy.
namespace Tessal::Common::Utility {

class TransformUtility {
public:
    // Depth-first, pre-order: the transform itself is tested first, then each child's
    // subtree in child order. None when nothing matches.
    static engine::Transform* FindChild(engine::Transform* transform, std::string_view pattern,
                                        StringUtility::MatchType matchType = StringUtility::MatchType::Is,
                                        bool ignoreCase = true);
    // Parents the child, then resets its local rotation, position and scale.
    static void AddAndResetChild(engine::Transform* transform, engine::Transform* child);
    // All descendants, not counting parent.
    static int32_t CountAllChildren(const engine::Transform* parent);
    template <class T>
    static T* GetComponentInParents(const engine::Transform* child) {
        return Extensions::GameObjectExtensions::GetComponentInParents<T>(child->gameObject());
    }
    static void SetLayerRecursively(engine::Transform* t, int32_t layer) {
        Extensions::GameObjectExtensions::SetLayerRecursively(t->gameObject(), layer);
    }
};

} // namespace Tessal::Common::Utility
