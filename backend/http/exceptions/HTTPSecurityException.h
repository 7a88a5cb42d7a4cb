#pragma once
#include "backend/http/exceptions/HTTPException.h"

namespace Tessal::Common::HTTP {

// A TLS or certificate failure, or a redirect that would leave a secure address.
class HTTPSecurityException : public HTTPException {
public:
    using HTTPException::HTTPException;
};

} // namespace Tessal::Common::HTTP
