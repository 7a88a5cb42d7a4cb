#pragma once
#include <stdexcept>
#include <string>

// Raised by code that finds an override it cannot accept; nothing raises it yet.
namespace VARNOK::Components::Utilities {

class InvalidOverrideException : public std::runtime_error {
public:
    InvalidOverrideException() : std::runtime_error("") {}
    explicit InvalidOverrideException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace VARNOK::Components::Utilities
