/*
 * Gets the message out of stored errors by rethrowing and catching them, since an exception_ptr
 * cannot be inspected directly.
 */
#include "storage/serialization/SerializationExceptions.h"

namespace Tessal::Common::Serialization {

std::string MessageOf(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

std::string ConversionException::InnermostMessage() const {
    std::exception_ptr inner = m_inner;
    std::string message = what();
    while (inner) {
        try {
            std::rethrow_exception(inner);
        } catch (const ConversionException& e) {
            message = e.what();
            // Steps to this error's own cause; when it has none, the loop ends and the message
            // just taken is the result.
            inner = e.InnerException();
            continue;
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    return message;
}

} // namespace Tessal::Common::Serialization
