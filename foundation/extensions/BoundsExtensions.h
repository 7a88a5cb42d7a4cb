#pragma once
#include "engine/math/Bounds.h"

#include <cstdint>

// Width and height of an axis-aligned box, read as whole numbers and set in place.
namespace Tessal::Common::Extensions {

class BoundsExtensions {
public:
    // 2 x extents.x truncated toward zero.
    static int32_t GetWidth(const engine::Bounds& bound) { return 2 * static_cast<int32_t>(bound.extents().x); }
    static int32_t GetHeight(const engine::Bounds& bound) { return 2 * static_cast<int32_t>(bound.extents().y); }
    static void SetWidth(engine::Bounds& bound, float width) {
        engine::Vector3 extents = bound.extents();
        extents.x = width / 2;
        bound.SetExtents(extents);
    }
    static void SetHeight(engine::Bounds& bound, float height) {
        engine::Vector3 extents = bound.extents();
        extents.y = height / 2;
        bound.SetExtents(extents);
    }
};

} // namespace Tessal::Common::Extensions
