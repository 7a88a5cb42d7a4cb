#pragma once
#include "backend/http/protocol/Headers.h"
#include "backend/http/protocol/ResponseCategory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tessal::Common::HTTP {

// A received response: status, reason phrase, body (none when there was none) and
// headers.
class IResponse {
public:
    virtual ~IResponse() = default;
    virtual int32_t status() const = 0;
    virtual const std::string& message() const = 0;
    virtual const std::optional<std::vector<uint8_t>>& bytes() const = 0;
    virtual const Headers& headers() const = 0;
    virtual ResponseCategory category() const = 0;
};

} // namespace Tessal::Common::HTTP
