#pragma once
#include <stdexcept>
#include <string>

namespace VARNOK::Components::Singletons {

// A plain singleton class that breaks the constructor rule.
class SingletonException : public std::runtime_error {
public:
    explicit SingletonException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace VARNOK::Components::Singletons
