/*
 * Searches, counts and re-parents transforms in a hierarchy. The search and the count recurse
 * through the children, so their stack depth follows that of the hierarchy.
 */
#include "foundation/extensions/TransformUtility.h"

namespace Tessal::Common::Utility {

engine::Transform* TransformUtility::FindChild(engine::Transform* transform, std::string_view pattern,
                                               StringUtility::MatchType matchType, bool ignoreCase) {
    if (StringUtility::Match(transform->gameObject()->name(), pattern, matchType, ignoreCase)) return transform;
    for (int32_t i = 0; i < transform->childCount(); ++i)
        if (engine::Transform* found = FindChild(transform->GetChild(i), pattern, matchType, ignoreCase)) return found;
    return nullptr;
}

// Parenting comes first, so the reset values are written relative to the new parent.
void TransformUtility::AddAndResetChild(engine::Transform* transform, engine::Transform* child) {
    child->SetParent(transform);
    child->SetLocalRotation(engine::Quaternion::identity());
    child->SetLocalPosition(engine::Vector3::zero());
    child->SetLocalScale(engine::Vector3::one());
}

// A leaf gives 0. Two children, one of them with three leaves, give (1 + 3) + (1 + 0) = 5.
int32_t TransformUtility::CountAllChildren(const engine::Transform* parent) {
    int32_t count = 0;
    for (int32_t i = 0; i < parent->childCount(); ++i)
        count += 1 + CountAllChildren(parent->GetChild(i));
    return count;
}

} // namespace Tessal::Common::Utility
