#pragma once
#include "backend/http/requests/IRequest.h"
#include "backend/http/requests/IResponse.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// Creates the requests of the whole game (always engine requests) and the
// responses that stand in for a transport's, such as those served from the cache.
// A text address is read as an absolute address (UriFormatException otherwise).
namespace Tessal::Common::HTTP {

class HTTPFactory {
public:
    static std::shared_ptr<IRequest> CreateGet(const Uri& uri) { return CreateRequest("GET", uri); }
    static std::shared_ptr<IRequest> CreatePost(const Uri& uri) { return CreateRequest("POST", uri); }
    static std::shared_ptr<IRequest> CreatePut(const Uri& uri) { return CreateRequest("PUT", uri); }
    static std::shared_ptr<IRequest> CreateDelete(const Uri& uri) { return CreateRequest("DELETE", uri); }
    static std::shared_ptr<IRequest> CreateGet(std::string_view uri) { return CreateGet(Uri(uri)); }
    static std::shared_ptr<IRequest> CreatePost(std::string_view uri) { return CreatePost(Uri(uri)); }
    static std::shared_ptr<IRequest> CreatePut(std::string_view uri) { return CreatePut(Uri(uri)); }
    static std::shared_ptr<IRequest> CreateDelete(std::string_view uri) { return CreateDelete(Uri(uri)); }
    static std::shared_ptr<IRequest> CreateRequest(std::string_view method, const Uri& uri,
                                                   std::optional<std::vector<uint8_t>> bytes = std::nullopt);
    static std::shared_ptr<IRequest> CreateRequest(std::string_view method, std::string_view uri,
                                                   std::optional<std::vector<uint8_t>> bytes = std::nullopt) {
        return CreateRequest(method, Uri(uri), std::move(bytes));
    }
    // 200 "OK".
    static std::shared_ptr<IResponse> CreateResponse(Headers headers, std::optional<std::vector<uint8_t>> bytes);
    static std::shared_ptr<IResponse> CreateResponse(int32_t status, std::string message, Headers headers,
                                                     std::optional<std::vector<uint8_t>> bytes);
};

} // namespace Tessal::Common::HTTP
