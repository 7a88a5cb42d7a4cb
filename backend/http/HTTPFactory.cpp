#include "backend/http/HTTPFactory.h"

#include "backend/http/EngineRequest.h"
#include "backend/http/requests/Response.h"

namespace Tessal::Common::HTTP {

std::shared_ptr<IRequest> HTTPFactory::CreateRequest(std::string_view method, const Uri& uri,
                                                     std::optional<std::vector<uint8_t>> bytes) {
    return std::make_shared<Internal::EngineRequest>(method, uri, std::move(bytes));
}

std::shared_ptr<IResponse> HTTPFactory::CreateResponse(Headers headers, std::optional<std::vector<uint8_t>> bytes) {
    return std::make_shared<Internal::Response>(std::move(headers), std::move(bytes));
}

std::shared_ptr<IResponse> HTTPFactory::CreateResponse(int32_t status, std::string message, Headers headers,
                                                       std::optional<std::vector<uint8_t>> bytes) {
    return std::make_shared<Internal::Response>(status, std::move(message), std::move(headers), std::move(bytes));
}

} // namespace Tessal::Common::HTTP
