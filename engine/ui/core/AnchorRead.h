#pragma once
// What a widget's anchors were last applied from (engine/ui/core/Widget.h).
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>

namespace engine {
class Transform;
}

namespace engine::ui {
class Widget;

namespace detail {

// What an anchor of `asking` follows of its target, read without measuring where
// that is cheap: a widget (settled first when it is anchored itself) by its pose and
// size, any other object but a panel, an event camera or a root by its pose; those
// three by their measured corners. Equal reads measure the same corners.
struct AnchorTargetRead {
    enum class Kind : uint8_t { Widget, Point, Measured };
    const Transform* target = nullptr;
    Kind kind = Kind::Point;
    const Widget* widget = nullptr;   // Kind::Widget
    uint64_t pose = 0;                // Widget and Point: the target's pose version
    int32_t width = 0, height = 0;    // Widget
    int32_t pivot = 0;                // Widget
    std::array<Vector3, 4> corners{}; // Measured

    bool operator==(const AnchorTargetRead& other) const;
};

// All that applying a widget's anchors reads: the targets in the order its sides
// measure them, its own pose, size and rules, and the anchors themselves. Applying
// them again from an equal read gives what the last applying gave.
struct AnchorRead {
    struct Side {
        const Transform* target = nullptr;
        float relative = 0.0f;
        float absolute = 0.0f;
    };
    std::array<AnchorTargetRead, 4> targets{};
    int32_t targetCount = 0;
    std::array<Side, 4> sides{}; // left, right, bottom, top
    uint64_t pose = 0;
    int32_t width = 0, height = 0;
    int32_t pivot = 0;
    int32_t aspectSource = 0;
    float aspectRatio = 0.0f;

    bool operator==(const AnchorRead& other) const;
};

} // namespace detail
} // namespace engine::ui
