#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Tessal::Common::HTTP {

// The class of a status code, from its hundreds digit.
enum class ResponseCategory : int32_t {
    Unknown = 0,
    Informational = 1,
    Successful = 2,
    Redirection = 3,
    ClientError = 4,
    ServerError = 5
};
BOOST_DESCRIBE_ENUM(ResponseCategory, Unknown, Informational, Successful, Redirection, ClientError, ServerError)

// 1xx to 5xx give their category; every other code (below 100, 600 and above,
// negative) is Unknown.
constexpr ResponseCategory CategoryOfStatus(int32_t status) {
    int32_t hundreds = status / 100;
    return hundreds >= 1 && hundreds <= 5 ? static_cast<ResponseCategory>(hundreds) : ResponseCategory::Unknown;
}

} // namespace Tessal::Common::HTTP
