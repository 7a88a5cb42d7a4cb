/*
 * Stamps an input with the seconds since the level was loaded, read once at construction so that
 * copies keep the original time, and formats its type, time and key as text.
 */
#include "game/run/InputEventArgs.h"

#include "engine/loop/Time.h"
#include "foundation/extensions/StringExtensions.h"

namespace VARNOK::Orvane::Inputs {

using Tessal::Common::Extensions::StringExtensions;

InputEventArgs::InputEventArgs(Inputs::InputType inputType, engine::KeyCode keyCode)
    : _inputType(inputType), _timeStamp(engine::Time::timeSinceLevelLoad()), _keyCode(keyCode) {}

std::string InputEventArgs::ToString() const {
    return StringExtensions::Format("[InputEventArgs: InputType={0}, TimeStamp={1}, KeyCode={2}]", _inputType,
                                    _timeStamp, _keyCode);
}

} // namespace VARNOK::Orvane::Inputs
