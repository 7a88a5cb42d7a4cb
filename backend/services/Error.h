#pragma once
#include "backend/services/ErrorCategory.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Tessal::Common::Backend {

// A backend service's error as it sends it: a category name (any letter case), a
// code within the category, a description and optional details.
struct Error {
    std::string category;
    int32_t code = 0;
    std::string message;
    std::optional<std::string> exception;
    std::optional<std::map<std::string, std::string>> info;

    // "CloudSave error 3: Conflict", with " (exception)" when there is one.
    std::string ToString() const;
    ErrorCategory GetErrorCategory() const { return GetErrorCategory(category); }
    // The member named by the text, ignoring case; Unknown for anything else.
    static ErrorCategory GetErrorCategory(std::optional<std::string_view> category);

    friend bool operator==(const Error&, const Error&) = default;
};
BOOST_DESCRIBE_STRUCT(Error, (), (category, code, message, exception, info))

} // namespace Tessal::Common::Backend
