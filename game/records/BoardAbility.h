#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// The hoverboard powers, which the board themes and the reward record name and the
// saves store by number. The hoverboard power-up names them as Hoverboard::BoardAbility.
enum class BoardAbility : int32_t {
    None = 0,
    Jumper = 1,
    Lowrider = 2,
    HighSpeed = 3,
    Speed = 4,
    DoubleJump = 5,
    Glider = 6,
    Teleport = 7,
    Vanity = 8,
};
BOOST_DESCRIBE_ENUM(BoardAbility, None, Jumper, Lowrider, HighSpeed, Speed, DoubleJump, Glider, Teleport, Vanity)
