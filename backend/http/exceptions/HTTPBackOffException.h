#pragma once
#include "backend/http/exceptions/HTTPException.h"

namespace Tessal::Common::HTTP {

// The target host is in back-off; nothing was sent.
class HTTPBackOffException : public HTTPException {
public:
    using HTTPException::HTTPException;
};

} // namespace Tessal::Common::HTTP
