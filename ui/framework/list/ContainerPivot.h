#pragma once
#include <cstdint>

// Where a list view's entry stands in the view after a fill or a glide.
namespace UI::TScrollView {

enum class ContainerPivot : int32_t { Top = 0, Center = 1, Bottom = 2, None = 3 };

} // namespace UI::TScrollView
