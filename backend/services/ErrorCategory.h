#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Tessal::Common::Backend {

// The categories of backend errors; their names appear in logs and stored records.
enum class ErrorCategory : int32_t {
    Unknown = 0,
    HTTP = 1,
    TessalAuth = 2,
    CloudSave = 3,
    Notifications = 4,
    OnlineSettings = 5,
    Statistics = 6
};
BOOST_DESCRIBE_ENUM(ErrorCategory, Unknown, HTTP, TessalAuth, CloudSave, Notifications, OnlineSettings, Statistics)

} // namespace Tessal::Common::Backend
