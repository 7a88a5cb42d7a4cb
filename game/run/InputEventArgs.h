#pragma once
#include "engine/input/Input.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

// One input of the input stream: its type, when it was made (seconds since the
// scene was loaded) and, for key inputs, the key.
namespace VARNOK::Orvane::Inputs {

enum class InputType : int32_t {
    None = 0,
    SwipeUp = 1,
    SwipeDown = 2,
    SwipeLeft = 3,
    SwipeRight = 4,
    FingerTap = 5,
    FingerDoubleTap = 6,
    KeyDownEnter = 7,
    KeyDownStay = 8,
    KeyDownExit = 9,
};
BOOST_DESCRIBE_ENUM(InputType, None, SwipeUp, SwipeDown, SwipeLeft, SwipeRight, FingerTap, FingerDoubleTap,
                    KeyDownEnter, KeyDownStay, KeyDownExit)

class InputEventArgs {
public:
    InputEventArgs() = default;
    // The time stamp is taken now.
    explicit InputEventArgs(Inputs::InputType inputType, engine::KeyCode keyCode = engine::KeyCode::None);

    Inputs::InputType InputType() const { return _inputType; }
    float TimeStamp() const { return _timeStamp; }
    engine::KeyCode KeyCode() const { return _keyCode; }
    std::string ToString() const;

private:
    Inputs::InputType _inputType = Inputs::InputType::None;
    float _timeStamp = 0;
    engine::KeyCode _keyCode = engine::KeyCode::None;
};

} // namespace VARNOK::Orvane::Inputs
