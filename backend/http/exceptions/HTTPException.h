#pragma once
#include <exception>
#include <stdexcept>
#include <string>

namespace Tessal::Common::HTTP {

// Any failure of a request. The inner exception, when given, is what caused it.
class HTTPException : public std::runtime_error {
public:
    explicit HTTPException(const std::string& message) : std::runtime_error(message) {}
    HTTPException(const std::string& message, std::exception_ptr innerException)
        : std::runtime_error(message), m_inner(std::move(innerException)) {}
    const std::exception_ptr& innerException() const { return m_inner; }

private:
    std::exception_ptr m_inner;
};

} // namespace Tessal::Common::HTTP
