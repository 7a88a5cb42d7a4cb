#pragma once
#include "engine/scene/Transform.h"

#include <cstdint>

// One-coordinate setters and offsets of a transform's position and scale, a reset,
// and the depth of a transform below an ancestor.
namespace Tessal::Common::Extensions {

class TransformExtensions {
public:
    // Local position zero, rotation identity, scale one, in that order.
    static void Reset(engine::Transform* t);

    static void SetLocalScaleX(engine::Transform* transform, float scaleX);
    static void SetLocalScaleY(engine::Transform* transform, float scaleY);
    static void SetLocalScaleZ(engine::Transform* transform, float scaleZ);
    static void SetLocalPosX(engine::Transform* transform, float posX);
    static void SetLocalPosY(engine::Transform* transform, float posY);
    static void SetLocalPosZ(engine::Transform* transform, float posZ);
    static void OffsetLocalPosX(engine::Transform* transform, float value);
    static void OffsetLocalPosY(engine::Transform* transform, float value);
    static void OffsetLocalPosZ(engine::Transform* transform, float value);
    // World position.
    static void SetPosX(engine::Transform* transform, float posX);
    static void SetPosY(engine::Transform* transform, float posY);
    static void SetPosZ(engine::Transform* transform, float posZ);

    // Parent steps from t until the parent is relativeTo: 0 for a child of relativeTo;
    // without relativeTo, the steps to the root (0 for a root). relativeTo must be
    // none or an ancestor of t.
    static int32_t GetHierarchyDepth(const engine::Transform* t, const engine::Transform* relativeTo = nullptr);
};

} // namespace Tessal::Common::Extensions
