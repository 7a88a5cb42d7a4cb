#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "backend/HttpHeaders.h"

// The part of a received HTTP response that body readers use: the body bytes (none
// when there was no body) and the header fields. The backend client implements it.
namespace Tessal::Common::HTTP {

class IResponse {
public:
    virtual ~IResponse() = default;
    virtual const std::optional<std::vector<uint8_t>>& bytes() const = 0;
    virtual const HttpHeaders& headers() const = 0;
};

} // namespace Tessal::Common::HTTP
