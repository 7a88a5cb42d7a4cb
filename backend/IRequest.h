#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "backend/HttpHeaders.h"

// The part of an outgoing HTTP request that body builders touch: its body bytes
// (none until set) and its header fields. The backend client implements it.
namespace Tessal::Common::HTTP {

class IRequest {
public:
    virtual ~IRequest() = default;
    virtual const std::optional<std::vector<uint8_t>>& bytes() const = 0;
    virtual void SetBytes(std::vector<uint8_t> value) = 0;
    virtual HttpHeaders& headers() = 0;
};

} // namespace Tessal::Common::HTTP
