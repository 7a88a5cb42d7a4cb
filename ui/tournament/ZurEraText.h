#pragma once
#include "foundation/extensions/StringExtensions.h"
#include "localization/Localized.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace ZurEra::UI {

// A text by key; the empty text where the language has none.
inline std::string Text(std::string_view key) {
    return Localization::Localized(key);
}

// A text by key with its placeholders filled; a translation whose placeholders do not
// fit is shown as it stands.
template <class... A>
std::string TextFormat(std::string_view key, const A&... args) {
    const std::string format = Text(key);
    try {
        return Tessal::Common::Extensions::StringExtensions::Format(format, args...);
    } catch (const std::invalid_argument&) {
        return format;
    }
}

} // namespace ZurEra::UI
