#pragma once
#include "engine/math/Color.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>

// The kinds of buttons that share one look, and the colours of that look: the
// overlay's light colour, the fill of the selected and of the not-available look,
// and the fill of the normal look. An absent colour leaves what the template has.
enum class ButtonType : int32_t {
    Custom = 0,
    Primary = 1,
    Secondary = 2,
    Tertiary = 3,
    Facebook = 4,
    Footer_back = 8,
    Footer_me = 9,
    Footer_friends = 10,
    Footer_shop = 11,
    Seasonal = 12,
    SocialGrey = 13,
    Exit = 17,
};
BOOST_DESCRIBE_ENUM(ButtonType, Custom, Primary, Secondary, Tertiary, Facebook, Footer_back, Footer_me, Footer_friends,
                    Footer_shop, Seasonal, SocialGrey, Exit)

struct ButtonColorScheme {
    std::optional<engine::Color32> light;
    std::optional<engine::Color32> selected;
    std::optional<engine::Color32> unavailable;
    std::optional<engine::Color32> original;
};
