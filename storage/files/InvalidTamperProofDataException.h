#pragma once
#include <exception>
#include <string>

#include "storage/Exceptions.h"

// A framed file that is foreign, cut short or damaged. An I/O error, so callers
// catching IOException catch it too; the save game reverts to a backup on it.
namespace Tessal::Common::Utility {

class InvalidTamperProofDataException : public IOException {
public:
    explicit InvalidTamperProofDataException(const std::string& message) : IOException(message) {}
    InvalidTamperProofDataException(const std::string& message, std::exception_ptr inner)
        : IOException(message), m_inner(std::move(inner)) {}
    const std::exception_ptr& InnerException() const { return m_inner; }

private:
    std::exception_ptr m_inner;
};

} // namespace Tessal::Common::Utility
