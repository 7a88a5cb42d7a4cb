#pragma once
#include "foundation/extensions/StringExtensions.h"

#include <stdexcept>
#include <string>

// Raised by a switch that meets an enumeration value it has no case for.
namespace VARNOK::Common::Exceptions {

class SwitchDefaultException : public std::runtime_error {
public:
    // The value's text is its name for a described enumeration, else its number.
    template <class T>
    explicit SwitchDefaultException(const T& missingSwitchValue)
        : std::runtime_error("SwitchDefaultException: Add case for '" + TextOf(missingSwitchValue) + "'.") {}

    template <class T>
    [[noreturn]] static void Throw(const T& missingSwitchValue) {
        throw SwitchDefaultException(missingSwitchValue);
    }

private:
    template <class T>
    static std::string TextOf(const T& value) {
        std::string text;
        Tessal::Common::Extensions::AppendFormatted(text, value);
        return text;
    }
};

} // namespace VARNOK::Common::Exceptions
