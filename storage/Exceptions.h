/*
 * Defines exception classes on top of the standard hierarchy, so a handler for std::exception
 * catches each of them and what() returns the text. Several add just a type to catch by and a
 * default message; ArgumentException and FileNotFoundException also keep a name that handlers can
 * read. Argument, index, state and unsupported-operation errors descend from std::logic_error,
 * while I/O, cast, format and overflow errors descend from std::runtime_error, so a handler for
 * one of those bases misses the other group.
 */
#pragma once
#include <stdexcept>
#include <string>
#include <utility>

// The error kinds the storage layer raises. Argument errors carry the name of the
// parameter they blame; I/O errors share one base so that a caller catching
// IOException also catches the end-of-stream, file-not-found and frame errors.
namespace Tessal::Common::Utility {

class ArgumentException : public std::invalid_argument {
public:
    // The base is initialised before the members, so Compose reads paramName while it still holds
    // its text and the move comes last. With "Bad size" and "count", what() gives "Bad size
    // (Parameter 'count')" and Message() gives "Bad size".
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : std::invalid_argument(Compose(message, paramName)), m_message(message), m_paramName(std::move(paramName)) {}
    // The text without the parameter suffix.
    const std::string& Message() const { return m_message; }
    // Empty when the thrower named no parameter.
    const std::string& ParamName() const { return m_paramName; }

private:
    // Static because it runs while the base is being built, before the object's own members exist.
    static std::string Compose(const std::string& message, const std::string& paramName) {
        return paramName.empty() ? message : message + " (Parameter '" + paramName + "')";
    }
    std::string m_message;
    std::string m_paramName;
};

class ArgumentNullException : public ArgumentException {
public:
    // The name comes first here, the reverse of ArgumentException: a single string is the
    // parameter name, not the message. Swapped arguments still compile.
    explicit ArgumentNullException(std::string paramName, const std::string& message = "Value cannot be null.")
        : ArgumentException(message, std::move(paramName)) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(
        std::string paramName, const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentException(message, std::move(paramName)) {}
};

// Not an ArgumentException, so a handler for argument errors does not catch it.
class IndexOutOfRangeException : public std::out_of_range {
public:
    explicit IndexOutOfRangeException(const std::string& message = "Index was outside the bounds of the array.")
        : std::out_of_range(message) {}
};

class IOException : public std::runtime_error {
public:
    explicit IOException(const std::string& message) : std::runtime_error(message) {}
};

class EndOfStreamException : public IOException {
public:
    explicit EndOfStreamException(const std::string& message = "Unable to read beyond the end of the stream.")
        : IOException(message) {}
};

class FileNotFoundException : public IOException {
public:
    // The file name is not added to what(); a handler has to read FileName() to report it.
    explicit FileNotFoundException(const std::string& message = "Unable to find the specified file.",
                                   std::string fileName = {})
        : IOException(message), m_fileName(std::move(fileName)) {}
    const std::string& FileName() const { return m_fileName; }

private:
    std::string m_fileName;
};

// A sibling of FileNotFoundException: catching one does not catch the other, catching IOException
// gets both.
class DirectoryNotFoundException : public IOException {
public:
    explicit DirectoryNotFoundException(const std::string& message) : IOException(message) {}
};

class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(
        const std::string& message = "Operation is not valid due to the current state of the object.")
        : std::logic_error(message) {}
};

class NotSupportedException : public std::logic_error {
public:
    explicit NotSupportedException(const std::string& message = "Specified method is not supported.")
        : std::logic_error(message) {}
};

// Handlers for InvalidOperationException catch this too, so a separate handler for it must come
// first.
class ObjectDisposedException : public InvalidOperationException {
public:
    explicit ObjectDisposedException(const std::string& message = "Object is disposed.")
        : InvalidOperationException(message) {}
};

class InvalidCastException : public std::runtime_error {
public:
    explicit InvalidCastException(const std::string& message = "Specified cast is not valid.")
        : std::runtime_error(message) {}
};

class FormatException : public std::runtime_error {
public:
    explicit FormatException(const std::string& message = "Input string was not in a correct format.")
        : std::runtime_error(message) {}
};

class OverflowException : public std::overflow_error {
public:
    explicit OverflowException(const std::string& message = "Arithmetic operation resulted in an overflow.")
        : std::overflow_error(message) {}
};

} // namespace Tessal::Common::Utility
