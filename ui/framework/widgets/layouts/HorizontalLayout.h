#pragma once
#include "ui/framework/widgets/layouts/Layout.h"

#include <cstdint>

// A row: centred on the origin (children with IgnoreLayout left out), from x = 0
// rightward (Left) or ending at x = 0 (Right), `padding` apart. With autosize the
// background spans the row (pivot centred horizontally, placed over the children).
// A failed arrangement is logged and leaves the children as far as they got.
namespace UI::Generic::Layout {

enum class HorizontalAlignment : int32_t { Center = 0, Left = 1, Right = 2 };

class HorizontalLayout : public Layout {
public:
    HorizontalAlignment alignment = HorizontalAlignment::Center;

    HorizontalLayout() = default;
    HorizontalLayout(const HorizontalLayout&) = default;

protected:
    void Align_Internal() override;
};

} // namespace UI::Generic::Layout
