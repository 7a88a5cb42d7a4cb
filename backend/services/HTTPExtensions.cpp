/*
 * Looks for the service's own error in the reply body of a request that failed, giving none at
 * each step that cannot go on.
 */
#include "backend/services/HTTPExtensions.h"

#include "backend/http/requests/ResponseExtensions.h"
#include "backend/services/ServiceResponse.h"
#include "storage/Value.h"

namespace Tessal::Common::Backend {

std::optional<Error> HTTPExtensions::GetServiceError(const HTTP::IRequest& request,
                                                     Utility::IJsonSerializer& jsonSerializer) {
    if (request.isSuccessful()) return std::nullopt;
    auto response = request.response();
    if (!response) return std::nullopt;
    // Only the error is used; whatever result was parsed is dropped.
    ServiceResponse<storage::Value> envelope;
    if (!HTTP::ResponseExtensions::TryParseJson(*response, envelope, jsonSerializer)) return std::nullopt;
    return envelope.error;
}

} // namespace Tessal::Common::Backend
