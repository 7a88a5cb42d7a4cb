#pragma once
#include <exception>
#include <stdexcept>
#include <string>

#include "storage/Exceptions.h"

// Errors of the reflection serializer beyond the storage layer's kinds: the general
// error of a malformed BSON document, a text that has not the form a conversion
// needs, and the conversion error whose cause is the error of the nested value
// that failed.
namespace Tessal::Common::Serialization {

// A malformed or unsupported BSON document ("Unknown BSON type for name: 127", a
// length that leaves its document, a missing terminator, nesting too deep).
class BsonException : public std::runtime_error {
public:
    explicit BsonException(const std::string& message) : std::runtime_error(message) {}
};

// A text that does not have the form a number, date, GUID or Base64 value needs,
// or a general conversion failure ("Enum value not defined").
using Utility::FormatException;

class SerializationException : public std::runtime_error {
public:
    explicit SerializationException(const std::string& message) : std::runtime_error(message) {}
};

// "Could not convert ... to ...", of the invalid-cast kind; `InnerException` is the
// error that made the value fail (none when no rule applied).
class ConversionException : public Utility::InvalidCastException {
public:
    ConversionException(const std::string& message, std::exception_ptr inner)
        : Utility::InvalidCastException(message), m_inner(std::move(inner)) {}
    const std::exception_ptr& InnerException() const { return m_inner; }
    // The message of the innermost cause, following the chain of conversion errors.
    std::string InnermostMessage() const;

private:
    std::exception_ptr m_inner;
};

// The message of an error held in an exception_ptr ("" for none).
std::string MessageOf(const std::exception_ptr& error);

} // namespace Tessal::Common::Serialization
