#pragma once
#include "engine/math/Color.h"
#include "ui/framework/colors/GlobalColors.h"

#include <array>

// The second palette: the discount sticker and the weekly hunt's screens. Constant.
class GlobalColorsGenerated {
public:
#define GLOBAL_COLOR(name, value) static constexpr engine::Color32 name = ColorFromRgba(value);
#include "ui/framework/colors/GlobalColorsGenerated.inc"
#undef GLOBAL_COLOR

    // Every colour, in declaration order.
    static const std::array<GlobalColors::NamedColor, 35>& AllColors();
};
