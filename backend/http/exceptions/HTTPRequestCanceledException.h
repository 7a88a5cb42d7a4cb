#pragma once
#include <stdexcept>
#include <string>

namespace Tessal::Common::HTTP {

// The request was cancelled or ran out of time. Deliberately not an HTTPException:
// a handler for request failures does not swallow a cancel.
class HTTPRequestCanceledException : public std::runtime_error {
public:
    explicit HTTPRequestCanceledException(const std::string& msg) : std::runtime_error(msg) {}
};

} // namespace Tessal::Common::HTTP
