/*
 * Turns the constants of the colour list into a name table and into button looks. The header
 * expands the same list to make the constants that are paired with their names here, so the two
 * can't drift apart. Both tables are built on the first call and then shared by reference, while a
 * requested scheme is handed out as a copy.
 */
#include "ui/framework/colors/GlobalColors.h"

#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <string>

// A list row named EXIT_COLOR becomes {"EXIT_COLOR", EXIT_COLOR}; its value is dropped here
// because the constant already holds it.
const std::array<GlobalColors::NamedColor, 259>& GlobalColors::AllColors() {
    static const std::array<NamedColor, 259> colors{{
#define GLOBAL_COLOR(name, value) {#name, name},
#include "ui/framework/colors/GlobalColors.inc"
#undef GLOBAL_COLOR
    }};
    return colors;
}

// An empty {} stands for a colour the type doesn't set: Secondary gives the first and last slots
// and leaves the two between them empty.
const std::map<ButtonType, ButtonColorScheme>& GlobalColors::buttonColorData() {
    static const std::map<ButtonType, ButtonColorScheme> schemes{
        {ButtonType::Custom, {}},
        {ButtonType::Primary,
         {PRIMARY_ACTION_COLOR_LIGHT, PRIMARY_ACTION_COLOR_SELECTED, PRIMARY_ACTION_COLOR_UNAVAILABLE,
          PRIMARY_ACTION_COLOR}},
        {ButtonType::Secondary, {SECONDARY_ACTION_COLOR_LIGHT, {}, {}, SECONDARY_ACTION_COLOR}},
        {ButtonType::Tertiary,
         {TERTIARY_ACTION_COLOR_LIGHT, TERTIARY_ACTION_COLOR_SELECTED, TERTIARY_ACTION_COLOR_UNAVAILABLE,
          TERTIARY_ACTION_COLOR}},
        {ButtonType::Facebook, {FACEBOOK_COLOR_LIGHT, {}, {}, FACEBOOK_COLOR}},
        {ButtonType::Footer_back, {FOOTER_BACK_COLOR_LIGHT, {}, {}, FOOTER_BACK_COLOR}},
        {ButtonType::Footer_me, {FOOTER_ME_COLOR_LIGHT, FOOTER_ME_COLOR_SELECTED, {}, FOOTER_ME_COLOR}},
        {ButtonType::Footer_friends,
         {FOOTER_SOCIAL_COLOR_LIGHT, FOOTER_SOCIAL_COLOR_SELECTED, {}, FOOTER_SOCIAL_COLOR}},
        {ButtonType::Footer_shop, {FOOTER_SHOP_COLOR_LIGHT, FOOTER_SHOP_COLOR_SELECTED, {}, FOOTER_SHOP_COLOR}},
        {ButtonType::Seasonal, {SEASONAL_COLOR_FILL_LIGHT, {}, {}, SEASONAL_COLOR_FILL_NORMAL}},
        {ButtonType::SocialGrey, {SOCIAL_GRAY_OVERLAY, {}, {}, SOCIAL_GREY}},
        {ButtonType::Exit, {EXIT_COLOR_LIGHT, {}, {}, EXIT_COLOR}},
    };
    return schemes;
}

ButtonColorScheme GlobalColors::GetButtonColorScheme(ButtonType type, const engine::GameObject* asking) {
    const auto& schemes = buttonColorData();
    if (auto it = schemes.find(type); it != schemes.end()) return it->second;
    // The name is null for a value outside the described enumerators; the log then shows its
    // number.
    const char* described = boost::describe::enum_to_string(type, nullptr);
    const std::string typeName = described ? described : std::to_string(static_cast<int32_t>(type));
    SDebug::LogError("No color scheme for button type: " + typeName + " " + (asking ? asking->name() : std::string()),
                     asking);
    return schemes.at(ButtonType::Custom);
}

// The subtraction is done in int, so a dark channel goes negative and is clamped instead of
// wrapping: 20 gives -10, then 0, while 200 gives 170, about 0.67.
engine::Color GlobalColors::ApplyButtonPressColorOffset(engine::Color32 color) {
    const auto shade = [](uint8_t channel) {
        return static_cast<float>(std::clamp(channel - COLOR_BUTTON_PRESSED_OFFSET, 0, 255)) / 255.0f;
    };
    return {shade(color.r), shade(color.g), shade(color.b), static_cast<float>(color.a) / 255.0f};
}
