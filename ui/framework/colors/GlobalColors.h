#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "ui/framework/buttons/ButtonColorScheme.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

// The main palette of named interface colours that menus, popups, the in-run boost
// buttons and the hoverboard theme data take their colours from by name, the colour
// schemes of the button looks built from them, and the pressed shade of a colour.
// Constant from the start; the button schemes are built on first use.

// A colour written as RRGGBBAA.
constexpr engine::Color32 ColorFromRgba(uint32_t rrggbbaa) {
    return {static_cast<uint8_t>(rrggbbaa >> 24), static_cast<uint8_t>(rrggbbaa >> 16),
            static_cast<uint8_t>(rrggbbaa >> 8), static_cast<uint8_t>(rrggbbaa)};
}

class GlobalColors {
public:
    // What a pressed button takes off red, green and blue (0..255).
    static constexpr int32_t COLOR_BUTTON_PRESSED_OFFSET = 30;

#define GLOBAL_COLOR(name, value) static constexpr engine::Color32 name = ColorFromRgba(value);
#include "ui/framework/colors/GlobalColors.inc"
#undef GLOBAL_COLOR

    struct NamedColor {
        std::string_view name;
        engine::Color32 color;
    };
    // Every named colour, in declaration order.
    static const std::array<NamedColor, 259>& AllColors();

    static const std::map<ButtonType, ButtonColorScheme>& buttonColorData();
    // The scheme of the type; for a type without one an error naming the type and the
    // asking button, and the scheme without colours.
    static ButtonColorScheme GetButtonColorScheme(ButtonType type, const engine::GameObject* asking);

    // Red, green and blue lowered by the offset, not below 0; alpha kept.
    static engine::Color ApplyButtonPressColorOffset(engine::Color32 color);
};
