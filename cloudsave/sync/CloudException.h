#pragma once
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

// The one error type of the cloud item sync engine. Every cloud operation reports
// its own failures with it; callers catch exactly this type, turn its message into
// their results and let every other exception pass.
namespace Tessal::Common::Backend::Cloud {

class CloudException : public std::runtime_error {
public:
    explicit CloudException(const std::string& message) : std::runtime_error(message) {}
    CloudException(const std::string& message, std::exception_ptr innerException)
        : std::runtime_error(message), m_innerException(std::move(innerException)) {}

    // The failure that caused this one; none when the engine found the fault itself.
    const std::exception_ptr& innerException() const { return m_innerException; }

private:
    std::exception_ptr m_innerException;
};

// The message of the CloudException that stopped the step; none when it went through.
// Any other exception passes.
template <class Step>
std::optional<std::string> CloudFailureOf(Step&& step) {
    try {
        step();
    } catch (const CloudException& e) {
        return e.what();
    }
    return std::nullopt;
}

} // namespace Tessal::Common::Backend::Cloud
