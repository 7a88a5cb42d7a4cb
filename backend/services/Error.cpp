/*
 * Formats a backend error as one line of text and finds the enumerator for a category name by
 * walking the members described for the enum.
 */
#include "backend/services/Error.h"

#include "foundation/extensions/StringExtensions.h"

#include <boost/mp11/algorithm.hpp>

namespace Tessal::Common::Backend {

std::string Error::ToString() const {
    std::string text = category + " error " + std::to_string(code) + ": " + message;
    if (exception) text += " (" + *exception + ")";
    return text;
}

ErrorCategory Error::GetErrorCategory(std::optional<std::string_view> category) {
    ErrorCategory found = ErrorCategory::Unknown;
    if (!category) return found;
    // A new category must also be listed in BOOST_DESCRIBE_ENUM, or its name yields Unknown here.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<ErrorCategory>>([&](auto member) {
        if (Extensions::StringExtensions::EqualsIgnoreCase(member.name, *category)) found = member.value;
    });
    return found;
}

} // namespace Tessal::Common::Backend
