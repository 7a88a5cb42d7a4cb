#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// The hoverboard power-up. So far it holds the board powers, which the board
// themes and the reward record name; the power-up itself comes with the run.
class Hoverboard {
public:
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
    BOOST_DESCRIBE_NESTED_ENUM(BoardAbility, None, Jumper, Lowrider, HighSpeed, Speed, DoubleJump, Glider, Teleport,
                               Vanity)
};
