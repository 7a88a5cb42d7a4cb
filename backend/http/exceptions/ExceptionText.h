#pragma once
#include <exception>
#include <string>

// Texts of a caught exception for status lines and logs: its class name without
// namespaces ("HTTPException") and its message, with the cause chain of an
// HTTPException appended.
namespace Tessal::Common::HTTP::Internal {

std::string ExceptionClassName(const std::exception_ptr& exception);
std::string ExceptionMessage(const std::exception_ptr& exception);
// "HTTPException: message", then " ---> " and the inner exception's text.
std::string ExceptionToString(const std::exception_ptr& exception);

} // namespace Tessal::Common::HTTP::Internal
