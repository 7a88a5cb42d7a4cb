#pragma once
#include "foundation/extensions/StringExtensions.h"

#include <stdexcept>
#include <string>
#include <string_view>

// The shared components' exception for an enumeration value a switch does not
// handle (the game code has its own SwitchDefaultException with another message).
namespace VARNOK::Components::Utilities::Exceptions {

class SwitchDefaultException : public std::runtime_error {
public:
    explicit SwitchDefaultException(std::string_view missingValue)
        : std::runtime_error("Add case for '" + std::string(missingValue) + "'.") {}

    // Raises one for the value's text (an enumeration's member name).
    template <class T>
    [[noreturn]] static void Throw(const T& missingValue) {
        std::string text;
        Tessal::Common::Extensions::AppendFormatted(text, missingValue);
        throw SwitchDefaultException(text);
    }
};

} // namespace VARNOK::Components::Utilities::Exceptions
