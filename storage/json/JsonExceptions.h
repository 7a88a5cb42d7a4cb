#pragma once
#include <stdexcept>
#include <string>

#include "storage/Exceptions.h"

// The errors of the in-house JSON library: its four own exception types, and the
// general error kinds (format, not implemented) that its conversions raise next to
// the storage layer's cast, overflow and argument errors.
namespace VARNOK::Components::Json {

using Tessal::Common::Utility::ArgumentException;
using Tessal::Common::Utility::InvalidCastException;
using Tessal::Common::Utility::OverflowException;

class JsonSerializationException : public std::runtime_error {
public:
    explicit JsonSerializationException(const std::string& message = "Failed to serialize to JSON.")
        : std::runtime_error(message) {}
};

class JsonReflectionException : public std::runtime_error {
public:
    explicit JsonReflectionException(const std::string& message = "An error occurred in JSON reflection.")
        : std::runtime_error(message) {}
};

class JsonReferenceException : public std::runtime_error {
public:
    explicit JsonReferenceException(const std::string& message) : std::runtime_error(message) {}
};

class SizeLimitException : public std::runtime_error {
public:
    explicit SizeLimitException(const std::string& message) : std::runtime_error(message) {}
};

// A text that does not have the form a number, identifier or value needs.
class FormatException : public std::runtime_error {
public:
    explicit FormatException(const std::string& message = "Input string was not in a correct format.")
        : std::runtime_error(message) {}
};

// An operation a custom serializer did not provide.
class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(const std::string& message = "The method or operation is not implemented.")
        : std::logic_error(message) {}
};

// A key that a dictionary or store does not hold.
class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(const std::string& message) : std::out_of_range(message) {}
};

} // namespace VARNOK::Components::Json
