#pragma once
#include "backend/services/Error.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Tessal::Common::Backend {

// The failure of a backend operation, with the service's error when there is one.
class TessalBackendException : public std::runtime_error {
public:
    explicit TessalBackendException(const std::string& message) : std::runtime_error(message) {}
    explicit TessalBackendException(const Error& error) : std::runtime_error(error.ToString()), m_error(error) {}

    const std::optional<Error>& backendError() const { return m_error; }
    void SetBackendError(std::optional<Error> error) { m_error = std::move(error); }

private:
    std::optional<Error> m_error;
};

} // namespace Tessal::Common::Backend
