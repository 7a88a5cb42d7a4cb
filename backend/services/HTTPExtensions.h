#pragma once
#include "backend/http/requests/IRequest.h"
#include "backend/services/Error.h"
#include "storage/serialization/IJsonSerializer.h"

#include <optional>

namespace Tessal::Common::Backend {

struct HTTPExtensions {
    // The service's error of a failed request: the "error" of the reply envelope,
    // or none for a successful request, one without a reply or a body that is no
    // envelope.
    static std::optional<Error> GetServiceError(const HTTP::IRequest& request,
                                                Utility::IJsonSerializer& jsonSerializer);
};

} // namespace Tessal::Common::Backend
