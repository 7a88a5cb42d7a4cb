#pragma once
#include "ui/framework/widgets/layouts/Layout.h"

#include <cstdint>

// A column: centred on the origin, from y = 0 downward (Down) or with the last
// child's bottom at y = 0 (Up), `padding` apart. With autosize the background takes
// the column's height (and is placed over the children unless centred).
namespace UI::Generic::Layout {

enum class VerticalAlignment : int32_t { Center = 0, Up = 1, Down = 2 };

class VerticalLayout : public Layout {
public:
    VerticalAlignment alignment = VerticalAlignment::Center;

    VerticalLayout() = default;
    VerticalLayout(const VerticalLayout&) = default;

protected:
    void Align_Internal() override;
};

} // namespace UI::Generic::Layout
